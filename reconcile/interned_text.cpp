#include "reconcile/interned_text.h"

#include <mutex>
#include <unordered_set>

namespace reconcile {

namespace {

// Texts are never taken out, and a set's elements never move: their addresses stay good for the
// life of the process.
struct Table {
  std::mutex mutex;
  std::unordered_set<std::string> texts;
};

Table& TheTable() {
  static Table table;
  return table;
}

const std::string kEmpty;

}  // namespace

InternedText::InternedText(std::string_view text) {
  if (text.empty()) return;
  Table& table = TheTable();
  const std::lock_guard lock(table.mutex);
  m_text = &*table.texts.emplace(text).first;
}

const std::string& InternedText::Text() const { return m_text == nullptr ? kEmpty : *m_text; }

}  // namespace reconcile

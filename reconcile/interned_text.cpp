#include "reconcile/interned_text.h"

#include <mutex>
#include <ostream>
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
  // A log gives its few bands and modes over and over: those met last are found without the lock.
  constexpr std::size_t kRecent = 4;
  thread_local const std::string* recent[kRecent] = {};
  thread_local std::size_t next = 0;
  for (const std::string* known : recent) {
    if (known != nullptr && *known == text) {
      m_text = known;
      return;
    }
  }
  Table& table = TheTable();
  {
    const std::lock_guard lock(table.mutex);
    m_text = &*table.texts.emplace(text).first;
  }
  recent[next] = m_text;
  next = (next + 1) % kRecent;
}

const std::string& InternedText::Text() const { return m_text == nullptr ? kEmpty : *m_text; }

std::ostream& operator<<(std::ostream& stream, const InternedText& text) {
  return stream << text.Text();
}

}  // namespace reconcile

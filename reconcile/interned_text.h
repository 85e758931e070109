#pragma once

#include <compare>
#include <iosfwd>
#include <string>
#include <string_view>

namespace reconcile {

// A text of which a run holds few different ones (a band, a mode), kept once for the whole
// process: a pointer in each of a million typed contacts instead of a string. Reads as the text.
class InternedText {
 public:
  InternedText() = default;
  InternedText(std::string_view text);
  InternedText(const std::string& text) : InternedText(std::string_view(text)) {}
  InternedText(const char* text) : InternedText(std::string_view(text)) {}

  const std::string& Text() const;
  operator const std::string&() const { return Text(); }
  operator std::string_view() const { return Text(); }
  bool empty() const { return m_text == nullptr; }

  // The same text is the same pointer.
  bool operator==(const InternedText& other) const { return m_text == other.m_text; }
  std::strong_ordering operator<=>(const InternedText& other) const {
    return Text() <=> other.Text();
  }

 private:
  const std::string* m_text = nullptr;  // nullptr: the empty text
};

std::ostream& operator<<(std::ostream& stream, const InternedText& text);

}  // namespace reconcile

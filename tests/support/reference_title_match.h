#pragma once

#include <string>

// Whether a window title names the station of a tag, worked out the plain way, byte by byte, as
// a reference for the title test: the title begins with "TL -"; the tag without its closing
// bracket (the key) is looked for once, from the left; the rest of the title from there must be
// the tag itself, or the key, a blank, "op:", at least one character and a closing bracket.
inline bool ReferenceTitleMatch(const std::string& title, const std::string& tag) {
  const char* const prefix = "TL -";
  for (std::size_t i = 0; i < 4; ++i) {
    if (i >= title.size() || title[i] != prefix[i]) return false;
  }
  const std::size_t n = tag.size();
  if (n == 0) return false;
  const std::size_t keyLength = n - 1;
  std::size_t at = title.size();
  for (std::size_t start = 0; start + keyLength <= title.size(); ++start) {
    bool same = true;
    for (std::size_t k = 0; k < keyLength && same; ++k) same = title[start + k] == tag[k];
    if (same) {
      at = start;
      break;
    }
  }
  if (at == title.size() && keyLength > 0) return false;
  const std::size_t r = title.size() - at;
  if (r == n) return title[at + n - 1] == ']';
  if (r <= n + 4) return false;
  return title[title.size() - 1] == ']' && title[at + n - 1] == ' ' && title[at + n] == 'o' &&
         title[at + n + 1] == 'p' && title[at + n + 2] == ':';
}

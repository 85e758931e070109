#include "engine/target_match.h"

#include "engine/monkey.h"

bool TitleMatchesTag(std::string_view title, std::string_view tag) {
  if (!title.starts_with("TL -") || tag.empty()) {
    return false;
  }
  // The key is the tag without its closing bracket, so that "[STN1 op:XYZ]" can match too.
  const std::size_t n = tag.size();
  const std::string_view key = tag.substr(0, n - 1);
  const std::size_t at = title.find(key);
  if (at == std::string_view::npos) {
    return false;
  }
  const std::string_view rest = title.substr(at);
  const std::size_t r = rest.size();
  if (r == n) {
    return rest[n - 1] == ']';
  }
  return r > n + 4 && rest[r - 1] == ']' && rest[n - 1] == ' ' && rest.substr(n, 3) == "op:";
}

bool MatchTargetWindow(WindowHandle window, Monkey& monkey) {
  TitleBuffer buffer;
  if (!TitleMatchesTag(monkey.m_pWindows->ReadTitle(window, buffer), monkey.m_strTag)) {
    return true;
  }
  monkey.m_hTarget = window;
  return false;
}

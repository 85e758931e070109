#include "engine/target_match.h"

#include <vector>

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
  monkey.TakeFoundWindow(window);
  return false;
}

void FindTargets(std::span<const std::unique_ptr<Monkey>> monkeys) {
  std::vector<Monkey*> searching;
  for (const auto& monkey : monkeys) {
    if (!monkey->HasLiveTarget()) {
      monkey->ForgetTarget();
      searching.push_back(monkey.get());
    }
  }
  if (searching.empty()) {
    return;
  }
  WindowSystem& windows = *searching.front()->m_pWindows;
  windows.EnumerateTopLevel([&](WindowHandle window) {
    TitleBuffer buffer;
    const std::string_view title = windows.ReadTitle(window, buffer);
    std::erase_if(searching, [&](Monkey* monkey) {
      if (!TitleMatchesTag(title, monkey->m_strTag)) return false;
      monkey->TakeFoundWindow(window);
      return true;
    });
    return !searching.empty();
  });
}

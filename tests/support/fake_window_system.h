#pragma once

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/window_system.h"

// A desktop of top-level windows held in memory, in enumeration order. It records every
// character delivered and every pause, and counts the titles read and the posts refused. A
// window's process runs at this program's integrity level unless told otherwise; a window can be
// made to refuse posts (a full queue) or to stop responding (hung).
class FakeWindowSystem : public WindowSystem {
 public:
  struct PauseRecord {
    int milliseconds;
    std::size_t postsBefore;  // how many characters had been posted when the pause began
  };

  WindowHandle Open(std::string title) {
    const WindowHandle window = m_nextHandle++;
    m_order.push_back(window);
    m_titles[window] = std::move(title);
    return window;
  }

  // Nothing: the integrity of the window's process cannot be read.
  void SetIntegrity(WindowHandle window, std::optional<IntegrityLevel> level) {
    m_integrity[window] = level;
  }
  // The window takes that many more posts, then refuses the rest, as a full queue does; nothing:
  // no limit.
  void LimitPosts(WindowHandle window, std::optional<std::size_t> accepted) {
    if (accepted) {
      m_postsLeft[window] = *accepted;
    } else {
      m_postsLeft.erase(window);
    }
  }
  void SetHung(WindowHandle window, bool hung) {
    if (hung) {
      m_hung.insert(window);
    } else {
      m_hung.erase(window);
    }
  }

  void Close(WindowHandle window) {
    m_titles.erase(window);
    m_order.erase(std::remove(m_order.begin(), m_order.end(), window), m_order.end());
  }

  // Everything posted to one window, as text.
  std::string Received(WindowHandle window) const {
    std::string text;
    for (const auto& [to, code] : posts) {
      if (to == window) text += static_cast<char>(code);
    }
    return text;
  }

  void EnumerateTopLevel(const std::function<bool(WindowHandle)>& visit) override {
    ++enumerations;
    const std::vector<WindowHandle> order = m_order;
    for (const WindowHandle window : order) {
      if (!visit(window)) return;
    }
  }

  std::string_view ReadTitle(WindowHandle window, TitleBuffer& buffer) override {
    ++titlesRead;
    const auto it = m_titles.find(window);
    const std::string title = it == m_titles.end() ? std::string() : it->second;
    const std::size_t length = std::min(title.size(), buffer.size() - 1);
    std::memcpy(buffer.data(), title.data(), length);
    buffer[length] = '\0';
    return {buffer.data(), std::strlen(buffer.data())};
  }

  bool IsLive(WindowHandle window) override { return m_titles.contains(window); }

  bool PostChar(WindowHandle window, unsigned char code) override {
    const auto limit = m_postsLeft.find(window);
    if (!IsLive(window) || (limit != m_postsLeft.end() && limit->second == 0)) {
      ++refusedPosts;
      return false;
    }
    if (limit != m_postsLeft.end()) --limit->second;
    posts.emplace_back(window, code);
    return true;
  }

  bool IsResponding(WindowHandle window) override { return !m_hung.contains(window); }

  std::optional<IntegrityLevel> WindowIntegrity(WindowHandle window) override {
    ++integrityChecks;
    const auto it = m_integrity.find(window);
    return it == m_integrity.end() ? std::optional(ownIntegrity) : it->second;
  }

  IntegrityLevel OwnIntegrity() override { return ownIntegrity; }

  void Pause(int milliseconds) override { pauses.push_back({milliseconds, posts.size()}); }

  std::vector<std::pair<WindowHandle, unsigned char>> posts;
  std::vector<PauseRecord> pauses;
  int enumerations = 0;
  int titlesRead = 0;
  int refusedPosts = 0;
  int integrityChecks = 0;
  IntegrityLevel ownIntegrity = 0x2000;

 private:
  WindowHandle m_nextHandle = 0x100;
  std::vector<WindowHandle> m_order;
  std::map<WindowHandle, std::string> m_titles;
  std::map<WindowHandle, std::optional<IntegrityLevel>> m_integrity;
  std::map<WindowHandle, std::size_t> m_postsLeft;
  std::set<WindowHandle> m_hung;
};

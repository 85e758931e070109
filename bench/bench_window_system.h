#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/window_system.h"

// A desktop whose windows are numbered 1 to titles.size(); posting only counts, so a bench of any
// length holds no more than the titles.
class BenchWindowSystem : public WindowSystem {
 public:
  explicit BenchWindowSystem(std::vector<std::string> titles) : m_titles(std::move(titles)) {}

  void EnumerateTopLevel(const std::function<bool(WindowHandle)>& visit) override {
    for (WindowHandle window = 1; window <= m_titles.size(); ++window) {
      if (!visit(window)) return;
    }
  }
  std::string_view ReadTitle(WindowHandle window, TitleBuffer& buffer) override {
    const std::string& title = m_titles[window - 1];
    const std::size_t length = std::min(title.size(), buffer.size() - 1);
    std::memcpy(buffer.data(), title.data(), length);
    buffer[length] = '\0';
    return {buffer.data(), length};
  }
  bool IsLive(WindowHandle window) override { return window >= 1 && window <= m_titles.size(); }
  bool PostChar(WindowHandle, unsigned char code) override {
    posted += code;
    ++posts;
    return true;
  }
  bool IsResponding(WindowHandle) override { return true; }
  std::optional<IntegrityLevel> WindowIntegrity(WindowHandle) override { return kMedium; }
  IntegrityLevel OwnIntegrity() override { return kMedium; }
  void Pause(int) override {}

  static constexpr IntegrityLevel kMedium = 0x2000;

  std::uint64_t posted = 0;
  std::uint64_t posts = 0;

 private:
  std::vector<std::string> m_titles;
};

// "TL - Contest [STN1]" and on, as stationsim titles its windows.
inline std::vector<std::string> StationTitles(int count) {
  std::vector<std::string> titles;
  for (int i = 1; i <= count; ++i) titles.push_back("TL - Contest [STN" + std::to_string(i) + "]");
  return titles;
}

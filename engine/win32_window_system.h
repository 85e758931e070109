#pragma once

#include "engine/window_system.h"

// The window system of the desktop the program runs on. Its pause sleeps.
class Win32WindowSystem : public WindowSystem {
 public:
  void EnumerateTopLevel(const std::function<bool(WindowHandle)>& visit) override;
  std::string_view ReadTitle(WindowHandle window, TitleBuffer& buffer) override;
  bool IsLive(WindowHandle window) override;
  bool PostChar(WindowHandle window, unsigned char code) override;
  bool IsResponding(WindowHandle window) override;
  std::optional<IntegrityLevel> WindowIntegrity(WindowHandle window) override;
  IntegrityLevel OwnIntegrity() override;
  void Pause(int milliseconds) override;
};

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/monkey_owner.h"
#include "engine/window_system.h"

// One simulated operator bound to one station: it waits out a countdown, then types a random
// callsign, a blank and Enter into the station's logger window, one character per tick, and
// reports each change of activity to its owner as a status line "<tag> <text>".
//
// A plain record: the owner reads and resets its fields directly while stopping a run.
class Monkey {
 public:
  enum State : int { Idle = 0, Waiting = 1, Typing = 2 };

  Monkey(MonkeyOwner& owner, WindowSystem& windows, std::string_view stationName);

  // Sets the status line to "<tag> <text>" and hands it to the owner.
  void Report(std::string_view text);

  // Leaves Idle: draws the first countdown and reports "Started...".
  void Arm();

  // One timer tick: counts down, starts a contact when the countdown has run out, and types one
  // pending character.
  void Tick();

  // Searches the top-level windows for this station's logger; m_hTarget is the first match or 0.
  void FindTarget();

  // Brings the tag up to date with the station's current name, searching anew if it changed.
  void Retarget(std::string_view stationName);

  // True when a target is known and its window still exists.
  bool HasLiveTarget();

  // Back to rest, dropping anything still to be typed; reports nothing.
  void MakeIdle();

  std::string m_strStatus;
  std::string m_strTag;
  MonkeyOwner* m_pDlg;
  WindowSystem* m_pWindows;
  WindowHandle m_hTarget = 0;
  std::string m_strPending;
  int m_nState = Idle;
  std::int32_t m_nCountdown = 0;

 private:
  void StartContact();
  void TypeNextCharacter();
};

// The tag of a station: its name in square brackets.
std::string MakeTag(std::string_view stationName);

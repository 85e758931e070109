#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/action_mix.h"
#include "engine/exchange.h"
#include "engine/monkey.h"
#include "engine/steady_clock.h"

// The most Monkeys a run has: the control window keeps this many, one per station.
inline constexpr int kMaxMonkeys = 50;

// The Monkeys of one control window, one per station, station 1 first.
using MonkeyList = std::vector<std::unique_ptr<Monkey>>;

// How Start brings the Monkeys in use to work.
struct StartPlan {
  int count = 1;                             // Monkeys in use: stations 1 to count
  std::string_view pattern;                  // station-name pattern
  std::span<const char* const> randomBands;  // drawn from at Start; empty: no band typed
  std::span<const char* const> randomModes;  // likewise for the mode
  ActionMix mix;                             // what the Monkeys do at their due times
  std::span<const char* const> bands;        // the bands a band action chooses from
  std::span<const char* const> modes;        // the modes a mode action chooses from
  ExchangeKind exchange{};                   // what follows a contact's callsign
  // A replay: the n-th Monkey types the n-th script, not owned, in place of drawn contacts; none
  // beyond the scripts. Empty: every Monkey in use draws its contacts.
  std::span<ContactScript* const> scripts;
};

// For each Monkey in use, in station order: its tag from the pattern (searching its logger when
// the tag changed), the run's mix and tables (forgetting the last run's band, mode and callsigns),
// a random band and then a random mode typed into its logger, then Arm. The draws of one Monkey
// come in that order: band, mode, first countdown. Before any line is typed, the loggers not yet
// known are searched in one pass. Each line typed is noted to the Monkey's owner, and a line
// typed whole is the station's band or mode from then on. A Monkey's first action is due one draw
// after the clock's time when it is armed.
void StartMonkeys(const MonkeyList& monkeys, const StartPlan& plan, SteadyClock& clock);

// True when each of the first count Monkeys has typed the last contact of its script.
bool AllFinished(const MonkeyList& monkeys, int count);

// One pass of the timer at the clock's time: every Monkey, in use or not, types its next
// character in station order, then the contacts that have fallen due start in the order they fell
// due (station order among equals), each typing its first character. So no Monkey types twice in
// a pass, and a seed draws the same callsigns however late the passes come.
void TickMonkeys(const MonkeyList& monkeys, SteadyClock& clock);

// Brings every Monkey to rest. A Monkey that is typing first finishes its action, one character
// per pass, so that no logger is left with half an entry (an abandoned one is emptied); passes
// are pauseMs apart and the last pass is not followed by a pause.
void StopMonkeys(const MonkeyList& monkeys, WindowSystem& windows, int pauseMs);

// Types text and Enter into the loggers of stations 1 to count, in order, noting each as a
// command.
void TypeIntoFirst(const MonkeyList& monkeys, int count, std::string_view text);

#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "engine/window_system.h"

class Monkey;

// True when a window title names the station of tag ("[STN1]"): the title begins with "TL -" and
// ends with the tag, or with the tag's opening part followed by " op:", an operator and "]".
// Only the first occurrence of the tag's opening part in the title is examined; case counts.
bool TitleMatchesTag(std::string_view title, std::string_view tag);

// The test run on each top-level window while a Monkey searches its logger: on a match it hands
// the window to the Monkey (Monkey::TakeFoundWindow) and returns false to end the search;
// otherwise true.
bool MatchTargetWindow(WindowHandle window, Monkey& monkey);

// Searches the loggers of all Monkeys without a live one in a single pass over the top-level
// windows, reading each title once. Each gets the window its own FindTarget would find (the first
// whose title names its station), or 0 and the reason it was refused.
void FindTargets(std::span<const std::unique_ptr<Monkey>> monkeys);

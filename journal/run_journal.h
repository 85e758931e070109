#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/action_mix.h"
#include "engine/contact_script.h"
#include "engine/exchange.h"
#include "engine/typing_event.h"
#include "journal/journal.h"
#include "journal/journal_system.h"

// What a run's start line records.
struct RunSetup {
  int monkeys = 0;
  std::string_view pattern;
  std::string_view rateItem;  // as the rate list shows it; empty when no item is chosen
  std::uint32_t seed = 0;
  std::string_view commandLine;  // the program's arguments as given; empty without any
  ActionMix mix = {};            // written unless contact-only
  ExchangeKind exchange = {};    // written unless none
  std::string_view replay = {};  // the replay's fields (JournalReplayText); empty without one
};

// When the control window journals, and what: a journal from Start to Stop that opens with a
// start line and ends with a stop line, a line for each of the Monkeys' notes in between, and a
// journal of its own for a command typed between runs. Whether journals are wanted is asked at
// each Start and each command between runs. A journal's first failure is shown once, through
// showFailure; the run goes on.
//
// A new kind of line is one more member like StopRun: it formats its text and calls WriteLine.
class RunJournal {
 public:
  using WantedQuestion = std::function<bool()>;
  using FailureSink = std::function<void(const std::string& message)>;

  // folder ends with a separator.
  RunJournal(JournalSystem& system, std::string folder, WantedQuestion wanted,
             FailureSink showFailure);

  // A run starts: when journals are wanted, a new one opens with the start line.
  void StartRun(const RunSetup& setup);

  // The run has stopped, for the reason given ("user", "time", "steps", "close"): the stop line,
  // and its journal is complete.
  void StopRun(std::string_view reason);

  // The rate changed during the run: chosen in the window, or at the start of a step (numbered
  // from 1) of a stepped run. A rate line; nothing between runs.
  void RateChanged(std::string_view rateItem);
  void StepBegun(std::string_view rateItem, std::size_t step, std::size_t steps,
                 std::int64_t seconds);

  // A command is about to be typed; between runs, when journals are wanted, it gets one of its
  // own, which CommandTyped completes.
  void CommandStarting();
  void CommandTyped();

  // A pass of the tick timer came lateMs after it was due. More than a second means Vorkaple
  // itself was held up, not the loggers: a stall line gives how long, in milliseconds.
  void TickLate(std::int64_t lateMs);

  // A replayed station's lag as it begins a contact: a behind line (JournalBehindText) each time
  // its greatest lag reaches a whole second beyond what the station's last one said, so that a
  // station falling ever further behind writes a line a second of lag, not one a contact.
  void Lag(std::string_view station, const ScriptLag& lag);

  // A Monkey's note of what it typed or could not type.
  void Note(std::string_view station, TypingEvent event, std::string_view text);

  // The journal the last run began, for checking it against the loggers' logs; empty when that
  // run had none (not wanted, or its file could not be made).
  const std::string& LastRunPath() const { return m_lastRunPath; }

 private:
  void WriteLine(std::string_view station, std::string_view what, std::string_view text);
  void ShowFailure();

  Journal m_journal;
  WantedQuestion m_wanted;
  FailureSink m_showFailure;
  bool m_running = false;
  bool m_commandJournalOpen = false;
  std::string m_lastRunPath;
  std::map<std::string, std::int64_t, std::less<>> m_behindSeconds;  // by station, this run
};

/*
 * Turns what happens in and between runs into journal lines. A member that records something
 * formats its text and hands it to WriteLine, which writes the line and then passes on a failure
 * the journal reports. One m_journal serves both uses, a whole run or a single command between
 * runs, and m_running and m_commandJournalOpen keep the two apart.
 */
#include "journal/run_journal.h"

#include <string>
#include <utility>

#include "journal/journal_format.h"

RunJournal::RunJournal(JournalSystem& system, std::string folder, WantedQuestion wanted,
                       FailureSink showFailure)
    : m_journal(system, std::move(folder)),
      m_wanted(std::move(wanted)),
      m_showFailure(std::move(showFailure)) {}

void RunJournal::StartRun(const RunSetup& setup) {
  m_running = true;
  // Cleared before the question is asked, so that a run without a journal does not leave the path
  // of the run before.
  m_lastRunPath.clear();
  m_behindSeconds.clear();
  if (!m_wanted()) return;
  m_journal.Open();
  if (m_journal.IsOpen()) m_lastRunPath = m_journal.Path();
  WriteLine("", kJournalStart,
            JournalStartText(setup.monkeys, setup.pattern, setup.rateItem, setup.seed,
                             setup.commandLine, setup.mix, setup.exchange, setup.replay));
}

void RunJournal::StopRun(std::string_view reason) {
  m_running = false;
  WriteLine("", kJournalStop, reason);
  m_journal.Close();
}

void RunJournal::RateChanged(std::string_view rateItem) {
  if (m_running) WriteLine("", kJournalRate, JournalRateText(rateItem));
}

void RunJournal::StepBegun(std::string_view rateItem, std::size_t step, std::size_t steps,
                           std::int64_t seconds) {
  if (m_running) WriteLine("", kJournalRate, JournalRateText(rateItem, step, steps, seconds));
}

void RunJournal::CommandStarting() {
  // Stays false during a run, so that CommandTyped does not close the run's journal under it.
  m_commandJournalOpen = !m_running && m_wanted();
  if (m_commandJournalOpen) m_journal.Open();
}

void RunJournal::CommandTyped() {
  if (!m_commandJournalOpen) return;
  m_commandJournalOpen = false;
  // A journal that could not be made has had no line to report its failure after.
  ShowFailure();
  m_journal.Close();
}

void RunJournal::TickLate(std::int64_t lateMs) {
  constexpr std::int64_t kStallMs = 1000;
  if (lateMs > kStallMs) WriteLine("", kJournalStall, std::to_string(lateMs));
}

void RunJournal::Lag(std::string_view station, const ScriptLag& lag) {
  // Whole seconds, rounded down: greatest lags of 2500, 2900 and 3100 ms give 2, 2 and 3, so the
  // first and third write a line and the second does not.
  const std::int64_t seconds = lag.maxMs / 1000;
  if (!m_running || seconds == 0) return;
  auto said = m_behindSeconds.find(station);
  if (said == m_behindSeconds.end()) {
    said = m_behindSeconds.emplace(std::string(station), 0).first;
  }
  if (seconds <= said->second) return;
  said->second = seconds;
  WriteLine(station, kJournalBehind, JournalBehindText(lag.maxMs, lag.maxLogUtcMs));
}

void RunJournal::Note(std::string_view station, TypingEvent event, std::string_view text) {
  WriteLine(station, TypingEventName(event), text);
}

void RunJournal::WriteLine(std::string_view station, std::string_view what, std::string_view text) {
  m_journal.Write(station, what, text);
  ShowFailure();
}

void RunJournal::ShowFailure() {
  if (const auto failure = m_journal.TakeFailure()) m_showFailure(*failure);
}

// The control window's part in a replay of contest logs: the plan shown before Start, one script
// a station at Start, and the stop once every station has typed its last contact.

#include <algorithm>

#include "engine/station_name.h"
#include "journal/journal_format.h"
#include "replay/plan_summary.h"
#include "replay/station_script.h"
#include "ui/vorkaple_dlg.h"

bool CVorkapleDlg::PrepareReplay() {
  std::string error;
  m_replay = LoadReplay(m_commandLine.replay, m_strTarget, error);
  if (!m_replay) {
    AppendLog("Can't replay: " + error);
    return false;
  }
  for (const std::string& warning : m_replay->warnings) AppendLog("Replay: " + warning);
  // The log pane is an ANSI edit control.
  for (const std::string& line : PlanSummaryLines(m_replay->plan, PlanCharacters::Ascii)) {
    AppendLog(line);
  }
  AppendLog("The rate list does not apply to a replay: each contact comes at its logged time.");
  std::vector<JournaledLog> logs;
  for (const ReplayedFile& file : m_replay->files) {
    logs.push_back({file.name, file.size, file.sha256});
  }
  m_replayJournalText = JournalReplayText(logs, m_replay->plan.speed, m_replay->plan.startUtcMs);
  UpdateControls();
  return true;
}

void CVorkapleDlg::BeginReplay(StartPlan& plan) {
  const ReplayPlan& replay = m_replay->plan;
  int count = 0;
  for (const PlannedStation& station : replay.stations) count = std::max(count, station.number);
  m_replayScripts.clear();
  m_replayScriptList.clear();
  m_replayLags.clear();
  // Each contact's logged exchange follows its callsign unless the command line asks for none: the
  // form's Exchange setting is what drawn contacts get.
  const bool withExchange = m_commandLine.exchange != ExchangeKind::None;
  for (int number = 1; number <= count; ++number) {
    // A station a table leaves out has nothing to type: past the plan's stations.
    std::size_t index = replay.stations.size();
    for (std::size_t at = 0; at < replay.stations.size(); ++at) {
      if (replay.stations[at].number == number) index = at;
    }
    m_replayScripts.push_back(std::make_unique<StationScript>(replay, index, withExchange));
    m_replayScriptList.push_back(m_replayScripts.back().get());
  }
  plan.count = count;
  plan.scripts = m_replayScriptList;
}

void CVorkapleDlg::NoteLag(std::string_view station, const ScriptLag& lag) {
  m_board.TakeLag(station, lag.currentMs);
  m_journal.Lag(station, lag);
  m_replayLags.insert_or_assign(std::string(station), lag);
}

void CVorkapleDlg::PollReplay() {
  const int count = static_cast<int>(m_replayScripts.size());
  if (!m_replay || !m_bRunning || !AllFinished(m_lstMonkeys, count)) return;
  StopRun(StopReason::Replay);
  AppendLog("Replay finished.");
  for (int number = 1; number <= count; ++number) {
    const std::string station = FormatStationName(m_strTarget, number);
    const auto lag = m_replayLags.find(station);
    if (lag == m_replayLags.end()) continue;
    if (const auto text = FellBehindText(station, lag->second)) AppendLog(*text + ".");
  }
  FlushLog();
}

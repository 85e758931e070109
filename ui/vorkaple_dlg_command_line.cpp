// The control window's part in a run asked for on the command line: Start once the window is up,
// the timed stop and the rate steps, closing once the run has stopped, and the exit status.

#include <ctime>

#include "data/choice_tables.h"
#include "ui/resource_ids.h"
#include "ui/vorkaple_dlg.h"
#include "ui/win32_controls.h"

namespace {

// The local time seconds from now, "04:05:46", with its date when that is not today.
std::string LocalClockIn(std::int64_t seconds) {
  const std::time_t now = std::time(nullptr);
  const std::time_t then = now + static_cast<std::time_t>(seconds);
  std::tm today{};
  std::tm at{};
  if (const std::tm* local = std::localtime(&now)) today = *local;
  if (const std::tm* local = std::localtime(&then)) at = *local;
  const bool sameDay = at.tm_year == today.tm_year && at.tm_yday == today.tm_yday;
  char text[32] = {};
  std::strftime(text, sizeof text, sameDay ? "%H:%M:%S" : "%Y-%m-%d %H:%M:%S", &at);
  return text;
}

}  // namespace

void CVorkapleDlg::ApplyCommandLine() {
  if (!m_commandLine.errors.empty()) {
    m_exitStatus = kExitWrongCommandLine;
    for (const std::string& error : m_commandLine.errors) {
      AppendLog("Wrong command line: " + error);
    }
    AppendLog("Nothing of the command line is used; Vorkaple.exe --help lists the arguments.");
    if (m_commandLine.exit) PostMessageA(m_hWnd, WM_CLOSE, 0, 0);
    m_commandLine = {};
    return;
  }
  if (m_commandLine.text.empty()) return;
  AppendLog("Command line: " + m_commandLine.text);
  AppendLog("Settings are for this session only: Vorkaple.ini is not changed.");
  if (!m_commandLine.replay.files.empty() && !PrepareReplay()) {
    // Nothing is typed: an unattended run ends as one with a wrong command line does.
    m_exitStatus = kExitWrongCommandLine;
    AppendLog("The replay cannot start; Vorkaple.exe --help lists the arguments.");
    if (m_commandLine.exit) PostMessageA(m_hWnd, WM_CLOSE, 0, 0);
    m_commandLine = {};
    return;
  }
  if (m_commandLine.exit) {
    // Nobody may be there to answer a warning box.
    ReportValidationTo(
        [this](const std::string& message) { AppendLog("Can't start: " + message); });
  }
  m_schedule = RunSchedule(m_commandLine.stopAfterSeconds, m_commandLine.steps);
  if (m_commandLine.start) {
    m_startPending = true;
    PostMessageA(m_hWnd, WM_COMMAND_LINE_START, 0, 0);
  }
}

void CVorkapleDlg::StartFromCommandLine() {
  if (!m_startPending) return;
  m_startPending = false;
  if (m_nCallsigns > 0 || m_replay) OnStart();
  if (m_bRunning) return;
  AppendLog("The run could not start.");
  m_exitStatus = kExitRunNotStarted;
  if (m_commandLine.exit) PostMessageA(m_hWnd, WM_CLOSE, 0, 0);
}

void CVorkapleDlg::BeginSchedule() {
  if (m_exitStatus == kExitRunNotStarted) m_exitStatus = kExitRunAsAsked;
  if (m_scheduleUsed || !m_schedule.Timed()) return;
  m_scheduleUsed = true;
  m_schedule.Begin(m_clock.NowMs());
  AppendLog(StopAnnouncement(m_schedule, LocalClockIn(m_schedule.TotalSeconds())));
  if (m_schedule.Stepped()) BeginStep(0);
}

void CVorkapleDlg::PollSchedule() {
  if (!m_bRunning) return;
  const RunSchedule::Due due = m_schedule.Poll(m_clock.NowMs());
  if (due.kind == RunSchedule::Due::Kind::Step) {
    BeginStep(due.step);
  } else if (due.kind == RunSchedule::Due::Kind::Stop) {
    StopRun(m_schedule.Stepped() ? StopReason::Steps : StopReason::Time);
  }
}

void CVorkapleDlg::BeginStep(std::size_t step) {
  const std::vector<RateStep>& steps = m_schedule.Steps();
  // As if the user chose the item, but for saving it.
  m_nRate = steps[step].rateIndex;
  SelectListItem(Item(IDC_RATE), m_nRate);
  ApplyRate();
  AppendLog(StepAnnouncement(steps, step));
  m_journal.StepBegun(kRateItems[static_cast<std::size_t>(m_nRate)], step + 1, steps.size(),
                      steps[step].seconds);
}

void CVorkapleDlg::EndSchedule() {
  m_schedule.End();
  if (m_commandLine.exit) PostMessageA(m_hWnd, WM_CLOSE, 0, 0);
}

/*
 * Connects the dialog's two file lists, its station box and its report field to m_choices, which
 * holds what was chosen. The lists change m_choices through the callbacks given in the
 * constructor, then report back through OnJournalsChanged or OnLogsChanged, which bring the other
 * controls up to date. A station picked in the box goes to the selected log by way of
 * OnStationChosen. Rows and box entries are matched to m_choices by index, so their order has to
 * stay the same.
 */
#include "ui/win32_check_logs_dlg.h"

#include <algorithm>
#include <array>
#include <utility>

#include "settings/setting_keys.h"
#include "ui/chosen_files.h"
#include "ui/resource_ids.h"
#include "ui/win32_controls.h"

// What is chosen for a check: the journals and the logs (a FileChoice each), each log's station,
// and the report's place.

namespace {

constexpr std::array<FileKind, 1> kJournalKinds = {{{"Journals", "*.csv"}}};
constexpr std::array<FileKind, 3> kLogKinds = {{{"Logs and records", "*.adi;*.adif;*.txt"},
                                                {"ADIF logs", "*.adi;*.adif"},
                                                {"stationsim records", "*.txt"}}};

}  // namespace

// The callbacks hold this, so the dialog object must stay in place while they can be called. The
// default tolerance is cut to whole seconds, as the field takes an integer: 1500 ms would show as
// 1.
CheckLogsDlg::CheckLogsDlg(SettingsStore& settings, std::string journalFolder,
                           FirstJournal firstJournal, std::vector<std::string> logs)
    : Dialog(IDD_CHECK_LOGS),
      m_settings(settings),
      m_firstJournal(std::move(firstJournal)),
      m_logsGiven(std::move(logs)),
      m_journals({IDC_CHECK_JOURNALS, IDC_CHECK_ADD_JOURNAL, IDC_CHECK_REMOVE_JOURNAL},
                 "Add journals", FileDialogFilter(kJournalKinds),
                 {.add = [this](const std::string& path) { return m_choices.AddJournal(path); },
                  .remove = [this](std::size_t row) { m_choices.RemoveJournal(row); },
                  .rows = [this] { return m_choices.Journals(); },
                  .rowAfterAdding = {},
                  .changed = [this] { OnJournalsChanged(); },
                  .chosen = {}}),
      m_logs({IDC_CHECK_LOG_LIST, IDC_CHECK_ADD_LOG, IDC_CHECK_REMOVE_LOG}, "Add logs",
             FileDialogFilter(kLogKinds),
             {.add = [this](const std::string& path) { return m_choices.AddLog(path); },
              .remove = [this](std::size_t row) { m_choices.RemoveLog(row); },
              .rows = [this] { return LogRows(); },
              .rowAfterAdding = [this] { return FirstLogWithoutStation(); },
              .changed = [this] { OnLogsChanged(); },
              .chosen =
                  [this] {
                    // The box shows the station of the selected log, and whether it is enabled
                    // depends on there being a selection, so both follow a new one.
                    ShowStations();
                    UpdateControls();
                  }}),
      m_toleranceSeconds(static_cast<int>(reconcile::kDefaultToleranceMs / 1000)) {
  m_journals.OpenIn(std::move(journalFolder), false);
}

std::vector<std::string> CheckLogsDlg::LogRows() const {
  std::vector<std::string> rows;
  for (const auto& log : m_choices.Logs()) {
    // The station and the path are separated by a tab. Rows are built in the order of the logs,
    // because a selected row's index is used as the log's index.
    rows.push_back((log.station.empty() ? "(station?)" : log.station) + "\t" + log.path);
  }
  return rows;
}

// The first log still without a station, so that its station is chosen next; else the last.
int CheckLogsDlg::FirstLogWithoutStation() const {
  const auto& logs = m_choices.Logs();
  const auto open =
      std::find_if(logs.begin(), logs.end(),
                   [](const reconcile::LogChoices::Log& log) { return log.station.empty(); });
  // With three logs and the second one open this is 2 - 1 = 1; with none open it is 3 - 1 = 2, the
  // last row. Without logs it is 0 - 1 = -1, no row, which is why 1 is taken off after the cast to
  // int.
  return static_cast<int>((open == logs.end() ? logs.size() : open - logs.begin() + 1)) - 1;
}

void CheckLogsDlg::OnJournalsChanged() {
  // A journal adds stations: logs whose file names name them now have them.
  m_logs.Show(m_logs.Selected());
  const auto& journals = m_choices.Journals();
  // The note speaks of the first journal, so it goes when that journal is removed and returns if
  // its path is chosen again.
  const bool firstStays =
      std::find(journals.begin(), journals.end(), m_firstJournal.path) != journals.end();
  SetWindowTextA(Item(IDC_CHECK_JOURNAL_NOTE), firstStays ? m_firstJournal.note.c_str() : "");
  FollowDefaultReport();
  ShowStations();
  UpdateControls();
}

void CheckLogsDlg::OnLogsChanged() {
  if (m_logs.Folder() != m_logsFolderSaved) {
    m_logsFolderSaved = m_logs.Folder();
    m_settings.WriteSettingText(kCheckLogsSection, kCheckLogsFolderKey, m_logsFolderSaved);
  }
  ShowStations();
  UpdateControls();
}

void CheckLogsDlg::OnStationChosen() {
  const int log = m_logs.Selected();
  const int station = static_cast<int>(SendMessageA(Item(IDC_CHECK_STATION), CB_GETCURSEL, 0, 0));
  const auto& stations = m_choices.Stations();
  // CB_GETCURSEL gives -1 when nothing is selected. The index fits stations because ShowStations
  // fills the box in that same order.
  if (log < 0 || station < 0 || static_cast<std::size_t>(station) >= stations.size()) return;
  const std::string message = m_choices.SetStation(static_cast<std::size_t>(log),
                                                   stations[static_cast<std::size_t>(station)]);
  // The controls are brought up to date before Warn, whose message box holds up this function
  // until it is closed. If the station was not taken, ShowStations selects the one the log still
  // has.
  m_logs.Show(log);
  ShowStations();
  if (!message.empty()) Warn(message);
  UpdateControls();
}

// The journals' stations, the chosen log's selected.
void CheckLogsDlg::ShowStations() {
  HWND list = Item(IDC_CHECK_STATION);
  SendMessageA(list, CB_RESETCONTENT, 0, 0);
  const auto& stations = m_choices.Stations();
  for (const std::string& station : stations) {
    SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(station.c_str()));
  }
  const int log = m_logs.Selected();
  // -1 clears the selection: it stays when no log is selected or the log's station is not among
  // the journals' stations.
  int shown = -1;
  if (log >= 0 && static_cast<std::size_t>(log) < m_choices.Logs().size()) {
    const auto found = std::find(stations.begin(), stations.end(),
                                 m_choices.Logs()[static_cast<std::size_t>(log)].station);
    if (found != stations.end()) shown = static_cast<int>(found - stations.begin());
  }
  SelectListItem(list, shown);
}

void CheckLogsDlg::FollowDefaultReport() {
  const std::string typed = WindowText(Item(IDC_CHECK_REPORT));
  // A text equal to m_defaultReport was put there by the dialog and may be replaced; anything else
  // was typed and stays. Emptying the field brings the default back at the next change of
  // journals.
  if (!typed.empty() && typed != m_defaultReport) return;
  m_defaultReport = m_choices.Journals().empty() ? "" : m_choices.DefaultReportPath();
  SetWindowTextA(Item(IDC_CHECK_REPORT), m_defaultReport.c_str());
}

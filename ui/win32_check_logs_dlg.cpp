#include "ui/win32_check_logs_dlg.h"

#include <cderr.h>
#include <commctrl.h>
#include <commdlg.h>
#include <shellapi.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string_view>
#include <utility>

#include "base/file_path.h"
#include "settings/setting_keys.h"
#include "ui/chosen_files.h"
#include "ui/pane_layout.h"
#include "ui/resource_ids.h"
#include "ui/win32_controls.h"
#include "ui/win32_data_exchange.h"
#include "ui/win32_dropped_files.h"
#include "ui/win32_list_view_guard.h"
#include "ui/win32_window_dpi.h"

namespace {

constexpr UINT kPollMs = 100;
constexpr const char* kTitle = "Check logs";
constexpr const char* kJournalFilter = "Journals (*.csv)\0*.csv\0All files (*.*)\0*.*\0";
constexpr const char* kLogFilter =
    "Logs and records (*.adi;*.adif;*.txt)\0*.adi;*.adif;*.txt\0"
    "ADIF logs (*.adi;*.adif)\0*.adi;*.adif\0"
    "stationsim records (*.txt)\0*.txt\0"
    "All files (*.*)\0*.*\0";

// The result's columns, and each one's share of the list's width in percent.
struct Column {
  const char* title;
  int share;
};
constexpr std::array<Column, 11> kColumns = {{{"Station", 9},
                                              {"File", 13},
                                              {"Typed", 8},
                                              {"Found", 8},
                                              {"Missing", 9},
                                              {"Garbled", 9},
                                              {"Doubled", 9},
                                              {"Extra", 7},
                                              {"Unread", 8},
                                              {"Misfiled", 10},
                                              {"Exchange", 10}}};

// The controls that choose what to check, disabled while a check runs.
constexpr std::array<int, 10> kChoiceIds = {
    IDC_CHECK_JOURNALS, IDC_CHECK_ADD_JOURNAL, IDC_CHECK_REMOVE_JOURNAL,
    IDC_CHECK_LOG_LIST, IDC_CHECK_ADD_LOG,     IDC_CHECK_REMOVE_LOG,
    IDC_CHECK_OWN,      IDC_CHECK_ALL,         IDC_CHECK_TOLERANCE,
    IDC_CHECK_REPORT};

// The files chosen in the system's open-file dialog; none when it was cancelled. Several may be
// chosen at once.
std::vector<std::string> ChooseFiles(HWND owner, const char* title, const char* filter,
                                     const std::string& folder) {
  std::string buffer(64 * 1024, '\0');
  OPENFILENAMEA dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = filter;
  dialog.lpstrFile = buffer.data();
  dialog.nMaxFile = static_cast<DWORD>(buffer.size());
  dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
  dialog.lpstrTitle = title;
  dialog.Flags = OFN_ALLOWMULTISELECT | OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST |
                 OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
  if (!GetOpenFileNameA(&dialog)) {
    if (CommDlgExtendedError() == FNERR_BUFFERTOOSMALL) {
      MessageBoxA(owner, "Too many files at once; please add them in parts.", kTitle,
                  MB_OK | MB_ICONWARNING);
    }
    return {};
  }
  return SplitChosenFiles(buffer);
}

// Adds each file; the messages of those refused.
std::vector<std::string> Refusals(const std::vector<std::string>& paths,
                                  const std::function<std::string(const std::string&)>& add) {
  std::vector<std::string> refused;
  for (const std::string& path : paths) {
    if (std::string message = add(path); !message.empty()) refused.push_back(std::move(message));
  }
  return refused;
}

int SelectedIndex(HWND list) { return static_cast<int>(SendMessageA(list, LB_GETCURSEL, 0, 0)); }

void SetItemText(HWND list, int row, int column, const std::string& text) {
  LVITEMA item{};
  item.iSubItem = column;
  item.pszText = const_cast<char*>(text.c_str());
  SendMessageA(list, LVM_SETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

}  // namespace

CheckLogsDlg::CheckLogsDlg(SettingsStore& settings, std::string journalFolder,
                           std::string lastJournal, std::vector<std::string> logs)
    : Dialog(IDD_CHECK_LOGS),
      m_settings(settings),
      m_journalFolder(std::move(journalFolder)),
      m_lastJournal(std::move(lastJournal)),
      m_logsGiven(std::move(logs)),
      m_toleranceSeconds(static_cast<int>(reconcile::kDefaultToleranceMs / 1000)) {}

bool CheckLogsDlg::OnInitDialog() {
  Dialog::OnInitDialog();
  CreateResultList();
  SetChecked(Item(IDC_CHECK_ALL), true);
  DragAcceptFiles(m_hWnd, TRUE);
  if (!m_lastJournal.empty()) AddJournals({m_lastJournal});
  AddLogs(m_logsGiven);
  UpdateControls();
  // With the run's journal chosen, the logs come next.
  if (!m_choices.Journals().empty() && m_choices.Logs().empty()) {
    SetFocus(Item(IDC_CHECK_ADD_LOG));
    return false;
  }
  return true;
}

void CheckLogsDlg::DoDataExchange(DataExchange& exchange) {
  exchange.Int(IDC_CHECK_TOLERANCE, m_toleranceSeconds);
  exchange.Range(IDC_CHECK_TOLERANCE, m_toleranceSeconds, 0,
                 static_cast<int>(reconcile::kMaxToleranceSeconds));
  exchange.Text(IDC_CHECK_REPORT, m_reportPath);
}

void CheckLogsDlg::OnCommand(int id, int notification) {
  if (notification == BN_CLICKED) {
    switch (id) {
      case IDC_CHECK_ADD_JOURNAL: ChooseJournals(); return;
      case IDC_CHECK_REMOVE_JOURNAL: RemoveJournal(); return;
      case IDC_CHECK_ADD_LOG: ChooseLogs(); return;
      case IDC_CHECK_REMOVE_LOG: RemoveLog(); return;
      case IDC_CHECK_RUN: StartCheck(); return;
      case IDC_CHECK_OPEN_REPORT: OpenReport(); return;
      default: break;
    }
  }
  if (id == IDC_CHECK_LOG_LIST && notification == LBN_SELCHANGE) {
    ShowStationOfChosenLog();
    UpdateControls();
  } else if (id == IDC_CHECK_JOURNALS && notification == LBN_SELCHANGE) {
    UpdateControls();
  } else if (id == IDC_CHECK_STATION && notification == CBN_SELCHANGE) {
    OnStationChosen();
  } else {
    Dialog::OnCommand(id, notification);
  }
}

// Enter where no button takes it: the check, as the default button.
void CheckLogsDlg::OnOK() { StartCheck(); }

// Escape and Cancel stop a running check; otherwise they close the dialog.
void CheckLogsDlg::OnCancel() {
  if (m_checking) {
    m_worker.Cancel();
    SetWindowTextA(Item(IDC_CHECK_SUMMARY), "Cancelling...");
    return;
  }
  Dialog::OnCancel();
}

bool CheckLogsDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_TIMER:
      if (wParam == ID_CHECK_TIMER) PollCheck();
      return false;
    case WM_DROPFILES:
      if (std::vector<std::string> files = TakeDroppedFiles(wParam); !m_checking) AddLogs(files);
      result = 0;
      return true;
    case WM_DRAWITEM: {
      const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      // Only ever sent, by the control itself, with a record in this process.
      if (wParam != IDC_CHECK_PROGRESS || item.CtlID != IDC_CHECK_PROGRESS) return false;
      DrawProgress(item);
      result = TRUE;
      return true;
    }
    case WM_SIZE:
      // After a move to a monitor of another scale the system has scaled the template's controls;
      // the list made in code follows.
      if (const int dpi = WindowDpi(m_hWnd); dpi != m_dpi && m_result != nullptr) {
        RECT box{};
        GetWindowRect(m_result, &box);
        MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&box), 2);
        const Box scaled = ScaleBox({box.left, box.top, box.right, box.bottom}, m_dpi, dpi);
        SetWindowPos(m_result, nullptr, scaled.left, scaled.top, scaled.right - scaled.left,
                     scaled.bottom - scaled.top, SWP_NOZORDER | SWP_NOACTIVATE);
        m_dpi = dpi;
        SizeResultColumns();
      }
      return false;
    case WM_CLOSE:
      // The close box ends a running check too; the worker is joined within half a second.
      m_worker.Cancel();
      KillTimer(m_hWnd, ID_CHECK_TIMER);
      EndDialog(IDCANCEL);
      result = 0;
      return true;
    default: return false;
  }
}

void CheckLogsDlg::ChooseJournals() {
  AddJournals(ChooseFiles(m_hWnd, "Add journals", kJournalFilter, m_journalFolder));
}

void CheckLogsDlg::AddJournals(const std::vector<std::string>& paths) {
  const std::vector<std::string> refused =
      Refusals(paths, [this](const std::string& path) { return m_choices.AddJournal(path); });
  ShowJournals();
  // A journal adds stations: logs whose file names name them now have them.
  ShowLogs(SelectedIndex(Item(IDC_CHECK_LOG_LIST)));
  Warn(refused);
  UpdateControls();
}

void CheckLogsDlg::RemoveJournal() {
  const int index = SelectedIndex(Item(IDC_CHECK_JOURNALS));
  if (index < 0) return;
  m_choices.RemoveJournal(static_cast<std::size_t>(index));
  ShowJournals();
  ShowLogs(SelectedIndex(Item(IDC_CHECK_LOG_LIST)));
  UpdateControls();
}

void CheckLogsDlg::ChooseLogs() {
  std::string folder;
  m_settings.ReadSettingText(kCheckLogsSection, kCheckLogsFolderKey, "", folder);
  AddLogs(ChooseFiles(m_hWnd, "Add logs", kLogFilter, folder));
}

void CheckLogsDlg::AddLogs(const std::vector<std::string>& paths) {
  if (paths.empty()) return;
  const std::vector<std::string> refused =
      Refusals(paths, [this](const std::string& path) { return m_choices.AddLog(path); });
  m_settings.WriteSettingText(kCheckLogsSection, kCheckLogsFolderKey, FolderOfFile(paths.front()));
  // The first log still without a station is chosen, so that its station is chosen next.
  const auto& logs = m_choices.Logs();
  const auto open =
      std::find_if(logs.begin(), logs.end(),
                   [](const reconcile::LogChoices::Log& log) { return log.station.empty(); });
  ShowLogs(open == logs.end() ? static_cast<int>(logs.size()) - 1
                              : static_cast<int>(open - logs.begin()));
  Warn(refused);
  UpdateControls();
}

void CheckLogsDlg::RemoveLog() {
  const int index = SelectedIndex(Item(IDC_CHECK_LOG_LIST));
  if (index < 0) return;
  m_choices.RemoveLog(static_cast<std::size_t>(index));
  ShowLogs(std::min(index, static_cast<int>(m_choices.Logs().size()) - 1));
  UpdateControls();
}

void CheckLogsDlg::OnStationChosen() {
  const int log = SelectedIndex(Item(IDC_CHECK_LOG_LIST));
  const int station = static_cast<int>(SendMessageA(Item(IDC_CHECK_STATION), CB_GETCURSEL, 0, 0));
  const auto& stations = m_choices.Stations();
  if (log < 0 || station < 0 || static_cast<std::size_t>(station) >= stations.size()) return;
  const std::string message = m_choices.SetStation(static_cast<std::size_t>(log),
                                                   stations[static_cast<std::size_t>(station)]);
  ShowLogs(log);
  if (!message.empty()) Warn({message});
  UpdateControls();
}

void CheckLogsDlg::ShowJournals() {
  HWND list = Item(IDC_CHECK_JOURNALS);
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  for (const std::string& journal : m_choices.Journals()) {
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(journal.c_str()));
  }
  FollowDefaultReport();
}

void CheckLogsDlg::ShowLogs(int selected) {
  HWND list = Item(IDC_CHECK_LOG_LIST);
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  for (const auto& log : m_choices.Logs()) {
    const std::string row = (log.station.empty() ? "(station?)" : log.station) + "\t" + log.path;
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
  }
  SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(selected), 0);
  HWND stations = Item(IDC_CHECK_STATION);
  SendMessageA(stations, CB_RESETCONTENT, 0, 0);
  for (const std::string& station : m_choices.Stations()) {
    SendMessageA(stations, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(station.c_str()));
  }
  ShowStationOfChosenLog();
}

void CheckLogsDlg::ShowStationOfChosenLog() {
  const int log = SelectedIndex(Item(IDC_CHECK_LOG_LIST));
  int shown = -1;
  if (log >= 0 && static_cast<std::size_t>(log) < m_choices.Logs().size()) {
    const auto& stations = m_choices.Stations();
    const auto found = std::find(stations.begin(), stations.end(),
                                 m_choices.Logs()[static_cast<std::size_t>(log)].station);
    if (found != stations.end()) shown = static_cast<int>(found - stations.begin());
  }
  SelectListItem(Item(IDC_CHECK_STATION), shown);
}

void CheckLogsDlg::FollowDefaultReport() {
  const std::string typed = WindowText(Item(IDC_CHECK_REPORT));
  if (!typed.empty() && typed != m_defaultReport) return;
  m_defaultReport = m_choices.Journals().empty() ? "" : m_choices.DefaultReportPath();
  SetWindowTextA(Item(IDC_CHECK_REPORT), m_defaultReport.c_str());
}

void CheckLogsDlg::StartCheck() {
  if (m_checking || !UpdateData(true)) return;
  if (const std::string why = m_choices.WhyNotReady(); !why.empty()) {
    Warn({why + "."});
    return;
  }
  const reconcile::Question question =
      IsChecked(IDC_CHECK_OWN) ? reconcile::Question::Own : reconcile::Question::All;
  SendMessageA(m_result, LVM_DELETEALLITEMS, 0, 0);
  ShowMessages({});
  m_reportWritten.clear();
  SetWindowTextA(Item(IDC_CHECK_SUMMARY), "Checking...");
  m_worker.Start(
      m_choices.Request(question, std::int64_t{m_toleranceSeconds} * 1000, m_reportPath));
  m_checking = true;
  ShowProgress(0);
  SetTimer(m_hWnd, ID_CHECK_TIMER, kPollMs, nullptr);
  UpdateControls();
  // The focused Check button is disabled now; Cancel is what can be pressed.
  SetFocus(Item(IDCANCEL));
}

void CheckLogsDlg::PollCheck() {
  if (!m_checking) return;
  ShowProgress(m_worker.Progress());
  if (!m_worker.Finished()) return;
  KillTimer(m_hWnd, ID_CHECK_TIMER);
  const reconcile::CheckOutcome outcome = m_worker.Take();
  m_checking = false;
  ShowOutcome(outcome);
  UpdateControls();
  SetFocus(m_reportWritten.empty() ? m_result : Item(IDC_CHECK_OPEN_REPORT));
}

void CheckLogsDlg::ShowOutcome(const reconcile::CheckOutcome& outcome) {
  std::vector<std::string> messages;
  for (const reconcile::UnreadFile& file : outcome.unreadFiles) {
    messages.push_back("Not read: " + file.path + ": " + file.cause);
  }
  std::string summary = outcome.summaryLine;
  if (outcome.cancelled) {
    summary = "Check cancelled.";
  } else if (!outcome.error.empty()) {
    summary = "The check could not be done.";
    messages.push_back(outcome.error);
  }
  ShowProgress(outcome.cancelled || !outcome.error.empty() ? 0 : 1);
  SetWindowTextA(Item(IDC_CHECK_SUMMARY), summary.c_str());
  int row = 0;
  // Without drawing meanwhile: under Wine each cell set otherwise costs about a millisecond, and
  // fifty rows held the window half a second.
  SendMessageA(m_result, WM_SETREDRAW, FALSE, 0);
  for (const reconcile::StationCounts& counts : outcome.stations) {
    LVITEMA item{};
    item.mask = LVIF_TEXT;
    item.iItem = row;
    item.pszText = const_cast<char*>(counts.station.c_str());
    SendMessageA(m_result, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    SetItemText(m_result, row, 1, std::string(FileNameOf(counts.file)));
    const std::array<std::int64_t, 8> figures = {counts.typed,   counts.found,   counts.missing,
                                                 counts.garbled, counts.doubled, counts.extra,
                                                 counts.unread,  counts.misfiled};
    for (std::size_t i = 0; i < figures.size(); ++i) {
      SetItemText(m_result, row, static_cast<int>(i) + 2, std::to_string(figures[i]));
    }
    SetItemText(m_result, row, static_cast<int>(figures.size()) + 2,
                counts.exchangeUnchecked ? "unchecked" : std::to_string(counts.exchange));
    ++row;
  }
  SendMessageA(m_result, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(m_result, nullptr, TRUE);
  m_reportWritten = outcome.htmlWritten;
  if (!m_reportWritten.empty()) messages.push_back("Report written to " + m_reportWritten + ".");
  ShowMessages(messages);
}

void CheckLogsDlg::ShowProgress(double share) {
  m_progress = std::clamp(share, 0.0, 1.0);
  // The text is what a screen reader reads; the bar is drawn from it.
  const std::string text = std::to_string(static_cast<int>(m_progress * 100)) + "%";
  SetWindowTextA(Item(IDC_CHECK_PROGRESS), text.c_str());
  InvalidateRect(Item(IDC_CHECK_PROGRESS), nullptr, FALSE);
}

void CheckLogsDlg::DrawProgress(const DRAWITEMSTRUCT& item) const {
  RECT box = item.rcItem;
  FillRect(item.hDC, &box, GetSysColorBrush(COLOR_WINDOW));
  DrawEdge(item.hDC, &box, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  RECT done = box;
  done.right = box.left + static_cast<LONG>((box.right - box.left) * m_progress);
  FillRect(item.hDC, &done, GetSysColorBrush(COLOR_HIGHLIGHT));
}

void CheckLogsDlg::OpenReport() {
  if (m_reportWritten.empty()) return;
  const auto opened = reinterpret_cast<INT_PTR>(
      ShellExecuteA(m_hWnd, "open", m_reportWritten.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  // ShellExecute's own errors are 32 and below.
  if (opened <= 32) Warn({"Unable to open " + m_reportWritten + "."});
}

void CheckLogsDlg::UpdateControls() {
  for (const int id : kChoiceIds) EnableItem(id, !m_checking);
  const bool logChosen = SelectedIndex(Item(IDC_CHECK_LOG_LIST)) >= 0;
  EnableItem(IDC_CHECK_REMOVE_JOURNAL, !m_checking && SelectedIndex(Item(IDC_CHECK_JOURNALS)) >= 0);
  EnableItem(IDC_CHECK_REMOVE_LOG, !m_checking && logChosen);
  EnableItem(IDC_CHECK_STATION, !m_checking && logChosen && !m_choices.Stations().empty());
  EnableItem(IDC_CHECK_RUN, !m_checking);
  EnableItem(IDC_CHECK_OPEN_REPORT, !m_checking && !m_reportWritten.empty());
  SetWindowTextA(Item(IDCANCEL), m_checking ? "Cancel" : "Close");
}

void CheckLogsDlg::CreateResultList() {
  // A list view is driven with private messages, which the dialog layer makes every template
  // control ignore: so it is made here, over the frame that marks its place, after its label.
  HWND frame = Item(IDC_CHECK_RESULT);
  RECT box{};
  GetWindowRect(frame, &box);
  MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&box), 2);
  DestroyWindow(frame);
  m_result = CreateWindowExA(WS_EX_CLIENTEDGE, WC_LISTVIEWA, "",
                             WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS |
                                 LVS_SINGLESEL | LVS_NOSORTHEADER,
                             box.left, box.top, box.right - box.left, box.bottom - box.top, m_hWnd,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_CHECK_RESULT)),
                             GetModuleHandleA(nullptr), nullptr);
  if (m_result == nullptr) return;
  m_dpi = WindowDpi(m_hWnd);
  GuardListView(m_result);
  SetWindowPos(m_result, Item(IDC_CHECK_RESULT_LABEL), 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  SendMessageA(m_result, WM_SETFONT, SendMessageA(m_hWnd, WM_GETFONT, 0, 0), FALSE);
  SendMessageA(m_result, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
  for (std::size_t i = 0; i < kColumns.size(); ++i) {
    LVCOLUMNA column{};
    column.mask = LVCF_TEXT | LVCF_FMT;
    column.fmt = i >= 2 ? LVCFMT_RIGHT : LVCFMT_LEFT;
    column.pszText = const_cast<char*>(kColumns[i].title);
    SendMessageA(m_result, LVM_INSERTCOLUMNA, i, reinterpret_cast<LPARAM>(&column));
  }
  SizeResultColumns();
}

void CheckLogsDlg::SizeResultColumns() const {
  // Shares of the list's width, which the template's dialog units scale with the screen.
  RECT client{};
  GetClientRect(m_result, &client);
  const int width = client.right - client.left - GetSystemMetrics(SM_CXVSCROLL);
  for (std::size_t i = 0; i < kColumns.size(); ++i) {
    SendMessageA(m_result, LVM_SETCOLUMNWIDTH, i, width * kColumns[i].share / 100);
  }
}

void CheckLogsDlg::ShowMessages(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "\r\n") + line;
  SetWindowTextA(Item(IDC_CHECK_MESSAGES), text.c_str());
}

void CheckLogsDlg::Warn(const std::vector<std::string>& messages) const {
  if (messages.empty()) return;
  std::string text;
  for (const std::string& message : messages) text += (text.empty() ? "" : "\n") + message;
  MessageBoxA(m_hWnd, text.c_str(), kTitle, MB_OK | MB_ICONWARNING);
}

#include "ui/vorkaple_dlg.h"

#include <shellapi.h>

#include <ctime>

#include "data/callsign_file.h"
#include "data/choice_tables.h"
#include "engine/pacing.h"
#include "engine/random.h"
#include "engine/station_name.h"
#include "journal/win32_journal_folder.h"
#include "settings/setting_keys.h"
#include "settings/setting_values.h"
#include "ui/resource_ids.h"
#include "ui/win32_check_logs_dlg.h"
#include "ui/win32_data_exchange.h"
#include "ui/win32_dropped_files.h"

namespace {

// WM_DPICHANGED, which the headers of the oldest Windows we build for do not name.
constexpr UINT kDpiChanged = 0x02E0;

}  // namespace

CVorkapleDlg::CVorkapleDlg(SettingsStore& settings, const std::string& databasesDir,
                           const std::string& journalDir, CommandLine commandLine)
    : Dialog(IDD_MAIN),
      m_settings(settings),
      m_journalDir(journalDir),
      m_formSettings(settings),
      m_windows([this] { m_logFeed.FlushIfDue(m_bRunning); }),
      m_tickSchedule(kTickMs),
      m_journal(
          m_journalSystem, journalDir, [this] { return JournalWanted(); },
          [this](const std::string& failure) { AppendLog(failure); }),
      m_commandLine(std::move(commandLine)) {
  g_nTickMs = kTickMs;
  m_aCallsigns = ::LoadCallsigns(databasesDir);
  m_aBands.assign(kBands.begin(), kBands.end());
  m_aModes.assign(kModes.begin(), kModes.end());
  m_aRates.assign(kRates.begin(), kRates.end());
  SeedRandom(static_cast<std::uint32_t>(std::time(nullptr)));
}

bool CVorkapleDlg::OnInitDialog() {
  HWND rates = Item(IDC_RATE);
  for (const char* item : kRateItems) {
    SendMessageA(rates, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
  }
  Dialog::OnInitDialog();
  m_logFeed.Attach(Item(IDC_LOG));

  m_icons.Apply(m_hWnd);
  if (!CreateBoard()) {
    FailToOpen("the station board's list view could not be made (error " +
               std::to_string(GetLastError()) + ")");
    return false;
  }
  DragAcceptFiles(m_hWnd, TRUE);

  LoadForm();
  m_nCallsigns = static_cast<int>(m_aCallsigns.size());
  UpdateControls();

  if (m_nCallsigns > 0) {
    AppendLog(std::to_string(m_nCallsigns) + " callsigns loaded.");
  } else {
    AppendLog("Unable to load MASTER.SCP. Can't start Monkeys...");
  }

  for (int station = 1; station <= kMaxMonkeys; ++station) {
    m_lstMonkeys.push_back(
        std::make_unique<Monkey>(*this, m_windows, FormatStationName(m_strTarget, station)));
  }
  ApplyCommandLine();
  return true;
}

void CVorkapleDlg::AppendLog(const std::string& text) {
  m_logFeed.Add(text);
  if (m_monkeysInUse == 0) {
    FlushLog();
  }
}

void CVorkapleDlg::FlushLog() { m_logFeed.Flush(m_bRunning); }

void CVorkapleDlg::OnCommand(int id, int notification) {
  if (notification == BN_CLICKED) {
    switch (id) {
      case IDC_START: OnStart(); return;
      case IDC_STOP: OnStop(); return;
      case IDC_NOSYNC: BroadcastCommand("NOSYNC"); return;
      case IDC_CLEARLOGNOW: BroadcastCommand("CLEARLOGNOW"); return;
      case IDC_SYNC: BroadcastCommand("SYNC"); return;
      case IDC_EXIT: BroadcastCommand("EXIT"); return;
      case IDC_RANDOMBAND: OnRandomBand(); return;
      case IDC_RANDOMMODE: OnRandomMode(); return;
      case IDC_SEND: OnSend(); return;
      case IDC_CHECK_LOGS: OnCheckLogs({}); return;
      default: break;
    }
  }
  if (id == IDC_RATE && notification == CBN_SELCHANGE) {
    OnSelChangeRate();
  } else if (id == IDC_COMMAND && notification == EN_CHANGE) {
    UpdateControls();
  } else {
    Dialog::OnCommand(id, notification);
  }
}

bool CVorkapleDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_SIZE: m_layout.Apply(m_hWnd); return false;
    case WM_GETMINMAXINFO:
      // Only ever sent, with a record in this process: the system refuses to post it, and copies
      // the record for a sender in another process.
      m_layout.LimitTracking(*reinterpret_cast<MINMAXINFO*>(lParam));
      return false;
    case WM_NOTIFY: m_board.OnNotify(lParam); return false;
    case WM_CONTEXTMENU: return m_board.OnContextMenu(m_hWnd, wParam, lParam);
    case WM_TIMER:
      OnTimer(static_cast<UINT_PTR>(wParam));
      return false;  // the default handling follows, as for every timer
    case WM_CLOSE: return OnClose();
    case WM_DROPFILES:
      // Logs dropped onto the window open the check with them; a run ignores them.
      if (std::vector<std::string> logs = TakeDroppedFiles(wParam); !logs.empty()) {
        OnCheckLogs(std::move(logs));
      }
      result = 0;
      return true;
    case WM_COMMAND_LINE_START:
      StartFromCommandLine();
      result = 0;
      return true;
    case WM_PAINT:
      if (!IsIconic(m_hWnd)) return false;
      m_icons.PaintMinimized(m_hWnd);
      return true;
    case WM_QUERYDRAGICON: result = reinterpret_cast<LRESULT>(m_icons.Large()); return true;
    case kDpiChanged:
      m_layout.Rescale(HIWORD(wParam));
      m_icons.Apply(m_hWnd);
      return false;  // the default handling scales and moves the window, and the panes follow
    default: return false;
  }
}

bool CVorkapleDlg::Defers(UINT message, WPARAM wParam, LPARAM lParam) const {
  if (m_monkeysInUse == 0) {
    return false;
  }
  switch (message) {
    case WM_COMMAND:  // but the log pane's own notices of the lines going in
      return lParam == 0 || LOWORD(wParam) != IDC_LOG;
    case WM_SYSCOMMAND:   // moving, sizing and the system menu would run a loop of their own
    case WM_CONTEXTMENU:  // so would the board's menu
    case WM_CLOSE:
    case WM_DROPFILES:  // the check's dialog would run a loop of its own
    case WM_COMMAND_LINE_START:
    case WM_TIMER: return true;
    default: return false;
  }
}

bool CVorkapleDlg::OnClose() {
  StopAndFreeMonkeys();
  return false;  // the dialog's default answer to a close request is the Cancel command
}

void CVorkapleDlg::OnCancel() {
  StopAndFreeMonkeys();
  SaveWindowPlace();
  Dialog::OnCancel();
}

bool CVorkapleDlg::CreateBoard() {
  m_layout.Capture(m_hWnd, IDC_SUMMARY, IDC_BOARD, IDC_LOG, IDC_VERSION);
  m_layout.KeepAtBottomRight(m_hWnd, IDC_CHECK_LOGS);
  // The template's frame only marks the board's place.
  DestroyWindow(Item(IDC_BOARD));
  if (!m_board.Create(m_hWnd, IDC_BOARD, IDC_SUMMARY, IDC_BOARD_LABEL, m_layout.BoardBox())) {
    return false;
  }
  if (const auto place = m_settings.ReadWindowSetting()) {
    m_layout.Restore(m_hWnd, *place);
  } else {
    m_layout.FitToWorkArea(m_hWnd);
  }
  return true;
}

void CVorkapleDlg::SaveWindowPlace() {
  m_settings.WriteSetting(SETTING_WINDOW, FormatWindowPlace(WindowLayout::Current(m_hWnd)));
}

void CVorkapleDlg::OnOK() {}

void CVorkapleDlg::OnCheckLogs(std::vector<std::string> logs) {
  if (m_bRunning) return;
  CheckLogsDlg::FirstJournal first{m_journal.LastRunPath(), ""};
  // Before any run of this window: the newest run of the journal folder, perhaps another
  // session's, so it is said when it began.
  if (!m_runBegun) {
    if (const auto found = FindNewestRunJournal(m_journalDir)) {
      first = {found->path, "The newest in the journal folder, begun " + found->begun};
    }
  }
  CheckLogsDlg dialog(m_settings, m_journalDir, std::move(first), std::move(logs));
  dialog.DoModal(m_hWnd);
}

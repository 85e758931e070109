#include "ui/vorkaple_dlg.h"

#include <shellapi.h>

#include <ctime>

#include "data/callsign_file.h"
#include "data/choice_tables.h"
#include "engine/pacing.h"
#include "engine/random.h"
#include "engine/station_name.h"
#include "settings/setting_keys.h"
#include "settings/setting_values.h"
#include "ui/resource_ids.h"
#include "ui/win32_check_logs_dlg.h"
#include "ui/win32_data_exchange.h"
#include "ui/win32_dropped_files.h"

namespace {

constexpr int kTickMs = 150;
// WM_DPICHANGED, which the headers of the oldest Windows we build for do not name.
constexpr UINT kDpiChanged = 0x02E0;

// The contacts an hour per station the chosen interval means; 0 for random pacing.
int ChosenRatePerHour() { return g_nIntervalMs > 0 ? 3'600'000 / g_nIntervalMs : 0; }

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
      m_databasesDir(databasesDir),
      m_commandLine(std::move(commandLine)) {
  g_nTickMs = kTickMs;
  m_aCallsigns = ::LoadCallsigns(databasesDir);
  m_aBands.assign(kBands.begin(), kBands.end());
  m_aModes.assign(kModes.begin(), kModes.end());
  m_aRates.assign(kRates.begin(), kRates.end());
  SeedRandom(static_cast<std::uint32_t>(std::time(nullptr)));
}

std::optional<std::string_view> CVorkapleDlg::RandomCallsign() {
  if (m_nCallsigns <= 0) {
    return std::nullopt;
  }
  return m_aCallsigns[RandomIndex(static_cast<std::size_t>(m_nCallsigns))];
}

// A direct call, not a window message: no other program can make one.
void CVorkapleDlg::NoteStatus(std::string_view station, MonkeyStatus status) {
  m_board.TakeStatus(station, status);
  AppendLog(StatusText(station, status));
}

void CVorkapleDlg::NoteTyping(std::string_view station, TypingEvent event, std::string_view text) {
  m_board.TakeNote(station, event);
  m_journal.Note(station, event, text);
}

bool CVorkapleDlg::JournalWanted() {
  int journal = 1;
  m_settings.ReadSettingBool(SETTING_JOURNAL, journal);
  return journal != 0;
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

void CVorkapleDlg::OnStart() {
  if (m_bRunning || !UpdateData(true) || !ReadyForExchange()) {
    return;
  }
  const MonkeysInUse inUse(*this);
  m_formSettings.SaveStart(m_nMonkeys, m_strTarget, m_strMix);
  m_formSettings.SaveExchange(m_exchange);
  AppendLog("Starting...");
  ApplyRate();
  // The rate item as the list shows it; empty when no item is chosen.
  const std::string_view rateItem =
      m_nRate >= 0 && static_cast<std::size_t>(m_nRate) < kRateItems.size()
          ? kRateItems[static_cast<std::size_t>(m_nRate)]
          : "";
  // The generator is seeded anew for every run, so that the run can be repeated from its seed.
  const std::uint32_t seed = SeedRun(m_settings.ReadSeedSetting());
  m_journal.StartRun({.monkeys = m_nMonkeys,
                      .pattern = m_strTarget,
                      .rateItem = rateItem,
                      .seed = seed,
                      .commandLine = m_commandLine.text,
                      .mix = m_mix,
                      .exchange = m_exchange});
  BeginSchedule();
  std::vector<std::string> stations;
  for (int station = 1; station <= m_nMonkeys; ++station) {
    stations.push_back(FormatStationName(m_strTarget, station));
  }
  m_board.Start(stations, ChosenRatePerHour(), m_journalSystem.Now());
  StartPlan plan;
  plan.count = m_nMonkeys;
  plan.pattern = m_strTarget;
  if (m_bRandomBand) plan.randomBands = m_aBands;
  if (m_bRandomMode) plan.randomModes = m_aModes;
  plan.mix = m_mix;
  plan.exchange = m_exchange;
  plan.bands = m_aBands;
  plan.modes = m_aModes;
  m_runPower.Begin();
  StartMonkeys(m_lstMonkeys, plan, m_clock);
  const std::int64_t nowMs = m_clock.NowMs();
  m_tickSchedule.Start(nowMs);
  SetTimer(m_hWnd, ID_TICK_TIMER, static_cast<UINT>(m_tickSchedule.WaitMs(nowMs)), nullptr);
  m_bRunning = true;
  UpdateControls();
  FlushLog();
  m_board.Refresh(true);
}

void CVorkapleDlg::OnTimer(UINT_PTR id) {
  if (id != ID_TICK_TIMER || !m_bRunning) {
    return;
  }
  const std::int64_t nowMs = m_clock.NowMs();
  const auto lateMs = m_tickSchedule.Pass(nowMs);
  if (!lateMs) {
    return;
  }
  m_journal.TickLate(*lateMs);
  PollSchedule();
  if (!m_bRunning) {
    return;
  }
  const MonkeysInUse inUse(*this);
  TickMonkeys(m_lstMonkeys, m_clock);
  m_logFeed.FlushIfDue(m_bRunning);
  m_board.Refresh(false);
  // Armed once this pass has posted its characters, so a slow pass does not shorten the gap to
  // the next.
  SetTimer(m_hWnd, ID_TICK_TIMER, static_cast<UINT>(m_tickSchedule.WaitMs(m_clock.NowMs())),
           nullptr);
}

void CVorkapleDlg::StopRun(StopReason reason) {
  if (!m_bRunning) {
    return;
  }
  const MonkeysInUse inUse(*this);
  AppendLog("Stopping...");
  StopMonkeys(m_lstMonkeys, m_windows, kTickMs);
  m_board.Stop();
  m_journal.StopRun(StopReasonName(reason));
  AppendLog("Stopped.");
  KillTimer(m_hWnd, ID_TICK_TIMER);
  m_runPower.End();
  m_bRunning = false;
  EndSchedule();
  UpdateControls();
  FlushLog();
  m_board.Refresh(true);
}

void CVorkapleDlg::StopAndFreeMonkeys() {
  StopRun(StopReason::Close);
  m_lstMonkeys.clear();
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

bool CVorkapleDlg::ApplyRate() {
  // Only an index of the table is applied: a saved index outside it may still be in m_nRate after
  // a failed form read, and no selection reads as -1.
  if (m_nRate < 0 || static_cast<std::size_t>(m_nRate) >= m_aRates.size()) {
    return false;
  }
  g_nIntervalMs = static_cast<int>(m_aRates[static_cast<std::size_t>(m_nRate)]);
  m_board.ChangeRate(ChosenRatePerHour());
  return true;
}

void CVorkapleDlg::OnCheckLogs(std::vector<std::string> logs) {
  if (m_bRunning) return;
  CheckLogsDlg dialog(m_settings, m_journalDir, m_journal.LastRunPath(), std::move(logs));
  dialog.DoModal(m_hWnd);
}

void CVorkapleDlg::BroadcastCommand(const std::string& text) {
  // The text is copied: the form read below rewrites m_strCommand, which OnSend passes.
  const std::string line = text;
  if (!UpdateData(true)) {
    return;
  }
  const MonkeysInUse inUse(*this);
  m_journal.CommandStarting();
  TypeIntoFirst(m_lstMonkeys, m_nMonkeys, line);
  m_journal.CommandTyped();
}

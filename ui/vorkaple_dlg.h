#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/callsign_list.h"
#include "data/country_file.h"
#include "engine/monkey_owner.h"
#include "engine/run_control.h"
#include "engine/tick_schedule.h"
#include "engine/win32_steady_clock.h"
#include "journal/run_journal.h"
#include "journal/win32_journal_system.h"
#include "settings/settings_store.h"
#include "ui/command_line.h"
#include "ui/form_settings.h"
#include "ui/replay_setup.h"
#include "ui/resource_ids.h"
#include "ui/run_power.h"
#include "ui/run_schedule.h"
#include "ui/win32_board_panel.h"
#include "ui/win32_dialog.h"
#include "ui/win32_log_feed.h"
#include "ui/win32_painting_window_system.h"
#include "ui/win32_power_system.h"
#include "ui/win32_window_icons.h"
#include "ui/win32_window_layout.h"

// Presses Start for the command line once the window is up. Acts once, and only when asked.
inline constexpr UINT WM_COMMAND_LINE_START = WM_APP + 1;

// The tick timer of the control window, and its period.
inline constexpr UINT_PTR ID_TICK_TIMER = 1000;
inline constexpr int kTickMs = 150;

// The program's only window: the form that sets up a run, the log pane, Start and Stop, the
// direct-command panel, and the owner of the callsign list and of the 50 Monkeys.
//
// A handler that uses the Monkeys (Start, Stop, a tick, a direct command) runs to its end before
// any click, key, tick or close request is handled. Its pauses keep the window painting and
// answering messages sent by other programs; while it runs, commands, close requests and timer
// messages that arrive that way are posted again and act after it. The statuses it reports are
// direct calls, and titles of other programs' windows are read without a message. So
// nothing can come in between and step or free a Monkey that is in use.
//
// The log pane is fed in batches (LogFeed): at the end of a handler, during its pauses, and on a
// tick once the oldest line has waited 350 ms.
//
// The station board above the log pane (BoardPanel) shows each station of the run; the Monkeys'
// statuses and notes feed it, and it is refreshed on the tick, at most every 0.9 s.
class CVorkapleDlg final : public Dialog, public MonkeyOwner {
 public:
  // Reads the callsign database from databasesDir and seeds the random generator. Runs are
  // journaled into journalDir. The command line's settings are already in settings; the window
  // carries out the rest of it (Start, the timed stop or steps, closing).
  CVorkapleDlg(SettingsStore& settings, const std::string& databasesDir,
               const std::string& journalDir, CommandLine commandLine = {});

  // Once the window has closed: 0 after a run that went as asked, 1 when the command line's run
  // could not start, 2 for a wrong command line.
  int ExitStatus() const { return m_exitStatus; }

  std::optional<std::string_view> RandomCallsign() override;
  int CqZone(std::string_view callsign) override;
  void NoteStatus(std::string_view station, MonkeyStatus status) override;
  void NoteTyping(std::string_view station, TypingEvent event, std::string_view text) override;
  void NoteLag(std::string_view station, const ScriptLag& lag) override;

 private:
  bool OnInitDialog() override;
  void DoDataExchange(DataExchange& exchange) override;
  void OnCommand(int id, int notification) override;
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  bool Defers(UINT message, WPARAM wParam, LPARAM lParam) const override;
  void OnOK() override;
  void OnCancel() override;

  // The form (vorkaple_dlg_form.cpp): the saved values shown, the controls enabled as the run
  // allows, and the choices that act at once.
  void LoadForm();
  void UpdateControls();
  void OnSelChangeRate();
  void OnRandomBand();
  void OnRandomMode();
  void OnSend();

  // The exchange (vorkaple_dlg_exchange.cpp): true when the chosen exchange can be typed; the zone
  // exchange first reads the country file, and without it refuses in the log pane.
  bool ReadyForExchange();

  // Queues a line for the log pane; outside a handler that uses the Monkeys it goes in at once.
  void AppendLog(const std::string& text);
  void FlushLog();

  // Run control (vorkaple_dlg_run.cpp), with the Monkeys' owner and the direct commands.
  void OnStart();
  void OnStop() { StopRun(StopReason::User); }
  void StopRun(StopReason reason);
  void OnTimer(UINT_PTR id);
  bool OnClose();
  // Sets the interval from the rate list's index; false, changing nothing, for no valid index.
  bool ApplyRate();
  void StopAndFreeMonkeys();

  // The station board's place and the window's layout.
  bool CreateBoard();
  void SaveWindowPlace();

  // The command line's run (vorkaple_dlg_command_line.cpp): shown or started from OnInitDialog,
  // timed from Start, stepped and stopped from the tick, closed after the stop when asked.
  void ApplyCommandLine();
  void StartFromCommandLine();
  void BeginSchedule();
  void PollSchedule();
  void BeginStep(std::size_t step);
  void EndSchedule();

  // The command line's replay (vorkaple_dlg_replay.cpp): read and shown before Start, false with
  // the reason in the log pane when it cannot be; at Start one script a station in place of drawn
  // contacts, as many Monkeys as it has stations, and the journal's fields of it; on the tick, the
  // run's stop once every station has typed its last contact, with who fell behind.
  bool PrepareReplay();
  void BeginReplay(StartPlan& plan);
  void PollReplay();

  // The "Check logs" dialog, with the logs dropped onto the window (if any), between runs. The
  // journal of the last run is chosen, or before any run the newest run of the journal folder.
  void OnCheckLogs(std::vector<std::string> logs);

  // Types a direct command into the loggers of the Monkeys in use.
  void BroadcastCommand(const std::string& text);

  // Marks a handler that uses the Monkeys for as long as it runs.
  class MonkeysInUse {
   public:
    explicit MonkeysInUse(CVorkapleDlg& dialog) : m_dialog(dialog) { ++m_dialog.m_monkeysInUse; }
    ~MonkeysInUse() { --m_dialog.m_monkeysInUse; }
    MonkeysInUse(const MonkeysInUse&) = delete;
    MonkeysInUse& operator=(const MonkeysInUse&) = delete;

   private:
    CVorkapleDlg& m_dialog;
  };

  // The Journal setting, read each time a journal could open.
  bool JournalWanted();

  SettingsStore& m_settings;
  std::string m_journalDir;
  FormSettings m_formSettings;
  PaintingWindowSystem m_windows;
  // The tick timer is a one-shot re-armed at each pass for the time left to the next deadline.
  Win32SteadyClock m_clock;
  TickSchedule m_tickSchedule;
  Win32PowerSystem m_powerSystem;
  RunPower m_runPower{m_powerSystem};
  Win32JournalSystem m_journalSystem;
  RunJournal m_journal;
  int m_monkeysInUse = 0;
  LogFeed m_logFeed;
  BoardPanel m_board{m_clock};
  WindowLayout m_layout;

  WindowIcons m_icons{IDI_MAIN};
  int m_nMonkeys = 1;
  std::string m_strLog;
  int m_bRandomBand = 0;
  int m_bRandomMode = 0;
  bool m_bRunning = false;
  bool m_runBegun = false;  // since the window opened
  CallsignList m_aCallsigns;
  std::vector<const char*> m_aBands;
  std::vector<const char*> m_aModes;
  int m_nCallsigns = 0;
  std::string m_strTarget;
  std::string m_strMix;
  ActionMix m_mix;                               // the mix field's, as read at Start
  int m_nExchange = 0;                           // the exchange list's index, by ExchangeKind
  ExchangeKind m_exchange = ExchangeKind::None;  // as read at Start
  std::string m_databasesDir;
  std::optional<CountryFile> m_countryFile;  // read at the first Start that needs it
  MonkeyList m_lstMonkeys;
  int m_nRate = 0;
  std::vector<std::uint32_t> m_aRates;
  std::string m_strCommand;

  std::optional<ReplaySetup> m_replay;
  std::vector<std::unique_ptr<ContactScript>> m_replayScripts;  // one a Monkey in use
  std::vector<ContactScript*> m_replayScriptList;
  std::string m_replayJournalText;
  std::map<std::string, ScriptLag, std::less<>> m_replayLags;  // by station, of this run

  CommandLine m_commandLine;
  RunSchedule m_schedule;
  bool m_startPending = false;
  bool m_scheduleUsed = false;  // the command line times the first run only
  int m_exitStatus = 0;
};

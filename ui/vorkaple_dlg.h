#pragma once

#include <string>
#include <vector>

#include "data/callsign_list.h"
#include "engine/monkey_owner.h"
#include "engine/run_control.h"
#include "engine/win32_window_system.h"
#include "journal/journal.h"
#include "journal/win32_journal_system.h"
#include "settings/settings_store.h"
#include "ui/dialog.h"

// The private message that carries a Monkey's status line to the control window: lParam is the
// address of a NUL-terminated text that lives for the call. The window shows only the line that
// one of its own Monkeys is handing over at that moment; any other WM_STATUS is answered 0.
inline constexpr UINT WM_STATUS = WM_APP;

// The tick timer of the control window.
inline constexpr UINT_PTR ID_TICK_TIMER = 1000;

// The program's only window: the form that sets up a run, the log pane, Start and Stop, the
// direct-command panel, and the owner of the callsign list and of the 50 Monkeys.
//
// A handler that uses the Monkeys runs to its end before any other message is handled: its pauses
// sleep without dispatching, the status lines it sends go straight to this window, and titles of
// other programs' windows are read without a message. So no tick, click or close request can come
// in between and step or free a Monkey that is in use.
class CVorkapleDlg final : public Dialog, public MonkeyOwner {
 public:
  // Reads the callsign database from databasesDir and seeds the random generator. Runs are
  // journaled into journalDir.
  CVorkapleDlg(SettingsStore& settings, const std::string& databasesDir,
               const std::string& journalDir);

  std::optional<std::string_view> RandomCallsign() override;
  void DeliverStatus(const std::string& line) override;
  void NoteTyping(std::string_view station, TypingEvent event, std::string_view text) override;

 private:
  bool OnInitDialog() override;
  void DoDataExchange(DataExchange& exchange) override;
  void OnCommand(int id, int notification) override;
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  void OnOK() override;
  void OnCancel() override;

  void LoadCallsigns(const std::string& databasesDir);
  void UpdateControls();
  void AppendLog(const std::string& text);
  bool IsStatusInDelivery(LPARAM lParam) const;
  void OnPaint();

  // Run control.
  void OnStart();
  void OnStop();
  void OnTimer(UINT_PTR id);
  bool OnClose();
  void OnSelChangeRate();
  // Sets the interval from the rate list's index; false, changing nothing, for no valid index.
  bool ApplyRate();
  void OnRandomBand();
  void OnRandomMode();
  void StopAndFreeMonkeys();

  // Direct commands.
  void BroadcastCommand(const std::string& text);
  void OnSend();

  // The journal.
  bool JournalWanted();
  void WriteJournal(std::string_view station, std::string_view what, std::string_view text);
  void ReportJournalFailure();

  SettingsStore& m_settings;
  Win32WindowSystem m_windows;
  Win32JournalSystem m_journalSystem;
  Journal m_journal;

  HICON m_hIcon = nullptr;
  int m_nMonkeys = 1;
  std::string m_strLog;
  int m_bRandomBand = 0;
  int m_bRandomMode = 0;
  bool m_bRunning = false;
  CallsignList m_aCallsigns;
  std::vector<const char*> m_aBands;
  std::vector<const char*> m_aModes;
  int m_nCallsigns = 0;
  std::string m_strTarget;
  MonkeyList m_lstMonkeys;
  int m_nRate = 0;
  std::vector<std::uint32_t> m_aRates;
  std::string m_strCommand;

  // The status line DeliverStatus is sending, and whether that happens inside a message sent
  // from another thread (a Start clicked by another program's SendMessage, say).
  const char* m_statusInDelivery = nullptr;
  bool m_deliveryInsideForeignSend = false;
};

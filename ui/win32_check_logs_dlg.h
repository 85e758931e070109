#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "reconcile/check_worker.h"
#include "reconcile/log_choice.h"
#include "settings/settings_store.h"
#include "ui/win32_dialog.h"

// The timer that follows a check while it runs.
inline constexpr UINT_PTR ID_CHECK_TIMER = 1001;

// "Check logs": the journals of a run against the loggers' logs, as vorkaple-reconcile checks
// them, from the window. The journals and logs are chosen with the system's file dialog or
// dropped onto the dialog; each log's station comes from its file name when that names a station
// of the run, else it is chosen from the journals' stations (LogChoices keeps the rules).
//
// The check runs on a thread of its own (CheckWorker) and the dialog polls it on a timer, so the
// window keeps answering and Cancel (or Escape) stops it. The result is a row per log, the
// summary line, a line for each log that could not be read, and the HTML report, opened in the
// default browser on request.
class CheckLogsDlg final : public Dialog {
 public:
  // The folder the logs were last taken from is read from and written to settings. The journal
  // folder is where "Add journal" looks first; lastJournal (empty for none) is chosen already,
  // and the logs given are added as if dropped.
  CheckLogsDlg(SettingsStore& settings, std::string journalFolder, std::string lastJournal,
               std::vector<std::string> logs);

 private:
  bool OnInitDialog() override;
  void DoDataExchange(DataExchange& exchange) override;
  void OnCommand(int id, int notification) override;
  void OnOK() override;
  void OnCancel() override;
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

  // The choices.
  void ChooseJournals();
  void AddJournals(const std::vector<std::string>& paths);
  void RemoveJournal();
  void ChooseLogs();
  void AddLogs(const std::vector<std::string>& paths);
  void RemoveLog();
  void OnStationChosen();
  void ShowJournals();
  void ShowLogs(int selected);
  void ShowStationOfChosenLog();
  // The report goes beside the first journal unless another place was typed.
  void FollowDefaultReport();

  // The check.
  void StartCheck();
  void PollCheck();
  void ShowOutcome(const reconcile::CheckOutcome& outcome);
  void ShowProgress(double share);
  void DrawProgress(const DRAWITEMSTRUCT& item) const;
  void OpenReport();
  void UpdateControls();

  void CreateResultList();
  void SizeResultColumns() const;
  void ShowMessages(const std::vector<std::string>& lines);
  void Warn(const std::vector<std::string>& messages) const;

  SettingsStore& m_settings;
  std::string m_journalFolder;
  std::string m_lastJournal;
  std::vector<std::string> m_logsGiven;

  reconcile::LogChoices m_choices;
  reconcile::CheckWorker m_worker;
  bool m_checking = false;
  double m_progress = 0;  // as drawn

  int m_toleranceSeconds = 0;
  std::string m_reportPath;
  std::string m_defaultReport;  // the report path as last filled in by the dialog
  std::string m_reportWritten;

  HWND m_result = nullptr;
  int m_dpi = 0;  // the scale the result list was last sized at
};

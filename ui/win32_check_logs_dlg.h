#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "reconcile/check_worker.h"
#include "reconcile/log_choice.h"
#include "settings/settings_store.h"
#include "ui/win32_check_result_list.h"
#include "ui/win32_dialog.h"
#include "ui/win32_file_choice.h"
#include "ui/win32_progress_bar.h"

// The timer that follows a check while it runs.
inline constexpr UINT_PTR ID_CHECK_TIMER = 1001;

// "Check logs": the journals of a run against the loggers' logs, as vorkaple-reconcile checks
// them, from the window. The journals and logs are chosen with the system's file dialog or
// dropped onto the dialog (a FileChoice each); each log's station comes from its file name when
// that names a station of the run, else it is chosen from the journals' stations (LogChoices
// keeps the rules).
//
// The check runs on a thread of its own (CheckWorker) and the dialog polls it on a timer, so the
// window keeps answering and Cancel (or Escape) stops it. The result is a row per log
// (CheckResultList), the summary line shortened to the dialog's width, a line for each log that
// could not be read, and the HTML report, opened in the default browser on request.
class CheckLogsDlg final : public Dialog {
 public:
  // The journal chosen when the dialog opens (none for an empty path), and what the dialog says
  // of it (may be empty).
  struct FirstJournal {
    std::string path;
    std::string note;
  };

  // The folder the logs were last taken from is read from and written to settings. "Add journal"
  // opens in the journal folder, and the logs given are added as if dropped.
  CheckLogsDlg(SettingsStore& settings, std::string journalFolder, FirstJournal firstJournal,
               std::vector<std::string> logs);

 private:
  bool OnInitDialog() override;
  void DoDataExchange(DataExchange& exchange) override;
  void OnCommand(int id, int notification) override;
  void OnOK() override;
  void OnCancel() override;
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

  // The choices (win32_check_logs_dlg_choices.cpp).
  std::vector<std::string> LogRows() const;
  int FirstLogWithoutStation() const;
  void OnJournalsChanged();
  void OnLogsChanged();
  void OnStationChosen();
  void ShowStations();
  // The report goes beside the first journal unless another place was typed.
  void FollowDefaultReport();

  // The check.
  void StartCheck();
  void PollCheck();
  void ShowOutcome(const reconcile::CheckOutcome& outcome);
  void ShowSummary();
  void OpenReport();
  void UpdateControls();

  void ShowMessages(const std::vector<std::string>& lines);
  void Warn(const std::string& message) const;

  SettingsStore& m_settings;
  FirstJournal m_firstJournal;
  std::vector<std::string> m_logsGiven;
  std::string m_logsFolderSaved;

  reconcile::LogChoices m_choices;
  FileChoice m_journals;
  FileChoice m_logs;
  reconcile::CheckWorker m_worker;
  bool m_checking = false;
  ProgressBar m_progress;

  int m_toleranceSeconds = 0;
  std::string m_reportPath;
  std::string m_defaultReport;  // the report path as last filled in by the dialog
  std::string m_reportWritten;

  CheckResultList m_result;
  std::vector<std::string> m_summaryParts;  // of the last check done; none otherwise
};

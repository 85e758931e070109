/*
 * Takes one check from the button to the shown result. StartCheck reads the fields, hands a
 * request to the worker and starts a timer; the ticks bring PollCheck, which moves the progress
 * bar until the worker has finished and then passes the outcome to ShowOutcome. m_checking tells
 * the two states apart: while it is set, UpdateControls keeps the choices disabled and Cancel
 * stops the worker instead of closing the dialog. The summary is kept as parts, so that it can be
 * fitted again when the dialog's size changes.
 */
#include "ui/win32_check_logs_dlg.h"

#include <shellapi.h>

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "settings/setting_keys.h"
#include "ui/resource_ids.h"
#include "ui/summary_fit.h"
#include "ui/win32_controls.h"
#include "ui/win32_data_exchange.h"

namespace {

constexpr UINT kPollMs = 100;
constexpr const char* kTitle = "Check logs";
// The controls that choose how to check, disabled while a check runs.
constexpr std::array<int, 4> kChoiceIds = {IDC_CHECK_OWN, IDC_CHECK_ALL, IDC_CHECK_TOLERANCE,
                                           IDC_CHECK_REPORT};

// Whether the text fits on one line of the control, in its font.
bool FitsOneLine(HWND control, std::string_view text) {
  RECT client{};
  GetClientRect(control, &client);
  HDC dc = GetDC(control);
  // A fresh DC holds the system font, whose widths differ from the control's, so the control's
  // font is selected for measuring and the old one put back before the DC is released.
  const HGDIOBJ font =
      SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(control, WM_GETFONT, 0, 0)));
  SIZE size{};
  GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size);
  SelectObject(dc, font);
  ReleaseDC(control, dc);
  return size.cx <= client.right - client.left;
}

}  // namespace

bool CheckLogsDlg::OnInitDialog() {
  Dialog::OnInitDialog();
  if (!m_result.Create(m_hWnd, IDC_CHECK_RESULT, IDC_CHECK_RESULT_LABEL)) {
    FailToOpen("the result's list view could not be made (error " + std::to_string(GetLastError()) +
               ")");
    return false;
  }
  m_progress.Attach(Item(IDC_CHECK_PROGRESS));
  // Both file choices are attached before a file is added to either, because OnJournalsChanged
  // also redraws the logs.
  m_journals.Attach(m_hWnd);
  m_logs.Attach(m_hWnd);
  // Read before the given logs are added: OnLogsChanged compares the folder in use with this value
  // and writes the setting when they differ.
  m_settings.ReadSettingText(kCheckLogsSection, kCheckLogsFolderKey, "", m_logsFolderSaved);
  m_logs.OpenIn(m_logsFolderSaved, true);
  SetChecked(Item(IDC_CHECK_ALL), true);
  DragAcceptFiles(m_hWnd, TRUE);
  if (!m_firstJournal.path.empty()) m_journals.Add({m_firstJournal.path});
  m_logs.Add(m_logsGiven);
  UpdateControls();
  // With the run's journal chosen, the logs come next.
  if (!m_choices.Journals().empty() && m_choices.Logs().empty()) {
    // The focus is set here, so the answer is false, which by WM_INITDIALOG's convention keeps the
    // system from giving it to its default control.
    SetFocus(Item(IDC_CHECK_ADD_LOG));
    return false;
  }
  return true;
}

void CheckLogsDlg::DoDataExchange(DataExchange& exchange) {
  // Int stores the number before Range judges it. When either fails, the exchange ignores the
  // calls that follow, so a bad tolerance also leaves m_reportPath as it was.
  exchange.Int(IDC_CHECK_TOLERANCE, m_toleranceSeconds);
  exchange.Range(IDC_CHECK_TOLERANCE, m_toleranceSeconds, 0,
                 static_cast<int>(reconcile::kMaxToleranceSeconds));
  exchange.Text(IDC_CHECK_REPORT, m_reportPath);
}

void CheckLogsDlg::OnCommand(int id, int notification) {
  if (m_journals.OnCommand(id, notification) || m_logs.OnCommand(id, notification)) return;
  if (notification == BN_CLICKED && id == IDC_CHECK_RUN) {
    StartCheck();
  } else if (notification == BN_CLICKED && id == IDC_CHECK_OPEN_REPORT) {
    OpenReport();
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
    // This only asks the worker to stop. m_checking stays set until PollCheck has taken the
    // outcome, so the dialog remains open and shows what the worker hands back.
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
      m_logs.TakeDrop(wParam);
      result = 0;
      return true;
    case WM_DRAWITEM:
      if (!m_progress.Draw(wParam, lParam)) return false;
      result = TRUE;
      return true;
    case WM_SIZE:
      // WM_SIZE may come before the list view is made or a check was done: FollowScale returns
      // without a list, and empty summary parts leave the line alone.
      m_result.FollowScale();
      if (!m_summaryParts.empty()) ShowSummary();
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

void CheckLogsDlg::StartCheck() {
  // OnOK leads here too, whatever the state of the Check button, so a second start is turned away
  // first. UpdateData then fills m_toleranceSeconds and m_reportPath, which the request below
  // uses.
  if (m_checking || !UpdateData(true)) return;
  if (const std::string why = m_choices.WhyNotReady(); !why.empty()) {
    Warn(why + ".");
    return;
  }
  const reconcile::Question question =
      IsChecked(IDC_CHECK_OWN) ? reconcile::Question::Own : reconcile::Question::All;
  m_result.Clear();
  ShowMessages({});
  m_reportWritten.clear();
  // Without this, resizing the dialog during the check would write the previous summary over
  // "Checking...".
  m_summaryParts.clear();
  SetWindowTextA(Item(IDC_CHECK_SUMMARY), "Checking...");
  // The tolerance is handed over in milliseconds, 2 becoming 2000, and is widened to 64 bits
  // before it is multiplied.
  m_worker.Start(
      m_choices.Request(question, std::int64_t{m_toleranceSeconds} * 1000, m_reportPath));
  m_checking = true;
  m_progress.Show(0);
  SetTimer(m_hWnd, ID_CHECK_TIMER, kPollMs, nullptr);
  UpdateControls();
  // The focused Check button is disabled now; Cancel is what can be pressed.
  SetFocus(Item(IDCANCEL));
}

void CheckLogsDlg::PollCheck() {
  // KillTimer does not remove a WM_TIMER already in the queue, so a tick may still come after the
  // outcome was taken.
  if (!m_checking) return;
  m_progress.Show(m_worker.Progress());
  if (!m_worker.Finished()) return;
  KillTimer(m_hWnd, ID_CHECK_TIMER);
  const reconcile::CheckOutcome outcome = m_worker.Take();
  // UpdateControls reads both m_checking and the m_reportWritten that ShowOutcome sets, so it
  // comes after them. The focus comes last, as the report button must be enabled before it can
  // take it.
  m_checking = false;
  ShowOutcome(outcome);
  UpdateControls();
  SetFocus(m_reportWritten.empty() ? m_result.Window() : Item(IDC_CHECK_OPEN_REPORT));
}

// Shows the outcome however the check ended: the rows, unread files and written report appear
// after a cancelled or failed check too, if the outcome holds any. Cancelling takes precedence
// over an error, whose text is then left out.
void CheckLogsDlg::ShowOutcome(const reconcile::CheckOutcome& outcome) {
  std::vector<std::string> messages;
  for (const reconcile::UnreadFile& file : outcome.unreadFiles) {
    messages.push_back("Not read: " + file.path + ": " + file.cause);
  }
  const bool done = !outcome.cancelled && outcome.error.empty();
  if (done) {
    m_summaryParts = reconcile::SummaryParts(outcome.stations);
    ShowSummary();
  } else {
    SetWindowTextA(Item(IDC_CHECK_SUMMARY),
                   outcome.cancelled ? "Check cancelled." : "The check could not be done.");
    if (!outcome.cancelled) messages.push_back(outcome.error);
  }
  m_progress.Show(done ? 1 : 0);
  m_result.Show(outcome.stations);
  m_reportWritten = outcome.htmlWritten;
  if (!m_reportWritten.empty()) messages.push_back("Report written to " + m_reportWritten + ".");
  ShowMessages(messages);
}

// The summary line of the last check, as much of it as fits the dialog's width at its scale.
void CheckLogsDlg::ShowSummary() {
  HWND summary = Item(IDC_CHECK_SUMMARY);
  const std::string line = FitSummary(
      m_summaryParts, [summary](std::string_view text) { return FitsOneLine(summary, text); });
  SetWindowTextA(summary, line.c_str());
}

void CheckLogsDlg::OpenReport() {
  if (m_reportWritten.empty()) return;
  const auto opened = reinterpret_cast<INT_PTR>(
      ShellExecuteA(m_hWnd, "open", m_reportWritten.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  // ShellExecute's own errors are 32 and below.
  if (opened <= 32) Warn("Unable to open " + m_reportWritten + ".");
}

// Derives the state of the controls from m_checking, the choices and m_reportWritten, so it has to
// be called after a change to any of them. The station box needs a selected log to apply to and at
// least one station to offer.
void CheckLogsDlg::UpdateControls() {
  for (const int id : kChoiceIds) EnableItem(id, !m_checking);
  m_journals.Enable(!m_checking);
  m_logs.Enable(!m_checking);
  EnableItem(IDC_CHECK_STATION,
             !m_checking && m_logs.Selected() >= 0 && !m_choices.Stations().empty());
  EnableItem(IDC_CHECK_RUN, !m_checking);
  EnableItem(IDC_CHECK_OPEN_REPORT, !m_checking && !m_reportWritten.empty());
  SetWindowTextA(Item(IDCANCEL), m_checking ? "Cancel" : "Close");
}

void CheckLogsDlg::ShowMessages(const std::vector<std::string>& lines) {
  std::string text;
  // A multi-line edit control breaks lines at CR LF, put between lines and not after the last. An
  // empty list gives an empty text, which is how StartCheck clears the old messages.
  for (const std::string& line : lines) text += (text.empty() ? "" : "\r\n") + line;
  SetWindowTextA(Item(IDC_CHECK_MESSAGES), text.c_str());
}

void CheckLogsDlg::Warn(const std::string& message) const {
  MessageBoxA(m_hWnd, message.c_str(), kTitle, MB_OK | MB_ICONWARNING);
}

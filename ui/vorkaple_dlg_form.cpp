// The control window's form: its exchange with the controls, the controls enabled while stopped
// or running, its saved values, and the choices that act at once (the rate, the two check boxes,
// the command box's Send). The settings are read and written by FormSettings.

#include "data/choice_tables.h"
#include "engine/station_name.h"
#include "ui/command_text.h"
#include "ui/resource_ids.h"
#include "ui/vorkaple_dlg.h"
#include "ui/win32_controls.h"
#include "ui/win32_data_exchange.h"

namespace {

constexpr int kMaxCommandChars = 12;

}  // namespace

void CVorkapleDlg::DoDataExchange(DataExchange& exchange) {
  FlushLog();
  exchange.Text(IDC_LOG, m_strLog);
  exchange.Int(IDC_NUMBER, m_nMonkeys);
  exchange.Range(IDC_NUMBER, m_nMonkeys, 1, kMaxMonkeys);
  exchange.Text(IDC_TARGET, m_strTarget);
  if (exchange.Saving() && !exchange.Failed() &&
      ClassifyStationPattern(m_strTarget) == StationPatternKind::Invalid) {
    exchange.Fail(IDC_TARGET,
                  "Please enter a target pattern with at most one number field, such as %d.");
  }
  exchange.Text(IDC_MIX, m_strMix);
  if (exchange.Saving() && !exchange.Failed()) {
    std::string fault;
    if (const auto mix = ReadMixField(m_strMix, fault)) {
      m_mix = *mix;
    } else {
      exchange.Fail(IDC_MIX, fault +
                                 " Please enter kinds with their shares in percent adding up to "
                                 "100, such as contact:90,corrected:10, or leave the mix empty "
                                 "for contacts only.");
    }
  }
  exchange.ListIndex(IDC_EXCHANGE, m_nExchange);
  if (exchange.Saving() && !exchange.Failed()) {
    m_exchange = m_nExchange > 0 && m_nExchange < kExchangeKinds
                     ? static_cast<ExchangeKind>(m_nExchange)
                     : ExchangeKind::None;
  }
  exchange.Check(IDC_RANDOMBAND, m_bRandomBand);
  exchange.Check(IDC_RANDOMMODE, m_bRandomMode);
  exchange.ListIndex(IDC_RATE, m_nRate);
  exchange.Text(IDC_COMMAND, m_strCommand);
  exchange.MaxChars(IDC_COMMAND, m_strCommand, kMaxCommandChars);
}

void CVorkapleDlg::LoadForm() {
  HWND exchanges = Item(IDC_EXCHANGE);
  if (SendMessageA(exchanges, CB_GETCOUNT, 0, 0) == 0) {
    for (int kind = 0; kind < kExchangeKinds; ++kind) {
      const std::string name(ExchangeKindName(static_cast<ExchangeKind>(kind)));
      SendMessageA(exchanges, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    }
  }
  const FormValues saved = m_formSettings.Load();
  m_nMonkeys = saved.monkeys;
  m_strTarget = saved.target;
  m_bRandomBand = saved.randomBand;
  m_bRandomMode = saved.randomMode;
  m_nRate = saved.rate;
  m_strMix = saved.mix;
  m_nExchange = static_cast<int>(saved.exchange);
  UpdateData(false);
  // After the exchange, which sets the log pane's text too.
  if (!saved.mixIgnored.empty()) AppendLog(saved.mixIgnored);
  if (!saved.exchangeIgnored.empty()) AppendLog(saved.exchangeIgnored);
}

void CVorkapleDlg::UpdateControls() {
  const bool stopped = !m_bRunning;
  for (const int id : {IDC_NUMBER, IDC_TARGET, IDC_MIX, IDC_EXCHANGE, IDC_RANDOMBAND,
                       IDC_RANDOMMODE, IDC_NOSYNC, IDC_CLEARLOGNOW, IDC_SYNC, IDC_EXIT}) {
    EnableItem(id, stopped);
  }
  EnableItem(IDC_SEND, stopped && GetWindowTextLengthA(Item(IDC_COMMAND)) > 0);
  // A replay types the logs' callsigns, not the list's.
  EnableItem(IDC_START, stopped && (m_nCallsigns > 0 || m_replay));
  EnableItem(IDC_STOP, m_bRunning);
  EnableItem(IDC_CHECK_LOGS, stopped);
  if (m_replay) {
    // The replay has as many Monkeys as stations, and its log sets the pace, bands and modes.
    for (const int id : {IDC_NUMBER, IDC_RATE, IDC_RANDOMBAND, IDC_RANDOMMODE}) {
      EnableItem(id, false);
    }
  }
}

void CVorkapleDlg::OnSelChangeRate() {
  UpdateData(true);
  if (ApplyRate()) {
    m_formSettings.SaveRate(m_nRate);
    m_journal.RateChanged(kRateItems[static_cast<std::size_t>(m_nRate)]);
  }
}

void CVorkapleDlg::OnRandomBand() {
  m_bRandomBand = IsChecked(IDC_RANDOMBAND) ? 1 : 0;
  m_formSettings.SaveRandomBand(m_bRandomBand != 0);
}

void CVorkapleDlg::OnRandomMode() {
  m_bRandomMode = IsChecked(IDC_RANDOMMODE) ? 1 : 0;
  m_formSettings.SaveRandomMode(m_bRandomMode != 0);
}

void CVorkapleDlg::OnSend() {
  if (!UpdateData(true)) {
    return;
  }
  m_strCommand = CleanCommand(m_strCommand);
  UpdateData(false);
  if (!m_strCommand.empty()) {
    BroadcastCommand(m_strCommand);
  }
}

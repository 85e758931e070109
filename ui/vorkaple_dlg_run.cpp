#include "ui/vorkaple_dlg.h"

#include "data/choice_tables.h"
#include "engine/pacing.h"
#include "engine/random.h"
#include "engine/station_name.h"
#include "settings/setting_keys.h"

// The run's life: the Monkeys' owner, Start, the tick, Stop, the rate and the direct commands.

namespace {

// The contacts an hour per station the chosen interval means; 0 for random pacing.
int ChosenRatePerHour() { return g_nIntervalMs > 0 ? 3'600'000 / g_nIntervalMs : 0; }

}  // namespace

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

void CVorkapleDlg::OnStart() {
  if (m_bRunning || !UpdateData(true) || !ReadyForExchange()) {
    return;
  }
  const MonkeysInUse inUse(*this);
  m_runBegun = true;
  m_formSettings.SaveStart(m_nMonkeys, m_strTarget, m_strMix);
  m_formSettings.SaveExchange(m_exchange);
  AppendLog("Starting...");
  StartPlan plan;
  if (m_replay) {
    BeginReplay(plan);
  } else {
    ApplyRate();
    plan.count = m_nMonkeys;
  }
  // The rate item as the list shows it; empty when no item is chosen or a replay sets the pace.
  const std::string_view rateItem =
      !m_replay && m_nRate >= 0 && static_cast<std::size_t>(m_nRate) < kRateItems.size()
          ? kRateItems[static_cast<std::size_t>(m_nRate)]
          : "";
  // The generator is seeded anew for every run, so that the run can be repeated from its seed.
  const std::uint32_t seed = SeedRun(m_settings.ReadSeedSetting());
  m_journal.StartRun({.monkeys = plan.count,
                      .pattern = m_strTarget,
                      .rateItem = rateItem,
                      .seed = seed,
                      .commandLine = m_commandLine.text,
                      .mix = m_mix,
                      .exchange = m_replay ? ExchangeKind::None : m_exchange,
                      .replay = m_replay ? std::string_view(m_replayJournalText) : ""});
  BeginSchedule();
  std::vector<std::string> stations;
  for (int station = 1; station <= plan.count; ++station) {
    stations.push_back(FormatStationName(m_strTarget, station));
  }
  m_board.Start(stations, m_replay ? 0 : ChosenRatePerHour(), m_journalSystem.Now());
  if (m_replay) {
    m_board.ShowReplay(m_replay->plan.endUtcMs - m_replay->plan.startUtcMs, m_replay->plan.speed);
  }
  plan.pattern = m_strTarget;
  // A replay's log decides the bands and modes.
  if (m_bRandomBand && !m_replay) plan.randomBands = m_aBands;
  if (m_bRandomMode && !m_replay) plan.randomModes = m_aModes;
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
  PollReplay();
  if (!m_bRunning) {
    return;
  }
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

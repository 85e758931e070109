#include "engine/run_control.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/random.h"
#include "engine/station_name.h"
#include "engine/target_match.h"
#include "engine/type_line.h"

namespace {

// The first count Monkeys, or all of them when there are fewer.
std::span<const std::unique_ptr<Monkey>> InUse(const MonkeyList& monkeys, int count) {
  const auto n =
      static_cast<std::size_t>(std::clamp<int>(count, 0, static_cast<int>(monkeys.size())));
  return std::span(monkeys).first(n);
}

const char* Draw(std::span<const char* const> choices) {
  return choices[RandomIndex(choices.size())];
}

}  // namespace

void StartMonkeys(const MonkeyList& monkeys, const StartPlan& plan, SteadyClock& clock) {
  const auto inUse = InUse(monkeys, plan.count);
  int station = 0;
  for (const auto& monkey : inUse) {
    monkey->Retarget(FormatStationName(plan.pattern, ++station));
  }
  if (!plan.randomBands.empty() || !plan.randomModes.empty()) {
    // The loggers to type into, found together rather than one search of the desktop each.
    FindTargets(inUse);
  }
  std::size_t index = 0;
  for (const auto& monkey : inUse) {
    monkey->m_script = index < plan.scripts.size() ? plan.scripts[index] : nullptr;
    ++index;
    monkey->BeginRun(plan.mix, plan.bands, plan.modes, plan.exchange);
    if (!plan.randomBands.empty()) {
      const char* band = Draw(plan.randomBands);
      if (TypeLine(*monkey, band, TypingEvent::Band)) monkey->m_plan.m_band = band;
    }
    if (!plan.randomModes.empty()) {
      const char* mode = Draw(plan.randomModes);
      if (TypeLine(*monkey, mode, TypingEvent::Mode)) monkey->m_plan.m_mode = mode;
    }
    monkey->Arm(clock.NowMs());
  }
}

bool AllFinished(const MonkeyList& monkeys, int count) {
  const auto inUse = InUse(monkeys, count);
  return !inUse.empty() && std::ranges::all_of(inUse, [](const auto& monkey) {
    return monkey->m_nState == Monkey::Finished;
  });
}

void TickMonkeys(const MonkeyList& monkeys, SteadyClock& clock) {
  const std::int64_t nowMs = clock.NowMs();
  std::vector<Monkey*> due;
  for (const auto& monkey : monkeys) {
    if (monkey->IsDue(nowMs)) {
      due.push_back(monkey.get());
    } else {
      monkey->Tick(nowMs);
    }
  }
  std::stable_sort(due.begin(), due.end(),
                   [](const Monkey* a, const Monkey* b) { return a->m_dueMs < b->m_dueMs; });
  for (Monkey* monkey : due) {
    monkey->Tick(nowMs);
  }
}

void StopMonkeys(const MonkeyList& monkeys, WindowSystem& windows, int pauseMs) {
  for (;;) {
    bool unfinished = false;
    for (const auto& monkey : monkeys) {
      if (monkey->m_nState == Monkey::Typing) {
        // Each step posts a character or ends the action, so the passes come to an end.
        monkey->TypeNextCharacter();
      }
      if (monkey->m_nState == Monkey::Typing) {
        unfinished = true;
      } else {
        monkey->MakeIdle();
      }
    }
    if (!unfinished) {
      return;
    }
    windows.Pause(pauseMs);
  }
}

void TypeIntoFirst(const MonkeyList& monkeys, int count, std::string_view text) {
  for (const auto& monkey : InUse(monkeys, count)) {
    TypeLine(*monkey, text, TypingEvent::Command);
  }
}

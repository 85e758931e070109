// Any bytes as the replay's choices and a Cabrillo log: its first four lines are the stations,
// the start, the duration and the speed as a user types them, the rest the log. Planning never
// crashes; a plan holds every contact of its time once, in order of due time, on stations the
// pattern makes, and its CSV has a row for each contact and skipped line.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "logformat/cabrillo_reader.h"
#include "replay/plan_csv.h"
#include "replay/plan_summary.h"
#include "replay/replay_options.h"
#include "replay/replay_plan.h"

namespace {

void Fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

std::string_view NextLine(std::string_view& text) {
  const std::size_t end = std::min(text.find('\n'), text.size());
  const std::string_view line = text.substr(0, end);
  text.remove_prefix(std::min(end + 1, text.size()));
  return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string_view stations = NextLine(text);
  const std::string_view from = NextLine(text);
  const std::string_view forTime = NextLine(text);
  const std::string_view speed = NextLine(text);

  std::string problem;
  ReplayLog log{"fuzz.log", ReadCabrillo(text).log, {}};
  if (const auto choice = ParseStationChoice(stations, problem)) log.stations = *choice;
  ReplayPace pace;
  if (const auto start = ParseReplayFrom(from, problem)) pace.from = *start;
  pace.forMs = ParseLogDuration(forTime, problem);
  pace.speed = ParseReplaySpeed(speed, problem).value_or(1);

  std::string error;
  std::vector<std::string> warnings;
  const std::optional<ReplayPlan> plan = PlanReplay({log}, pace, "STN%d", error, warnings);
  if (!plan) {
    if (error.empty()) Fail("a plan refused without a message");
    return 0;
  }
  std::size_t inTime = 0;
  for (const LogContact& contact : log.log.contacts) {
    inTime += contact.utcMs >= plan->startUtcMs && contact.utcMs < plan->endUtcMs ? 1 : 0;
  }
  if (plan->contacts.size() != inTime) Fail("a contact of the replayed time lost or doubled");
  std::int64_t lastDue = 0;
  for (const PlannedContact& contact : plan->contacts) {
    if (contact.dueMs < lastDue) Fail("contacts out of due order");
    lastDue = contact.dueMs;
    if (contact.station >= plan->stations.size() || contact.band >= plan->bands.size() ||
        contact.mode >= plan->modes.size() || contact.file >= plan->files.size()) {
      Fail("a contact's index beyond its table");
    }
    if (contact.textAt + std::size_t{contact.callLength} + contact.exchangeLength >
        plan->texts.size()) {
      Fail("a contact's text beyond the buffer");
    }
  }
  const std::string csv = PlanCsv(*plan);
  static_cast<void>(PlanSummaryLines(*plan, PlanCharacters::Ascii));
  if (csv.size() < plan->contacts.size() + kPlanCsvHeader.size()) Fail("a CSV row missing");
  return 0;
}

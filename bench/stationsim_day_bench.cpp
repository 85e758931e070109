// stationsim's memory over a day: 50 stations, each taking a contact every 8 s (450 Q/h) with
// sync on, for 24 simulated hours on a fake clock, the record and the ADIF lines made and
// counted but not kept. Prints the heap held at the end of each hour and "ratio", the most held
// after the first hour over what the first hour ended with (1.00: flat).
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

#include "bench/live_heap.h"
#include "stationsim/adif_log.h"
#include "stationsim/network.h"

namespace {

constexpr int kStations = 50;
constexpr int kHours = 24;
constexpr std::int64_t kMsPerHour = 3'600'000;
constexpr std::int64_t kSpacingMs = 8000;  // 450 Q/h per station
constexpr std::int64_t kUtcStartMs = 1797480306789LL;

// Makes each ADIF line as the files would get it, and keeps only the count of bytes.
class CountingSink final : public stationsim::StationNetwork::LogSink {
 public:
  void Append(std::size_t, const stationsim::LoggedContact& contact) override {
    bytes += static_cast<std::int64_t>(stationsim::AdifRecordText(contact, kUtcStartMs).size());
    ++records;
  }
  void Clear(std::size_t) override {}

  std::int64_t bytes = 0;
  std::int64_t records = 0;
};

}  // namespace

int main() {
  using namespace stationsim;
  Options options;
  options.stations = kStations;
  std::int64_t recordBytes = 0;
  CountingSink sink;
  const auto started = std::chrono::steady_clock::now();
  const std::int64_t before = LiveHeapBytes();
  std::int64_t firstHour = 0;
  std::int64_t mostLater = 0;
  {
    StationNetwork network(options, [&recordBytes](const std::string& line) {
      recordBytes += static_cast<std::int64_t>(line.size()) + 1;
    });
    network.SetLogSink(&sink);
    for (std::size_t index = 0; index < network.Size(); ++index) network.Open(index, 0);
    network.MarkReady(1);

    // The stations take turns, one every kSpacingMs / kStations ms.
    const std::int64_t turnMs = kSpacingMs / kStations;
    std::int64_t contact = 0;
    for (int hour = 1; hour <= kHours; ++hour) {
      for (std::int64_t ms = (hour - 1) * kMsPerHour + turnMs; ms <= hour * kMsPerHour;
           ms += turnMs, ++contact) {
        const auto index = static_cast<std::size_t>(contact % kStations);
        std::string text = std::to_string(contact % 9973);
        text.insert(0, 1, 'K');
        text.append("ABC \r");
        for (std::size_t at = 0; at < text.size(); ++at) {
          network.Receive(index, static_cast<unsigned char>(text[at]),
                          ms + static_cast<std::int64_t>(at));
        }
      }
      network.Deliver(hour * kMsPerHour);
      const std::int64_t held = LiveHeapBytes() - before;
      std::printf("hour %2d: heap %9lld bytes, sent kept %zu, ADIF lines %lld\n", hour,
                  static_cast<long long>(held), network.KeptSentCount(),
                  static_cast<long long>(sink.records));
      if (hour == 1) {
        firstHour = held;
      } else {
        mostLater = std::max(mostLater, held);
      }
    }
    for (std::size_t index = 0; index < network.Size(); ++index) {
      network.Close(index, kHours * kMsPerHour + 1000);
    }
    network.Finish(kHours * kMsPerHour + 2000);
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("%lld ADIF lines (%lld bytes), %lld record bytes, %.1f s\n",
              static_cast<long long>(sink.records), static_cast<long long>(sink.bytes),
              static_cast<long long>(recordBytes), seconds);
  std::printf("ratio %.2f (most heap after hour 1 over hour 1)\n",
              static_cast<double>(mostLater) / static_cast<double>(firstHour));
  return mostLater <= firstHour * 11 / 10 ? 0 : 1;
}

// Vorkaple's side of a 48-hour run, on fake clocks: 50 Monkeys at 450 Q/h with the mix
// contact:80,corrected:8,abandoned:4,dupe:4,band:2,mode:2, their statuses and notes taken as the
// control window takes them (the station board, the log pane's batches into a pane of 30,000
// characters, the board's rows and summary read at every tick) and the journal written to a real
// file through a file-backed JournalSystem. The run starts at 22:00 UTC, so two days turn.
//
// Prints, per hour, the heap held, the passes' time (the thread's CPU time, as the machine may be
// busy with others) and the journal's longest write; then "memory ratio" (the most heap after
// hour 1 over hour 1's), "tick ratio" (hour 48's mean pass over hour 1's) and the journal's
// longest writes: of all, and of those the scheduler did not interrupt (a write that blocked on
// the disk would show there; one that was preempted for another process does not count).
#include <fcntl.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/utc_time.h"
#include "bench/bench_plan.h"
#include "bench/bench_window_system.h"
#include "bench/live_heap.h"
#include "engine/action_mix.h"
#include "engine/monkey.h"
#include "engine/monkey_status.h"
#include "engine/pacing.h"
#include "engine/random.h"
#include "engine/run_control.h"
#include "journal/run_journal.h"
#include "support/fake_steady_clock.h"
#include "ui/log_batch.h"
#include "ui/station_board.h"

namespace {

using Clock = std::chrono::steady_clock;

std::chrono::nanoseconds ThreadCpuTime() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

long Preemptions() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return usage.ru_nivcsw;
}

constexpr int kStations = 50;
constexpr int kHours = 48;
constexpr std::int64_t kMsPerHour = 3'600'000;
constexpr std::int64_t kPaneLimit = 30000;
constexpr std::int64_t kFlushAfterMs = 350;
constexpr std::int64_t kUtcStartMs = 1797544800000LL;  // 2026-12-17T22:00:00.000Z

// Journal files on disk, one write() a line as the Win32 system makes one WriteFile, each timed.
class FileJournalSystem : public JournalSystem {
 public:
  explicit FileJournalSystem(FakeSteadyClock& clock) : m_clock(clock) {}

  UtcTime Now() override { return SplitUtcMs(kUtcStartMs + m_clock.nowMs); }

  CreateResult CreateNew(const std::string& path, std::unique_ptr<AppendFile>& file) override {
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (descriptor < 0) return errno == EEXIST ? CreateResult::NameTaken : CreateResult::Failed;
    file = std::make_unique<File>(*this, descriptor);
    return CreateResult::Created;
  }

  Clock::duration longestWrite{};
  Clock::duration longestUnpreemptedWrite{};
  Clock::duration hourLongestWrite{};
  std::int64_t writesOver1ms = 0;
  std::int64_t lines = 0;

 private:
  class File : public AppendFile {
   public:
    File(FileJournalSystem& system, int descriptor) : m_system(system), m_descriptor(descriptor) {}
    ~File() override { ::close(m_descriptor); }
    bool Append(std::string_view bytes) override {
      const long preemptedBefore = Preemptions();
      const auto began = Clock::now();
      const bool written =
          ::write(m_descriptor, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
      const auto took = Clock::now() - began;
      if (Preemptions() == preemptedBefore) {
        m_system.longestUnpreemptedWrite = std::max(m_system.longestUnpreemptedWrite, took);
      }
      m_system.longestWrite = std::max(m_system.longestWrite, took);
      m_system.hourLongestWrite = std::max(m_system.hourLongestWrite, took);
      m_system.writesOver1ms += took > std::chrono::milliseconds(1) ? 1 : 0;
      ++m_system.lines;
      return written;
    }

   private:
    FileJournalSystem& m_system;
    int m_descriptor;
  };

  FakeSteadyClock& m_clock;
};

// The control window's side of the Monkeys: statuses to the board and the log pane's batch,
// notes to the board and the journal.
class WindowOwner : public MonkeyOwner {
 public:
  WindowOwner(const std::vector<std::string>& callsigns, StationBoard& board, RunJournal& journal,
              FakeSteadyClock& clock)
      : m_callsigns(callsigns), m_board(board), m_journal(journal), m_clock(clock) {}

  std::optional<std::string_view> RandomCallsign() override {
    return m_callsigns[RandomIndex(m_callsigns.size())];
  }
  int CqZone(std::string_view) override { return 0; }
  void NoteStatus(std::string_view station, MonkeyStatus status) override {
    m_board.TakeStatus(station, status);
    if (m_batch.Empty()) m_waitingSinceMs = m_clock.nowMs;
    m_batch.Add(StatusText(station, status));
  }
  void NoteTyping(std::string_view station, TypingEvent event, std::string_view text) override {
    m_board.TakeNote(station, event, StationBoard::Time(m_clock.nowMs));
    m_journal.Note(station, event, text);
  }

  // The tick's flush of the log pane, once the oldest line has waited long enough.
  void FlushIfDue() {
    if (m_batch.Empty() || m_clock.nowMs - m_waitingSinceMs < kFlushAfterMs) return;
    const LogEdit edit = m_batch.Take(m_pane.size(), kPaneLimit);
    m_pane.erase(0, std::min(edit.cut, m_pane.size()));
    if (!m_pane.empty() && !edit.appended.empty() && edit.appended.front() != '\r') {
      m_pane += "\r\n";
    }
    m_pane += edit.appended;
  }
  std::size_t PaneSize() const { return m_pane.size(); }

 private:
  const std::vector<std::string>& m_callsigns;
  StationBoard& m_board;
  RunJournal& m_journal;
  FakeSteadyClock& m_clock;
  LogBatch m_batch;
  std::int64_t m_waitingSinceMs = 0;
  std::string m_pane;
};

std::vector<std::string> Callsigns() {
  std::vector<std::string> callsigns;
  for (int i = 0; i < 40000; ++i) {
    std::string call = std::to_string(i % 10);
    call.insert(0, 1, static_cast<char>('A' + i % 26));
    call.append(1, static_cast<char>('A' + i / 10 % 26))
        .append(1, static_cast<char>('A' + i / 260 % 26));
    call.append(1, static_cast<char>('A' + i / 6760 % 26));
    callsigns.push_back(std::move(call));
  }
  return callsigns;
}

}  // namespace

int main() {
  const ActionMix mix{{80, 8, 4, 4, 2, 2}};
  g_nTickMs = 150;
  g_nIntervalMs = 8000;
  SeedRandom(2026);

  char folderTemplate[] = "/tmp/vorkaple-48h-XXXXXX";
  const char* folder = ::mkdtemp(folderTemplate);
  if (folder == nullptr) return 2;

  const std::vector<std::string> callsigns = Callsigns();
  BenchWindowSystem windows(StationTitles(kStations));
  FakeSteadyClock clock;
  std::vector<std::string> names;
  for (int i = 1; i <= kStations; ++i) names.push_back("STN" + std::to_string(i));

  const std::int64_t before = LiveHeapBytes();
  std::int64_t firstHourHeap = 0;
  std::int64_t mostLaterHeap = 0;
  double firstHourPassUs = 0;
  double lastHourPassUs = 0;
  FileJournalSystem files(clock);
  {
    StationBoard board;
    RunJournal journal(
        files, std::string(folder) + "/", [] { return true; },
        [](const std::string& message) { std::fprintf(stderr, "%s\n", message.c_str()); });
    WindowOwner owner(callsigns, board, journal, clock);
    MonkeyList monkeys;
    for (const std::string& name : names) {
      monkeys.push_back(std::make_unique<Monkey>(owner, windows, name));
    }
    board.Start(names, 450, StationBoard::Time(0), SplitUtcMs(kUtcStartMs));
    journal.StartRun({.monkeys = kStations,
                      .pattern = "STN%d",
                      .rateItem = "450 Q/h",
                      .seed = 2026,
                      .commandLine = "",
                      .mix = mix});
    StartMonkeys(monkeys, BenchPlan(kStations, mix), clock);

    std::size_t shown = 0;
    for (int hour = 1; hour <= kHours; ++hour) {
      std::chrono::nanoseconds passes{};
      std::chrono::nanoseconds longestPass{};
      std::int64_t count = 0;
      files.hourLongestWrite = {};
      for (clock.nowMs += 150; clock.nowMs <= hour * kMsPerHour; clock.nowMs += 150) {
        const auto began = ThreadCpuTime();
        TickMonkeys(monkeys, clock);
        owner.FlushIfDue();
        const StationBoard::Time now(clock.nowMs);
        shown += board.Rows(now).size() + board.Summary(now).size();
        const auto took = ThreadCpuTime() - began;
        passes += took;
        longestPass = std::max(longestPass, took);
        ++count;
      }
      clock.nowMs -= 150;
      const std::int64_t heap = LiveHeapBytes() - before;
      const double meanUs =
          std::chrono::duration<double, std::micro>(passes).count() / static_cast<double>(count);
      std::printf(
          "hour %2d: heap %9lld bytes, pass mean %6.1f us longest %7.1f us, journal %8lld lines "
          "longest write %6.1f us, board %s\n",
          hour, static_cast<long long>(heap), meanUs,
          std::chrono::duration<double, std::micro>(longestPass).count(),
          static_cast<long long>(files.lines),
          std::chrono::duration<double, std::micro>(files.hourLongestWrite).count(),
          board.Summary(StationBoard::Time(clock.nowMs)).c_str());
      if (hour == 1) {
        firstHourHeap = heap;
        firstHourPassUs = meanUs;
      } else {
        mostLaterHeap = std::max(mostLaterHeap, heap);
      }
      lastHourPassUs = meanUs;
    }
    journal.StopRun("time");
    std::printf("posted %llu characters, pane %zu characters, %zu cells read\n",
                static_cast<unsigned long long>(windows.posts), owner.PaneSize(), shown);
  }
  std::printf("memory ratio %.2f (most heap after hour 1 over hour 1)\n",
              static_cast<double>(mostLaterHeap) / static_cast<double>(firstHourHeap));
  std::printf("tick ratio %.2f (hour %d's mean pass over hour 1's)\n",
              lastHourPassUs / firstHourPassUs, kHours);
  std::printf(
      "journal: %lld lines, longest write %.3f ms (%lld over 1 ms), longest not preempted %.3f "
      "ms\n",
      static_cast<long long>(files.lines),
      std::chrono::duration<double, std::milli>(files.longestWrite).count(),
      static_cast<long long>(files.writesOver1ms),
      std::chrono::duration<double, std::milli>(files.longestUnpreemptedWrite).count());
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return 0;
}

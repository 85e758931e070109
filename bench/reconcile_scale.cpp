// Checking contest-length runs with the whole program: writes a journal of H hours of S stations
// typing at "450 Q/h" and a log per station, runs vorkaple-reconcile on them in a child process,
// and prints its processor time, wall time and peak resident memory. The logs of a case:
//   empty    no contacts, and a journal without any: the cost of starting the program
//   good     every log holds every contact typed anywhere but 1%
//   garbled  the same, with every callsign garbled
//   faulty   good logs, but in the first one every contact is missing or garbled (half each)
// With --exchange zone every contact is typed with a report and a zone ("599 05") and logged with
// them as RST_RCVD and SRX_STRING, as stationsim writes them.
// Usage: reconcile_scale [--hours 1,6,24] [--stations 50] [--cases good,garbled,faulty]
//                        [--exchange none|zone] [--folder DIR] [--program FILE]
//                        [--windows FILE [--wineserver PID]] [-- OPTION ...]
// The options after "--" go to the program after --all. The files are written to DIR (by default
// under the temporary folder) and removed after each run of hours: a day is gigabytes.
//
// With --windows, each case is also checked by FILE, the Windows program, under wine (the prefix
// WINEPREFIX names, whose wineserver should be running already so that its start is not counted),
// and its row gives its processor time against the native one's. The server works for the program
// in a process of its own: with its PID, its processor time during each run is shown apart.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "bench/reconcile_fixture.h"
#include "engine/typing_event.h"
#include "journal/journal_format.h"

extern char** environ;

namespace {

using reconcile_fixture::AdifRecord;
using reconcile_fixture::Garbled;

constexpr int kPerHour = 450;

struct Typed {
  std::int64_t utcMs;
  std::string call;
  std::string zone;  // empty without exchanges
};

struct Options {
  std::vector<int> hours = {1, 6, 24};
  int stations = 50;
  std::vector<std::string> cases = {"good", "garbled", "faulty"};
  std::filesystem::path folder = std::filesystem::temp_directory_path() / "reconcile_scale";
  std::string program = RECONCILE_PROGRAM;
  bool exchange = false;
  std::string windowsProgram;
  int wineserver = 0;
  std::vector<std::string> passed;
};

std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> parts;
  std::stringstream stream(text);
  for (std::string part; std::getline(stream, part, ',');) parts.push_back(part);
  return parts;
}

bool ReadOptions(int argc, char** argv, Options& options) {
  for (int at = 1; at < argc; ++at) {
    const std::string name = argv[at];
    if (name == "--") {
      options.passed.assign(argv + at + 1, argv + argc);
      return true;
    }
    if (at + 1 >= argc) return false;
    const std::string value = argv[++at];
    if (name == "--hours") {
      options.hours.clear();
      for (const std::string& hours : Split(value)) options.hours.push_back(std::stoi(hours));
    } else if (name == "--stations") {
      options.stations = std::stoi(value);
    } else if (name == "--cases") {
      options.cases = Split(value);
    } else if (name == "--exchange") {
      if (value != "none" && value != "zone") return false;
      options.exchange = value == "zone";
    } else if (name == "--folder") {
      options.folder = value;
    } else if (name == "--program") {
      options.program = value;
    } else if (name == "--windows") {
      options.windowsProgram = value;
    } else if (name == "--wineserver") {
      options.wineserver = std::stoi(value);
    } else {
      return false;
    }
  }
  return true;
}

// A file written in pieces.
class Output {
 public:
  explicit Output(const std::filesystem::path& path) : m_file(path, std::ios::binary) {}
  ~Output() { Flush(); }
  void Add(const std::string& text) {
    m_buffer += text;
    if (m_buffer.size() > (1 << 20)) Flush();
  }
  void Flush() {
    m_file.write(m_buffer.data(), static_cast<std::streamsize>(m_buffer.size()));
    m_written += m_buffer.size();
    m_buffer.clear();
  }
  std::uintmax_t Written() const { return m_written + m_buffer.size(); }

 private:
  std::ofstream m_file;
  std::string m_buffer;
  std::uintmax_t m_written = 0;
};

std::vector<Typed> WriteJournal(const std::filesystem::path& path, int hours, int stations,
                                bool exchange) {
  std::mt19937 random(20261217);
  constexpr std::int64_t kEveryMs = 3600 * 1000 / kPerHour;
  Output journal(path);
  journal.Add(std::string(kJournalHeader));
  const UtcTime start = SplitUtcMs(reconcile_fixture::kStartMs);
  for (int station = 1; station <= stations; ++station) {
    const std::string name = "STN" + std::to_string(station);
    journal.Add(JournalLine(start, name, TypingEventName(TypingEvent::Band), "20m"));
    journal.Add(JournalLine(start, name, TypingEventName(TypingEvent::Mode), "CW"));
  }
  std::vector<Typed> typed;
  for (std::int64_t atMs = 0; atMs < hours * 3600LL * 1000; atMs += kEveryMs) {
    for (int station = 1; station <= stations; ++station) {
      const std::int64_t utcMs = reconcile_fixture::kStartMs + atMs + station * 97 + random() % 500;
      typed.push_back({utcMs, reconcile_fixture::RandomCall(random), ""});
      const std::string name = "STN" + std::to_string(station);
      if (exchange) {
        char zone[8];
        std::snprintf(zone, sizeof zone, "%02d", static_cast<int>(random() % 40) + 1);
        typed.back().zone = zone;
        journal.Add(JournalLine(SplitUtcMs(utcMs), name, TypingEventName(TypingEvent::Exchange),
                                typed.back().call + " 599 " + typed.back().zone));
      }
      journal.Add(JournalLine(SplitUtcMs(utcMs), name, TypingEventName(TypingEvent::Contact),
                              typed.back().call));
    }
  }
  return typed;
}

// The logs of a case; returns their size in bytes.
std::uintmax_t WriteLogs(const std::vector<Typed>& typed, const std::string& kind, int stations,
                         const std::filesystem::path& folder) {
  std::uintmax_t bytes = 0;
  for (int station = 1; station <= stations; ++station) {
    Output log(folder / ("STN" + std::to_string(station) + ".adi"));
    log.Add("Exported\r\n<ADIF_VER:5>3.1.4 <EOH>\r\n");
    const bool faulty = kind == "faulty" && station == 1;
    const bool garbled = kind == "garbled" || faulty;
    for (std::size_t i = 0; i < typed.size() && kind != "empty"; ++i) {
      const bool lost = faulty ? i % 2 == 1 : (i + static_cast<std::size_t>(station)) % 100 == 0;
      if (lost) continue;
      std::string record =
          AdifRecord(garbled ? Garbled(typed[i].call) : typed[i].call, typed[i].utcMs + 1200);
      if (!typed[i].zone.empty()) {
        record.insert(record.find("<EOR>"), "<RST_RCVD:3>599 <SRX_STRING:2>" + typed[i].zone + " ");
      }
      log.Add(record);
    }
    log.Flush();
    bytes += log.Written();
  }
  return bytes;
}

struct Usage {
  int status = -1;
  double cpuSeconds = 0;
  double wallSeconds = 0;
  double peakMegabytes = 0;
};

// The processor time a process has used so far, from /proc; 0 when it cannot tell.
double ProcessorSeconds(int pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string stat;
  std::getline(file, stat);
  // The fields after the command's name, which is in brackets and may hold blanks.
  std::istringstream fields(stat.substr(std::min(stat.size(), stat.rfind(')') + 1)));
  std::vector<std::string> field;
  for (std::string item; fields >> item;) field.push_back(item);
  if (field.size() < 13) return 0;
  return static_cast<double>(std::stoll(field[11]) + std::stoll(field[12])) /
         static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Spawned rather than forked, so that the child's peak memory is its own, not this process's.
Usage Run(const std::vector<std::string>& args, const std::filesystem::path& report) {
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, report.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  Usage usage;
  const auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  rusage used{};
  if (spawned != 0 || wait4(child, &status, 0, &used) != child) return usage;
  usage.wallSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  usage.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  usage.cpuSeconds = static_cast<double>(used.ru_utime.tv_sec + used.ru_stime.tv_sec) +
                     static_cast<double>(used.ru_utime.tv_usec + used.ru_stime.tv_usec) / 1e6;
  usage.peakMegabytes = static_cast<double>(used.ru_maxrss) / 1024.0;
  return usage;
}

// The command line of a check of the files in folder; a Windows program is run by wine and given
// the files through the drive that maps the root.
std::vector<std::string> CommandLine(const Options& options, const std::string& journal,
                                     bool windows) {
  const auto path = [&](const std::string& name) {
    return (windows ? "Z:" : "") + (options.folder / name).string();
  };
  std::vector<std::string> args;
  if (windows) args = {"wine", options.windowsProgram};
  if (!windows) args = {options.program};
  args.push_back("--all");
  args.insert(args.end(), options.passed.begin(), options.passed.end());
  args.push_back("--journal");
  args.push_back(path(journal));
  for (int station = 1; station <= options.stations; ++station) {
    const std::string name = "STN" + std::to_string(station);
    args.push_back(name + "=" + path(name + ".adi"));
  }
  return args;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ReadOptions(argc, argv, options)) {
    std::fprintf(stderr,
                 "usage: reconcile_scale [--hours 1,6,24] [--stations 50] "
                 "[--cases good,garbled,faulty] [--exchange none|zone] [--folder DIR] "
                 "[--program FILE] [--windows FILE [--wineserver PID]] [-- OPTION ...]\n");
    return 2;
  }
  std::printf("%5s %-8s %-7s %9s %9s %8s %8s %9s %6s %10s %8s %8s\n", "hours", "logs", "program",
              "typed", "ADIF_MB", "cpu_s", "wall_s", "peak_MB", "status", "report_kB", "server_s",
              "x_native");
  for (const int hours : options.hours) {
    std::filesystem::remove_all(options.folder);
    std::filesystem::create_directories(options.folder);
    const std::vector<Typed> typed =
        WriteJournal(options.folder / "journal.csv", hours, options.stations, options.exchange);
    Output(options.folder / "empty.csv").Add(std::string(kJournalHeader));
    for (const std::string& kind : options.cases) {
      const std::uintmax_t bytes = WriteLogs(typed, kind, options.stations, options.folder);
      const std::string journal = kind == "empty" ? "empty.csv" : "journal.csv";
      double nativeSeconds = 0;
      for (const bool windows : {false, true}) {
        if (windows && options.windowsProgram.empty()) continue;
        const std::filesystem::path report = options.folder / "report.txt";
        const double serverBefore =
            options.wineserver > 0 ? ProcessorSeconds(options.wineserver) : 0;
        const Usage usage = Run(CommandLine(options, journal, windows), report);
        const double serverSeconds =
            options.wineserver > 0 ? ProcessorSeconds(options.wineserver) - serverBefore : 0;
        if (!windows) nativeSeconds = usage.cpuSeconds;
        std::printf("%5d %-8s %-7s %9zu %9.0f %8.2f %8.2f %9.0f %6d %10.0f %8.2f %8.2f\n", hours,
                    kind.c_str(), windows ? "windows" : "native",
                    kind == "empty" ? std::size_t{0} : typed.size(),
                    static_cast<double>(bytes) / 1e6, usage.cpuSeconds, usage.wallSeconds,
                    usage.peakMegabytes, usage.status,
                    static_cast<double>(std::filesystem::file_size(report)) / 1e3,
                    windows ? serverSeconds : 0.0,
                    nativeSeconds > 0 ? usage.cpuSeconds / nativeSeconds : 0.0);
        std::fflush(stdout);
      }
    }
    std::filesystem::remove_all(options.folder);
  }
  return 0;
}

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "reconcile/command_line.h"
#include "reconcile/fault_lists.h"
#include "reconcile/matching.h"
#include "reconcile/program.h"

namespace reconcile {

// What to check: the command line's options as plain data.
struct CheckRequest {
  Question question = Question::All;
  std::int64_t toleranceMs = kDefaultToleranceMs;
  std::vector<std::string> journals;
  std::vector<LogArgument> logs;
  std::string htmlPath;                       // empty: no HTML report
  std::size_t listLimit = kDefaultListLimit;  // contacts of each kind the reports list per log
  std::string detailsPath;                    // empty: no details file
  // A log that cannot be read is named in the outcome and the rest are checked (the window);
  // else it ends the check with exit status 2 (the command line).
  bool skipUnreadableLogs = false;
};

// Called on the checking thread: how many bytes of all the files have been read, and whether to
// stop. StopWanted is asked at least every few megabytes and between files, so a cancel takes
// effect within half a second.
class CheckObserver {
 public:
  virtual ~CheckObserver() = default;
  virtual void BytesRead(std::int64_t /*done*/, std::int64_t /*total*/) {}
  virtual bool StopWanted() { return false; }
};

struct UnreadFile {
  std::string path;
  std::string cause;  // one line
};

// One row of the window's result list, per log checked.
struct StationCounts {
  std::string station;
  std::string file;
  std::int64_t typed = 0, found = 0, missing = 0, garbled = 0, doubled = 0, extra = 0, unread = 0,
               misfiled = 0;
  std::int64_t exchange = 0;       // found with another exchange than typed
  bool exchangeUnchecked = false;  // exchanges typed, but the log holds none (LogResult)
};

struct CheckOutcome {
  int exitStatus = kExitClean;  // program.h's kExitClean, kExitFaults or kExitUnusable
  bool cancelled = false;       // the observer stopped it: exit 2, no error and no reports
  // Set when the check could not be done (exit 2): the command line's message without the
  // program's name.
  std::string error;
  bool usageError = false;              // the command line follows error with its usage text
  std::vector<UnreadFile> unreadFiles;  // skipped logs (only with skipUnreadableLogs)
  std::vector<StationCounts> stations;
  std::string summaryLine;  // SummaryLine(stations)
  std::string textReport;   // what the command line prints
  std::string htmlWritten;  // the path written, or empty
};

// The bytes of a file; a folder, a device or a file that cannot be read throws UnusableInput.
std::string ReadInput(const std::string& path);

// Reads the journals, checks each log as it is read, and makes the reports.
CheckOutcome RunCheck(const CheckRequest& request, CheckObserver& observer);

// "All 12,345 contacts found in 5 logs" (the typed contacts of every log, found); else each log
// with faults, the most first, e.g. "STN3 misses 23 of 2,345, garbles 2; STN5 has 3 unread
// records; STN6 logs 4 exchanges not as typed; STN7 has no exchange to check" (a log without a
// station by its file). Thousands separated by ','.
std::string SummaryLine(const std::vector<StationCounts>& stations);
// The line's parts: the all-clear alone, else one per log with faults, the most first.
std::vector<std::string> SummaryParts(const std::vector<StationCounts>& stations);

}  // namespace reconcile

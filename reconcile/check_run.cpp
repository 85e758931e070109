/*
 * Runs a whole check, from the input files to the text and HTML reports. RunCheck gathers the
 * typed contacts of the journals into one Reconciler, then reads the logs one argument after
 * another, and each result feeds the step report, the counts, the details file and the list that
 * the reports are made from. ReadProgress runs alongside, passing byte counts to the observer and
 * throwing CheckCancelled when it wants to stop. Unusable input and a cancel both end as fields of
 * the CheckOutcome, not as exceptions to the caller.
 */
#include "reconcile/check_run.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <system_error>

#include "base/file_bytes.h"
#include "base/text.h"
#include "journal/journal_reader.h"
#include "reconcile/adif_log.h"
#include "reconcile/fault_lists.h"
#include "reconcile/html_report.h"
#include "reconcile/journal_contacts.h"
#include "reconcile/journal_identity.h"
#include "reconcile/printable.h"
#include "reconcile/record_reader.h"
#include "reconcile/step_report.h"
#include "reconcile/text_report.h"

namespace reconcile {

// The kind of file is tested before it is opened, since opening a pipe can wait for a writer
// without end. When the status query itself fails, the second test is skipped and the read below
// decides.
std::string ReadInput(const std::string& path) {
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (status.type() == std::filesystem::file_type::directory) {
    throw UnusableInput(path, 0, "a folder, not a file");
  }
  if (!error && status.type() != std::filesystem::file_type::regular) {
    throw UnusableInput(path, 0, "not a regular file (a device or a pipe?)");
  }
  std::optional<std::string> bytes = ReadFileBytes(path);
  if (!bytes) {
    throw UnusableInput(path, 0, std::string("cannot read the file: ") + std::strerror(errno));
  }
  return std::move(*bytes);
}

namespace {

// Whether the text holds ADIF's end of header, in any case.
bool HasEndOfHeader(std::string_view text) {
  // Must stay in upper case: the comparison raises the text's characters but not these, so "<eoh>"
  // and "<Eoh>" match too.
  constexpr std::string_view kEndOfHeader = "<EOH>";
  return std::search(text.begin(), text.end(), kEndOfHeader.begin(), kEndOfHeader.end(),
                     [](char a, char b) { return AsciiUpper(a) == b; }) != text.end();
}

// The logs one LOG argument stands for: one ADIF log, or the stations of a record. With
// onlyLogs, a file that is neither (no record and no end of header) is unusable too: the command
// line takes it as an empty log.
std::vector<StationLog> ReadLogs(const LogArgument& argument, const Pace& pace,
                                 bool onlyLogs = false) {
  const std::string text = ReadInput(argument.path);
  if (!LooksLikeStationRecord(text)) {
    std::vector<StationLog> logs;  // not {log}: a list's elements are copied
    logs.push_back(ReadAdif(text, argument.path, pace));
    // An ADIF log with a header but no records passes as an empty log, and so does one with
    // nothing but unread records, which are faults to report and not a reason to refuse the file.
    if (onlyLogs && logs.front().contacts.empty() && logs.front().unread.empty() &&
        !HasEndOfHeader(text)) {
      throw UnusableInput(argument.path, 0, "not an ADIF log: it has no record and no <EOH>");
    }
    // The name given on the command line replaces whatever station ReadAdif set, even when it is
    // empty.
    logs.front().station = argument.station;
    return logs;
  }
  std::vector<StationLog> logs = ReadStationRecord(text, argument.path);
  if (argument.station.empty()) {
    return logs;
  }
  // In a record STATION= selects a log and does not rename it, so the name must match exactly,
  // case included.
  for (StationLog& log : logs) {
    if (log.station == argument.station) {
      return {std::move(log)};
    }
  }
  throw UnusableInput(argument.path, 0, "the record has no station " + argument.station);
}

// Builds the one-line cause for a log whose station has no typed contacts. With STN1 and STN2 in
// typing it ends "the stations that did are STN1, STN2"; a set holds no name twice, so comparing
// with the first one is enough to place the commas.
std::string NobodyTypedAt(const std::string& station, const std::set<std::string>& typing) {
  std::string what = "the station " + station + " typed nothing in the journals given; ";
  if (typing.empty()) {
    return what + "no station did";
  }
  what += "the stations that did are";
  for (const std::string& name : typing) {
    what += (name == *typing.begin() ? " " : ", ") + name;
  }
  return what;
}

bool WriteFile(const std::string& path, const std::string& text, std::string& error) {
  if (WriteFileBytes(path, text)) {
    return true;
  }
  error = "cannot write '" + Printable(path) + "': " + std::strerror(errno);
  return false;
}

// A size that cannot be had counts as 0, because it serves progress alone; the later read of the
// file names the cause.
std::int64_t SizeOf(const std::string& path) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  return error ? 0 : static_cast<std::int64_t>(size);
}

// Thrown from inside a Pace callback to unwind whatever reader or matcher is at work. It does not
// derive from std::exception, so a handler for that type lets it pass; RunCheck catches it by
// name.
struct CheckCancelled {};

// The bytes of all the files read so far, told to the observer, which may stop the check.
class ReadProgress {
 public:
  // Adds up all sizes before anything is read, so that the total stays fixed during the check.
  ReadProgress(const CheckRequest& request, CheckObserver& observer) : m_observer(observer) {
    for (const std::string& journal : request.journals) m_total += SizeOf(journal);
    for (const LogArgument& log : request.logs) m_total += SizeOf(log.path);
    m_observer.BytesRead(0, m_total);
  }
  // Throws CheckCancelled when the observer wants the check to stop.
  void StopIfWanted() const {
    if (m_observer.StopWanted()) throw CheckCancelled();
  }
  // The pace of work that reads nothing more.
  Pace Stop() const {
    // This callback and that of Into hold a pointer to this object, so neither may outlive it.
    return [this](std::int64_t) { StopIfWanted(); };
  }
  // The pace of reading a file, told how far into it the reader is.
  Pace Into(const std::string& path) const {
    return [this, size = SizeOf(path)](std::int64_t done) {
      // Both bounds keep the figure within the total, even if a file grew since it was measured.
      // With 200 of 300 bytes done and a file of 100, a reader reporting 150 is shown as 300.
      m_observer.BytesRead(std::min(m_total, m_done + std::clamp<std::int64_t>(done, 0, size)),
                           m_total);
      StopIfWanted();
    };
  }
  // The whole file is read.
  void Read(const std::string& path) {
    // RunCheck calls this for skipped logs and repeated journals as well; without that the
    // progress would stay short of the total.
    m_done = std::min(m_total, m_done + SizeOf(path));
    m_observer.BytesRead(m_done, m_total);
    StopIfWanted();
  }

 private:
  CheckObserver& m_observer;
  std::int64_t m_total = 0;
  std::int64_t m_done = 0;
};

// ReadLogs; with skipped, a log that cannot be read is named there instead, and yields no log.
std::vector<StationLog> ReadLogs(const LogArgument& argument, const Pace& pace,
                                 std::vector<UnreadFile>* skipped) {
  // Two arguments, or a bool as the third, select the other overload; a pointer to a vector
  // selects this one.
  if (skipped == nullptr) return ReadLogs(argument, pace);
  // A CheckCancelled thrown through pace is not caught here, so a cancel is never listed as an
  // unreadable log.
  try {
    return ReadLogs(argument, pace, true);
  } catch (const UnusableInput& unusable) {
    // The outcome names the file beside the cause.
    skipped->push_back({argument.path, unusable.File() == argument.path ? unusable.WhereAndWhy()
                                                                        : unusable.what()});
    return {};
  }
}

StationCounts CountsOf(const LogResult& result, const std::string& file) {
  StationCounts counts;
  counts.station = result.station;
  counts.file = file;
  counts.typed = result.typed;
  counts.found = result.found;
  counts.missing = result.MissingCount();
  counts.garbled = result.GarbledCount();
  counts.doubled = result.doubled;
  counts.extra = result.extra;
  counts.unread = static_cast<std::int64_t>(result.unread.size());
  counts.misfiled = result.MisfiledCount();
  counts.exchange = result.ExchangeCount();
  counts.exchangeUnchecked = result.exchangeUnchecked;
  return counts;
}

// Extra contacts are left out, since they are reported but are no fault. Unchecked exchanges weigh
// as a single fault however many were typed. With 23 missing, 2 garbled and 3 unread the sum is
// 28.
std::int64_t Faults(const StationCounts& counts) {
  return counts.missing + counts.garbled + counts.doubled + counts.misfiled + counts.unread +
         counts.exchange + (counts.exchangeUnchecked ? 1 : 0);
}

// "STN3 misses 23 of 2,345, garbles 2, has 3 unread records"
std::string FaultText(const StationCounts& counts) {
  std::string text = counts.station.empty() ? counts.file : counts.station;
  const std::pair<const char*, std::int64_t> kinds[] = {{"misses", counts.missing},
                                                        {"garbles", counts.garbled},
                                                        {"misfiles", counts.misfiled},
                                                        {"doubles", counts.doubled}};
  // True until a clause is written: the first one follows the name without a comma and, among
  // these four kinds, carries the number typed. With nothing missing, 2 garbled and 2,345 typed
  // the text is "STN3 garbles 2 of 2,345".
  bool first = true;
  for (const auto& [verb, number] : kinds) {
    if (number == 0) continue;
    text += (first ? " " : ", ") + std::string(verb) + " " + GroupedThousands(number);
    if (first) text += " of " + GroupedThousands(counts.typed);
    first = false;
  }
  if (counts.exchange > 0) {
    text += (first ? " logs " : ", logs ") + GroupedThousands(counts.exchange) +
            (counts.exchange == 1 ? " exchange" : " exchanges") + " not as typed";
    first = false;
  }
  if (counts.unread > 0) {
    text += (first ? " has " : ", has ") + GroupedThousands(counts.unread) +
            (counts.unread == 1 ? " unread record" : " unread records");
    first = false;
  }
  if (counts.exchangeUnchecked) {
    text += first ? " has no exchange to check" : ", has no exchange to check";
  }
  return text;
}

}  // namespace

// Keeps pointers to the faulty rows instead of copies, which is fine as they are used up before
// the caller's vector can change. The typed numbers are added per log: five logs of 2,469 contacts
// each make "All 12,345 contacts found in 5 logs".
std::vector<std::string> SummaryParts(const std::vector<StationCounts>& stations) {
  std::vector<const StationCounts*> faulty;
  std::int64_t typed = 0;
  for (const StationCounts& counts : stations) {
    typed += counts.typed;
    if (Faults(counts) > 0) faulty.push_back(&counts);
  }
  if (faulty.empty()) {
    return {"All " + GroupedThousands(typed) + " contacts found in " +
            GroupedThousands(static_cast<std::int64_t>(stations.size())) +
            (stations.size() == 1 ? " log" : " logs")};
  }
  // Stable, so logs with equally many faults keep the order in which they were checked.
  std::stable_sort(
      faulty.begin(), faulty.end(),
      [](const StationCounts* a, const StationCounts* b) { return Faults(*a) > Faults(*b); });
  std::vector<std::string> parts;
  for (const StationCounts* counts : faulty) parts.push_back(FaultText(*counts));
  return parts;
}

std::string SummaryLine(const std::vector<StationCounts>& stations) {
  std::string line;
  for (const std::string& part : SummaryParts(stations)) {
    if (!line.empty()) line += "; ";
    line += part;
  }
  return line;
}

// Exceptions other than UnusableInput and CheckCancelled pass through to the caller; CheckWorker
// turns those derived from std::exception into an outcome.
CheckOutcome RunCheck(const CheckRequest& arguments, CheckObserver& observer) {
  CheckOutcome outcome;
  ReadProgress progress(arguments, observer);
  CheckSummary summary;
  summary.question = arguments.question;
  summary.toleranceMs = arguments.toleranceMs;
  summary.journals = arguments.journals;
  std::vector<LogResult> results;
  StepReport steps;
  try {
    std::vector<TypedContact> typed;
    std::vector<AbandonedEntry> abandoned;
    // Made from all journals before the loop, because ReadInstead is asked about each one by its
    // index.
    const JournalIdentity identity = JournalIdentityOfFiles(arguments.journals);
    for (std::size_t index = 0; index < arguments.journals.size(); ++index) {
      const std::string& journal = arguments.journals[index];
      progress.StopIfWanted();
      const std::string text = ReadInput(journal);
      JournalContents contents = ReadJournalContacts(text, journal, progress.Into(journal));
      progress.Read(journal);
      // Skipping the second journal of a run keeps its contacts from being demanded twice of every
      // log. The test comes after the read because it needs the start line.
      if (const auto same = identity.ReadInstead(index, contents.startLine)) {
        summary.notes.push_back(journal + " is the journal of the same run as " +
                                arguments.journals[*same] + " (the same start line); read once");
        continue;
      }
      // Read whole just above: it cannot fail now.
      steps.AddJournal(journal, ReadJournal(text, nullptr, progress.Stop()), contents.contacts);
      summary.notes.insert(summary.notes.end(), contents.notes.begin(), contents.notes.end());
      // The first journal with a replayed value sets it; later ones do not overwrite it.
      if (summary.replayed.empty()) summary.replayed = contents.replayed;
      summary.undelivered.insert(summary.undelivered.end(),
                                 std::make_move_iterator(contents.undelivered.begin()),
                                 std::make_move_iterator(contents.undelivered.end()));
      typed.insert(typed.end(), std::make_move_iterator(contents.contacts.begin()),
                   std::make_move_iterator(contents.contacts.end()));
      abandoned.insert(abandoned.end(), std::make_move_iterator(contents.abandoned.begin()),
                       std::make_move_iterator(contents.abandoned.end()));
    }
    // The number and the station names are taken now, as typed is moved into the reconciler below
    // and must not be used after that.
    summary.typedContacts = static_cast<std::int64_t>(typed.size());
    std::set<std::string> typingStations;
    for (const TypedContact& contact : typed) {
      typingStations.insert(contact.station);
    }
    const Reconciler reconciler(std::move(typed), arguments.question, arguments.toleranceMs,
                                std::move(abandoned), progress.Stop());
    DetailsFile details;
    // Opened before any log is read, so a path that cannot be written ends the check before the
    // long part.
    if (std::string error;
        !arguments.detailsPath.empty() && !details.Open(arguments.detailsPath, error)) {
      outcome.error = error;
      outcome.exitStatus = kExitUnusable;
      return outcome;
    }
    std::vector<UnreadFile>* skipped =
        arguments.skipUnreadableLogs ? &outcome.unreadFiles : nullptr;
    // Each log is checked as soon as it is read, so that only one is held at a time.
    for (const LogArgument& argument : arguments.logs) {
      progress.StopIfWanted();
      for (const StationLog& log : ReadLogs(argument, progress.Into(argument.path), skipped)) {
        // Without a station there is no telling which typed contacts the log should hold. This
        // ends the check even when unreadable logs are skipped.
        if (arguments.question == Question::Own && log.station.empty()) {
          outcome.error = "with --own every log must name its station: give STATION=" +
                          Printable(argument.path);
          outcome.usageError = true;
          outcome.exitStatus = kExitUnusable;
          return outcome;
        }
        // Thrown outside ReadLogs, so it too ends the check instead of adding to the skipped logs.
        // Otherwise a mistyped station name would be checked against no contacts at all.
        if (arguments.question == Question::Own && !typingStations.contains(log.station)) {
          throw UnusableInput(log.label, 0, NobodyTypedAt(log.station, typingStations));
        }
        progress.StopIfWanted();
        results.push_back(reconciler.Check(log));
        steps.Count(reconciler.ExpectedOf(log.station), results.back());
        outcome.stations.push_back(CountsOf(results.back(), argument.path));
        details.Add(results.back());
        // Last on purpose: the step counts, the row of counts and the details file need the full
        // lists, while the reports get the shortened ones.
        LimitLists(results.back(), arguments.listLimit);
      }
      progress.Read(argument.path);
    }
    // Closing can fail although every Add went through, for instance when buffered text meets a
    // full disk, so the result counts as a failure of the check.
    if (std::string error; !details.Close(error)) {
      outcome.error = error;
      outcome.exitStatus = kExitUnusable;
      return outcome;
    }
  } catch (const UnusableInput& unusable) {
    outcome.error = unusable.what();
    outcome.exitStatus = kExitUnusable;
    return outcome;
  } catch (const CheckCancelled&) {
    outcome.cancelled = true;
    outcome.exitStatus = kExitUnusable;
    return outcome;
  }

  outcome.textReport = TextReport(summary, results);
  if (!steps.Empty()) outcome.textReport += steps.Text();
  // Set before HtmlReport gets the summary below; the text report has its steps appended as text
  // instead.
  summary.stepMarks = steps.Marks();
  outcome.summaryLine = SummaryLine(outcome.stations);
  outcome.exitStatus = AnyFault(results) ? kExitFaults : kExitClean;
  if (!arguments.htmlPath.empty()) {
    std::string error;
    // A failed write changes the exit status to unusable but keeps the text report and summary
    // line, so the findings are not lost.
    if (!WriteFile(arguments.htmlPath, HtmlReport(summary, results), error)) {
      outcome.error = error;
      outcome.exitStatus = kExitUnusable;
      return outcome;
    }
    outcome.htmlWritten = arguments.htmlPath;
  }
  return outcome;
}

}  // namespace reconcile

#include "reconcile/program.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <system_error>

#include "base/file_bytes.h"
#include "journal/journal_reader.h"
#include "reconcile/adif_reader.h"
#include "reconcile/command_line.h"
#include "reconcile/fault_lists.h"
#include "reconcile/html_report.h"
#include "reconcile/journal_contacts.h"
#include "reconcile/printable.h"
#include "reconcile/record_reader.h"
#include "reconcile/step_report.h"
#include "reconcile/text_report.h"

namespace reconcile {

namespace {

constexpr std::string_view kProgram = "vorkaple-reconcile: ";

// The bytes of a file; a folder, a device or a file that cannot be read is unusable input.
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

// The logs one LOG argument stands for: one ADIF log, or the stations of a record.
std::vector<StationLog> ReadLogs(const LogArgument& argument) {
  const std::string text = ReadInput(argument.path);
  if (!LooksLikeStationRecord(text)) {
    std::vector<StationLog> logs;  // not {log}: a list's elements are copied
    logs.push_back(ReadAdif(text, argument.path));
    logs.front().station = argument.station;
    return logs;
  }
  std::vector<StationLog> logs = ReadStationRecord(text, argument.path);
  if (argument.station.empty()) {
    return logs;
  }
  for (StationLog& log : logs) {
    if (log.station == argument.station) {
      return {std::move(log)};
    }
  }
  throw UnusableInput(argument.path, 0, "the record has no station " + argument.station);
}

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

}  // namespace

int RunReconcile(const std::vector<std::string_view>& args, std::string& out, std::string& err) {
  Arguments arguments;
  std::string error;
  if (!ParseArguments(args, arguments, error)) {
    err += std::string(kProgram) + error + "\n\n" + UsageText();
    return kExitUnusable;
  }
  if (arguments.help) {
    out += UsageText();
    return kExitClean;
  }
  CheckSummary summary;
  summary.question = arguments.question;
  summary.toleranceMs = arguments.toleranceMs;
  summary.journals = arguments.journals;
  std::vector<LogResult> results;
  StepReport steps;
  try {
    std::vector<TypedContact> typed;
    std::vector<AbandonedEntry> abandoned;
    std::map<std::string, std::string> journalOfRun;  // by start line, or by text without one
    for (const std::string& journal : arguments.journals) {
      const std::string text = ReadInput(journal);
      JournalContents contents = ReadJournalContacts(text, journal);
      const std::string& run = contents.startLine.empty() ? text : contents.startLine;
      if (const auto same = journalOfRun.find(run); same != journalOfRun.end()) {
        summary.notes.push_back(journal + " is the journal of the same run as " + same->second +
                                " (the same start line); read once");
        continue;
      }
      journalOfRun.emplace(run, journal);
      // Read whole just above: it cannot fail now.
      steps.AddJournal(journal, ReadJournal(text), contents.contacts);
      summary.notes.insert(summary.notes.end(), contents.notes.begin(), contents.notes.end());
      summary.undelivered.insert(summary.undelivered.end(),
                                 std::make_move_iterator(contents.undelivered.begin()),
                                 std::make_move_iterator(contents.undelivered.end()));
      typed.insert(typed.end(), std::make_move_iterator(contents.contacts.begin()),
                   std::make_move_iterator(contents.contacts.end()));
      abandoned.insert(abandoned.end(), std::make_move_iterator(contents.abandoned.begin()),
                       std::make_move_iterator(contents.abandoned.end()));
    }
    summary.typedContacts = static_cast<std::int64_t>(typed.size());
    std::set<std::string> typingStations;
    for (const TypedContact& contact : typed) {
      typingStations.insert(contact.station);
    }
    const Reconciler reconciler(std::move(typed), arguments.question, arguments.toleranceMs,
                                std::move(abandoned));
    DetailsFile details;
    if (!arguments.detailsPath.empty() && !details.Open(arguments.detailsPath, error)) {
      err += std::string(kProgram) + error + "\n";
      return kExitUnusable;
    }
    // Each log is checked as soon as it is read, so that only one is held at a time.
    for (const LogArgument& argument : arguments.logs) {
      for (const StationLog& log : ReadLogs(argument)) {
        if (arguments.question == Question::Own && log.station.empty()) {
          err += std::string(kProgram) + "with --own every log must name its station: give " +
                 "STATION=" + Printable(argument.path) + "\n\n" + UsageText();
          return kExitUnusable;
        }
        if (arguments.question == Question::Own && !typingStations.contains(log.station)) {
          throw UnusableInput(log.label, 0, NobodyTypedAt(log.station, typingStations));
        }
        results.push_back(reconciler.Check(log));
        steps.Count(reconciler.ExpectedOf(log.station), results.back());
        details.Add(results.back());
        LimitLists(results.back(), arguments.listLimit);
      }
    }
    if (!details.Close(error)) {
      err += std::string(kProgram) + error + "\n";
      return kExitUnusable;
    }
  } catch (const UnusableInput& unusable) {
    err += std::string(kProgram) + unusable.what() + "\n";
    return kExitUnusable;
  }

  // The report can be long: moved rather than copied when out holds nothing yet.
  std::string report = TextReport(summary, results);
  if (out.empty()) {
    out.swap(report);
  } else {
    out += report;
  }
  if (!steps.Empty()) out += steps.Text();
  summary.stepMarks = steps.Marks();
  if (!arguments.htmlPath.empty() &&
      !WriteFile(arguments.htmlPath, HtmlReport(summary, results), error)) {
    err += std::string(kProgram) + error + "\n";
    return kExitUnusable;
  }
  return AnyFault(results) ? kExitFaults : kExitClean;
}

}  // namespace reconcile

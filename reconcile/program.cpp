#include "reconcile/program.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "base/file_bytes.h"
#include "journal/journal_reader.h"
#include "reconcile/adif_reader.h"
#include "reconcile/command_line.h"
#include "reconcile/html_report.h"
#include "reconcile/journal_contacts.h"
#include "reconcile/record_reader.h"
#include "reconcile/step_report.h"
#include "reconcile/text_report.h"

namespace reconcile {

namespace {

constexpr std::string_view kProgram = "vorkaple-reconcile: ";

std::string ReadInput(const std::string& path) {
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
    return {{argument.path, argument.station, ReadAdif(text, argument.path)}};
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

bool WriteFile(const std::string& path, const std::string& text, std::string& error) {
  if (WriteFileBytes(path, text)) {
    return true;
  }
  error = "cannot write '" + path + "': " + std::strerror(errno);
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
  std::vector<TypedContact> typed;
  std::vector<StationLog> logs;
  StepReport steps;
  try {
    for (const std::string& journal : arguments.journals) {
      const std::string text = ReadInput(journal);
      JournalContacts contacts = ReadJournalContacts(text, journal);
      // Read whole just above: it cannot fail now.
      steps.AddJournal(journal, ReadJournal(text), contacts.typed);
      typed.insert(typed.end(), contacts.typed.begin(), contacts.typed.end());
      summary.undelivered.insert(summary.undelivered.end(), contacts.undelivered.begin(),
                                 contacts.undelivered.end());
    }
    for (const LogArgument& argument : arguments.logs) {
      for (StationLog& log : ReadLogs(argument)) {
        if (arguments.question == Question::Own && log.station.empty()) {
          err += std::string(kProgram) + "with --own every log must name its station: give " +
                 "STATION=" + argument.path + "\n\n" + UsageText();
          return kExitUnusable;
        }
        logs.push_back(std::move(log));
      }
    }
  } catch (const UnusableInput& unusable) {
    err += std::string(kProgram) + unusable.what() + "\n";
    return kExitUnusable;
  }
  summary.typedContacts = static_cast<std::int64_t>(typed.size());

  const std::vector<LogResult> results =
      CheckLogs(logs, typed, arguments.question, arguments.toleranceMs);
  out += TextReport(summary, results);
  steps.Count(results);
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

/*
 * Runs a check from a parsed command line and hands its report to out and its messages to err.
 */
#include "reconcile/program.h"

#include "reconcile/check_run.h"
#include "reconcile/command_line.h"

namespace reconcile {

namespace {

constexpr std::string_view kProgram = "vorkaple-reconcile: ";

}  // namespace

int RunReconcile(const std::vector<std::string_view>& args, std::string& out, std::string& err) {
  Arguments arguments;
  std::string error;
  // Nothing is checked when the arguments can't be read: the message and the usage text go to err,
  // and out stays untouched.
  if (!ParseArguments(args, arguments, error)) {
    err += std::string(kProgram) + error + "\n\n" + UsageText();
    return kExitUnusable;
  }
  if (arguments.help) {
    out += UsageText();
    return kExitClean;
  }
  CheckRequest request;
  request.question = arguments.question;
  request.toleranceMs = arguments.toleranceMs;
  // The lists and paths are moved, so arguments must not be read for them after this.
  request.journals = std::move(arguments.journals);
  request.logs = std::move(arguments.logs);
  request.htmlPath = std::move(arguments.htmlPath);
  request.listLimit = arguments.listLimit;
  request.detailsPath = std::move(arguments.detailsPath);
  CheckObserver observer;
  CheckOutcome outcome = RunCheck(request, observer);
  // The report can be long: moved rather than copied when out holds nothing yet.
  if (out.empty()) {
    out.swap(outcome.textReport);
  } else {
    out += outcome.textReport;
  }
  // An error doesn't hold back the report: both are written, and the exit status is RunCheck's.
  if (!outcome.error.empty()) {
    err +=
        std::string(kProgram) + outcome.error + (outcome.usageError ? "\n\n" + UsageText() : "\n");
  }
  return outcome.exitStatus;
}

}  // namespace reconcile

/*
 * Writes the plan's contacts, then each file's skipped lines, as rows of one CSV text, every row
 * going through AppendRow so that all have the same nine fields.
 */
#include "replay/plan_csv.h"

#include "base/csv_field.h"

namespace {

// The parameters follow the columns of kPlanCsvHeader, so a column added or moved there has to
// change here too. The note stands outside the loop because no comma follows it.
void AppendRow(std::string& csv, std::string_view station, std::string_view dueMs,
               std::string_view band, std::string_view mode, std::string_view call,
               std::string_view exchange, std::string_view file, std::string_view line,
               std::string_view note) {
  for (const std::string_view field : {station, dueMs, band, mode, call, exchange, file, line}) {
    AppendCsvField(csv, field);
    csv += ',';
  }
  AppendCsvField(csv, note);
  csv += "\r\n";
}

}  // namespace

std::string PlanCsv(const ReplayPlan& plan) {
  std::string csv(kPlanCsvHeader);
  csv.reserve(plan.texts.size() + plan.contacts.size() * 40);
  for (const PlannedContact& contact : plan.contacts) {
    AppendRow(csv, plan.stations[contact.station].name, std::to_string(contact.dueMs),
              plan.bands[contact.band], plan.modes[contact.mode], plan.Call(contact),
              plan.Exchange(contact), plan.files[contact.file].name, std::to_string(contact.line),
              {});
  }
  for (const PlannedFile& file : plan.files) {
    for (const SkippedLine& skipped : file.skipped) {
      std::string note(ContactFaultText(skipped.fault));
      if (!skipped.field.empty()) note += ": " + skipped.field;
      AppendRow(csv, {}, {}, {}, {}, {}, {}, file.name, std::to_string(skipped.line), note);
    }
    // The comparison also keeps the unsigned subtraction from wrapping: 130 skipped with 100
    // listed gives "30 more lines", and equal counts give no row.
    if (file.skippedCount > file.skipped.size()) {
      AppendRow(csv, {}, {}, {}, {}, {}, {}, file.name, {},
                std::to_string(file.skippedCount - file.skipped.size()) +
                    " more lines skipped and not listed");
    }
  }
  return csv;
}

#include "reconcile/html_lists.h"

#include "base/utc_time.h"
#include "reconcile/html_report.h"
#include "reconcile/text_report.h"

namespace reconcile {

namespace {

// What a list left out of a log (--list), after its items.
void AppendUnlisted(std::string& items, std::int64_t unlisted, const std::string& label) {
  if (unlisted > 0) {
    items += "<li>and " + std::to_string(unlisted) + " more in " + label + ", not listed</li>\n";
  }
}

std::size_t ItemCount(const std::string& items) {
  std::size_t count = 0;
  for (std::size_t at = items.find("<li>"); at != std::string::npos;
       at = items.find("<li>", at + 4)) {
    ++count;
  }
  return count;
}

// A long list is folded: a browser then leaves its items out of the page's layout until it is
// opened, which keeps the report of a long run quick to open.
std::string Section(const std::string& heading, const std::string& items) {
  if (items.empty()) return "";
  const std::string list = "<ul>\n" + items + "</ul>\n";
  const std::size_t count = ItemCount(items);
  if (count <= kLongestOpenList) return "<h2>" + heading + "</h2>\n" + list;
  return "<h2>" + heading + "</h2>\n<details><summary>Show the " + std::to_string(count) +
         " lines</summary>\n" + list + "</details>\n";
}

}  // namespace

std::string HtmlContactLists(const std::vector<LogResult>& results) {
  std::string missing;
  std::string garbled;
  std::string misfiled;
  std::string partial;
  for (const LogResult& result : results) {
    const std::string label = HtmlEscaped(result.label);
    for (const TypedContact& contact : result.missing) {
      missing += "<li>" + UtcIsoText(contact.utcMs) + " " + HtmlEscaped(contact.station) + " <b>" +
                 HtmlEscaped(contact.call) + "</b> not in " + label + "</li>\n";
    }
    AppendUnlisted(missing, result.unlisted.missing, label);
    for (const GarbledContact& contact : result.garbled) {
      garbled += "<li>" + UtcIsoText(contact.typed.utcMs) + " " +
                 HtmlEscaped(contact.typed.station) + " <b>" + HtmlEscaped(contact.typed.call) +
                 "</b> logged as <b>" + HtmlEscaped(contact.logged.call) + "</b> in " + label +
                 "</li>\n";
    }
    AppendUnlisted(garbled, result.unlisted.garbled, label);
    for (const MisfiledContact& contact : result.misfiled) {
      misfiled +=
          "<li>" + UtcIsoText(contact.typed.utcMs) + " " + HtmlEscaped(contact.typed.station) +
          " <b>" + HtmlEscaped(contact.typed.call) + "</b> typed on " +
          HtmlEscaped(BandAndMode(contact.typed.band, contact.typed.mode)) + ", logged on <b>" +
          HtmlEscaped(BandAndMode(contact.logged.band, contact.logged.mode)) + "</b> in " + label +
          "</li>\n";
    }
    AppendUnlisted(misfiled, result.unlisted.misfiled, label);
    for (const PartialEntryLogged& entry : result.partialEntries) {
      partial += "<li>" + UtcIsoText(entry.abandoned.utcMs) + " " +
                 HtmlEscaped(entry.abandoned.station) + " <b>" + HtmlEscaped(entry.abandoned.text) +
                 "</b> taken back, logged at " + UtcIsoText(entry.logged.utcMs) + " in " + label +
                 "</li>\n";
    }
    AppendUnlisted(partial, result.unlisted.partialEntries, label);
  }
  return Section("Missing", missing) + Section("Garbled", garbled) + Section("Misfiled", misfiled) +
         Section("Partial entry logged, counted as extra", partial);
}

}  // namespace reconcile

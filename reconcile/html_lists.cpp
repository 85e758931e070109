/*
 * Turns the results of the logs into the HTML report's lists of contacts. HtmlContactLists walks
 * the logs once and spreads their contacts over a buffer for each kind of list, so that a list
 * keeps the order of the logs and, within a log, the order of its result. Section then sets each
 * buffer under its heading, folds it when it is long and gives an empty string for an empty one.
 * Text from the logs is escaped before it reaches a buffer, as neither Items nor Section escapes.
 */
#include "reconcile/html_lists.h"

#include "base/utc_time.h"
#include "reconcile/html_report.h"
#include "reconcile/text_report.h"

namespace reconcile {

namespace {

// The items of one list, counted as they come.
struct Items {
  std::string html;
  // Goes up with the "more" lines too, and decides in Section whether the list shows at all and
  // whether it is folded.
  std::size_t count = 0;

  // The text is ready markup, added as it is: the caller escapes what came from a log.
  void Add(const std::string& text) {
    html.append("<li>").append(text).append("</li>\n");
    ++count;
  }
  // What the list left out of a log (--list), after its items.
  void AddUnlisted(std::int64_t unlisted, const std::string& label) {
    if (unlisted > 0) Add("and " + std::to_string(unlisted) + " more in " + label + ", not listed");
  }
};

// A long list is folded: a browser then leaves its items out of the page's layout until it is
// opened, which keeps the report of a long run quick to open.
std::string Section(const std::string& heading, const Items& items) {
  if (items.count == 0) return "";
  const std::string list = "<ul>\n" + items.html + "</ul>\n";
  // 200 lines stay open, 201 are folded: 200 contacts and one "more" line are enough for that.
  if (items.count <= kLongestOpenList) return "<h2>" + heading + "</h2>\n" + list;
  return "<h2>" + heading + "</h2>\n<details><summary>Show the " + std::to_string(items.count) +
         " lines</summary>\n" + list + "</details>\n";
}

}  // namespace

std::string HtmlContactLists(const std::vector<LogResult>& results) {
  Items missing;
  Items garbled;
  Items misfiled;
  Items exchange;
  Items unchecked;
  Items partial;
  for (const LogResult& result : results) {
    // Escaped once here for the lines of this log; a second escape would show the entities
    // themselves on the page.
    const std::string label = HtmlEscaped(result.label);
    for (const TypedContact& contact : result.missing) {
      missing.Add(UtcIsoText(contact.utcMs) + " " + HtmlEscaped(contact.station) + " <b>" +
                  HtmlEscaped(contact.call) + "</b> not in " + label);
    }
    // Comes before the next log's items, so that the line stands with the contacts it completes.
    missing.AddUnlisted(result.unlisted.missing, label);
    for (const GarbledContact& contact : result.garbled) {
      garbled.Add(UtcIsoText(contact.typed.utcMs) + " " + HtmlEscaped(contact.typed.station) +
                  " <b>" + HtmlEscaped(contact.typed.call) + "</b> logged as <b>" +
                  HtmlEscaped(contact.logged.call) + "</b> in " + label);
    }
    garbled.AddUnlisted(result.unlisted.garbled, label);
    for (const MisfiledContact& contact : result.misfiled) {
      misfiled.Add(
          UtcIsoText(contact.typed.utcMs) + " " + HtmlEscaped(contact.typed.station) + " <b>" +
          HtmlEscaped(contact.typed.call) + "</b> typed on " +
          HtmlEscaped(BandAndMode(contact.typed.band, contact.typed.mode)) + ", logged on <b>" +
          HtmlEscaped(BandAndMode(contact.logged.band, contact.logged.mode)) + "</b> in " + label);
    }
    misfiled.AddUnlisted(result.unlisted.misfiled, label);
    for (const ExchangeContact& contact : result.exchange) {
      exchange.Add(UtcIsoText(contact.typed.utcMs) + " " + HtmlEscaped(contact.typed.station) +
                   " <b>" + HtmlEscaped(contact.typed.call) + "</b> " +
                   HtmlEscaped(ExchangeText(contact)) + " in " + label);
    }
    exchange.AddUnlisted(result.unlisted.exchange, label);
    if (result.exchangeUnchecked) {
      unchecked.Add(label + ": " + HtmlEscaped(ExchangeUncheckedText(result)));
    }
    for (const PartialEntryLogged& entry : result.partialEntries) {
      partial.Add(UtcIsoText(entry.abandoned.utcMs) + " " + HtmlEscaped(entry.abandoned.station) +
                  " <b>" + HtmlEscaped(entry.abandoned.text) + "</b> taken back, logged at " +
                  UtcIsoText(entry.logged.utcMs) + " in " + label);
    }
    partial.AddUnlisted(result.unlisted.partialEntries, label);
  }
  return Section("Missing", missing) + Section("Garbled", garbled) + Section("Misfiled", misfiled) +
         Section("Another exchange", exchange) + Section("Exchange not checked", unchecked) +
         Section("Partial entry logged, counted as extra", partial);
}

}  // namespace reconcile

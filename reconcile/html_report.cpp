/*
 * Builds the HTML report as one string: a page with its styles inline and its pictures as SVG,
 * without scripts. HtmlReport derives one ChartScale from the minutes of the logs; the grid and
 * each log's chart sum their minutes into the buckets of that scale, so that both show the same
 * span cut in the same way. The verdict, tables, pictures, contact lists, unread records and notes
 * are appended in page order. HtmlEscaped makes text from the input fit for markup, while the
 * small builders of cells and lines take their text as it is.
 */
#include "reconcile/html_report.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "base/utc_time.h"
#include "reconcile/delivery.h"
#include "reconcile/html_lists.h"
#include "reconcile/printable.h"

namespace reconcile {

namespace {

// A cell of the grid (and a bar of the charts) spans a minute up to four hours of run, then the
// first of these that keeps to kMaxCells cells, so that a 48-hour report of 50 stations stays a
// few megabytes that a browser opens at once.
constexpr std::int64_t kCellMinutes[] = {1, 5, 15, 60};
// Holds only as long as cells of an hour can keep to it: ten days fill 240 of them, and a longer
// run gets more cells, as there is no wider cell to go to.
constexpr std::int64_t kMaxCells = 240;
constexpr std::int64_t kDayMs = 24 * 60 * kMinuteMs;
constexpr int kChartWidth = 720;
constexpr int kChartHeight = 110;
// Kept in full left and right of a chart's frame, by half above and below: the frame is 720 - 72 =
// 648 pixels wide and 110 - 36 = 74 high, from y 18 to y 92.
constexpr int kMargin = 36;
constexpr std::size_t kChartsShown = 10;  // more logs than this: the charts are folded
constexpr int kGridLabelWidth = 150;
constexpr int kGridRowHeight = 12;
constexpr int kGridWidth = 840;
// A short run's few cells as wide as the time axis needs to mark each of them.
constexpr int kWidestCell = 48;
// Between two marks of the time axis: a time of 11-pixel text ("04:05", or a date "12-18") is
// about 32 pixels wide in the widest common fonts.
constexpr int kAxisMarkSpacing = 48;

// The span of the run: from the first to the last contact typed for any log.
struct ChartScale {
  std::int64_t startMs = 0;
  std::int64_t bucketMs = kMinuteMs;
  // At least 1, as the charts divide by it and look for the largest bucket.
  std::int64_t buckets = 1;
  // Not set by ScaleOf: HtmlReport copies them from the summary before the charts are drawn.
  std::vector<StepMark> stepMarks;
};

// Finds the first and last minute with a typed contact in any log, then the cell for that span.
// Minutes with logged contacts alone do not stretch the run. For 48 hours, 2880 minutes, cells of
// 5 minutes would make 576 and cells of 15 make 192, so 15 is taken.
ChartScale ScaleOf(const std::vector<LogResult>& results) {
  std::int64_t first = std::numeric_limits<std::int64_t>::max();
  std::int64_t last = std::numeric_limits<std::int64_t>::min();
  for (const LogResult& result : results) {
    for (const auto& [minute, tally] : result.minutes) {
      if (tally.typed > 0) {
        first = std::min(first, minute);
        last = std::max(last, minute);
      }
    }
  }
  ChartScale scale;
  // Both still hold their starting values when nothing was typed; the default of a single
  // one-minute bucket then stands.
  if (first > last) {
    return scale;
  }
  scale.startMs = first;
  const std::int64_t minutes = (last - scale.startMs) / kMinuteMs + 1;
  for (const std::int64_t cellMinutes : kCellMinutes) {
    // Set before the test, so that the widest cell stays when none keeps to the limit.
    scale.bucketMs = cellMinutes * kMinuteMs;
    if ((minutes + cellMinutes - 1) / cellMinutes <= kMaxCells) break;
  }
  scale.buckets = (last - scale.startMs) / scale.bucketMs + 1;
  return scale;
}

// The minutes of a log summed into the scale's buckets; minutes outside the run are left out.
std::vector<MinuteTally> Buckets(const LogResult& result, const ChartScale& scale) {
  std::vector<MinuteTally> buckets(static_cast<std::size_t>(scale.buckets));
  for (const auto& [minute, tally] : result.minutes) {
    // Tested before the division, which rounds towards zero and would put a minute just before the
    // start into bucket 0.
    if (minute >= scale.startMs) {
      const std::int64_t bucket = (minute - scale.startMs) / scale.bucketMs;
      if (bucket < scale.buckets) {
        MinuteTally& sum = buckets[static_cast<std::size_t>(bucket)];
        sum.typed += tally.typed;
        sum.faulty += tally.faulty;
        sum.logged += tally.logged;
      }
    }
  }
  return buckets;
}

std::string Per(const ChartScale& scale) {
  return scale.bucketMs == kMinuteMs ? "minute"
                                     : std::to_string(scale.bucketMs / kMinuteMs) + " minutes";
}

std::string ClockText(std::int64_t utcMs) { return UtcIsoText(utcMs).substr(11, 5); }

// The time a cell spans: its minute, or from its first minute to the next cell's; with the date
// when the run is longer than a day, as its times of day come again.
std::string SpanText(const ChartScale& scale, std::int64_t column) {
  const std::int64_t fromMs = scale.startMs + column * scale.bucketMs;
  std::string text = UtcIsoText(fromMs).substr(0, 16);  // 2026-12-17T04:05
  text[10] = ' ';
  // A run of up to a day drops the date and the space, 11 characters, which leaves "04:05", or
  // "04:05-04:20" for a cell of 15 minutes.
  if (scale.buckets * scale.bucketMs <= kDayMs) {
    text.erase(0, 11);
  }
  if (scale.bucketMs > kMinuteMs) {
    text.push_back('-');
    text.append(ClockText(fromMs + scale.bucketMs));
  }
  return text;
}

// Draws the counts as steps, not slopes: each gives two points at the same height, at the left and
// the right edge of its bucket. A count of 0 lies at y 92 and one equal to top at y 18, so 5 of 10
// lies at y 55. The counts must not be empty, as the width is divided by their number.
std::string Polyline(const std::vector<std::int64_t>& counts, std::int64_t top, const char* style) {
  const double step =
      static_cast<double>(kChartWidth - 2 * kMargin) / static_cast<double>(counts.size());
  const double height = kChartHeight - 2.0 * kMargin / 2;
  std::string points;
  char point[48];
  for (std::size_t i = 0; i < counts.size(); ++i) {
    // When nothing was counted top is 0; dividing by 1 instead keeps the line on the bottom of the
    // frame.
    const double y = kMargin / 2.0 + height -
                     height * static_cast<double>(counts[i]) /
                         static_cast<double>(std::max<std::int64_t>(top, 1));
    std::snprintf(point, sizeof point, "%.1f,%.1f %.1f,%.1f ",
                  kMargin + step * static_cast<double>(i), y,
                  kMargin + step * static_cast<double>(i + 1), y);
    points += point;
  }
  return "<polyline class=\"" + std::string(style) + "\" points=\"" + points + "\"/>";
}

// A dashed line where the rate changed, its step and rate shown on hover.
std::string StepMarks(const ChartScale& scale) {
  const std::int64_t spanMs = scale.buckets * scale.bucketMs;
  std::string svg;
  char x[32];
  for (const StepMark& mark : scale.stepMarks) {
    // A mark outside the run would be drawn beyond the frame; one right at its end still stands on
    // the edge.
    if (mark.utcMs < scale.startMs || mark.utcMs > scale.startMs + spanMs) continue;
    std::snprintf(x, sizeof x, "%.1f",
                  kMargin + static_cast<double>(kChartWidth - 2 * kMargin) *
                                static_cast<double>(mark.utcMs - scale.startMs) /
                                static_cast<double>(spanMs));
    svg += std::string("<line class=\"step\" x1=\"") + x + "\" x2=\"" + x + "\" y1=\"" +
           std::to_string(kMargin / 2) + "\" y2=\"" + std::to_string(kChartHeight - kMargin / 2) +
           "\"><title>" + HtmlEscaped(mark.label) + " from " +
           UtcIsoText(mark.utcMs).substr(11, 8) + "</title></line>";
  }
  return svg;
}

std::string Chart(const LogResult& result, const ChartScale& scale) {
  std::vector<std::int64_t> typed;
  std::vector<std::int64_t> logged;
  for (const MinuteTally& bucket : Buckets(result, scale)) {
    typed.push_back(bucket.typed);
    logged.push_back(bucket.logged);
  }
  // One top for both lines, so that a gap between them is a gap in the counts. The scale has at
  // least one bucket, so there is a largest element to take.
  const std::int64_t top = std::max(*std::max_element(typed.begin(), typed.end()),
                                    *std::max_element(logged.begin(), logged.end()));
  const std::string per = Per(scale);
  std::string svg = "<svg width=\"" + std::to_string(kChartWidth) + "\" height=\"" +
                    std::to_string(kChartHeight) + "\" role=\"img\" aria-label=\"contacts per " +
                    per + " of " + HtmlEscaped(result.label) + "\">";
  svg += "<rect x=\"" + std::to_string(kMargin) + "\" y=\"" + std::to_string(kMargin / 2) +
         "\" width=\"" + std::to_string(kChartWidth - 2 * kMargin) + "\" height=\"" +
         std::to_string(kChartHeight - kMargin) + "\" class=\"frame\"/>";
  // SVG paints in order: the marks lie under the lines, and the thinner logged line over the typed
  // one, which still shows at its sides where the two agree.
  svg += StepMarks(scale) + Polyline(typed, top, "typed") + Polyline(logged, top, "logged");
  const std::string end = ClockText(scale.startMs + scale.buckets * scale.bucketMs);
  svg += "<text x=\"" + std::to_string(kMargin) + "\" y=\"" + std::to_string(kChartHeight - 4) +
         "\">" + ClockText(scale.startMs) + "</text>";
  svg += "<text x=\"" + std::to_string(kChartWidth - kMargin) + "\" y=\"" +
         std::to_string(kChartHeight - 4) + "\" text-anchor=\"end\">" + end + " UTC</text>";
  svg += "<text x=\"" + std::to_string(kMargin - 4) + "\" y=\"" + std::to_string(kMargin / 2 + 10) +
         "\" text-anchor=\"end\">" + std::to_string(top) + "</text>";
  svg += "<text x=\"" + std::to_string(kMargin - 4) + "\" y=\"" +
         std::to_string(kChartHeight - kMargin / 2) + "\" text-anchor=\"end\">0</text></svg>";
  return "<figure><figcaption>" + HtmlEscaped(result.label) + ": contacts per " + per +
         ", <span class=\"typed-key\">typed</span> against <span "
         "class=\"logged-key\">logged</span></figcaption>" +
         svg + "</figure>\n";
}

// The colour classes of the grid, by the share of a minute's typed contacts that went wrong.
struct ShareClass {
  double upTo;  // the share, 0 to 1, that the class reaches
  // Written into the page as a CSS class, so the styles in HtmlReport need a rule for it.
  const char* name;
  const char* legend;
};
// Must stay ascending, as ShareClassOf takes the first class that reaches the share; the first
// class takes only a share of 0.
constexpr ShareClass kShareClasses[] = {
    {0.0, "s0", "none"},      {0.05, "s1", "up to 5%"}, {0.2, "s2", "up to 20%"},
    {0.5, "s3", "up to 50%"}, {1.0, "s4", "more"},
};

// A cell with nothing typed has a class of its own, which also avoids a division by zero. 1 faulty
// of 20 is 0.05 and still s1; 1 of 10 is 0.1 and falls to s2.
const char* ShareClassOf(const MinuteTally& tally) {
  if (tally.typed == 0) {
    return "idle";
  }
  const double share = static_cast<double>(tally.faulty) / static_cast<double>(tally.typed);
  for (const ShareClass& shareClass : kShareClasses) {
    if (share <= shareClass.upTo) {
      return shareClass.name;
    }
  }
  return kShareClasses[std::size(kShareClasses) - 1].name;
}

std::string RowName(const LogResult& result) {
  return result.station.empty() ? result.label : result.station;
}

// The time between two marks of the grid's time axis: a round time, some four to eight of them
// over the run, and never so close that their texts touch.
std::int64_t AxisStepMs(const ChartScale& scale, int cell) {
  const std::int64_t spanMs = scale.buckets * scale.bucketMs;
  std::int64_t stepMs = kMinuteMs;
  for (const std::int64_t minutes : {1, 2, 5, 10, 15, 20, 30, 60, 120, 180, 360, 720, 1440}) {
    stepMs = minutes * kMinuteMs;
    // At most eight steps over the run, each wide enough in pixels; the division by bucketMs is
    // multiplied out to stay in whole numbers. For 48 hours in 15-minute cells of 4 pixels, 180
    // minutes would make 16 steps, while 360 make 8, each 24 cells or 96 pixels wide.
    if (stepMs * 8 >= spanMs && stepMs * cell >= kAxisMarkSpacing * scale.bucketMs) {
      break;
    }
  }
  // Runs of weeks (journals far apart): whole days between the marks.
  while (stepMs * cell < kAxisMarkSpacing * scale.bucketMs) {
    // Ends because a cell is at least one pixel wide. With hour cells of one pixel a day has only
    // 24 pixels, so the step doubles once, to two days and 48 pixels.
    stepMs *= 2;
  }
  return stepMs;
}

// Stations by minutes in one picture: a row per log, a cell per minute (or bucket), coloured by
// the share of the typed contacts that the log missed, garbled, misfiled, logged with another
// exchange or doubled.
std::string Grid(const std::vector<LogResult>& results, const ChartScale& scale) {
  // 192 buckets get 840 / 192 = 4 pixels each. Above 840 buckets the division gives 0, and the
  // clamp keeps one pixel, so the picture grows wider instead.
  const int cell = std::clamp(static_cast<int>(kGridWidth / scale.buckets), 1, kWidestCell);
  const int width = kGridLabelWidth + cell * static_cast<int>(scale.buckets) + 64;
  const int height = kGridRowHeight * static_cast<int>(results.size()) + 24;
  const std::string faults = ListedWords(ContactFaults(ExchangesTyped(results)), "or");
  std::string svg = "<svg class=\"grid\" width=\"" + std::to_string(width) + "\" height=\"" +
                    std::to_string(height) +
                    "\" role=\"img\" aria-label=\"share of typed contacts " + faults +
                    ", by log and " + Per(scale) + "\">\n";
  for (std::size_t row = 0; row < results.size(); ++row) {
    const int y = kGridRowHeight * static_cast<int>(row);
    const std::string name = HtmlEscaped(RowName(results[row]));
    svg += "<text x=\"" + std::to_string(kGridLabelWidth - 6) + "\" y=\"" +
           std::to_string(y + kGridRowHeight - 2) + "\" text-anchor=\"end\">" + name + "</text>";
    const std::vector<MinuteTally> buckets = Buckets(results[row], scale);
    for (std::size_t column = 0; column < buckets.size(); ++column) {
      const MinuteTally& tally = buckets[column];
      svg += "<rect class=\"" + std::string(ShareClassOf(tally)) + "\" x=\"" +
             std::to_string(kGridLabelWidth + cell * static_cast<int>(column)) + "\" y=\"" +
             std::to_string(y) + "\" width=\"" + std::to_string(cell) + "\" height=\"" +
             std::to_string(kGridRowHeight) + "\"><title>" + name + " " +
             SpanText(scale, static_cast<std::int64_t>(column)) + ": " +
             std::to_string(tally.faulty) + " of " + std::to_string(tally.typed) + " typed " +
             faults + "</title></rect>";
    }
    svg += "\n";
  }
  const int bottom = kGridRowHeight * static_cast<int>(results.size());
  const std::int64_t stepMs = AxisStepMs(scale, cell);
  const std::int64_t endMs = scale.startMs + scale.buckets * scale.bucketMs;
  // Begins at the first multiple of the step from the start on: at 04:07 with steps of 30 minutes,
  // 7 are over and 23 more lead to 04:30. The outer remainder turns a whole step into 0 when the
  // start is itself a multiple. The steps up to a day divide a day evenly, so midnight UTC is
  // among the marks.
  for (std::int64_t atMs = scale.startMs + (stepMs - scale.startMs % stepMs) % stepMs;
       atMs <= endMs; atMs += stepMs) {
    const double x = kGridLabelWidth + static_cast<double>(cell) *
                                           static_cast<double>(atMs - scale.startMs) /
                                           static_cast<double>(scale.bucketMs);
    // Over a day the times of day come again: midnight is marked by its date.
    const bool dated = endMs - scale.startMs > kDayMs && atMs % kDayMs == 0;
    svg += "<text x=\"" + std::to_string(static_cast<int>(x)) + "\" y=\"" +
           std::to_string(bottom + 16) + "\" text-anchor=\"middle\">" +
           (dated ? UtcIsoText(atMs).substr(5, 5) : ClockText(atMs)) + "</text>";
  }
  svg += "<text x=\"" + std::to_string(width - 4) + "\" y=\"" + std::to_string(bottom + 16) +
         "\" text-anchor=\"end\">UTC</text></svg>\n";
  std::string legend = "<p class=\"legend\">Share of each " + Per(scale) +
                       (scale.bucketMs == kMinuteMs ? "'s" : "'") + " typed contacts " + faults +
                       ": ";
  // The keys come from the table that colours the cells; idle is not in it and is added after the
  // loop.
  for (const ShareClass& shareClass : kShareClasses) {
    legend += "<span class=\"key " + std::string(shareClass.name) + "\"></span>" +
              shareClass.legend + " ";
  }
  legend += "<span class=\"key idle\"></span>nothing typed</p>\n";
  return svg + legend;
}

// Under the opening line: what went wrong, by the kinds of fault the logs have, or that nothing
// did.
std::string Verdict(const std::vector<LogResult>& results) {
  if (!AnyFault(results)) {
    return "<p class=\"ok\">" + NothingFaultyLine(ExchangesTyped(results)) + "</p>\n";
  }
  // Any of the three sentences may be the first, so each later one adds a space only when text
  // stands before it.
  std::string verdict;
  const std::vector<std::string_view> faults = ContactFaultsIn(results);
  if (!faults.empty()) {
    verdict = "Contacts are " + ListedWords(faults, "and") + ".";
  }
  if (std::any_of(results.begin(), results.end(),
                  [](const LogResult& result) { return !result.unread.empty(); })) {
    verdict += std::string(verdict.empty() ? "" : " ") + "Some records could not be read.";
  }
  if (std::any_of(results.begin(), results.end(),
                  [](const LogResult& result) { return result.exchangeUnchecked; })) {
    verdict +=
        std::string(verdict.empty() ? "" : " ") + "The exchange could not be checked in some logs.";
  }
  return "<p class=\"bad\">" + verdict + "</p>\n";
}

std::string Cell(const std::string& text, bool bad = false) {
  return std::string(bad ? "<td class=\"bad\">" : "<td>") + text + "</td>";
}

// Here bad only permits the red: a count of 0 stays plain, so callers can pass true for a whole
// column of faults.
std::string Cell(std::int64_t number, bool bad = false) {
  return Cell(std::to_string(number), bad && number > 0);
}

}  // namespace

// Passes the text through Printable, then replaces the five characters that have a meaning in
// markup. The quotes count among them because the result also goes into attributes such as
// aria-label. Apply it only once: a second pass would escape the ampersands of the first, and the
// entities would show on the page.
std::string HtmlEscaped(const std::string& text) {
  std::string escaped;
  for (char c : Printable(text)) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      case '\'': escaped += "&#39;"; break;
      default: escaped.push_back(c);
    }
  }
  return escaped;
}

std::string HtmlReport(const CheckSummary& summary, const std::vector<LogResult>& results) {
  const std::string title = summary.replayed.empty()
                                ? std::string("Vorkaple run check")
                                : HtmlEscaped("Vorkaple run check: replay of " + summary.replayed);
  // The class names here must match those the builders write into the page. The grid's colours
  // stand twice, as fill for the cells and as background for the legend's keys, and have to be
  // changed together.
  std::string html =
      "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
      "<title>" +
      title +
      "</title><style>\n"
      "body{font-family:sans-serif;margin:1.5em;color:#222}"
      "table{border-collapse:collapse}td,th{padding:.2em .7em;border-bottom:1px solid #ddd}"
      "td{text-align:right}td:first-child,td:nth-child(2){text-align:left}"
      ".bad{color:#b00;font-weight:bold}.ok{color:#070;font-weight:bold}"
      "figure{margin:1em 0}svg{font-size:11px}svg text{fill:#555}"
      ".frame{fill:none;stroke:#ccc}.typed{fill:none;stroke:#999;stroke-width:2}"
      ".logged{fill:none;stroke:#1565c0;stroke-width:1.5}"
      ".step{stroke:#e65100;stroke-dasharray:4 3}"
      ".typed-key{color:#777}.logged-key{color:#1565c0}"
      ".grid rect{stroke:#fff;stroke-width:.5}.idle{fill:#eee}.s0{fill:#cfe8cf}.s1{fill:#fdd49e}"
      ".s2{fill:#fc8d59}.s3{fill:#e34a33}.s4{fill:#990000}"
      ".key{display:inline-block;width:1em;height:1em;margin:0 .3em 0 .8em;vertical-align:middle}"
      ".key.idle{background:#eee}.key.s0{background:#cfe8cf}.key.s1{background:#fdd49e}"
      ".key.s2{background:#fc8d59}.key.s3{background:#e34a33}.key.s4{background:#990000}"
      "summary{cursor:pointer;font-weight:bold;margin:1em 0}\n"
      "</style></head><body>\n<h1>" +
      title + "</h1>\n<p>" + HtmlEscaped(SummaryLine(summary, results.size())) + ".</p>\n";
  html += Verdict(results);
  ChartScale scale = ScaleOf(results);
  // Needed before the charts are built, as Chart draws the marks from the scale; the grid does not
  // show them.
  scale.stepMarks = summary.stepMarks;
  html += "<h2>Where and when</h2>\n" + Grid(results, scale) + "<h2>Logs</h2>\n";
  // Decides for the header and for each row alike, so that the columns stay in line; without
  // exchanges a row's cell is an empty string.
  const bool exchanges = ExchangesTyped(results);
  html += std::string(
              "<table><tr><th>log</th><th>station</th><th>typed</th><th>found</th><th>missing</th>"
              "<th>garbled</th><th>misfiled</th>") +
          (exchanges ? "<th>exchange</th>" : "") +
          "<th>doubled</th><th>extra</th><th>unread</th></tr>\n";
  for (const LogResult& result : results) {
    std::string exchangeCell;
    if (exchanges) {
      // A log whose exchange was not checked says so in red instead of showing a count.
      exchangeCell =
          result.exchangeUnchecked ? Cell("unchecked", true) : Cell(result.ExchangeCount(), true);
    }
    // Typed, found and extra stay plain at any number; the other counts turn red above 0.
    html += "<tr>" + Cell(HtmlEscaped(result.label)) + Cell(HtmlEscaped(result.station)) +
            Cell(result.typed) + Cell(result.found) + Cell(result.MissingCount(), true) +
            Cell(result.GarbledCount(), true) + Cell(result.MisfiledCount(), true) + exchangeCell +
            Cell(result.doubled, true) + Cell(result.extra) +
            Cell(static_cast<std::int64_t>(result.unread.size()), true) + "</tr>\n";
  }
  html += "</table>\n";
  if (!summary.undelivered.empty()) {
    html +=
        "<h2>Never delivered</h2>\n<p>Not missing: these contacts never reached their logger, "
        "Vorkaple's or this PC's problem, not the loggers'. Undelivered: the system refused a "
        "character; refused: the logger ran above Vorkaple or did not respond, and nothing was "
        "typed.</p>\n<table><tr><th>station</th><th>undelivered</th><th>refused</th>"
        "<th>last reason</th></tr>\n";
    for (const DeliveryTally& tally : TallyByStation(summary.undelivered)) {
      // The reason is written without Cell because it needs its own alignment: the styles set only
      // the first two columns of a table to the left.
      html += "<tr>" + Cell(HtmlEscaped(tally.station)) + Cell(tally.undelivered, true) +
              Cell(tally.refused, true) + "<td style=\"text-align:left\">" +
              HtmlEscaped(tally.lastReason) + "</td></tr>\n";
    }
    html += "</table>\n";
  }

  // Collected apart from the page, as the number of logs decides whether the charts go under a
  // heading or into a fold.
  std::string charts;
  for (const LogResult& result : results) {
    charts += Chart(result, scale);
  }
  if (results.size() > kChartsShown) {
    html += "<details><summary>Contacts per " + Per(scale) +
            " of each log, typed against logged (" + std::to_string(results.size()) +
            " charts)</summary>\n" + charts + "</details>\n";
  } else {
    html += "<h2>Contacts over the run</h2>\n" + charts;
  }
  html += HtmlContactLists(results);
  std::string unread;
  for (const LogResult& result : results) {
    for (const std::string& line : UnreadLines(result)) {
      unread += "<li>" + HtmlEscaped(result.label) + ", " + HtmlEscaped(line) + "</li>\n";
    }
  }
  if (!unread.empty()) {
    html += "<h2>Unread records, not checked</h2>\n<ul>\n" + unread + "</ul>\n";
  }
  const std::vector<std::string> notes = Notes(summary, results);
  if (!notes.empty()) {
    html += "<h2>Notes</h2>\n<ul>\n";
    for (const std::string& note : notes) {
      html += "<li>" + HtmlEscaped(note) + "</li>\n";
    }
    html += "</ul>\n";
  }
  return html + "</body></html>\n";
}

}  // namespace reconcile

#include "reconcile/html_report.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "base/utc_time.h"
#include "reconcile/delivery.h"

namespace reconcile {

namespace {

constexpr std::int64_t kMinuteMs = 60 * 1000;
constexpr std::int64_t kMaxBars = 600;  // a longer run gets wider buckets than a minute
constexpr int kChartWidth = 720;
constexpr int kChartHeight = 110;
constexpr int kMargin = 36;

// The span of the run: from the first to the last contact typed for any log.
struct ChartScale {
  std::int64_t startMs = 0;
  std::int64_t bucketMs = kMinuteMs;
  std::int64_t buckets = 1;
  std::vector<StepMark> stepMarks;
};

ChartScale ScaleOf(const std::vector<LogResult>& results) {
  std::int64_t first = std::numeric_limits<std::int64_t>::max();
  std::int64_t last = std::numeric_limits<std::int64_t>::min();
  for (const LogResult& result : results) {
    for (const TypedContact& contact : result.expected) {
      first = std::min(first, contact.utcMs);
      last = std::max(last, contact.utcMs);
    }
  }
  ChartScale scale;
  if (first > last) {
    return scale;
  }
  scale.startMs = first - first % kMinuteMs;
  const std::int64_t minutes = (last - scale.startMs) / kMinuteMs + 1;
  scale.bucketMs = kMinuteMs * ((minutes + kMaxBars - 1) / kMaxBars);
  scale.buckets = (last - scale.startMs) / scale.bucketMs + 1;
  return scale;
}

template <typename Contact>
std::vector<int> Counts(const std::vector<Contact>& contacts, const ChartScale& scale) {
  std::vector<int> counts(static_cast<std::size_t>(scale.buckets), 0);
  for (const Contact& contact : contacts) {
    if (contact.utcMs >= scale.startMs) {
      const std::int64_t bucket = (contact.utcMs - scale.startMs) / scale.bucketMs;
      if (bucket < scale.buckets) {
        ++counts[static_cast<std::size_t>(bucket)];
      }
    }
  }
  return counts;
}

std::string Polyline(const std::vector<int>& counts, int top, const char* style) {
  const double step =
      static_cast<double>(kChartWidth - 2 * kMargin) / static_cast<double>(counts.size());
  const double height = kChartHeight - 2.0 * kMargin / 2;
  std::string points;
  char point[48];
  for (std::size_t i = 0; i < counts.size(); ++i) {
    const double y = kMargin / 2.0 + height - height * counts[i] / std::max(top, 1);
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
  const std::vector<int> typed = Counts(result.expected, scale);
  const std::vector<int> logged = Counts(result.loggedByTime, scale);
  const int top = std::max(*std::max_element(typed.begin(), typed.end()),
                           *std::max_element(logged.begin(), logged.end()));
  const std::string per = scale.bucketMs == kMinuteMs
                              ? "minute"
                              : std::to_string(scale.bucketMs / kMinuteMs) + " minutes";
  std::string svg = "<svg width=\"" + std::to_string(kChartWidth) + "\" height=\"" +
                    std::to_string(kChartHeight) + "\" role=\"img\" aria-label=\"contacts per " +
                    per + " of " + HtmlEscaped(result.label) + "\">";
  svg += "<rect x=\"" + std::to_string(kMargin) + "\" y=\"" + std::to_string(kMargin / 2) +
         "\" width=\"" + std::to_string(kChartWidth - 2 * kMargin) + "\" height=\"" +
         std::to_string(kChartHeight - kMargin) + "\" class=\"frame\"/>";
  svg += StepMarks(scale) + Polyline(typed, top, "typed") + Polyline(logged, top, "logged");
  const std::string end = UtcIsoText(scale.startMs + scale.buckets * scale.bucketMs).substr(11, 5);
  svg += "<text x=\"" + std::to_string(kMargin) + "\" y=\"" + std::to_string(kChartHeight - 4) +
         "\">" + UtcIsoText(scale.startMs).substr(11, 5) + "</text>";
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

std::string Cell(const std::string& text, bool bad = false) {
  return std::string(bad ? "<td class=\"bad\">" : "<td>") + text + "</td>";
}

std::string Cell(std::int64_t number, bool bad = false) {
  return Cell(std::to_string(number), bad && number > 0);
}

}  // namespace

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
  std::string html =
      "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
      "<title>Vorkaple run check</title><style>\n"
      "body{font-family:sans-serif;margin:1.5em;color:#222}"
      "table{border-collapse:collapse}td,th{padding:.2em .7em;border-bottom:1px solid #ddd}"
      "td{text-align:right}td:first-child,td:nth-child(2){text-align:left}"
      ".bad{color:#b00;font-weight:bold}.ok{color:#070;font-weight:bold}"
      "figure{margin:1em 0}svg{font-size:11px}svg text{fill:#555}"
      ".frame{fill:none;stroke:#ccc}.typed{fill:none;stroke:#999;stroke-width:2}"
      ".logged{fill:none;stroke:#1565c0;stroke-width:1.5}"
      ".step{stroke:#e65100;stroke-dasharray:4 3}"
      ".typed-key{color:#777}.logged-key{color:#1565c0}\n"
      "</style></head><body>\n<h1>Vorkaple run check</h1>\n<p>" +
      HtmlEscaped(SummaryLine(summary, results.size())) + ".</p>\n";
  html += AnyFault(results) ? "<p class=\"bad\">Contacts are missing, garbled or doubled.</p>\n"
                            : "<p class=\"ok\">Nothing is missing, garbled or doubled.</p>\n";
  html +=
      "<table><tr><th>log</th><th>station</th><th>typed</th><th>found</th><th>missing</th>"
      "<th>garbled</th><th>doubled</th><th>extra</th></tr>\n";
  for (const LogResult& result : results) {
    html += "<tr>" + Cell(HtmlEscaped(result.label)) + Cell(HtmlEscaped(result.station)) +
            Cell(result.typed) + Cell(result.found) +
            Cell(static_cast<std::int64_t>(result.missing.size()), true) +
            Cell(static_cast<std::int64_t>(result.garbled.size()), true) +
            Cell(result.doubled, true) + Cell(result.extra) + "</tr>\n";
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
      html += "<tr>" + Cell(HtmlEscaped(tally.station)) + Cell(tally.undelivered, true) +
              Cell(tally.refused, true) + "<td style=\"text-align:left\">" +
              HtmlEscaped(tally.lastReason) + "</td></tr>\n";
    }
    html += "</table>\n";
  }

  std::string missing;
  std::string garbled;
  for (const LogResult& result : results) {
    for (const TypedContact& contact : result.missing) {
      missing += "<li>" + UtcIsoText(contact.utcMs) + " " + HtmlEscaped(contact.station) + " <b>" +
                 HtmlEscaped(contact.call) + "</b> not in " + HtmlEscaped(result.label) + "</li>\n";
    }
    for (const GarbledContact& contact : result.garbled) {
      garbled += "<li>" + UtcIsoText(contact.typed.utcMs) + " " +
                 HtmlEscaped(contact.typed.station) + " <b>" + HtmlEscaped(contact.typed.call) +
                 "</b> logged as <b>" + HtmlEscaped(contact.logged.call) + "</b> in " +
                 HtmlEscaped(result.label) + "</li>\n";
    }
  }
  html += "<h2>Contacts over the run</h2>\n";
  ChartScale scale = ScaleOf(results);
  scale.stepMarks = summary.stepMarks;
  for (const LogResult& result : results) {
    html += Chart(result, scale);
  }
  if (!missing.empty()) {
    html += "<h2>Missing</h2>\n<ul>\n" + missing + "</ul>\n";
  }
  if (!garbled.empty()) {
    html += "<h2>Garbled</h2>\n<ul>\n" + garbled + "</ul>\n";
  }
  return html + "</body></html>\n";
}

}  // namespace reconcile

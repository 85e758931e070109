/*
 * Builds the text lines of the record, reads them back and writes them to a file. The builders
 * start from Head, which sets down time, station and event, and add the fields of their event.
 * ParseRecordLine undoes Head and leaves the remainder to ParseEntryFields or ParseSyncedFields,
 * so a change to a builder's field order needs the same change in its parser. Parsed fields are
 * views into the caller's text, which must outlive them. The line end belongs to
 * RecordFile::Write, not to the builders.
 */
#include "stationsim/record.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>

#include "base/utc_time.h"

namespace stationsim {

namespace {

// Reads a number and the blank after it off the front of text; false when text does not begin
// so.
template <typename Number>
bool TakeNumberAndBlank(std::string_view& text, Number& number) {
  const char* const end = text.data() + text.size();
  const auto [after, status] = std::from_chars(text.data(), end, number);
  // A number that ends the text fails as well, because the blank is required: "12 3 x" gives 12
  // and leaves "3 x", while "12" alone is refused. On failure text is not shortened, though number
  // may already be set. The test against end must come before *after is read.
  if (status != std::errc() || after == end || *after != ' ') {
    return false;
  }
  text.remove_prefix(static_cast<std::size_t>(after + 1 - text.data()));
  return true;
}

// The event is added as given. Callers with a field to follow put the blank in it ("open ") or add
// it themselves, and TotalLine even passes its first field along.
std::string Head(std::int64_t ms, int station, std::string_view event) {
  return std::to_string(ms) + " " + std::to_string(station) + " " + std::string(event);
}

std::string CountFields(const StationCounts& counts) {
  // The fields start with a blank, so the result can be joined straight onto a line. SummaryLine
  // and TotalLine share it, which keeps their counts in the same order.
  return " contacts=" + std::to_string(counts.contacts.Count()) +
         " chars=" + std::to_string(counts.chars) + " cutoffs=" + std::to_string(counts.cutOffs) +
         " rate=" + FormatRate(counts.contacts.RatePerHour());
}

}  // namespace

std::string FormatRate(double ratePerHour) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", ratePerHour);
  return text;
}

std::string ClockLine(std::int64_t utcStartMs) {
  return Head(0, 0, kClockEvent) + " " + UtcIsoText(utcStartMs);
}

std::string OpenLine(std::int64_t ms, int station, std::string_view title) {
  return Head(ms, station, "open ") + std::string(title);
}

std::string ReadyLine(std::int64_t ms, int stations) {
  return Head(ms, 0, "ready ") + std::to_string(stations);
}

std::string CharLine(std::int64_t ms, int station, unsigned char code) {
  return Head(ms, station, "char ") + std::to_string(code);
}

std::string EntryRecordLine(std::int64_t ms, int station, const Entry& entry) {
  std::string line = Head(ms, station, "entry ") + std::string(EntryKindName(entry.kind));
  // The blank is added only together with a text, so an empty entry ends at its kind, without a
  // trailing blank.
  if (!entry.text.empty()) {
    line += " " + entry.text;
  }
  return line;
}

std::string SyncedLine(std::int64_t ms, int station, int from, const LoggedContact& contact) {
  std::string line = Head(ms, station, kSyncedEvent) + " " + std::to_string(from) + " " +
                     std::to_string(contact.ms) + " " + contact.band + " " + contact.mode + " " +
                     contact.call;
  if (!contact.exchange.empty()) {
    line += " " + contact.exchange;
  }
  return line;
}

std::string CloseLine(std::int64_t ms, int station) { return Head(ms, station, "close"); }

std::string SummaryLine(std::int64_t ms, int station, const Station& state, bool withDropped,
                        bool withGarbledExchanges) {
  std::string line = Head(ms, station, "summary") + CountFields(state.Counts()) +
                     " band=" + state.Band() + " mode=" + state.Mode();
  // The order is fixed, dropped before garbled-exchanges, as the usage text describes the line.
  if (withDropped) {
    line += " dropped=" + std::to_string(state.Counts().dropped);
  }
  if (withGarbledExchanges) {
    line += " garbled-exchanges=" + std::to_string(state.Counts().garbledExchanges);
  }
  return line;
}

std::string TotalLine(std::int64_t ms, int stations, const StationCounts& total) {
  return Head(ms, 0, "total stations=") + std::to_string(stations) + CountFields(total);
}

std::optional<RecordLine> ParseRecordLine(std::string_view line) {
  RecordLine parsed;
  std::string_view tail = line;
  // The second call relies on the first having cut the time off tail. In "120 3 char 75" they take
  // 120 and 3 and leave "char 75", which splits into the event "char" and the rest "75".
  if (!TakeNumberAndBlank(tail, parsed.ms) || !TakeNumberAndBlank(tail, parsed.station)) {
    return std::nullopt;
  }
  const std::size_t blank = tail.find(' ');
  parsed.event = tail.substr(0, blank);
  // Two blanks after the station number put a blank at the front of tail, which gives an empty
  // event and is refused here.
  if (parsed.event.empty()) {
    return std::nullopt;
  }
  parsed.rest = blank == std::string_view::npos ? std::string_view() : tail.substr(blank + 1);
  return parsed;
}

std::vector<std::optional<RecordLine>> ParseRecordLines(std::string_view text) {
  std::vector<std::optional<RecordLine>> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    // For a last line without LF, find gives npos and min turns it into the text's size. at then
    // moves past the end and the loop stops. A closing LF adds no extra line, but an empty line in
    // between yields a nullopt, so positions still match line numbers.
    const std::size_t end = std::min(text.find('\n', at), text.size());
    lines.push_back(ParseRecordLine(text.substr(at, end - at)));
    at = end + 1;
  }
  return lines;
}

EntryFields ParseEntryFields(std::string_view rest) {
  const std::size_t blank = rest.find(' ');
  if (blank == std::string_view::npos) {
    return {rest, {}};
  }
  return {rest.substr(0, blank), rest.substr(blank + 1)};
}

std::optional<SyncedFields> ParseSyncedFields(std::string_view rest) {
  SyncedFields fields;
  std::string_view tail = rest;
  if (!TakeNumberAndBlank(tail, fields.from) || !TakeNumberAndBlank(tail, fields.ms)) {
    return std::nullopt;
  }
  const std::size_t bandEnd = tail.find(' ');
  // For "20 CW K1ABC 599" bandEnd is 2 and modeEnd is 5, so the mode has 5 - 2 - 1 = 2 characters.
  // The second search is skipped when the first found nothing, since npos + 1 would wrap to 0 and
  // search from the start again.
  const std::size_t modeEnd =
      bandEnd == std::string_view::npos ? bandEnd : tail.find(' ', bandEnd + 1);
  if (bandEnd == 0 || modeEnd == std::string_view::npos || modeEnd == bandEnd + 1) {
    return std::nullopt;
  }
  fields.band = tail.substr(0, bandEnd);
  fields.mode = tail.substr(bandEnd + 1, modeEnd - bandEnd - 1);
  const ContactText contact = SplitContact(tail.substr(modeEnd + 1));
  fields.call = contact.call;
  fields.exchange = contact.exchange;
  return fields;
}

std::string_view StationNameInTitle(std::string_view title) {
  // Searching from the back skips a "[" in the contest text. As the title ends with "]", that
  // bracket lies after open and the length below cannot wrap. "TL - Contest [STN3 op:Ann]" gives
  // the tag "STN3 op:Ann" and then "STN3".
  const std::size_t open = title.rfind('[');
  if (open == std::string_view::npos || !title.ends_with(']')) {
    return {};
  }
  std::string_view tag = title.substr(open + 1, title.size() - open - 2);
  return tag.substr(0, tag.find(" op:"));
}

std::unique_ptr<RecordFile> RecordFile::Create(const std::string& path, std::string& error) {
  // Binary, so that every line ends with LF alone on every system.
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    error = "cannot write the record '" + path + "': " + std::strerror(errno);
    return nullptr;
  }
  // The constructor is private, so std::make_unique could not call it.
  return std::unique_ptr<RecordFile>(new RecordFile(file));
}

void RecordFile::Write(std::string_view line) {
  std::FILE* file = m_file.get();
  // The steps run in order and stop at the first that fails. The failure is then kept in m_failed,
  // and a later successful write does not clear it, so callers may check Failed() once at the end.
  const bool written = std::fwrite(line.data(), 1, line.size(), file) == line.size() &&
                       std::fputc('\n', file) != EOF && std::fflush(file) == 0;
  m_failed = m_failed || !written;
}

}  // namespace stationsim

/*
 * Builds and reads back the texts a journal is made of: file names, CSV lines and the key=value
 * fields inside a line's text. Each function works on its arguments alone and keeps nothing
 * between calls. ReadJournalFileName takes apart what JournalFileName makes, and ReadJournalReplay
 * picks the replay's names and speed out of a whole start line, so a change to either writer needs
 * the same change in its reader. CSV quoting happens in JournalLineText alone; the other functions
 * make and read plain, unquoted text.
 */
#include "journal/journal_format.h"

#include <algorithm>

#include "base/text.h"
#include "base/utc_time.h"

std::string JournalFileName(const UtcTime& time, int attempt) {
  std::string name = UtcDateDigits(time) + "-" + UtcTimeDigits(time);
  if (attempt > 1) {
    name += '-';
    name += std::to_string(attempt);
  }
  name += ".csv";
  return name;
}

namespace {

// The empty text is refused by hand because all_of accepts an empty range. SpeedNumber needs this
// to turn down "2." and ".5".
bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), IsAsciiDigit);
}

}  // namespace

std::optional<JournalFileNameParts> ReadJournalFileName(std::string_view name) {
  // The length is tested first: for a shorter name, size() - 4 would wrap round and substr would
  // throw.
  if (name.size() < 4 || !EqualsIgnoringAsciiCase(name.substr(name.size() - 4), ".csv")) {
    return std::nullopt;
  }
  name.remove_suffix(4);
  // Eight digits, '-' and six digits make the 15 characters; only this shape is checked, not
  // whether the digits form a real date.
  if (name.size() < 15 || !AllDigits(name.substr(0, 8)) || name[8] != '-' ||
      !AllDigits(name.substr(9, 6))) {
    return std::nullopt;
  }
  JournalFileNameParts parts{std::string(name.substr(0, 15)), 1};
  name.remove_prefix(15);
  if (name.empty()) return parts;
  // A second attempt in the same second is "-2"; more digits than a run could need are not ours.
  if (name.size() < 2 || name.size() > 6 || name[0] != '-' || !AllDigits(name.substr(1))) {
    return std::nullopt;
  }
  // At most five digits get here, so the value is 99999 at the most and stoi can neither throw nor
  // overflow.
  parts.attempt = std::stoi(std::string(name.substr(1)));
  return parts;
}

std::string FormatJournalTime(const UtcTime& time) { return UtcIsoText(time); }

std::string JournalLineText(std::string_view time, std::string_view station, std::string_view what,
                            std::string_view text) {
  std::string line;
  AppendCsvField(line, time);
  line += ',';
  AppendCsvField(line, station);
  line += ',';
  AppendCsvField(line, what);
  line += ',';
  AppendCsvField(line, text);
  return line;
}

std::string JournalLine(const UtcTime& time, std::string_view station, std::string_view what,
                        std::string_view text) {
  return JournalLineText(FormatJournalTime(time), station, what, text) + "\r\n";
}

std::string JournalStartText(int monkeys, std::string_view pattern, std::string_view rate,
                             std::uint32_t seed, std::string_view commandLine, const ActionMix& mix,
                             ExchangeKind exchange, std::string_view replay) {
  std::string text = "monkeys=" + std::to_string(monkeys);
  text += ";pattern=";
  text += pattern;
  text += ";rate=";
  text += rate;
  text += ";seed=";
  text += std::to_string(seed);
  if (!mix.ContactOnly()) {
    text += ";mix=";
    text += ActionMixText(mix);
  }
  if (exchange != ExchangeKind::None) {
    text += ";exchange=";
    text += ExchangeKindName(exchange);
  }
  if (!replay.empty()) {
    text += ';';
    text += replay;
  }
  // The arguments are added unescaped, so a field put after them could not be told from them.
  if (!commandLine.empty()) {
    text += ";args=";
    text += commandLine;
  }
  return text;
}

namespace {

// "2010-11-27 13:42", a moment of a replayed log to its minute.
void AppendLogMinute(std::string& text, std::int64_t utcMs) {
  const std::string iso = UtcIsoText(utcMs);
  // Of "2010-11-27T13:42:05.000Z", characters 0 to 9 are the date and 11 to 15 the hour and
  // minute. The seconds are dropped, not rounded.
  text.append(iso, 0, 10);
  text += ' ';
  text.append(iso, 11, 5);
}

}  // namespace

std::string JournalReplayText(std::span<const JournaledLog> logs, double speed,
                              std::int64_t fromUtcMs) {
  std::string text;
  for (const JournaledLog& log : logs) {
    text += "replay=";
    // Marks where this name begins, so that the replacement leaves the ';' that ends each earlier
    // log's field alone.
    const std::size_t nameAt = text.size();
    text += log.name;
    std::replace(text.begin() + static_cast<std::ptrdiff_t>(nameAt), text.end(), ';', ':');
    text += '|';
    text += std::to_string(log.size);
    text += '|';
    text += log.sha256;
    text += ';';
  }
  // The speed as given: at most two decimals, without trailing zeros ("2", "0.5", "1.25").
  const auto hundredths = static_cast<std::int64_t>(speed * 100 + 0.5);
  text += "speed=";
  text += std::to_string(hundredths / 100);
  // A speed of 1.05 gives 105 hundredths and a fraction of 5, written ".05": the tenths digit
  // stays even when it is 0. A speed of 0.5 gives a fraction of 50, written ".5".
  if (const std::int64_t fraction = hundredths % 100; fraction != 0) {
    text += '.';
    text += static_cast<char>('0' + fraction / 10);
    if (fraction % 10 != 0) text += static_cast<char>('0' + fraction % 10);
  }
  text += ";from=";
  AppendLogMinute(text, fromUtcMs);
  return text;
}

namespace {

// "2", "0.5", "1.25": whole digits, then perhaps a point and digits.
bool SpeedNumber(std::string_view text) {
  // Splits at the first point, so a second one falls into the digits after it and "1.2.3" is
  // refused.
  const std::size_t point = text.find('.');
  if (point == std::string_view::npos) return AllDigits(text);
  return AllDigits(text.substr(0, point)) && AllDigits(text.substr(point + 1));
}

}  // namespace

std::optional<JournalReplay> ReadJournalReplay(std::string_view startText) {
  JournalReplay replay;
  bool speedSeen = false;
  while (!startText.empty()) {
    // The command line comes last and may hold anything, ';' too.
    if (startText.starts_with("args=")) break;
    // Without a further ';' find gives npos, which min turns into the end of the text; the last
    // field then needs no separator.
    const std::size_t end = std::min(startText.find(';'), startText.size());
    const std::string_view field = startText.substr(0, end);
    startText.remove_prefix(std::min(end + 1, startText.size()));
    if (field.starts_with("replay=")) {
      // The name may hold '|' on other systems: its size and digest are the last two parts.
      const std::string_view log = field.substr(7);
      const std::size_t digestBar = log.rfind('|');
      // A bar at 0 is refused here because digestBar - 1 would wrap round in the next search.
      if (digestBar == std::string_view::npos || digestBar == 0) return std::nullopt;
      const std::size_t sizeBar = log.rfind('|', digestBar - 1);
      // In "cqww.log|48213|9f86" the bars are at 14 and 8, which leaves "48213" as the size and
      // the first 8 characters as the name. A bar at 0 would mean an empty name.
      if (sizeBar == std::string_view::npos || sizeBar == 0 ||
          !AllDigits(log.substr(sizeBar + 1, digestBar - sizeBar - 1))) {
        return std::nullopt;
      }
      replay.names.emplace_back(log.substr(0, sizeBar));
    } else if (field.starts_with("speed=")) {
      replay.speed = field.substr(6);
      if (!SpeedNumber(replay.speed)) return std::nullopt;
      speedSeen = true;
    }
  }
  // A start line of no replay ends here too: its other fields are passed over without complaint.
  if (replay.names.empty() || !speedSeen) return std::nullopt;
  return replay;
}

std::string JournalBehindText(std::int64_t lagMs, std::int64_t logUtcMs) {
  std::string text = "lag_ms=";
  text += std::to_string(lagMs);
  text += ";at=";
  AppendLogMinute(text, logUtcMs);
  return text;
}

std::string JournalRateText(std::string_view rate) { return "rate=" + std::string(rate); }

std::string JournalRateText(std::string_view rate, std::size_t step, std::size_t steps,
                            std::int64_t seconds) {
  // RateSpans looks up the keys "rate" and "step" in this text, so they must keep their spelling.
  return JournalRateText(rate) + ";step=" + std::to_string(step) + "/" + std::to_string(steps) +
         ";seconds=" + std::to_string(seconds);
}

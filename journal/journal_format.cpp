#include "journal/journal_format.h"

#include <cstdio>

namespace {

// Numbers of fixed width; out-of-range parts of a time are the clock's fault and are only ever
// printed wider, never cut.
void AppendNumber(std::string& text, int value, int width) {
  char digits[16];
  const int length = std::snprintf(digits, sizeof digits, "%0*d", width, value);
  text.append(digits, static_cast<std::size_t>(length));
}

}  // namespace

std::string JournalFileName(const UtcTime& time, int attempt) {
  std::string name;
  AppendNumber(name, time.year, 4);
  AppendNumber(name, time.month, 2);
  AppendNumber(name, time.day, 2);
  name += '-';
  AppendNumber(name, time.hour, 2);
  AppendNumber(name, time.minute, 2);
  AppendNumber(name, time.second, 2);
  if (attempt > 1) {
    name += '-';
    name += std::to_string(attempt);
  }
  name += ".csv";
  return name;
}

std::string FormatJournalTime(const UtcTime& time) {
  std::string text;
  AppendNumber(text, time.year, 4);
  text += '-';
  AppendNumber(text, time.month, 2);
  text += '-';
  AppendNumber(text, time.day, 2);
  text += 'T';
  AppendNumber(text, time.hour, 2);
  text += ':';
  AppendNumber(text, time.minute, 2);
  text += ':';
  AppendNumber(text, time.second, 2);
  text += '.';
  AppendNumber(text, time.millisecond, 3);
  text += 'Z';
  return text;
}

void AppendCsvField(std::string& line, std::string_view field) {
  if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
    line += field;
    return;
  }
  line += '"';
  for (const char c : field) {
    if (c == '"') line += '"';
    line += c;
  }
  line += '"';
}

std::string JournalLine(const UtcTime& time, std::string_view station, std::string_view what,
                        std::string_view text) {
  std::string line = FormatJournalTime(time);
  line += ',';
  AppendCsvField(line, station);
  line += ',';
  AppendCsvField(line, what);
  line += ',';
  AppendCsvField(line, text);
  line += "\r\n";
  return line;
}

std::string JournalStartText(int monkeys, std::string_view pattern, std::string_view rate,
                             std::uint32_t seed) {
  std::string text = "monkeys=" + std::to_string(monkeys);
  text += ";pattern=";
  text += pattern;
  text += ";rate=";
  text += rate;
  text += ";seed=";
  text += std::to_string(seed);
  return text;
}

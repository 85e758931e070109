/*
 * Splits the text of a country file into lines and feeds what they hold to a CountryFileBuilder.
 * Reader has two states: outside a list a line must be a country line, inside one it is cut into
 * entries, and a ';' or a line with ':' ends the list. An entry is checked in full before it
 * reaches the builder, so a bad one costs only itself, and its line is counted as unread. Lines
 * must arrive in file order, numbered from 1, and Finish comes last.
 */
#include "data/country_file_reader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <utility>
#include <vector>

#include "base/text.h"
#include "base/whole_number.h"

namespace {

constexpr std::string_view kBlanks = " \t\r";
constexpr std::array<std::string_view, 7> kContinents = {"AF", "AN", "AS", "EU", "NA", "OC", "SA"};
constexpr std::size_t kCountryLineFields = 8;
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

std::string_view Trimmed(std::string_view text) { return Trim(text, kBlanks); }

bool IsCallText(std::string_view text, bool slashAllowed) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [slashAllowed](char c) {
    return IsAsciiLetter(c) || IsAsciiDigit(c) || (slashAllowed && c == '/');
  });
}

std::optional<int> WholeNumber(std::string_view text, int low, int high) {
  const auto value = ParseWholeNumber(Trimmed(text), low, high);
  if (!value) return std::nullopt;
  return static_cast<int>(*value);
}

std::optional<double> DecimalNumber(std::string_view text, double limit) {
  text = Trimmed(text);
  double value = 0;
  const char* end = text.data() + text.size();
  // The fixed format stops at an exponent, and the stop != end test then refuses the text, so
  // "1e2" and "12.5x" both fail.
  const auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
  // Written so that a NaN fails.
  if (text.empty() || error != std::errc() || stop != end || !(value >= -limit && value <= limit)) {
    return std::nullopt;
  }
  return value;
}

std::optional<std::string> Continent(std::string_view text) {
  text = Trimmed(text);
  // The comparison is exact, so "eu" is refused.
  if (std::find(kContinents.begin(), kContinents.end(), text) == kContinents.end()) {
    return std::nullopt;
  }
  return std::string(text);
}

bool ReadOverride(char open, std::string_view value, CountryOverrides& overrides) {
  switch (open) {
    case '(': {
      const auto zone = WholeNumber(value, 1, 40);
      if (zone) overrides.cqZone = *zone;
      return zone.has_value();
    }
    case '[': {
      const auto zone = WholeNumber(value, 1, 90);
      if (zone) overrides.ituZone = *zone;
      return zone.has_value();
    }
    case '{': {
      auto continent = Continent(value);
      if (continent) overrides.continent = std::move(*continent);
      return continent.has_value();
    }
    case '~':
      // A value that cannot be read is stored as nothing; ReadEntry then drops the entry and its
      // overrides with it.
      overrides.utcOffset = DecimalNumber(value, 24);
      return overrides.utcOffset.has_value();
    case '<': {
      const std::size_t slash = value.find('/');
      if (slash == std::string_view::npos) return false;
      overrides.latitude = DecimalNumber(value.substr(0, slash), 90);
      overrides.longitude = DecimalNumber(value.substr(slash + 1), 180);
      return overrides.latitude && overrides.longitude;
    }
    default: return false;
  }
}

char Closing(char open) {
  switch (open) {
    case '(': return ')';
    case '[': return ']';
    case '<': return '>';
    case '{': return '}';
    case '~': return '~';
    default: return '\0';
  }
}

// entry is trimmed and not empty.
bool ReadEntry(std::string_view entry, CountryFileBuilder& builder) {
  const bool exactCall = entry.front() == '=';
  if (exactCall) entry.remove_prefix(1);
  const std::size_t textEnd = std::min(entry.find_first_of("([<{~"), entry.size());
  const std::string_view text = entry.substr(0, textEnd);
  if (!IsCallText(text, exactCall)) return false;
  CountryOverrides overrides;
  std::string_view rest = entry.substr(textEnd);
  while (!rest.empty()) {
    const char close = Closing(rest.front());
    // Searching from 1 passes over the opening sign, which matters for '~', whose closing sign is
    // the same. A missing closing sign, or text after an override as in "K(5)X", refuses the
    // entry.
    const std::size_t end = close == '\0' ? std::string_view::npos : rest.find(close, 1);
    if (end == std::string_view::npos) return false;
    // "AA0(4)[7]" comes here first with rest "(4)[7]" and end 2, giving the value "4", then with
    // rest "[7]".
    if (!ReadOverride(rest.front(), rest.substr(1, end - 1), overrides)) return false;
    rest.remove_prefix(end + 1);
  }
  builder.AddListing(text, exactCall, overrides);
  return true;
}

// The country of a country line and where its list begins on the line.
std::optional<std::pair<Country, std::string_view>> ReadCountryLine(std::string_view line) {
  std::array<std::string_view, kCountryLineFields> fields;
  // Each round takes one field and its colon off the front, so what is left of line afterwards is
  // the start of the list.
  for (std::string_view& field : fields) {
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    field = Trimmed(line.substr(0, colon));
    line.remove_prefix(colon + 1);
  }
  Country country;
  country.name = std::string(fields[0]);
  const auto cqZone = WholeNumber(fields[1], 1, 40);
  const auto ituZone = WholeNumber(fields[2], 1, 90);
  auto continent = Continent(fields[3]);
  const auto latitude = DecimalNumber(fields[4], 90);
  const auto longitude = DecimalNumber(fields[5], 180);
  const auto utcOffset = DecimalNumber(fields[6], 24);
  std::string_view prefix = fields[7];
  country.waeListOnly = prefix.starts_with('*');
  // A lone '*' leaves an empty prefix, which IsCallText refuses below.
  if (country.waeListOnly) prefix.remove_prefix(1);
  if (country.name.empty() || !cqZone || !ituZone || !continent || !latitude || !longitude ||
      !utcOffset || !IsCallText(prefix, true)) {
    return std::nullopt;
  }
  country.cqZone = *cqZone;
  country.ituZone = *ituZone;
  country.continent = std::move(*continent);
  country.latitude = *latitude;
  country.longitude = *longitude;
  country.utcOffset = *utcOffset;
  country.primaryPrefix = std::string(prefix);
  return std::pair{std::move(country), line};
}

std::string ShownLine(std::string_view line) {
  line = Trimmed(line);
  std::string shown(line.substr(0, kUnreadLineShown));
  for (char& c : shown) {
    // Bytes above 127 are caught whether char is signed (below ' ') or not (above '~').
    if (c < ' ' || c > '~') c = '?';
  }
  if (line.size() > kUnreadLineShown) shown += "...";
  return shown;
}

class Reader {
 public:
  void Line(std::size_t number, std::string_view line) {
    if (Trimmed(line).empty()) return;
    // No entry can hold a ':', so one here means that the list was not ended by a ';'. The list is
    // closed first, so that the line is then read as a country line.
    if (m_inList && line.find(':') != std::string_view::npos) EndUnendedList();
    if (m_inList) {
      ReadList(number, line, line);
      return;
    }
    auto country = ReadCountryLine(line);
    if (!country) {
      // m_inList stays false, so the list lines that follow are tried as country lines and counted
      // too.
      CountUnread(number, line);
      return;
    }
    m_builder.AddCountry(std::move(country->first));
    m_inList = true;
    m_countryLine = number;
    m_countryLineText = line;
    m_countryLineCounted = false;
    ReadList(number, line, country->second);
  }

  CountryFileRead Finish() && {
    if (m_inList) EndUnendedList();
    m_read.file = std::move(m_builder).Build();
    return std::move(m_read);
  }

 private:
  // list is the part of line that belongs to the list.
  void ReadList(std::size_t number, std::string_view line, std::string_view list) {
    const std::size_t end = list.find(';');
    std::string_view entries = list.substr(0, end);
    bool unread = end != std::string_view::npos && !Trimmed(list.substr(end + 1)).empty();
    while (true) {
      const std::size_t comma = entries.find(',');
      const std::string_view entry = Trimmed(entries.substr(0, comma));
      if (!entry.empty()) {
        if (!ReadEntry(entry, m_builder)) unread = true;
      }
      // The test comes after the entry is read because the last one has no comma; going on would
      // wrap npos + 1 to 0 and read it again without end.
      if (comma == std::string_view::npos) break;
      entries.remove_prefix(comma + 1);
    }
    if (end != std::string_view::npos) m_inList = false;
    if (unread) CountUnread(number, line);
  }

  void EndUnendedList() {
    // The country line may have been counted already for a bad entry of its own; m_lastCounted
    // cannot tell, as later list lines move it on.
    if (!m_countryLineCounted) CountUnread(m_countryLine, m_countryLineText);
    m_inList = false;
  }

  void CountUnread(std::size_t number, std::string_view line) {
    if (number == m_lastCounted) return;
    if (number == m_countryLine) m_countryLineCounted = true;
    m_lastCounted = std::max(m_lastCounted, number);
    ++m_read.unreadLines;
    if (m_read.firstUnreadLine == 0 || number < m_read.firstUnreadLine) {
      m_read.firstUnreadLine = number;
      m_read.firstUnread = ShownLine(line);
    }
  }

  CountryFileRead m_read;
  CountryFileBuilder m_builder;
  bool m_inList = false;
  std::size_t m_countryLine = 0;
  // A view into the bytes given to ReadCountryFile, which must outlive the reader.
  std::string_view m_countryLineText;
  bool m_countryLineCounted = false;
  std::size_t m_lastCounted = 0;
};

}  // namespace

CountryFileRead ReadCountryFile(std::string_view bytes) {
  Reader reader;
  std::size_t number = 0;
  // Left in, the mark would become part of the first country's name.
  if (bytes.starts_with(kUtf8ByteOrderMark)) bytes.remove_prefix(kUtf8ByteOrderMark.size());
  while (!bytes.empty()) {
    const std::size_t lineFeed = bytes.find('\n');
    reader.Line(++number, bytes.substr(0, lineFeed));
    // A last line without a line feed has just been passed on whole.
    if (lineFeed == std::string_view::npos) break;
    bytes.remove_prefix(lineFeed + 1);
  }
  return std::move(reader).Finish();
}

#include "reconcile/adif_reader.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "base/text.h"
#include "base/utc_time.h"

namespace reconcile {

namespace {

constexpr std::size_t kMaxLengthDigits = 9;

// Names that, after a '<', show that a field's data has run into the next tag.
constexpr std::string_view kTagNames[] = {
    "CALL",       "QSO_DATE",   "TIME_ON",    "TIME_OFF",         "QSO_DATE_OFF", "BAND",
    "MODE",       "SUBMODE",    "FREQ",       "RST_SENT",         "RST_RCVD",     "NAME",
    "QTH",        "COMMENT",    "NOTES",      "OPERATOR",         "STX",          "SRX",
    "STX_STRING", "SRX_STRING", "GRIDSQUARE", "STATION_CALLSIGN", "CONTEST_ID",   "TX_PWR",
    "EOR",        "EOH"};
constexpr std::size_t kLongestTagName = 16;

enum class Field { Call, Date, Time, Band, Mode, Other };

// The fields that make a record a contact; a fragment holding one is a record cut off.
bool IsContactField(Field field) {
  return field == Field::Call || field == Field::Date || field == Field::Time;
}

Field FieldOf(std::string_view name) {
  if (EqualsIgnoringAsciiCase(name, "CALL")) return Field::Call;
  if (EqualsIgnoringAsciiCase(name, "QSO_DATE")) return Field::Date;
  if (EqualsIgnoringAsciiCase(name, "TIME_ON")) return Field::Time;
  if (EqualsIgnoringAsciiCase(name, "BAND")) return Field::Band;
  if (EqualsIgnoringAsciiCase(name, "MODE")) return Field::Mode;
  return Field::Other;
}

bool IsDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A field name may hold anything but what ADIF forbids, and no line end.
bool IsFieldName(std::string_view name) {
  return !name.empty() && name.front() != ' ' && name.back() != ' ' &&
         name.find_first_of(",:<>{}\r\n") == std::string_view::npos;
}

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// True when only blanks lie between at and the next tag or the end of the text.
bool BeforeTag(std::string_view text, std::size_t at) {
  while (at < text.size() && IsBlank(text[at])) {
    ++at;
  }
  return at == text.size() || text[at] == '<';
}

// Where count UTF-8 characters from at end; npos when the text ends first.
std::size_t CharactersEnd(std::string_view text, std::size_t at, std::size_t count) {
  for (std::size_t n = 0; n < count; ++n) {
    if (at >= text.size()) {
      return std::string_view::npos;
    }
    ++at;
    while (at < text.size() && IsContinuation(text[at])) {
      ++at;
    }
  }
  return at;
}

// The length of the tag's opening ("<QSO_DATE:" or "<EOR>") when a known tag begins at at.
std::size_t KnownTagAt(std::string_view text, std::size_t at) {
  const std::string_view rest = text.substr(at + 1, kLongestTagName + 1);
  const std::size_t end = rest.find_first_of(":>");
  if (end == std::string_view::npos) {
    return 0;
  }
  const std::string_view name = rest.substr(0, end);
  const bool marker = rest[end] == '>';
  for (const std::string_view known : kTagNames) {
    if (EqualsIgnoringAsciiCase(name, known) && marker == (known == "EOR" || known == "EOH")) {
      return end + 2;
    }
  }
  return 0;
}

// The fields of the record being read.
struct PendingRecord {
  int line = 0;                    // where its first field is; 0 while it has none
  bool holdsContactField = false;  // CALL, QSO_DATE or TIME_ON
  std::optional<std::string_view> call;
  std::optional<std::string_view> date;
  std::optional<std::string_view> time;
  std::string_view band;
  std::string_view mode;
};

class AdifParser {
 public:
  AdifParser(std::string_view text, const std::string& file) : m_text(text), m_file(file) {
    m_log.label = file;
  }

  StationLog Read() {
    while (FindTag()) {
      const std::size_t tagStart = m_at;
      const std::size_t close = Next('>', m_at);
      if (close == std::string_view::npos) {
        const std::string_view rest = m_text.substr(m_at + 1);
        if (m_record.holdsContactField || IsContactField(FieldOf(rest.substr(0, rest.find(':'))))) {
          FailCutOff();
        }
        break;  // an unfinished tag after the last record
      }
      const std::string_view tag = m_text.substr(m_at + 1, close - m_at - 1);
      m_at = close + 1;
      const std::size_t colon = tag.find(':');
      const std::string_view name = tag.substr(0, colon);
      if (!IsFieldName(name)) {
        m_at = tagStart;
        Fail("a bad tag '<" + std::string(tag.substr(0, 40)) +
             ">': a field name cannot be empty, hold , : < > { } or a line end, or begin or end "
             "with a blank");
      }
      if (colon == std::string_view::npos) {
        TakeMarker(name);
        continue;
      }
      std::string_view lengthText = tag.substr(colon + 1);
      lengthText = lengthText.substr(0, lengthText.find(':'));
      std::size_t length = 0;
      if (!IsDigits(lengthText) || lengthText.size() > kMaxLengthDigits) {
        m_at = tagStart;
        Fail("the field " + AsciiUpper(name) + " has a bad length '" +
             std::string(lengthText.substr(0, 20)) + "'");
      }
      std::from_chars(lengthText.data(), lengthText.data() + lengthText.size(), length);
      const Field field = FieldOf(name);
      if (length > m_text.size() - m_at) {
        if (IsContactField(field) || m_record.holdsContactField) {
          m_at = tagStart;
          FailCutOff();
        }
        break;  // a field after the last record, such as an end-of-file marker
      }
      const std::size_t end = DataEnd(length);
      CheckEndsBeforeNextTag(name, length, tagStart, end);
      TakeField(field, m_text.substr(m_at, end - m_at), tagStart);
      m_at = end;
    }
    if (m_record.holdsContactField) {
      FailCutOff();
    }
    return std::move(m_log);
  }

 private:
  bool FindTag() {
    m_at = Next('<', m_at);
    return m_at != std::string_view::npos;
  }

  // Tags lie a few bytes apart, where a plain loop is quicker than a library search.
  std::size_t Next(char c, std::size_t from) const {
    for (std::size_t at = from; at < m_text.size(); ++at) {
      if (m_text[at] == c) {
        return at;
      }
    }
    return std::string_view::npos;
  }

  // Offsets are asked for in order, so the count goes on from the last one.
  int LineAt(std::size_t offset) {
    if (offset < m_countedTo) {
      m_countedTo = 0;
      m_line = 1;
    }
    m_line +=
        static_cast<int>(std::count(m_text.begin() + static_cast<std::ptrdiff_t>(m_countedTo),
                                    m_text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
    m_countedTo = offset;
    return m_line;
  }

  [[noreturn]] void Fail(const std::string& what) {
    throw UnusableInput(m_file, LineAt(m_at), what);
  }

  [[noreturn]] void FailCutOff() {
    const int line = m_record.line > 0 ? m_record.line : LineAt(m_at);
    throw UnusableInput(m_file, line,
                        "the file ends inside a record, before its <EOR> (is it cut off?)");
  }

  // Where the data of a field of length bytes ends: after length characters instead when the
  // log counted characters (see ReadAdif).
  std::size_t DataEnd(std::size_t length) {
    const std::size_t byBytes = m_at + length;
    const std::string_view data = m_text.substr(m_at, length);
    if (std::all_of(data.begin(), data.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
      return byBytes;
    }
    const std::size_t byCharacters = CharactersEnd(m_text, m_at, length);
    if (byCharacters == std::string_view::npos || byCharacters == byBytes) {
      return byBytes;
    }
    const bool cutsCharacter = byBytes < m_text.size() && IsContinuation(m_text[byBytes]);
    if (cutsCharacter || (BeforeTag(m_text, byCharacters) && !BeforeTag(m_text, byBytes))) {
      ++m_log.characterLengths;
      return byCharacters;
    }
    return byBytes;
  }

  // A known tag that begins inside the data and reaches past its end: the length is too long.
  void CheckEndsBeforeNextTag(std::string_view name, std::size_t length, std::size_t tagStart,
                              std::size_t end) {
    const std::size_t from = end - std::min(end - m_at, kLongestTagName + 2);
    for (std::size_t at = m_text.find('<', from); at < end; at = m_text.find('<', at + 1)) {
      const std::size_t opening = KnownTagAt(m_text, at);
      if (opening > 0 && at + opening > end) {
        const std::string_view data = m_text.substr(m_at, end - m_at);
        m_at = tagStart;
        Fail("the data of " + AsciiUpper(name) + " runs into the next tag '" +
             std::string(m_text.substr(at, opening)) + "': its length " + std::to_string(length) +
             " is too long" +
             (data.find('\n') != std::string_view::npos
                  ? " (does it count CR LF line ends where the file has LF?)"
                  : ""));
      }
    }
  }

  void TakeMarker(std::string_view name) {
    if (EqualsIgnoringAsciiCase(name, "EOH")) {
      m_record = {};  // the header's fields
    } else if (EqualsIgnoringAsciiCase(name, "EOR")) {
      if (m_record.line > 0) {
        Finish();
      }
      m_record = {};
    }
    // Any other tag without a length carries no data and is skipped.
  }

  void TakeField(Field field, std::string_view data, std::size_t tagStart) {
    if (m_record.line == 0) {
      m_record.line = LineAt(tagStart);
    }
    switch (field) {
      case Field::Call: m_record.call = TrimBlanks(data); break;
      case Field::Date: m_record.date = data; break;
      case Field::Time: m_record.time = data; break;
      case Field::Band: m_record.band = TrimBlanks(data); break;
      case Field::Mode: m_record.mode = TrimBlanks(data); break;
      case Field::Other: return;
    }
    m_record.holdsContactField = m_record.holdsContactField || IsContactField(field);
  }

  void Finish() {
    const int line = m_record.line;
    if (!m_record.call || m_record.call->empty()) {
      m_log.unread.push_back({line, "a record without a CALL"});
      return;
    }
    const std::string call(*m_record.call);
    const auto midnight = m_record.date ? ParseDateDigits(*m_record.date) : std::nullopt;
    if (!midnight) {
      m_log.unread.push_back({line, "the record of " + call + " has no QSO_DATE like 20261217"});
      return;
    }
    if (!InReadableYears(*midnight)) {
      m_log.unread.push_back({line, "the QSO_DATE " + std::string(*m_record.date) + " of " + call +
                                        " is not in the years 1900 to 9999"});
      return;
    }
    const auto timeOfDay = m_record.time ? ParseTimeDigits(*m_record.time) : std::nullopt;
    if (!timeOfDay) {
      m_log.unread.push_back(
          {line, "the record of " + call + " has no TIME_ON like 0405 or 040506"});
      return;
    }
    const TimeGrain grain = m_record.time->size() == 4 ? TimeGrain::Minute : TimeGrain::Second;
    m_log.contacts.push_back({*midnight + *timeOfDay, grain, call, std::string(m_record.band),
                              std::string(m_record.mode)});
  }

  std::string_view m_text;
  const std::string& m_file;
  std::size_t m_at = 0;
  std::size_t m_countedTo = 0;
  int m_line = 1;
  PendingRecord m_record;
  StationLog m_log;
};

}  // namespace

StationLog ReadAdif(std::string_view text, const std::string& file) {
  return AdifParser(text, file).Read();
}

}  // namespace reconcile

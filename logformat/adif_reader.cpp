#include "logformat/adif_reader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "base/text.h"
#include "base/utc_time.h"
#include "logformat/adif_data_end.h"
#include "reconcile/bands.h"
#include "reconcile/exchange.h"

namespace reconcile {

namespace {

constexpr std::size_t kMaxLengthDigits = 9;

// The tags read; the markers <EOH> and <EOR> are read without a length.
enum class Field { Call, Date, Time, Band, Freq, Mode, Exchange, EndOfHeader, EndOfRecord, Other };

// The fields that make a record a contact; a fragment holding one is a record cut off.
bool IsContactField(Field field) {
  return field == Field::Call || field == Field::Date || field == Field::Time;
}

// A name of 1 to 8 bytes as one number, its letters in upper case, for a switch over names.
constexpr std::uint64_t PackedName(std::string_view name) {
  std::uint64_t packed = 0;
  for (const char c : name) {
    packed = packed << 8 | static_cast<unsigned char>(AsciiUpper(c));
  }
  return packed;
}

// The exchange fields too long to pack (see ReadAdif).
bool IsLongExchangeName(std::string_view name) {
  constexpr std::string_view kNames[] = {"SRX_STRING", "ARRL_SECT", "PRECEDENCE", "GRIDSQUARE"};
  return std::any_of(std::begin(kNames), std::end(kNames), [name](std::string_view known) {
    return EqualsIgnoringAsciiCase(known, name);
  });
}

// Called for every tag, so the name is folded once rather than compared with each known one.
Field FieldOf(std::string_view name) {
  if (name.size() > sizeof(std::uint64_t)) {
    return IsLongExchangeName(name) ? Field::Exchange : Field::Other;
  }
  // A leading NUL byte would let a longer name pack as a shorter one.
  if (name.empty() || name.front() == '\0') {
    return Field::Other;
  }
  switch (PackedName(name)) {
    case PackedName("CALL"): return Field::Call;
    case PackedName("QSO_DATE"): return Field::Date;
    case PackedName("TIME_ON"): return Field::Time;
    case PackedName("BAND"): return Field::Band;
    case PackedName("FREQ"): return Field::Freq;
    case PackedName("MODE"): return Field::Mode;
    case PackedName("RST_RCVD"):
    case PackedName("SRX"):
    case PackedName("CQZ"):
    case PackedName("ITUZ"):
    case PackedName("STATE"):
    case PackedName("VE_PROV"):
    case PackedName("CLASS"):
    case PackedName("CHECK"):
    case PackedName("NAME"): return Field::Exchange;
    case PackedName("EOH"): return Field::EndOfHeader;
    case PackedName("EOR"): return Field::EndOfRecord;
    default: return Field::Other;
  }
}

// A field's length: 1 to kMaxLengthDigits digits.
std::optional<std::size_t> ParseLength(std::string_view text) {
  if (text.empty() || text.size() > kMaxLengthDigits) {
    return std::nullopt;
  }
  std::size_t length = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') {
      return std::nullopt;
    }
    length = length * 10 + static_cast<std::size_t>(c - '0');
  }
  return length;
}

// A field name may hold anything but what ADIF forbids, and no line end.
bool IsFieldName(std::string_view name) {
  if (name.empty() || name.front() == ' ' || name.back() == ' ') {
    return false;
  }
  // A loop rather than find_first_of, which searches the set once for each character.
  return std::none_of(name.begin(), name.end(), [](char c) {
    switch (c) {
      case ',':
      case ':':
      case '<':
      case '>':
      case '{':
      case '}':
      case '\r':
      case '\n': return true;
      default: return false;
    }
  });
}

// Where the name of a tag that begins before from ends: at the first ':' or '>'.
std::size_t NameEnd(std::string_view text, std::size_t from) {
  for (std::size_t at = from; at < text.size(); ++at) {
    if (text[at] == ':' || text[at] == '>') {
      return at;
    }
  }
  return std::string_view::npos;
}

// Tags lie a few bytes apart, where a plain loop is quicker than a library search.
std::size_t FindByte(std::string_view text, char c, std::size_t from) {
  for (std::size_t at = from; at < text.size(); ++at) {
    if (text[at] == c) {
      return at;
    }
  }
  return std::string_view::npos;
}

// ASCII without a '<'.
bool IsPlainData(std::string_view data) {
  return std::none_of(data.begin(), data.end(),
                      [](char c) { return static_cast<unsigned char>(c) >= 0x80 || c == '<'; });
}

// A record has a few exchange fields; more than this are not kept.
constexpr std::size_t kExchangeFieldsKept = 8;

// The fields of the record being read.
struct PendingRecord {
  std::optional<std::size_t> start;  // where its first field's tag is
  bool holdsContactField = false;    // CALL, QSO_DATE or TIME_ON
  std::string unreadCause;           // why it cannot be checked, found while reading its fields
  std::optional<std::string_view> call;
  std::optional<std::string_view> date;
  std::optional<std::string_view> time;
  std::string_view band;
  std::string_view freq;
  std::string_view mode;
  std::array<std::string_view, kExchangeFieldsKept> exchange;
  std::size_t exchangeFields = 0;
};

class AdifParser {
 public:
  AdifParser(std::string_view text, const std::string& file, const Pace& pace)
      : m_text(text), m_file(file), m_pace(pace) {
    m_log.label = file;
  }

  StationLog Read() {
    while (FindTag()) {
      const std::size_t tagStart = m_at;
      // The name ends at the first ':' or '>', the tag at the first '>'.
      const std::size_t nameEnd = NameEnd(m_text, m_at + 1);
      const bool marker = nameEnd != std::string_view::npos && m_text[nameEnd] == '>';
      const std::size_t close = marker || nameEnd == std::string_view::npos
                                    ? nameEnd
                                    : FindByte(m_text, '>', nameEnd + 1);
      const std::string_view name = m_text.substr(m_at + 1, nameEnd - m_at - 1);
      const Field field = FieldOf(name);
      if (close == std::string_view::npos) {
        if (m_record.holdsContactField || IsContactField(field)) {
          FailCutOff();
        }
        break;  // an unfinished tag after the last record
      }
      const std::string_view tag = m_text.substr(m_at + 1, close - m_at - 1);
      m_at = close + 1;
      // The fields read have good names; only the others need a look.
      if (field == Field::Other && !IsFieldName(name)) {
        m_at = tagStart;
        Fail("a bad tag '<" + std::string(tag.substr(0, 40)) +
             ">': a field name cannot be empty, hold , : < > { } or a line end, or begin or end "
             "with a blank");
      }
      if (marker) {
        TakeMarker(field);
        continue;
      }
      std::string_view lengthText = m_text.substr(nameEnd + 1, close - nameEnd - 1);
      lengthText = lengthText.substr(0, FindByte(lengthText, ':', 0));
      const std::optional<std::size_t> parsedLength = ParseLength(lengthText);
      if (!parsedLength) {
        m_at = tagStart;
        Fail("the field " + AsciiUpper(name) + " has a bad length '" +
             std::string(lengthText.substr(0, 20)) + "'");
      }
      const std::size_t length = *parsedLength;
      if (length > m_text.size() - m_at) {
        if (IsContactField(field) || m_record.holdsContactField) {
          m_at = tagStart;
          FailCutOff();
        }
        break;  // a field after the last record, such as an end-of-file marker
      }
      // Most data is plain ASCII without a '<': its length counts bytes and it cannot run into
      // the next tag, which one look at its bytes shows.
      std::size_t end = m_at + length;
      if (!IsPlainData(m_text.substr(m_at, length))) {
        end = EndOfData(length);
        if (const std::size_t next = RunIntoNextTag(field, name, length, tagStart, end);
            next != std::string_view::npos) {
          m_at = next;
          continue;
        }
      }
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
    m_at = FindByte(m_text, '<', m_at);
    return m_at != std::string_view::npos;
  }

  // Lines are counted only for a message. Offsets are asked for in order, so the count goes on
  // from the last one.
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
    const int line = LineAt(m_record.start.value_or(m_at));
    throw UnusableInput(m_file, line,
                        "the file ends inside a record, before its <EOR> (is it cut off?)");
  }

  // Where the data of a field of length bytes ends (see ReadAdif and FindDataEnd).
  std::size_t EndOfData(std::size_t length) {
    const DataEnd found = FindDataEnd(m_text, m_at, length);
    m_log.characterLengths += found.byCharacters ? 1 : 0;
    return found.end;
  }

  // A known tag that begins inside the data and reaches past its end: the length is too long, so
  // the record cannot be trusted, but the tags after it can. Marks the record unread and returns
  // where reading goes on, the first known tag inside the data; npos when the data ends well.
  std::size_t RunIntoNextTag(Field field, std::string_view name, std::size_t length,
                             std::size_t tagStart, std::size_t end) {
    const std::string_view opening = TagRunInto(m_text, m_at, end);
    if (opening.empty()) {
      return std::string_view::npos;
    }
    if (!m_record.start) {
      m_record.start = tagStart;
    }
    m_record.holdsContactField = m_record.holdsContactField || IsContactField(field);
    if (m_record.unreadCause.empty()) {
      const std::string_view data = m_text.substr(m_at, end - m_at);
      m_record.unreadCause = "the data of " + AsciiUpper(name) + " runs into the next tag '" +
                             std::string(opening) + "': its length " + std::to_string(length) +
                             " is too long" +
                             (data.find('\n') != std::string_view::npos
                                  ? " (does it count CR LF line ends where the file has LF?)"
                                  : "");
    }
    return FirstKnownTag(m_text, m_at, end);
  }

  void TakeMarker(Field marker) {
    if (marker == Field::EndOfHeader) {
      m_record = {};  // the header's fields
    } else if (marker == Field::EndOfRecord) {
      if (m_pace && ++m_records % kPaceEvery == 0) {
        m_pace(static_cast<std::int64_t>(m_at));
      }
      if (m_record.start) {
        Finish();
      }
      m_record = {};
    }
    // Any other tag without a length carries no data and is skipped.
  }

  void TakeField(Field field, std::string_view data, std::size_t tagStart) {
    if (!m_record.start) {
      m_record.start = tagStart;
    }
    switch (field) {
      case Field::Call: m_record.call = TrimBlanks(data); break;
      case Field::Date: m_record.date = data; break;
      case Field::Time: m_record.time = data; break;
      case Field::Band: m_record.band = TrimBlanks(data); break;
      case Field::Freq: m_record.freq = data; break;
      case Field::Mode: m_record.mode = TrimBlanks(data); break;
      case Field::Exchange:
        if (m_record.exchangeFields < kExchangeFieldsKept) {
          m_record.exchange[m_record.exchangeFields++] = data;
        }
        break;
      case Field::EndOfHeader:
      case Field::EndOfRecord:
      case Field::Other: return;
    }
    m_record.holdsContactField = m_record.holdsContactField || IsContactField(field);
  }

  void Finish() {
    if (!m_record.unreadCause.empty()) {
      Unread(std::move(m_record.unreadCause));
      return;
    }
    if (!m_record.call || m_record.call->empty()) {
      Unread("a record without a CALL");
      return;
    }
    const std::string_view call = *m_record.call;
    const auto midnight = m_record.date ? MidnightOf(*m_record.date) : std::nullopt;
    if (!midnight) {
      Unread("the record of " + std::string(call) + " has no QSO_DATE like 20261217");
      return;
    }
    if (!InReadableYears(*midnight)) {
      Unread("the QSO_DATE " + std::string(*m_record.date) + " of " + std::string(call) +
             " is not in the years 1900 to 9999");
      return;
    }
    const auto timeOfDay = m_record.time ? ParseTimeDigits(*m_record.time) : std::nullopt;
    if (!timeOfDay) {
      Unread("the record of " + std::string(call) + " has no TIME_ON like 0405 or 040506");
      return;
    }
    const TimeGrain grain = m_record.time->size() == 4 ? TimeGrain::Minute : TimeGrain::Second;
    // Filled in place: the texts go straight into the contact's strings.
    LoggedContact& contact = m_log.contacts.emplace_back();
    contact.utcMs = *midnight + *timeOfDay;
    contact.grain = grain;
    contact.call = call;
    contact.band = m_record.band.empty() && !m_record.freq.empty() ? BandOfFrequency(m_record.freq)
                                                                   : m_record.band;
    contact.mode = m_record.mode;
    if (m_record.exchangeFields > 0) {
      m_exchangeWords.clear();
      for (std::size_t at = 0; at < m_record.exchangeFields; ++at) {
        AppendExchangeWords(m_exchangeWords, m_record.exchange[at]);
      }
      contact.exchange = m_exchangeWords;
    }
  }

  void Unread(std::string why) {
    m_log.unread.push_back({LineAt(*m_record.start), std::move(why)});
  }

  // The records of a log mostly share their date, so it is worked out once.
  std::optional<std::int64_t> MidnightOf(std::string_view date) {
    if (date != m_lastDate) {
      m_lastDate = date;
      m_lastMidnight = ParseDateDigits(date);
    }
    return m_lastMidnight;
  }

  std::string_view m_text;
  const std::string& m_file;
  const Pace& m_pace;
  std::uint32_t m_records = 0;
  std::size_t m_at = 0;
  std::size_t m_countedTo = 0;
  int m_line = 1;
  PendingRecord m_record;
  std::string_view m_lastDate;
  std::optional<std::int64_t> m_lastMidnight;
  std::string m_exchangeWords;
  StationLog m_log;
};

}  // namespace

StationLog ReadAdif(std::string_view text, const std::string& file, const Pace& pace) {
  return AdifParser(text, file, pace).Read();
}

}  // namespace reconcile

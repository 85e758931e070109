#include "logformat/adif_reader.h"

#include <algorithm>
#include <optional>

#include "base/text.h"
#include "logformat/adif_data_end.h"

namespace {

constexpr std::size_t kMaxLengthDigits = 9;

// What a tag is: a known field, one of the markers <EOH> and <EOR> (read without a length), or
// another field.
enum class Tag { Field, EndOfHeader, EndOfRecord, Other };

struct TagKind {
  Tag tag = Tag::Other;
  AdifField field = AdifField::Call;
};

// The fields that make a record a contact; a fragment holding one is a record cut off.
bool IsContactField(TagKind kind) {
  return kind.tag == Tag::Field &&
         (kind.field == AdifField::Call || kind.field == AdifField::QsoDate ||
          kind.field == AdifField::TimeOn);
}

// A name of 1 to 8 bytes as one number, its letters in upper case, for a switch over names.
constexpr std::uint64_t PackedName(std::string_view name) {
  std::uint64_t packed = 0;
  for (const char c : name) {
    packed = packed << 8 | static_cast<unsigned char>(AsciiUpper(c));
  }
  return packed;
}

constexpr TagKind Known(AdifField field) { return {Tag::Field, field}; }

// The known fields too long to pack.
TagKind LongFieldOf(std::string_view name) {
  struct LongName {
    std::string_view name;
    AdifField field;
  };
  static constexpr LongName kNames[] = {
      {"SRX_STRING", AdifField::SrxString},  {"STX_STRING", AdifField::StxString},
      {"ARRL_SECT", AdifField::ArrlSect},    {"PRECEDENCE", AdifField::Precedence},
      {"GRIDSQUARE", AdifField::Gridsquare}, {"STATION_CALLSIGN", AdifField::StationCallsign},
  };
  for (const LongName& known : kNames) {
    if (name.size() == known.name.size() && EqualsIgnoringAsciiCase(known.name, name)) {
      return Known(known.field);
    }
  }
  return {};
}

// Called for every tag, so the name is folded once rather than compared with each known one.
TagKind TagKindOf(std::string_view name) {
  if (name.size() > sizeof(std::uint64_t)) {
    return LongFieldOf(name);
  }
  // A leading NUL byte would let a longer name pack as a shorter one.
  if (name.empty() || name.front() == '\0') {
    return {};
  }
  switch (PackedName(name)) {
    case PackedName("CALL"): return Known(AdifField::Call);
    case PackedName("QSO_DATE"): return Known(AdifField::QsoDate);
    case PackedName("TIME_ON"): return Known(AdifField::TimeOn);
    case PackedName("BAND"): return Known(AdifField::Band);
    case PackedName("FREQ"): return Known(AdifField::Freq);
    case PackedName("MODE"): return Known(AdifField::Mode);
    case PackedName("SUBMODE"): return Known(AdifField::Submode);
    case PackedName("OPERATOR"): return Known(AdifField::Operator);
    case PackedName("RST_RCVD"): return Known(AdifField::RstRcvd);
    case PackedName("SRX"): return Known(AdifField::Srx);
    case PackedName("CQZ"): return Known(AdifField::Cqz);
    case PackedName("ITUZ"): return Known(AdifField::Ituz);
    case PackedName("STATE"): return Known(AdifField::State);
    case PackedName("VE_PROV"): return Known(AdifField::VeProv);
    case PackedName("CLASS"): return Known(AdifField::Class);
    case PackedName("CHECK"): return Known(AdifField::Check);
    case PackedName("NAME"): return Known(AdifField::Name);
    case PackedName("RST_SENT"): return Known(AdifField::RstSent);
    case PackedName("STX"): return Known(AdifField::Stx);
    case PackedName("EOH"): return {Tag::EndOfHeader};
    case PackedName("EOR"): return {Tag::EndOfRecord};
    default: return {};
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

// The record being read.
struct PendingRecord {
  bool started = false;
  bool holdsContactField = false;  // CALL, QSO_DATE or TIME_ON
  std::string unreadCause;         // why it cannot be trusted, found while reading its fields
  bool knownFieldRanOver = false;
  AdifRecord fields;
};

class AdifParser {
 public:
  AdifParser(std::string_view text, AdifRecordSink& sink, const Pace& pace)
      : m_text(text), m_sink(sink), m_pace(pace), m_lines(text) {}

  AdifScan Read() {
    while (FindTag()) {
      const std::size_t tagStart = m_at;
      // The name ends at the first ':' or '>', the tag at the first '>'.
      const std::size_t nameEnd = NameEnd(m_text, m_at + 1);
      const bool marker = nameEnd != std::string_view::npos && m_text[nameEnd] == '>';
      const std::size_t close = marker || nameEnd == std::string_view::npos
                                    ? nameEnd
                                    : FindByte(m_text, '>', nameEnd + 1);
      const std::string_view name = m_text.substr(m_at + 1, nameEnd - m_at - 1);
      const TagKind kind = TagKindOf(name);
      if (close == std::string_view::npos) {
        if (m_record.holdsContactField || IsContactField(kind)) {
          FailCutOff();
        }
        break;  // an unfinished tag after the last record
      }
      const std::string_view tag = m_text.substr(m_at + 1, close - m_at - 1);
      m_at = close + 1;
      // The fields read have good names; only the others need a look.
      if (kind.tag == Tag::Other && !IsFieldName(name)) {
        m_at = tagStart;
        Fail("a bad tag '<" + std::string(tag.substr(0, 40)) +
             ">': a field name cannot be empty, hold , : < > { } or a line end, or begin or end "
             "with a blank");
      }
      if (marker) {
        TakeMarker(kind.tag);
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
        if (IsContactField(kind) || m_record.holdsContactField) {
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
        if (const std::size_t next = RunIntoNextTag(kind, name, length, tagStart, end);
            next != std::string_view::npos) {
          m_at = next;
          continue;
        }
      }
      TakeField(kind, m_text.substr(m_at, end - m_at), tagStart);
      m_at = end;
    }
    if (m_record.holdsContactField) {
      FailCutOff();
    }
    return m_scan;
  }

 private:
  bool FindTag() {
    m_at = FindByte(m_text, '<', m_at);
    return m_at != std::string_view::npos;
  }

  [[noreturn]] void Fail(const std::string& what) { throw AdifFault(m_lines.LineAt(m_at), what); }

  [[noreturn]] void FailCutOff() {
    const int line = m_lines.LineAt(m_record.started ? m_record.fields.start : m_at);
    throw AdifFault(line, "the file ends inside a record, before its <EOR> (is it cut off?)");
  }

  // Where the data of a field of length bytes ends (see FindDataEnd).
  std::size_t EndOfData(std::size_t length) {
    const DataEnd found = FindDataEnd(m_text, m_at, length);
    m_scan.characterLengths += found.byCharacters ? 1 : 0;
    return found.end;
  }

  void Start(std::size_t tagStart) {
    if (!m_record.started) {
      m_record.started = true;
      m_record.fields.start = tagStart;
    }
  }

  // A known tag that begins inside the data and reaches past its end: the length is too long, so
  // the record cannot be trusted, but the tags after it can. Marks the record unread and returns
  // where reading goes on, the first known tag inside the data; npos when the data ends well.
  std::size_t RunIntoNextTag(TagKind kind, std::string_view name, std::size_t length,
                             std::size_t tagStart, std::size_t end) {
    const std::string_view opening = TagRunInto(m_text, m_at, end);
    if (opening.empty()) {
      return std::string_view::npos;
    }
    Start(tagStart);
    m_record.holdsContactField = m_record.holdsContactField || IsContactField(kind);
    m_record.knownFieldRanOver = m_record.knownFieldRanOver || kind.tag == Tag::Field;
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

  void TakeMarker(Tag marker) {
    if (marker == Tag::EndOfHeader) {
      Clear();  // the header's fields
    } else if (marker == Tag::EndOfRecord) {
      if (m_pace && ++m_records % kPaceEvery == 0) {
        m_pace(static_cast<std::int64_t>(m_at));
      }
      if (m_record.started) {
        m_record.fields.number = ++m_scan.records;
        m_record.fields.unreadCause = m_record.unreadCause;
        m_record.fields.knownFieldRanOver = m_record.knownFieldRanOver;
        m_sink.TakeRecord(m_record.fields);
      }
      Clear();
    }
    // Any other tag without a length carries no data and is skipped.
  }

  // Only what says which fields are there is cleared: their data is read only when they are.
  void Clear() {
    m_record.started = false;
    m_record.holdsContactField = false;
    m_record.unreadCause.clear();
    m_record.knownFieldRanOver = false;
    m_record.fields.present = 0;
    m_record.fields.orderCount = 0;
  }

  void TakeField(TagKind kind, std::string_view data, std::size_t tagStart) {
    Start(tagStart);
    if (kind.tag != Tag::Field) {
      return;
    }
    AdifRecord& fields = m_record.fields;
    const auto index = static_cast<unsigned>(kind.field);
    fields.present |= 1U << index;
    fields.data[index] = data;
    if (fields.orderCount < kAdifOrderKept) {
      fields.order[fields.orderCount++] = {kind.field, data};
    }
    m_record.holdsContactField = m_record.holdsContactField || IsContactField(kind);
  }

  std::string_view m_text;
  AdifRecordSink& m_sink;
  const Pace& m_pace;
  TextLines m_lines;
  std::uint32_t m_records = 0;
  std::size_t m_at = 0;
  PendingRecord m_record;
  AdifScan m_scan;
};

}  // namespace

AdifScan ReadAdifRecords(std::string_view text, AdifRecordSink& sink, const Pace& pace) {
  return AdifParser(text, sink, pace).Read();
}

int TextLines::LineAt(std::size_t offset) {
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

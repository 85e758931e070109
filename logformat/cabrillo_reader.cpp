/*
 * Turns the text of a Cabrillo log into contacts in stages. The lines are first split at their
 * colons: header values are kept, and contact lines are broken into one shared vector of fields,
 * where each ContactLine marks its range. The readable lines then vote on how many fields the sent
 * exchange takes, which leads to each line's received call and to the transmitter column. Last,
 * contacts are built and faulty lines recorded. The layout is known only once the whole text is
 * read, so the stages cannot be merged.
 */
#include "logformat/cabrillo_reader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "base/text.h"
#include "base/utc_time.h"
#include "logformat/callsign_shape.h"
#include "logformat/log_band.h"

namespace {

// The length is given because the last character is a NUL, where a plain literal would end. The
// set must match IsBlank, or tags and fields would be trimmed by different rules.
constexpr std::string_view kBlanks(" \t\r\x1a\v\f\0", 7);
constexpr std::size_t kMaxSentExchangeFields = 16;
// Frequency, mode, date and time come before the sent call.
constexpr std::size_t kLeadingFields = 4;
// How far from the file's place a line's received call may be: an empty field or two.
constexpr std::size_t kNearbyFields = 2;

// Called for every byte of a contact line.
constexpr bool IsBlank(char c) {
  switch (c) {
    case ' ':
    case '\t':
    case '\r':
    case '\x1a':
    case '\v':
    case '\f':
    case '\0': return true;
    default: return false;
  }
}
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Adds no empty fields: a run of blanks is one separator, so a column left empty shifts the later
// fields to the left. The views point into the caller's text.
void AppendFields(std::string_view text, std::vector<std::string_view>& fields) {
  std::size_t at = 0;
  while (true) {
    while (at < text.size() && IsBlank(text[at])) ++at;
    if (at == text.size()) return;
    const std::size_t start = at;
    while (at < text.size() && !IsBlank(text[at])) ++at;
    fields.push_back(text.substr(start, at - start));
  }
}

struct Band {
  std::int64_t khz = 0;
  std::string_view text;
};

// Designators are tried first, since "144" read as a number would be 144 kHz and in no band; they
// give khz 0. "14025.5" becomes 14025 and band "20".
std::optional<Band> ParseBand(std::string_view field) {
  if (const std::string_view band = LogBandOfDesignator(field); !band.empty()) {
    return Band{0, band};
  }
  std::int64_t khz = 0;
  std::size_t at = 0;
  for (; at < field.size() && IsDigit(field[at]); ++at) {
    // Twelve digits at most keep khz well inside 64 bits.
    if (at >= 12) return std::nullopt;
    khz = khz * 10 + (field[at] - '0');
  }
  if (at == 0) return std::nullopt;
  if (at < field.size() && field[at] == '.') {
    for (++at; at < field.size() && IsDigit(field[at]);) ++at;
  }
  const std::string_view band = LogBandOfKhz(khz);
  if (at != field.size() || band.empty()) return std::nullopt;
  return Band{khz, band};
}

std::optional<std::int64_t> ParseDate(std::string_view field) {
  if (field.size() != 10 || field[4] != '-' || field[7] != '-') return std::nullopt;
  const std::array<char, 8> digits = {field[0], field[1], field[2], field[3],
                                      field[5], field[6], field[8], field[9]};
  return ParseDateDigits(std::string_view(digits.data(), digits.size()));
}

std::optional<std::int64_t> ParseTime(std::string_view field) {
  if (field.size() == 5 && (field[2] == ':' || field[2] == '.')) {
    const std::array<char, 4> digits = {field[0], field[1], field[3], field[4]};
    return ParseTimeDigits(std::string_view(digits.data(), digits.size()));
  }
  if (field.size() != 4) return std::nullopt;
  return ParseTimeDigits(field);
}

// A QSO: line's fields and what its first four say.
struct ContactLine {
  int line = 0;
  // An index and not a pointer, because the fields vector may move its storage as later lines are
  // added.
  std::size_t first = 0;  // into the file's fields
  std::size_t count = 0;
  std::optional<ContactFault> fault;
  std::string_view faultField;
  Band band;
  std::string_view mode;
  std::int64_t utcMs = 0;
};

void ReadLeadingFields(ContactLine& contact, const std::vector<std::string_view>& fields) {
  const auto field = [&](std::size_t index) { return fields[contact.first + index]; };
  const auto fail = [&](ContactFault fault, std::string_view text) {
    contact.fault = fault;
    contact.faultField = text;
  };
  // Past this check a line has at least two call fields, so later code may subtract kLeadingFields
  // and read the sent call without testing again. The order of the checks decides which fault a
  // line with several gets.
  if (contact.count < kLeadingFields + 2) return fail(ContactFault::TooFewFields, {});
  const std::optional<Band> band = ParseBand(field(0));
  if (!band) return fail(ContactFault::NoBand, field(0));
  if (LoggerModeOf(field(1)).empty()) return fail(ContactFault::UnknownMode, field(1));
  const std::optional<std::int64_t> midnight = ParseDate(field(2));
  if (!midnight) return fail(ContactFault::BadDate, field(2));
  const std::optional<std::int64_t> timeOfDay = ParseTime(field(3));
  if (!timeOfDay) return fail(ContactFault::BadTime, field(3));
  contact.band = *band;
  contact.mode = field(1);
  contact.utcMs = *midnight + *timeOfDay;
}

// The calls and exchanges of a line: its fields from the sent call on.
using CallFields = std::span<const std::string_view>;

// A field after the sent call that looks like a callsign votes for the number of fields between
// the two. In "K1LZ 599 5 W1AW 599 5" W1AW is call field 3, so votes[2] goes up. On a tie
// max_element gives the first, the smaller number.
std::size_t SentExchangeFieldsOfFile(const std::vector<ContactLine>& contacts,
                                     const std::vector<std::string_view>& fields) {
  std::array<std::size_t, kMaxSentExchangeFields + 1> votes{};
  // Up to 34 call fields are told apart: two calls and two exchanges of 16. Longer lines share the
  // last counter, so the fallback below cannot exceed 16 either.
  std::array<std::size_t, kMaxSentExchangeFields * 2 + 3> counts{};
  for (const ContactLine& contact : contacts) {
    if (contact.fault) continue;
    const std::size_t callFields = contact.count - kLeadingFields;
    ++counts[std::min(callFields, counts.size() - 1)];
    for (std::size_t sent = 0; sent + 1 < callFields && sent <= kMaxSentExchangeFields; ++sent) {
      if (LooksLikeCallsign(fields[contact.first + kLeadingFields + 1 + sent])) ++votes[sent];
    }
  }
  const auto most = std::max_element(votes.begin(), votes.end());
  if (*most > 0) return static_cast<std::size_t>(most - votes.begin());
  // No callsign anywhere: as many fields sent as received.
  const auto usual = std::max_element(counts.begin(), counts.end());
  // Six call fields give (6 - 2) / 2 = 2. With no readable contact all counters are zero, the
  // first is chosen and the result is 0.
  const std::size_t callFields = static_cast<std::size_t>(usual - counts.begin());
  return callFields >= 2 ? (callFields - 2) / 2 : 0;
}

// Where a line's received call is among its call fields; 0 when it has none.
std::size_t ReceivedCallIndex(CallFields calls, std::size_t sentExchangeFields) {
  const std::size_t usual = 1 + sentExchangeFields;
  if (usual < calls.size() && LooksLikeCallsign(calls[usual])) return usual;
  for (std::size_t away = 1; away <= kNearbyFields; ++away) {
    // The test usual > away keeps the subtraction from wrapping and the sent call at index 0 from
    // being taken. At equal distance the earlier field wins.
    if (usual > away && usual - away < calls.size() && LooksLikeCallsign(calls[usual - away])) {
      return usual - away;
    }
    if (usual + away < calls.size() && LooksLikeCallsign(calls[usual + away])) {
      return usual + away;
    }
  }
  // Index 0 is the sent call's place, so it is free to mean that the line is too short.
  return usual < calls.size() ? usual : 0;
}

bool IsSingleDigit(std::string_view field) { return field.size() == 1 && IsDigit(field[0]); }

bool NamesMoreThanOneTransmitter(std::string_view category) {
  return !category.empty() && !EqualsIgnoringAsciiCase(category, "ONE");
}

std::string_view TrimFieldBlanks(std::string_view text) { return Trim(text, kBlanks); }

}  // namespace

CabrilloLine SplitCabrilloLine(std::string_view line) {
  const std::size_t colon = line.find(':');
  if (colon == std::string_view::npos) return {};
  return {TrimFieldBlanks(line.substr(0, colon)), line.substr(colon + 1)};
}

CabrilloLog ReadCabrillo(std::string_view text) {
  CabrilloLog log;
  // A UTF-8 byte order mark would otherwise become part of the first line's tag, which would then
  // match no name.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  // With LF as the end, the CR of a CR LF pair stays on the line and is dropped as a blank.
  const char lineEnd = text.find('\n') != std::string_view::npos ? '\n' : '\r';

  std::vector<std::string_view> fields;
  std::vector<ContactLine> contacts;
  int lineNumber = 0;
  for (std::size_t at = 0; at < text.size();) {
    ++lineNumber;
    std::size_t end = text.find(lineEnd, at);
    if (end == std::string_view::npos) end = text.size();
    const CabrilloLine line = SplitCabrilloLine(text.substr(at, end - at));
    at = end + 1;
    if (line.tag.empty()) continue;
    // The first non-empty value of a header is kept; later repeats do not replace it.
    const auto header = [&](std::string_view tag, std::string& value) {
      if (!EqualsIgnoringAsciiCase(line.tag, tag) || !value.empty()) return;
      value = TrimFieldBlanks(line.value);
    };
    if (EqualsIgnoringAsciiCase(line.tag, "QSO")) {
      ContactLine contact;
      contact.line = lineNumber;
      contact.first = fields.size();
      AppendFields(line.value, fields);
      contact.count = fields.size() - contact.first;
      ReadLeadingFields(contact, fields);
      contacts.push_back(contact);
    } else if (EqualsIgnoringAsciiCase(line.tag, "X-QSO") ||
               EqualsIgnoringAsciiCase(line.tag, "QTC") ||
               EqualsIgnoringAsciiCase(line.tag, "X-QTC")) {
      ++log.notContactLines;
    } else if (EqualsIgnoringAsciiCase(line.tag, "END-OF-LOG")) {
      log.endOfLog = true;
    } else {
      header("START-OF-LOG", log.version);
      header("CONTEST", log.contest);
      header("CALLSIGN", log.callsign);
      header("CATEGORY-TRANSMITTER", log.categoryTransmitter);
    }
  }

  const std::size_t sent = SentExchangeFieldsOfFile(contacts, fields);
  log.sentExchangeFields = sent;
  std::vector<std::size_t> receivedAt(contacts.size(), 0);
  std::size_t readable = 0;
  std::size_t withIdColumn = 0;
  for (std::size_t index = 0; index < contacts.size(); ++index) {
    ContactLine& contact = contacts[index];
    if (contact.fault) continue;
    const CallFields calls(fields.data() + contact.first + kLeadingFields,
                           contact.count - kLeadingFields);
    receivedAt[index] = ReceivedCallIndex(calls, sent);
    if (receivedAt[index] == 0) {
      contact.fault = ContactFault::TooFewFields;
      continue;
    }
    ++readable;
    // As many fields received as sent, and one more.
    const std::size_t after = calls.size() - receivedAt[index] - 1;
    // receivedAt equals the sent call plus the sent exchange fields, so equality means one field
    // more received than sent. "K1LZ 599 5 W1AW 599 5 0" has receivedAt 3 and after 3, and ends in
    // a single digit.
    if (after == receivedAt[index] && IsSingleDigit(calls.back())) ++withIdColumn;
  }
  // The test withIdColumn > 0 keeps a file without readable contacts, where 0 * 2 equals 0, from
  // gaining a column through its header.
  log.transmitterColumn =
      withIdColumn * 2 > readable || (withIdColumn > 0 && withIdColumn * 2 == readable &&
                                      NamesMoreThanOneTransmitter(log.categoryTransmitter));

  log.log.contacts.reserve(readable);
  for (std::size_t index = 0; index < contacts.size(); ++index) {
    const ContactLine& contact = contacts[index];
    if (contact.fault) {
      log.log.Skip(contact.line, *contact.fault, contact.faultField);
      continue;
    }
    const CallFields calls(fields.data() + contact.first + kLeadingFields,
                           contact.count - kLeadingFields);
    std::size_t exchangeEnd = calls.size();
    LogContact& read = log.log.contacts.emplace_back();
    // The length test keeps a received call that is itself a lone digit from being taken as the
    // id.
    if (log.transmitterColumn && exchangeEnd > receivedAt[index] + 1 &&
        IsSingleDigit(calls.back())) {
      read.transmitter = calls.back()[0] - '0';
      --exchangeEnd;
    }
    read.frequencyKhz = contact.band.khz;
    read.band = contact.band.text;
    read.loggedMode = contact.mode;
    read.mode = LoggerModeOf(contact.mode);
    read.utcMs = contact.utcMs;
    read.sentCall = calls[0];
    read.sentExchange.assign(calls.begin() + 1, calls.begin() + receivedAt[index]);
    read.receivedCall = calls[receivedAt[index]];
    read.receivedExchange.assign(calls.begin() + receivedAt[index] + 1,
                                 calls.begin() + exchangeEnd);
    read.line = contact.line;
  }
  return log;
}

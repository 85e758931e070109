/*
 * Decides where an ADIF field's data really ends when its stated length may be wrong. FindDataEnd
 * chooses between counting bytes and counting UTF-8 characters. With the end it chose, the reader
 * asks TagRunInto whether the data still reaches into a tag and, if so, FirstKnownTag where to
 * read on.
 */
#include "logformat/adif_data_end.h"

#include <algorithm>

#include "base/text.h"

namespace {

// Names that, after a '<', show that a field's data has run into the next tag.
constexpr std::string_view kTagNames[] = {
    "CALL",       "QSO_DATE",   "TIME_ON",    "TIME_OFF",         "QSO_DATE_OFF", "BAND",
    "MODE",       "SUBMODE",    "FREQ",       "RST_SENT",         "RST_RCVD",     "NAME",
    "QTH",        "COMMENT",    "NOTES",      "OPERATOR",         "STX",          "SRX",
    "STX_STRING", "SRX_STRING", "GRIDSQUARE", "STATION_CALLSIGN", "CONTEST_ID",   "TX_PWR",
    "EOR",        "EOH"};
// The length of STATION_CALLSIGN. It limits how far KnownTagAt and TagRunInto look, so a longer
// name in the table needs a larger value here.
constexpr std::size_t kLongestTagName = 16;

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

bool IsSpaceOrLineEnd(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// True when only blanks lie between at and the next tag or the end of the text.
bool BeforeTag(std::string_view text, std::size_t at) {
  while (at < text.size() && IsSpaceOrLineEnd(text[at])) {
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
  // One byte more than the longest name, to take in the ':' or '>' that ends it.
  const std::string_view rest = text.substr(at + 1, kLongestTagName + 1);
  const std::size_t end = rest.find_first_of(":>");
  if (end == std::string_view::npos) {
    return 0;
  }
  const std::string_view name = rest.substr(0, end);
  const bool marker = rest[end] == '>';
  for (const std::string_view known : kTagNames) {
    // EOR and EOH count only when ended by '>', the other names only by ':', so "<CALL>" is no
    // known tag.
    if (EqualsIgnoringAsciiCase(name, known) && marker == (known == "EOR" || known == "EOH")) {
      // The name with its '<' and its ':' or '>': 8 + 2 = 10 for "<QSO_DATE:".
      return end + 2;
    }
  }
  return 0;
}

}  // namespace

DataEnd FindDataEnd(std::string_view text, std::size_t at, std::size_t length) {
  const std::size_t byBytes = at + length;
  const std::string_view data = text.substr(at, length);
  if (std::all_of(data.begin(), data.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    return {byBytes, false};
  }
  const std::size_t byCharacters = CharactersEnd(text, at, length);
  if (byCharacters == std::string_view::npos || byCharacters == byBytes) {
    return {byBytes, false};
  }
  const bool cutsCharacter = byBytes < text.size() && IsContinuation(text[byBytes]);
  // A length of 3 for "Zoë" stops inside the two-byte ë, so characters are meant. A length of 2
  // for "éa" before "<EOR>" stops ahead of the a, while two characters reach the tag. If both ends
  // lie before a tag, bytes are kept.
  if (cutsCharacter || (BeforeTag(text, byCharacters) && !BeforeTag(text, byBytes))) {
    return {byCharacters, true};
  }
  return {byBytes, false};
}

std::string_view TagRunInto(std::string_view text, std::size_t at, std::size_t end) {
  // An opening is at most 18 bytes long, so one that crosses end cannot begin earlier than this;
  // the min keeps the search inside the data.
  const std::size_t from = end - std::min(end - at, kLongestTagName + 2);
  for (std::size_t tag = text.find('<', from); tag < end; tag = text.find('<', tag + 1)) {
    const std::size_t opening = KnownTagAt(text, tag);
    // A tag wholly inside the data does not count. In "Bob<CA", cut from "Bob<CALL:", the opening
    // takes 6 bytes from offset 3 and so passes the end at 6.
    if (opening > 0 && tag + opening > end) {
      return text.substr(tag, opening);
    }
  }
  return {};
}

std::size_t FirstKnownTag(std::string_view text, std::size_t at, std::size_t end) {
  // Searches from the start of the data, since whole tags may lie ahead of the one that crosses
  // the end: in "Bob<CALL:4>W1AW<EO" reading goes on at "<CALL:". The loop also ends when find
  // gives npos, which is never below end.
  for (std::size_t tag = text.find('<', at); tag < end; tag = text.find('<', tag + 1)) {
    if (KnownTagAt(text, tag) > 0) {
      return tag;
    }
  }
  return std::string_view::npos;
}

#pragma once

#include <string>
#include <string_view>

namespace stationsim {

// What a taken entry line turned out to be.
enum class EntryKind {
  Empty,    // nothing but blanks
  Contact,  // anything not recognised below: logged as a contact with that call
  Band,     // "160", "80", "40", "20", "15" or "10"
  Mode,     // "SSB" or "CW"
  Command,  // "NOSYNC", "SYNC", "CLEARLOGNOW" or "EXIT"
  CutOff,   // a command typed into the middle of a callsign, or text left when the window closed
  Dropped,  // a contact the station took but left out of its log on purpose (--drop-every)
};

// The kind's word in the record: "empty", "contact", "band", "mode", "command", "cutoff" or
// "dropped".
std::string_view EntryKindName(EntryKind kind);

struct Entry {
  EntryKind kind = EntryKind::Empty;
  std::string text;  // the line without the blanks at its ends

  bool operator==(const Entry&) const = default;
};

inline constexpr std::string_view kNoSync = "NOSYNC";
inline constexpr std::string_view kSync = "SYNC";
inline constexpr std::string_view kClearLog = "CLEARLOGNOW";
inline constexpr std::string_view kExit = "EXIT";

// Classifies an entry line taken with Enter. Blanks at both ends are dropped first, so the blank
// typed after a callsign is not part of the call. Texts are compared exactly, case included.
//
// A command typed while a callsign was half typed reaches the line after the callsign's first
// characters ("K1A" then "NOSYNC" gives "K1ANOSYNC"). So a line that ends with a command and holds
// more text before it is a cut-off entry: neither a contact nor a command.
Entry ClassifyEntry(std::string_view line);

// A text's first word and the rest: the word ends at the first blank; the rest is what follows,
// without the blanks at its ends, and may hold blanks of its own.
struct FirstWord {
  std::string_view word;
  std::string_view rest;
};
FirstWord SplitFirstWord(std::string_view text);

// A contact entry's callsign (its first word) and exchange (the rest, empty when the entry is the
// callsign alone): "K1ABC 599 05" is K1ABC with the exchange "599 05".
struct ContactText {
  std::string_view call;
  std::string_view exchange;

  bool operator==(const ContactText&) const = default;
};
ContactText SplitContact(std::string_view text);

}  // namespace stationsim

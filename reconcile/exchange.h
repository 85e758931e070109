#pragma once

#include <string>
#include <string_view>

namespace reconcile {

// The exchange a log holds for a contact is the words of its exchange fields, one blank apart:
// appends the words of one field's value (blanks, tabs and line ends apart) to words.
void AppendExchangeWords(std::string& words, std::string_view value);

// Whether a logged exchange holds a typed one: each word typed is one of the words logged, each
// logged word standing for one typed word. Letters are compared without their case, and words of
// digits as numbers ("05" is "5"), as loggers drop or add leading zeros of a zone or a serial.
bool ExchangeHeld(std::string_view typed, std::string_view logged);

}  // namespace reconcile

#pragma once

#include <cstddef>
#include <string_view>

// Where the data of an ADIF field ends when it is not plain ASCII: its length may count UTF-8
// characters rather than bytes, or be too long, so that the data runs into the next tag.

struct DataEnd {
  std::size_t end = 0;
  bool byCharacters = false;  // the length counted characters
};

// The end of the data of length bytes that begins at at: after length characters instead when
// length bytes would end inside a character, or when length characters end just before the next
// tag and length bytes do not. The length bytes lie within the text.
DataEnd FindDataEnd(std::string_view text, std::size_t at, std::size_t length);

// The opening ("<QSO_DATE:" or "<EOR>") of a known tag that begins inside the data from at to
// end and reaches past end, which shows that the data's length is too long; empty when none does.
std::string_view TagRunInto(std::string_view text, std::size_t at, std::size_t end);

// Where the first known tag inside the data from at to end begins; npos when none does. Where data
// runs into the next tag, the tags it swallowed are read again from there.
std::size_t FirstKnownTag(std::string_view text, std::size_t at, std::size_t end);

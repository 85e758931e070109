#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace stationsim {

// Times as milliseconds since 1970-01-01 00:00 UTC, and the texts of them that the record, the
// ADIF logs and their readers use. Years 1 to 9999.

// "2026-12-17T04:05:06.789Z"
std::string UtcIsoText(std::int64_t utcMs);
// "20261217" and "040506", the ADIF date and time of a moment.
std::string UtcDateDigits(std::int64_t utcMs);
std::string UtcTimeDigits(std::int64_t utcMs);

// The inverse of UtcIsoText, exactly that shape; nothing for any other text or a date that does
// not exist.
std::optional<std::int64_t> ParseUtcIso(std::string_view text);
// The midnight of a date given as 8 digits YYYYMMDD; nothing for other text or a day that does not
// exist.
std::optional<std::int64_t> ParseDateDigits(std::string_view text);

}  // namespace stationsim

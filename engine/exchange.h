#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// What a Monkey types after the callsign of a contact, as the other station sent it. None: the
// callsign, a blank and Enter alone. Zone: the signal report and the callsign's CQ zone. Serial:
// the signal report and the other station's serial number.
enum class ExchangeKind { None, Zone, Serial };

inline constexpr int kExchangeKinds = 3;

// "none", "zone", "serial".
std::string_view ExchangeKindName(ExchangeKind kind);

// The kind of its name, exactly as ExchangeKindName gives it; nothing for any other text.
std::optional<ExchangeKind> ParseExchangeKind(std::string_view name);

// The names, for messages: "none, zone or serial".
inline constexpr std::string_view kExchangeKindNames = "none, zone or serial";

// The signal report as sent in mode: "59" on a phone mode (SSB, USB, LSB, FM, AM), "599" on any
// other and while the mode is unknown (empty).
std::string_view SignalReport(std::string_view mode);

// The zone exchange: the report and the zone in two digits, "599 05". A zone outside 1 to 40 is
// one the country file does not know: the report alone is typed, as the zone cannot be made up.
std::string ZoneExchange(std::string_view mode, int zone);

// The serial number the other station sends runMs after Start: the contacts it has made so far
// and this one. Its rate is drawn afresh for each contact from 1 to 240 contacts an hour (the
// draw modulo 240, plus one), and it has made rate x hours since Start: 1 at Start, at most 241
// after an hour, at most 5,761 after 24 hours. So serials rise with the run's time, and they have
// 5 digits only after 41 hours, and then only from the fastest stations.
std::int64_t SerialNumber(std::int64_t runMs, std::uint32_t draw);

// The serial exchange: the report and the serial number without leading zeros, "59 1234".
std::string SerialExchange(std::string_view mode, std::int64_t serial);

/*
 * Turns the user's choice of stations into a station number for each contact of a log.
 * ParseStationChoice reads the choice into a rule and, for a table, stores its bands in the
 * loggers' spelling, so that AssignStations can match them to a log's bands by plain comparison.
 * AssignStations then applies the rule to one log, counting up from firstStation or, for a table,
 * taking the numbers StationNumberOf finds. Nothing is kept between calls: a failure comes back as
 * an empty optional with its message in a string of the caller's.
 */
#include "replay/station_choice.h"

#include <algorithm>
#include <set>

#include "base/text.h"
#include "engine/run_control.h"
#include "engine/station_name.h"
#include "logformat/log_band.h"

namespace {

// The entries of kLogBands before this index are the ones written with an "m". The assertion stops
// the build if a change to the table moves the boundary.
constexpr int kFirstMhzBand = 13;
static_assert(kLogBands[kFirstMhzBand].text == "222");

// The band's text as the loggers write it, or empty.
std::string_view KnownBand(std::string_view text) {
  // The view returned points into kLogBands, not into text, so it stays valid after the caller's
  // text is gone.
  for (std::size_t at = 0; at < kLogBands.size(); ++at) {
    const std::string_view band = kLogBands[at].text;
    if (EqualsIgnoringAsciiCase(text, band)) return band;
    // Exactly one character more than the band is accepted: "160M" is "160" and an m in either
    // case, while "160mm" and "160 m" match nothing.
    if (static_cast<int>(at) < kFirstMhzBand && text.size() == band.size() + 1 &&
        text.starts_with(band) && AsciiLower(text.back()) == 'm') {
      return band;
    }
  }
  return {};
}

std::string StationsNeeded(std::string_view fileName, int first, int last) {
  const std::string stations =
      first == last ? "station " + std::to_string(first)
                    : "stations " + std::to_string(first) + " to " + std::to_string(last);
  return std::string(fileName) + " needs " + stations + ", more than the " +
         std::to_string(kMaxMonkeys) + " Monkeys that run.";
}

}  // namespace

int BandRank(std::string_view band) {
  const auto found = std::find_if(kLogBands.begin(), kLogBands.end(),
                                  [band](const LogBand& known) { return known.text == band; });
  // For a text not in the table this is kLogBands.size(), one past the last band's rank, which
  // sorts it after them all.
  return static_cast<int>(found - kLogBands.begin());
}

std::string BandName(std::string_view band) {
  const int rank = BandRank(band);
  if (rank < kFirstMhzBand) return std::string(band) + "m";
  if (band.ends_with('G')) return std::string(band.substr(0, band.size() - 1)) + " GHz";
  // The table's last entry takes no unit. A text not in the table ranks even higher, so it also
  // falls through and is returned unchanged, unless it ends with G and was handled above.
  if (rank < static_cast<int>(kLogBands.size()) - 1) return std::string(band) + " MHz";
  return std::string(band);
}

std::optional<StationChoice> ParseStationChoice(std::string_view text, std::string& problem) {
  // Set first as the answer to any syntax error: the plain returns below leave it standing, an
  // unknown or repeated band replaces it, and success clears it.
  problem =
      "the stations are band, tx, one or a table of BAND=STATION separated by commas, such as "
      "160=STN1,80=STN2,40=STN3";
  if (EqualsIgnoringAsciiCase(text, "band")) return StationChoice{StationRule::Band, {}};
  if (EqualsIgnoringAsciiCase(text, "tx")) return StationChoice{StationRule::Transmitter, {}};
  if (EqualsIgnoringAsciiCase(text, "one")) return StationChoice{StationRule::One, {}};
  StationChoice choice{StationRule::Table, {}};
  while (true) {
    const std::size_t comma = text.find(',');
    // Without a comma, find gives npos and substr takes all that is left, which is the last item.
    const std::string_view item = text.substr(0, comma);
    const std::size_t equals = item.find('=');
    // This also catches an empty text, an unknown single word and the empty item after a trailing
    // comma.
    if (equals == std::string_view::npos) return std::nullopt;
    const std::string_view given = TrimBlanks(item.substr(0, equals));
    const std::string_view station = TrimBlanks(item.substr(equals + 1));
    const std::string_view band = KnownBand(given);
    if (band.empty()) {
      problem.assign(1, '"').append(given).append(
          "\" is no band; bands are written 160, 80, ... 10, 6, 2, 432, 1.2G ... LIGHT");
      return std::nullopt;
    }
    if (station.empty()) return std::nullopt;
    // The comparison uses the table's spelling, so "160=STN1,160m=STN2" counts as the same band
    // given twice.
    for (const BandStation& earlier : choice.table) {
      if (earlier.band == band) {
        problem = "band " + std::string(band) + " is given twice";
        return std::nullopt;
      }
    }
    choice.table.push_back({std::string(band), std::string(station)});
    // The loop has to end here: npos + 1 wraps to 0, so remove_prefix would drop nothing and the
    // last item would be read again.
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  problem.clear();
  return choice;
}

std::optional<int> StationNumberOf(std::string_view name, std::string_view pattern) {
  // Each name the pattern makes is compared in turn, so nothing here needs to know where the
  // number stands in it. If two numbers make the same name, the lower one wins.
  for (int number = 1; number <= kMaxMonkeys; ++number) {
    if (EqualsIgnoringAsciiCase(FormatStationName(pattern, number), name)) return number;
  }
  return std::nullopt;
}

std::optional<LogStations> AssignStations(std::string_view fileName, const ContestLog& log,
                                          const StationChoice& choice, std::string_view pattern,
                                          int firstStation, std::string& error,
                                          std::vector<std::string>& warnings) {
  const std::vector<LogContact>& contacts = log.contacts;
  // The distinct transmitter ids in ascending order; an id's position here becomes its station's
  // offset from firstStation.
  std::vector<int> ids;
  for (const LogContact& contact : contacts) {
    if (contact.transmitter) ids.push_back(*contact.transmitter);
  }
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());

  StationRule rule = choice.rule;
  if (rule == StationRule::Automatic) {
    // A single id would put the whole log on one station, so it is treated like no ids and the
    // bands decide.
    rule = ids.size() > 1 ? StationRule::Transmitter : StationRule::Band;
  }
  // Only an explicit tx can fail here, as Automatic needs two ids to choose this rule. The check
  // also guarantees that ids.front() below has an element.
  if (rule == StationRule::Transmitter && ids.empty()) {
    error = std::string(fileName) + " has no transmitter ids to share its contacts by.";
    return std::nullopt;
  }

  LogStations result;
  result.stationOfContact.reserve(contacts.size());
  // Called once per contact in log order, which keeps stationOfContact parallel to log.contacts.
  // The number is narrowed to a byte, so each rule checks it against kMaxMonkeys first. The
  // maximum is tracked because numbers need not arrive in ascending order.
  const auto give = [&](int number) {
    result.stationOfContact.push_back(static_cast<std::uint8_t>(number));
    result.lastStation = std::max(result.lastStation, number);
  };

  switch (rule) {
    // Automatic was replaced by a concrete rule above; its label is here only to cover the
    // enumeration.
    case StationRule::Automatic:
    case StationRule::One:
      if (firstStation > kMaxMonkeys) {
        error = StationsNeeded(fileName, firstStation, firstStation);
        return std::nullopt;
      }
      for (std::size_t at = 0; at < contacts.size(); ++at) give(firstStation);
      break;
    case StationRule::Transmitter: {
      // With ids 1, 4 and 7 and firstStation 5, last is 7, and a contact of id 4, at position 1,
      // goes to station 6.
      const int last = firstStation + static_cast<int>(ids.size()) - 1;
      if (last > kMaxMonkeys) {
        error = StationsNeeded(fileName, firstStation, last);
        return std::nullopt;
      }
      for (const LogContact& contact : contacts) {
        // A contact without an id takes the lowest one, at position 0, and so goes to
        // firstStation.
        const int id = contact.transmitter.value_or(ids.front());
        give(firstStation +
             static_cast<int>(std::lower_bound(ids.begin(), ids.end(), id) - ids.begin()));
      }
      break;
    }
    case StationRule::Band: {
      // A log has few bands: gathered first, then ordered.
      std::vector<std::string_view> bands;
      for (const LogContact& contact : contacts) {
        if (std::find(bands.begin(), bands.end(), contact.band) == bands.end()) {
          bands.push_back(contact.band);
        }
      }
      // Texts that are no band all share one rank, so the text itself breaks the tie; otherwise
      // their stations could depend on the order of the contacts. Bands 20, 160 and 80 with
      // firstStation 3 become 160, 80, 20 on stations 3, 4 and 5.
      std::sort(bands.begin(), bands.end(), [](std::string_view a, std::string_view b) {
        const int rankA = BandRank(a);
        const int rankB = BandRank(b);
        return rankA != rankB ? rankA < rankB : a < b;
      });
      const int last = firstStation + static_cast<int>(bands.size()) - 1;
      if (last > kMaxMonkeys) {
        error = StationsNeeded(fileName, firstStation, last);
        return std::nullopt;
      }
      for (const LogContact& contact : contacts) {
        const auto found = std::find(bands.begin(), bands.end(), contact.band);
        give(firstStation + static_cast<int>(found - bands.begin()));
      }
      break;
    }
    case StationRule::Table: {
      // Parallel to choice.table. All names are resolved before any contact is looked at, so a
      // wrong station name fails even if the log lacks its band. firstStation plays no part in
      // this rule, and two bands may share a station.
      std::vector<int> numbers;
      for (const BandStation& item : choice.table) {
        const std::optional<int> number = StationNumberOf(item.station, pattern);
        if (!number) {
          error = "The station table names " + item.station + ", which is none of the " +
                  std::to_string(kMaxMonkeys) + " stations " + std::string(pattern) + " makes (" +
                  FormatStationName(pattern, 1) + " to " + FormatStationName(pattern, kMaxMonkeys) +
                  ").";
          return std::nullopt;
        }
        numbers.push_back(*number);
      }
      std::set<std::string_view> logBands;
      for (const LogContact& contact : contacts) {
        const auto found =
            std::find_if(choice.table.begin(), choice.table.end(),
                         [&](const BandStation& item) { return item.band == contact.band; });
        if (found == choice.table.end()) {
          error = std::string(fileName) + " has contacts on " + BandName(contact.band) + " (line " +
                  std::to_string(contact.line) + "), a band the station table gives no station.";
          return std::nullopt;
        }
        logBands.insert(contact.band);
        give(numbers[static_cast<std::size_t>(found - choice.table.begin())]);
      }
      // Reached only when every contact has a station, so a failed table adds no warnings.
      for (const BandStation& item : choice.table) {
        if (!logBands.contains(item.band)) {
          warnings.push_back(std::string(fileName) + " has no contacts on " + BandName(item.band) +
                             ": " + item.station + " types nothing of it.");
        }
      }
      break;
    }
  }
  return result;
}

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "reconcile/check_run.h"

namespace reconcile {

// The station a log's file name names: the longest station of the run that appears in the name
// (case-insensitive) not followed or preceded by a letter or digit, e.g. "STN3.adi",
// "stn3-export.adi" -> "STN3"; "STN30.adi" is not STN3. Empty when none.
std::string StationOfFileName(std::string_view path, const std::vector<std::string>& stations);

// The journals and logs chosen for a check, each log with its station.
class LogChoices {
 public:
  struct Log {
    std::string path;
    std::string station;  // empty: to be chosen
  };

  // Reads the journal's stations (the stations its contacts were typed for); "" or a message
  // naming the file and why it cannot be used. The same file twice is ignored.
  std::string AddJournal(const std::string& path);
  void RemoveJournal(std::size_t index);
  const std::vector<std::string>& Journals() const { return m_journals; }
  // Of all journals, sorted, unique.
  const std::vector<std::string>& Stations() const { return m_stations; }

  // Adds a log; its station from its file name when that names a station of the run.
  // "" or a message (the same file twice).
  std::string AddLog(const std::string& path);
  // "" or a message, and the station is then not set: "STN3 is given twice: a.adi and b.adi",
  // "STN9 is not a station of the run" (none of the journals typed for it). "" clears the station.
  std::string SetStation(std::size_t index, const std::string& station);
  void RemoveLog(std::size_t index);
  const std::vector<Log>& Logs() const { return m_logs; }

  // "" when Check can run; else why not ("Add a journal", "Add the logs", "Choose the station of
  // x.adi").
  std::string WhyNotReady() const;
  CheckRequest Request(Question question, std::int64_t toleranceMs,
                       const std::string& htmlPath) const;
  // Beside the first journal: the journal's path with its extension replaced by ".html".
  std::string DefaultReportPath() const;

 private:
  void GatherStations();
  // The station the file's name names, unless another log has it already.
  std::string FreeStationOfFileName(const std::string& path) const;

  std::vector<std::string> m_journals;
  std::vector<std::vector<std::string>> m_stationsOf;  // of each journal
  std::vector<std::string> m_stations;
  std::vector<Log> m_logs;
};

}  // namespace reconcile

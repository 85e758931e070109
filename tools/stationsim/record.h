#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "tools/stationsim/contact_tally.h"
#include "tools/stationsim/entry.h"
#include "tools/stationsim/station.h"

namespace stationsim {

// The lines of the record, one event each, without the line end. Fields are split by single
// blanks; the first is the time in milliseconds since the program started, the second the station
// number, 0 for lines about the whole network.
std::string OpenLine(std::int64_t ms, int station, std::string_view title);
std::string ReadyLine(std::int64_t ms, int stations);
std::string CharLine(std::int64_t ms, int station, unsigned char code);
std::string EntryRecordLine(std::int64_t ms, int station, const Entry& entry);
std::string CloseLine(std::int64_t ms, int station);
std::string SummaryLine(std::int64_t ms, int station, const Station& state);
std::string TotalLine(std::int64_t ms, int stations, const StationCounts& total);

// A rate in contacts per hour with one decimal, as the record and the summary show it.
std::string FormatRate(double ratePerHour);

// The record file: every line is flushed as soon as it is written, so nothing is lost however the
// program ends.
class RecordFile {
 public:
  // Replaces the file at path; null with a message in error when it cannot be opened.
  static std::unique_ptr<RecordFile> Create(const std::string& path, std::string& error);

  void Write(std::string_view line);

  // True once a write or flush has failed.
  bool Failed() const { return m_failed; }

 private:
  struct Closer {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };

  explicit RecordFile(std::FILE* file) : m_file(file) {}

  std::unique_ptr<std::FILE, Closer> m_file;
  bool m_failed = false;
};

}  // namespace stationsim

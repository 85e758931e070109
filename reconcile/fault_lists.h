#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "reconcile/matching.h"

// The contacts a log's check lists: the reports show the first of each kind, and a details file
// (--details) holds every one, written as each log is checked so that memory does not grow with
// the faults.

namespace reconcile {

inline constexpr std::size_t kDefaultListLimit = 1000;

// Keeps the first limit contacts of each of the result's lists and counts the rest in its
// unlisted.
void LimitLists(LogResult& result, std::size_t limit);

inline constexpr std::string_view kDetailsHeader =
    "log,station,kind,time,typed at,callsign,as logged,typed on,logged on,time logged\r\n";

// The details file, CSV (CRLF): a row for each missing, garbled and misfiled contact, each with
// another exchange and each partial entry logged, in the order of the reports: the log, its
// station, the kind, the time typed (taken back for a partial entry), the station typed at, the
// callsign, and what the kind carries (for an exchange, typed on and logged on hold the exchange
// typed and the one logged). Without Open, Add and Close do nothing.
class DetailsFile {
 public:
  // Creates the file with its header row; false with a message in error when it cannot.
  bool Open(const std::string& path, std::string& error);
  // The rows of a log; a failed write is kept for Close.
  void Add(const LogResult& result);
  // False with a message in error when a write or the close failed.
  bool Close(std::string& error);

 private:
  struct Closer {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  void Write();

  std::unique_ptr<std::FILE, Closer> m_file;
  std::string m_path;
  std::string m_rows;
  int m_writeError = 0;
};

}  // namespace reconcile

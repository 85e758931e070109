/*
 * Keeps the journals and logs chosen for a check, and each log's station in step with the stations
 * the journals name. A change of journals rebuilds the sorted station list, clears stations no
 * longer in it, then tries the file names of logs without one. Failures come back as text and
 * success as an empty string. Request copies the choices without checking them, so WhyNotReady has
 * to be asked first.
 */
#include "reconcile/log_choice.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "base/file_path.h"
#include "base/text.h"
#include "reconcile/contacts.h"
#include "reconcile/journal_contacts.h"
#include "reconcile/printable.h"

namespace reconcile {

namespace {

// The cast matters: isalnum is undefined for negative values, which bytes above 127 become where
// char is signed.
bool IsAlnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// Case-insensitive, with a letter or digit on neither side.
bool NamesWord(std::string_view name, std::string_view word) {
  if (word.empty()) return false;
  for (std::size_t at = 0; at + word.size() <= name.size(); ++at) {
    if (!EqualsIgnoringAsciiCase(name.substr(at, word.size()), word)) continue;
    const bool before = at > 0 && IsAlnum(name[at - 1]);
    const bool after = at + word.size() < name.size() && IsAlnum(name[at + word.size()]);
    // A hit inside a longer word does not end the search: for STN3 in "STN30-STN3.adi" the hit at
    // 0 fails on the 0 after it, and the one at 6 counts.
    if (!before && !after) return true;
  }
  return false;
}

bool SameFile(const std::string& a, const std::string& b) {
  if (a == b) return true;
  std::error_code error;
  // Catches one file reached by two spellings of its path. When the file system cannot tell, as
  // for a file that does not exist, the paths count as different.
  return std::filesystem::equivalent(a, b, error) && !error;
}

// "STN2" before "STN10": runs of digits compare by their value.
bool StationBefore(const std::string& a, const std::string& b) {
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < a.size() && j < b.size()) {
    if (std::isdigit(static_cast<unsigned char>(a[i])) &&
        std::isdigit(static_cast<unsigned char>(b[j]))) {
      std::size_t endA = i;
      std::size_t endB = j;
      while (endA < a.size() && std::isdigit(static_cast<unsigned char>(a[endA]))) ++endA;
      while (endB < b.size() && std::isdigit(static_cast<unsigned char>(b[endB]))) ++endB;
      std::string_view digitsA = std::string_view(a).substr(i, endA - i);
      std::string_view digitsB = std::string_view(b).substr(j, endB - j);
      while (digitsA.size() > 1 && digitsA.front() == '0') digitsA.remove_prefix(1);
      while (digitsB.size() > 1 && digitsB.front() == '0') digitsB.remove_prefix(1);
      // With leading zeros gone, the longer run is the larger number, and runs of equal length
      // compare as text. Nothing is converted, so a long run cannot overflow: "007" and "12"
      // become "7" and "12", one digit against two.
      if (digitsA.size() != digitsB.size()) return digitsA.size() < digitsB.size();
      if (digitsA != digitsB) return digitsA < digitsB;
      i = endA;
      j = endB;
    } else {
      if (a[i] != b[j]) return a[i] < b[j];
      ++i;
      ++j;
    }
  }
  if ((a.size() - i) != (b.size() - j)) return a.size() - i < b.size() - j;
  // "STN02" and "STN2" tie by value, so the plain text decides. Only identical names are then
  // equivalent, which lets the binary searches accept exact names alone.
  return a < b;
}

}  // namespace

std::string StationOfFileName(std::string_view path, const std::vector<std::string>& stations) {
  const std::string_view name = FileNameOf(path);
  std::string best;
  for (const std::string& station : stations) {
    // The strict comparison keeps the first of equally long stations and passes over an empty one.
    if (station.size() > best.size() && NamesWord(name, station)) best = station;
  }
  return best;
}

std::string LogChoices::AddJournal(const std::string& path) {
  for (const std::string& journal : m_journals) {
    if (SameFile(journal, path)) return "";
  }
  try {
    // Reading comes before either list grows, so an unusable journal leaves both as they were.
    // m_stationsOf and m_journals share their indices and must change together.
    m_stationsOf.push_back(TypingStations(ReadInput(path), path));
  } catch (const UnusableInput& unusable) {
    return unusable.what();
  }
  m_journals.push_back(path);
  GatherStations();
  return "";
}

void LogChoices::RemoveJournal(std::size_t index) {
  if (index >= m_journals.size()) return;
  m_journals.erase(m_journals.begin() + static_cast<std::ptrdiff_t>(index));
  m_stationsOf.erase(m_stationsOf.begin() + static_cast<std::ptrdiff_t>(index));
  GatherStations();
}

void LogChoices::GatherStations() {
  m_stations.clear();
  for (const std::vector<std::string>& stations : m_stationsOf) {
    m_stations.insert(m_stations.end(), stations.begin(), stations.end());
  }
  // The searches here and in SetStation need this same order, and unique needs equal names side by
  // side.
  std::sort(m_stations.begin(), m_stations.end(), StationBefore);
  m_stations.erase(std::unique(m_stations.begin(), m_stations.end()), m_stations.end());
  // A station no journal names any more is chosen again; a log without one may now be named.
  for (Log& log : m_logs) {
    if (!std::binary_search(m_stations.begin(), m_stations.end(), log.station, StationBefore)) {
      log.station.clear();
    }
  }
  for (Log& log : m_logs) {
    // Logs are served in the order added: when two file names name STN3, the first log gets it and
    // the second stays empty until a station is chosen.
    if (log.station.empty()) log.station = FreeStationOfFileName(log.path);
  }
}

// Gives no second best: if the longest station in the name is taken, the result is empty, even
// when a shorter one in the name is free.
std::string LogChoices::FreeStationOfFileName(const std::string& path) const {
  std::string station = StationOfFileName(path, m_stations);
  for (const Log& log : m_logs) {
    if (!station.empty() && log.station == station) return "";
  }
  return station;
}

std::string LogChoices::AddLog(const std::string& path) {
  for (const Log& log : m_logs) {
    if (SameFile(log.path, path)) {
      return std::string(FileNameOf(path)) + " is given already";
    }
  }
  // A log without a station is still added; WhyNotReady then asks for it.
  m_logs.push_back({path, FreeStationOfFileName(path)});
  return "";
}

std::string LogChoices::SetStation(std::size_t index, const std::string& station) {
  if (index >= m_logs.size()) return "";
  if (!station.empty() &&
      !std::binary_search(m_stations.begin(), m_stations.end(), station, StationBefore)) {
    return Printable(station) + " is not a station of the run";
  }
  for (std::size_t other = 0; other < m_logs.size(); ++other) {
    // The log's own entry is skipped, so setting the station it already has succeeds. Several logs
    // may be without a station at once.
    if (other != index && !station.empty() && m_logs[other].station == station) {
      return station + " is given twice: " + std::string(FileNameOf(m_logs[other].path)) + " and " +
             std::string(FileNameOf(m_logs[index].path));
    }
  }
  m_logs[index].station = station;
  return "";
}

void LogChoices::RemoveLog(std::size_t index) {
  if (index < m_logs.size()) m_logs.erase(m_logs.begin() + static_cast<std::ptrdiff_t>(index));
}

std::string LogChoices::WhyNotReady() const {
  if (m_journals.empty()) return "Add a journal";
  if (m_logs.empty()) return "Add the logs";
  for (const Log& log : m_logs) {
    if (log.station.empty()) return "Choose the station of " + std::string(FileNameOf(log.path));
  }
  return "";
}

CheckRequest LogChoices::Request(Question question, std::int64_t toleranceMs,
                                 const std::string& htmlPath) const {
  CheckRequest request;
  request.question = question;
  request.toleranceMs = toleranceMs;
  request.journals = m_journals;
  for (const Log& log : m_logs) request.logs.push_back({log.station, log.path});
  request.htmlPath = htmlPath;
  request.skipUnreadableLogs = true;
  return request;
}

std::string LogChoices::DefaultReportPath() const {
  if (m_journals.empty()) return "";
  const std::string& journal = m_journals.front();
  const std::size_t nameAt = journal.size() - FileNameOf(journal).size();
  const std::size_t dot = journal.rfind('.');
  // The dot must come after the name's first character. "logs.d/run" has its dot at 4 but its name
  // at 7, so it gives "logs.d/run.html"; ".run" gives ".run.html".
  const std::size_t end = dot != std::string::npos && dot > nameAt ? dot : journal.size();
  return journal.substr(0, end) + ".html";
}

}  // namespace reconcile

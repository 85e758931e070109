#pragma once

// The stand-in logger network as a user meets it: started with its record, its station windows
// typed into and closed, and what each station received read back from the record.

#include <windows.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tools/driver/process.h"
#include "tools/driver/wait.h"

namespace driver {

// What one station received and took, read from the network's record.
struct StationRecord {
  std::string received;                                      // every character, in order
  std::vector<long long> charTimes;                          // the time of each, in ms
  std::vector<std::pair<std::string, std::string>> entries;  // kind, text
  bool closed = false;

  // The characters received since the last Enter: a line still being typed.
  std::string OpenLine() const;
  // How many entries of a kind ("contact", "cutoff"...) the station took.
  int Count(const std::string& kind) const;
};

using NetworkRecord = std::map<int, StationRecord>;

// A running stationsim and its station windows.
class Stations {
 public:
  // program: the path of stationsim.exe; recordPath: where the record goes, a fresh temporary
  // file when empty.
  explicit Stations(std::string program, std::string recordPath = "")
      : m_program(std::move(program)), m_recordPath(std::move(recordPath)) {}
  ~Stations();
  Stations(const Stations&) = delete;
  Stations& operator=(const Stations&) = delete;

  // Starts the network with its record and waits for its windows.
  bool Start(int stations, const std::string& extraArguments = "");
  // Ends the network, which closes every window and completes the record.
  void Stop();
  ChildProcess& Process() { return m_process; }

  // The record as it is now, station by station; a station that received nothing may be absent.
  NetworkRecord Read() const;
  // One station's record as it is now, empty when it has nothing yet.
  StationRecord Read(int station) const;
  // Polls the record until condition holds for it or timeout passes; true when it held.
  bool WaitForRecord(const std::function<bool(const NetworkRecord&)>& condition,
                     Duration timeout = 15s) const;
  // A station's window, while it is open.
  HWND StationWindow(int station) const;
  // Types text into a station's window, as the tool does.
  void TypeInto(int station, const std::string& text) const;
  // Closes a station's window, as its close box does, and waits until it is gone.
  bool CloseStation(int station) const;

 private:
  std::string m_program;
  ChildProcess m_process;
  std::string m_recordPath;
  int m_stations = 0;
};

}  // namespace driver

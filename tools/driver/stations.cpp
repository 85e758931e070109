#include "tools/driver/stations.h"

#include <algorithm>
#include <sstream>

#include "tools/driver/files.h"
#include "tools/driver/window_query.h"

namespace driver {

Stations::~Stations() { Stop(); }

bool Stations::Start(int stations, const std::string& extraArguments) {
  m_stations = stations;
  if (m_recordPath.empty()) m_recordPath = TempFilePath("rec");
  const std::string arguments = "--stations " + std::to_string(stations) + " --record \"" +
                                m_recordPath + "\" " + extraArguments;
  if (!m_process.Start(WindowsPath(m_program), arguments)) return false;
  return WaitUntil(
      [this] {
        const auto record = ReadWholeFile(m_recordPath);
        return record && record->find(" 0 ready ") != std::string::npos;
      },
      30s);
}

void Stations::Stop() {
  if (!m_process.Running()) return;
  for (HWND window : TopLevelWindows(m_process.Id(), "")) PostMessageA(window, WM_CLOSE, 0, 0);
  if (!m_process.WaitForExit(20s)) m_process.Kill();
}

std::string StationRecord::OpenLine() const {
  const std::size_t enter = received.rfind('\r');
  return enter == std::string::npos ? received : received.substr(enter + 1);
}

int StationRecord::Count(const std::string& kind) const {
  return static_cast<int>(std::count_if(entries.begin(), entries.end(),
                                        [&](const auto& entry) { return entry.first == kind; }));
}

NetworkRecord Stations::Read() const {
  NetworkRecord stations;
  std::istringstream record(ReadWholeFile(m_recordPath).value_or(""));
  std::string line;
  while (std::getline(record, line)) {
    std::istringstream fields(line);
    long long ms = 0;
    int station = 0;
    std::string event;
    if (!(fields >> ms >> station >> event) || station == 0) continue;
    StationRecord& s = stations[station];
    if (event == "char") {
      int code = 0;
      fields >> code;
      s.received += static_cast<char>(code);
      s.charTimes.push_back(ms);
    } else if (event == "entry") {
      std::string kind;
      fields >> kind;
      std::string text;
      std::getline(fields, text);
      if (!text.empty() && text[0] == ' ') text.erase(0, 1);
      s.entries.emplace_back(kind, text);
    } else if (event == "close") {
      s.closed = true;
    }
  }
  return stations;
}

StationRecord Stations::Read(int station) const {
  NetworkRecord stations = Read();
  const auto found = stations.find(station);
  return found == stations.end() ? StationRecord{} : std::move(found->second);
}

bool Stations::WaitForRecord(const std::function<bool(const NetworkRecord&)>& condition,
                             Duration timeout) const {
  return WaitUntil([&] { return condition(Read()); }, timeout);
}

HWND Stations::StationWindow(int station) const {
  const std::string tag = "[STN" + std::to_string(station) + "]";
  for (HWND window : TopLevelWindows(m_process.Id(), "")) {
    const std::string title = TextOf(window);
    if (title.size() >= tag.size() &&
        title.compare(title.size() - tag.size(), tag.size(), tag) == 0) {
      return window;
    }
  }
  return nullptr;
}

void Stations::TypeInto(int station, const std::string& text) const {
  HWND window = StationWindow(station);
  if (window == nullptr) return;  // a null window would post to our own thread
  for (const char c : text) PostMessageA(window, WM_CHAR, static_cast<unsigned char>(c), 1);
}

bool Stations::CloseStation(int station) const {
  HWND window = StationWindow(station);
  if (window == nullptr) return false;
  PostMessageA(window, WM_CLOSE, 0, 0);
  return WaitUntil([window] { return IsWindow(window) == FALSE; });
}

}  // namespace driver

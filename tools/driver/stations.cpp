/*
 * Runs stationsim as a child process and follows it through its record file and its windows.
 * Start() hands over the record path, and Read() parses the whole file afresh each time, so its
 * answer is a snapshot that later events don't change. Windows are looked up by title on each use.
 * TypeInto() only posts characters and returns before the station has handled them;
 * WaitForRecord() can then wait for their effect.
 */
#include "tools/driver/stations.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "base/file_bytes.h"
#include "stationsim/record.h"
#include "tools/driver/files.h"
#include "tools/driver/window_query.h"

namespace driver {

Stations::~Stations() { Stop(); }

bool Stations::Start(int stations, const std::string& extraArguments) {
  m_stations = stations;
  // A path made here is kept, so Read() and a later Start() use the same file.
  if (m_recordPath.empty()) m_recordPath = TempFilePath("rec");
  const std::string arguments = "--stations " + std::to_string(stations) + " --record \"" +
                                m_recordPath + "\" " + extraArguments;
  if (!m_process.Start(WindowsPath(m_program), arguments)) return false;
  return WaitUntil(
      [this] {
        const auto record = ReadFileBytes(m_recordPath);
        // The leading blank matters: " 10 ready " does not match.
        return record && record->find(" 0 ready ") != std::string::npos;
      },
      30s);
}

void Stations::Stop() {
  if (!m_process.Running()) return;
  // Asking the windows to close lets the program finish by itself; Kill() comes only after 20 s
  // without an exit.
  for (HWND window : TopLevelWindows(m_process.Id(), "")) PostMessageA(window, WM_CLOSE, 0, 0);
  if (!m_process.WaitForExit(20s)) m_process.Kill();
}

std::string StationRecord::OpenLine() const {
  // "AB\rCD" gives "CD", text ending with Enter gives nothing, and text without an Enter is
  // returned whole.
  const std::size_t enter = received.rfind('\r');
  return enter == std::string::npos ? received : received.substr(enter + 1);
}

int StationRecord::Count(const std::string& kind) const {
  return static_cast<int>(std::count_if(entries.begin(), entries.end(),
                                        [&](const auto& entry) { return entry.first == kind; }));
}

NetworkRecord Stations::Read() const {
  NetworkRecord stations;
  const std::string text = ReadFileBytes(m_recordPath).value_or("");
  for (const std::optional<stationsim::RecordLine>& line : stationsim::ParseRecordLines(text)) {
    // Lines that did not parse are passed over, and so is station 0, whose lines belong to no
    // single station.
    if (!line || line->station == 0) continue;
    // The first line for a station creates its entry, even if no character has arrived yet.
    StationRecord& s = stations[line->station];
    if (line->event == "char") {
      int code = 0;
      // A character is recorded as its decimal code: "65" adds 'A'. Its time is added along with
      // it, so received and charTimes keep matching indexes.
      std::from_chars(line->rest.data(), line->rest.data() + line->rest.size(), code);
      s.received += static_cast<char>(code);
      s.charTimes.push_back(line->ms);
    } else if (line->event == stationsim::kEntryEvent) {
      // The kind ends at the first blank: "contact A B" gives "contact" and "A B". Without a blank
      // the whole rest is the kind and the text is empty.
      const std::size_t blank = line->rest.find(' ');
      s.entries.emplace_back(std::string(line->rest.substr(0, blank)),
                             blank == std::string_view::npos
                                 ? std::string()
                                 : std::string(line->rest.substr(blank + 1)));
    } else if (line->event == "close") {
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
  // The brackets keep station 1 from matching "[STN11]".
  const std::string tag = "[STN" + std::to_string(station) + "]";
  for (HWND window : TopLevelWindows(m_process.Id(), "")) {
    const std::string title = TextOf(window);
    // A title shorter than the tag is ruled out first, as the unsigned subtraction below would
    // wrap.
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
  // The cast keeps a character above 127 from being sign-extended into a huge value.
  for (const char c : text) PostMessageA(window, WM_CHAR, static_cast<unsigned char>(c), 1);
}

bool Stations::CloseStation(int station) const {
  HWND window = StationWindow(station);
  if (window == nullptr) return false;
  PostMessageA(window, WM_CLOSE, 0, 0);
  return WaitUntil([window] { return IsWindow(window) == FALSE; });
}

}  // namespace driver

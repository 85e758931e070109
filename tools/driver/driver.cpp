/*
 * Runs Vorkaple and the station program as child processes, works them through window messages and
 * reads back what they did. Vorkaple and StationNetwork each need a successful Start first, since
 * their other methods look for windows or records of the started program. Clicks and keys are
 * posted and return before they are handled, so callers follow them with a wait, and the waits all
 * poll through WaitUntil. The stations' results come from a record file that is parsed afresh at
 * each read. DataFolders prepares and reads the files on disk.
 */
#include "tools/driver/driver.h"

#include <psapi.h>
#include <shlobj.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include "ui/resource_ids.h"

namespace driver {

namespace {

constexpr UINT kQueryTimeoutMs = 5000;

// Returns false when the window does not answer in time, so a hung program cannot block the caller
// for good. The system carries the text of WM_SETTEXT and WM_GETTEXT between processes, so local
// buffers will do.
bool Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR& result) {
  return SendMessageTimeoutA(window, message, wParam, lParam, SMTO_NORMAL, kQueryTimeoutMs,
                             &result) != 0;
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // The test is <= so that a line end at the very end yields one more, empty line: "a\r\n" gives
  // "a" and "". Wholly empty text gives no lines.
  while (start <= text.size()) {
    const std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  if (lines.size() == 1 && lines[0].empty()) lines.clear();
  return lines;
}

std::string TempFilePath(const char* prefix) {
  std::array<char, MAX_PATH> folder{};
  std::array<char, MAX_PATH> file{};
  GetTempPathA(static_cast<DWORD>(folder.size()), folder.data());
  // With 0 as the number, the system picks an unused name and creates the file, which keeps the
  // name reserved.
  GetTempFileNameA(folder.data(), prefix, 0, file.data());
  return file.data();
}

// Works from the inside out, because RemoveDirectoryA removes only empty folders.
void RemoveTree(const std::string& path) {
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((path + "\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::string name = found.cFileName;
      if (name == "." || name == "..") continue;
      const std::string child = path + "\\" + name;
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(child);
      } else {
        // A read-only file cannot be deleted, so its attributes are reset first.
        SetFileAttributesA(child.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(child.c_str());
      }
    } while (FindNextFileA(search, &found));
    FindClose(search);
  }
  if (!RemoveDirectoryA(path.c_str())) DeleteFileA(path.c_str());
}

bool WriteWholeFile(const std::string& path, const std::string& content) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << content;
  return static_cast<bool>(file);
}

}  // namespace

// The condition is tested before the clock, so it runs at least once even with a zero timeout. Its
// own running time counts too, and a slow condition can carry the wait past the deadline.
bool WaitUntil(const std::function<bool()>& condition, Duration timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(20ms);
  }
}

// Turns "/opt/a.exe" into "Z:\opt\a.exe", the drive under which Wine shows the Unix root by
// default. Other paths come back unchanged, so converting twice does no harm.
std::string WindowsPath(const std::string& path) {
  if (path.empty() || path[0] != '/') return path;
  std::string windows = "Z:" + path;
  std::replace(windows.begin(), windows.end(), '/', '\\');
  return windows;
}

ChildProcess::~ChildProcess() { Kill(); }

bool ChildProcess::Start(const std::string& program, const std::string& arguments) {
  // Quoted so that a path with spaces stays one argument. It is a local string because
  // CreateProcessA wants a command line it may write to.
  std::string commandLine = "\"" + program + "\" " + arguments;
  STARTUPINFOA startup{};
  startup.cb = sizeof(startup);
  return CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &m_info) != 0;
}

bool ChildProcess::Running() const {
  return m_info.hProcess != nullptr && WaitForSingleObject(m_info.hProcess, 0) == WAIT_TIMEOUT;
}

// Nothing means never started or still running at the timeout. The handles stay open, so the exit
// code can be asked for again.
std::optional<DWORD> ChildProcess::WaitForExit(Duration timeout) {
  if (m_info.hProcess == nullptr) return std::nullopt;
  if (WaitForSingleObject(m_info.hProcess, static_cast<DWORD>(timeout.count())) != WAIT_OBJECT_0) {
    return std::nullopt;
  }
  DWORD code = 0;
  GetExitCodeProcess(m_info.hProcess, &code);
  return code;
}

std::size_t ChildProcess::MemoryHeld() const {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof(counters);
  if (m_info.hProcess == nullptr ||
      !GetProcessMemoryInfo(m_info.hProcess, &counters, sizeof(counters))) {
    return 0;
  }
  return counters.WorkingSetSize;
}

void ChildProcess::Kill() {
  if (m_info.hProcess == nullptr) return;
  if (Running()) {
    TerminateProcess(m_info.hProcess, 1);
    // TerminateProcess returns before the process is gone, hence the wait.
    WaitForSingleObject(m_info.hProcess, 5000);
  }
  CloseHandle(m_info.hThread);
  CloseHandle(m_info.hProcess);
  // Cleared handles make a second Kill, such as the destructor's, do nothing.
  m_info = {};
}

// Output and errors go to one temporary file instead of a pipe, so nobody has to drain a pipe
// while waiting. A program that outlasts the timeout is ended and yields nothing, not a partial
// run.
std::optional<ConsoleRun> RunConsoleProgram(const std::string& program,
                                            const std::string& arguments, Duration timeout) {
  const std::string outputPath = TempFilePath("out");
  // The TRUE makes the file handle inheritable; without it the child could not write to its
  // output.
  SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  const HANDLE output = CreateFileA(outputPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited,
                                    CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (output == INVALID_HANDLE_VALUE) return std::nullopt;
  std::string commandLine(1, '"');
  commandLine.append(WindowsPath(program)).append("\" ").append(arguments);
  STARTUPINFOA startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = output;
  startup.hStdError = output;
  PROCESS_INFORMATION process{};
  const bool started = CreateProcessA(WindowsPath(program).c_str(), commandLine.data(), nullptr,
                                      nullptr, TRUE, 0, nullptr, nullptr, &startup, &process) != 0;
  // The child has its own copy by now. Left open, this one would keep the file from being deleted
  // below.
  CloseHandle(output);
  std::optional<ConsoleRun> run;
  if (started) {
    if (WaitForSingleObject(process.hProcess, static_cast<DWORD>(timeout.count())) ==
        WAIT_OBJECT_0) {
      run.emplace();
      GetExitCodeProcess(process.hProcess, &run->exitCode);
      run->output = DataFolders::ReadFile(outputPath).value_or("");
    } else {
      TerminateProcess(process.hProcess, 1);
      WaitForSingleObject(process.hProcess, 5000);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  DeleteFileA(outputPath.c_str());
  return run;
}

std::vector<HWND> TopLevelWindows(DWORD processId, const std::string& title) {
  // EnumWindows takes a plain callback that cannot capture, so the wanted process, the title and
  // the results travel through its LPARAM.
  struct Search {
    DWORD processId;
    const std::string* title;
    std::vector<HWND> found;
  } search{processId, &title, {}};
  EnumWindows(
      [](HWND window, LPARAM context) -> BOOL {
        auto& s = *reinterpret_cast<Search*>(context);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        // The owner is tested first, so that windows of other programs are not sent a text query.
        // An empty title matches every window of the process.
        if (owner == s.processId && (s.title->empty() || TextOf(window) == *s.title)) {
          s.found.push_back(window);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::string TextOf(HWND window) {
  DWORD_PTR length = 0;
  if (!Send(window, WM_GETTEXTLENGTH, 0, 0, length)) return {};
  std::string text(length + 1, '\0');
  DWORD_PTR copied = 0;
  if (!Send(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), copied)) {
    return {};
  }
  // The text can change between the two messages. If it grew, it is cut to the buffer; if it
  // shrank, the unused end is dropped.
  text.resize(std::min<std::size_t>(copied, length));
  return text;
}

std::string DataFolders::Root() {
  std::array<char, MAX_PATH> folder{};
  SHGetFolderPathA(nullptr, CSIDL_COMMON_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder.data());
  return std::string(folder.data()) + "\\Tavrolin\\";
}

// Deletes the whole folder, which is common to all users of the machine, with everything in it and
// not only what the writers below put there.
void DataFolders::Remove() {
  std::string root = Root();
  root.pop_back();
  RemoveTree(root);
}

void DataFolders::WriteDatabase(const std::vector<std::string>& lines) {
  std::string content;
  for (const std::string& line : lines) content += line + "\r\n";
  WriteDatabaseBytes(content);
}

void DataFolders::WriteDatabaseBytes(const std::string& bytes) {
  // CreateDirectoryA makes one level at a time, so the root comes before its subfolder. If a
  // folder exists already, the call fails harmlessly.
  CreateDirectoryA(Root().substr(0, Root().size() - 1).c_str(), nullptr);
  CreateDirectoryA((Root() + "databases").c_str(), nullptr);
  WriteWholeFile(DatabasePath(), bytes);
}

void DataFolders::CopyDatabase(const std::string& sourcePath) {
  CreateDirectoryA(Root().substr(0, Root().size() - 1).c_str(), nullptr);
  CreateDirectoryA((Root() + "databases").c_str(), nullptr);
  CopyFileA(WindowsPath(sourcePath).c_str(), DatabasePath().c_str(), FALSE);
}

void DataFolders::WriteIni(const std::string& text) {
  CreateDirectoryA(Root().substr(0, Root().size() - 1).c_str(), nullptr);
  CreateDirectoryA((Root() + "cfg").c_str(), nullptr);
  WriteWholeFile(IniPath(), text);
}

std::optional<std::string> DataFolders::ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream content;
  content << file.rdbuf();
  return content.str();
}

std::optional<std::string> DataFolders::IniValue(const std::string& key) {
  // A default no real value should equal, so that a missing key gives nothing while a key with an
  // empty value gives "".
  constexpr const char* kAbsent = "<no such key>";
  std::array<char, 1024> value{};
  GetPrivateProfileStringA("Monkeys", key.c_str(), kAbsent, value.data(),
                           static_cast<DWORD>(value.size()), IniPath().c_str());
  if (std::string(value.data()) == kAbsent) return std::nullopt;
  return std::string(value.data());
}

std::vector<std::string> DataFolders::JournalPaths() {
  std::vector<std::string> paths;
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((JournalFolder() + "*.csv").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return paths;
  do {
    paths.push_back(JournalFolder() + found.cFileName);
  } while (FindNextFileA(search, &found));
  FindClose(search);
  // The search promises no order of its own, so the paths are sorted by name.
  std::sort(paths.begin(), paths.end());
  return paths;
}

// Accepts a journal only as a whole: a wrong header, a line without exactly four fields or an
// unfinished last line gives nothing. Inside quotes, commas and line ends are plain text and a
// doubled quote stands for one, so "say ""hi"", ok" reads as say "hi", ok.
std::optional<std::vector<JournalEntry>> ReadJournal(const std::string& path) {
  const std::optional<std::string> content = DataFolders::ReadFile(path);
  constexpr std::string_view kHeader = "time,station,what,text\r\n";
  if (!content || content->rfind(kHeader, 0) != 0) return std::nullopt;
  std::vector<JournalEntry> entries;
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t i = kHeader.size(); i < content->size(); ++i) {
    const char c = (*content)[i];
    if (quoted) {
      if (c != '"') {
        fields.back() += c;
      } else if (i + 1 < content->size() && (*content)[i + 1] == '"') {
        fields.back() += '"';
        ++i;
      } else {
        quoted = false;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      fields.emplace_back();
    } else if (c == '\r' && i + 1 < content->size() && (*content)[i + 1] == '\n') {
      if (fields.size() != 4) return std::nullopt;
      entries.push_back({fields[0], fields[1], fields[2], fields[3]});
      // Back to one empty field: fields.back() needs at least one, and the check after the loop
      // takes this state as a clean end.
      fields.assign(1, "");
      ++i;
    } else {
      fields.back() += c;
    }
  }
  // Anything after the last line end is a line cut short.
  if (quoted || fields.size() != 1 || !fields[0].empty()) return std::nullopt;
  return entries;
}

Vorkaple::~Vorkaple() {
  if (m_process.Running()) {
    DismissMessageBox();
    CloseBox();
    m_process.WaitForExit(20s);
  }
}

// Message boxes carry the same title, so the main window is recognised by its Start button.
bool Vorkaple::Start(const std::string& arguments) {
  if (!m_process.Start(WindowsPath(m_program), arguments)) return false;
  return WaitUntil(
      [this] {
        for (HWND window : TopLevelWindows(m_process.Id(), "Vorkaple")) {
          if (GetDlgItem(window, IDC_START) != nullptr) {
            m_window = window;
            return true;
          }
        }
        return false;
      },
      30s);
}

// Posted, because a sent click would return only after its handler, which may be showing a message
// box.
void Vorkaple::Click(int id) { PostMessageA(Control(id), BM_CLICK, 0, 0); }

void Vorkaple::SetText(int id, const std::string& text) {
  DWORD_PTR result = 0;
  Send(Control(id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), result);
}

void Vorkaple::Type(int id, const std::string& text) {
  for (const char c : text) {
    // The cast keeps bytes above 127 from being sign-extended: 0xE9 stays 0xE9.
    PostMessageA(Control(id), WM_CHAR, static_cast<unsigned char>(c), 1);
  }
}

// The last parameter packs a repeat count of 1, the scan code from bit 16 and, on release, bits 30
// and 31. Enter, with scan code 0x1C, gives 0x001C0001 down and 0xC01C0001 up.
void Vorkaple::PressKey(int id, UINT virtualKey) {
  const UINT scan = MapVirtualKeyA(virtualKey, 0);
  PostMessageA(Control(id), WM_KEYDOWN, virtualKey, 1 | (scan << 16));
  PostMessageA(Control(id), WM_KEYUP, virtualKey, 1 | (scan << 16) | (3u << 30));
}

void Vorkaple::SelectRate(int index) {
  DWORD_PTR result = 0;
  Send(Control(IDC_RATE), CB_SETCURSEL, static_cast<WPARAM>(index), 0, result);
  // CB_SETCURSEL does not notify the parent as a user's choice does, so the notification is posted
  // by hand.
  PostMessageA(m_window, WM_COMMAND, MAKEWPARAM(IDC_RATE, CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(Control(IDC_RATE)));
}

void Vorkaple::CloseBox() { PostMessageA(m_window, WM_SYSCOMMAND, SC_CLOSE, 0); }

std::string Vorkaple::Text(int id) const { return TextOf(Control(id)); }

bool Vorkaple::Enabled(int id) const { return IsWindowEnabled(Control(id)) != FALSE; }

bool Vorkaple::Checked(int id) const {
  DWORD_PTR state = 0;
  return Send(Control(id), BM_GETCHECK, 0, 0, state) && state == BST_CHECKED;
}

int Vorkaple::RateSelection() const {
  DWORD_PTR index = 0;
  Send(Control(IDC_RATE), CB_GETCURSEL, 0, 0, index);
  return static_cast<int>(static_cast<LRESULT>(index));
}

std::vector<std::string> Vorkaple::LogLines() const { return SplitLines(Text(IDC_LOG)); }

// Matches whole lines only and treats a negative start as 0. The returned index lets a caller
// search on from the line after it.
int Vorkaple::FindLogLine(const std::string& line, int from) const {
  const std::vector<std::string> lines = LogLines();
  for (std::size_t i = static_cast<std::size_t>(std::max(from, 0)); i < lines.size(); ++i) {
    if (lines[i] == line) return static_cast<int>(i);
  }
  return -1;
}

bool Vorkaple::WaitForLogLine(const std::string& line, Duration timeout) const {
  return WaitUntil([&] { return FindLogLine(line) >= 0; }, timeout);
}

HWND Vorkaple::FindMessageBox() const {
  for (HWND window : TopLevelWindows(m_process.Id(), "Vorkaple")) {
    if (window != m_window && IsWindowVisible(window) && GetDlgItem(window, IDC_START) == nullptr) {
      return window;
    }
  }
  return nullptr;
}

std::optional<std::string> Vorkaple::MessageBoxText() const {
  HWND box = FindMessageBox();
  if (box == nullptr) return std::nullopt;
  return TextOf(GetDlgItem(box, 0xFFFF));
}

// On a timeout, text keeps what it held before.
bool Vorkaple::WaitForMessageBox(std::string& text, Duration timeout) const {
  return WaitUntil(
      [&] {
        const auto shown = MessageBoxText();
        if (shown) text = *shown;
        return shown.has_value();
      },
      timeout);
}

void Vorkaple::DismissMessageBox() {
  if (HWND box = FindMessageBox()) {
    PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    // Waits for the box to go, so that a later search does not find the same one again.
    WaitUntil([this] { return FindMessageBox() == nullptr; }, 5s);
  }
}

bool Vorkaple::Settle(Duration timeout) const {
  // Item data of the rate list is a mark nobody else uses: once a posted mark reads back, every
  // message posted before it has been handled.
  static LPARAM mark = 0;
  // Counts up before use, so the first mark is 1 and differs from the 0 that item data normally
  // starts with.
  ++mark;
  PostMessageA(Control(IDC_RATE), CB_SETITEMDATA, 0, mark);
  return WaitUntil(
      [this] {
        DWORD_PTR data = 0;
        return Send(Control(IDC_RATE), CB_GETITEMDATA, 0, 0, data) &&
               static_cast<LPARAM>(data) == mark;
      },
      timeout);
}

bool Vorkaple::WaitForExit(Duration timeout) { return m_process.WaitForExit(timeout).has_value(); }

StationNetwork::~StationNetwork() { Stop(); }

bool StationNetwork::Start(int stations, const std::string& extraArguments) {
  m_stations = stations;
  if (m_recordPath.empty()) m_recordPath = TempFilePath("rec");
  const std::string arguments = "--stations " + std::to_string(stations) + " --record \"" +
                                m_recordPath + "\" " + extraArguments;
  if (!m_process.Start(WindowsPath(m_program), arguments)) return false;
  return WaitUntil(
      [this] {
        const auto record = DataFolders::ReadFile(m_recordPath);
        // Station 0 stands for no single station; Read skips its lines, but this one tells that
        // the program is up.
        return record && record->find(" 0 ready ") != std::string::npos;
      },
      30s);
}

void StationNetwork::Stop() {
  if (!m_process.Running()) return;
  // Asks each window to close first, and kills the process only if it is still there after 20
  // seconds.
  for (HWND window : TopLevelWindows(m_process.Id(), "")) PostMessageA(window, WM_CLOSE, 0, 0);
  if (!m_process.WaitForExit(20s)) m_process.Kill();
}

// The text after the last Enter: "AB\rCD" gives "CD", "AB\r" gives "", and text without an Enter
// comes back whole.
std::string StationRecord::OpenLine() const {
  const std::size_t enter = received.rfind('\r');
  return enter == std::string::npos ? received : received.substr(enter + 1);
}

int StationRecord::Count(const std::string& kind) const {
  return static_cast<int>(std::count_if(entries.begin(), entries.end(),
                                        [&](const auto& entry) { return entry.first == kind; }));
}

// Each line is a time in milliseconds, a station, an event and its details. "1500 2 char 65" adds
// 'A' to station 2's text and 1500 to its times, so the two stay in step. "1600 2 entry contact AB
// 12" adds the pair ("contact", "AB 12").
NetworkRecord StationNetwork::Read() const {
  NetworkRecord stations;
  std::istringstream record(DataFolders::ReadFile(m_recordPath).value_or(""));
  std::string line;
  while (std::getline(record, line)) {
    std::istringstream fields(line);
    long long ms = 0;
    int station = 0;
    std::string event;
    if (!(fields >> ms >> station >> event) || station == 0) continue;
    // Creates the station at its first line, so one with no lines is absent from the map.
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
      // Only the one separating space goes; further spaces belong to the text.
      if (!text.empty() && text[0] == ' ') text.erase(0, 1);
      s.entries.emplace_back(kind, text);
    } else if (event == "close") {
      s.closed = true;
    }
  }
  return stations;
}

StationRecord StationNetwork::Read(int station) const {
  NetworkRecord stations = Read();
  const auto found = stations.find(station);
  return found == stations.end() ? StationRecord{} : std::move(found->second);
}

// The file is read and parsed again at every poll, so the condition sees the newest record each
// time.
bool StationNetwork::WaitForRecord(const std::function<bool(const NetworkRecord&)>& condition,
                                   Duration timeout) const {
  return WaitUntil([&] { return condition(Read()); }, timeout);
}

HWND StationNetwork::StationWindow(int station) const {
  // The closing bracket keeps station 1 from matching "[STN11]". Only the end of the title is
  // compared, so what stands before the tag may vary.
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

void StationNetwork::TypeInto(int station, const std::string& text) const {
  HWND window = StationWindow(station);
  if (window == nullptr) return;  // a null window would post to our own thread
  for (const char c : text) PostMessageA(window, WM_CHAR, static_cast<unsigned char>(c), 1);
}

// False means either that the station has no window or that its window was still there when the
// wait ran out.
bool StationNetwork::CloseStation(int station) const {
  HWND window = StationWindow(station);
  if (window == nullptr) return false;
  PostMessageA(window, WM_CLOSE, 0, 0);
  return WaitUntil([window] { return IsWindow(window) == FALSE; });
}

}  // namespace driver

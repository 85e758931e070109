#pragma once

// Drives the real programs from outside, as a user would: starts Vorkaple and the stand-in logger
// network as processes, clicks and types into Vorkaple's window with posted messages, and reads
// back its window, its files and what the stations recorded. Used by the end-to-end tests and by
// the unattended demonstration.

#include <windows.h>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace driver {

using namespace std::chrono_literals;
using Duration = std::chrono::milliseconds;

// Polls condition until it holds or timeout passes; true when it held.
bool WaitUntil(const std::function<bool()>& condition, Duration timeout = 10s);

// A Windows path for a path of the build machine (Wine maps / to drive Z:).
std::string WindowsPath(const std::string& path);

// A child process, ended when this object goes.
class ChildProcess {
 public:
  ChildProcess() = default;
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Start(const std::string& program, const std::string& arguments);
  bool Running() const;
  // The exit code, or nothing when it is still running after timeout.
  std::optional<DWORD> WaitForExit(Duration timeout);
  DWORD Id() const { return m_info.dwProcessId; }
  // The memory the process holds now (its working set), in bytes; 0 when it cannot be read.
  std::size_t MemoryHeld() const;
  void Kill();

 private:
  PROCESS_INFORMATION m_info{};
};

// What a console program printed, standard output and error together, and its exit code.
struct ConsoleRun {
  DWORD exitCode = 0;
  std::string output;
};

// Runs a console program to its end. Nothing when it cannot start, or is still running after
// timeout (it is ended then).
std::optional<ConsoleRun> RunConsoleProgram(const std::string& program,
                                            const std::string& arguments, Duration timeout = 60s);

// The top-level windows of one process with a given title, in z-order.
std::vector<HWND> TopLevelWindows(DWORD processId, const std::string& title);

// The text of any window, read without waiting for ever on a busy owner.
std::string TextOf(HWND window);

// Vorkaple's data folders in this Wine prefix: "Tavrolin\" under the common application-data
// folder, with "cfg\" and "databases\".
struct DataFolders {
  static std::string Root();
  static std::string IniPath() { return Root() + "cfg\\Vorkaple.ini"; }
  static std::string DatabasePath() { return Root() + "databases\\master.scp"; }

  // Removes the whole data root, as on a machine where Vorkaple never ran.
  static void Remove();
  // Makes the folders and writes the database file (lines joined with CR LF).
  static void WriteDatabase(const std::vector<std::string>& lines);
  // Makes the folders and writes the database file with exactly these bytes.
  static void WriteDatabaseBytes(const std::string& bytes);
  static void CopyDatabase(const std::string& sourcePath);
  static void WriteIni(const std::string& text);
  static std::optional<std::string> ReadFile(const std::string& path);
  // A value of the "Monkeys" section as the platform reads it; nothing when absent.
  static std::optional<std::string> IniValue(const std::string& key);

  static std::string JournalFolder() { return Root() + "journal\\"; }
  // The paths of the journal files, in name order.
  static std::vector<std::string> JournalPaths();
};

// One line of a journal after its header.
struct JournalEntry {
  std::string time, station, what, text;
  bool operator==(const JournalEntry&) const = default;
};

// The lines of a journal file; nothing unless the file is whole: the header, then lines of four
// fields, each ending with CR LF.
std::optional<std::vector<JournalEntry>> ReadJournal(const std::string& path);

// One running Vorkaple and its control window.
class Vorkaple {
 public:
  // program: the path of Vorkaple.exe, a Windows path or one of the build machine.
  explicit Vorkaple(std::string program) : m_program(std::move(program)) {}
  ~Vorkaple();
  Vorkaple(const Vorkaple&) = delete;
  Vorkaple& operator=(const Vorkaple&) = delete;

  // Starts the program with its arguments and waits for its control window.
  bool Start(const std::string& arguments = "");

  HWND Window() const { return m_window; }
  HWND Control(int id) const { return GetDlgItem(m_window, id); }
  ChildProcess& Process() { return m_process; }

  // A mouse click on a button or check box.
  void Click(int id);
  // Replaces an edit box's text, as a paste would.
  void SetText(int id, const std::string& text);
  // Types text into a control key by key.
  void Type(int id, const std::string& text);
  // Presses a key (VK_RETURN, VK_ESCAPE) while the control has the focus.
  void PressKey(int id, UINT virtualKey);
  // Chooses an item of the rate list, as a user does.
  void SelectRate(int index);
  // Asks the window to close, as its close box does.
  void CloseBox();

  std::string Text(int id) const;
  bool Enabled(int id) const;
  bool Checked(int id) const;
  int RateSelection() const;

  std::vector<std::string> LogLines() const;
  bool WaitForLogLine(const std::string& line, Duration timeout = 10s) const;
  // Index of the first log line equal to line at or after from, or -1.
  int FindLogLine(const std::string& line, int from = 0) const;

  // The validation message box the window shows, if any, and its OK button.
  std::optional<std::string> MessageBoxText() const;
  bool WaitForMessageBox(std::string& text, Duration timeout = 10s) const;
  void DismissMessageBox();

  // Waits until the window has handled every message posted to it so far.
  bool Settle(Duration timeout = 20s) const;

  bool WaitForExit(Duration timeout = 20s);

 private:
  HWND FindMessageBox() const;

  std::string m_program;
  ChildProcess m_process;
  HWND m_window = nullptr;
};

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

// The stand-in logger network.
class StationNetwork {
 public:
  // program: the path of stationsim.exe; recordPath: where the record goes, a fresh temporary
  // file when empty.
  explicit StationNetwork(std::string program, std::string recordPath = "")
      : m_program(std::move(program)), m_recordPath(std::move(recordPath)) {}
  ~StationNetwork();
  StationNetwork(const StationNetwork&) = delete;
  StationNetwork& operator=(const StationNetwork&) = delete;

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

// Starts stationsim.exe, types into its windows with posted WM_CHAR messages as the tool does, and
// reads what the stations recorded.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "reconcile/adif_log.h"
#include "stationsim/record.h"
#include "stationsim/station_title.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr auto kStartTimeout = 30s;
constexpr auto kTimeout = 15s;
constexpr auto kPollPeriod = 10ms;
// Exit codes the argument tests expect: 2 for a command line the program refuses, 1 for a record
// file it cannot write.
constexpr int kExitBadArgument = 2;
constexpr int kExitFailed = 1;

// Polls condition until it holds or the timeout has passed; its last answer.
bool WaitFor(const std::function<bool()>& condition, Clock::duration timeout = kTimeout) {
  const auto deadline = Clock::now() + timeout;
  while (!condition()) {
    if (Clock::now() > deadline) {
      // One last look after the deadline, so that a condition that came true during the final
      // sleep still counts.
      return condition();
    }
    std::this_thread::sleep_for(kPollPeriod);
  }
  return true;
}

// The program under test; a Linux path is reached through Wine's Z: drive.
std::string ProgramPath() {
  std::string path = STATIONSIM_EXE;
  // "/build/stationsim.exe" becomes "Z:\build\stationsim.exe"; a path that already has a drive
  // letter only gets its slashes turned.
  if (path.starts_with("/")) {
    path = "Z:" + path;
  }
  for (char& c : path) {
    c = c == '/' ? '\\' : c;
  }
  return path;
}

std::string ReadFileText(const std::string& path) {
  // Binary mode keeps "\r\n" as it is in the file, which the check on the end of an ADIF log
  // relies on. A file that does not exist yet reads as empty text, so polling may begin before the
  // program has created it.
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// One record line: "<ms> <station> <event> <rest>".
struct RecordLine {
  long long ms = 0;
  int station = 0;
  std::string event;
  std::string rest;
};

// The record's lines with texts of their own; a line still being written is left out.
std::vector<RecordLine> ParseRecord(const std::string& text) {
  std::vector<RecordLine> lines;
  for (const auto& line : stationsim::ParseRecordLines(text)) {
    if (line) {
      // The strings are copied because Record passes in a temporary text, which is gone by the
      // time the caller looks at the lines.
      lines.push_back({line->ms, line->station, std::string(line->event), std::string(line->rest)});
    }
  }
  return lines;
}

// Keeps a path with spaces together as one command line argument. Nothing inside is escaped, so
// the text must not contain a quote itself.
std::string Quoted(const std::string& text) {
  std::string quoted(1, '"');
  quoted.append(text).push_back('"');
  return quoted;
}

// A folder in the temporary folder named prefix and the process id, removed with what it held.
std::filesystem::path FreshTempFolder(const std::string& prefix) {
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  const std::filesystem::path folder =
      std::filesystem::path(temp) / (prefix + std::to_string(GetCurrentProcessId()));
  // The folder is removed but not created again; the program is only given its path. Logs left by
  // an earlier process with the same id would otherwise be counted as this run's contacts.
  std::filesystem::remove_all(folder);
  return folder;
}

void PostText(HWND window, std::string_view text) {
  for (char c : text) {
    // The cast keeps bytes above 127 positive: 0xE9 must go out as 233, while a signed char would
    // be extended to a huge WPARAM. Posting only queues the message, so a test has to wait for the
    // record before it checks the effect.
    PostMessageA(window, WM_CHAR, static_cast<unsigned char>(c), 0);
  }
}

// What MatchWindow looks for and where it leaves its find, handed through the LPARAM of
// EnumWindows. The title is borrowed and must outlive the enumeration.
struct WindowSearch {
  DWORD process;
  const std::string* title;
  HWND found;
};

BOOL CALLBACK MatchWindow(HWND window, LPARAM data) {
  auto& search = *reinterpret_cast<WindowSearch*>(data);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  // Starts out empty so that a window whose title cannot be read compares as an untitled one.
  char title[512] = "";
  GetWindowTextA(window, title, sizeof title);
  // The process id is compared too, because another stationsim running at the same time can have
  // windows with the same titles. Returning FALSE ends the enumeration at the first match.
  if (process == search.process && *search.title == title) {
    search.found = window;
    return FALSE;
  }
  return TRUE;
}

// A stationsim process with its record in a fresh temporary file, its output read through pipes.
class StationSim {
 public:
  explicit StationSim(const std::string& arguments, bool withRecord = true) {
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    // The serial number separates several runs within one test process, and the process id
    // separates test processes running side by side, so no two of them share a record file.
    static int serial = 0;
    m_recordPath = std::string(folder) + "stationsim_test_" +
                   std::to_string(GetCurrentProcessId()) + "_" + std::to_string(++serial) + ".txt";
    DeleteFileA(m_recordPath.c_str());

    std::string commandLine = Quoted(ProgramPath());
    commandLine.append(" ").append(arguments);
    if (withRecord) {
      commandLine.append(" --record ").append(Quoted(m_recordPath));
    }
    // Handles made with these attributes can be inherited, which the child needs for the write
    // ends that become its standard output and error.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE outWrite = nullptr;
    HANDLE errWrite = nullptr;
    CreatePipe(&m_out, &outWrite, &inherit, 0);
    CreatePipe(&m_err, &errWrite, &inherit, 0);
    // The read ends stay with the test alone; the child should inherit only the ends it writes to.
    SetHandleInformation(m_out, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(m_err, HANDLE_FLAG_INHERIT, 0);

    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = outWrite;
    startup.hStdError = errWrite;
    PROCESS_INFORMATION process{};
    // With no application name given, the program is taken from the first token of the command
    // line, hence the quotes around its path. Handle inheritance must be on for the pipe ends in
    // startup to reach the child.
    m_started = CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                               nullptr, &startup, &process) != FALSE;
    // The test's own copies of the write ends must go now. A pipe reports its end only when the
    // last write handle is closed, so with these open Drain would never return and joining the
    // readers would hang.
    CloseHandle(outWrite);
    CloseHandle(errWrite);
    if (m_started) {
      CloseHandle(process.hThread);
      m_process = process.hProcess;
      m_processId = process.dwProcessId;
      // Reading starts at once on a thread per pipe, so the child cannot block on a full pipe
      // while the test waits for it. Each thread fills its own string, which may be read only
      // after the thread is joined.
      m_outReader = std::thread([this] { m_outText = Drain(m_out); });
      m_errReader = std::thread([this] { m_errText = Drain(m_err); });
    }
  }

  // The order matters: the process has to end first, since that closes the write ends and lets the
  // readers finish, and the pipe handles may be closed only after the readers are joined. After
  // WaitForExit the threads are no longer joinable and are skipped; after a failed start there is
  // neither a process nor a reader.
  ~StationSim() {
    if (m_process != nullptr && !Exited()) {
      TerminateProcess(m_process, 99);
      WaitForSingleObject(m_process, INFINITE);
    }
    if (m_outReader.joinable()) m_outReader.join();
    if (m_errReader.joinable()) m_errReader.join();
    for (HANDLE handle : {m_process, m_out, m_err}) {
      if (handle != nullptr) CloseHandle(handle);
    }
    DeleteFileA(m_recordPath.c_str());
  }

  bool Started() const { return m_started; }

  // The window of this process with exactly that title, or null when none came in time.
  HWND WaitForWindow(const std::string& title) {
    // The search is shared by all polls; found stays null until one enumeration matches, and is
    // what the caller gets after a timeout.
    WindowSearch search{m_processId, &title, nullptr};
    WaitFor(
        [&] {
          EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
          return search.found != nullptr;
        },
        kStartTimeout);
    return search.found;
  }

  // A wait of zero milliseconds only asks for the state. The process must have been started.
  bool Exited() const { return WaitForSingleObject(m_process, 0) == WAIT_OBJECT_0; }

  // Ends the process at once, as a crash or the task manager would.
  void Kill() {
    TerminateProcess(m_process, 99);
    // TerminateProcess returns before the process is gone; after this wait it can no longer write
    // to its files, so a test may read them as they were left.
    WaitForSingleObject(m_process, INFINITE);
  }

  // Waits for the process to end; its exit code, or -1 when it did not end in time.
  int WaitForExit() {
    // Dividing the two durations gives a plain count, 30s / 1ms = 30000, as the wait function
    // takes milliseconds.
    if (WaitForSingleObject(m_process, static_cast<DWORD>(kStartTimeout / 1ms)) != WAIT_OBJECT_0) {
      return -1;
    }
    DWORD code = 0;
    GetExitCodeProcess(m_process, &code);
    // Joining makes sure that Out and Err hold everything written up to the end. The threads can
    // be joined only once, so this function must not be called again after it has returned an exit
    // code.
    m_outReader.join();
    m_errReader.join();
    return static_cast<int>(code);
  }

  // Reads the whole file anew on each call, so it can be polled while the program is still
  // writing.
  std::vector<RecordLine> Record() const { return ParseRecord(ReadFileText(m_recordPath)); }

  // Waits until the record holds the line "<station> <event> <rest>" (without the time).
  bool WaitForRecordLine(int station, const std::string& event, const std::string& rest = "") {
    return WaitFor([&] {
      for (const RecordLine& line : Record()) {
        // The rest must match completely; the default empty rest finds lines that have nothing
        // after the event, such as "close".
        if (line.station == station && line.event == event && line.rest == rest) {
          return true;
        }
      }
      return false;
    });
  }

  // Valid after WaitForExit.
  const std::string& Out() const { return m_outText; }
  const std::string& Err() const { return m_errText; }

 private:
  static std::string Drain(HANDLE pipe) {
    std::string text;
    char buffer[4096];
    DWORD read = 0;
    // ReadFile blocks until data comes and fails once every write end is closed, which is the
    // normal way out of this loop.
    while (ReadFile(pipe, buffer, sizeof buffer, &read, nullptr) && read > 0) {
      text.append(buffer, read);
    }
    return text;
  }

  std::string m_recordPath;
  bool m_started = false;
  HANDLE m_process = nullptr;
  DWORD m_processId = 0;
  HANDLE m_out = nullptr;
  HANDLE m_err = nullptr;
  // The reader threads hold a pointer to this object, so it must stay in place while they run; the
  // fixture therefore keeps it behind a unique_ptr.
  std::thread m_outReader;
  std::thread m_errReader;
  std::string m_outText;
  std::string m_errText;
};

std::vector<RecordLine> LinesOf(const std::vector<RecordLine>& record, int station,
                                const std::string& event) {
  std::vector<RecordLine> lines;
  for (const RecordLine& line : record) {
    if (line.station == station && line.event == event) {
      lines.push_back(line);
    }
  }
  return lines;
}

// Rebuilds what a station received from its "char" lines, each of which holds one character code
// in decimal: "75" is 'K', "13" is Enter and "233" is the byte 0xE9.
std::string CharsOf(const std::vector<RecordLine>& record, int station) {
  std::string chars;
  for (const RecordLine& line : LinesOf(record, station, "char")) {
    chars.push_back(static_cast<char>(std::stoi(line.rest)));
  }
  return chars;
}

std::vector<std::string> EntriesOf(const std::vector<RecordLine>& record, int station) {
  std::vector<std::string> entries;
  for (const RecordLine& line : LinesOf(record, station, "entry")) {
    entries.push_back(line.rest);
  }
  return entries;
}

// Closes a running network by typing EXIT into each station still open.
int ExitAll(StationSim& sim, const std::vector<HWND>& windows) {
  for (HWND window : windows) {
    // A station closed earlier in the test has no window left to post to.
    if (IsWindow(window)) {
      PostText(window, "EXIT\r");
    }
  }
  return sim.WaitForExit();
}

class StationSimTest : public testing::Test {
 protected:
  // Starts a network and waits for the windows of its stations 1 to count.
  void Start(int count, const std::string& arguments = "") {
    m_sim = std::make_unique<StationSim>("--stations " + std::to_string(count) + " " + arguments);
    ASSERT_TRUE(m_sim->Started()) << ProgramPath();
    for (int station = 1; station <= count; ++station) {
      // With no operator the title is like "TL - Contest [STN1]". Windows are stored in station
      // order, so m_windows[0] belongs to station 1.
      const std::string title =
          stationsim::StationTitle("Contest", "STN" + std::to_string(station), "");
      m_windows.push_back(m_sim->WaitForWindow(title));
      ASSERT_NE(m_windows.back(), nullptr) << title;
    }
  }

  // Lets a network that a test left running close by its own EXIT command. One that has already
  // exited or was killed is left alone, and one that does not end in time is terminated by the
  // destructor of StationSim.
  void TearDown() override {
    if (m_sim && !m_sim->Exited()) {
      ExitAll(*m_sim, m_windows);
    }
  }

  std::unique_ptr<StationSim> m_sim;
  std::vector<HWND> m_windows;
};

// The same over ANSI and Unicode station windows: what is posted as ANSI arrives byte for byte.
class StationSimWindowKindTest : public StationSimTest,
                                 public testing::WithParamInterface<const char*> {};

TEST_P(StationSimWindowKindTest, PostedCharactersAreRecordedInOrderAndEnterTakesTheTrimmedEntry) {
  const bool unicode = std::string(GetParam()) == "--unicode";
  Start(3, GetParam());
  // Makes sure the option really changed the kind of window; otherwise both runs could pass on the
  // same kind.
  for (HWND window : m_windows) EXPECT_EQ(IsWindowUnicode(window) != FALSE, unicode);
  PostText(m_windows[1], "K1ABC \r");
  PostText(m_windows[0], "W1AW\r");
  PostText(m_windows[2], "F\xE9X \r");  // a byte above ASCII arrives as itself
  ASSERT_TRUE(m_sim->WaitForRecordLine(2, "entry", "contact K1ABC"));
  ASSERT_TRUE(m_sim->WaitForRecordLine(1, "entry", "contact W1AW"));
  ASSERT_TRUE(m_sim->WaitForRecordLine(3, "entry", "contact F\xE9X"));

  // Each station's last input was its Enter, so once the three entries are recorded, all
  // characters before them are recorded too.
  const std::vector<RecordLine> record = m_sim->Record();
  // The space before Enter is kept among the characters although the entry above lacks it:
  // trimming affects the entry, not the record of what arrived.
  EXPECT_EQ(CharsOf(record, 2), "K1ABC \r");
  EXPECT_EQ(CharsOf(record, 1), "W1AW\r");
  EXPECT_EQ(CharsOf(record, 3), "F\xE9X \r");
  long long previous = 0;
  for (const RecordLine& line : record) {
    EXPECT_GE(line.ms, previous) << "times run forwards";
    previous = line.ms;
  }
  // The "ready" line stands under station 0 and comes once for the program, not once per station.
  EXPECT_EQ(LinesOf(record, 0, "ready").size(), 1u);
  EXPECT_EQ(LinesOf(record, 2, "open").at(0).rest, "TL - Contest [STN2]");
}

INSTANTIATE_TEST_SUITE_P(Kinds, StationSimWindowKindTest, testing::Values("", "--unicode"),
                         [](const auto& row) {
                           // Test names may hold only letters, digits and underscores and must not
                           // be empty, so neither parameter can serve as its own name.
                           return std::string(*row.param == '\0' ? "Ansi" : "Unicode");
                         });

TEST_F(StationSimTest, BandAndModeChangeWhatTheStationShows) {
  Start(1);
  PostText(m_windows[0], "40\rSSB\rK1ABC \r");
  ASSERT_TRUE(m_sim->WaitForRecordLine(1, "entry", "contact K1ABC"));
  ASSERT_EQ(ExitAll(*m_sim, m_windows), 0);

  const std::vector<RecordLine> record = m_sim->Record();
  EXPECT_EQ(EntriesOf(record, 1),
            (std::vector<std::string>{"band 40", "mode SSB", "contact K1ABC", "command EXIT"}));
  ASSERT_EQ(LinesOf(record, 1, "summary").size(), 1u);
  // The 19 characters count each Enter and the closing command: "40\r" is 3, "SSB\r" 4, "K1ABC \r"
  // 7 and "EXIT\r" 5.
  EXPECT_EQ(LinesOf(record, 1, "summary")[0].rest,
            "contacts=1 chars=19 cutoffs=0 rate=0.0 band=40 mode=SSB");
}

TEST_F(StationSimTest, ExitClosesOnlyThatStation) {
  Start(3);
  PostText(m_windows[1], "EXIT\r");
  // The posted text is handled in the program's own time, so the window's end has to be waited for
  // before the others are checked.
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(m_windows[1]); }));
  EXPECT_TRUE(IsWindow(m_windows[0]));
  EXPECT_TRUE(IsWindow(m_windows[2]));
  EXPECT_FALSE(m_sim->Exited());

  // The others still take entries.
  PostText(m_windows[2], "W1AW \r");
  ASSERT_TRUE(m_sim->WaitForRecordLine(3, "entry", "contact W1AW"));
  const std::vector<RecordLine> record = m_sim->Record();
  EXPECT_EQ(EntriesOf(record, 2), std::vector<std::string>{"command EXIT"});
  EXPECT_EQ(LinesOf(record, 2, "close").size(), 1u);
  EXPECT_EQ(LinesOf(record, 1, "close").size(), 0u);
}

TEST_F(StationSimTest, CommandTypedIntoACallsignAndTextLeftAtCloseAreCutOff) {
  Start(2);
  PostText(m_windows[0], "K1A");
  // The command lands behind the unfinished "K1A", so Enter takes "K1ANOSYNC" as one text, which
  // counts as cut off and not as a command.
  PostText(m_windows[0], "NOSYNC\r");
  PostText(m_windows[0], "BC \rDL1");
  // Posted behind the characters in the same queue, so the station has received "DL1" by the time
  // it is told to close.
  PostMessageA(m_windows[0], WM_CLOSE, 0, 0);
  ASSERT_TRUE(m_sim->WaitForRecordLine(1, "close"));

  const std::vector<RecordLine> record = m_sim->Record();
  EXPECT_EQ(EntriesOf(record, 1),
            (std::vector<std::string>{"cutoff K1ANOSYNC", "contact BC", "cutoff DL1"}));
  ASSERT_EQ(LinesOf(record, 1, "summary").size(), 1u);
  // Compares up to the word rate and leaves out its value. The 17 characters are "K1A" 3,
  // "NOSYNC\r" 7, "BC \r" 4 and "DL1" 3.
  EXPECT_EQ(LinesOf(record, 1, "summary")[0].rest.substr(0, 33),
            "contacts=1 chars=17 cutoffs=2 rat");
}

TEST_F(StationSimTest, AContactTypedAtOneStationReachesTheOtherAfterTheSyncDelay) {
  const std::filesystem::path folder = FreshTempFolder("stationsim_test_adif_");
  // Long enough for the test to read the record between the entry and its arrival at the other
  // station.
  constexpr long long kDelayMs = 1000;
  Start(2, "--sync-delay " + std::to_string(kDelayMs) + " --adif " + Quoted(folder.string()));
  PostText(m_windows[0], "40\rK1ABC \r");
  ASSERT_TRUE(m_sim->WaitForRecordLine(1, "entry", "contact K1ABC"));
  EXPECT_TRUE(LinesOf(m_sim->Record(), 2, "synced").empty()) << "not before the delay";
  // Nothing more is typed: the program's timer brings it.
  ASSERT_TRUE(WaitFor([&] { return !LinesOf(m_sim->Record(), 2, "synced").empty(); }));
  ASSERT_EQ(ExitAll(*m_sim, m_windows), 0);

  const std::vector<RecordLine> record = m_sim->Record();
  // Entry 0 is "band 40"; the contact is the second one.
  const RecordLine entry = LinesOf(record, 1, "entry").at(1);
  const std::vector<RecordLine> synced = LinesOf(record, 2, "synced");
  ASSERT_EQ(synced.size(), 1u);
  // The expected time is exact, with no allowance for the timer's period: an entry at 5000 must be
  // synced at 6000.
  EXPECT_EQ(synced[0].ms, entry.ms + kDelayMs);
  // The rest names the station of origin, the time of the entry there, then band, mode and call.
  // The mode is CW although none was typed.
  EXPECT_EQ(synced[0].rest, "1 " + std::to_string(entry.ms) + " 40 CW K1ABC");
  const std::string adif = ReadFileText((folder / "STN2.adi").string());
  // The log is searched in two pieces because the date and time between them depend on when the
  // test runs.
  EXPECT_NE(adif.find("<CALL:5>K1ABC <QSO_DATE:8>"), std::string::npos) << adif;
  EXPECT_NE(adif.find("<BAND:3>40m <MODE:2>CW <EOR>"), std::string::npos) << adif;
  std::filesystem::remove_all(folder);
}

TEST_F(StationSimTest, TheExchangeIsSyncedRecordedAndLoggedAsTheOptionsSay) {
  const std::filesystem::path folder = FreshTempFolder("stationsim_test_exchange_");
  // Garbling every first exchange makes the single synced contact certain to be hit, and a delay
  // of 0 spares the wait for it.
  Start(2, "--sync-delay 0 --adif-exchange cqz --garble-exchange-every 1 --adif " +
               Quoted(folder.string()));
  PostText(m_windows[0], "K1ABC  599 05 \r");
  ASSERT_TRUE(m_sim->WaitForRecordLine(1, "entry", "contact K1ABC  599 05"));
  ASSERT_TRUE(WaitFor([&] { return !LinesOf(m_sim->Record(), 2, "synced").empty(); }));
  ASSERT_EQ(ExitAll(*m_sim, m_windows), 0);

  const std::vector<RecordLine> record = m_sim->Record();
  const std::vector<RecordLine> synced = LinesOf(record, 2, "synced");
  ASSERT_EQ(synced.size(), 1u);
  // Only the copy that station 2 receives is garbled, 599 into 699; station 1's own log below must
  // still say 599.
  EXPECT_TRUE(synced[0].rest.ends_with(" 20 CW K1ABC 699 05")) << synced[0].rest;
  EXPECT_TRUE(LinesOf(record, 2, "summary").at(0).rest.ends_with(" garbled-exchanges=1"));
  const std::string sent = ReadFileText((folder / "STN1.adi").string());
  EXPECT_NE(sent.find("<CALL:5>K1ABC <QSO_DATE:8>"), std::string::npos) << sent;
  EXPECT_NE(sent.find("<MODE:2>CW <RST_RCVD:3>599 <CQZ:2>05 <EOR>"), std::string::npos) << sent;
  const std::string received = ReadFileText((folder / "STN2.adi").string());
  EXPECT_NE(received.find("<MODE:2>CW <RST_RCVD:3>699 <CQZ:2>05 <EOR>"), std::string::npos)
      << received;
  std::filesystem::remove_all(folder);
}

// "K1AA" from 'K', 1 and "AA".
std::string Callsign(char prefix, int number, std::string_view suffix) {
  std::string callsign(1, prefix);
  callsign.append(std::to_string(number)).append(suffix);
  return callsign;
}

// The calls of an ADIF log as reconcile reads it, in the file's order; a file it cannot read fails
// the test.
std::vector<std::string> AdifCalls(const std::filesystem::path& path) {
  std::vector<std::string> calls;
  try {
    for (const auto& contact :
         reconcile::ReadAdif(ReadFileText(path.string()), path.string()).contacts) {
      calls.push_back(contact.call);
    }
  } catch (const reconcile::UnusableInput& fault) {
    // This also runs inside a WaitFor condition, where a single unreadable moment fails the test
    // even if a later poll succeeds. The log must therefore be readable whenever it is looked at.
    ADD_FAILURE() << fault.what();
  }
  return calls;
}

TEST_F(StationSimTest, AKilledProgramLeavesReadableAdifLogsOfWhatWasLogged) {
  const std::filesystem::path folder = FreshTempFolder("stationsim_test_kill_");
  Start(2, "--adif " + Quoted(folder.string()));
  const std::filesystem::path first = folder / "STN1.adi";
  const std::filesystem::path second = folder / "STN2.adi";
  std::vector<std::string> typed;
  for (int i = 0; i < 10; ++i) {
    typed.push_back(Callsign('K', i, "AA"));
    // Even numbers go to station 1 and odd ones to station 2, five each. Both logs must still
    // reach ten, since each station also gets the other's contacts.
    PostText(m_windows[i % 2], typed.back() + " \r");
  }
  // Nothing more is typed: the program's timer adds each contact once its sync delay is over.
  ASSERT_TRUE(WaitFor([&] {
    return AdifCalls(first).size() == 10 && AdifCalls(second).size() == 10;
  })) << ReadFileText(first.string());
  // Contacts of the same millisecond may come in either order.
  const auto sorted = [](std::vector<std::string> calls) {
    std::ranges::sort(calls);
    return calls;
  };
  EXPECT_EQ(sorted(AdifCalls(first)), sorted(typed));
  EXPECT_EQ(sorted(AdifCalls(second)), sorted(typed));

  // Killed in the middle of a burst: whole records only, each of them typed.
  std::vector<std::string> burst;
  for (int i = 0; i < 200; ++i) {
    burst.push_back(Callsign('W', i, "BB"));
    PostText(m_windows[i % 2], burst.back() + " \r");
  }
  // Station 1 is sent the even numbers, so W40BB is its 21st of 100 contacts and the kill is meant
  // to fall while the rest are still coming in.
  ASSERT_TRUE(m_sim->WaitForRecordLine(1, "entry", "contact W40BB"));
  m_sim->Kill();
  for (const std::filesystem::path& path : {first, second}) {
    const std::vector<std::string> calls = AdifCalls(path);
    // Everything logged before the burst must survive the kill. Stopping here on a shorter log
    // also keeps the range of ten below within bounds.
    ASSERT_GE(calls.size(), typed.size()) << path;
    EXPECT_EQ(sorted(std::vector<std::string>(calls.begin(), calls.begin() + 10)), sorted(typed))
        << path;
    for (std::size_t at = typed.size(); at < calls.size(); ++at) {
      // A record cut short would show up as a call that was never typed, such as "W4".
      EXPECT_NE(std::find(burst.begin(), burst.end(), calls[at]), burst.end()) << calls[at];
    }
    const std::string text = ReadFileText(path.string());
    EXPECT_TRUE(text.ends_with("<EOR>\r\n")) << path;
  }
  std::filesystem::remove_all(folder);
}

TEST(StationSimCloseAfterTest, TheRecordHoldsEverythingWhenTheProgramHasClosed) {
  // The program closes by itself here, so no EXIT adds to the characters or entries that are
  // compared.
  StationSim sim("--stations 2 --close-after 2");
  ASSERT_TRUE(sim.Started());
  const HWND first = sim.WaitForWindow("TL - Contest [STN1]");
  ASSERT_NE(first, nullptr);
  // "DL1" has no Enter and must appear as cut off when the station closes.
  const std::string typed = "K1ABC \r40\rW1AW \rDL1";
  PostText(first, typed);

  ASSERT_EQ(sim.WaitForExit(), 0) << sim.Err();
  const std::vector<RecordLine> record = sim.Record();
  EXPECT_EQ(CharsOf(record, 1), typed);
  EXPECT_EQ(EntriesOf(record, 1),
            (std::vector<std::string>{"contact K1ABC", "band 40", "contact W1AW", "cutoff DL1"}));
  ASSERT_EQ(LinesOf(record, 2, "summary").size(), 1u);
  ASSERT_FALSE(record.empty());
  EXPECT_EQ(record.back().event, "total");
  // The 19 characters are 7 for "K1ABC \r", 3 for "40\r", 6 for "W1AW \r" and 3 for "DL1"; the
  // comparison stops before the rate's value.
  EXPECT_EQ(record.back().rest.substr(0, 45), "stations=2 contacts=2 chars=19 cutoffs=1 rate");
  EXPECT_NE(sim.Out().find("2 stations ready"), std::string::npos) << sim.Out();
  EXPECT_NE(sim.Out().find("  total "), std::string::npos) << sim.Out();
}

TEST(StationSimTitleTest, PatternFirstNumberOperatorAndContestMakeTheTitles) {
  // Numbering from 9 shows both sides of the padding in %02d: S09 and S10. The contest is quoted
  // because it contains a space.
  StationSim sim("--stations 2 --first 9 --pattern S%02d --op XYZ --contest \"CQ Test\"");
  ASSERT_TRUE(sim.Started());
  const HWND ninth = sim.WaitForWindow("TL - CQ Test [S09 op:XYZ]");
  const HWND tenth = sim.WaitForWindow("TL - CQ Test [S10 op:XYZ]");
  ASSERT_NE(ninth, nullptr);
  ASSERT_NE(tenth, nullptr);
  EXPECT_EQ(ExitAll(sim, {ninth, tenth}), 0);
  // The record uses the station's number, 9, and not its position in the network.
  EXPECT_EQ(LinesOf(sim.Record(), 9, "open").size(), 1u);
}

// A command line the program must reject, with its exit code and the beginning of the message that
// follows "stationsim: " on standard error.
struct BadRun {
  const char* arguments;
  int exitCode;
  const char* message;
};

TEST(StationSimArgumentsTest, BadArgumentsEndTheProgramWithAMessage) {
  for (const BadRun& run : {
           BadRun{"--stations 0", kExitBadArgument, "--stations takes a whole number"},
           BadRun{"--pattern STN%s", kExitBadArgument, "--pattern needs exactly one"},
           BadRun{"--bogus", kExitBadArgument, "unknown option '--bogus'"},
           BadRun{"--close-after", kExitBadArgument, "--close-after needs a value"},
           BadRun{"--adif-exchange zone", kExitBadArgument, "--adif-exchange takes string, cqz"},
           BadRun{"--record C:\\no\\such\\folder\\r.txt", kExitFailed, "cannot write the record"},
       }) {
    // Without a record option of its own, so that the unwritable path in the last case is the only
    // one given.
    StationSim sim(run.arguments, false);
    ASSERT_TRUE(sim.Started());
    // Has to come before Err is read, because it joins the thread that fills that text.
    EXPECT_EQ(sim.WaitForExit(), run.exitCode) << run.arguments;
    EXPECT_NE(sim.Err().find(std::string("stationsim: ") + run.message), std::string::npos)
        << run.arguments << ": " << sim.Err();
  }
}

TEST(StationSimArgumentsTest, HelpListsTheOptions) {
  StationSim sim("--help", false);
  ASSERT_TRUE(sim.Started());
  EXPECT_EQ(sim.WaitForExit(), 0);
  for (const char* option : {"--stations", "--first", "--pattern", "--op", "--contest", "--record",
                             "--close-after", "--sync-delay", "--misfile-every", "--nosync",
                             "--adif-exchange", "--garble-exchange-every"}) {
    // Help was asked for, so it is expected on standard output with exit code 0, unlike the
    // messages about bad arguments.
    EXPECT_NE(sim.Out().find(option), std::string::npos) << option;
  }
}

}  // namespace

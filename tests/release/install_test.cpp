// The installer as a user meets it: a silent install for all users, what it leaves on the machine,
// the installed programs at work, an install over an installed version, and a silent uninstall
// that leaves the data folder as it was.
#include <shlobj.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/driver/files.h"
#include "tools/driver/ini_text.h"
#include "tools/driver/process.h"
#include "tools/driver/stations.h"
#include "tools/driver/vorkaple_window.h"
#include "tools/driver/wait.h"
#include "ui/resource_ids.h"

namespace release {
namespace {

using namespace driver;

// Read below HKEY_LOCAL_MACHINE because the install is for all users. The calls pass no WOW64
// flag, so a 32-bit build of this test would look in the 32-bit view of the registry.
constexpr const char* kUninstallKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Vorkaple";

std::string ShellFolder(int csidl) {
  // SHGFP_TYPE_CURRENT asks for the folder's present place, which may have been moved from the
  // default.
  std::array<char, MAX_PATH> folder{};
  SHGetFolderPathA(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, folder.data());
  return folder.data();
}
std::string InstallFolder() { return ShellFolder(CSIDL_PROGRAM_FILES) + "\\Vorkaple"; }
std::string MenuFolder() { return ShellFolder(CSIDL_COMMON_PROGRAMS) + "\\Vorkaple"; }

std::vector<std::string> ShippedFiles() {
  std::vector<std::string> files = {"CHANGELOG.txt",         "LICENSE.txt",   "README.txt",
                                    "stationsim.exe",        "uninstall.exe", "Vorkaple.exe",
                                    "vorkaple-reconcile.exe"};
  // Sorting is by character code, so Vorkaple.exe comes before stationsim.exe. NamesIn sorts the
  // same way, which lets the two lists be compared whole.
  std::sort(files.begin(), files.end());
  return files;
}

bool Exists(const std::string& path) {
  // True for files and folders alike; a path whose attributes cannot be read counts as absent.
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The names in a folder, files and folders alike, sorted.
std::vector<std::string> NamesIn(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
  // A folder that does not exist gives the same empty list as an empty one.
  if (search == INVALID_HANDLE_VALUE) return names;
  // FindFirstFileA has already filled in the first entry, so the body must run once before the
  // next is asked for.
  do {
    const std::string name = found.cFileName;
    // FilesUnder goes down into every folder named here, so letting "." through would make it
    // recurse without end.
    if (name != "." && name != "..") names.push_back(name);
  } while (FindNextFileA(search, &found));
  FindClose(search);
  std::sort(names.begin(), names.end());
  return names;
}

// Every file under a folder with its bytes, by its path below the folder.
std::map<std::string, std::string> FilesUnder(const std::string& folder,
                                              const std::string& prefix = "") {
  std::map<std::string, std::string> files;
  for (const std::string& name : NamesIn(folder)) {
    const std::string path = folder + "\\" + name;
    if (GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_DIRECTORY) {
      // The prefix grows with the depth, giving keys such as journal\20261216-183000Z.csv that
      // cannot clash between folders. An empty folder leaves no entry.
      files.merge(FilesUnder(path, prefix + name + "\\"));
    } else {
      // An unreadable file keeps its place in the map under a marker, so it is not mistaken for a
      // deleted one.
      files[prefix + name] = ReadWholeFile(path).value_or("<unreadable>");
    }
  }
  return files;
}

// The paths whose bytes differ between two sets of files, or that only one of them holds. (Named
// rather than compared whole: a failure would print every byte of the database.)
std::vector<std::string> Changed(const std::map<std::string, std::string>& before,
                                 const std::map<std::string, std::string>& after) {
  std::vector<std::string> changed;
  for (const auto& [path, bytes] : before) {
    const auto found = after.find(path);
    if (found == after.end() || found->second != bytes) changed.push_back(path);
  }
  // The first pass has reported lost and altered files, so this one adds only new paths and no
  // path is named twice. A renamed file shows up under both its old and its new name.
  for (const auto& [path, bytes] : after) {
    if (!before.count(path)) changed.push_back(path);
  }
  return changed;
}

bool UninstallEntryExists() {
  HKEY key = nullptr;
  // Any failure to open the key counts as no entry, not just a missing key.
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kUninstallKey, 0, KEY_READ, &key) != ERROR_SUCCESS) {
    return false;
  }
  RegCloseKey(key);
  return true;
}

std::optional<std::string> EntryText(const char* name) {
  std::array<char, 1024> value{};
  DWORD size = value.size();
  // RRF_RT_REG_SZ refuses a value of another type, so a wrong type gives nothing, as does a
  // missing value or one too long for the buffer. RegGetValueA ends the text with a null, which
  // the conversion below relies on.
  if (RegGetValueA(HKEY_LOCAL_MACHINE, kUninstallKey, name, RRF_RT_REG_SZ, nullptr, value.data(),
                   &size) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  return std::string(value.data());
}

std::optional<DWORD> EntryNumber(const char* name) {
  DWORD value = 0;
  DWORD size = sizeof(value);
  // Only a REG_DWORD is accepted; a size stored as text would give nothing.
  if (RegGetValueA(HKEY_LOCAL_MACHINE, kUninstallKey, name, RRF_RT_REG_DWORD, nullptr, &value,
                   &size) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  return value;
}

// What a shortcut starts, read through the shell as Explorer reads it.
struct Shortcut {
  std::string target;
  std::string arguments;
};

std::optional<Shortcut> ReadShortcut(const std::string& path) {
  // Declared before the interface pointers are used, so that CoUninitialize runs on each way out
  // and only after both have been released.
  struct Com {
    Com() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
    ~Com() { CoUninitialize(); }
  } com;
  IShellLinkA* link = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                              reinterpret_cast<void**>(&link)))) {
    return std::nullopt;
  }
  std::optional<Shortcut> shortcut;
  IPersistFile* file = nullptr;
  // The link object has two faces: IPersistFile loads the .lnk file, IShellLinkA then hands out
  // what was loaded. Load therefore has to come before GetPath and GetArguments.
  if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
    const std::wstring widePath(path.begin(), path.end());
    std::array<char, MAX_PATH> target{};
    std::array<char, 1024> arguments{};
    // SLGP_RAWPATH returns the target as stored, with environment variables unexpanded. If one of
    // the three calls fails the result stays empty, but both interfaces are still released.
    if (SUCCEEDED(file->Load(widePath.c_str(), STGM_READ)) &&
        SUCCEEDED(link->GetPath(target.data(), target.size(), nullptr, SLGP_RAWPATH)) &&
        SUCCEEDED(link->GetArguments(arguments.data(), arguments.size()))) {
      shortcut = Shortcut{target.data(), arguments.data()};
    }
    file->Release();
  }
  link->Release();
  return shortcut;
}

bool SamePath(const std::string& a, const std::string& b) {
  // Windows paths ignore case, so the comparison does too. It compares text only: a short 8.3 name
  // and its long form count as different.
  return CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, a.c_str(), -1, b.c_str(), -1) ==
         CSTR_EQUAL;
}

// These tests change the machine itself: they replace the data folder and install for all users,
// which takes administrator rights. SetUp insists that nothing is installed, so each test has to
// end with an uninstall, and one that stops halfway makes the next fail in SetUp.
class InstallTest : public testing::Test {
 protected:
  void SetUp() override {
    const char* setup = std::getenv("VORKAPLE_SETUP");
    ASSERT_NE(setup, nullptr) << "VORKAPLE_SETUP names no installer";
    m_setup = WindowsPath(setup);
    // Checked before the data folder is replaced, so a machine with Vorkaple in the install folder
    // keeps its data. A fatal failure in SetUp also keeps the test body from running.
    ASSERT_FALSE(Exists(InstallFolder())) << "a fresh machine has no Vorkaple";
    LeaveDataOfEarlierRuns();
  }

  // What a station manager has in the data folder before installing: the database, settings and
  // the journal of a run.
  static void LeaveDataOfEarlierRuns() {
    // Starting from nothing keeps files of an earlier run out of the comparisons.
    DataFolders::Remove();
    DataFolders::CopyDatabase(MASTER_SCP_FIXTURE);
    // Two monkeys aimed at STN%d match the two stations that the first test starts.
    DataFolders::WriteIni(IniText().Monkeys(2).Rate(kFastestRate).Target("STN%d").Text());
    // The folder must be there first, since ofstream creates files but no folders.
    CreateDirectoryA((DataFolders::Root() + "journal").c_str(), nullptr);
    // Binary mode keeps \r\n as written. The stream is a temporary, so the file is closed when the
    // statement ends.
    std::ofstream(DataFolders::Root() + "journal\\20261216-183000Z.csv", std::ios::binary)
        << "time,station,what,text\r\n2026-12-16T18:30:00.000Z,STN1,contact,K1ABC\r\n";
  }

  void Install() {
    ChildProcess installer;
    // ASSERT leaves only this helper, not the test, which is why the tests call it inside
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(installer.Start(m_setup, "/S")) << m_setup;
    EXPECT_EQ(installer.WaitForExit(120s), 0u);
  }

  // Uninstalls as Apps and Features does silently, and waits until the uninstaller has finished
  // (it goes on from a copy of itself after the process started here has ended).
  void Uninstall() {
    // The command comes from the registry rather than from a known path, so the entry itself is
    // tried out. A missing entry becomes empty text and fails the check below.
    const std::string command = EntryText("QuietUninstallString").value_or("");
    const std::size_t close = command.find('"', 1);
    ASSERT_TRUE(command.size() > 2 && command[0] == '"' && close != std::string::npos) << command;
    ChildProcess uninstaller;
    ASSERT_TRUE(uninstaller.Start(command.substr(1, close - 1), command.substr(close + 1)));
    EXPECT_EQ(uninstaller.WaitForExit(60s), 0u);
    // Both signs are awaited together, so the order in which the uninstaller removes them does not
    // matter.
    EXPECT_TRUE(WaitUntil([] { return !UninstallEntryExists() && !Exists(InstallFolder()); }, 60s));
  }

  void ExpectInstalled() {
    const std::string folder = InstallFolder();
    // The whole list is compared, so an extra file fails as surely as a missing one; a newly
    // shipped file must be added to ShippedFiles.
    EXPECT_EQ(NamesIn(folder), ShippedFiles());

    const std::vector<std::string> shortcuts = {"Five stand-in stations.lnk", "Vorkaple.lnk"};
    EXPECT_EQ(NamesIn(MenuFolder()), shortcuts);
    const auto vorkaple = ReadShortcut(MenuFolder() + "\\Vorkaple.lnk");
    ASSERT_TRUE(vorkaple);
    EXPECT_TRUE(SamePath(vorkaple->target, folder + "\\Vorkaple.exe")) << vorkaple->target;
    EXPECT_EQ(vorkaple->arguments, "");
    const auto stations = ReadShortcut(MenuFolder() + "\\Five stand-in stations.lnk");
    ASSERT_TRUE(stations);
    EXPECT_TRUE(SamePath(stations->target, folder + "\\stationsim.exe")) << stations->target;
    EXPECT_EQ(stations->arguments, "--stations 5");

    // Program Files has a space in its name, so the path must be quoted in the command. Uninstall
    // also depends on these quotes.
    const std::string uninstaller = "\"" + folder + "\\uninstall.exe\"";
    EXPECT_EQ(EntryText("DisplayName"), "Vorkaple");
    EXPECT_EQ(EntryText("DisplayVersion"), VORKAPLE_VERSION);
    EXPECT_EQ(EntryText("Publisher"), "The Vorkaple authors");
    EXPECT_EQ(EntryText("DisplayIcon"), folder + "\\Vorkaple.exe,0");
    EXPECT_EQ(EntryText("UninstallString"), uninstaller);
    EXPECT_EQ(EntryText("QuietUninstallString"), uninstaller + " /S");
    // In KB: the programs alone are several hundred.
    EXPECT_GT(EntryNumber("EstimatedSize").value_or(0), 300u);
  }

  void ExpectRemoved() {
    // The data folder is left out here; the tests compare it themselves.
    EXPECT_FALSE(Exists(InstallFolder()));
    EXPECT_FALSE(Exists(MenuFolder()));
    EXPECT_FALSE(UninstallEntryExists());
  }

  std::string m_setup;
};

TEST_F(InstallTest, InstallsRunsAndUninstallsWithoutTouchingTheData) {
  ASSERT_NO_FATAL_FAILURE(Install());
  ASSERT_NO_FATAL_FAILURE(ExpectInstalled());

  {
    // The block ends before the uninstall, so neither program object outlives it. The stations are
    // started first, to be there when Vorkaple begins to type.
    Stations network(InstallFolder() + "\\stationsim.exe");
    ASSERT_TRUE(network.Start(2));
    Vorkaple vorkaple(InstallFolder() + "\\Vorkaple.exe");
    ASSERT_TRUE(vorkaple.Start());
    vorkaple.Click(IDC_START);
    // One contact at each station proves that the installed programs work together; a contact at
    // one of them is not enough.
    EXPECT_TRUE(network.WaitForRecord(
        [](const NetworkRecord& record) {
          return record.count(1) && record.at(1).Count("contact") > 0 && record.count(2) &&
                 record.at(2).Count("contact") > 0;
        },
        60s));
    vorkaple.Click(IDC_STOP);
    EXPECT_TRUE(vorkaple.WaitForLogLine("Stopped.", 20s));
    vorkaple.CloseBox();
    EXPECT_TRUE(vorkaple.WaitForExit(30s));
    network.Stop();
  }

  // Taken after the run, so what the programs wrote there belongs to the data that the uninstall
  // must leave alone.
  const auto data = FilesUnder(DataFolders::Root());
  // Without this check an empty data folder would pass, being equal to itself before and after.
  for (const char* kept :
       {"cfg\\Vorkaple.ini", "databases\\master.scp", "journal\\20261216-183000Z.csv"}) {
    EXPECT_TRUE(data.count(kept)) << kept;
  }
  ASSERT_NO_FATAL_FAILURE(Uninstall());
  ExpectRemoved();
  EXPECT_EQ(Changed(data, FilesUnder(DataFolders::Root())), std::vector<std::string>{});
}

TEST_F(InstallTest, InstallingOverAnInstallationReplacesItInPlace) {
  ASSERT_NO_FATAL_FAILURE(Install());
  // Taken between the two installs, so only what the second one does to the data can show up as a
  // change.
  const auto data = FilesUnder(DataFolders::Root());
  ASSERT_NO_FATAL_FAILURE(Install());
  ASSERT_NO_FATAL_FAILURE(ExpectInstalled());
  EXPECT_EQ(Changed(data, FilesUnder(DataFolders::Root())), std::vector<std::string>{});

  // Besides testing the removal after a repeated install, this leaves the machine as SetUp demands
  // it.
  ASSERT_NO_FATAL_FAILURE(Uninstall());
  ExpectRemoved();
}

}  // namespace
}  // namespace release

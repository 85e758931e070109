/*
 * Starts the program: parses the arguments, settles the folders, opens the settings and hands
 * everything to the control window. InitInstance wraps RunWindow so that a standard exception ends
 * in ReportFailure, as a window that failed does. The order inside RunWindow matters: the
 * executable's folder must be known before FindDataRoot falls back on it, and the data root before
 * the log, settings and journal paths are built from it. Help and a replay plan return early,
 * without running the control window.
 */
#include "app/win32_vorkaple_app.h"

#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <array>
#include <exception>
#include <string>
#include <utility>

#include "app/win32_control_window.h"
#include "app/win32_folder_system.h"
#include "settings/session_profile_store.h"
#include "settings/setting_keys.h"
#include "settings/settings_store.h"
#include "settings/win32_profile_store.h"
#include "ui/command_line.h"
#include "ui/replay_setup.h"

namespace {

constexpr int kCommonAppDataFolder = 0x23;  // CSIDL_COMMON_APPDATA
constexpr DWORD kCurrentFolderPath = 0;     // SHGFP_TYPE_CURRENT

using GetFolderPath = HRESULT(WINAPI*)(HWND, int, HANDLE, DWORD, LPSTR);

// The drive and folder of the running program, ending with a backslash.
std::string ExecutableFolder() {
  std::array<char, MAX_PATH> path{};
  GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
  // A path too long for the buffer is cut, and some Windows versions then leave out the
  // terminator.
  path.back() = '\0';
  std::string folder(path.data());
  const std::size_t slash = folder.find_last_of("\\/");
  // Without a separator the folder is empty, and paths built on it become relative.
  folder.resize(slash == std::string::npos ? 0 : slash + 1);
  return folder;
}

}  // namespace

std::string CVorkapleApp::FindDataRoot() {
  HMODULE shell = LoadLibraryA("SHFOLDER.DLL");
  if (shell == nullptr) {
    return m_strExeDir;
  }
  const auto getFolderPath = reinterpret_cast<GetFolderPath>(
      reinterpret_cast<void*>(GetProcAddress(shell, "SHGetFolderPathA")));
  std::string root = m_strExeDir;
  if (getFolderPath != nullptr) {
    std::array<char, MAX_PATH> folder{};
    // A failed query falls back to the program's folder, as a missing service does.
    if (SUCCEEDED(getFolderPath(nullptr, kCommonAppDataFolder, nullptr, kCurrentFolderPath,
                                folder.data())) &&
        folder[0] != '\0') {
      folder.back() = '\0';
      // C:\ProgramData becomes C:\ProgramData\Tavrolin\; the final backslash lets callers append
      // names and makes CreateFolderPath create the last folder.
      root = std::string(folder.data()) + "\\" + "Tavrolin\\";
      Win32FolderSystem folders;
      CreateFolderPath(folders, root);
    }
  }
  // Unloaded only now, because getFolderPath points into this library.
  FreeLibrary(shell);
  return root;
}

bool CVorkapleApp::InitInstance(const std::vector<std::string_view>& args) {
  // Lives outside the try so the handler still knows whether --exit was given when RunWindow
  // threw.
  bool exitAsked = false;
  try {
    RunWindow(args, exitAsked);
  } catch (const std::exception& failure) {
    ReportFailure(std::string("Vorkaple could not start: ") + failure.what() + ".", exitAsked);
  }
  return false;
}

void CVorkapleApp::RunWindow(const std::vector<std::string_view>& args, bool& exitAsked) {
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);

  CommandLine commandLine = ParseCommandLine(args);
  // Copied early, because commandLine is moved into Run before the result is judged.
  exitAsked = commandLine.exit;
  if (commandLine.help) {
    MessageBoxA(nullptr, CommandLineHelp().c_str(), "Vorkaple arguments",
                MB_OK | MB_ICONINFORMATION);
    m_exitStatus = kExitRunAsAsked;
    return;
  }

  m_strExeDir = ExecutableFolder();
  const std::string dataRoot = FindDataRoot();
  // Until this is set, ReportFailure passes an empty file name and Log skips the file.
  m_startLog = dataRoot + "Vorkaple-startup.log";
  Win32FolderSystem folders;
  m_strCfgDir = dataRoot + "cfg\\";
  CreateFolderPath(folders, m_strCfgDir);
  m_strDatabasesDir = dataRoot + "databases\\";
  CreateFolderPath(folders, m_strDatabasesDir);
  m_journalDir = dataRoot + "journal\\";
  CreateFolderPath(folders, m_journalDir);
  m_strIniPath = m_strCfgDir + "Vorkaple.ini";
  InitSettingKeys();

  Win32ProfileStore file(m_strIniPath);
  // A session started with arguments never writes the file: its settings last for the session.
  SessionProfileStore session(file);
  // The cast lets both branches bind to the shared base, so profile refers to one of the two
  // stores.
  ProfileStore& profile = args.empty() ? static_cast<ProfileStore&>(file) : session;
  SettingsStore settings(profile);
  // Arguments with errors change no settings here, but a run that opens the window still receives
  // them in commandLine.
  if (commandLine.errors.empty()) WriteSessionSettings(commandLine, settings);
  if (commandLine.replay.planFile) {
    // The dry run of a replay: no window opens.
    std::string pattern;
    settings.ReadSettingString(SETTING_TARGET, pattern);
    std::vector<std::string> messages;
    m_exitStatus = WriteReplayPlanOnly(commandLine, pattern, messages);
    for (const std::string& message : messages) m_notices.WriteError(message);
    return;
  }
  const INT_PTR result =
      m_window.Run(settings, m_strDatabasesDir, m_journalDir, std::move(commandLine));
  if (result == -1) {
    ReportFailure("Vorkaple could not open its window: " + m_window.OpenFailure() + ".", exitAsked);
  } else if (result != IDCANCEL) {
    // Only a quit message ends the dialog otherwise.
    ReportFailure("Vorkaple's window ended without being closed.", exitAsked);
  } else {
    m_exitStatus = m_window.ExitStatus();
  }
}

void CVorkapleApp::ReportFailure(const std::string& text, bool exitAsked) {
  m_exitStatus = kExitWindowFailed;
  m_notices.Log(m_startLog, text);
  if (exitAsked) {
    m_notices.WriteError(text);
  } else {
    m_notices.ShowBox(text);
  }
}

/*
 * Starts programs with CreateProcessA, waits for them and ends those that run too long. A
 * ChildProcess owns its handles from Start() until Kill() or its destructor, and a null process
 * handle means there is no process to ask about. RunConsoleProgram() works without that class: it
 * sends the output to a temporary file, waits, reads the file back and deletes it.
 */
#include "tools/driver/process.h"

#include <psapi.h>

#include "base/file_bytes.h"
#include "tools/driver/files.h"

namespace driver {

ChildProcess::~ChildProcess() { Kill(); }

bool ChildProcess::Start(const std::string& program, const std::string& arguments) {
  // The quotes keep a program path with blanks together as the first argument.
  std::string commandLine = "\"" + program + "\" " + arguments;
  STARTUPINFOA startup{};
  startup.cb = sizeof(startup);
  return CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &m_info) != 0;
}

bool ChildProcess::Running() const {
  // A wait of zero only asks for the state: a timeout means the process has not ended.
  return m_info.hProcess != nullptr && WaitForSingleObject(m_info.hProcess, 0) == WAIT_TIMEOUT;
}

std::optional<DWORD> ChildProcess::WaitForExit(Duration timeout) {
  if (m_info.hProcess == nullptr) return std::nullopt;
  if (WaitForSingleObject(m_info.hProcess, static_cast<DWORD>(timeout.count())) != WAIT_OBJECT_0) {
    return std::nullopt;
  }
  DWORD code = 0;
  // Read only after the wait succeeded, so this is the real exit code and not the platform's value
  // for a process still active.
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
    // TerminateProcess returns before the process is gone, so this gives it up to 5 s to end.
    WaitForSingleObject(m_info.hProcess, 5000);
  }
  CloseHandle(m_info.hThread);
  CloseHandle(m_info.hProcess);
  // With the handles cleared, a second Kill(), such as the destructor's, returns at once.
  m_info = {};
}

std::optional<ConsoleRun> RunConsoleProgram(const std::string& program,
                                            const std::string& arguments, Duration timeout) {
  const std::string outputPath = TempFilePath("out");
  // TRUE makes the file handle inheritable; the child also needs the TRUE passed to CreateProcessA
  // to receive it.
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
  // The child has its own copy of the handle, so this one is closed whether or not the start
  // succeeded.
  CloseHandle(output);
  std::optional<ConsoleRun> run;
  if (started) {
    if (WaitForSingleObject(process.hProcess, static_cast<DWORD>(timeout.count())) ==
        WAIT_OBJECT_0) {
      run.emplace();
      GetExitCodeProcess(process.hProcess, &run->exitCode);
      // Output that cannot be read counts as empty; the run still reports its exit code.
      run->output = ReadFileBytes(outputPath).value_or("");
    } else {
      // Here run stays empty, which is how the caller learns of the timeout.
      TerminateProcess(process.hProcess, 1);
      WaitForSingleObject(process.hProcess, 5000);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  DeleteFileA(outputPath.c_str());
  return run;
}

}  // namespace driver

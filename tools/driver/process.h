#pragma once

// Vorkaple, stationsim and the console programs as child processes of the test.

#include <windows.h>

#include <cstddef>
#include <optional>
#include <string>

#include "tools/driver/wait.h"

namespace driver {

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

}  // namespace driver

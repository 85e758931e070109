#include "journal/win32_journal_system.h"

#include <windows.h>

namespace {

class Win32AppendFile final : public AppendFile {
 public:
  explicit Win32AppendFile(HANDLE handle) : m_handle(handle) {}
  ~Win32AppendFile() override { CloseHandle(m_handle); }
  Win32AppendFile(const Win32AppendFile&) = delete;
  Win32AppendFile& operator=(const Win32AppendFile&) = delete;

  bool Append(std::string_view bytes) override {
    // Unbuffered: WriteFile hands the bytes to the system, which keeps them if we are killed.
    DWORD written = 0;
    return WriteFile(m_handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) !=
               FALSE &&
           written == bytes.size();
  }

 private:
  HANDLE m_handle;
};

}  // namespace

UtcTime Win32JournalSystem::Now() {
  SYSTEMTIME time;
  GetSystemTime(&time);
  return {time.wYear,   time.wMonth,  time.wDay,         time.wHour,
          time.wMinute, time.wSecond, time.wMilliseconds};
}

JournalSystem::CreateResult Win32JournalSystem::CreateNew(const std::string& path,
                                                          std::unique_ptr<AppendFile>& file) {
  // Others may read the journal while it grows, as a checker or a text viewer does.
  HANDLE handle = CreateFileA(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS ? CreateResult::NameTaken
                                                                       : CreateResult::Failed;
  }
  file = std::make_unique<Win32AppendFile>(handle);
  return CreateResult::Created;
}

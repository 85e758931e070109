#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

// A folder as a text ending with the platform's separator, as the program is given it.
inline std::string FolderText(const std::filesystem::path& folder) {
  return folder.string() + static_cast<char>(std::filesystem::path::preferred_separator);
}

// A fresh empty folder in the temporary folder for the running test, removed with all it holds
// when it goes. Its name holds the test's name and the process id, so that tests run side by side
// never share one.
class ScratchFolder {
 public:
  ScratchFolder() {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = "vorkaple-";
    if (test != nullptr) name.append(test->test_suite_name()).append("-").append(test->name());
    for (char& c : name) {
      if (std::isalnum(static_cast<unsigned char>(c)) == 0 && c != '-') c = '_';
    }
    name.append("-").append(std::to_string(ProcessId()));
    m_path = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(m_path);
    std::filesystem::create_directories(m_path);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return m_path; }
  // The path of a file or folder in it, as a text.
  std::string PathOf(const std::string& name) const { return (m_path / name).string(); }

  // Replaces a file in it with exactly these bytes.
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(m_path / name, std::ios::binary) << bytes;
  }
  // The bytes of a file in it; nothing when it cannot be read.
  std::optional<std::string> Read(const std::string& name) const {
    std::ifstream file(m_path / name, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
  }

 private:
  static long ProcessId() {
#ifdef _WIN32
    return _getpid();
#else
    return getpid();
#endif
  }

  std::filesystem::path m_path;
};

#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "journal/journal_system.h"

// The journal of a run: one CSV file per run in the journal folder, named by the UTC time it was
// opened, a line for everything typed. Each line goes to the system as one write before the next
// is made, so a process that is killed loses none that were written.
//
// A journal that cannot be made or written never stops anything: it stops writing and keeps one
// failure message for its owner to show.
class Journal {
 public:
  // folder ends with a separator.
  Journal(JournalSystem& system, std::string folder);

  // Finishes any journal still open, then makes a new file and writes its header.
  void Open();

  // Appends one line stamped with the time now; nothing while no journal is open or after it
  // failed.
  void Write(std::string_view station, std::string_view what, std::string_view text);

  // Ends the journal; its file is complete as it stands.
  void Close();

  // The message of the open journal's first failure, once; nothing otherwise.
  std::optional<std::string> TakeFailure();

  // The file of the journal open now or last, or the name tried first when none could be made.
  const std::string& Path() const { return m_path; }

  // A journal is open and has not failed.
  bool IsOpen() const { return m_file != nullptr; }

 private:
  void Fail();

  JournalSystem& m_system;
  std::string m_folder;
  std::string m_path;
  std::unique_ptr<AppendFile> m_file;
  bool m_failureUnreported = false;
};

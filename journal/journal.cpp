#include "journal/journal.h"

#include "journal/journal_format.h"

namespace {
// Names tried in one second before giving up; far beyond any run or command a second.
constexpr int kMaxNameAttempts = 1000;
}  // namespace

Journal::Journal(JournalSystem& system, std::string folder)
    : m_system(system), m_folder(std::move(folder)) {}

void Journal::Open() {
  Close();
  m_failureUnreported = false;
  const UtcTime now = m_system.Now();
  for (int attempt = 1; attempt <= kMaxNameAttempts; ++attempt) {
    const std::string path = m_folder + JournalFileName(now, attempt);
    if (attempt == 1) m_path = path;
    switch (m_system.CreateNew(path, m_file)) {
      case JournalSystem::CreateResult::Created:
        m_path = path;
        if (!m_file->Append(kJournalHeader)) Fail();
        return;
      case JournalSystem::CreateResult::NameTaken: continue;
      case JournalSystem::CreateResult::Failed: Fail(); return;
    }
  }
  Fail();
}

void Journal::Write(std::string_view station, std::string_view what, std::string_view text) {
  if (!m_file) return;
  if (!m_file->Append(JournalLine(m_system.Now(), station, what, text))) Fail();
}

void Journal::Close() { m_file.reset(); }

std::optional<std::string> Journal::TakeFailure() {
  if (!m_failureUnreported) return std::nullopt;
  m_failureUnreported = false;
  return "Unable to write the journal " + m_path + ".";
}

void Journal::Fail() {
  // A line cut short by a failed write is the file's last: nothing is appended after it.
  m_file.reset();
  m_failureUnreported = true;
}

/*
 * Asks a list view and its header in another process for texts and positions. A pointer in such a
 * message must be valid in that process, so the constructor allocates one block there; a read
 * writes its record into the block, sends the message and copies the answer back. All reads of one
 * object share the block, so they must not overlap. Requests that carry no pointer go straight
 * through Ask. If the process cannot be opened or the block allocated, m_remote stays null and
 * reads that need it return nothing.
 */
#include "tools/driver/board_reader.h"

#include <commctrl.h>

#include <array>

namespace driver {

namespace {

constexpr int kTextChars = 512;
// Room for the largest record asked with a text: an item, a column or a header item.
constexpr std::size_t kRecordBytes = 256;
constexpr UINT kReadTimeoutMs = 5000;

// The text starts kRecordBytes into the block, so a larger record would run into it.
static_assert(sizeof(LVITEMA) <= kRecordBytes && sizeof(LVCOLUMNA) <= kRecordBytes &&
              sizeof(HDITEMA) <= kRecordBytes && sizeof(RECT) <= kRecordBytes);

// Keeps "no answer in time" (nothing) apart from an answer of 0, which some messages give as a
// valid result.
std::optional<DWORD_PTR> Ask(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  DWORD_PTR answer = 0;
  if (!SendMessageTimeoutA(window, message, wParam, lParam, SMTO_NORMAL, kReadTimeoutMs, &answer)) {
    return std::nullopt;
  }
  return answer;
}

}  // namespace

BoardReader::BoardReader(HWND board, DWORD processId) : m_board(board) {
  m_process =
      OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
  if (m_process != nullptr) {
    m_remote = VirtualAllocEx(m_process, nullptr, kRecordBytes + kTextChars,
                              MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  }
}

BoardReader::~BoardReader() {
  // Freeing the block needs the process handle, so the handle is closed last.
  if (m_remote != nullptr) VirtualFreeEx(m_process, m_remote, 0, MEM_RELEASE);
  if (m_process != nullptr) CloseHandle(m_process);
}

template <typename Record>
std::optional<std::string> BoardReader::ReadText(HWND window, UINT message, WPARAM wParam,
                                                 Record& record) const {
  auto* remoteText = static_cast<char*>(m_remote) + kRecordBytes;
  // This address means something only in the other process; here it must not be dereferenced.
  record.pszText = remoteText;
  record.cchTextMax = kTextChars;
  const char none = '\0';  // what a refused read leaves
  if (m_remote == nullptr ||
      !WriteProcessMemory(m_process, m_remote, &record, sizeof record, nullptr) ||
      !WriteProcessMemory(m_process, remoteText, &none, sizeof none, nullptr)) {
    return std::nullopt;
  }
  const auto answer = Ask(window, message, wParam, reinterpret_cast<LPARAM>(m_remote));
  // An item's text is its length, which may be 0; the other reads answer TRUE.
  if (!answer || (message != LVM_GETITEMTEXTA && *answer == 0)) return std::nullopt;
  std::array<char, kTextChars> text{};
  if (!ReadProcessMemory(m_process, remoteText, text.data(), text.size(), nullptr)) {
    return std::nullopt;
  }
  // Guarantees an end for the string built below, which therefore holds at most 511 characters.
  text.back() = '\0';
  return std::string(text.data());
}

std::optional<std::string> BoardReader::Cell(int row, int column) const {
  LVITEMA item{};
  item.iSubItem = column;
  return ReadText(m_board, LVM_GETITEMTEXTA, static_cast<WPARAM>(row), item);
}

std::optional<std::vector<std::string>> BoardReader::ColumnTitles(int columns) const {
  std::vector<std::string> titles;
  for (int column = 0; column < columns; ++column) {
    LVCOLUMNA record{};
    record.mask = LVCF_TEXT;
    const auto title = ReadText(m_board, LVM_GETCOLUMNA, static_cast<WPARAM>(column), record);
    if (!title) return std::nullopt;
    titles.push_back(*title);
  }
  return titles;
}

std::optional<std::vector<std::string>> BoardReader::HeaderTitles() const {
  const auto header = Ask(m_board, LVM_GETHEADER, 0, 0);
  if (!header || *header == 0) return std::nullopt;
  const auto headerWindow = reinterpret_cast<HWND>(*header);
  const auto count = Ask(headerWindow, HDM_GETITEMCOUNT, 0, 0);
  if (!count) return std::nullopt;
  std::vector<std::string> titles;
  for (WPARAM column = 0; column < *count; ++column) {
    HDITEMA item{};
    item.mask = HDI_TEXT;
    const auto title = ReadText(headerWindow, HDM_GETITEMA, column, item);
    if (!title) return std::nullopt;
    titles.push_back(*title);
  }
  return titles;
}

std::optional<int> BoardReader::FocusedRow() const {
  const auto row = Ask(m_board, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED);
  if (!row) return std::nullopt;
  // "None" arrives as an unsigned value with all bits set; going through the signed LRESULT turns
  // it back into -1.
  return static_cast<int>(static_cast<LRESULT>(*row));
}

std::optional<RECT> BoardReader::RowBox(int row) const {
  // LVM_GETITEMRECT takes the wanted part of the row from the left field, so the box is written
  // across before the message and read back after it.
  RECT box{LVIR_BOUNDS, 0, 0, 0};
  if (m_remote == nullptr || !WriteProcessMemory(m_process, m_remote, &box, sizeof box, nullptr)) {
    return std::nullopt;
  }
  const auto answer =
      Ask(m_board, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(m_remote));
  if (!answer || *answer == 0 ||
      !ReadProcessMemory(m_process, m_remote, &box, sizeof box, nullptr)) {
    return std::nullopt;
  }
  return box;
}

std::optional<BoardTexts> BoardReader::Read(int columns) const {
  // Checked here because a board with no rows reads no cell, and would otherwise come back as
  // empty instead of unreadable.
  if (m_remote == nullptr) return std::nullopt;
  const auto rows = Ask(m_board, LVM_GETITEMCOUNT, 0, 0);
  if (!rows) return std::nullopt;
  BoardTexts texts(*rows);
  for (int row = 0; row < static_cast<int>(*rows); ++row) {
    for (int column = 0; column < columns; ++column) {
      const auto cell = Cell(row, column);
      if (!cell) return std::nullopt;
      texts[static_cast<std::size_t>(row)].push_back(*cell);
    }
  }
  return texts;
}

}  // namespace driver

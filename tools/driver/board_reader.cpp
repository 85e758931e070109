#include "tools/driver/board_reader.h"

#include <commctrl.h>

#include <array>

namespace driver {

namespace {

constexpr int kTextChars = 512;
constexpr UINT kReadTimeoutMs = 5000;

}  // namespace

BoardReader::BoardReader(HWND board, DWORD processId) : m_board(board) {
  m_process =
      OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
  if (m_process != nullptr) {
    m_remote = VirtualAllocEx(m_process, nullptr, sizeof(LVITEMA) + kTextChars,
                              MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  }
}

BoardReader::~BoardReader() {
  if (m_remote != nullptr) VirtualFreeEx(m_process, m_remote, 0, MEM_RELEASE);
  if (m_process != nullptr) CloseHandle(m_process);
}

std::optional<std::string> BoardReader::Cell(int row, int column) const {
  auto* remoteText = static_cast<char*>(m_remote) + sizeof(LVITEMA);
  LVITEMA item{};
  item.iSubItem = column;
  item.pszText = remoteText;
  item.cchTextMax = kTextChars;
  if (!WriteProcessMemory(m_process, m_remote, &item, sizeof item, nullptr)) return std::nullopt;
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutA(m_board, LVM_GETITEMTEXTA, static_cast<WPARAM>(row),
                           reinterpret_cast<LPARAM>(m_remote), SMTO_NORMAL, kReadTimeoutMs,
                           &length)) {
    return std::nullopt;
  }
  std::array<char, kTextChars> text{};
  if (!ReadProcessMemory(m_process, remoteText, text.data(), text.size(), nullptr)) {
    return std::nullopt;
  }
  text.back() = '\0';
  return std::string(text.data());
}

std::optional<BoardTexts> BoardReader::Read(int columns) const {
  if (m_remote == nullptr) return std::nullopt;
  DWORD_PTR rows = 0;
  if (!SendMessageTimeoutA(m_board, LVM_GETITEMCOUNT, 0, 0, SMTO_NORMAL, kReadTimeoutMs, &rows)) {
    return std::nullopt;
  }
  BoardTexts texts(rows);
  for (int row = 0; row < static_cast<int>(rows); ++row) {
    for (int column = 0; column < columns; ++column) {
      const auto cell = Cell(row, column);
      if (!cell) return std::nullopt;
      texts[static_cast<std::size_t>(row)].push_back(*cell);
    }
  }
  return texts;
}

}  // namespace driver

#include "ui/win32_board_view.h"

#include <commctrl.h>

#include <array>
#include <string>

#include "ui/win32_message_guard.h"

namespace {

constexpr UINT kFirstPrivateMessage = WM_USER;
constexpr UINT kLastPrivateMessage = 0xBFFF;
constexpr UINT kCopyCommand = 1;
constexpr auto kRefreshEvery = std::chrono::milliseconds(250);
// Each column's share of the board's first width, in percent.
constexpr std::array<int, kBoardColumns.size()> kColumnShares = {12, 16, 22, 13, 13, 10, 14};

// The board and its header, for the guard and the message hook; the program has one board.
HWND g_board = nullptr;
HWND g_header = nullptr;

bool IsPrivate(UINT message) {
  return message >= kFirstPrivateMessage && message <= kLastPrivateMessage;
}

// True when size bytes at address are committed, private read-write memory of this process.
bool IsWritable(const void* address, std::size_t size) {
  auto at = reinterpret_cast<std::uintptr_t>(address);
  const std::uintptr_t end = at + size;
  if (address == nullptr || size == 0 || end < at) {
    return false;
  }
  while (at < end) {
    MEMORY_BASIC_INFORMATION info{};
    if (VirtualQuery(reinterpret_cast<const void*>(at), &info, sizeof info) != sizeof info ||
        info.State != MEM_COMMIT || info.Type != MEM_PRIVATE ||
        (info.Protect & (PAGE_READWRITE | PAGE_EXECUTE_READWRITE)) == 0 ||
        (info.Protect & (PAGE_GUARD | PAGE_NOACCESS)) != 0) {
      return false;
    }
    at = reinterpret_cast<std::uintptr_t>(info.BaseAddress) + info.RegionSize;
  }
  return true;
}

// What another program may ask of the board: its item count, and an item's text into an item
// record and a buffer that lie in memory it placed here.
template <typename Item, typename Char>
bool IsReadableItemRequest(LPARAM lParam) {
  const auto* item = reinterpret_cast<const Item*>(lParam);
  if (!IsWritable(item, sizeof(Item))) {
    return false;
  }
  const int chars = item->cchTextMax;
  return chars > 0 && chars <= 32768 &&
         IsWritable(item->pszText, static_cast<std::size_t>(chars) * sizeof(Char));
}

bool IsAllowedForeignRead(HWND window, UINT message, LPARAM lParam) {
  if (window != g_board) {
    return false;
  }
  switch (message) {
    case LVM_GETITEMCOUNT: return true;
    case LVM_GETITEMTEXTA: return IsReadableItemRequest<LVITEMA, char>(lParam);
    case LVM_GETITEMTEXTW: return IsReadableItemRequest<LVITEMW, wchar_t>(lParam);
    default: return false;
  }
}

bool TakesOwnAndReadingMessages(HWND window, UINT message, WPARAM /*wParam*/, LPARAM lParam) {
  // Posted private messages never get here (the hook empties them); sent ones from this thread
  // are the list view's and ours.
  return !IsPrivate(message) || !InSendMessage() || IsAllowedForeignRead(window, message, lParam);
}

LRESULT CALLBACK EmptyPostedPrivateMessages(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION && wParam == PM_REMOVE) {
    auto* message = reinterpret_cast<MSG*>(lParam);
    // Notices and size limits are sent, never posted: a posted one would carry another program's
    // pointer.
    const bool toBoard =
        message->hwnd != nullptr && (message->hwnd == g_board || message->hwnd == g_header);
    if ((IsPrivate(message->message) && toBoard) || message->message == WM_NOTIFY ||
        message->message == WM_GETMINMAXINFO) {
      message->message = WM_NULL;
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

std::wstring Wide(const std::string& utf8) {
  const int length =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring text(static_cast<std::size_t>(std::max(length, 0)), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(), length);
  return text;
}

}  // namespace

BoardView::~BoardView() {
  if (m_hook != nullptr) {
    UnhookWindowsHookEx(m_hook);
  }
  g_board = nullptr;
  g_header = nullptr;
}

void BoardView::Create(HWND dialog, int boardId, int summaryId, const RECT& box) {
  m_summary = GetDlgItem(dialog, summaryId);
  m_board = CreateWindowExA(WS_EX_CLIENTEDGE, WC_LISTVIEWA, "",
                            WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS |
                                LVS_SINGLESEL | LVS_NOSORTHEADER,
                            box.left, box.top, box.right - box.left, box.bottom - box.top, dialog,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(boardId)),
                            GetModuleHandleA(nullptr), nullptr);
  if (m_board == nullptr) {
    return;
  }
  SendMessageA(m_board, WM_SETFONT, SendMessageA(dialog, WM_GETFONT, 0, 0), FALSE);
  SendMessageA(m_board, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
  RECT client{};
  GetClientRect(m_board, &client);
  const int width = client.right - client.left - GetSystemMetrics(SM_CXVSCROLL);
  for (std::size_t i = 0; i < kBoardColumns.size(); ++i) {
    std::string title(kBoardColumns[i]);
    LVCOLUMNA column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    column.fmt = i >= 3 ? LVCFMT_RIGHT : LVCFMT_LEFT;
    column.cx = width * kColumnShares[i] / 100;
    column.pszText = title.data();
    SendMessageA(m_board, LVM_INSERTCOLUMNA, i, reinterpret_cast<LPARAM>(&column));
  }
  g_board = m_board;
  g_header = reinterpret_cast<HWND>(SendMessageA(m_board, LVM_GETHEADER, 0, 0));
  GuardWindow(m_board, TakesOwnAndReadingMessages);
  GuardWindow(g_header, TakesOwnAndReadingMessages);
  m_hook =
      SetWindowsHookExA(WH_GETMESSAGE, EmptyPostedPrivateMessages, nullptr, GetCurrentThreadId());
}

void BoardView::Refresh(const StationBoard& board, StationBoard::Time now, bool force) {
  if (m_board == nullptr || (!force && m_lastRefresh && now - *m_lastRefresh < kRefreshEvery)) {
    return;
  }
  m_lastRefresh = now;
  const std::vector<BoardRow> rows = board.Rows(now);
  const auto shownRows = static_cast<int>(m_shown.RowCount());
  const auto wantedRows = static_cast<int>(rows.size());
  if (wantedRows < shownRows) {
    SendMessageA(m_board, LVM_DELETEALLITEMS, 0, 0);
    m_shown = ShownCells();
  }
  for (int row = static_cast<int>(m_shown.RowCount()); row < wantedRows; ++row) {
    LVITEMA item{};
    item.iItem = row;
    SendMessageA(m_board, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
  }
  for (CellChange& change : m_shown.Update(rows)) {
    LVITEMA item{};
    item.iSubItem = static_cast<int>(change.column);
    item.pszText = change.text.data();
    SendMessageA(m_board, LVM_SETITEMTEXTA, change.row, reinterpret_cast<LPARAM>(&item));
  }
  const std::string summary = board.Summary(now);
  if (summary != m_shownSummary && m_summary != nullptr) {
    m_shownSummary = summary;
    SetWindowTextW(m_summary, Wide(summary).c_str());
  }
}

void BoardView::Copy(const StationBoard& board, StationBoard::Time now) const {
  const std::string text = board.AsText(now);
  if (!OpenClipboard(GetParent(m_board))) {
    return;
  }
  EmptyClipboard();
  if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1)) {
    if (void* bytes = GlobalLock(memory)) {
      std::copy(text.c_str(), text.c_str() + text.size() + 1, static_cast<char*>(bytes));
      GlobalUnlock(memory);
      if (SetClipboardData(CF_TEXT, memory) == nullptr) {
        GlobalFree(memory);
      }
    } else {
      GlobalFree(memory);
    }
  }
  CloseClipboard();
}

bool BoardView::IsCopyKey(LPARAM notice) const {
  // Only the list's own notice, sent on this thread, is read: another program's WM_NOTIFY would
  // carry an address of its own.
  if (InSendMessage() || m_board == nullptr) {
    return false;
  }
  const auto& header = *reinterpret_cast<const NMHDR*>(notice);
  if (header.hwndFrom != m_board || header.code != LVN_KEYDOWN) {
    return false;
  }
  const auto& key = *reinterpret_cast<const NMLVKEYDOWN*>(notice);
  return key.wVKey == 'C' && GetKeyState(VK_CONTROL) < 0;
}

bool BoardView::ChooseFromMenu(HWND dialog, LPARAM point) const {
  POINT at{static_cast<short>(LOWORD(point)), static_cast<short>(HIWORD(point))};
  if (at.x == -1 && at.y == -1) {
    RECT box;
    GetWindowRect(m_board, &box);
    at = {box.left, box.top};
  }
  HMENU menu = CreatePopupMenu();
  if (menu == nullptr) {
    return false;
  }
  AppendMenuA(menu, MF_STRING, kCopyCommand, "&Copy\tCtrl+C");
  const BOOL chosen =
      TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, dialog, nullptr);
  DestroyMenu(menu);
  return chosen == static_cast<BOOL>(kCopyCommand);
}

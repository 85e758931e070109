/*
 * Shows the station board in an owner-data list view, with a summary in a separate control.
 * Refresh takes fresh rows from the model, compares them with the texts held in m_shown and
 * invalidates what changed; the list then asks for texts, and OnNotify answers from m_shown, so
 * drawing never reaches the model. Copy does ask the model again, so its text can be newer than
 * the rows on screen. Create has to come first: until it has made the list, Refresh and OnNotify
 * do nothing.
 */
#include "ui/win32_board_view.h"

#include <commctrl.h>

#include <algorithm>
#include <array>
#include <string>

#include "ui/win32_list_view_guard.h"

namespace {

// Must not be 0, which TrackPopupMenu returns when the menu is dismissed.
constexpr UINT kCopyCommand = 1;
// Under a second, so that the run clock in the summary never skips one.
constexpr auto kRefreshEvery = std::chrono::milliseconds(900);
// Each column's share of the board's first width, in percent.
constexpr std::array<int, kBoardColumns.size()> kColumnShares = {12, 16, 22, 13, 13, 10, 14};

bool IsWritable(const void* address, std::size_t size) {
  return IsPrivateMemory(address, size, true);
}

std::wstring Wide(const std::string& utf8) {
  // The first call measures and the second fills. The length passed leaves out the terminator, so
  // none is counted: the two UTF-8 bytes of an e acute give 1. Empty or failed input gives an
  // empty string.
  const int length =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring text(static_cast<std::size_t>(std::max(length, 0)), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(), length);
  return text;
}

}  // namespace

bool BoardView::Create(HWND dialog, int boardId, int summaryId, int labelId, const RECT& box) {
  m_summary = GetDlgItem(dialog, summaryId);
  // Owner data: the list asks for the texts of the rows it draws, so a refresh only redraws the
  // rows in view whose texts changed.
  m_board = CreateWindowExA(WS_EX_CLIENTEDGE, WC_LISTVIEWA, "",
                            WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS |
                                LVS_SINGLESEL | LVS_NOSORTHEADER | LVS_OWNERDATA,
                            box.left, box.top, box.right - box.left, box.bottom - box.top, dialog,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(boardId)),
                            GetModuleHandleA(nullptr), nullptr);
  if (m_board == nullptr) {
    return false;
  }
  if (HWND label = GetDlgItem(dialog, labelId)) {
    // Puts the list right behind its label in the window order, which is also the tab order, so
    // the label's access key leads to the list.
    SetWindowPos(m_board, label, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  SendMessageA(m_board, WM_SETFONT, SendMessageA(dialog, WM_GETFONT, 0, 0), FALSE);
  SendMessageA(m_board, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
  RECT client{};
  GetClientRect(m_board, &client);
  // Room is kept for the vertical scroll bar, so its appearance does not force a horizontal one.
  // The shares add up to 100: of 700 pixels the first column gets 84.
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
  GuardListView(m_board);
  return true;
}

void BoardView::Refresh(const StationBoard& board, StationBoard::Time now, bool force) {
  // The first call passes, as no time is stored yet. After a refresh at 10,000 ms an unforced call
  // at 10,899 is dropped and one at 10,900 goes through.
  if (m_board == nullptr || (!force && m_lastRefresh && now - *m_lastRefresh < kRefreshEvery)) {
    return;
  }
  m_lastRefresh = now;
  const std::vector<BoardRow> rows = board.Rows(now);
  // Read before Update takes in the new rows; afterwards a changed row count could not be noticed.
  const std::size_t shownRows = m_shown.RowCount();
  const std::vector<CellChange> changes = m_shown.Update(rows);
  if (rows.size() != shownRows) {
    SendMessageA(m_board, LVM_SETITEMCOUNT, rows.size(), 0);
    InvalidateRect(m_board, nullptr, TRUE);
  } else if (!changes.empty()) {
    InvalidateCells(changes);
  }
  const std::string summary = board.Summary(now);
  if (summary != m_shownSummary && m_summary != nullptr) {
    m_shownSummary = summary;
    SetWindowTextW(m_summary, Wide(summary).c_str());
  }
}

void BoardView::InvalidateCells(const std::vector<CellChange>& changes) const {
  // The changed cells in view, in one region, so that the list draws only those and the window
  // server is asked once: most refreshes change a column or two of each row, and each cell drawn
  // costs a text layout.
  const auto top = static_cast<std::size_t>(SendMessageA(m_board, LVM_GETTOPINDEX, 0, 0));
  // The count per page covers wholly visible rows only, so bottom is the row that may be cut off.
  // With top 5 and 10 a page, rows 5 to 14 are whole, 15 may show in part and 16 is skipped.
  const auto bottom =
      top + static_cast<std::size_t>(SendMessageA(m_board, LVM_GETCOUNTPERPAGE, 0, 0));
  HRGN cells = CreateRectRgn(0, 0, 0, 0);
  if (cells == nullptr) {
    InvalidateRect(m_board, nullptr, TRUE);
    return;
  }
  bool any = false;
  for (const CellChange& change : changes) {
    if (change.row < top || change.row > bottom) {
      continue;
    }
    // A first column's bounds are the whole row's; its label is the cell.
    RECT cell{change.column == 0 ? LVIR_LABEL : LVIR_BOUNDS, static_cast<LONG>(change.column), 0,
              0};
    // The message reads its request from the rectangle, the part wanted in left and the column in
    // top, and overwrites it with the cell's bounds.
    if (SendMessageA(m_board, LVM_GETSUBITEMRECT, change.row, reinterpret_cast<LPARAM>(&cell))) {
      if (HRGN box = CreateRectRgnIndirect(&cell)) {
        CombineRgn(cells, cells, box, RGN_OR);
        DeleteObject(box);
        any = true;
      }
    }
  }
  if (any) {
    InvalidateRgn(m_board, cells, TRUE);
  }
  DeleteObject(cells);
}

void BoardView::Copy(const StationBoard& board, StationBoard::Time now) const {
  // Built before the clipboard is opened, so other programs are not kept waiting for it.
  const std::string text = board.AsText(now);
  if (!OpenClipboard(GetParent(m_board))) {
    return;
  }
  // Also makes the window that opened the clipboard its owner, as placing data requires.
  EmptyClipboard();
  if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1)) {
    if (void* bytes = GlobalLock(memory)) {
      std::copy(text.c_str(), text.c_str() + text.size() + 1, static_cast<char*>(bytes));
      GlobalUnlock(memory);
      // Once this succeeds the system owns the memory, so it is freed here only on failure.
      if (SetClipboardData(CF_TEXT, memory) == nullptr) {
        GlobalFree(memory);
      }
    } else {
      GlobalFree(memory);
    }
  }
  CloseClipboard();
}

const std::string& BoardView::ShownText(int row, int column) const {
  // A negative index is raised to 0 before the cast, which would turn -1 into the largest size_t.
  return m_shown.Cell(static_cast<std::size_t>(std::max(row, 0)),
                      static_cast<std::size_t>(std::max(column, 0)));
}

bool BoardView::OnNotify(LPARAM notice) const {
  // Notices come from this thread's controls; another program can neither post nor send one, but
  // what is read and written is checked all the same.
  if (m_board == nullptr ||
      !IsPrivateMemory(reinterpret_cast<const void*>(notice), sizeof(NMHDR), false)) {
    return false;
  }
  const auto& header = *reinterpret_cast<const NMHDR*>(notice);
  if (header.hwndFrom != m_board) {
    return false;
  }
  // The code tells which larger structure the header begins, so the full size is checked only now.
  if (header.code == LVN_GETDISPINFOA && IsPrivateMemory(&header, sizeof(NMLVDISPINFOA), false)) {
    const LVITEMA& item = reinterpret_cast<const NMLVDISPINFOA&>(header).item;
    if ((item.mask & LVIF_TEXT) != 0 && item.cchTextMax > 0 &&
        IsWritable(item.pszText, static_cast<std::size_t>(item.cchTextMax))) {
      const std::string& text = ShownText(item.iItem, item.iSubItem);
      const std::size_t length =
          std::min(text.size(), static_cast<std::size_t>(item.cchTextMax - 1));
      std::copy_n(text.data(), length, item.pszText);
      item.pszText[length] = '\0';
    }
    // False even though the text was supplied: true tells the caller to copy the board.
    return false;
  }
  if (header.code == LVN_GETDISPINFOW && IsPrivateMemory(&header, sizeof(NMLVDISPINFOW), false)) {
    const LVITEMW& item = reinterpret_cast<const NMLVDISPINFOW&>(header).item;
    if ((item.mask & LVIF_TEXT) != 0 && item.cchTextMax > 0 &&
        IsWritable(item.pszText, static_cast<std::size_t>(item.cchTextMax) * sizeof(wchar_t))) {
      const std::string& text = ShownText(item.iItem, item.iSubItem);
      const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()),
                                             item.pszText, item.cchTextMax - 1);
      item.pszText[std::max(length, 0)] = L'\0';
    }
    return false;
  }
  if (header.code == LVN_KEYDOWN && !InSendMessage() &&
      IsPrivateMemory(&header, sizeof(NMLVKEYDOWN), false)) {
    const auto& key = reinterpret_cast<const NMLVKEYDOWN&>(header);
    // GetKeyState sets the top bit while a key is down, which makes the result negative.
    return key.wVKey == 'C' && GetKeyState(VK_CONTROL) < 0;
  }
  return false;
}

bool BoardView::ChooseFromMenu(HWND dialog, LPARAM point) const {
  // Screen coordinates are signed: left of the main monitor an x of -200 arrives as 65336, and the
  // cast to short restores it.
  POINT at{static_cast<short>(LOWORD(point)), static_cast<short>(HIWORD(point))};
  // Both are -1 when the menu was asked for from the keyboard; it then opens at the list's corner.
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

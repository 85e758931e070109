/*
 * Makes a report-view list view in the place of a template control and fills it with a row per
 * log. Create comes first, since it sets the dialog, the list and the scale the other methods work
 * with. Show inserts rows without removing the old ones, so Clear has to come before it for a new
 * result. When the scale changes, FollowScale resizes the list and then SizeColumns shares out its
 * new width.
 */
#include "ui/win32_check_result_list.h"

#include <commctrl.h>

#include <array>
#include <string>

#include "base/file_path.h"
#include "ui/pane_layout.h"
#include "ui/win32_list_view_guard.h"
#include "ui/win32_window_dpi.h"

namespace {

// The columns, and each one's share of the list's width in percent.
struct Column {
  const char* title;
  int share;
};
// The shares add up to 100, so a new column must take its share from the others. The order is also
// the one in which Show fills the cells: two texts, eight figures and the exchange make the 11
// columns.
constexpr std::array<Column, 11> kColumns = {{{"Station", 9},
                                              {"File", 13},
                                              {"Typed", 8},
                                              {"Found", 8},
                                              {"Missing", 9},
                                              {"Garbled", 9},
                                              {"Doubled", 9},
                                              {"Extra", 7},
                                              {"Unread", 8},
                                              {"Misfiled", 10},
                                              {"Exchange", 10}}};
// The counts' columns, right-aligned, come after the station and the file.
constexpr std::size_t kFirstCount = 2;

// The row must exist already, as LVM_SETITEMTEXT only changes cells. The cast is needed because
// LVITEM also serves for reading texts; here the list view copies the text and does not write to
// it.
void SetItemText(HWND list, int row, int column, const std::string& text) {
  LVITEMA item{};
  item.iSubItem = column;
  item.pszText = const_cast<char*>(text.c_str());
  SendMessageA(list, LVM_SETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

RECT BoxInDialog(HWND control, HWND dialog) {
  RECT box{};
  GetWindowRect(control, &box);
  // A RECT is mapped as two points, from the screen to the dialog's client area. With that area's
  // corner at (100, 50), a control at (110, 80) comes out at (10, 30).
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&box), 2);
  return box;
}

}  // namespace

bool CheckResultList::Create(HWND dialog, int frameId, int labelId) {
  m_dialog = dialog;
  HWND frame = GetDlgItem(dialog, frameId);
  // The box is read before the frame is destroyed. The list view then takes over the frame's id as
  // well as its place.
  const RECT box = BoxInDialog(frame, dialog);
  DestroyWindow(frame);
  m_list = CreateWindowExA(WS_EX_CLIENTEDGE, WC_LISTVIEWA, "",
                           WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS |
                               LVS_SINGLESEL | LVS_NOSORTHEADER,
                           box.left, box.top, box.right - box.left, box.bottom - box.top, dialog,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(frameId)),
                           GetModuleHandleA(nullptr), nullptr);
  // Returns before any other call can replace the error code of CreateWindowExA, which
  // OnInitDialog reads for its message.
  if (m_list == nullptr) return false;
  m_dpi = WindowDpi(dialog);
  GuardListView(m_list);
  // The Tab key follows the z-order of a dialog's controls, so the list is placed directly behind
  // its label.
  SetWindowPos(m_list, GetDlgItem(dialog, labelId), 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // The system gives the dialog's font to the template's controls only; a control made in code has
  // to be sent it.
  SendMessageA(m_list, WM_SETFONT, SendMessageA(dialog, WM_GETFONT, 0, 0), FALSE);
  SendMessageA(m_list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
  for (std::size_t i = 0; i < kColumns.size(); ++i) {
    LVCOLUMNA column{};
    column.mask = LVCF_TEXT | LVCF_FMT;
    column.fmt = i >= kFirstCount ? LVCFMT_RIGHT : LVCFMT_LEFT;
    column.pszText = const_cast<char*>(kColumns[i].title);
    SendMessageA(m_list, LVM_INSERTCOLUMNA, i, reinterpret_cast<LPARAM>(&column));
  }
  SizeColumns();
  return true;
}

void CheckResultList::FollowScale() {
  if (m_list == nullptr) return;
  const int dpi = WindowDpi(m_dialog);
  // A WM_SIZE at an unchanged scale ends here, so the list keeps its box.
  if (dpi == m_dpi) return;
  const RECT box = BoxInDialog(m_list, m_dialog);
  const Box scaled = ScaleBox({box.left, box.top, box.right, box.bottom}, m_dpi, dpi);
  SetWindowPos(m_list, nullptr, scaled.left, scaled.top, scaled.right - scaled.left,
               scaled.bottom - scaled.top, SWP_NOZORDER | SWP_NOACTIVATE);
  // Kept in step with the list's size: with the old value left here, the next WM_SIZE would scale
  // the already scaled box once more.
  m_dpi = dpi;
  SizeColumns();
}

void CheckResultList::Show(const std::vector<reconcile::StationCounts>& stations) {
  // Without drawing meanwhile: under Wine each cell set otherwise costs about a millisecond, and
  // fifty rows held the window half a second.
  SendMessageA(m_list, WM_SETREDRAW, FALSE, 0);
  int row = 0;
  for (const reconcile::StationCounts& counts : stations) {
    LVITEMA item{};
    item.mask = LVIF_TEXT;
    item.iItem = row;
    item.pszText = const_cast<char*>(counts.station.c_str());
    // Inserting makes the row and its first cell; the calls after it fill the other cells of that
    // row.
    SendMessageA(m_list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    SetItemText(m_list, row, 1, std::string(FileNameOf(counts.file)));
    // Must follow the order of kColumns: figures[0] goes to column 2, "Typed", and figures[7] to
    // column 9, "Misfiled". The exchange is set apart because a word may stand in for its number.
    const std::array<std::int64_t, 8> figures = {counts.typed,   counts.found,   counts.missing,
                                                 counts.garbled, counts.doubled, counts.extra,
                                                 counts.unread,  counts.misfiled};
    for (std::size_t i = 0; i < figures.size(); ++i) {
      SetItemText(m_list, row, static_cast<int>(i + kFirstCount), std::to_string(figures[i]));
    }
    SetItemText(m_list, row, static_cast<int>(figures.size() + kFirstCount),
                counts.exchangeUnchecked ? "unchecked" : std::to_string(counts.exchange));
    ++row;
  }
  SendMessageA(m_list, WM_SETREDRAW, TRUE, 0);
  // What changed while drawing was off has not been painted, so the whole list is drawn again.
  InvalidateRect(m_list, nullptr, TRUE);
}

void CheckResultList::Clear() const { SendMessageA(m_list, LVM_DELETEALLITEMS, 0, 0); }

void CheckResultList::SizeColumns() const {
  // Shares of the list's width, which the template's dialog units scale with the screen.
  RECT client{};
  GetClientRect(m_list, &client);
  // Room for the vertical scroll bar is kept even when there is none, so that its appearing does
  // not call for a horizontal one. With 383 pixels left, a share of 9 gives 383 * 9 / 100 = 34,
  // rounded down, so the columns do not exceed the width.
  const int width = client.right - client.left - GetSystemMetrics(SM_CXVSCROLL);
  for (std::size_t i = 0; i < kColumns.size(); ++i) {
    SendMessageA(m_list, LVM_SETCOLUMNWIDTH, i, width * kColumns[i].share / 100);
  }
}

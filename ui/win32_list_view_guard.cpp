#include "ui/win32_list_view_guard.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>

#include "ui/win32_message_guard.h"

namespace {

constexpr UINT kFirstPrivateMessage = WM_USER;
constexpr UINT kLastPrivateMessage = 0xBFFF;
// The most characters, or column numbers, a foreign read may ask the control to write.
constexpr std::size_t kMostElements = 32768;

enum class Part { List, Header };

struct Guarded {
  Part part;
  DWORD thread;
};

// The guarded list views and headers, and a message hook per thread that owns one. Only the
// program's one thread touches them.
std::map<HWND, Guarded>& GuardedParts() {
  static std::map<HWND, Guarded> parts;
  return parts;
}

std::map<DWORD, HHOOK>& Hooks() {
  static std::map<DWORD, HHOOK> hooks;
  return hooks;
}

bool IsPrivate(UINT message) {
  return message >= kFirstPrivateMessage && message <= kLastPrivateMessage;
}

bool IsWritable(const void* address, std::size_t size) {
  return IsPrivateMemory(address, size, true);
}

bool IsWritable(LPARAM address, std::size_t size) {
  return IsWritable(reinterpret_cast<const void*>(address), size);
}

template <typename Char>
bool IsTextBuffer(const Char* text, int chars) {
  return chars > 0 && static_cast<std::size_t>(chars) <= kMostElements &&
         IsWritable(text, static_cast<std::size_t>(chars) * sizeof(Char));
}

bool HasOnly(UINT mask, UINT allowed) { return (mask & ~allowed) == 0; }

// The buffers of each kind of read, given the message's wParam and lParam; true when every one the
// control would write or read lies in memory the reader placed here.

bool NoBuffer(WPARAM, LPARAM) { return true; }

bool RectAt(WPARAM, LPARAM rect) { return IsWritable(rect, sizeof(RECT)); }

// wParam ints at lParam: a column order.
bool IntsAt(WPARAM count, LPARAM ints) {
  return count > 0 && count <= kMostElements && IsWritable(ints, count * sizeof(int));
}

// LVM_GETITEMTEXT: the control sets the record's mask itself.
template <typename Item, typename Char>
bool ItemTextAt(WPARAM, LPARAM lParam) {
  const auto* item = reinterpret_cast<const Item*>(lParam);
  return IsWritable(item, sizeof(Item)) && IsTextBuffer<Char>(item->pszText, item->cchTextMax);
}

// Every field but the tile view's columns and their formats, arrays whose length the control
// decides.
constexpr UINT kItemFields = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM | LVIF_STATE | LVIF_INDENT |
                             LVIF_GROUPID | LVIF_NORECOMPUTE;

template <typename Item, typename Char>
bool ItemAt(WPARAM, LPARAM lParam) {
  const auto* item = reinterpret_cast<const Item*>(lParam);
  return IsWritable(item, sizeof(Item)) && HasOnly(item->mask, kItemFields) &&
         ((item->mask & LVIF_TEXT) == 0 || IsTextBuffer<Char>(item->pszText, item->cchTextMax));
}

constexpr UINT kColumnFields = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM | LVCF_IMAGE |
                               LVCF_ORDER | LVCF_MINWIDTH | LVCF_DEFAULTWIDTH | LVCF_IDEALWIDTH;

template <typename Column, typename Char>
bool ColumnAt(WPARAM, LPARAM lParam) {
  const auto* column = reinterpret_cast<const Column*>(lParam);
  return IsWritable(column, sizeof(Column)) && HasOnly(column->mask, kColumnFields) &&
         ((column->mask & LVCF_TEXT) == 0 ||
          IsTextBuffer<Char>(column->pszText, column->cchTextMax));
}

// Not HDI_DI_SETITEM, which makes the header keep what a notice answers.
constexpr UINT kHeaderFields = HDI_WIDTH | HDI_TEXT | HDI_FORMAT | HDI_LPARAM | HDI_BITMAP |
                               HDI_IMAGE | HDI_ORDER | HDI_FILTER | HDI_STATE;

// A filter is read as text, the only kind our headers hold, into a text filter and its buffer;
// the record it points to is room for any kind of filter.
template <typename TextFilter, typename Char, typename HeaderItem>
bool IsTextFilter(const HeaderItem& item) {
  const auto* filter = static_cast<const TextFilter*>(item.pvFilter);
  return (item.type & ~HDFT_HASNOVALUE) == HDFT_ISSTRING &&
         IsWritable(filter, std::max(sizeof(TextFilter), sizeof(SYSTEMTIME))) &&
         IsTextBuffer<Char>(filter->pszText, filter->cchTextMax);
}

template <typename HeaderItem, typename TextFilter, typename Char>
bool HeaderItemAt(WPARAM, LPARAM lParam) {
  const auto* item = reinterpret_cast<const HeaderItem*>(lParam);
  return IsWritable(item, sizeof(HeaderItem)) && HasOnly(item->mask, kHeaderFields) &&
         ((item->mask & HDI_TEXT) == 0 || IsTextBuffer<Char>(item->pszText, item->cchTextMax)) &&
         ((item->mask & HDI_FILTER) == 0 || IsTextFilter<TextFilter, Char>(*item));
}

// What another program may ask of a guarded list view or header: queries that change nothing,
// each with the check of the buffers it names.
struct ForeignRead {
  UINT message;
  Part part;
  bool (*buffersFit)(WPARAM wParam, LPARAM lParam);
};

constexpr ForeignRead kForeignReads[] = {
    {LVM_GETITEMCOUNT, Part::List, NoBuffer},
    {LVM_GETHEADER, Part::List, NoBuffer},
    {LVM_GETITEMSTATE, Part::List, NoBuffer},
    {LVM_GETNEXTITEM, Part::List, NoBuffer},
    {LVM_GETSELECTEDCOUNT, Part::List, NoBuffer},
    {LVM_GETVIEW, Part::List, NoBuffer},
    {LVM_GETTOPINDEX, Part::List, NoBuffer},
    {LVM_GETCOUNTPERPAGE, Part::List, NoBuffer},
    {LVM_GETITEMTEXTA, Part::List, ItemTextAt<LVITEMA, char>},
    {LVM_GETITEMTEXTW, Part::List, ItemTextAt<LVITEMW, wchar_t>},
    {LVM_GETITEMA, Part::List, ItemAt<LVITEMA, char>},
    {LVM_GETITEMW, Part::List, ItemAt<LVITEMW, wchar_t>},
    {LVM_GETCOLUMNA, Part::List, ColumnAt<LVCOLUMNA, char>},
    {LVM_GETCOLUMNW, Part::List, ColumnAt<LVCOLUMNW, wchar_t>},
    {LVM_GETCOLUMNORDERARRAY, Part::List, IntsAt},
    {LVM_GETITEMRECT, Part::List, RectAt},
    {LVM_GETSUBITEMRECT, Part::List, RectAt},
    {HDM_GETITEMCOUNT, Part::Header, NoBuffer},
    {HDM_GETITEMA, Part::Header, HeaderItemAt<HDITEMA, HD_TEXTFILTERA, char>},
    {HDM_GETITEMW, Part::Header, HeaderItemAt<HDITEMW, HD_TEXTFILTERW, wchar_t>},
    {HDM_GETITEMRECT, Part::Header, RectAt},
    // The list view asks its header for these while it answers a read.
    {HDM_GETORDERARRAY, Part::Header, IntsAt},
};

bool IsAllowedForeignRead(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto guarded = GuardedParts().find(window);
  if (guarded == GuardedParts().end()) {
    return false;
  }
  const auto* read = std::find_if(std::begin(kForeignReads), std::end(kForeignReads),
                                  [&](const ForeignRead& each) { return each.message == message; });
  return read != std::end(kForeignReads) && read->part == guarded->second.part &&
         read->buffersFit(wParam, lParam);
}

void Forget(HWND window) {
  auto& parts = GuardedParts();
  const auto guarded = parts.find(window);
  if (guarded == parts.end()) {
    return;
  }
  const DWORD thread = guarded->second.thread;
  parts.erase(guarded);
  const bool threadGuardsMore = std::any_of(
      parts.begin(), parts.end(), [&](const auto& part) { return part.second.thread == thread; });
  if (!threadGuardsMore) {
    if (const auto hook = Hooks().find(thread); hook != Hooks().end()) {
      UnhookWindowsHookEx(hook->second);
      Hooks().erase(hook);
    }
  }
}

bool TakesOwnAndReadingMessages(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) {
    Forget(window);
  }
  // Posted private messages never get here (the hook empties them); sent ones from this thread
  // are the control's own and ours.
  return !IsPrivate(message) || !InSendMessage() ||
         IsAllowedForeignRead(window, message, wParam, lParam);
}

LRESULT CALLBACK EmptyPostedPrivateMessages(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION && wParam == PM_REMOVE) {
    auto* message = reinterpret_cast<MSG*>(lParam);
    // Notices and size limits are sent, never posted: a posted one would carry another program's
    // pointer.
    const bool toGuarded = message->hwnd != nullptr && GuardedParts().contains(message->hwnd);
    if ((IsPrivate(message->message) && toGuarded) || message->message == WM_NOTIFY ||
        message->message == WM_GETMINMAXINFO) {
      message->message = WM_NULL;
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

void Guard(HWND window, Part part, DWORD thread) {
  if (window == nullptr || GuardedParts().contains(window)) {
    return;
  }
  GuardedParts()[window] = {part, thread};
  GuardWindow(window, TakesOwnAndReadingMessages);
}

}  // namespace

bool IsPrivateMemory(const void* address, std::size_t size, bool writable) {
  auto at = reinterpret_cast<std::uintptr_t>(address);
  const std::uintptr_t end = at + size;
  if (address == nullptr || size == 0 || end < at) {
    return false;
  }
  const DWORD allowed =
      writable ? PAGE_READWRITE | PAGE_EXECUTE_READWRITE
               : PAGE_READWRITE | PAGE_EXECUTE_READWRITE | PAGE_READONLY | PAGE_EXECUTE_READ;
  while (at < end) {
    MEMORY_BASIC_INFORMATION info{};
    if (VirtualQuery(reinterpret_cast<const void*>(at), &info, sizeof info) != sizeof info ||
        info.State != MEM_COMMIT || info.Type != MEM_PRIVATE || (info.Protect & allowed) == 0 ||
        (info.Protect & (PAGE_GUARD | PAGE_NOACCESS)) != 0) {
      return false;
    }
    at = reinterpret_cast<std::uintptr_t>(info.BaseAddress) + info.RegionSize;
  }
  return true;
}

void GuardListView(HWND listView) {
  if (listView == nullptr) {
    return;
  }
  const DWORD thread = GetWindowThreadProcessId(listView, nullptr);
  Guard(listView, Part::List, thread);
  Guard(reinterpret_cast<HWND>(SendMessageA(listView, LVM_GETHEADER, 0, 0)), Part::Header, thread);
  if (!Hooks().contains(thread)) {
    if (HHOOK hook =
            SetWindowsHookExA(WH_GETMESSAGE, EmptyPostedPrivateMessages, nullptr, thread)) {
      Hooks()[thread] = hook;
    }
  }
}

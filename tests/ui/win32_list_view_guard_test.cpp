// The list view guard against real list views. A second thread plays the other program: its
// SendMessage makes InSendMessage true here, as a screen reader's does.
#include "ui/win32_list_view_guard.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Far more rows than a window 150 pixels high can show, so the list can scroll and its top index
// can differ from 0.
constexpr int kRows = 40;
// Its size also gives the column count, the length of the order arrays and the wParam of the order
// queries. The titles differ, so a column or header read shows which column answered.
constexpr std::array<const char*, 3> kTitles = {"Station", "Logger", "Now"};
// Not row 0: the query for the focused item answers with this index, and an answer of 0 could not
// be told from a refusal.
constexpr int kFocusedRow = 3;
// Windows commits and protects memory by whole pages. A buffer that crosses the end of the last
// committed page runs into memory without access, which is how the cut-short cases are made.
constexpr std::size_t kPage = 4096;
// Two pages for records leave 62 for text, 253,952 bytes. The longest read that is answered, 32768
// wide characters, needs 65,536 of them.
constexpr std::size_t kScratchSize = 64 * kPage;
// Counts characters, not bytes: a wide buffer of this length takes 128 bytes.
// ItemTextWideBufferCutShort leaves 66, which would do for 64 narrow characters.
constexpr int kChars = 64;

std::string CellText(int row, int column) {
  std::string text = "R";
  text += std::to_string(row);
  text += 'C';
  text += std::to_string(column);
  return text;
}

// Writable memory of the program's image, not private: a reader cannot have placed it.
alignas(16) char g_imageMemory[2 * kPage];

// Memory as a reader places it in our process (VirtualAllocEx gives committed, private,
// read-write pages), and memory of the kinds it must not be.
class Memory {
 public:
  Memory() {
    m_scratch = static_cast<char*>(
        VirtualAlloc(nullptr, kScratchSize, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    m_readOnly =
        static_cast<char*>(VirtualAlloc(nullptr, kPage, MEM_COMMIT | MEM_RESERVE, PAGE_READONLY));
    // Reserves two pages, of which the next line commits the first. The second stays without
    // access, so the end of the first page is the end of usable memory, whatever else the process
    // has allocated.
    m_edge = static_cast<char*>(VirtualAlloc(nullptr, 2 * kPage, MEM_RESERVE, PAGE_NOACCESS));
    // Without the check, a failed reservation would make this call allocate a page at an address
    // of the system's choosing, and that address would be lost.
    if (m_edge != nullptr) VirtualAlloc(m_edge, kPage, MEM_COMMIT, PAGE_READWRITE);
  }
  // MEM_RELEASE requires a size of 0 and gives back the whole reservation, so one call covers both
  // pages of m_edge.
  ~Memory() {
    VirtualFree(m_scratch, 0, MEM_RELEASE);
    VirtualFree(m_readOnly, 0, MEM_RELEASE);
    VirtualFree(m_edge, 0, MEM_RELEASE);
  }
  // A copy would hold the same addresses, and its destructor would release them a second time.
  Memory(const Memory&) = delete;
  Memory& operator=(const Memory&) = delete;

  // The constructor does not report a failed allocation, so SetUp asks here before it makes a
  // window.
  bool Usable() const { return m_scratch && m_readOnly && m_edge; }
  // Fills with a known byte that is not 0, so that a write by the control shows even where it
  // writes zeros, such as the end of a string.
  void Clear() {
    std::memset(m_scratch, '#', kScratchSize);
    std::memset(m_edge, '#', kPage);
  }
  // Copies the scratch pages and the one committed page of m_edge; reading on past that page would
  // fault.
  std::vector<char> Snapshot() const {
    std::vector<char> bytes(m_scratch, m_scratch + kScratchSize);
    bytes.insert(bytes.end(), m_edge, m_edge + kPage);
    return bytes;
  }

  // The record at the start, a second record (a filter, a column order), and room for texts.
  template <typename Record>
  Record& Record1() {
    // Placement new with {} zeroes the fields over the '#' fill, so a case sets just the fields it
    // needs.
    return *new (m_scratch) Record{};
  }
  template <typename Record>
  Record& Record2() {
    // A page after Record1, so the two records do not overlap.
    return *new (m_scratch + kPage) Record{};
  }
  // Starts on the third page, past both records. WideText gives the same bytes under another type,
  // so a case uses one of the two.
  char* Text() { return m_scratch + 2 * kPage; }
  wchar_t* WideText() { return reinterpret_cast<wchar_t*>(Text()); }
  // So many bytes before the end of committed memory.
  char* EndLess(std::size_t bytes) { return m_edge + kPage - bytes; }
  // The record's pointers and lengths lie in the committed page; its later fields do not.
  template <typename Record>
  LPARAM CutShort(const Record& record) {
    // Half the record fits before the end of the page. Copying the full record would fault, so
    // memcpy takes the same half.
    char* at = EndLess(sizeof(Record) / 2);
    std::memcpy(at, &record, sizeof(Record) / 2);
    return reinterpret_cast<LPARAM>(at);
  }
  template <typename Record>
  Record& InImage() {
    // Writable, so a guard that tested for write access alone would let this record through.
    return *new (g_imageMemory) Record{};
  }
  // A record as a reader wrote it, then made read-only.
  template <typename Record>
  LPARAM ReadOnly(const Record& record) {
    // The page is opened just for the copy. VirtualProtect fails without a place for the old
    // rights, so was is passed though its value is not used.
    DWORD was = 0;
    VirtualProtect(m_readOnly, kPage, PAGE_READWRITE, &was);
    std::memcpy(m_readOnly, &record, sizeof record);
    VirtualProtect(m_readOnly, kPage, PAGE_READONLY, &was);
    return reinterpret_cast<LPARAM>(m_readOnly);
  }
  // The same page that ReadOnly writes records to, so a case uses it for the text or for the
  // record, not for both.
  char* ReadOnlyText() { return m_readOnly; }

 private:
  char* m_scratch = nullptr;
  char* m_readOnly = nullptr;
  char* m_edge = nullptr;
};

struct Request {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

template <typename Record>
LPARAM At(Record& record) {
  return reinterpret_cast<LPARAM>(&record);
}

// Item, column and header records of either character set with a text buffer.
template <typename Record, typename Char>
Record& WithText(Record& record, Char* text, int chars) {
  // Items, columns, header items and the header's text filter name these two fields alike, which
  // lets one template serve them. The length is stored as given, so a case can pass 0, -1 or
  // 32769.
  record.pszText = text;
  record.cchTextMax = chars;
  return record;
}

// The header is a window of its own inside the list view, with its own messages; TargetOf looks up
// its handle.
enum class Target { List, Header };
// AsOwnThread means that the result and the buffers match those of the same message sent by the
// control's own thread. Refused means a result of 0, with the buffers and the list view unchanged.
enum class Answer { AsOwnThread, Refused };

struct Case {
  const char* name;
  Target target;
  // Called again for a second send, so it must build the same request each time. A plain function
  // pointer is enough because the table's lambdas capture nothing.
  Request (*make)(Memory& memory);
  Answer answer;
  // Null for answered reads that are not checked for text and for refused cases, where the test
  // does not look at it.
  const char* text;  // what an answered read writes into the text buffer
};

// clang-format off
const Case kCases[] = {
    // The queries a screen reader sends, with their buffers where a reader places them.
    {"ItemCount", Target::List, [](Memory&) { return Request{LVM_GETITEMCOUNT, 0, 0}; }, Answer::AsOwnThread, nullptr},
    {"Header", Target::List, [](Memory&) { return Request{LVM_GETHEADER, 0, 0}; }, Answer::AsOwnThread, nullptr},
    {"ItemState", Target::List, [](Memory&) { return Request{LVM_GETITEMSTATE, kFocusedRow, LVIS_FOCUSED | LVIS_SELECTED}; }, Answer::AsOwnThread, nullptr},
    {"FocusedItem", Target::List, [](Memory&) { return Request{LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED}; }, Answer::AsOwnThread, nullptr},
    {"SelectedCount", Target::List, [](Memory&) { return Request{LVM_GETSELECTEDCOUNT, 0, 0}; }, Answer::AsOwnThread, nullptr},
    {"View", Target::List, [](Memory&) { return Request{LVM_GETVIEW, 0, 0}; }, Answer::AsOwnThread, nullptr},
    {"TopIndex", Target::List, [](Memory&) { return Request{LVM_GETTOPINDEX, 0, 0}; }, Answer::AsOwnThread, nullptr},
    {"CountPerPage", Target::List, [](Memory&) { return Request{LVM_GETCOUNTPERPAGE, 0, 0}; }, Answer::AsOwnThread, nullptr},
    {"ItemTextA", Target::List, [](Memory& m) { auto& item = WithText(m.Record1<LVITEMA>(), m.Text(), kChars); item.iSubItem = 1; return Request{LVM_GETITEMTEXTA, 2, At(item)}; }, Answer::AsOwnThread, "R2C1"},
    {"ItemTextW", Target::List, [](Memory& m) { auto& item = WithText(m.Record1<LVITEMW>(), m.WideText(), kChars); item.iSubItem = 2; return Request{LVM_GETITEMTEXTW, 7, At(item)}; }, Answer::AsOwnThread, "R7C2"},
    {"ItemTextLongest", Target::List, [](Memory& m) { auto& item = WithText(m.Record1<LVITEMW>(), m.WideText(), 32768); return Request{LVM_GETITEMTEXTW, 5, At(item)}; }, Answer::AsOwnThread, "R5C0"},
    {"ItemA", Target::List, [](Memory& m) { auto& item = WithText(m.Record1<LVITEMA>(), m.Text(), kChars); item.mask = LVIF_TEXT | LVIF_STATE | LVIF_PARAM | LVIF_INDENT; item.stateMask = ~0u; item.iItem = kFocusedRow; return Request{LVM_GETITEMA, 0, At(item)}; }, Answer::AsOwnThread, "R3C0"},
    {"ItemW", Target::List, [](Memory& m) { auto& item = WithText(m.Record1<LVITEMW>(), m.WideText(), kChars); item.mask = LVIF_TEXT; item.iItem = 9; item.iSubItem = 1; return Request{LVM_GETITEMW, 0, At(item)}; }, Answer::AsOwnThread, "R9C1"},
    {"ItemStateNeedsNoText", Target::List, [](Memory& m) { auto& item = m.Record1<LVITEMA>(); item.mask = LVIF_STATE; item.stateMask = ~0u; item.iItem = kFocusedRow; return Request{LVM_GETITEMA, 0, At(item)}; }, Answer::AsOwnThread, nullptr},
    {"ColumnA", Target::List, [](Memory& m) { auto& column = WithText(m.Record1<LVCOLUMNA>(), m.Text(), kChars); column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM | LVCF_ORDER; return Request{LVM_GETCOLUMNA, 1, At(column)}; }, Answer::AsOwnThread, "Logger"},
    {"ColumnW", Target::List, [](Memory& m) { auto& column = WithText(m.Record1<LVCOLUMNW>(), m.WideText(), kChars); column.mask = LVCF_TEXT; return Request{LVM_GETCOLUMNW, 2, At(column)}; }, Answer::AsOwnThread, "Now"},
    {"ColumnOrder", Target::List, [](Memory& m) { return Request{LVM_GETCOLUMNORDERARRAY, kTitles.size(), At(m.Record2<std::array<int, 3>>())}; }, Answer::AsOwnThread, nullptr},
    {"ItemRect", Target::List, [](Memory& m) { auto& rect = m.Record1<RECT>(); rect.left = LVIR_BOUNDS; return Request{LVM_GETITEMRECT, kFocusedRow, At(rect)}; }, Answer::AsOwnThread, nullptr},
    {"SubItemRect", Target::List, [](Memory& m) { auto& rect = m.Record1<RECT>(); rect.left = LVIR_BOUNDS; rect.top = 2; return Request{LVM_GETSUBITEMRECT, kFocusedRow, At(rect)}; }, Answer::AsOwnThread, nullptr},
    {"HeaderCount", Target::Header, [](Memory&) { return Request{HDM_GETITEMCOUNT, 0, 0}; }, Answer::AsOwnThread, nullptr},
    {"HeaderItemA", Target::Header, [](Memory& m) { auto& item = WithText(m.Record1<HDITEMA>(), m.Text(), kChars); item.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT | HDI_ORDER | HDI_LPARAM; return Request{HDM_GETITEMA, 0, At(item)}; }, Answer::AsOwnThread, "Station"},
    {"HeaderItemW", Target::Header, [](Memory& m) { auto& item = WithText(m.Record1<HDITEMW>(), m.WideText(), kChars); item.mask = HDI_TEXT; return Request{HDM_GETITEMW, 1, At(item)}; }, Answer::AsOwnThread, "Logger"},
    {"HeaderTextFilter", Target::Header, [](Memory& m) { auto& filter = WithText(m.Record2<HD_TEXTFILTERW>(), m.WideText(), kChars); auto& item = m.Record1<HDITEMW>(); item.mask = HDI_FILTER | HDI_WIDTH; item.type = HDFT_ISSTRING; item.pvFilter = &filter; return Request{HDM_GETITEMW, 1, At(item)}; }, Answer::AsOwnThread, nullptr},
    {"HeaderItemRect", Target::Header, [](Memory& m) { return Request{HDM_GETITEMRECT, 1, At(m.Record1<RECT>())}; }, Answer::AsOwnThread, nullptr},
    {"HeaderOrder", Target::Header, [](Memory& m) { return Request{HDM_GETORDERARRAY, kTitles.size(), At(m.Record2<std::array<int, 3>>())}; }, Answer::AsOwnThread, nullptr},

    // Records the reader did not place: none, cut short by the end of memory, read-only, part of
    // the program's image.
    {"ItemTextNoRecord", Target::List, [](Memory&) { return Request{LVM_GETITEMTEXTA, 2, 0}; }, Answer::Refused, nullptr},
    {"ItemTextRecordCutShort", Target::List, [](Memory& m) { LVITEMA item{}; return Request{LVM_GETITEMTEXTA, 2, m.CutShort(WithText(item, m.Text(), kChars))}; }, Answer::Refused, nullptr},
    {"ItemTextRecordReadOnly", Target::List, [](Memory& m) { LVITEMA item{}; return Request{LVM_GETITEMTEXTA, 2, m.ReadOnly(WithText(item, m.Text(), kChars))}; }, Answer::Refused, nullptr},
    {"ItemTextRecordInImage", Target::List, [](Memory& m) { return Request{LVM_GETITEMTEXTW, 2, At(WithText(m.InImage<LVITEMW>(), m.WideText(), kChars))}; }, Answer::Refused, nullptr},
    {"ItemRecordCutShort", Target::List, [](Memory& m) { LVITEMW item{}; item.mask = LVIF_TEXT; return Request{LVM_GETITEMW, 0, m.CutShort(WithText(item, m.WideText(), kChars))}; }, Answer::Refused, nullptr},
    {"ColumnRecordReadOnly", Target::List, [](Memory& m) { LVCOLUMNA column{}; column.mask = LVCF_WIDTH; return Request{LVM_GETCOLUMNA, 0, m.ReadOnly(column)}; }, Answer::Refused, nullptr},
    {"HeaderRecordInImage", Target::Header, [](Memory& m) { auto& item = m.InImage<HDITEMA>(); item.mask = HDI_WIDTH; return Request{HDM_GETITEMA, 0, At(item)}; }, Answer::Refused, nullptr},
    {"ItemRectNone", Target::List, [](Memory&) { return Request{LVM_GETITEMRECT, 0, 0}; }, Answer::Refused, nullptr},
    {"SubItemRectReadOnly", Target::List, [](Memory& m) { RECT rect{LVIR_BOUNDS, 1, 0, 0}; return Request{LVM_GETSUBITEMRECT, 0, m.ReadOnly(rect)}; }, Answer::Refused, nullptr},
    {"HeaderRectCutShort", Target::Header, [](Memory& m) { return Request{HDM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(m.EndLess(sizeof(RECT) - 4))}; }, Answer::Refused, nullptr},

    // Text buffers: none, read-only, cut short, a length of 0, below 0 or over 32768.
    {"ItemTextNoBuffer", Target::List, [](Memory& m) { return Request{LVM_GETITEMTEXTA, 2, At(WithText(m.Record1<LVITEMA>(), static_cast<char*>(nullptr), kChars))}; }, Answer::Refused, nullptr},
    {"ItemTextBufferReadOnly", Target::List, [](Memory& m) { return Request{LVM_GETITEMTEXTA, 2, At(WithText(m.Record1<LVITEMA>(), m.ReadOnlyText(), kChars))}; }, Answer::Refused, nullptr},
    {"ItemTextBufferCutShort", Target::List, [](Memory& m) { return Request{LVM_GETITEMTEXTA, 2, At(WithText(m.Record1<LVITEMA>(), m.EndLess(kChars - 1), kChars))}; }, Answer::Refused, nullptr},
    // Long enough for the characters as bytes, not as wide characters.
    {"ItemTextWideBufferCutShort", Target::List, [](Memory& m) { return Request{LVM_GETITEMTEXTW, 2, At(WithText(m.Record1<LVITEMW>(), reinterpret_cast<wchar_t*>(m.EndLess(kChars + 2)), kChars))}; }, Answer::Refused, nullptr},
    {"ItemTextLengthZero", Target::List, [](Memory& m) { return Request{LVM_GETITEMTEXTA, 2, At(WithText(m.Record1<LVITEMA>(), m.Text(), 0))}; }, Answer::Refused, nullptr},
    {"ItemTextLengthNegative", Target::List, [](Memory& m) { return Request{LVM_GETITEMTEXTW, 2, At(WithText(m.Record1<LVITEMW>(), m.WideText(), -1))}; }, Answer::Refused, nullptr},
    {"ItemTextLengthOver32768", Target::List, [](Memory& m) { return Request{LVM_GETITEMTEXTA, 2, At(WithText(m.Record1<LVITEMA>(), m.Text(), 32769))}; }, Answer::Refused, nullptr},
    {"ItemBufferReadOnly", Target::List, [](Memory& m) { auto& item = WithText(m.Record1<LVITEMA>(), m.ReadOnlyText(), kChars); item.mask = LVIF_TEXT; return Request{LVM_GETITEMA, 0, At(item)}; }, Answer::Refused, nullptr},
    {"ColumnBufferCutShort", Target::List, [](Memory& m) { auto& column = WithText(m.Record1<LVCOLUMNW>(), reinterpret_cast<wchar_t*>(m.EndLess(8)), kChars); column.mask = LVCF_TEXT; return Request{LVM_GETCOLUMNW, 0, At(column)}; }, Answer::Refused, nullptr},
    {"ColumnLengthZero", Target::List, [](Memory& m) { auto& column = WithText(m.Record1<LVCOLUMNA>(), m.Text(), 0); column.mask = LVCF_TEXT; return Request{LVM_GETCOLUMNA, 0, At(column)}; }, Answer::Refused, nullptr},
    {"HeaderTextNoBuffer", Target::Header, [](Memory& m) { auto& item = WithText(m.Record1<HDITEMW>(), static_cast<wchar_t*>(nullptr), kChars); item.mask = HDI_TEXT; return Request{HDM_GETITEMW, 0, At(item)}; }, Answer::Refused, nullptr},
    {"HeaderTextLengthOver32768", Target::Header, [](Memory& m) { auto& item = WithText(m.Record1<HDITEMA>(), m.Text(), 32769); item.mask = HDI_TEXT; return Request{HDM_GETITEMA, 0, At(item)}; }, Answer::Refused, nullptr},

    // Fields whose pointers are not checked, and filters that are not text in a checked buffer.
    {"ItemTileColumns", Target::List, [](Memory& m) { auto& item = m.Record1<LVITEMA>(); item.mask = LVIF_COLUMNS; item.cColumns = 2; item.puColumns = reinterpret_cast<UINT*>(m.Text()); return Request{LVM_GETITEMA, 0, At(item)}; }, Answer::Refused, nullptr},
    {"ColumnUnknownField", Target::List, [](Memory& m) { auto& column = m.Record1<LVCOLUMNA>(); column.mask = LVCF_WIDTH | 0x10000; return Request{LVM_GETCOLUMNA, 0, At(column)}; }, Answer::Refused, nullptr},
    {"HeaderKeepsNoticeAnswer", Target::Header, [](Memory& m) { auto& item = m.Record1<HDITEMA>(); item.mask = HDI_WIDTH | HDI_DI_SETITEM; return Request{HDM_GETITEMA, 0, At(item)}; }, Answer::Refused, nullptr},
    {"HeaderNumberFilter", Target::Header, [](Memory& m) { auto& item = m.Record1<HDITEMW>(); item.mask = HDI_FILTER; item.type = HDFT_ISNUMBER; item.pvFilter = &m.Record2<int>(); return Request{HDM_GETITEMW, 0, At(item)}; }, Answer::Refused, nullptr},
    {"HeaderFilterNone", Target::Header, [](Memory& m) { auto& item = m.Record1<HDITEMW>(); item.mask = HDI_FILTER; item.type = HDFT_ISSTRING; return Request{HDM_GETITEMW, 0, At(item)}; }, Answer::Refused, nullptr},
    {"HeaderFilterTextCutShort", Target::Header, [](Memory& m) { auto& filter = WithText(m.Record2<HD_TEXTFILTERA>(), m.EndLess(10), kChars); auto& item = m.Record1<HDITEMA>(); item.mask = HDI_FILTER; item.type = HDFT_ISSTRING; item.pvFilter = &filter; return Request{HDM_GETITEMA, 0, At(item)}; }, Answer::Refused, nullptr},

    // Column orders: no room, too many, cut short.
    {"ColumnOrderCountZero", Target::List, [](Memory& m) { return Request{LVM_GETCOLUMNORDERARRAY, 0, At(m.Record2<std::array<int, 3>>())}; }, Answer::Refused, nullptr},
    {"ColumnOrderOver32768", Target::List, [](Memory& m) { return Request{LVM_GETCOLUMNORDERARRAY, 32769, reinterpret_cast<LPARAM>(m.Text())}; }, Answer::Refused, nullptr},
    {"ColumnOrderCutShort", Target::List, [](Memory& m) { return Request{LVM_GETCOLUMNORDERARRAY, kTitles.size(), reinterpret_cast<LPARAM>(m.EndLess(8))}; }, Answer::Refused, nullptr},
    {"HeaderOrderNone", Target::Header, [](Memory&) { return Request{HDM_GETORDERARRAY, kTitles.size(), 0}; }, Answer::Refused, nullptr},

    // A query to the wrong part.
    {"ListQueryToHeader", Target::Header, [](Memory&) { return Request{LVM_GETITEMCOUNT, 0, 0}; }, Answer::Refused, nullptr},
    {"HeaderQueryToList", Target::List, [](Memory&) { return Request{HDM_GETITEMCOUNT, 0, 0}; }, Answer::Refused, nullptr},

    // What changes a control, with buffers a reader could have placed.
    {"DeleteAllItems", Target::List, [](Memory&) { return Request{LVM_DELETEALLITEMS, 0, 0}; }, Answer::Refused, nullptr},
    {"DeleteColumn", Target::List, [](Memory&) { return Request{LVM_DELETECOLUMN, 0, 0}; }, Answer::Refused, nullptr},
    {"SetColumnWidth", Target::List, [](Memory&) { return Request{LVM_SETCOLUMNWIDTH, 0, 5}; }, Answer::Refused, nullptr},
    {"SetColumnOrder", Target::List, [](Memory& m) { m.Record2<std::array<int, 3>>() = {2, 1, 0}; return Request{LVM_SETCOLUMNORDERARRAY, 3, At(m.Record2<std::array<int, 3>>())}; }, Answer::Refused, nullptr},
    {"SetItemState", Target::List, [](Memory& m) { auto& item = m.Record1<LVITEMA>(); item.stateMask = LVIS_FOCUSED | LVIS_SELECTED; return Request{LVM_SETITEMSTATE, static_cast<WPARAM>(-1), At(item)}; }, Answer::Refused, nullptr},
    {"SetItemText", Target::List, [](Memory& m) { std::strcpy(m.Text(), "X"); auto& item = WithText(m.Record1<LVITEMA>(), m.Text(), 2); return Request{LVM_SETITEMTEXTA, 0, At(item)}; }, Answer::Refused, nullptr},
    {"EnsureVisible", Target::List, [](Memory&) { return Request{LVM_ENSUREVISIBLE, 0, FALSE}; }, Answer::Refused, nullptr},
    {"SetView", Target::List, [](Memory&) { return Request{LVM_SETVIEW, LV_VIEW_ICON, 0}; }, Answer::Refused, nullptr},
    {"HeaderDeleteItem", Target::Header, [](Memory&) { return Request{HDM_DELETEITEM, 0, 0}; }, Answer::Refused, nullptr},
    {"HeaderSetItem", Target::Header, [](Memory& m) { auto& item = m.Record1<HDITEMA>(); item.mask = HDI_WIDTH; item.cxy = 3; return Request{HDM_SETITEMA, 0, At(item)}; }, Answer::Refused, nullptr},
};
// clang-format on

struct Sent {
  HWND window;
  Request request;
  // Filled in by the sending thread, through a pointer to a Sent on the stack of
  // SendFromOtherThread.
  LRESULT result = 0;
};

// The thread's whole work is one send. SendMessageW returns after the list view's thread has
// handled the message, so the result is complete when the thread ends.
DWORD WINAPI SendOnItsThread(void* parameter) {
  auto& sent = *static_cast<Sent*>(parameter);
  sent.result =
      SendMessageW(sent.window, sent.request.message, sent.request.wParam, sent.request.lParam);
  return 0;
}

// Sends from a thread of its own while this one answers, as another program's message comes.
LRESULT SendFromOtherThread(HWND window, const Request& request) {
  Sent sent{window, request};
  HANDLE thread = CreateThread(nullptr, 0, SendOnItsThread, &sent, 0, nullptr);
  if (thread == nullptr) {
    ADD_FAILURE() << "no thread";
    return 0;
  }
  // Limits the wait to ten seconds; a send still without an answer by then is reported as a
  // failure.
  const ULONGLONG deadline = GetTickCount64() + 10'000;
  // A plain wait for the thread would lock up: the sender waits for this thread to answer, and
  // this thread would wait for the sender. QS_SENDMESSAGE ends the wait when a sent message
  // arrives, and the 50 ms let the deadline be checked even if nothing comes.
  while (MsgWaitForMultipleObjects(1, &thread, FALSE, 50, QS_SENDMESSAGE) != WAIT_OBJECT_0) {
    MSG message;
    // PeekMessageW runs the window procedures for waiting sent messages before it looks at the
    // queue. PM_NOREMOVE leaves posted messages where they are, for Pump to deliver.
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);  // answers the messages sent meanwhile
    if (GetTickCount64() > deadline) {
      ADD_FAILURE() << "the send did not end";
      break;
    }
  }
  CloseHandle(thread);
  return sent.result;
}

// Delivers what is waiting for the thread's windows until the queue is empty. PM_REMOVE is needed,
// as a message left in place would be found again on the next turn.
void Pump() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    DispatchMessageW(&message);
  }
}

std::string TextOf(Memory& memory, UINT message) {
  // The message alone tells how to read the buffer, since both kinds of text lie at the same
  // address. A new wide query with a text to check has to be added here, or its text would be read
  // as bytes and end at the first zero.
  const bool wide = message == LVM_GETITEMTEXTW || message == LVM_GETITEMW ||
                    message == LVM_GETCOLUMNW || message == HDM_GETITEMW;
  // strnlen stops at kChars, so a text that was not closed by a zero yields '#' fill and a failed
  // comparison instead of a read that runs on.
  if (!wide) return std::string(memory.Text(), strnlen(memory.Text(), kChars));
  std::string text;
  for (const wchar_t* at = memory.WideText(); *at != L'\0' && text.size() < kChars; ++at) {
    // The texts in the table are plain ASCII, so the cast loses nothing.
    text += static_cast<char>(*at);
  }
  return text;
}

// What the other program could have changed, read by the list view's own thread.
struct State {
  // These match what refused cases would change: DeleteAllItems the items, DeleteColumn the
  // columns, SetItemState the focus and selection, EnsureVisible the top row and SetView the view.
  LRESULT items, columns, focused, selected, top, view;
  // SetColumnWidth and HeaderSetItem would show here, since they ask for 5 and 3 pixels in place
  // of the 90 that Fill sets.
  std::array<LRESULT, kTitles.size()> widths;
  std::array<int, kTitles.size()> order;
  // The text of row 0, column 0, the cell that SetItemText aims at.
  std::string firstCell;
  // Compares member by member, so a field added above joins the checks by itself.
  bool operator==(const State&) const = default;
};

class ListViewGuardTest : public testing::Test {
 protected:
  void SetUp() override {
    // Comes first because the cases build their requests in this memory; a fatal failure in SetUp
    // keeps the test body from running.
    ASSERT_TRUE(m_memory.Usable());
    // Two list views: the guard keeps each.
    for (HWND& list : m_lists) {
      list = CreateWindowExA(0, WC_LISTVIEWA, "", WS_POPUP | LVS_REPORT | LVS_SHOWSELALWAYS, 0, 0,
                             300, 150, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
      ASSERT_NE(list, nullptr);
      Fill(list);
      GuardListView(list);
      ShowWindow(list, SW_SHOWNOACTIVATE);
      // Scrolls to the last row so the top index is above 0. From there the LVM_ENSUREVISIBLE for
      // row 0 in the table would move the list if it got through.
      SendMessageA(list, LVM_ENSUREVISIBLE, kRows - 1, FALSE);
      Pump();
      // The reference for this list. Pushed in loop order, so m_states and m_lists share their
      // indexes.
      m_states.push_back(StateOf(list));
      ASSERT_GT(m_states.back().top, 0);
    }
  }

  void TearDown() override {
    for (HWND list : m_lists) DestroyWindow(list);
  }

  static void Fill(HWND list) {
    for (std::size_t column = 0; column < kTitles.size(); ++column) {
      std::string title = kTitles[column];
      LVCOLUMNA record{};
      record.mask = LVCF_TEXT | LVCF_WIDTH;
      record.cx = 90;
      record.pszText = title.data();
      SendMessageA(list, LVM_INSERTCOLUMNA, column, reinterpret_cast<LPARAM>(&record));
    }
    for (int row = 0; row < kRows; ++row) {
      for (int column = 0; column < static_cast<int>(kTitles.size()); ++column) {
        std::string text = CellText(row, column);
        LVITEMA item{};
        item.mask = LVIF_TEXT;
        item.iItem = row;
        item.iSubItem = column;
        item.pszText = text.data();
        // Column 0 creates the row and the others fill its cells. LVM_INSERTITEMA takes the row
        // from iItem and needs a wParam of 0, while LVM_SETITEMTEXTA takes it from wParam.
        SendMessageA(list, column == 0 ? LVM_INSERTITEMA : LVM_SETITEMTEXTA, column == 0 ? 0 : row,
                     reinterpret_cast<LPARAM>(&item));
      }
    }
    LVITEMA state{};
    state.state = state.stateMask = LVIS_FOCUSED | LVIS_SELECTED;
    SendMessageA(list, LVM_SETITEMSTATE, kFocusedRow, reinterpret_cast<LPARAM>(&state));
  }

  // Runs on the thread that owns the list, where the guard lets sent messages through, so it sees
  // the true state whatever the guard allows other programs.
  static State StateOf(HWND list) {
    HWND header = reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0));
    State state{};
    state.items = SendMessageA(list, LVM_GETITEMCOUNT, 0, 0);
    state.columns = SendMessageA(header, HDM_GETITEMCOUNT, 0, 0);
    // Starting from -1 makes the search take in row 0.
    state.focused = SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED);
    state.selected = SendMessageA(list, LVM_GETSELECTEDCOUNT, 0, 0);
    state.top = SendMessageA(list, LVM_GETTOPINDEX, 0, 0);
    state.view = SendMessageA(list, LVM_GETVIEW, 0, 0);
    for (std::size_t column = 0; column < kTitles.size(); ++column) {
      state.widths[column] = SendMessageA(list, LVM_GETCOLUMNWIDTH, column, 0);
    }
    SendMessageA(list, LVM_GETCOLUMNORDERARRAY, state.order.size(),
                 reinterpret_cast<LPARAM>(state.order.data()));
    std::array<char, kChars> text{};
    LVITEMA item{};
    item.pszText = text.data();
    item.cchTextMax = kChars;
    SendMessageA(list, LVM_GETITEMTEXTA, 0, reinterpret_cast<LPARAM>(&item));
    state.firstCell = text.data();
    return state;
  }

  static HWND TargetOf(HWND list, Target target) {
    return target == Target::List ? list
                                  : reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0));
  }

  // One set of pages for the whole test, so a request built twice lies at the same addresses both
  // times.
  Memory m_memory;
  std::array<HWND, 2> m_lists{};
  std::vector<State> m_states;
};

// Sends a request that should be answered twice, from another thread and from this one, and
// compares results and buffers. A request that should be refused goes out once and is checked for
// a 0, untouched buffers and an unchanged list view.
TEST_F(ListViewGuardTest, AnswersOtherProgramsOnlyReadsIntoTheirOwnMemory) {
  for (std::size_t at = 0; at < m_lists.size(); ++at) {
    HWND list = m_lists[at];
    for (const Case& row : kCases) {
      std::string where = row.name;
      where += " on list view ";
      where += std::to_string(at + 1);
      SCOPED_TRACE(where);
      HWND window = TargetOf(list, row.target);
      m_memory.Clear();
      const Request request = row.make(m_memory);
      // Taken after make, which writes the records itself; a snapshot from before it would differ
      // even when the control wrote nothing.
      const std::vector<char> before = m_memory.Snapshot();
      const LRESULT foreign = SendFromOtherThread(window, request);
      if (row.answer == Answer::Refused) {
        EXPECT_EQ(foreign, 0);
        EXPECT_TRUE(m_memory.Snapshot() == before) << "the control wrote into the buffers";
        EXPECT_TRUE(StateOf(list) == m_states[at]) << "the control changed";
        // Leaves out the send from the own thread: the guard lets that through, and
        // LVM_DELETEALLITEMS would then empty the list for the cases that follow.
        continue;
      }
      if (row.text != nullptr) {
        EXPECT_EQ(TextOf(m_memory, request.message), row.text);
      }
      // Taken, like the text above, before the next Clear overwrites the foreign answer.
      const std::vector<char> foreignBytes = m_memory.Snapshot();
      // The same read from the control's own thread, which the guard lets through.
      m_memory.Clear();
      // Built anew because Clear has wiped the records. The addresses are the same as before, so
      // the pointers inside the records compare equal as well.
      const Request own = row.make(m_memory);
      const LRESULT answer = SendMessageW(window, own.message, own.wParam, own.lParam);
      // The equality below would hold for two refusals too, so a query fits this group when its
      // true answer is not 0.
      EXPECT_NE(answer, 0) << "a refusal would look the same";
      EXPECT_EQ(foreign, answer);
      EXPECT_TRUE(m_memory.Snapshot() == foreignBytes) << "the buffers differ";
    }
  }
}

// A posted message is handled with InSendMessage false, whoever posted it, so it cannot be told
// from the control's own in that way. The test expects the deletes and the view change to be
// dropped all the same, on the list and on its header.
TEST_F(ListViewGuardTest, DropsPostedPrivateMessages) {
  for (std::size_t at = 0; at < m_lists.size(); ++at) {
    HWND list = m_lists[at];
    PostMessageA(list, LVM_DELETEALLITEMS, 0, 0);
    PostMessageA(list, LVM_SETVIEW, LV_VIEW_ICON, 0);
    PostMessageA(TargetOf(list, Target::Header), HDM_DELETEITEM, 0, 0);
  }
  // Delivers the posts to both lists. Without it nothing would have reached the windows, and the
  // checks below would pass for that reason alone.
  Pump();
  for (std::size_t at = 0; at < m_lists.size(); ++at) {
    EXPECT_TRUE(StateOf(m_lists[at]) == m_states[at]) << "list view " << at + 1;
  }
}

// Destroys the first list and checks that the second is still guarded against posts and sends and
// still answers reads.
TEST_F(ListViewGuardTest, AListViewOutlivesAnotherOnesGuard) {
  DestroyWindow(m_lists[0]);
  // Keeps TearDown from using a handle that no longer stands for this window.
  m_lists[0] = nullptr;
  HWND list = m_lists[1];
  PostMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  Pump();
  EXPECT_EQ(SendFromOtherThread(list, {LVM_DELETECOLUMN, 0, 0}), 0);
  // Shows that the guard still tells messages apart and does not simply refuse whatever comes from
  // another thread.
  EXPECT_EQ(SendFromOtherThread(list, {LVM_GETITEMCOUNT, 0, 0}), kRows);
  EXPECT_TRUE(StateOf(list) == m_states[1]);
}

}  // namespace

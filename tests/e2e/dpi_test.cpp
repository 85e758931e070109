// The control window and its "Check logs" dialog at 100%, 150% and 200% scaling, measured from
// outside: every control's text fits inside it, the log pane lies inside the window, and no two
// controls overlap. The scale is
// the Wine prefix's LogPixels, which each newly started process reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "base/file_bytes.h"
#include "base/utc_time.h"
#include "e2e/e2e_test.h"
#include "e2e/screenshot.h"
#include "journal/journal_format.h"
#include "support/scratch_folder.h"
#include "tools/driver/check_window.h"
#include "tools/driver/files.h"
#include "tools/driver/vorkaple_window.h"
#include "tools/driver/window_query.h"
#include "ui/resource_ids.h"

namespace e2e {
namespace {

using namespace driver;

// Sets the prefix's LogPixels for the processes started while it lives, then puts back the value
// before it (or none).
class ScopedLogPixels {
 public:
  explicit ScopedLogPixels(DWORD dpi) {
    RegCreateKeyExA(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, nullptr, 0,
                    KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &m_key, nullptr);
    DWORD size = sizeof m_previous;
    m_hadValue = RegQueryValueExA(m_key, kValue, nullptr, nullptr,
                                  reinterpret_cast<BYTE*>(&m_previous), &size) == ERROR_SUCCESS;
    Set(dpi);
  }
  ~ScopedLogPixels() {
    if (m_hadValue) {
      Set(m_previous);
    } else {
      RegDeleteValueA(m_key, kValue);
    }
    RegCloseKey(m_key);
  }
  ScopedLogPixels(const ScopedLogPixels&) = delete;
  ScopedLogPixels& operator=(const ScopedLogPixels&) = delete;

 private:
  static constexpr const char* kValue = "LogPixels";
  void Set(DWORD dpi) {
    RegSetValueExA(m_key, kValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi), sizeof dpi);
  }
  HKEY m_key = nullptr;
  DWORD m_previous = 0;
  bool m_hadValue = false;
};

// One child control as seen from outside: its class, text, style and rectangle on the screen.
struct Control {
  std::string className;
  std::string text;
  LONG style = 0;
  RECT rect{};
  int id = 0;

  bool IsGroupBox() const { return className == "Button" && (style & BS_TYPEMASK) == BS_GROUPBOX; }
  // A check box or a radio button: a box and a gap beside the text.
  bool IsCheckBox() const {
    const LONG type = style & BS_TYPEMASK;
    return className == "Button" && (type == BS_AUTOCHECKBOX || type == BS_CHECKBOX ||
                                     type == BS_AUTORADIOBUTTON || type == BS_RADIOBUTTON);
  }
};

std::vector<Control> ChildControls(HWND window) {
  std::vector<Control> controls;
  EnumChildWindows(
      window,
      [](HWND child, LPARAM list) {
        if (GetParent(child) != GetAncestor(child, GA_ROOT) || !IsWindowVisible(child)) {
          return TRUE;  // the parts inside a combo box belong to it
        }
        Control control;
        char name[64] = {};
        GetClassNameA(child, name, sizeof name);
        control.className = name;
        control.text = TextOf(child);
        control.style = GetWindowLongA(child, GWL_STYLE);
        control.id = GetDlgCtrlID(child);
        GetWindowRect(child, &control.rect);
        reinterpret_cast<std::vector<Control>*>(list)->push_back(control);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&controls));
  return controls;
}

// The items of a combo box, read through the list's own messages.
std::vector<std::string> ComboItems(HWND combo) {
  std::vector<std::string> items;
  const LRESULT count = SendMessageA(combo, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    std::string item(static_cast<std::size_t>(SendMessageA(combo, CB_GETLBTEXTLEN, i, 0)) + 1,
                     '\0');
    SendMessageA(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item.data()));
    item.resize(item.find('\0'));
    items.push_back(item);
  }
  return items;
}

// The dialog font (8 points of the shell's dialog face) at a scale, and the size of a text in it.
class DialogFont {
 public:
  explicit DialogFont(int dpi)
      : m_dc(CreateCompatibleDC(nullptr)),
        m_font(CreateFontA(-MulDiv(8, dpi, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                           DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                           DEFAULT_QUALITY, DEFAULT_PITCH, "MS Shell Dlg 2")) {
    SelectObject(m_dc, m_font);
  }
  ~DialogFont() {
    DeleteDC(m_dc);
    DeleteObject(m_font);
  }
  DialogFont(const DialogFont&) = delete;
  DialogFont& operator=(const DialogFont&) = delete;

  SIZE Extent(const std::string& text) const {
    SIZE size{};
    GetTextExtentPoint32A(m_dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size;
  }

 private:
  HDC m_dc;
  HFONT m_font;
};

bool Intersect(const RECT& a, const RECT& b) {
  RECT overlap;
  return IntersectRect(&overlap, &a, &b) != FALSE;
}

bool Inside(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

std::string Describe(const Control& control) {
  return control.className + " \"" + control.text + "\" (" + std::to_string(control.id) + ")";
}

// A small run for the dialog's screenshot: the journal of two stations and their ADIF logs, the
// last contact missing from STN2's.
void WriteSmallRun(const ScratchFolder& scratch) {
  const std::vector<std::string> calls = {"K1ABC", "DL1XYZ", "JA1AA", "VK2ZZ"};
  std::string journal(kJournalHeader);
  std::string logs[2] = {"<EOH>\r\n", "<EOH>\r\n"};
  for (std::size_t i = 0; i < calls.size(); ++i) {
    for (int station = 1; station <= 2; ++station) {
      const int minute = 2 + static_cast<int>(i);
      journal += JournalLine({2026, 12, 18, 1, minute, 3, 0}, "STN" + std::to_string(station),
                             "contact", calls[i]);
      if (station == 2 && i + 1 == calls.size()) continue;
      logs[station - 1] += "<CALL:" + std::to_string(calls[i].size()) + ">" + calls[i] +
                           "<QSO_DATE:8>20261218<TIME_ON:6>010" + std::to_string(minute) +
                           "03<EOR>\r\n";
    }
  }
  WriteFileBytes(scratch.PathOf("journal.csv"), journal);
  WriteFileBytes(scratch.PathOf("STN1.adi"), logs[0]);
  WriteFileBytes(scratch.PathOf("STN2.adi"), logs[1]);
}

// Checks the small run in the dialog, as a user picks its files.
void CheckSmallRun(const CheckLogsWindow& check, const ScratchFolder& scratch) {
  check.Click(IDC_CHECK_ADD_JOURNAL);
  ASSERT_TRUE(check.TypeIntoFileDialog("Add journals", WindowsPath(scratch.PathOf("journal.csv"))));
  ASSERT_TRUE(check.WaitForFileDialogToClose("Add journals"));
  check.Click(IDC_CHECK_ADD_LOG);
  ASSERT_TRUE(check.TypeIntoFileDialog("Add logs", WindowsPath(scratch.PathOf("STN1.adi"))));
  ASSERT_TRUE(check.WaitForFileDialogToClose("Add logs"));
  check.Click(IDC_CHECK_ADD_LOG);
  ASSERT_TRUE(check.TypeIntoFileDialog("Add logs", WindowsPath(scratch.PathOf("STN2.adi"))));
  ASSERT_TRUE(check.WaitForFileDialogToClose("Add logs"));
  check.Click(IDC_CHECK_OWN);
  check.Click(IDC_CHECK_RUN);
  ASSERT_TRUE(check.WaitForCheck(30s));
  EXPECT_EQ(check.Text(IDC_CHECK_SUMMARY), "STN2 misses 1 of 4");
}

// A run of twelve stations whose logs each miss some of their ten contacts, more than the summary
// line can name: its journal where Vorkaple offers it, in the journal folder, and the logs in
// logs\ of the scratch folder.
constexpr int kManyStations = 12;

// "STN3"; appended, not "STN" + ...: mingw's GCC 12 takes that for an overlapping copy.
std::string Numbered(const char* prefix, int number) {
  return std::string(prefix).append(std::to_string(number));
}

void WriteManyFaultyLogs(const ScratchFolder& scratch) {
  CreateDirectoryA(DataFolders::JournalFolder().c_str(), nullptr);
  std::filesystem::create_directories(scratch.Path() / "logs");
  const UtcTime start{2026, 12, 18, 1, 1, 0, 0};
  std::string journal =
      std::string(kJournalHeader) +
      JournalLine(start, "", kJournalStart, "monkeys=12;pattern=STN%d;rate=450 Q/h;seed=1");
  std::vector<std::string> logs(kManyStations, "<EOH>\r\n");
  for (int contact = 0; contact < 10; ++contact) {
    for (int station = 1; station <= kManyStations; ++station) {
      const std::string call =
          Numbered("K", station).append("A").append(1, static_cast<char>('A' + contact));
      journal += JournalLine({2026, 12, 18, 1, 2 + contact, 3, 0}, Numbered("STN", station),
                             "contact", call);
      // STN9 misses 9, STN8 8, ... STN10 1, STN11 2, STN12 3.
      if (contact < 1 + (station - 1) % 9) continue;
      char record[64];
      std::snprintf(record, sizeof record,
                    "<CALL:%zu>%s<QSO_DATE:8>20261218<TIME_ON:6>01%02d03<EOR>\r\n", call.size(),
                    call.c_str(), 2 + contact);
      logs[static_cast<std::size_t>(station - 1)] += record;
    }
  }
  for (int station = 1; station <= kManyStations; ++station) {
    scratch.Write(Numbered("logs/STN", station) + ".adi",
                  logs[static_cast<std::size_t>(station - 1)]);
  }
  WriteFileBytes(DataFolders::JournalFolder() + JournalFileName(start, 1), journal);
}

class DpiTest : public E2eTest, public testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    E2eTest::SetUp();
    DataFolders::WriteDatabase({"K1ABC", "DL1XYZ", "JA1AA"});
    WriteSmallRun(scratch);
  }

  ScratchFolder scratch;

  // The window's width at each scale measured so far.
  static std::map<int, LONG> s_widths;
};

std::map<int, LONG> DpiTest::s_widths;

// A window's child controls as seen from outside, the combo boxes with their longest item.
std::vector<Control> MeasuredControls(HWND window) {
  std::vector<Control> controls = ChildControls(window);
  for (Control& control : controls) {
    if (control.className == "ComboBox") {
      for (const std::string& item : ComboItems(GetDlgItem(window, control.id))) {
        if (item.size() > control.text.size()) control.text = item;
      }
    }
  }
  return controls;
}

// Every control's text fits inside it, every control lies inside the client area, and no two
// controls overlap; a group box holds a control wholly or not at all.
void ExpectLaidOut(const std::vector<Control>& controls, const RECT& client, int dpi) {
  const DialogFont font(dpi);
  for (const Control& control : controls) {
    SCOPED_TRACE(Describe(control));
    EXPECT_TRUE(Inside(control.rect, client));
    if (control.text.empty()) continue;
    const SIZE text = font.Extent(control.text);
    const LONG width = control.rect.right - control.rect.left;
    const LONG height = control.rect.bottom - control.rect.top;
    // What the control needs beside its text: a check box's box and gap, a button's edges, a
    // group box's indent, a combo box's arrow button, an edit control's margins.
    LONG beside = 0;
    if (control.IsGroupBox()) {
      beside = 2 * MulDiv(9, dpi, 96);
    } else if (control.IsCheckBox()) {
      beside = MulDiv(13 + 4, dpi, 96);
    } else if (control.className == "Button") {
      beside = 2 * MulDiv(3, dpi, 96);
    } else if (control.className == "ComboBox") {
      beside = GetSystemMetrics(SM_CXVSCROLL) * dpi / 96 + MulDiv(6, dpi, 96);
    } else if (control.className == "Edit") {
      beside = MulDiv(6, dpi, 96);
    }
    if ((control.style & ES_MULTILINE) == 0 || control.className != "Edit") {
      EXPECT_LE(text.cx + beside, width) << "text " << text.cx << " px, beside " << beside;
      if (!control.IsGroupBox()) {
        EXPECT_LE(text.cy, height);
      }
    }
  }

  for (std::size_t i = 0; i < controls.size(); ++i) {
    for (std::size_t j = i + 1; j < controls.size(); ++j) {
      const Control& a = controls[i];
      const Control& b = controls[j];
      SCOPED_TRACE(Describe(a) + " and " + Describe(b));
      if (a.IsGroupBox() != b.IsGroupBox()) {
        const Control& box = a.IsGroupBox() ? a : b;
        const Control& inner = a.IsGroupBox() ? b : a;
        EXPECT_TRUE(Inside(inner.rect, box.rect) || !Intersect(inner.rect, box.rect));
      } else {
        EXPECT_FALSE(Intersect(a.rect, b.rect));
      }
    }
  }
}

LONG ClientWidth(HWND control) {
  RECT client{};
  GetClientRect(control, &client);
  return client.right - client.left;
}

RECT ClientOnScreen(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
  return client;
}

TEST_P(DpiTest, TextsFitTheLogPaneIsInsideAndNothingOverlaps) {
  const int dpi = GetParam();
  std::vector<Control> controls;
  std::vector<Control> checkControls;
  RECT window{};
  RECT client{};
  RECT checkClient{};
  {
    ScopedLogPixels logPixels(static_cast<DWORD>(dpi));
    ASSERT_TRUE(vorkaple.Start());
    ASSERT_TRUE(vorkaple.Settle());
    GetWindowRect(vorkaple.Window(), &window);
    client = ClientOnScreen(vorkaple.Window());
    controls = MeasuredControls(vorkaple.Window());
    SaveScreenshot(vorkaple.Window(), "vorkaple-" + std::to_string(dpi) + "dpi");

    // The "Check logs" dialog at the same scale.
    vorkaple.Click(IDC_CHECK_LOGS);
    CheckLogsWindow check(vorkaple.Process().Id());
    ASSERT_TRUE(check.WaitForIt());
    checkClient = ClientOnScreen(check.Window());
    checkControls = MeasuredControls(check.Window());
    // Filled only once measured: a path may be longer than its box.
    CheckSmallRun(check, scratch);
    SaveScreenshot(check.Window(), "check-logs-" + std::to_string(dpi) + "dpi");
    check.Click(IDCANCEL);
    ASSERT_TRUE(check.WaitUntilClosed());

    vorkaple.CloseBox();
    EXPECT_TRUE(vorkaple.WaitForExit());
  }
  ASSERT_GE(controls.size(), 20u);
  ASSERT_GE(checkControls.size(), 20u);

  // The window grows with the scale: at 150% and 200% it is 1.5 and 2 times as wide, give or take
  // the rounding of the font.
  s_widths[dpi] = window.right - window.left;
  if (dpi != 96 && s_widths.contains(96)) {
    const double ratio = static_cast<double>(s_widths[dpi]) / s_widths[96];
    EXPECT_NEAR(ratio, dpi / 96.0, 0.15 * dpi / 96.0);
  }

  // The window lies on the screen's work area, centred on it.
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  EXPECT_TRUE(Inside(window, work));
  EXPECT_NEAR((window.left + window.right) / 2, (work.left + work.right) / 2, 2);

  {
    SCOPED_TRACE("the control window");
    ExpectLaidOut(controls, client, dpi);
  }
  {
    SCOPED_TRACE("the Check logs dialog");
    ExpectLaidOut(checkControls, checkClient, dpi);
  }

  // The log pane lies wholly inside the window's client area.
  const auto log = std::find_if(controls.begin(), controls.end(),
                                [](const Control& c) { return c.id == IDC_LOG; });
  ASSERT_NE(log, controls.end());
  EXPECT_TRUE(Inside(log->rect, client));
}

// With more faulty logs than one line can name, the summary names the worst and counts the rest,
// and fits its line at each scale.
TEST_P(DpiTest, TheSummaryOfManyFaultyLogsFitsItsLine) {
  const int dpi = GetParam();
  WriteManyFaultyLogs(scratch);
  ScopedLogPixels logPixels(static_cast<DWORD>(dpi));
  ASSERT_TRUE(vorkaple.Start());
  vorkaple.Click(IDC_CHECK_LOGS);
  CheckLogsWindow check(vorkaple.Process().Id());
  ASSERT_TRUE(check.WaitForIt());
  // The run's journal is offered from the journal folder, and the note of when it began fits too.
  const std::string note = check.Text(IDC_CHECK_JOURNAL_NOTE);
  EXPECT_EQ(note, "The newest in the journal folder, begun 2026-12-18 01:01:00 UTC");
  EXPECT_LE(DialogFont(dpi).Extent(note).cx, ClientWidth(check.Control(IDC_CHECK_JOURNAL_NOTE)));
  check.Click(IDC_CHECK_ADD_LOG);
  ASSERT_TRUE(check.TypeIntoFileDialog("Add logs", WindowsPath(scratch.PathOf("logs"))));
  ASSERT_TRUE(WaitUntil([&] { return check.FileDialogFolder("Add logs") == "logs"; }, 20s));
  std::string names;
  for (int station = 1; station <= kManyStations; ++station) {
    names.append(Numbered("\"STN", station)).append(".adi\" ");
  }
  ASSERT_TRUE(check.TypeIntoFileDialog("Add logs", names));
  ASSERT_TRUE(check.WaitForFileDialogToClose("Add logs"));
  check.Click(IDC_CHECK_OWN);
  check.Click(IDC_CHECK_RUN);
  ASSERT_TRUE(check.WaitForCheck(30s));

  const std::string summary = check.Text(IDC_CHECK_SUMMARY);
  EXPECT_TRUE(summary.starts_with("STN9 misses 9 of 10; STN8 misses 8 of 10; ")) << summary;
  EXPECT_TRUE(summary.ends_with(" more logs")) << summary;
  EXPECT_LE(DialogFont(dpi).Extent(summary).cx, ClientWidth(check.Control(IDC_CHECK_SUMMARY)))
      << summary;
  SaveScreenshot(check.Window(), "check-logs-many-" + std::to_string(dpi) + "dpi");

  check.Click(IDCANCEL);
  ASSERT_TRUE(check.WaitUntilClosed());
  vorkaple.CloseBox();
  EXPECT_TRUE(vorkaple.WaitForExit());
}

INSTANTIATE_TEST_SUITE_P(Scales, DpiTest, testing::Values(96, 144, 192),
                         [](const auto& row) { return std::to_string(row.param) + "dpi"; });

}  // namespace
}  // namespace e2e

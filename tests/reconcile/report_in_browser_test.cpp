// The HTML report of a 50-station run, opened in headless chromium. The run is made of the native
// pieces of stationsim (its stations, dropping every N-th contact on some, and its ADIF logs) and
// of the journal's line writer, since 50 stations typed at under Wine would take too long for the
// tests; vorkaple-reconcile's whole program writes the page. The screenshot must show the grid:
// a block of cells as high as the 50 stations, found minutes pale green, the dropping stations'
// minutes red. It is kept as reconcile-report.png in the build folder. A 48-hour run of 50
// stations, made of the checked results alone, must give a page of under 3 MB whose grid still
// fits the window (reconcile-long-report.png). Runs from a minute to two days must have cells wide
// enough to read and time marks that stand apart, as the browser lays out their texts.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "base/utc_time.h"
#include "journal/journal_format.h"
#include "long_run_results.h"
#include "reconcile/html_report.h"
#include "reconcile/program.h"
#include "stationsim/adif_log.h"
#include "stationsim/station.h"
#include "support/scratch_folder.h"

namespace {

constexpr int kStations = 50;
constexpr int kMinutes = 40;
constexpr std::int64_t kEveryMs = 8000;             // "450 Q/h"
constexpr std::int64_t kStartMs = 1797480300000LL;  // 2026-12-17T04:05:00.000Z
constexpr int kDroppingStations[] = {7, 23, 41};

struct Rgb {
  int r, g, b;
  bool Near(const png_byte* pixel) const {
    return std::abs(pixel[0] - r) <= 3 && std::abs(pixel[1] - g) <= 3 &&
           std::abs(pixel[2] - b) <= 3;
  }
};

// The rows and columns where pixels of a colour lie.
struct Extent {
  int top = 1 << 30, bottom = -1, left = 1 << 30, right = -1;
  long long pixels = 0;
  int Height() const { return bottom - top + 1; }
  int Width() const { return right - left + 1; }
};

class ReportInBrowserTest : public testing::Test {
 protected:
  std::string Path(const std::string& name) const { return m_scratch.PathOf(name); }

  // Opens the page in headless chromium and reads its screenshot as RGB pixels, keeping a copy
  // under the name given in the build folder.
  void Screenshot(const std::string& page, const std::string& keptAs) {
    const std::string screenshot = Path("report.png");
    const std::string command =
        "chromium --headless --no-sandbox --disable-gpu --hide-scrollbars "
        "--force-device-scale-factor=1 --window-size=1100,1000 --screenshot=" +
        screenshot + " file://" + page + " > " + Path("chromium.log") + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    m_image = png_image{};
    m_image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&m_image, screenshot.c_str())) << m_image.message;
    m_image.format = PNG_FORMAT_RGB;
    m_pixels.resize(PNG_IMAGE_SIZE(m_image));
    ASSERT_TRUE(png_image_finish_read(&m_image, nullptr, m_pixels.data(), 0, nullptr))
        << m_image.message;
    std::filesystem::copy_file(screenshot, keptAs,
                               std::filesystem::copy_options::overwrite_existing);
  }

  // Opens the page in headless chromium with a script added that measures the grid as laid out;
  // gives what the script wrote, a line a fact.
  std::string MeasuredGrid(const std::string& html) {
    std::string page = html;
    const std::size_t end = page.rfind("</body>");
    if (end == std::string::npos) return "";
    page.insert(end, kMeasureGrid);
    { std::ofstream(Path("measured.html"), std::ios::binary) << page; }
    const std::string command =
        "chromium --headless --no-sandbox --disable-gpu --hide-scrollbars "
        "--force-device-scale-factor=1 --window-size=1100,1000 --dump-dom file://" +
        Path("measured.html") + " > " + Path("dom.html") + " 2> " + Path("chromium.log");
    if (std::system(command.c_str()) != 0) return "";
    std::ifstream in(Path("dom.html"), std::ios::binary);
    const std::string dom((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string open = "<pre id=\"measured\">";
    const std::size_t from = dom.find(open);
    const std::size_t to = dom.find("</pre>", from);
    if (from == std::string::npos || to == std::string::npos) return "";
    return dom.substr(from + open.size(), to - from - open.size());
  }

  // The narrowest cell, the texts below the cells (the time marks and "UTC"), and the grid's
  // right edge against the window's width, in CSS pixels.
  static constexpr const char* kMeasureGrid = R"(<script>
const grid = document.querySelector('svg.grid');
const cells = [...grid.querySelectorAll('rect')].map(rect => rect.getBoundingClientRect());
const bottom = cells.reduce((low, box) => Math.max(low, box.bottom), 0);
const lines = ['cell ' + cells.reduce((least, box) => Math.min(least, box.width), 1e9)];
for (const text of grid.querySelectorAll('text')) {
  const box = text.getBoundingClientRect();
  if (box.top >= bottom) lines.push('mark ' + box.left + ' ' + box.right + ' ' + text.textContent);
}
lines.push('right ' + grid.getBoundingClientRect().right + ' ' + window.innerWidth);
const pre = document.createElement('pre');
pre.id = 'measured';
pre.textContent = lines.join('\n');
document.body.appendChild(pre);
</script>)";

  // Where the screenshot's pixels of any of the colours lie, in its rows above below.
  Extent ExtentOf(const std::vector<Rgb>& colours, int below = 1 << 30) const {
    Extent extent;
    for (int y = 0; y < std::min(static_cast<int>(m_image.height), below); ++y) {
      for (int x = 0; x < static_cast<int>(m_image.width); ++x) {
        const png_byte* pixel = &m_pixels[(static_cast<std::size_t>(y) * m_image.width + x) * 3];
        if (std::any_of(colours.begin(), colours.end(),
                        [pixel](const Rgb& c) { return c.Near(pixel); })) {
          extent.top = std::min(extent.top, y);
          extent.bottom = std::max(extent.bottom, y);
          extent.left = std::min(extent.left, x);
          extent.right = std::max(extent.right, x);
          ++extent.pixels;
        }
      }
    }
    return extent;
  }

  // Of its own for each test, since CTest opens the two pages side by side.
  ScratchFolder m_scratch;
  png_image m_image{};
  std::vector<png_byte> m_pixels;
};

const Rgb kFound{0xcf, 0xe8, 0xcf};
const std::vector<Rgb> kFaulty = {
    {0xfd, 0xd4, 0x9e}, {0xfc, 0x8d, 0x59}, {0xe3, 0x4a, 0x33}, {0x99, 0x00, 0x00}};

TEST_F(ReportInBrowserTest, TheGridShowsWhereAndWhenContactsWentMissing) {
  std::mt19937 random(20261217);
  std::vector<stationsim::Station> stations(kStations);
  for (const int number : kDroppingStations) {
    stations[static_cast<std::size_t>(number - 1)].SetDropEvery(number == 7 ? 3 : 8);
  }
  std::string journal(kJournalHeader);
  journal += JournalLine(SplitUtcMs(kStartMs), "", "start",
                         JournalStartText(kStations, "STN%d", "450 Q/h", 20261217));
  for (std::int64_t atMs = 1000; atMs < kMinutes * 60000; atMs += kEveryMs) {
    for (int number = 1; number <= kStations; ++number) {
      std::string call = "K" + std::to_string(random() % 10);
      for (int letter = 0; letter < 3; ++letter)
        call.push_back(static_cast<char>('A' + random() % 26));
      const std::int64_t ms = atMs + number * 40 + random() % 1000;
      journal +=
          JournalLine(SplitUtcMs(kStartMs + ms), "STN" + std::to_string(number), "contact", call);
      // STN12 hears nothing for six minutes, as if its network cable were out.
      if (number == 12 && ms >= 20 * 60000 && ms < 26 * 60000) continue;
      for (const char c : call + "\r") {
        stations[static_cast<std::size_t>(number - 1)].Receive(static_cast<unsigned char>(c), ms);
      }
    }
  }
  { std::ofstream(Path("journal.csv"), std::ios::binary) << journal; }
  std::vector<std::string> args = {"--own", "--html", Path("report.html"), "--journal",
                                   Path("journal.csv")};
  for (int number = 1; number <= kStations; ++number) {
    const std::string name = "STN" + std::to_string(number);
    std::ofstream(Path(name + ".adi"), std::ios::binary)
        << stationsim::AdifLogText(name, stations[static_cast<std::size_t>(number - 1)], kStartMs);
    args.push_back(name + "=" + Path(name + ".adi"));
  }
  std::string out;
  std::string err;
  ASSERT_EQ(
      reconcile::RunReconcile(std::vector<std::string_view>(args.begin(), args.end()), out, err),
      reconcile::kExitFaults)
      << err;

  ASSERT_NO_FATAL_FAILURE(Screenshot(Path("report.html"), "reconcile-report.png"));
  const Extent green = ExtentOf({kFound});
  const Extent red = ExtentOf(kFaulty);
  // 50 rows of 12 pixels, 40 columns of at least 16 (one of them the legend's key, apart).
  EXPECT_GE(green.Height(), kStations * 12 - 12) << "see reconcile-report.png";
  EXPECT_GE(green.Width(), kMinutes * 16 - 16);
  EXPECT_GT(green.pixels, 80LL * kStations * kMinutes);
  // The dropping stations' rows and STN12's outage, inside the grid.
  EXPECT_GT(red.pixels, 3LL * kMinutes * 8 * 8);
  EXPECT_GE(red.top, green.top);
  EXPECT_LE(red.left, green.left + 16);
}

TEST_F(ReportInBrowserTest, AFortyEightHourRunKeepsItsGridInTheWindow) {
  reconcile::CheckSummary summary;
  summary.question = reconcile::Question::Own;
  summary.journals = {"journal.csv"};
  const std::string html = reconcile::HtmlReport(
      summary, reconcile::LongRunResults(kStations, 48 * 60, kStartMs, summary));
  EXPECT_LT(html.size(), 3000000u);
  { std::ofstream(Path("report.html"), std::ios::binary) << html; }

  ASSERT_NO_FATAL_FAILURE(Screenshot(Path("report.html"), "reconcile-long-report.png"));
  // The grid's rows only: the legend's keys lie below them.
  const Extent green = ExtentOf({kFound});
  const int below = green.top + kStations * 12;
  const Extent grid = ExtentOf({kFound}, below);
  const Extent red = ExtentOf(kFaulty, below);
  // 50 rows of 12 pixels, 192 cells of a quarter of an hour, 4 pixels each, within the window.
  EXPECT_GE(grid.Height(), kStations * 12 - 4) << "see reconcile-long-report.png";
  EXPECT_GE(grid.Width(), 192 * 4 - 4);
  EXPECT_LE(grid.Width(), 192 * 4);
  EXPECT_GT(grid.pixels, 10LL * kStations * 192);
  // STN7's row across the run, STN23's five hours and STN12's two.
  EXPECT_GE(red.Width(), 192 * 4 - 4);
  EXPECT_GT(red.pixels, 16LL * (192 + 20 + 8));
  EXPECT_LT(red.pixels, 40LL * (192 + 20 + 8));
}

TEST_F(ReportInBrowserTest, AnyRunHasCellsToReadAndTimeMarksApart) {
  struct Row {
    std::int64_t minutes;
    double narrowestCell;  // pixels
    std::size_t marks;     // at least, "UTC" included
  };
  const Row rows[] = {{1, 40, 3}, {3, 40, 5}, {60, 12, 5}, {48 * 60, 4, 5}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.minutes);
    reconcile::CheckSummary summary;
    const std::string measured = MeasuredGrid(reconcile::HtmlReport(
        summary, reconcile::LongRunResults(3, row.minutes, kStartMs, summary)));
    ASSERT_FALSE(measured.empty()) << "see " << Path("chromium.log");
    std::istringstream lines(measured);
    double cell = 0;
    double right = 0;
    double window = 0;
    struct Mark {
      double left, right;
      std::string text;
    };
    std::vector<Mark> marks;
    for (std::string line; std::getline(lines, line);) {
      std::istringstream fields(line);
      std::string what;
      fields >> what;
      if (what == "cell") fields >> cell;
      if (what == "right") fields >> right >> window;
      if (what == "mark") {
        Mark mark;
        fields >> mark.left >> mark.right >> mark.text;
        marks.push_back(mark);
      }
    }
    EXPECT_GE(cell, row.narrowestCell) << measured;
    EXPECT_LE(right, window) << measured;
    ASSERT_GE(marks.size(), row.marks) << measured;
    std::sort(marks.begin(), marks.end(),
              [](const Mark& a, const Mark& b) { return a.left < b.left; });
    for (std::size_t at = 1; at < marks.size(); ++at) {
      EXPECT_GE(marks[at].left - marks[at - 1].right, 4)
          << marks[at - 1].text << " and " << marks[at].text << "\n"
          << measured;
    }
  }
}

}  // namespace

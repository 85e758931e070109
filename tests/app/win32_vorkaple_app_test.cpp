// The application object over a fake control window: a window that could not open, ended without
// being closed, or a failure before it, is told and logged, never silent.
#include "app/win32_vorkaple_app.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "app/win32_control_window.h"

namespace {

// Picks how FakeWindow::Run ends: IDCANCEL for a closed window, -1 for one that did not open, 0
// for one that ended otherwise, or an exception.
enum class Ends { Closed, NotOpened, Quit, Throws };

class FakeWindow : public ControlWindow {
 public:
  explicit FakeWindow(Ends ends) : m_ends(ends) {}
  INT_PTR Run(SettingsStore&, const std::string&, const std::string&, CommandLine) override {
    switch (m_ends) {
      case Ends::Closed: return IDCANCEL;
      case Ends::NotOpened: return -1;
      case Ends::Quit: return 0;
      case Ends::Throws: throw std::bad_alloc();
    }
    // Reached only for a value outside the enumeration, since the cases above all return or throw.
    return IDCANCEL;
  }
  // The Closed row expects this status back from the application; the failing rows expect 1
  // instead.
  int ExitStatus() const override { return kExitWrongCommandLine; }
  // The NotOpened rows repeat this text inside their expected sentence, so the two must change
  // together.
  std::string OpenFailure() const override {
    return "the station board's list view could not be made (error 1407)";
  }

 private:
  Ends m_ends;
};

// Keeps the three ways of telling apart, so a test can check that a text arrived in one place and
// that the others stayed empty. logFiles and logLines grow together, one entry for each Log call.
class RecordingNotices : public StartNotices {
 public:
  void ShowBox(const std::string& text) override { boxes.push_back(text); }
  void WriteError(const std::string& text) override { errors.push_back(text); }
  void Log(const std::string& file, const std::string& text) override {
    logFiles.push_back(file);
    logLines.push_back(text);
  }
  std::vector<std::string> boxes, errors, logFiles, logLines;
};

struct Case {
  const char* name;
  Ends ends;
  // Views of string literals, which live as long as the program, so the static table can hold
  // them.
  std::vector<std::string_view> args;
  int exitStatus;
  const char* told;  // nullptr: nothing is told
  bool inBox;        // else on the standard error
};

// A failure is expected in a box, and the same failure with --exit on the standard error instead.
const Case kCases[] = {
    {"Closed", Ends::Closed, {"--monkeys", "5x"}, kExitWrongCommandLine, nullptr, false},
    {"NotOpened",
     Ends::NotOpened,
     {},
     1,
     "Vorkaple could not open its window: the station board's list view could not be made "
     "(error 1407).",
     true},
    {"NotOpenedWithExit",
     Ends::NotOpened,
     {"--start", "--exit"},
     1,
     "Vorkaple could not open its window: the station board's list view could not be made "
     "(error 1407).",
     false},
    {"Quit", Ends::Quit, {}, 1, "Vorkaple's window ended without being closed.", true},
    {"QuitWithExit",
     Ends::Quit,
     {"--exit"},
     1,
     "Vorkaple's window ended without being closed.",
     false},
    {"Throws", Ends::Throws, {"--exit"}, 1, "Vorkaple could not start: std::bad_alloc.", false},
};

TEST(VorkapleAppTest, AWindowThatFailsIsToldAndLogged) {
  for (const Case& row : kCases) {
    SCOPED_TRACE(row.name);
    FakeWindow window(row.ends);
    RecordingNotices notices;
    CVorkapleApp app(window, notices);
    // False is expected even after an ordinary close; how the run ended is read from m_exitStatus.
    EXPECT_FALSE(app.InitInstance(row.args));
    EXPECT_EQ(app.m_exitStatus, row.exitStatus);
    if (row.told == nullptr) {
      EXPECT_TRUE(notices.boxes.empty() && notices.errors.empty() && notices.logLines.empty());
      continue;
    }
    EXPECT_EQ(notices.boxes,
              row.inBox ? std::vector<std::string>{row.told} : std::vector<std::string>{});
    EXPECT_EQ(notices.errors,
              row.inBox ? std::vector<std::string>{} : std::vector<std::string>{row.told});
    // The log gets the text once, whether a box or the standard error told it.
    EXPECT_EQ(notices.logLines, std::vector<std::string>{row.told});
    // In the data folder, beside the settings' and the journals' folders.
    const std::string root = app.m_journalDir.substr(0, app.m_journalDir.size() - 8);
    // Confirms that the 8 characters cut off above were "journal\", seven letters and a backslash.
    // Only then is root the folder in which the log file is expected.
    EXPECT_EQ(app.m_journalDir.substr(root.size()), "journal\\");
    EXPECT_EQ(notices.logFiles, std::vector<std::string>{root + "Vorkaple-startup.log"});
  }
}

// Throws makes a mistaken Run show up: its bad_alloc would be told as "could not start", which
// does not match the text about the log expected here.
TEST(VorkapleAppTest, AReplaysDryRunOpensNoWindowAndSaysWhyItFailed) {
  FakeWindow window(Ends::Throws);  // the window is never run
  RecordingNotices notices;
  CVorkapleApp app(window, notices);
  app.InitInstance({"--replay", "absent.log", "--replay-plan", "plan.csv"});
  EXPECT_EQ(app.m_exitStatus, kExitWrongCommandLine);
  // Must stop the test on a mismatch, because the next check indexes errors[0].
  ASSERT_EQ(notices.errors.size(), 1u);
  EXPECT_TRUE(notices.errors[0].starts_with("The log absent.log cannot be read"))
      << notices.errors[0];
  EXPECT_TRUE(notices.boxes.empty());
}

}  // namespace

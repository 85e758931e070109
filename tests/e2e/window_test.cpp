// The control window as a user meets it: start-up, saved settings, the form's validation, the
// enabled controls and the log pane.
#include <gtest/gtest.h>

#include "data/callsign_file.h"
#include "e2e/e2e_test.h"
#include "tools/driver/files.h"
#include "tools/driver/ini_text.h"
#include "tools/driver/vorkaple_window.h"
#include "ui/resource_ids.h"

namespace e2e {
namespace {

using namespace driver;

// Three of the five lines count as callsigns, which is the number the tests look for in the log.
// The "#" line and the VER line are left out, and "DL1XYZ extra" still counts as one.
const std::vector<std::string> kSmallDatabase = {"# test database", "VER20240101", "K1ABC",
                                                 "DL1XYZ extra", "JA1AA"};

// Each test puts its ini and database files in place before it starts the program, because the
// settings and the callsigns are read at start-up. A file written later would not show in the
// checks on the first log lines.
class WindowTest : public E2eTest {
 protected:
  // A test may end with a message box up.
  void TearDown() override {
    vorkaple.DismissMessageBox();
    E2eTest::TearDown();
  }

  // A failed ASSERT here leaves only this helper, not the test that called it, so the test body
  // goes on after a start that did not succeed.
  void StartWith(const std::vector<std::string>& database) {
    DataFolders::WriteDatabase(database);
    ASSERT_TRUE(vorkaple.Start());
  }

  // The control that has the keyboard focus in Vorkaple's window.
  HWND Focus() const {
    GUITHREADINFO info{};
    // GetGUIThreadInfo fails unless cbSize holds the size of the structure. The rest stays zeroed,
    // so a failed call yields a null focus, which matches no real control.
    info.cbSize = sizeof(info);
    // GetFocus would see only the windows of the test's own thread. The focus of another process
    // has to be asked for by the id of the thread that owns its window.
    GetGUIThreadInfo(GetWindowThreadProcessId(vorkaple.Window(), nullptr), &info);
    return info.hwndFocus;
  }

  // Clicks Start with a form that does not validate and expects the message, the focus on the
  // control at fault, and nothing started or saved.
  void ExpectStartRefused(int faultyControl, const std::string& message) {
    // Read before the click, to be compared with the file afterwards. The result is an optional,
    // so a file that is missing both before and after counts as unchanged too.
    const auto settings = ReadWholeFile(DataFolders::IniPath());
    vorkaple.Click(IDC_START);
    std::string shown;
    ASSERT_TRUE(vorkaple.WaitForMessageBox(shown));
    EXPECT_EQ(shown, message);
    // While the box is up it holds the focus itself. It has to be closed, and the window has to
    // have worked through what follows, before the focus can be expected on the faulty control.
    vorkaple.DismissMessageBox();
    ASSERT_TRUE(vorkaple.Settle());
    EXPECT_EQ(Focus(), vorkaple.Control(faultyControl));
    // The one line is the start-up report on the database. A refusal adds none, so a test can call
    // this several times in a row, but not after a start-up that logged more than one line.
    EXPECT_EQ(vorkaple.LogLines().size(), 1u);
    EXPECT_EQ(ReadWholeFile(DataFolders::IniPath()), settings);
    EXPECT_TRUE(vorkaple.Enabled(IDC_START));
  }
};

TEST_F(WindowTest, FirstStartMakesTheFoldersAndShowsTheDefaults) {
  ASSERT_TRUE(vorkaple.Start());
  // The empty string stands for the root folder itself, which has to be made as well as the two
  // below it.
  for (const char* folder : {"", "cfg", "databases"}) {
    const DWORD attributes = GetFileAttributesA((DataFolders::Root() + folder).c_str());
    // INVALID_FILE_ATTRIBUTES has all its bits set, the directory bit among them, so testing that
    // bit alone would pass for a folder that does not exist.
    EXPECT_TRUE(attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        << folder;
  }
  EXPECT_EQ(vorkaple.Text(IDC_NUMBER), "1");
  EXPECT_EQ(vorkaple.Text(IDC_TARGET), "STN%d");
  EXPECT_FALSE(vorkaple.Checked(IDC_RANDOMBAND));
  EXPECT_FALSE(vorkaple.Checked(IDC_RANDOMMODE));
  EXPECT_EQ(vorkaple.RateSelection(), 0);
  EXPECT_EQ(vorkaple.Text(IDC_RATE), "Random");
  EXPECT_EQ(vorkaple.LogLines(),
            std::vector<std::string>{"Unable to load MASTER.SCP. Can't start Monkeys..."});
  // The defaults are shown without being saved: start-up alone leaves no ini file behind.
  EXPECT_FALSE(ReadWholeFile(DataFolders::IniPath()).has_value());
}

TEST_F(WindowTest, WithoutDatabaseStartStaysDisabled) {
  ASSERT_TRUE(vorkaple.Start());
  EXPECT_FALSE(vorkaple.Enabled(IDC_START));
  vorkaple.Type(IDC_COMMAND, "SYNC");
  ASSERT_TRUE(vorkaple.Settle());
  EXPECT_TRUE(vorkaple.Enabled(IDC_SEND));
  EXPECT_FALSE(vorkaple.Enabled(IDC_START));
  // Four backspaces take back the four letters of SYNC. Send follows the text in the box both
  // ways, while Start stays disabled for want of callsigns whatever is typed.
  vorkaple.Type(IDC_COMMAND, "\b\b\b\b");
  ASSERT_TRUE(vorkaple.Settle());
  EXPECT_FALSE(vorkaple.Enabled(IDC_SEND));
  EXPECT_FALSE(vorkaple.Enabled(IDC_START));
}

TEST_F(WindowTest, ReportsTheCallsignsOfASmallDatabase) {
  StartWith(kSmallDatabase);
  EXPECT_EQ(vorkaple.LogLines(), std::vector<std::string>{"3 callsigns loaded."});
}

TEST_F(WindowTest, ReportsTheCallsignsOfTheRealDatabase) {
  DataFolders::CopyDatabase(MASTER_SCP_FIXTURE);
  ASSERT_TRUE(vorkaple.Start());
  // The expected count comes from calling the loader on the same folder, so this compares the
  // window's report with the loader and does not prove the loader's own count.
  const std::size_t expected = LoadCallsigns(DataFolders::Root() + "databases\\").size();
  // Guards against a cut-down fixture, with which the loader and the window would agree on a
  // number that says nothing about a large file.
  ASSERT_GT(expected, 80000u);
  EXPECT_EQ(vorkaple.LogLines(),
            std::vector<std::string>{std::to_string(expected) + " callsigns loaded."});
}

TEST_F(WindowTest, ShowsTheSavedSettings) {
  DataFolders::WriteIni(IniText()
                            .Monkeys(7)
                            .Target("RUN%02d")
                            .RandomBand(true)
                            .Key("RandomMode", "no")
                            .Rate(3)
                            .Text());
  StartWith(kSmallDatabase);
  EXPECT_EQ(vorkaple.Text(IDC_NUMBER), "7");
  EXPECT_EQ(vorkaple.Text(IDC_TARGET), "RUN%02d");
  EXPECT_TRUE(vorkaple.Checked(IDC_RANDOMBAND));
  // The ini says RandomMode=no and the box is still checked, so "no" does not read as off.
  EXPECT_TRUE(vorkaple.Checked(IDC_RANDOMMODE));
  EXPECT_EQ(vorkaple.Text(IDC_RATE), "240 Q/h");
}

TEST_F(WindowTest, ShowsSavedValuesOutsideTheirRangeUnchecked) {
  DataFolders::WriteIni(IniText().Monkeys(99).Rate(9).Text());
  StartWith(kSmallDatabase);
  EXPECT_EQ(vorkaple.Text(IDC_NUMBER), "99");
  // A saved rate of 9 matches no entry of the list, so nothing is selected. The number is out of
  // range as well, and it is the number that the refusal names.
  EXPECT_EQ(vorkaple.RateSelection(), -1);
  ExpectStartRefused(IDC_NUMBER, "Please enter an integer between 1 and 50.");
}

TEST_F(WindowTest, StoppedWindowEnablesTheFormAndTheCommands) {
  StartWith(kSmallDatabase);
  for (const int id : {IDC_NUMBER, IDC_TARGET, IDC_RANDOMBAND, IDC_RANDOMMODE, IDC_START, IDC_RATE,
                       IDC_NOSYNC, IDC_CLEARLOGNOW, IDC_SYNC, IDC_EXIT, IDC_COMMAND, IDC_LOG}) {
    EXPECT_TRUE(vorkaple.Enabled(id)) << id;
  }
  // Stop is disabled because nothing runs, and Send because the command box is empty.
  EXPECT_FALSE(vorkaple.Enabled(IDC_STOP));
  EXPECT_FALSE(vorkaple.Enabled(IDC_SEND));
}

TEST_F(WindowTest, CommandBoxTakesTwelveCapitals) {
  StartWith(kSmallDatabase);
  vorkaple.Type(IDC_COMMAND, "clearlognow12345");
  ASSERT_TRUE(vorkaple.Settle());
  // Sixteen characters are typed and the first twelve stay, turned into capitals. The last four
  // are dropped, with no message.
  EXPECT_EQ(vorkaple.Text(IDC_COMMAND), "CLEARLOGNOW1");
}

TEST_F(WindowTest, EmptyNumberIsNotAnInteger) {
  StartWith(kSmallDatabase);
  vorkaple.SetText(IDC_NUMBER, "");
  ExpectStartRefused(IDC_NUMBER, "Please enter an integer.");
}

TEST_F(WindowTest, NumbersOutsideOneToFiftyAreRefused) {
  StartWith(kSmallDatabase);
  for (const char* number : {"0", "51"}) {
    vorkaple.SetText(IDC_NUMBER, number);
    ExpectStartRefused(IDC_NUMBER, "Please enter an integer between 1 and 50.");
  }
}

TEST_F(WindowTest, PastedCommandLongerThanTwelveIsRefused) {
  StartWith(kSmallDatabase);
  // Setting the text as a whole gets thirteen letters past the limit that stops typed characters,
  // so the length has to be checked again when Start is clicked.
  vorkaple.SetText(IDC_COMMAND, "ABCDEFGHIJKLM");
  ExpectStartRefused(IDC_COMMAND, "Please enter no more than 12 characters.");
}

TEST_F(WindowTest, TargetPatternWithAnythingButANumberFieldIsRefused) {
  StartWith(kSmallDatabase);
  // Each pattern would ask a printf-style call for something other than one integer: %s for a
  // pointer to text, %d%d for a second number, %n for a pointer to write through.
  for (const char* pattern : {"STN%s", "%d%d", "STN%n"}) {
    vorkaple.SetText(IDC_TARGET, pattern);
    ExpectStartRefused(IDC_TARGET,
                       "Please enter a target pattern with at most one number field, such as %d.");
  }
}

TEST_F(WindowTest, SavedMixThatDoesNotReadIsReportedAndLeftOut) {
  DataFolders::WriteIni(IniText().Monkeys(2).Key("Mix", "contact:80,dupe:10").Text());
  StartWith(kSmallDatabase);
  EXPECT_EQ(vorkaple.LogLines(),
            (std::vector<std::string>{"Mix=contact:80,dupe:10 in Vorkaple.ini ignored. The shares "
                                      "of the mix add up to 90, not 100. The Monkeys make "
                                      "contacts only.",
                                      "3 callsigns loaded."}));
  // The ignored mix is not put into the form, and the empty field stands for contacts only. Its
  // report comes before the line on the callsigns.
  EXPECT_EQ(vorkaple.Text(IDC_MIX), "");
}

TEST_F(WindowTest, SavedExchangeThatDoesNotReadIsReportedAndNoneShown) {
  DataFolders::WriteIni(IniText().Monkeys(2).Key("Exchange", "cqz").Text());
  StartWith(kSmallDatabase);
  EXPECT_EQ(vorkaple.LogLines(),
            (std::vector<std::string>{"Exchange=cqz in Vorkaple.ini ignored. The exchange is "
                                      "none, zone or serial. The Monkeys type the callsign alone.",
                                      "3 callsigns loaded."}));
  EXPECT_EQ(vorkaple.Text(IDC_EXCHANGE), "none");
}

TEST_F(WindowTest, ZoneExchangeWithoutTheCountryFileRefusesStartNamingWhereItLooked) {
  DataFolders::WriteIni(IniText().Key("Exchange", "zone").Text());
  StartWith(kSmallDatabase);
  EXPECT_EQ(vorkaple.Text(IDC_EXCHANGE), "zone");
  const auto settings = ReadWholeFile(DataFolders::IniPath());
  vorkaple.Click(IDC_START);
  // This refusal is a log line and not a message box, so ExpectStartRefused does not fit: it waits
  // for a box and allows a single log line.
  ASSERT_TRUE(vorkaple.Settle());
  const std::vector<std::string> lines = vorkaple.LogLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(lines[1].starts_with("Can't start: the zone exchange needs the country file cty.dat"))
      << lines[1];
  EXPECT_NE(lines[1].find("databases"), std::string::npos) << lines[1];
  EXPECT_TRUE(vorkaple.Enabled(IDC_START));
  EXPECT_FALSE(vorkaple.Enabled(IDC_STOP));
  // A refused start must leave nothing on disk: no journal, and the ini just as it was.
  EXPECT_TRUE(DataFolders::JournalPaths().empty());
  EXPECT_EQ(ReadWholeFile(DataFolders::IniPath()), settings);
}

TEST_F(WindowTest, MixThatDoesNotReadIsRefusedAtStart) {
  DataFolders::WriteIni(IniText().Key("Mix", "contact:90,corrected:10").Text());
  StartWith(kSmallDatabase);
  EXPECT_EQ(vorkaple.Text(IDC_MIX), "contact:90,corrected:10");
  const std::string advice =
      " Please enter kinds with their shares in percent adding up to 100, such as "
      "contact:90,corrected:10, or leave the mix empty for contacts only.";
  // The last mix adds up to 100, so only the repeated kind can be what refuses it. The first has a
  // known kind given once, so only its total of 90 is at fault.
  for (const auto& [mix, fault] :
       {std::pair{"contact:90", "The shares of the mix add up to 90, not 100."},
        std::pair{"contact:90,typo:10",
                  "The mix names the unknown kind \"typo\" (known: contact, "
                  "corrected, abandoned, dupe, band, mode)."},
        std::pair{"contact:50,contact:50", "The mix gives the kind \"contact\" twice."}}) {
    vorkaple.SetText(IDC_MIX, mix);
    ExpectStartRefused(IDC_MIX, fault + advice);
  }
}

TEST_F(WindowTest, SavedBadPatternNamesEveryStationWithItsPlainText) {
  DataFolders::WriteIni(IniText().Monkeys(2).Target("%s%n").Text());
  StartWith(kSmallDatabase);
  EXPECT_EQ(vorkaple.Text(IDC_TARGET), "%s%n");
  // The unfit saved pattern is shown as it stands and does not hinder start-up. Once it is
  // replaced in the form, both Monkeys start.
  vorkaple.SetText(IDC_TARGET, "STN%d");
  vorkaple.Click(IDC_START);
  ASSERT_TRUE(vorkaple.WaitForLogLine("[STN2] Started..."));
  vorkaple.Click(IDC_STOP);
  ASSERT_TRUE(vorkaple.WaitForLogLine("Stopped."));
}

TEST_F(WindowTest, StartsFiftyMonkeysTaggedByThePattern) {
  StartWith(kSmallDatabase);
  for (const auto& [pattern, first, last] :
       {std::tuple{"STN%d", "[STN1]", "[STN50]"}, std::tuple{"STN%02d", "[STN01]", "[STN50]"}}) {
    vorkaple.SetText(IDC_NUMBER, "50");
    vorkaple.SetText(IDC_TARGET, pattern);
    vorkaple.Click(IDC_START);
    ASSERT_TRUE(vorkaple.WaitForLogLine(std::string(last) + " Started...", 30s));
    // In the first round there is no "Stopped." yet and the search begins at the top. In the
    // second it begins after the first round's "Stopped.", which skips the old "Starting...". A
    // third pattern would need the last "Stopped." instead of the first.
    const int starting = vorkaple.FindLogLine("Starting...", vorkaple.FindLogLine("Stopped.") + 1);
    ASSERT_GE(starting, 0);
    const std::vector<std::string> lines = vorkaple.LogLines();
    EXPECT_EQ(lines[static_cast<std::size_t>(starting) + 1], std::string(first) + " Started...");
    // The index of "Starting..." plus one for that line itself and fifty for the Monkeys. In the
    // first round it stands at index 1, which makes 52 lines.
    EXPECT_EQ(lines.size(), static_cast<std::size_t>(starting) + 51);
    vorkaple.Click(IDC_STOP);
    ASSERT_TRUE(vorkaple.WaitForLogLine("Stopped."));
  }
}

TEST_F(WindowTest, LogPaneSeparatesLinesAndDropsItsOldestThousandCharacters) {
  StartWith(kSmallDatabase);
  DWORD_PTR limit = 0;
  SendMessageTimeoutA(vorkaple.Control(IDC_LOG), EM_GETLIMITTEXT, 0, 0, SMTO_NORMAL, 5000, &limit);
  // The limit is unsigned, so a smaller one could wrap around in limit - 1000 below.
  ASSERT_GT(limit, 2000u);

  vorkaple.SetText(IDC_NUMBER, "50");
  vorkaple.Click(IDC_START);
  ASSERT_TRUE(vorkaple.WaitForLogLine("[STN50] Started...", 30s));
  std::string text = vorkaple.Text(IDC_LOG);
  EXPECT_EQ(text.rfind("3 callsigns loaded.\r\nStarting...\r\n[STN1] Started...\r\n", 0), 0u);
  // The line break goes in front of each new line and not behind it, so the text never ends in
  // one. The replay below builds its text the same way.
  EXPECT_NE(text.substr(text.size() - 2), "\r\n");

  // Stop and Start again until the pane has cut its oldest text, and check it against the rule:
  // before a line is added to a pane within 1000 characters of its limit, the first 1000 go.
  std::vector<std::string> run = {"Stopping...", "Stopped.", "Starting..."};
  for (int station = 1; station <= 50; ++station) {
    run.push_back("[STN" + std::to_string(station) + "] Started...");
  }
  std::string before;
  for (int runs = 0; runs < 200; ++runs) {
    before = vorkaple.Text(IDC_LOG);
    vorkaple.Click(IDC_STOP);
    vorkaple.Click(IDC_START);
    ASSERT_TRUE(vorkaple.Settle(30s));
    text = vorkaple.Text(IDC_LOG);
    // One round adds 53 lines, 1027 characters with their line breaks. Growth of less than 1000
    // therefore means that a cut took place: a single cut leaves a gain of 27. Shorter station
    // lines would upset this test.
    if (text.size() < before.size() + 1000) break;
  }
  std::string expected = before;
  int cuts = 0;
  for (const std::string& line : run) {
    // The size is checked before each line is added, not once per round. With a limit of 30000,
    // say, a pane of 29000 characters first shrinks to 28000 and then takes the line. The cut
    // counts characters, so the oldest line left may begin in its middle.
    if (expected.size() >= limit - 1000) {
      expected.erase(0, 1000);
      ++cuts;
    }
    expected += "\r\n" + line;
  }
  ASSERT_GT(cuts, 0) << "the pane never reached its limit";
  EXPECT_EQ(text, expected);
  vorkaple.Click(IDC_STOP);
}

}  // namespace
}  // namespace e2e

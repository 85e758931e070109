// Running the Monkeys against the stand-in logger network: Start, the ticks, Stop and closing, the
// choices saved as they are made, and the direct commands.
#include <gtest/gtest.h>

#include <algorithm>

#include "e2e/e2e_test.h"
#include "tools/driver/files.h"
#include "tools/driver/ini_text.h"
#include "tools/driver/stations.h"
#include "tools/driver/vorkaple_window.h"
#include "tools/driver/wait.h"
#include "ui/resource_ids.h"

namespace e2e {
namespace {

using namespace driver;

const std::vector<std::string> kCallsigns = {"K1ABC", "DL1XYZ", "JA1AA", "VK2ZZ", "PY1QQ"};
const std::vector<std::string> kBands = {"160", "80", "40", "20", "15", "10"};
const std::vector<std::string> kModes = {"SSB", "CW"};
// Well beyond the longest countdown at the fastest rate and the typing of a callsign after it.
constexpr auto kNextContact = 25s;

bool Contains(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

std::string Tag(int station) { return "[STN" + std::to_string(station) + "]"; }

// What a station received so far, and how many entries it took.
std::string Received(const NetworkRecord& record, int station) {
  const auto found = record.find(station);
  return found == record.end() ? std::string() : found->second.received;
}
std::size_t Entries(const NetworkRecord& record, int station) {
  const auto found = record.find(station);
  return found == record.end() ? 0 : found->second.entries.size();
}

// Expects that a station took nothing but whole callsigns of the database, each as a Monkey
// types it: the callsign, a blank and Enter.
void ExpectOnlyWholeCallsigns(const StationRecord& station) {
  std::string typed;
  for (const auto& [kind, text] : station.entries) {
    EXPECT_EQ(kind, "contact") << text;
    EXPECT_TRUE(Contains(kCallsigns, text)) << text;
    typed += text + " \r";
  }
  EXPECT_EQ(station.received, typed);
}

class RunTest : public E2eTest {
 protected:
  void SetUp() override {
    E2eTest::SetUp();
    DataFolders::WriteDatabase(kCallsigns);
  }

  // A test may end with a message box up.
  void TearDown() override {
    vorkaple.DismissMessageBox();
    E2eTest::TearDown();
  }

  void StartVorkaple(int monkeys, int rate = kFastestRate) {
    DataFolders::WriteIni(IniText().Monkeys(monkeys).Rate(rate).Text());
    ASSERT_TRUE(vorkaple.Start());
  }

  // Opens stations, starts Vorkaple with the first monkeys of them and clicks Start.
  void StartRun(int stations, int monkeys) {
    ASSERT_TRUE(network.Start(stations));
    ASSERT_NO_FATAL_FAILURE(StartVorkaple(monkeys));
    vorkaple.Click(IDC_START);
    ASSERT_TRUE(vorkaple.WaitForLogLine(Tag(monkeys) + " Started..."));
  }

  // Waits until a station (any when station is 0) has received the start of a callsign and not
  // yet the blank after it, so that the blank and Enter at least are still to come; that
  // station, or 0 when none did in time.
  int WaitForStationInMidCallsign(int station = 0) const {
    int found = 0;
    network.WaitForRecord(
        [&](const NetworkRecord& record) {
          for (const auto& [number, s] : record) {
            const std::string line = s.OpenLine();
            if ((station == 0 || number == station) && !line.empty() &&
                line.find(' ') == std::string::npos) {
              found = number;
            }
          }
          return found != 0;
        },
        2 * kNextContact);
    return found;
  }

  // Waits until no station has an unfinished line.
  bool WaitForWholeLines() const {
    return network.WaitForRecord([](const NetworkRecord& record) {
      return std::all_of(record.begin(), record.end(),
                         [](const auto& station) { return station.second.OpenLine().empty(); });
    });
  }

  bool Running() const { return vorkaple.Enabled(IDC_STOP); }
};

TEST_F(RunTest, TwoOfThreeStationsReceiveCallsignsOneCharacterPerTick) {
  ASSERT_TRUE(network.Start(3));
  ASSERT_NO_FATAL_FAILURE(StartVorkaple(2));
  vorkaple.Click(IDC_START);
  ASSERT_TRUE(vorkaple.WaitForLogLine("[STN2] Started..."));
  EXPECT_EQ(vorkaple.LogLines(),
            (std::vector<std::string>{"5 callsigns loaded.", "Starting...", "[STN1] Started...",
                                      "[STN2] Started..."}));
  EXPECT_EQ(DataFolders::IniValue("Number"), "2");
  EXPECT_EQ(DataFolders::IniValue("Target"), "STN%d");
  EXPECT_TRUE(vorkaple.Enabled(IDC_STOP));
  EXPECT_FALSE(vorkaple.Enabled(IDC_START));
  for (const int id : {IDC_NUMBER, IDC_TARGET, IDC_RANDOMBAND, IDC_RANDOMMODE, IDC_NOSYNC,
                       IDC_CLEARLOGNOW, IDC_SYNC, IDC_EXIT, IDC_SEND}) {
    EXPECT_FALSE(vorkaple.Enabled(id)) << id;
  }
  EXPECT_TRUE(vorkaple.Enabled(IDC_RATE));
  EXPECT_TRUE(vorkaple.Enabled(IDC_COMMAND));

  ASSERT_TRUE(WaitUntil(
      [&] {
        const auto stations = network.Read();
        return stations.count(1) && stations.at(1).entries.size() >= 1 && stations.count(2) &&
               stations.at(2).entries.size() >= 1;
      },
      20s));
  const auto stations = network.Read();
  for (const int station : {1, 2}) {
    const StationRecord& s = stations.at(station);
    ASSERT_EQ(s.entries[0].first, "contact");
    const std::string& call = s.entries[0].second;
    EXPECT_NE(std::find(kCallsigns.begin(), kCallsigns.end(), call), kCallsigns.end()) << call;
    EXPECT_EQ(s.received.substr(0, call.size() + 2), call + " \r");
    // One character a tick: the timer's period on average, since a late tick is not made up.
    const std::size_t typed = call.size() + 2;
    const long long meanGap =
        (s.charTimes[typed - 1] - s.charTimes[0]) / static_cast<long long>(typed - 1);
    EXPECT_GE(meanGap, 100);
    EXPECT_LE(meanGap, 300);
    EXPECT_GE(vorkaple.FindLogLine("[STN" + std::to_string(station) + "] Typing " + call + "..."),
              0);
  }
  EXPECT_EQ(stations.count(3) ? stations.at(3).received : "", "");
  vorkaple.Click(IDC_STOP);
  ASSERT_TRUE(vorkaple.WaitForLogLine("Stopped."));
}

TEST_F(RunTest, RandomBandAndModeAreSavedAtEachClickAndTypedBeforeTheFirstCallsign) {
  ASSERT_TRUE(network.Start(2));
  ASSERT_NO_FATAL_FAILURE(StartVorkaple(2));
  for (const auto& [box, key] :
       {std::pair{IDC_RANDOMBAND, "RandomBand"}, std::pair{IDC_RANDOMMODE, "RandomMode"}}) {
    for (const std::string saved : {"1", "0", "1"}) {
      vorkaple.Click(box);
      ASSERT_TRUE(vorkaple.Settle());
      EXPECT_EQ(DataFolders::IniValue(key), saved) << key;
      EXPECT_EQ(vorkaple.Checked(box), saved == "1") << key;
    }
  }
  vorkaple.Click(IDC_START);
  ASSERT_TRUE(network.WaitForRecord(
      [](const NetworkRecord& record) {
        return Entries(record, 1) >= 3 && Entries(record, 2) >= 3;
      },
      kNextContact));
  for (const auto& [number, station] : network.Read()) {
    SCOPED_TRACE(number);
    const auto& [bandKind, band] = station.entries[0];
    const auto& [modeKind, mode] = station.entries[1];
    EXPECT_EQ(bandKind, "band");
    EXPECT_TRUE(Contains(kBands, band)) << band;
    EXPECT_EQ(modeKind, "mode");
    EXPECT_TRUE(Contains(kModes, mode)) << mode;
    EXPECT_EQ(station.received.rfind(band + "\r" + mode + "\r", 0), 0u);
    EXPECT_EQ(station.entries[2].first, "contact");
  }
  EXPECT_EQ(vorkaple.FindLogLine("Starting..."), 1);
  EXPECT_EQ(vorkaple.FindLogLine("[STN1] Started..."), 2);
}

TEST_F(RunTest, StopLetsEveryMonkeyFinishItsCallsign) {
  ASSERT_NO_FATAL_FAILURE(StartRun(3, 3));
  const int station = WaitForStationInMidCallsign();
  ASSERT_NE(station, 0);
  vorkaple.Click(IDC_STOP);
  ASSERT_TRUE(vorkaple.WaitForLogLine("Stopped."));
  const int stopping = vorkaple.FindLogLine("Stopping...");
  const int idling = vorkaple.FindLogLine(Tag(station) + " Idling...", stopping);
  ASSERT_GE(stopping, 0);
  EXPECT_GT(idling, stopping);
  EXPECT_GT(vorkaple.FindLogLine("Stopped.", stopping), idling);
  EXPECT_TRUE(vorkaple.Enabled(IDC_START));
  EXPECT_FALSE(vorkaple.Enabled(IDC_STOP));

  ASSERT_TRUE(WaitForWholeLines());
  for (const auto& [number, s] : network.Read()) {
    SCOPED_TRACE(number);
    ExpectOnlyWholeCallsigns(s);
  }
}

TEST_F(RunTest, StationClosedWhileItsMonkeyWaitsIsFoundWhenItOpensAgain) {
  ASSERT_NO_FATAL_FAILURE(StartRun(1, 1));
  network.TypeInto(1, "EXIT\r");
  ASSERT_TRUE(network.Process().WaitForExit(10s));
  ASSERT_TRUE(vorkaple.WaitForLogLine("[STN1] Target not found...", kNextContact));
  const int notFound = vorkaple.FindLogLine("[STN1] Target not found...");

  // The next contact, a whole countdown later, searches again and finds the new window.
  Stations reopened{STATIONSIM_EXE};
  ASSERT_TRUE(reopened.Start(1));
  ASSERT_TRUE(reopened.WaitForRecord(
      [](const NetworkRecord& record) { return Entries(record, 1) >= 1; }, 2 * kNextContact));
  const StationRecord station = reopened.Read(1);
  ExpectOnlyWholeCallsigns(station);
  EXPECT_GT(vorkaple.FindLogLine("[STN1] Typing " + station.entries[0].second + "...", notFound),
            notFound);
  EXPECT_EQ(network.Read(1).received, "EXIT\r");
  EXPECT_TRUE(Running());
}

TEST_F(RunTest, StationClosedWhileItsMonkeyTypesIsLost) {
  ASSERT_NO_FATAL_FAILURE(StartRun(1, 1));
  ASSERT_EQ(WaitForStationInMidCallsign(1), 1);
  ASSERT_TRUE(network.CloseStation(1));
  ASSERT_TRUE(vorkaple.WaitForLogLine("[STN1] Target lost..."));
  EXPECT_TRUE(Running());
  const StationRecord station = network.Read(1);
  EXPECT_TRUE(station.closed);
  ASSERT_FALSE(station.entries.empty());
  EXPECT_EQ(station.entries.back().first, "cutoff");
}

TEST_F(RunTest, EnterKeyNeitherClosesTheWindowNorSends) {
  ASSERT_TRUE(network.Start(2));
  ASSERT_NO_FATAL_FAILURE(StartVorkaple(2));
  vorkaple.SetText(IDC_COMMAND, "SYNC");
  for (const int id : {IDC_NUMBER, IDC_COMMAND}) vorkaple.PressKey(id, VK_RETURN);
  ASSERT_TRUE(vorkaple.Settle());
  EXPECT_TRUE(vorkaple.Process().Running());
  EXPECT_EQ(vorkaple.LogLines(), std::vector<std::string>{"5 callsigns loaded."});
  // What the stations received before a command that does go out.
  vorkaple.Click(IDC_NOSYNC);
  ASSERT_TRUE(
      network.WaitForRecord([](const NetworkRecord& record) { return Entries(record, 2) == 1; }));
  for (const int station : {1, 2}) EXPECT_EQ(network.Read(station).received, "NOSYNC\r");

  // While running, before any Monkey's first contact is due.
  vorkaple.Click(IDC_START);
  ASSERT_TRUE(vorkaple.WaitForLogLine("[STN2] Started..."));
  vorkaple.PressKey(IDC_RATE, VK_RETURN);
  ASSERT_TRUE(vorkaple.Settle());
  EXPECT_TRUE(vorkaple.Process().Running());
  EXPECT_TRUE(Running());
  EXPECT_EQ(vorkaple.LogLines().size(), 4u);
  for (const int station : {1, 2}) EXPECT_EQ(network.Read(station).received, "NOSYNC\r");
}

struct CloseWay {
  const char* name;
  void (*close)(Vorkaple&);
};

class CloseWhileRunningTest : public RunTest, public testing::WithParamInterface<CloseWay> {};

TEST_P(CloseWhileRunningTest, EndsTheProcessAfterEveryCallsignIsWhole) {
  ASSERT_NO_FATAL_FAILURE(StartRun(2, 2));
  ASSERT_NE(WaitForStationInMidCallsign(), 0);
  GetParam().close(vorkaple);
  ASSERT_EQ(vorkaple.Process().WaitForExit(20s), 0u);
  ASSERT_TRUE(WaitForWholeLines());
  for (const auto& [number, s] : network.Read()) {
    SCOPED_TRACE(number);
    ExpectOnlyWholeCallsigns(s);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, CloseWhileRunningTest,
    testing::Values(CloseWay{"CloseBox", [](Vorkaple& v) { v.CloseBox(); }},
                    CloseWay{"Escape", [](Vorkaple& v) { v.PressKey(IDC_RATE, VK_ESCAPE); }}),
    [](const testing::TestParamInfo<CloseWay>& way) { return std::string(way.param.name); });

TEST_F(RunTest, CloseRequestedDuringStartWaitsUntilEveryLoggerIsSetUp) {
  ASSERT_TRUE(network.Start(5));
  DataFolders::WriteIni(IniText().Monkeys(5).RandomBand(true).RandomMode(true).Text());
  ASSERT_TRUE(vorkaple.Start());
  // Start holds the window for a second while it types a band and a mode into each logger; the
  // close request waits behind it.
  vorkaple.Click(IDC_START);
  vorkaple.CloseBox();
  ASSERT_EQ(vorkaple.Process().WaitForExit(20s), 0u);
  for (int number = 1; number <= 5; ++number) {
    SCOPED_TRACE(number);
    const StationRecord station = network.Read(number);
    ASSERT_GE(station.entries.size(), 2u);
    EXPECT_EQ(station.entries[0].first, "band");
    EXPECT_EQ(station.entries[1].first, "mode");
  }
}

TEST_F(RunTest, NumberZeroStartsNothingAndSendsNothing) {
  ASSERT_TRUE(network.Start(2));
  ASSERT_NO_FATAL_FAILURE(StartVorkaple(2));
  const auto settings = ReadWholeFile(DataFolders::IniPath());
  vorkaple.SetText(IDC_NUMBER, "0");
  for (const int button : {IDC_START, IDC_EXIT}) {
    SCOPED_TRACE(button);
    vorkaple.Click(button);
    std::string shown;
    ASSERT_TRUE(vorkaple.WaitForMessageBox(shown));
    EXPECT_EQ(shown, "Please enter an integer between 1 and 50.");
    vorkaple.DismissMessageBox();
    ASSERT_TRUE(vorkaple.Settle());
    EXPECT_EQ(vorkaple.LogLines(), std::vector<std::string>{"5 callsigns loaded."});
    EXPECT_EQ(ReadWholeFile(DataFolders::IniPath()), settings);
    EXPECT_TRUE(vorkaple.Enabled(IDC_START));
    EXPECT_FALSE(Running());
  }
  // What the stations received before a command that does go out.
  vorkaple.SetText(IDC_NUMBER, "2");
  vorkaple.Click(IDC_SYNC);
  ASSERT_TRUE(
      network.WaitForRecord([](const NetworkRecord& record) { return Entries(record, 2) == 1; }));
  for (const int station : {1, 2}) {
    EXPECT_EQ(network.Read(station).received, "SYNC\r");
    EXPECT_NE(network.StationWindow(station), nullptr);
  }
}

TEST_F(RunTest, RateChosenWhileRunningIsSavedAtOnceAndTheRunGoesOn) {
  ASSERT_NO_FATAL_FAILURE(StartRun(1, 1));
  vorkaple.SelectRate(1);
  ASSERT_TRUE(vorkaple.Settle());
  EXPECT_EQ(DataFolders::IniValue("Rate"), "1");
  EXPECT_EQ(vorkaple.Text(IDC_RATE), "120 Q/h");
  EXPECT_TRUE(Running());
  // The countdown drawn at Start still runs: the first contact comes at the old pace, not 27 s
  // or more after Start.
  ASSERT_TRUE(network.WaitForRecord(
      [](const NetworkRecord& record) { return Entries(record, 1) >= 1; }, kNextContact));
  ExpectOnlyWholeCallsigns(network.Read(1));
  EXPECT_TRUE(Running());
}

TEST_F(RunTest, EachCommandGoesToTheFirstStationsInStationOrder) {
  ASSERT_TRUE(network.Start(5));
  ASSERT_NO_FATAL_FAILURE(StartVorkaple(3));
  const std::vector<std::pair<int, std::string>> commands = {{IDC_NOSYNC, "NOSYNC"},
                                                             {IDC_CLEARLOGNOW, "CLEARLOGNOW"},
                                                             {IDC_SYNC, "SYNC"},
                                                             {IDC_EXIT, "EXIT"}};
  std::string sent;
  for (const auto& [button, command] : commands) {
    SCOPED_TRACE(command);
    const std::size_t first = sent.size();
    sent += command + "\r";
    vorkaple.Click(button);
    ASSERT_TRUE(network.WaitForRecord([&](const NetworkRecord& record) {
      return Received(record, 1) == sent && Received(record, 2) == sent &&
             Received(record, 3) == sent;
    }));
    const NetworkRecord record = network.Read();
    for (const int station : {1, 2, 3}) {
      EXPECT_EQ(record.at(station).entries.back(), std::pair(std::string("command"), command));
    }
    EXPECT_LT(record.at(1).charTimes[first], record.at(2).charTimes[first]);
    EXPECT_LT(record.at(2).charTimes[first], record.at(3).charTimes[first]);
    EXPECT_EQ(Received(record, 4) + Received(record, 5), "");
  }
  EXPECT_TRUE(WaitUntil([&] {
    return !network.StationWindow(1) && !network.StationWindow(2) && !network.StationWindow(3);
  }));
  EXPECT_NE(network.StationWindow(4), nullptr);
  EXPECT_NE(network.StationWindow(5), nullptr);
  EXPECT_EQ(vorkaple.LogLines(), std::vector<std::string>{"5 callsigns loaded."});
}

TEST_F(RunTest, SendTypesTheCleanedCommand) {
  ASSERT_TRUE(network.Start(3));
  ASSERT_NO_FATAL_FAILURE(StartVorkaple(2));
  const std::vector<std::pair<std::string, std::string>> cases = {{"  SYNC  ", "SYNC"},
                                                                  {"SYNC NOW", "SYNC"},
                                                                  {"#SYNC", ""},
                                                                  {"   ", ""},
                                                                  {"14025.5", "14025.5"}};
  std::string sent;
  for (const auto& [typed, cleaned] : cases) {
    SCOPED_TRACE(typed);
    vorkaple.SetText(IDC_COMMAND, typed);
    vorkaple.Click(IDC_SEND);
    ASSERT_TRUE(vorkaple.Settle());
    EXPECT_EQ(vorkaple.Text(IDC_COMMAND), cleaned);
    if (!cleaned.empty()) sent += cleaned + "\r";
    // An empty result types nothing: the next command is the first thing after the last one.
    ASSERT_TRUE(network.WaitForRecord([&](const NetworkRecord& record) {
      return Received(record, 1) == sent && Received(record, 2) == sent;
    }));
  }
  EXPECT_EQ(network.Read(3).received, "");
}

// Clears the rate list's selection without a notification, as a saved rate outside the list does.
void ClearRateSelection(const Vorkaple& vorkaple) {
  DWORD_PTR result = 0;
  SendMessageTimeoutA(vorkaple.Control(IDC_RATE), CB_SETCURSEL, static_cast<WPARAM>(-1), 0,
                      SMTO_NORMAL, 5000, &result);
}

// True when every one of the first stations takes a contact within timeout.
bool EveryStationTakesAContact(const Stations& network, int stations, Duration timeout) {
  return network.WaitForRecord(
      [&](const NetworkRecord& record) {
        for (int station = 1; station <= stations; ++station) {
          if (Entries(record, station) == 0) return false;
        }
        return true;
      },
      timeout);
}

TEST_F(RunTest, RateChosenWhileTheFormFailsKeepsTheOldRateWhichAStartWithoutSelectionUses) {
  ASSERT_TRUE(network.Start(5));
  ASSERT_NO_FATAL_FAILURE(StartVorkaple(5, kFastestRate));
  vorkaple.SetText(IDC_NUMBER, "0");
  vorkaple.SelectRate(1);
  std::string shown;
  ASSERT_TRUE(vorkaple.WaitForMessageBox(shown));
  EXPECT_EQ(shown, "Please enter an integer between 1 and 50.");
  vorkaple.DismissMessageBox();
  ASSERT_TRUE(vorkaple.Settle());
  EXPECT_EQ(DataFolders::IniValue("Rate"), std::to_string(kFastestRate));

  // The old rate is in force: a Start without a selection keeps it, and all five stations take
  // a contact within 5 to 11 s, where "120 Q/h" would wait 27 s at least and random pacing would
  // rarely bring all five so soon.
  vorkaple.SetText(IDC_NUMBER, "5");
  ClearRateSelection(vorkaple);
  vorkaple.Click(IDC_START);
  ASSERT_TRUE(vorkaple.WaitForLogLine("[STN5] Started..."));
  EXPECT_TRUE(EveryStationTakesAContact(network, 5, 15s));
  EXPECT_EQ(DataFolders::IniValue("Rate"), std::to_string(kFastestRate));
}

TEST_F(RunTest, ChoosingRandomSavesZeroAndPacesAtRandom) {
  constexpr int kSlowestRate = 1;  // "120 Q/h": no contact before 27 s
  ASSERT_TRUE(network.Start(5));
  ASSERT_NO_FATAL_FAILURE(StartVorkaple(5, kSlowestRate));
  vorkaple.SelectRate(0);
  ASSERT_TRUE(vorkaple.Settle());
  EXPECT_EQ(DataFolders::IniValue("Rate"), "0");
  ClearRateSelection(vorkaple);
  vorkaple.Click(IDC_START);
  ASSERT_TRUE(vorkaple.WaitForLogLine("[STN5] Started..."));
  // Random countdowns run 5 to 30 s: one of five stations takes a contact before 25 s.
  EXPECT_TRUE(network.WaitForRecord(
      [](const NetworkRecord& record) {
        return std::any_of(record.begin(), record.end(),
                           [](const auto& station) { return !station.second.entries.empty(); });
      },
      25s));
}

TEST_F(RunTest, SendStaysEnabledWhenTheCleaningEmptiesTheBox) {
  ASSERT_TRUE(network.Start(1));
  ASSERT_NO_FATAL_FAILURE(StartVorkaple(1));
  vorkaple.SetText(IDC_COMMAND, "#SYNC");
  ASSERT_TRUE(vorkaple.Settle());
  ASSERT_TRUE(vorkaple.Enabled(IDC_SEND));
  for (int click = 0; click < 2; ++click) {
    vorkaple.Click(IDC_SEND);
    ASSERT_TRUE(vorkaple.Settle());
    EXPECT_EQ(vorkaple.Text(IDC_COMMAND), "");
    EXPECT_TRUE(vorkaple.Enabled(IDC_SEND));
  }
  // The next change of the box applies the rule again.
  vorkaple.Type(IDC_COMMAND, "A\b");
  ASSERT_TRUE(vorkaple.Settle());
  EXPECT_FALSE(vorkaple.Enabled(IDC_SEND));
  EXPECT_EQ(network.Read(1).received, "");
}

}  // namespace
}  // namespace e2e

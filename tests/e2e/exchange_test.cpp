// The exchange from outside: Vorkaple types each callsign with a report and the CQ zone the real
// country file gives it into a synchronised network; vorkaple-reconcile --all finds every log
// whole with its exchanges, then exactly the exchanges a garbling network changed. Without the
// country file a zone run does not start.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "e2e/e2e_test.h"
#include "stationsim/record.h"
#include "support/scratch_folder.h"
#include "tools/driver/files.h"
#include "tools/driver/ini_text.h"
#include "tools/driver/journal_lines.h"
#include "tools/driver/process.h"
#include "tools/driver/stations.h"
#include "tools/driver/vorkaple_window.h"
#include "ui/resource_ids.h"

namespace e2e {
namespace {

using namespace driver;

// Each callsign with its CQ zone in the country file.
const std::map<std::string, std::string> kZones = {
    {"K1ABC", "05"}, {"DL1XYZ", "14"}, {"JA1AA", "25"}, {"VK2ZZ", "30"}, {"PY1QQ", "11"},
    {"G4ABC", "14"}, {"F5XYZ", "14"},  {"OH2BH", "15"}, {"W1AW", "05"},  {"ZL1AA", "32"}};
constexpr int kStations = 3;
constexpr int kGarbleEvery = 5;
// At "450 Q/h" three Monkeys log about a dozen contacts in 43 s, so that each station receives
// more than kGarbleEvery of the others'. With this seed no Enter falls within a second of the
// stop, so that every run types the same contacts.
const std::string kArguments =
    "--exchange zone --seed 33 --monkeys 3 --rate 450 --start --stop-after 43s --exit";
constexpr auto kRun = 43s + 60s;  // the run, then starting, stopping and closing

std::vector<std::string> Words(const std::string& line) {
  std::istringstream fields(line);
  std::vector<std::string> words;
  for (std::string word; fields >> word;) words.push_back(word);
  return words;
}

// vorkaple-reconcile's table, each log's figures by the column's title ("typed", "exchange"...);
// the figures are the last words of a row, as many as the titles after "station".
std::vector<std::map<std::string, std::string>> ReportRows(const std::string& report) {
  std::istringstream lines(report);
  std::string line;
  while (std::getline(lines, line) &&
         !(line.starts_with("log ") && line.find(" misfiled ") != std::string::npos)) {
  }
  std::vector<std::string> titles = Words(line);
  if (titles.size() < 2) return {};
  titles.erase(titles.begin(), titles.begin() + 2);  // "log" and "station"
  std::vector<std::map<std::string, std::string>> rows;
  while (std::getline(lines, line)) {
    const std::vector<std::string> words = Words(line);
    if (words.size() < titles.size() + 2) break;
    std::map<std::string, std::string>& row = rows.emplace_back();
    for (std::size_t i = 0; i < titles.size(); ++i) {
      row[titles[i]] = words[words.size() - titles.size() + i];
    }
  }
  return rows;
}

// A contact whose exchange was logged otherwise than typed: callsign, typed, logged.
using ExchangeFault = std::tuple<std::string, std::string, std::string>;

// The report's listing of another exchange: "  <time>  <station>  <call>  typed <exchange>,
// logged <exchange>  <log>".
std::multiset<ExchangeFault> ListedExchangeFaults(const std::string& report) {
  std::multiset<ExchangeFault> listed;
  const std::size_t list = report.find("\nAnother exchange (");
  if (list == std::string::npos) return listed;
  std::istringstream lines(report.substr(list + 1));
  std::string line;
  std::getline(lines, line);
  while (std::getline(lines, line) && line.starts_with("  ")) {
    const std::vector<std::string> words = Words(line);
    const std::size_t typed = line.find(" typed ");
    const std::size_t logged = line.find(", logged ");
    if (words.size() < 3 || typed == std::string::npos || logged == std::string::npos) {
      listed.emplace(line, "", "");  // a line of another form shows in the failure
      continue;
    }
    const std::size_t end = line.find("  ", logged);
    listed.emplace(words[2], line.substr(typed + 7, logged - typed - 7),
                   line.substr(logged + 9, end == std::string::npos ? end : end - logged - 9));
  }
  return listed;
}

class ExchangeTest : public E2eTest {
 protected:
  ExchangeTest() : ExchangeTest(TempFilePath("exchange-record")) {}
  explicit ExchangeTest(const std::string& record) : E2eTest(record), recordPath(record) {}

  void SetUp() override {
    E2eTest::SetUp();
    std::vector<std::string> callsigns;
    for (const auto& [call, zone] : kZones) callsigns.push_back(call);
    DataFolders::WriteDatabase(callsigns);
  }

  // Runs Vorkaple with the zone exchange into a network of three stations writing their ADIF logs
  // to the folder, until it closes itself, and ends the network.
  void Run(const std::string& folder, const std::string& stationArguments = "") {
    DataFolders::CopyCountryFile(CTY_DAT_FIXTURE);
    ASSERT_TRUE(ReadWholeFile(DataFolders::CountryFilePath())) << CTY_DAT_FIXTURE;
    ASSERT_TRUE(network.Start(
        kStations, stationArguments + " --adif " + QuotedWindowsPath(scratch.PathOf(folder))));
    ASSERT_TRUE(vorkaple.Start(kArguments));
    ASSERT_TRUE(vorkaple.WaitForExit(kRun));
    // The last contact reaches the other stations after the sync delay, 200 ms by default.
    std::this_thread::sleep_for(2s);
    network.Stop();
  }

  std::string TheRunJournal() {
    const std::vector<std::string> paths = DataFolders::JournalPaths();
    return paths.size() == 1 ? paths.front() : "";
  }

  std::optional<ConsoleRun> Reconcile(const std::string& folder) {
    return ReconcileStationLogs(RECONCILE_EXE, TheRunJournal(), scratch.PathOf(folder), kStations);
  }

  // From the network's record: the contacts each station logged, and those synced to it with
  // another exchange than their sender typed, station by station.
  std::map<int, std::multiset<ExchangeFault>> GarbledAtEachStation(int& contacts) const {
    const std::string text = ReadWholeFile(recordPath).value_or("");
    std::map<std::string, std::string> typedExchange;
    std::vector<std::pair<int, ExchangeFault>> synced;
    contacts = 0;
    for (const std::optional<stationsim::RecordLine>& line : stationsim::ParseRecordLines(text)) {
      if (!line || line->station == 0) continue;
      const std::vector<std::string> words = Words(std::string(line->rest));
      if (line->event == stationsim::kEntryEvent && words.size() >= 2 && words[0] == "contact") {
        ++contacts;
        const std::string entry(line->rest.substr(line->rest.find(' ') + 1));
        const std::size_t blank = entry.find(' ');
        typedExchange[entry.substr(0, blank)] =
            blank == std::string::npos ? "" : entry.substr(blank + 1);
      } else if (line->event == stationsim::kSyncedEvent && words.size() >= 5) {
        // <from> <time> <band> <mode> <call> <exchange>
        const std::string rest(line->rest);
        std::size_t exchange = 0;
        for (int field = 0; field < 5 && exchange != std::string::npos; ++field) {
          exchange = rest.find(' ', exchange + (field > 0 ? 1 : 0));
        }
        synced.emplace_back(
            line->station,
            ExchangeFault{words[4], "",
                          exchange == std::string::npos ? "" : rest.substr(exchange + 1)});
      }
    }
    std::map<int, std::multiset<ExchangeFault>> garbled;
    for (auto& [station, fault] : synced) {
      std::get<1>(fault) = typedExchange[std::get<0>(fault)];
      if (std::get<1>(fault) != std::get<2>(fault)) garbled[station].insert(fault);
    }
    return garbled;
  }

  std::string recordPath;
  ScratchFolder scratch;
};

TEST_F(ExchangeTest, ZoneRunIsTypedFromTheCountryFileAndLoggedComplete) {
  Run("synced");
  const std::string path = TheRunJournal();
  ASSERT_FALSE(path.empty());
  const std::vector<JournalLine> journal = JournalLines(path).value_or(std::vector<JournalLine>{});
  ASSERT_FALSE(journal.empty());
  EXPECT_NE(journal.front().text.find(";exchange=zone"), std::string::npos) << journal.front().text;
  // Each contact follows the whole entry typed: the callsign, the report (the Monkeys know no
  // mode) and the callsign's zone.
  int contacts = 0;
  for (std::size_t i = 0; i < journal.size(); ++i) {
    if (journal[i].what != "contact") continue;
    ++contacts;
    ASSERT_GT(i, 0u);
    const JournalLine& exchange = journal[i - 1];
    EXPECT_EQ(exchange.what, "exchange") << journal[i].text;
    EXPECT_EQ(exchange.station, journal[i].station);
    const auto zone = kZones.find(journal[i].text);
    ASSERT_NE(zone, kZones.end()) << journal[i].text;
    EXPECT_EQ(exchange.text, zone->first + " 599 " + zone->second);
  }
  EXPECT_GE(contacts, kStations);
  int logged = 0;
  EXPECT_TRUE(GarbledAtEachStation(logged).empty());
  EXPECT_EQ(logged, contacts);

  const auto reconciled = Reconcile("synced");
  ASSERT_TRUE(reconciled);
  EXPECT_EQ(reconciled->exitCode, 0u) << reconciled->output;
  const auto rows = ReportRows(reconciled->output);
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(kStations)) << reconciled->output;
  for (const auto& row : rows) {
    EXPECT_EQ(row.at("typed"), std::to_string(contacts));
    EXPECT_EQ(row.at("found"), row.at("typed"));
    for (const char* fault : {"missing", "garbled", "misfiled", "exchange", "doubled"}) {
      EXPECT_EQ(row.at(fault), "0") << fault;
    }
  }
  EXPECT_EQ(reconciled->output.find("Another exchange ("), std::string::npos);
  EXPECT_EQ(reconciled->output.find("Exchange not checked"), std::string::npos);
}

TEST_F(ExchangeTest, ReconcileFindsExactlyTheExchangesANetworkGarbles) {
  Run("garbling", "--garble-exchange-every " + std::to_string(kGarbleEvery));
  int contacts = 0;
  const auto garbled = GarbledAtEachStation(contacts);
  std::multiset<ExchangeFault> expected;
  for (const auto& [station, faults] : garbled) expected.insert(faults.begin(), faults.end());
  ASSERT_GE(expected.size(), 2u) << contacts << " contacts";

  const auto reconciled = Reconcile("garbling");
  ASSERT_TRUE(reconciled);
  EXPECT_EQ(reconciled->exitCode, 1u) << reconciled->output;
  const auto rows = ReportRows(reconciled->output);
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(kStations)) << reconciled->output;
  for (int station = 1; station <= kStations; ++station) {
    const auto& row = rows[static_cast<std::size_t>(station - 1)];
    const auto faults = garbled.find(station);
    EXPECT_EQ(row.at("exchange"),
              std::to_string(faults == garbled.end() ? 0 : faults->second.size()))
        << "STN" << station;
    // A garbled exchange is found, with another exchange, not lost or garbled in its callsign.
    EXPECT_EQ(row.at("found"), row.at("typed"));
    EXPECT_EQ(row.at("missing"), "0");
    EXPECT_EQ(row.at("garbled"), "0");
  }
  EXPECT_EQ(ListedExchangeFaults(reconciled->output), expected) << reconciled->output;
}

TEST_F(ExchangeTest, ZoneRunWithoutTheCountryFileDoesNotStart) {
  ASSERT_TRUE(vorkaple.Start("--exchange zone --monkeys 2 --start"));
  ASSERT_TRUE(vorkaple.WaitForLogLine("The run could not start.", 30s));
  EXPECT_GE(vorkaple.FindLogLine("Can't start: the zone exchange needs the country file cty.dat, "
                                 "and it is not in " +
                                 DataFolders::CountryFilePath() +
                                 ". Put cty.dat beside MASTER.SCP, or choose another exchange."),
            0)
      << testing::PrintToString(vorkaple.LogLines());
  EXPECT_TRUE(vorkaple.Enabled(IDC_START));
  EXPECT_TRUE(DataFolders::JournalPaths().empty());
}

}  // namespace
}  // namespace e2e

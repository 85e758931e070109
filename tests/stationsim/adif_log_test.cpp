#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "stationsim/adif_log.h"
#include "support/scratch_folder.h"

namespace stationsim {
namespace {

constexpr std::int64_t kStartMs = 1797480306789LL;  // 2026-12-17T04:05:06.789Z

void Type(Station& station, std::string_view text, std::int64_t ms) {
  for (char c : text) {
    station.Receive(static_cast<unsigned char>(c), ms);
  }
}

TEST(AdifLogTest, OneRecordPerLoggedContactWithUtcDateTimeBandAndMode) {
  Station station;
  station.SetDropEvery(3);
  Type(station, "K1ABC \r40\rSSB\r", 1000);
  Type(station, "F\xE9X\r", 2000);
  Type(station, "W9DROP\r", 3000);
  Type(station, "DL1AA\r", 86400000);  // the next day
  EXPECT_EQ(
      AdifLogText("STN1", station, kStartMs),
      "Log of station STN1, written by stationsim\r\n"
      "<ADIF_VER:5>3.1.4 <PROGRAMID:10>stationsim <EOH>\r\n"
      "<CALL:5>K1ABC <QSO_DATE:8>20261217 <TIME_ON:6>040507 <BAND:3>20m <MODE:2>CW <EOR>\r\n"
      "<CALL:3>F\xE9X <QSO_DATE:8>20261217 <TIME_ON:6>040508 <BAND:3>40m <MODE:3>SSB <EOR>\r\n"
      "<CALL:5>DL1AA <QSO_DATE:8>20261218 <TIME_ON:6>040506 <BAND:3>40m <MODE:3>SSB "
      "<EOR>\r\n");
}

TEST(AdifLogTest, HoldsTheNetworksContactsOldestFirst) {
  Options options;
  options.stations = 2;
  options.syncDelayMs = 5000;
  StationNetwork network(options, {});
  network.Open(0, 0);
  network.Open(1, 0);
  const auto type = [&network](std::size_t index, std::string_view text, std::int64_t ms) {
    for (char c : text) network.Receive(index, static_cast<unsigned char>(c), ms);
  };
  type(0, "40\rK1ABC\r", 1000);
  type(1, "W2XYZ\r", 2000);  // before K1ABC reaches STN2
  network.Deliver(6000);
  const std::string head =
      "Log of station STN2, written by stationsim\r\n"
      "<ADIF_VER:5>3.1.4 <PROGRAMID:10>stationsim <EOH>\r\n";
  EXPECT_EQ(
      AdifLogText("STN2", network.At(1), kStartMs),
      head +
          "<CALL:5>K1ABC <QSO_DATE:8>20261217 <TIME_ON:6>040507 <BAND:3>40m <MODE:2>CW <EOR>\r\n"
          "<CALL:5>W2XYZ <QSO_DATE:8>20261217 <TIME_ON:6>040508 <BAND:3>20m <MODE:2>CW <EOR>\r\n");
}

TEST(AdifLogTest, FileNamesAreTheStationNames) {
  EXPECT_EQ(AdifFileName("STN1"), "STN1.adi");
  EXPECT_EQ(AdifFileName("a/b\\c:d*e?f\"g<h>i|j"), "a_b_c_d_e_f_g_h_i_j.adi");
}

TEST(AdifLogTest, WritesEveryStationIntoAFolderItMakes) {
  ScratchFolder scratch;
  const auto folder = scratch.Path() / "logs";
  Options options;
  options.stations = 2;
  StationNetwork network(options, {});
  network.Open(0, 0);
  network.Receive(0, 'K', 10);
  network.Receive(0, '\r', 20);
  std::string error;
  ASSERT_TRUE(WriteAdifLogs(folder.string(), network, kStartMs, error)) << error;
  const std::string text = scratch.Read("logs/STN1.adi").value_or("");
  EXPECT_NE(text.find("<CALL:1>K "), std::string::npos) << text;
  EXPECT_TRUE(std::filesystem::exists(folder / "STN2.adi"));

  scratch.Write("file", "x");
  EXPECT_FALSE(WriteAdifLogs(scratch.PathOf("file/sub"), network, 0, error));
  EXPECT_NE(error.find("cannot make the folder"), std::string::npos) << error;
}

}  // namespace
}  // namespace stationsim

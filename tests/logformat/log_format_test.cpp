/*
 * Checks that a log's format is decided from its text alone, with no file name involved. Each row
 * feeds one text to LogFormatOf, and together the rows fix which mark wins when a text holds marks
 * of both formats.
 */
#include "logformat/log_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct FormatCase {
  const char* what;
  std::string text;
  LogFormat format;
};

// A START-OF-LOG line at the front outweighs an <EOH> inside a SOAPBOX line, while a QSO: line
// ahead of a real <EOH> still leaves the text ADIF. X-QSO lines alone do not make a text Cabrillo.
TEST(LogFormatTest, TellsCabrilloFromAdifByContent) {
  // clang-format off
  const std::vector<FormatCase> cases = {
      {"Cabrillo",                     "START-OF-LOG: 3.0\r\nCALLSIGN: K1LZ\r\n", LogFormat::Cabrillo},
      {"Cabrillo after blank lines and a byte-order mark",
       "\xEF\xBB\xBF\n  \n\tstart-of-log:2.0\n", LogFormat::Cabrillo},
      {"Cabrillo whose soapbox names ADIF tags",
       "START-OF-LOG: 3.0\nSOAPBOX: converted from <EOH> and <CALL:4>\n", LogFormat::Cabrillo},
      {"Cabrillo without START-OF-LOG",
       "CALLSIGN: K1LZ\nQSO: 14001 CW 2024-11-23 0000 K1LZ 599 05 K8MP 599 04\n", LogFormat::Cabrillo},
      {"ADIF with a header",           "Log\n<ADIF_VER:5>3.1.4\n<eoh>\n<CALL:4>K1LZ<EOR>\n", LogFormat::Adif},
      {"ADIF without a header",        "<call:4>K1LZ <qso_date:8>20241123<eor>", LogFormat::Adif},
      {"ADIF, its header only",        "Log\r\n<ADIF_VER:5>3.1.4\r\n<EOH>\r\n", LogFormat::Adif},
      {"ADIF whose header text holds a QSO: line",
       "QSO: 12 contacts\n<EOH>\n<CALL:4>K1LZ<EOR>\n", LogFormat::Adif},
      {"empty",                        "", LogFormat::Neither},
      {"text",                         "hello\nworld: 1\n", LogFormat::Neither},
      {"X-QSO lines only",             "X-QSO: 14001 CW 2024-11-23 0000 K1LZ 599 05 K8MP 599 04\n",
       LogFormat::Neither},
      {"a journal line",               "2026-12-17T04:05:06.789Z,STN1,typed,K1ABC\n", LogFormat::Neither},
  };
  // clang-format on
  for (const FormatCase& c : cases) {
    EXPECT_EQ(LogFormatOf(c.text), c.format) << c.what;
  }
}

}  // namespace

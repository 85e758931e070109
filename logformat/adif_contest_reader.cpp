/*
 * Turns ADIF text into a ContestLog. ReadAdifRecords finds the records and hands each to
 * ContestLogSink, which either adds one contact or notes one skip with the record's number and
 * fault. A fault in the file itself is thrown through ReadAdifContestLog, so the contacts gathered
 * until then are not returned.
 */
#include "logformat/adif_contest_reader.h"

#include <array>
#include <optional>
#include <string>

#include "base/text.h"
#include "base/utc_time.h"
#include "logformat/adif_reader.h"
#include "logformat/log_band.h"

namespace {

constexpr std::int64_t kMinuteMs = 60 * 1000;

// The order here is the order of the words in receivedExchange, so moving a field changes the
// result.
constexpr std::array kReceivedExchange = {
    AdifField::RstRcvd, AdifField::SrxString, AdifField::Precedence, AdifField::Check,
    AdifField::Name,    AdifField::Class,     AdifField::Cqz,        AdifField::Ituz,
    AdifField::State,   AdifField::VeProv,    AdifField::ArrlSect,   AdifField::Gridsquare,
};
constexpr std::array kSentExchange = {AdifField::RstSent, AdifField::StxString};

bool IsFieldSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Without blanks, tabs and line ends at either end: lengths that count CR LF leave a line end in.
std::string_view TrimmedData(std::string_view text) { return Trim(text, " \t\r\n"); }

// SRX_STRING and STX_STRING stand for SRX and STX where a record has them.
std::string_view ExchangeField(const AdifRecord& record, AdifField field) {
  // A field of blanks alone counts as missing here, so the number in SRX is still used.
  if (field == AdifField::SrxString && TrimmedData(record[field]).empty()) {
    return record[AdifField::Srx];
  }
  if (field == AdifField::StxString && TrimmedData(record[field]).empty()) {
    return record[AdifField::Stx];
  }
  return record[field];
}

template <std::size_t N>
std::vector<std::string> ExchangeWords(const AdifRecord& record,
                                       const std::array<AdifField, N>& fields) {
  // A field may give several words or none: RST_RCVD "599" and SRX_STRING "05 MA" give "599",
  // "05", "MA". Blanks at the ends need no trimming, since they are passed over between words.
  std::vector<std::string> words;
  for (const AdifField field : fields) {
    const std::string_view value = ExchangeField(record, field);
    for (std::size_t at = 0; at < value.size();) {
      if (IsFieldSpace(value[at])) {
        ++at;
        continue;
      }
      std::size_t end = at;
      while (end < value.size() && !IsFieldSpace(value[end])) ++end;
      words.emplace_back(value.substr(at, end - at));
      at = end;
    }
  }
  return words;
}

// A frequency in MHz ("14.025", "7", "1296.1") in whole kHz.
std::optional<std::int64_t> KhzOfMhz(std::string_view mhz) {
  // Worked in whole numbers, so no rounding error can shift a frequency: "14.025" gives 14, then
  // 14000, then adds 0, 20 and 5 for 14025.
  std::int64_t khz = 0;
  std::size_t at = 0;
  for (; at < mhz.size() && IsAsciiDigit(mhz[at]); ++at) {
    // A tenth whole digit is refused, which keeps the value far inside 64 bits after the step to
    // kHz.
    if (at >= 9) return std::nullopt;
    khz = khz * 10 + (mhz[at] - '0');
  }
  const bool wholeDigits = at > 0;
  khz *= 1000;
  if (at < mhz.size() && mhz[at] == '.') {
    // The scale goes 100, 10, 1 and then 0, so digits past the third are read but add nothing:
    // "7.0259" gives 7025, cut off rather than rounded.
    std::int64_t scale = 100;
    bool fractionDigits = false;
    for (++at; at < mhz.size() && IsAsciiDigit(mhz[at]); ++at) {
      khz += (mhz[at] - '0') * scale;
      scale /= 10;
      fractionDigits = true;
    }
    // "7." and ".5" pass, a lone "." does not.
    if (!wholeDigits && !fractionDigits) return std::nullopt;
  } else if (!wholeDigits) {
    return std::nullopt;
  }
  // Anything left over, such as a unit or a decimal comma, makes the whole text no frequency.
  if (at != mhz.size()) return std::nullopt;
  return khz;
}

class ContestLogSink final : public AdifRecordSink {
 public:
  void TakeRecord(const AdifRecord& record) override {
    const int number = record.number;
    // Comes first because the reader does not store a field that ran over: the record would
    // otherwise be skipped for a misleading fault, or kept without that field's data.
    if (record.knownFieldRanOver) return m_log.Skip(number, ContactFault::FieldRunsIntoTag, {});
    const std::string_view call = TrimmedData(record[AdifField::Call]);
    if (call.empty()) return m_log.Skip(number, ContactFault::NoCall, {});
    const std::string_view date = TrimmedData(record[AdifField::QsoDate]);
    const std::optional<std::int64_t> midnight = ParseDateDigits(date);
    if (!midnight) return m_log.Skip(number, ContactFault::BadDate, date);
    const std::string_view time = TrimmedData(record[AdifField::TimeOn]);
    const std::optional<std::int64_t> timeOfDay = ParseTimeDigits(time);
    if (!timeOfDay) return m_log.Skip(number, ContactFault::BadTime, time);
    const std::string_view freq = TrimmedData(record[AdifField::Freq]);
    const std::optional<std::int64_t> khz = KhzOfMhz(freq);
    const std::string_view freqBand = khz ? LogBandOfKhz(*khz) : std::string_view();
    const std::string_view adifBand = TrimmedData(record[AdifField::Band]);
    const std::string_view namedBand = LogBandOfAdifBand(adifBand);
    // BAND wins over FREQ when both name a band; FREQ decides only when BAND gives none.
    const std::string_view band = namedBand.empty() ? freqBand : namedBand;
    // Past this check band is not empty, so where freqBand equals it below, khz is sure to hold a
    // value.
    if (band.empty()) {
      return m_log.Skip(number, ContactFault::NoBand, adifBand.empty() ? freq : adifBand);
    }
    const std::string_view mode = TrimmedData(record[AdifField::Mode]);
    const std::string_view submode = TrimmedData(record[AdifField::Submode]);
    const std::string_view loggerMode = LoggerModeOfAdif(mode, submode);
    const std::string_view loggedMode = mode.empty() ? submode : mode;
    if (loggerMode.empty()) return m_log.Skip(number, ContactFault::UnknownMode, loggedMode);

    // Added only after the last check, so a skipped record leaves no half-filled contact behind.
    LogContact& contact = m_log.contacts.emplace_back();
    // A FREQ off its record's band is no frequency (some programs write it in Hz or kHz).
    contact.frequencyKhz = freqBand == band ? *khz : 0;
    contact.band = band;
    contact.loggedMode = loggedMode;
    contact.mode = loggerMode;
    // The remainder is the seconds: 12:34:56 is 45296000 ms, less 56000 gives 45240000, which is
    // 12:34.
    contact.utcMs = *midnight + *timeOfDay - *timeOfDay % kMinuteMs;
    const std::string_view station = TrimmedData(record[AdifField::StationCallsign]);
    contact.sentCall = station.empty() ? TrimmedData(record[AdifField::Operator]) : station;
    contact.sentExchange = ExchangeWords(record, kSentExchange);
    contact.receivedCall = call;
    contact.receivedExchange = ExchangeWords(record, kReceivedExchange);
    contact.line = number;
  }

  // Moves the log out, so it is to be called once, after the last record.
  ContestLog Take() { return std::move(m_log); }

 private:
  ContestLog m_log;
};

}  // namespace

ContestLog ReadAdifContestLog(std::string_view text) {
  ContestLogSink sink;
  ReadAdifRecords(text, sink);
  return sink.Take();
}

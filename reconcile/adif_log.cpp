#include "reconcile/adif_log.h"

#include <optional>

#include "base/text.h"
#include "base/utc_time.h"
#include "logformat/adif_reader.h"
#include "reconcile/bands.h"
#include "reconcile/exchange.h"

namespace reconcile {

namespace {

bool IsExchangeField(AdifField field) {
  switch (field) {
    case AdifField::RstRcvd:
    case AdifField::Srx:
    case AdifField::SrxString:
    case AdifField::Cqz:
    case AdifField::Ituz:
    case AdifField::State:
    case AdifField::VeProv:
    case AdifField::ArrlSect:
    case AdifField::Class:
    case AdifField::Check:
    case AdifField::Precedence:
    case AdifField::Name:
    case AdifField::Gridsquare: return true;
    default: return false;
  }
}

// A record has a few exchange fields; more than this are not kept.
constexpr std::size_t kExchangeFieldsKept = 8;

class StationLogSink final : public AdifRecordSink {
 public:
  StationLogSink(std::string_view text, const std::string& file) : m_lines(text) {
    m_log.label = file;
  }

  void TakeRecord(const AdifRecord& record) override {
    if (!record.unreadCause.empty()) {
      Unread(record, std::string(record.unreadCause));
      return;
    }
    const std::string_view call = TrimBlanks(record[AdifField::Call]);
    if (call.empty()) {
      Unread(record, "a record without a CALL");
      return;
    }
    const std::string_view date = record[AdifField::QsoDate];
    const auto midnight = record.Has(AdifField::QsoDate) ? MidnightOf(date) : std::nullopt;
    if (!midnight) {
      Unread(record, "the record of " + std::string(call) + " has no QSO_DATE like 20261217");
      return;
    }
    if (!InReadableYears(*midnight)) {
      Unread(record, "the QSO_DATE " + std::string(date) + " of " + std::string(call) +
                         " is not in the years 1900 to 9999");
      return;
    }
    const std::string_view time = record[AdifField::TimeOn];
    const auto timeOfDay = record.Has(AdifField::TimeOn) ? ParseTimeDigits(time) : std::nullopt;
    if (!timeOfDay) {
      Unread(record, "the record of " + std::string(call) + " has no TIME_ON like 0405 or 040506");
      return;
    }
    // Filled in place: the texts go straight into the contact's strings.
    LoggedContact& contact = m_log.contacts.emplace_back();
    contact.utcMs = *midnight + *timeOfDay;
    contact.grain = time.size() == 4 ? TimeGrain::Minute : TimeGrain::Second;
    contact.call = call;
    const std::string_view band = TrimBlanks(record[AdifField::Band]);
    const std::string_view freq = record[AdifField::Freq];
    contact.band = band.empty() && !freq.empty() ? BandOfFrequency(freq) : band;
    contact.mode = TrimBlanks(record[AdifField::Mode]);
    m_exchangeWords.clear();
    std::size_t exchangeFields = 0;
    for (std::size_t at = 0; at < record.orderCount && exchangeFields < kExchangeFieldsKept; ++at) {
      if (IsExchangeField(record.order[at].field)) {
        AppendExchangeWords(m_exchangeWords, record.order[at].data);
        ++exchangeFields;
      }
    }
    if (exchangeFields > 0) {
      contact.exchange = m_exchangeWords;
    }
  }

  StationLog Take(const AdifScan& scan) {
    m_log.characterLengths = scan.characterLengths;
    return std::move(m_log);
  }

 private:
  void Unread(const AdifRecord& record, std::string why) {
    m_log.unread.push_back({m_lines.LineAt(record.start), std::move(why)});
  }

  // The records of a log mostly share their date, so it is worked out once.
  std::optional<std::int64_t> MidnightOf(std::string_view date) {
    if (date != m_lastDate) {
      m_lastDate = date;
      m_lastMidnight = ParseDateDigits(date);
    }
    return m_lastMidnight;
  }

  TextLines m_lines;
  std::string_view m_lastDate;
  std::optional<std::int64_t> m_lastMidnight;
  std::string m_exchangeWords;
  StationLog m_log;
};

}  // namespace

StationLog ReadAdif(std::string_view text, const std::string& file, const Pace& pace) {
  StationLogSink sink(text, file);
  try {
    const AdifScan scan = ReadAdifRecords(text, sink, pace);
    return sink.Take(scan);
  } catch (const AdifFault& fault) {
    throw UnusableInput(file, fault.Line(), fault.what());
  }
}

}  // namespace reconcile

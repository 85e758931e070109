#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "base/pace.h"

// The records of an ADIF file in the tag format: fields "<NAME:LENGTH>data" or
// "<NAME:LENGTH:TYPE>data". A name is any text without a comma, a colon, angle or curly brackets,
// a line end, or a blank at either end, in any case; whatever comes before <EOH> is the header and
// is skipped; a record ends at <EOR>; text between fields and fields other than the known ones
// (AdifField) are skipped by their length. The one reader of ADIF's tags: reconcile's logs and the
// replay's contest logs are both read through it.
//
// Lengths count bytes; where a length read as bytes ends inside a UTF-8 character, or read as
// characters ends just before the next tag while read as bytes it does not, it is read as
// characters, and such fields are counted in AdifScan::characterLengths.
//
// A record with a field whose data runs into a known tag that follows (its length is too long, as
// when it counts CR LF line ends the file no longer has) is handed on with its unreadCause set
// (and knownFieldRanOver when that field is one of AdifField): reading goes on at the first known
// tag inside that data. After the last <EOR>, fields that hold no CALL, QSO_DATE or TIME_ON (an
// end-of-file marker) are ignored.
//
// Throws AdifFault with the line for a bad tag or length, or a file that ends inside a record (cut
// off).

// The fields read; every other field is skipped.
enum class AdifField : std::uint8_t {
  Call,
  QsoDate,
  TimeOn,
  Band,
  Freq,
  Mode,
  Submode,
  StationCallsign,
  Operator,
  RstRcvd,
  Srx,
  SrxString,
  Cqz,
  Ituz,
  State,
  VeProv,
  ArrlSect,
  Class,
  Check,
  Precedence,
  Name,
  Gridsquare,
  RstSent,
  Stx,
  StxString,
};
inline constexpr std::size_t kAdifFields = 25;
static_assert(static_cast<std::size_t>(AdifField::StxString) + 1 == kAdifFields);
static_assert(kAdifFields <= 32, "AdifRecord::present has a bit for each field");

// The known fields after the first kAdifOrderKept of a record are not kept in its order.
inline constexpr std::size_t kAdifOrderKept = 32;

struct AdifFieldData {
  AdifField field = AdifField::Call;
  std::string_view data;
};

// One record: each known field's data (the last one where a field comes twice), and the known
// fields in the record's order, with their data.
struct AdifRecord {
  std::size_t start = 0;  // the offset of its first field's tag
  int number = 0;         // among the file's records, from 1
  std::string_view unreadCause;
  bool knownFieldRanOver = false;
  std::uint32_t present = 0;  // a bit for each AdifField the record holds
  std::array<std::string_view, kAdifFields> data;
  std::array<AdifFieldData, kAdifOrderKept> order;
  std::size_t orderCount = 0;

  bool Has(AdifField field) const { return (present >> static_cast<unsigned>(field)) & 1U; }
  // The field's data as written; empty when the record lacks it.
  std::string_view operator[](AdifField field) const {
    return Has(field) ? data[static_cast<std::size_t>(field)] : std::string_view();
  }
};

class AdifRecordSink {
 public:
  virtual ~AdifRecordSink() = default;
  virtual void TakeRecord(const AdifRecord& record) = 0;
};

struct AdifScan {
  int records = 0;
  std::int64_t characterLengths = 0;  // fields whose length counted characters, not bytes
};

// A file that cannot be read as ADIF: the line (from 1) and why.
class AdifFault : public std::runtime_error {
 public:
  AdifFault(int line, const std::string& why) : std::runtime_error(why), m_line(line) {}
  int Line() const { return m_line; }

 private:
  int m_line;
};

// Hands each record to the sink, in the file's order. The pace is told the bytes gone through.
AdifScan ReadAdifRecords(std::string_view text, AdifRecordSink& sink, const Pace& pace = {});

// The line (from 1) of offsets asked for mostly in order: the count goes on from the last one.
class TextLines {
 public:
  explicit TextLines(std::string_view text) : m_text(text) {}
  int LineAt(std::size_t offset);

 private:
  std::string_view m_text;
  std::size_t m_countedTo = 0;
  int m_line = 1;
};

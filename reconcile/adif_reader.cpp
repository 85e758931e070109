#include "reconcile/adif_reader.h"

#include <algorithm>
#include <optional>

#include "base/text.h"
#include "base/utc_time.h"

namespace reconcile {

namespace {

constexpr std::size_t kMaxLengthDigits = 9;

bool IsDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The fields of the record being read.
struct PendingRecord {
  int line = 0;  // where its first field is; 0 while it has none
  std::optional<std::string> call;
  std::optional<std::string> date;
  std::optional<std::string> time;
  std::string band;
  std::string mode;
};

class AdifParser {
 public:
  AdifParser(std::string_view text, const std::string& file) : m_text(text), m_file(file) {}

  std::vector<LoggedContact> Read() {
    while (FindTag()) {
      const std::size_t tagStart = m_at;
      const std::size_t close = m_text.find('>', m_at);
      if (close == std::string_view::npos) {
        Fail("a tag is not closed with '>' (is the file cut off?)");
      }
      const std::string_view tag = m_text.substr(m_at + 1, close - m_at - 1);
      m_at = close + 1;
      const std::size_t colon = tag.find(':');
      const std::string name = AsciiUpper(tag.substr(0, colon));
      if (name.empty() || name.find_first_of(" <\r\n") != std::string::npos) {
        m_at = tagStart;
        Fail("a bad tag '<" + std::string(tag.substr(0, 40)) + ">'");
      }
      if (colon == std::string_view::npos) {
        TakeMarker(name);
        continue;
      }
      std::string_view lengthText = tag.substr(colon + 1);
      lengthText = lengthText.substr(0, lengthText.find(':'));
      if (!IsDigits(lengthText) || lengthText.size() > kMaxLengthDigits) {
        m_at = tagStart;
        Fail("the field " + name + " has a bad length '" + std::string(lengthText.substr(0, 20)) +
             "'");
      }
      const std::size_t length = std::stoul(std::string(lengthText));
      if (length > m_text.size() - m_at) {
        m_at = tagStart;
        Fail("the field " + name + " runs past the end of the file (is the file cut off?)");
      }
      TakeField(name, m_text.substr(m_at, length), tagStart);
      m_at += length;
    }
    if (m_record.line > 0) {
      throw UnusableInput(m_file, m_record.line,
                          "the last record has no <EOR> (is the file cut off?)");
    }
    return std::move(m_contacts);
  }

 private:
  bool FindTag() {
    m_at = m_text.find('<', m_at);
    return m_at != std::string_view::npos;
  }

  // Offsets are asked for in order, so the count goes on from the last one.
  int LineAt(std::size_t offset) {
    if (offset < m_countedTo) {
      m_countedTo = 0;
      m_line = 1;
    }
    m_line +=
        static_cast<int>(std::count(m_text.begin() + static_cast<std::ptrdiff_t>(m_countedTo),
                                    m_text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
    m_countedTo = offset;
    return m_line;
  }

  [[noreturn]] void Fail(const std::string& what) {
    throw UnusableInput(m_file, LineAt(m_at), what);
  }

  void TakeMarker(const std::string& name) {
    if (name == "EOH") {
      m_record = {};  // the header's fields
    } else if (name == "EOR") {
      if (m_record.line > 0) {
        Finish();
      }
      m_record = {};
    }
    // Any other tag without a length carries no data and is skipped.
  }

  void TakeField(const std::string& name, std::string_view data, std::size_t tagStart) {
    if (m_record.line == 0) {
      m_record.line = LineAt(tagStart);
    }
    if (name == "CALL") {
      m_record.call = std::string(TrimBlanks(data));
    } else if (name == "QSO_DATE") {
      m_record.date = std::string(data);
    } else if (name == "TIME_ON") {
      m_record.time = std::string(data);
    } else if (name == "BAND") {
      m_record.band = std::string(TrimBlanks(data));
    } else if (name == "MODE") {
      m_record.mode = std::string(TrimBlanks(data));
    }
  }

  void Finish() {
    const int line = m_record.line;
    if (!m_record.call || m_record.call->empty()) {
      throw UnusableInput(m_file, line, "a record without a CALL");
    }
    const auto midnight = m_record.date ? ParseDateDigits(*m_record.date) : std::nullopt;
    if (!midnight) {
      throw UnusableInput(m_file, line,
                          "the record of " + *m_record.call + " has no QSO_DATE like 20261217");
    }
    const auto timeOfDay = m_record.time ? ParseTimeDigits(*m_record.time) : std::nullopt;
    if (!timeOfDay) {
      throw UnusableInput(
          m_file, line, "the record of " + *m_record.call + " has no TIME_ON like 0405 or 040506");
    }
    const bool minuteOnly = m_record.time->size() == 4;
    m_contacts.push_back({*midnight + *timeOfDay, minuteOnly, std::move(*m_record.call),
                          std::move(m_record.band), std::move(m_record.mode)});
  }

  std::string_view m_text;
  const std::string& m_file;
  std::size_t m_at = 0;
  std::size_t m_countedTo = 0;
  int m_line = 1;
  PendingRecord m_record;
  std::vector<LoggedContact> m_contacts;
};

}  // namespace

std::vector<LoggedContact> ReadAdif(std::string_view text, const std::string& file) {
  return AdifParser(text, file).Read();
}

}  // namespace reconcile

/*
 * Turns logged contacts into ADIF text and keeps one growing file per station. Header, records and
 * whole logs are all built from AppendField, so they share one tag format. Open must come before
 * Append and Clear: it fills m_logs in the network's index order, and the other two find a
 * station's file by that index. A null handle in a LogFile marks a file that was given up, and
 * m_error keeps the first failure.
 */
#include "stationsim/adif_log.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "base/text.h"
#include "base/utc_time.h"

namespace stationsim {

namespace {

// The tag carries the value's length in bytes, so a reader finds the value's end by counting: CALL
// with K1ABC gives "<CALL:5>K1ABC ". The closing blank lies outside the count.
void AppendField(std::string& text, std::string_view name, std::string_view value) {
  text.append("<").append(name).append(":").append(std::to_string(value.size())).append(">");
  text.append(value).append(" ");
}

constexpr std::size_t kMaxNumberDigits = 9;

bool IsNumberField(std::string_view text) {
  return !text.empty() && text.size() <= kMaxNumberDigits &&
         std::all_of(text.begin(), text.end(), IsAsciiDigit);
}

void AppendExchange(std::string& text, std::string_view exchange, AdifExchange fields) {
  const FirstWord report = SplitFirstWord(exchange);
  AppendField(text, "RST_RCVD", report.word);
  if (report.rest.empty()) {
    return;
  }
  // With Cqz, "599 05" leaves the rest "05" and gives <CQZ:2>05; "599 05 NH" leaves "05 NH", which
  // is not all digits, and goes to SRX_STRING.
  if (fields == AdifExchange::Cqz && IsNumberField(report.rest)) {
    AppendField(text, "CQZ", report.rest);
  } else if (fields == AdifExchange::Srx && IsNumberField(report.rest)) {
    AppendField(text, "SRX", report.rest);
  } else {
    AppendField(text, "SRX_STRING", report.rest);
  }
}

}  // namespace

std::string AdifHeaderText(std::string_view stationName) {
  std::string text = "Log of station ";
  text.append(stationName).append(", written by stationsim\r\n");
  AppendField(text, "ADIF_VER", "3.1.4");
  AppendField(text, "PROGRAMID", "stationsim");
  return text.append("<EOH>\r\n");
}

std::string AdifRecordText(const LoggedContact& contact, std::int64_t utcStartMs,
                           AdifExchange exchangeFields) {
  // Date and time both come from this one sum, so a contact made after UTC midnight gets the new
  // day's date.
  const std::int64_t utcMs = utcStartMs + contact.ms;
  std::string text;
  AppendField(text, "CALL", contact.call);
  AppendField(text, "QSO_DATE", UtcDateDigits(utcMs));
  AppendField(text, "TIME_ON", UtcTimeDigits(utcMs));
  AppendField(text, "BAND", contact.band + "m");
  AppendField(text, "MODE", contact.mode);
  if (!contact.exchange.empty()) {
    AppendExchange(text, contact.exchange, exchangeFields);
  }
  return text.append("<EOR>\r\n");
}

std::string AdifLogText(std::string_view stationName, const Station& station,
                        std::int64_t utcStartMs, AdifExchange exchangeFields) {
  std::string text = AdifHeaderText(stationName);
  for (const LoggedContact& contact : station.Unsettled()) {
    text += AdifRecordText(contact, utcStartMs, exchangeFields);
  }
  return text;
}

std::string AdifFileName(std::string_view stationName) {
  std::string name(stationName);
  for (char& c : name) {
    // strchr also finds the terminating NUL of its list, so a NUL byte within the name becomes "_"
    // as well.
    if (std::strchr("\\/:*?\"<>|", c) != nullptr) {
      c = '_';
    }
  }
  return name + ".adi";
}

bool AdifLogFiles::Open(const std::string& folder, const StationNetwork& network) {
  std::error_code made;
  std::filesystem::create_directories(folder, made);
  // The error code is tested rather than the return value, which is also false when the folder
  // already exists.
  if (made) {
    m_error = "cannot make the folder '" + folder + "' for the ADIF logs: " + made.message();
    return false;
  }
  m_logs.resize(network.Size());
  for (std::size_t index = 0; index < network.Size(); ++index) {
    LogFile& log = m_logs[index];
    log.name = network.Name(index);
    log.path = folder + "/" + AdifFileName(log.name);
    Start(log);
  }
  return m_error.empty();
}

void AdifLogFiles::Append(std::size_t index, const LoggedContact& contact) {
  if (index < m_logs.size()) {
    Write(m_logs[index], AdifRecordText(contact, m_utcStartMs, m_exchangeFields));
  }
}

void AdifLogFiles::Clear(std::size_t index) {
  // A file that was given up has no handle and is not started again here.
  if (index < m_logs.size() && m_logs[index].file) {
    Start(m_logs[index]);
  }
}

void AdifLogFiles::Start(LogFile& log) {
  // Lets go of the old handle before the same path is opened again; "wb" then empties the file.
  log.file.reset();
  // Binary, so that the lines end with CR LF as written on every system.
  log.file.reset(std::fopen(log.path.c_str(), "wb"));
  if (!log.file) {
    Fail(log);
    return;
  }
  Write(log, AdifHeaderText(log.name));
}

void AdifLogFiles::Write(LogFile& log, std::string_view text) {
  std::FILE* file = log.file.get();
  if (file == nullptr) {
    return;
  }
  // fwrite may only fill the buffer, so an error such as a full disk can first show at fflush;
  // both are checked.
  if (std::fwrite(text.data(), 1, text.size(), file) != text.size() || std::fflush(file) != 0) {
    Fail(log);
  }
}

void AdifLogFiles::Fail(LogFile& log) {
  // The message is built before the reset below, because closing the file can change errno.
  if (m_error.empty()) {
    m_error = "cannot write the ADIF log '" + log.path + "': " + std::strerror(errno);
  }
  log.file.reset();
}

}  // namespace stationsim

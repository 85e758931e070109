#include "stationsim/adif_log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

#include "base/file_bytes.h"
#include "base/utc_time.h"

namespace stationsim {

namespace {

void AppendField(std::string& text, std::string_view name, std::string_view value) {
  text.append("<").append(name).append(":").append(std::to_string(value.size())).append(">");
  text.append(value).append(" ");
}

}  // namespace

std::string AdifLogText(std::string_view stationName, const Station& station,
                        std::int64_t utcStartMs) {
  std::string text = "Log of station ";
  text.append(stationName).append(", written by stationsim\r\n");
  AppendField(text, "ADIF_VER", "3.1.4");
  AppendField(text, "PROGRAMID", "stationsim");
  text.append("<EOH>\r\n");
  for (const LoggedContact& contact : station.WholeLog()) {
    const std::int64_t utcMs = utcStartMs + contact.ms;
    AppendField(text, "CALL", contact.call);
    AppendField(text, "QSO_DATE", UtcDateDigits(utcMs));
    AppendField(text, "TIME_ON", UtcTimeDigits(utcMs));
    AppendField(text, "BAND", contact.band + "m");
    AppendField(text, "MODE", contact.mode);
    text.append("<EOR>\r\n");
  }
  return text;
}

std::string AdifFileName(std::string_view stationName) {
  std::string name(stationName);
  for (char& c : name) {
    if (std::strchr("\\/:*?\"<>|", c) != nullptr) {
      c = '_';
    }
  }
  return name + ".adi";
}

bool WriteAdifLogs(const std::string& folder, const StationNetwork& network,
                   std::int64_t utcStartMs, std::string& error) {
  std::error_code made;
  std::filesystem::create_directories(folder, made);
  if (made) {
    error = "cannot make the folder '" + folder + "' for the ADIF logs: " + made.message();
    return false;
  }
  bool written = true;
  for (std::size_t index = 0; index < network.Size(); ++index) {
    const std::string path = folder + "/" + AdifFileName(network.Name(index));
    const std::string text = AdifLogText(network.Name(index), network.At(index), utcStartMs);
    const bool ok = WriteFileBytes(path, text);
    if (!ok && written) {
      error = "cannot write the ADIF log '" + path + "': " + std::strerror(errno);
    }
    written = written && ok;
  }
  return written;
}

}  // namespace stationsim

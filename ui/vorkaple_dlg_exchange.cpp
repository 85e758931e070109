// The control window's part in the exchange: the country file, read when a run with the zone
// exchange first starts and kept for the next, and the zones the Monkeys ask for.

#include "ui/vorkaple_dlg.h"

int CVorkapleDlg::CqZone(std::string_view callsign) {
  return m_countryFile ? m_countryFile->CqZone(callsign) : 0;
}

bool CVorkapleDlg::ReadyForExchange() {
  // A replay types the logged exchange: no zone is looked up.
  if (m_exchange != ExchangeKind::Zone || m_countryFile || m_replay) return true;
  CountryFileLoad load = LoadCountryFile(m_databasesDir);
  if (!load.found || load.file.Empty()) {
    AppendLog(std::string("Can't start: the zone exchange needs the country file cty.dat, ") +
              (load.found ? "and " + load.path + " holds no zone it could read."
                          : "and it is not in " + load.path + ".") +
              " Put cty.dat beside MASTER.SCP, or choose another exchange.");
    return false;
  }
  if (load.unreadLines > 0) {
    AppendLog(std::to_string(load.unreadLines) + " lines of " + load.path +
              " could not be read and were left out; the first: " + load.firstUnread);
  }
  AppendLog("Country file " + load.path + " read.");
  m_countryFile = std::move(load.file);
  return true;
}

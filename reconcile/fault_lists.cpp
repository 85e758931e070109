/*
 * Shortens a result's fault lists for the reports and writes the full lists as CSV rows. Rows
 * gather in m_rows, which Write hands to the file and empties, during a long log and at the end of
 * each Add. A failed write does not stop the check: its error number stays in m_writeError until
 * Close turns it into a message.
 */
#include "reconcile/fault_lists.h"

#include <cerrno>
#include <cstring>

#include "base/utc_time.h"
#include "journal/journal_format.h"
#include "reconcile/printable.h"
#include "reconcile/text_report.h"

namespace reconcile {

namespace {

template <typename List>
void Limit(List& list, std::size_t limit, std::int64_t& unlisted) {
  if (list.size() <= limit) return;
  // Added to, not set, so limiting a result again keeps the earlier count. A list of 1500 with a
  // limit of 1000 adds 500.
  unlisted += static_cast<std::int64_t>(list.size() - limit);
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(limit), list.end());
  // Erasing alone would keep the list's full capacity allocated.
  list.shrink_to_fit();
}

// The columns every row begins with, up to the callsign.
void AppendRowStart(std::string& rows, const LogResult& result, std::string_view kind,
                    std::int64_t utcMs, const std::string& station, const std::string& call) {
  AppendCsvField(rows, Printable(result.label));
  rows += ',';
  AppendCsvField(rows, Printable(result.station));
  rows.append(1, ',').append(kind).append(1, ',');
  AppendUtcIsoText(rows, SplitUtcMs(utcMs));
  rows += ',';
  AppendCsvField(rows, Printable(station));
  rows += ',';
  AppendCsvField(rows, Printable(call));
}

// The four columns after the callsign.
void AppendRowEnd(std::string& rows, const std::string& asLogged, const std::string& typedOn,
                  const std::string& loggedOn, const std::string& timeLogged) {
  // Empty fields still get their comma, so every row has the header's ten columns. The texts are
  // written as given apart from CSV quoting; callers apply Printable where it is needed.
  for (const std::string* field : {&asLogged, &typedOn, &loggedOn, &timeLogged}) {
    rows += ',';
    AppendCsvField(rows, *field);
  }
  rows += "\r\n";
}

// The rows of a result, handed to flush whenever they pass a megabyte: a log can have a
// million.
template <typename Flush>
void AppendDetailRows(std::string& rows, const LogResult& result, Flush flush) {
  // Tested after each whole row, so rows passes this size by one row at most, provided that flush
  // empties it.
  constexpr std::size_t kPiece = 1 << 20;
  for (const TypedContact& contact : result.missing) {
    AppendRowStart(rows, result, "missing", contact.utcMs, contact.station, contact.call);
    AppendRowEnd(rows, "", "", "", "");
    if (rows.size() > kPiece) flush();
  }
  for (const GarbledContact& garbled : result.garbled) {
    const TypedContact& typed = garbled.typed;
    AppendRowStart(rows, result, "garbled", typed.utcMs, typed.station, typed.call);
    AppendRowEnd(rows, Printable(garbled.logged.call), "", "", "");
    if (rows.size() > kPiece) flush();
  }
  for (const MisfiledContact& misfiled : result.misfiled) {
    const TypedContact& typed = misfiled.typed;
    AppendRowStart(rows, result, "misfiled", typed.utcMs, typed.station, typed.call);
    AppendRowEnd(rows, "", BandAndMode(typed.band, typed.mode),
                 BandAndMode(misfiled.logged.band, misfiled.logged.mode), "");
    if (rows.size() > kPiece) flush();
  }
  for (const ExchangeContact& exchange : result.exchange) {
    const TypedContact& typed = exchange.typed;
    AppendRowStart(rows, result, "exchange", typed.utcMs, typed.station, typed.call);
    AppendRowEnd(rows, "", Printable(typed.exchange), Printable(exchange.logged.exchange), "");
    if (rows.size() > kPiece) flush();
  }
  for (const PartialEntryLogged& partial : result.partialEntries) {
    const AbandonedEntry& entry = partial.abandoned;
    AppendRowStart(rows, result, "partial entry", entry.utcMs, entry.station, entry.text);
    // The only kind that fills the last column: the time in the row's start is when the entry was
    // taken back, this one is the log's.
    AppendRowEnd(rows, "", "", "", UtcIsoText(partial.logged.utcMs));
    if (rows.size() > kPiece) flush();
  }
}

std::string CloseError(const std::string& path, int error) {
  return "cannot write '" + Printable(path) + "': " + std::strerror(error);
}

}  // namespace

// Cuts the lists in place, so a result must go to DetailsFile::Add before this for the file to
// hold every contact.
void LimitLists(LogResult& result, std::size_t limit) {
  Limit(result.missing, limit, result.unlisted.missing);
  Limit(result.garbled, limit, result.unlisted.garbled);
  Limit(result.misfiled, limit, result.unlisted.misfiled);
  Limit(result.partialEntries, limit, result.unlisted.partialEntries);
  Limit(result.exchange, limit, result.unlisted.exchange);
}

bool DetailsFile::Open(const std::string& path, std::string& error) {
  m_path = path;
  // Binary mode keeps the rows' CRLF as written on systems that translate line ends.
  m_file.reset(std::fopen(path.c_str(), "wb"));
  if (!m_file) {
    error = CloseError(path, errno);
    return false;
  }
  // Only buffered here: the header reaches the file with the first Write.
  m_rows = kDetailsHeader;
  return true;
}

void DetailsFile::Add(const LogResult& result) {
  if (!m_file) return;
  AppendDetailRows(m_rows, result, [this] { Write(); });
  Write();
}

void DetailsFile::Write() {
  // After one failure nothing more is written, but the rows are still dropped so that memory does
  // not grow.
  if (m_writeError == 0 &&
      std::fwrite(m_rows.data(), 1, m_rows.size(), m_file.get()) != m_rows.size()) {
    m_writeError = errno;
  }
  m_rows.clear();
}

bool DetailsFile::Close(std::string& error) {
  if (!m_file) return true;
  // Writes the header when no log was added.
  Write();
  // Released first, so that the Closer does not close the file a second time. The close flushes
  // what the library still buffers, so a full disk may show only here.
  const bool closed = std::fclose(m_file.release()) == 0;
  // An earlier write error is kept, as it is the first cause.
  if (m_writeError == 0 && !closed) m_writeError = errno;
  if (m_writeError != 0) error = CloseError(m_path, m_writeError);
  return m_writeError == 0;
}

}  // namespace reconcile

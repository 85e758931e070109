/*
 * Lays a session's writes over the file's settings: WriteString fills only m_written, which
 * GetString searches before asking the file.
 */
#include "settings/session_profile_store.h"

std::string SessionProfileStore::GetString(const char* section, const char* key,
                                           const char* defaultValue) {
  if (const auto written = m_written.find({section, key}); written != m_written.end()) {
    // Cut on reading to keep ProfileStore's length limit for values from memory too.
    return written->second.substr(0, kMaxValueLength);
  }
  return m_file.GetString(section, key, defaultValue);
}

void SessionProfileStore::WriteString(const char* section, const char* key, const char* value) {
  m_written[{section, key}] = value;
}

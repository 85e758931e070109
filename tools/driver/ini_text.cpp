/*
 * Appends each setting as its own line; a repeated key appears twice.
 */
#include "tools/driver/ini_text.h"

namespace driver {

IniText& IniText::Key(std::string_view key, std::string_view value) {
  m_keys.append(key).append(1, '=').append(value).append("\r\n");
  return *this;
}

}  // namespace driver

#include "settings/setting_values.h"

#include "base/scan_integer.h"

std::int32_t ParseSettingInt(std::string_view text) { return ScanInteger(text).value_or(0); }

std::int32_t ParseSettingBool(std::string_view text) { return text == "0" ? 0 : 1; }

std::string FormatSettingInt(std::int32_t value) { return std::to_string(value); }

// Any text as a stored setting: numbers must read as the C library's strtoll reads them, held to
// the 32-bit range, flags as 0 only for "0", and a window place as one that reads back the same.
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include "settings/setting_keys.h"
#include "settings/setting_values.h"
#include "settings/settings_store.h"
#include "support/fake_profile_store.h"

namespace {

std::int32_t StrtollInt(const std::string& text) {
  errno = 0;
  const long long wide = std::strtoll(text.c_str(), nullptr, 10);
  constexpr long long kMin = std::numeric_limits<std::int32_t>::min();
  constexpr long long kMax = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(wide < kMin ? kMin : wide > kMax ? kMax : wide);
}

void Require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool keysReady = (InitSettingKeys(), true);
  (void)keysReady;

  const std::string raw(reinterpret_cast<const char*>(data), size);
  // The profile functions deal in NUL-terminated texts.
  const std::string text = raw.c_str();
  Require(ParseSettingInt(raw) == StrtollInt(text));
  if (const auto place = ParseWindowPlace(raw)) {
    Require(place->width > 0 && place->height > 0);
    Require(ParseWindowPlace(FormatWindowPlace(*place)) == place);
  }

  FakeProfileStore profile;
  SettingsStore store(profile);
  store.WriteSetting(SETTING_NUMBER, text);
  store.WriteSetting(SETTING_RANDOMBAND, text);
  const std::string stored = text.substr(0, ProfileStore::kMaxValueLength);
  std::int32_t number = 12345;
  std::int32_t flag = 12345;
  store.ReadSettingInt(SETTING_NUMBER, number);
  store.ReadSettingBool(SETTING_RANDOMBAND, flag);
  Require(number == StrtollInt(stored));
  Require(flag == (stored == "0" ? 0 : 1));
  return 0;
}

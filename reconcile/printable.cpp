/*
 * Rewrites text byte by byte so that control characters become visible escapes.
 */
#include "reconcile/printable.h"

namespace reconcile {

std::string Printable(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string shown;
  shown.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= ' ' && byte != 127) {
      shown.push_back(c);
    } else if (c == '\r') {
      shown += "\\r";
    } else if (c == '\n') {
      shown += "\\n";
    } else if (c == '\t') {
      shown += "\\t";
    } else {
      // The high half of the byte, then the low one: 27 is 1 and 11, which gives "\x1B".
      shown.append("\\x").append(1, kHex[byte >> 4]).append(1, kHex[byte & 15]);
    }
  }
  return shown;
}

}  // namespace reconcile

// Any bytes as an ADIF log: the reader returns contacts or refuses the file with a message naming
// it and a line inside it; it never crashes, hangs or reads outside the input.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "reconcile/adif_log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const reconcile::StationLog log = reconcile::ReadAdif(text, "f.adi");
    for (const reconcile::LoggedContact& contact : log.contacts) {
      if (contact.call.empty() || contact.call.front() == ' ' || contact.call.back() == ' ' ||
          !reconcile::InReadableYears(contact.utcMs)) {
        std::fprintf(stderr, "a call with end blanks or none, or a time out of range\n");
        std::abort();
      }
    }
    for (const reconcile::UnreadRecord& unread : log.unread) {
      if (unread.line < 1 || unread.why.empty()) {
        std::fprintf(stderr, "an unread record without its line or reason\n");
        std::abort();
      }
    }
  } catch (const reconcile::UnusableInput& unusable) {
    const std::string message = unusable.what();
    if (!message.starts_with("f.adi:") || message.find('\n') != std::string::npos) {
      std::fprintf(stderr, "message without the file or on more than one line: %s\n",
                   message.c_str());
      std::abort();
    }
  }
  return 0;
}

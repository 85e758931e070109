// Any bytes as an ADIF log: the reader returns contacts or refuses the file with a message naming
// it and a line inside it; it never crashes, hangs or reads outside the input.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "reconcile/adif_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    for (const reconcile::LoggedContact& contact : reconcile::ReadAdif(text, "f.adi")) {
      if (contact.call.empty() || contact.call.front() == ' ' || contact.call.back() == ' ') {
        std::fprintf(stderr, "a call with end blanks or none\n");
        std::abort();
      }
    }
  } catch (const reconcile::UnusableInput& unusable) {
    const std::string message = unusable.what();
    if (!message.starts_with("f.adi:")) {
      std::fprintf(stderr, "message without the file: %s\n", message.c_str());
      std::abort();
    }
  }
  return 0;
}

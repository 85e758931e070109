// Any station name and any window title: the title test must agree with the plain reference. The
// input is the name, a line feed, then the title; a first byte of 'T' puts "TL -" before the title
// so that most inputs get past the prefix.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/monkey.h"
#include "engine/target_match.h"
#include "support/reference_title_match.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find('\n');
  if (split == std::string::npos) return 0;
  const std::string tag = MakeTag(input.substr(0, split));
  std::string title = input.substr(split + 1);
  if (!title.empty() && title[0] == 'T') title = "TL -" + title.substr(1);
  if (TitleMatchesTag(title, tag) != ReferenceTitleMatch(title, tag)) std::abort();
  return 0;
}

// Titles of the operator form, "TL -<free>[<name> op:<operator>]<tail>", with every part taken
// from the input (parts separated by line feeds: name, free text, operator, tail) and the blank,
// "op:" and closing bracket each present or replaced by the input's last byte. The title test
// must agree with the plain reference at every length around the form's bounds.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/monkey.h"
#include "engine/target_match.h"
#include "support/reference_title_match.h"

namespace {

std::vector<std::string> Parts(const std::string& input, std::size_t count) {
  std::vector<std::string> parts(count);
  std::size_t start = 0;
  for (std::size_t i = 0; i < count && start <= input.size(); ++i) {
    const std::size_t end = input.find('\n', start);
    parts[i] = input.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return parts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::uint8_t switches = data[0];
  const char stray = static_cast<char>(data[size - 1]);
  const std::vector<std::string> part =
      Parts(std::string(reinterpret_cast<const char*>(data) + 1, size - 2), 4);
  const std::string& name = part[0];
  const std::string tag = MakeTag(name);

  std::string title = "TL -" + part[1] + "[" + name;
  title += (switches & 1) ? std::string(1, stray) : " ";
  title += (switches & 2) ? std::string(1, stray) + "p:" : "op:";
  title += part[2];
  title += (switches & 4) ? std::string(1, stray) : "]";
  title += part[3];
  if (TitleMatchesTag(title, tag) != ReferenceTitleMatch(title, tag)) std::abort();
  return 0;
}

/*
 * Turns the global memory block behind a file drop into a list of ANSI paths. TakeDroppedFiles
 * locks the block and hands it with its size to ReadDropBlock, which copies the header out and
 * lets NameList split the names behind it, wide or narrow, within that size. A block that does not
 * parse yields no files and is not freed.
 */
#include "ui/win32_dropped_files.h"

#include <shellapi.h>
#include <shlobj.h>

#include <cstring>
#include <optional>
#include <string_view>

namespace {

std::string Narrow(std::wstring_view wide) {
  const int length = WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()),
                                         nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
  WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), text.data(), length,
                      nullptr, nullptr);
  return text;
}

// The names of a list of NUL-terminated names that ends with an empty one, all within the
// characters given; nothing when the list does not end there.
template <typename Char>
std::optional<std::vector<std::basic_string_view<Char>>> NameList(const Char* at,
                                                                  std::size_t chars) {
  std::vector<std::basic_string_view<Char>> names;
  std::basic_string_view<Char> rest(at, chars);
  while (true) {
    const std::size_t end = rest.find(Char{0});
    if (end == std::basic_string_view<Char>::npos) return std::nullopt;
    // An empty name ends the list: "a\0b\0\0" gives a and b, then a NUL at 0. The views point into
    // the caller's characters.
    if (end == 0) return names;
    names.push_back(rest.substr(0, end));
    rest.remove_prefix(end + 1);
  }
}

std::optional<std::vector<std::string>> ReadDropBlock(const BYTE* block, SIZE_T size) {
  DROPFILES header{};
  if (size < sizeof header) return std::nullopt;
  std::memcpy(&header, block, sizeof header);
  // pFiles counts from the block's start; keeping it below size leaves at least one byte and stops
  // the subtraction below from wrapping.
  if (header.pFiles < sizeof header || header.pFiles >= size) return std::nullopt;
  const BYTE* list = block + header.pFiles;
  const SIZE_T bytes = size - header.pFiles;
  std::vector<std::string> files;
  if (header.fWide) {
    // The block's memory is aligned; the list's offset may not be.
    std::wstring wide(bytes / sizeof(wchar_t), L'\0');
    // The division rounded down, so an odd last byte is dropped: 7 bytes give 3 characters.
    std::memcpy(wide.data(), list, wide.size() * sizeof(wchar_t));
    const auto names = NameList(wide.data(), wide.size());
    if (!names) return std::nullopt;
    for (const auto name : *names) files.push_back(Narrow(name));
  } else {
    const auto names = NameList(reinterpret_cast<const char*>(list), bytes);
    if (!names) return std::nullopt;
    for (const auto name : *names) files.emplace_back(name);
  }
  return files;
}

}  // namespace

std::vector<std::string> TakeDroppedFiles(WPARAM drop) {
  auto* handle = reinterpret_cast<HGLOBAL>(drop);
  const SIZE_T size = GlobalSize(handle);
  const auto* block = size == 0 ? nullptr : static_cast<const BYTE*>(GlobalLock(handle));
  if (block == nullptr) return {};
  const std::optional<std::vector<std::string>> files = ReadDropBlock(block, size);
  GlobalUnlock(handle);
  if (!files) return {};
  // Reached only with a parsed list, whose strings are copies and outlive the block.
  DragFinish(reinterpret_cast<HDROP>(drop));
  return *files;
}

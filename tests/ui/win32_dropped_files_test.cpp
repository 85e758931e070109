// The files of a WM_DROPFILES, from blocks made as the system makes them and from what another
// program could post instead.
#include "ui/win32_dropped_files.h"

#include <gtest/gtest.h>
#include <shlobj.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

// A drop's memory block: the header, then the list's bytes at offset (the header's end unless
// given), wide or not.
HGLOBAL DropBlock(const std::string& list, bool wide, DWORD offset = sizeof(DROPFILES)) {
  std::string bytes;
  if (wide) {
    for (const char c : list) bytes += std::string{c, '\0'};
  } else {
    bytes = list;
  }
  HGLOBAL block = GlobalAlloc(GHND, sizeof(DROPFILES) + bytes.size());
  auto* data = static_cast<char*>(GlobalLock(block));
  DROPFILES header{};
  header.pFiles = offset;
  header.fWide = wide ? TRUE : FALSE;
  std::memcpy(data, &header, sizeof header);
  std::memcpy(data + sizeof header, bytes.data(), bytes.size());
  GlobalUnlock(block);
  return block;
}

TEST(DroppedFilesTest, AWholeListIsTakenAndFreed) {
  for (const bool wide : {false, true}) {
    SCOPED_TRACE(wide ? "wide" : "narrow");
    HGLOBAL block = DropBlock("C:\\logs\\STN1.adi\0C:\\logs\\STN2.adif\0\0"s, wide);
    EXPECT_EQ(TakeDroppedFiles(reinterpret_cast<WPARAM>(block)),
              (std::vector<std::string>{"C:\\logs\\STN1.adi", "C:\\logs\\STN2.adif"}));
  }
}

TEST(DroppedFilesTest, WhatIsNoWholeListIsLeftAlone) {
  struct Row {
    const char* name;
    std::string list;
    DWORD offset;
  };
  const std::vector<Row> rows = {
      {"NoEmptyNameAtTheEnd", "C:\\logs\\STN1.adi\0C:\\logs\\STN2.adi"s, sizeof(DROPFILES)},
      {"ListBeyondTheBlock", "C:\\logs\\STN1.adi\0\0"s, 4096},
      {"ListInsideTheHeader", "C:\\logs\\STN1.adi\0\0"s, 4},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    HGLOBAL block = DropBlock(row.list, false, row.offset);
    EXPECT_TRUE(TakeDroppedFiles(reinterpret_cast<WPARAM>(block)).empty());
    // Still ours: a block that is no drop is not freed.
    EXPECT_NE(GlobalSize(block), 0u);
    GlobalFree(block);
  }
  // Numbers that are no memory block of this process.
  for (const WPARAM number : {WPARAM{0}, WPARAM{1}, WPARAM{0x12345678}}) {
    EXPECT_TRUE(TakeDroppedFiles(number).empty()) << number;
  }
}

}  // namespace

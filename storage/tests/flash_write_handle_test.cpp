// The write handle of a storage-memory file: where writes go, how the file
// grows, and that a write that cannot be done changes nothing.
#include <gtest/gtest.h>

#include <string>

#include "storage/files/flash_objects.h"
#include "storage/files/flash_write_handle.h"

namespace {

FlashFile FileOf(const std::string& bytes) {
  FlashFile file;
  file.data.assign(bytes.begin(), bytes.end());
  return file;
}

std::string FileBytes(const FlashFile& file) { return std::string(file.data.begin(), file.data.end()); }

TEST(FlashWriteHandle, OpensTheFileAtItsStartOrForAppending) {
  FlashFile file = FileOf("abcdef");
  {
    FlashWriteHandle handle(file, false);
    EXPECT_TRUE(file.open);
    EXPECT_EQ(handle.Position(), 0u);
    EXPECT_FALSE(handle.Written());
  }
  FlashWriteHandle append(file, true);
  EXPECT_EQ(append.Position(), 6u);
  EXPECT_EQ(append.Write("gh", 2, -1), 1);
  EXPECT_EQ(FileBytes(file), "abcdefgh");
  EXPECT_EQ(append.Position(), 8u);
  EXPECT_TRUE(append.Written());
}

TEST(FlashWriteHandle, WritesAtAPositionAndGrowsTheFile) {
  struct Case {
    std::string start;
    std::string data;
    int64_t position;
    std::string after;
    uint32_t next;
  };
  const Case cases[] = {
      // Ten bytes at 4 of a six-byte file: 14 bytes.
      {"abcdef", "0123456789", 4, "abcd0123456789", 14},
      {"abcdef", "XY", 1, "aXYdef", 3},
      {"abcdef", "XY", -1, "XYcdef", 2},  // at the current position
      {"ab", "Z", 4, std::string("ab\0\0Z", 5), 5},
      {"", "", 0, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.after);
    FlashFile file = FileOf(c.start);
    FlashWriteHandle handle(file, false);
    EXPECT_EQ(handle.Write(c.data.data(), static_cast<uint32_t>(c.data.size()), c.position), 1);
    EXPECT_EQ(FileBytes(file), c.after);
    EXPECT_EQ(handle.Position(), c.next);
  }
}

TEST(FlashWriteHandle, AWriteThatCannotBeDoneChangesNothing) {
  FlashFile file = FileOf("abcdef");
  FlashWriteHandle handle(file, false);
  ASSERT_EQ(handle.Write("x", 1, 2), 1);
  // Position + count past 2^32 - 1 overflows a 32-bit size.
  EXPECT_EQ(handle.Write("yz", 2, 0xFFFFFFFFll), 0);
  EXPECT_EQ(handle.Write("yz", 2, 0x100000000ll), 0);
  EXPECT_EQ(FileBytes(file), "abxdef");
  EXPECT_EQ(handle.Position(), 3u);
}

}  // namespace

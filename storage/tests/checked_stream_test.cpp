/*
 * Tests a file stream that stores integers as hex digits and raw blocks as they are, while keeping
 * an 8-bit sum of the bytes. Each test works in its own temporary folder, and the writing tests
 * look at the file only after Close. Failure cases check that an error persists, and that a failed
 * write leaves the previous file alone.
 */
#include "storage/files/checked_stream.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/files/files.h"
#include "testing/temp_folder.h"

namespace {

std::string Contents(const std::string& path) {
  std::string text;
  platform::ReadWholeFile(path, text);
  return text;
}

TEST(CheckedStream, WritesFixedWidthLowerCaseHexAndSumsValues) {
  qvtesting::TempFolder folder;
  std::string path = folder.Path("out");
  CheckedStream stream(path, true);
  ASSERT_TRUE(stream.IsGood());
  stream.WriteU16(2);
  EXPECT_EQ(stream.Sum(), 2);
  stream.WriteU32(524288);
  // 524288 is 0x00080000, so its bytes add 8 to the 2 already there.
  EXPECT_EQ(stream.Sum(), 10);
  stream.WriteU8(0xAB);
  stream.WriteRaw("xy", 2);
  stream.Close();
  ASSERT_TRUE(stream.IsGood());
  EXPECT_EQ(Contents(path), "000200080000abxy");
}

TEST(CheckedStream, FinishGivesTheTwosComplement) {
  qvtesting::TempFolder folder;
  CheckedStream stream(folder.Path("out"), true);
  stream.WriteU8(3);
  stream.WriteU8(255);
  // 3 + 255 = 258 leaves 2 in eight bits, and 256 - 2 = 254.
  EXPECT_EQ(stream.Finish(), 254);
}

TEST(CheckedStream, FailureIsStickyAndLeavesTheOldFile) {
  qvtesting::TempFolder folder;
  std::string path = folder.Path("out");
  ASSERT_TRUE(platform::WriteWholeFile(path, "old", 3));
  CheckedStream stream(path, true);
  stream.WriteU8(1);
  stream.WriteRaw("x", 0);  // a zero-length block fails the stream
  EXPECT_FALSE(stream.IsGood());
  uint8_t sum = stream.Sum();
  stream.WriteU32(0x01010101);
  // Four bytes of 1 would have added 4; a failed stream leaves its sum alone.
  EXPECT_EQ(stream.Sum(), sum);
  stream.Close();
  EXPECT_FALSE(stream.IsGood());
  EXPECT_EQ(Contents(path), "old");
}

TEST(CheckedStream, ReadsHexOfEitherCaseAfterWhiteSpace) {
  qvtesting::TempFolder folder;
  std::string path = folder.Path("in");
  // The two U8 values stand together without a separator, and the raw block follows the last hex
  // digit directly.
  const std::string text = "ffFF \n0002 00080000raw7";
  ASSERT_TRUE(platform::WriteWholeFile(path, text.data(), text.size()));
  CheckedStream stream(path, false);
  uint8_t a = 0, b = 0;
  uint16_t c = 0;
  uint32_t d = 0;
  char raw[3];
  ASSERT_TRUE(stream.ReadU8(a));
  ASSERT_TRUE(stream.ReadU8(b));
  ASSERT_TRUE(stream.ReadU16(c));
  ASSERT_TRUE(stream.ReadU32(d));
  EXPECT_EQ(a, 255);
  EXPECT_EQ(b, 255);
  EXPECT_EQ(c, 2);
  EXPECT_EQ(d, 524288u);
  // What remains is "raw7", counted in characters of the file.
  EXPECT_EQ(stream.Remaining(), 4u);
  // More raw bytes than the file holds fail without reading.
  EXPECT_FALSE(CheckedStream(path, false).ReadRaw(raw, 1000));
  ASSERT_TRUE(stream.ReadRaw(raw, 3));
  EXPECT_EQ(std::string(raw, 3), "raw");
  uint8_t e = 0;
  ASSERT_TRUE(stream.ReadU8(e));  // a single digit at the end of the file
  EXPECT_EQ(e, 7);
  // Raw characters enter the sum with their codes: the total of 857 leaves 89 in eight bits.
  EXPECT_EQ(stream.Sum(), static_cast<uint8_t>(255 + 255 + 2 + 8 + 'r' + 'a' + 'w' + 7));
  // Nothing is left to read, and this failure marks the whole stream as failed.
  EXPECT_FALSE(stream.ReadU8(e));
  EXPECT_FALSE(stream.IsGood());
}

TEST(CheckedStream, NonHexTextAndMissingFilesFail) {
  qvtesting::TempFolder folder;
  std::string path = folder.Path("in");
  ASSERT_TRUE(platform::WriteWholeFile(path, "zz", 2));
  CheckedStream stream(path, false);
  uint8_t value = 0;
  EXPECT_FALSE(stream.ReadU8(value));
  EXPECT_FALSE(CheckedStream(folder.Path("missing"), false).IsGood());
}

}  // namespace

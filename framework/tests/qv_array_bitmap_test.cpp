#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "framework/clipboard/qv_bitmap.h"
#include "storage/objects/qv_array.h"
#include "testing/memory_file_system.h"

namespace {

using qvtesting::MemoryReadFile;
using qvtesting::MemoryWriteFile;

TEST(QVArray, GrowsByAnEighthBetweenFourAnd1024) {
  QVArray first;
  ASSERT_TRUE(first.SetSize(1));
  EXPECT_EQ(first.Capacity(), 1);  // the first block is exact
  struct Case {
    int32_t size;
    int32_t capacity;
  };
  for (Case c : {Case{100, 112}, Case{16, 20}, Case{10000, 11024}}) {
    QVArray array;
    ASSERT_TRUE(array.SetSize(c.size));
    ASSERT_TRUE(array.Add(7));
    EXPECT_EQ(array.Size(), c.size + 1);
    EXPECT_EQ(array.Capacity(), c.capacity) << c.size;
    EXPECT_EQ(array.GetAt(c.size), 7u);
  }
}

TEST(QVArray, InsertRemoveAppendCopyAndDetach) {
  QVArray array;
  for (uintptr_t v = 1; v <= 5; ++v) array.Add(v);
  ASSERT_TRUE(array.InsertAt(7, 9, 3));  // beyond the end: grows to index + count
  ASSERT_EQ(array.Size(), 10);
  const uintptr_t grown[] = {1, 2, 3, 4, 5, 0, 0, 9, 9, 9};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(array.GetAt(i), grown[i]) << i;

  ASSERT_TRUE(array.InsertAt(1, 8, 2));  // a gap: the tail moves up
  EXPECT_EQ(array.Size(), 12);
  EXPECT_EQ(array.GetAt(0), 1u);
  EXPECT_EQ(array.GetAt(2), 8u);
  EXPECT_EQ(array.GetAt(3), 2u);
  array.RemoveAt(1, 2);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(array.GetAt(i), grown[i]) << i;
  array.RemoveAt(8, 50);  // a count past the end stops at the end
  EXPECT_EQ(array.Size(), 8);

  QVArray other;
  EXPECT_EQ(other.Append(array), 0);
  EXPECT_EQ(other.Append(other), 8);  // itself: nothing
  EXPECT_EQ(other.Size(), 8);
  QVArray copy;
  copy.Copy(other);
  EXPECT_EQ(copy.Size(), 8);
  EXPECT_EQ(copy.GetAt(7), 9u);
  copy.FreeExtra();
  EXPECT_EQ(copy.Capacity(), 8);
  std::unique_ptr<uintptr_t[]> block(copy.Detach());
  EXPECT_EQ(block[4], 5u);
  EXPECT_EQ(copy.Size(), 0);
  EXPECT_EQ(copy.Capacity(), 0);
}

// Bits from a picture drawn as text rows ('#' set, '.' clear).
void Paint(QVBitmap& bitmap, const std::vector<const char*>& rows) {
  for (size_t y = 0; y < rows.size(); ++y)
    for (size_t x = 0; rows[y][x] != 0; ++x) bitmap.SetPixel(static_cast<int32_t>(x), static_cast<int32_t>(y), rows[y][x] == '#');
}

std::vector<std::string> Picture(const QVBitmap& bitmap) {
  std::vector<std::string> rows;
  for (int32_t y = 0; y < bitmap.Height(); ++y) {
    std::string row;
    for (int32_t x = 0; x < bitmap.Width(); ++x) row += bitmap.GetPixel(x, y) ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

TEST(QVBitmap, CreateMakesOneBitRecordsWithEveryBitSet) {
  QVBitmap bitmap;
  ASSERT_TRUE(bitmap.Create(0, -3));
  EXPECT_EQ(bitmap.Width(), 1);
  EXPECT_EQ(bitmap.Height(), 1);
  EXPECT_EQ(bitmap.Record()->bits_per_pixel, 1);
  EXPECT_EQ(bitmap.Record()->data[0], 0xFF);
  ASSERT_TRUE(bitmap.Create(12, 3));
  EXPECT_EQ(bitmap.PlaneSize(), 6);
  EXPECT_FALSE(bitmap.Create(70000, 2));  // a record's sides are 16 bits
  EXPECT_EQ(bitmap.Width(), 12);
}

TEST(QVBitmap, ResizeKeepsTheTopLeftOverlapMasked) {
  QVBitmap bitmap(10, 2);
  std::memset(bitmap.Record()->data, 0, 4);
  bitmap.Record()->data[0] = 0xAF;  // pixels 0..3 "#.#." then 4..7 set
  bitmap.Record()->data[2] = 0x5F;
  ASSERT_TRUE(bitmap.Resize(4, 5));
  ASSERT_EQ(bitmap.Width(), 4);
  ASSERT_EQ(bitmap.Height(), 5);
  const uint8_t* plane = bitmap.Record()->data;
  EXPECT_EQ(plane[0], 0xA0);
  EXPECT_EQ(plane[1], 0x50);
  for (int row = 2; row < 5; ++row) EXPECT_EQ(plane[row], 0xFF) << row;  // as created
  QVBitmap empty;
  EXPECT_FALSE(empty.Resize(3, 3));
}

TEST(QVBitmap, FlipsAndInvert) {
  QVBitmap bitmap(12, 2);
  Paint(bitmap, {"##..#......#", "#..........."});
  const std::vector<std::string> original = Picture(bitmap);
  bitmap.FlipHorizontal();
  EXPECT_EQ(Picture(bitmap), (std::vector<std::string>{"#......#..##", "...........#"}));
  bitmap.FlipHorizontal();
  EXPECT_EQ(Picture(bitmap), original);
  bitmap.FlipVertical();
  EXPECT_EQ(Picture(bitmap)[0], original[1]);
  EXPECT_EQ(Picture(bitmap)[1], original[0]);

  QVBitmap row(5, 1);
  Paint(row, {"##..."});
  row.FlipVertical();
  EXPECT_EQ(Picture(row)[0], "##...");
  row.FlipHorizontal();
  EXPECT_EQ(Picture(row)[0], "...##");
  row.Invert();
  EXPECT_EQ(Picture(row)[0], "###..");
  EXPECT_EQ(row.Record()->data[0], 0xE7);  // the bits beyond the width are complemented too
}

TEST(QVBitmap, CopyRectCutsBitsAndSelectionsKeepTheRectangle) {
  QVBitmap source(6, 3);
  Paint(source, {"#.#.#.", ".#.#.#", "##..##"});
  QVBitmapSelection selection;
  selection.CopyRect(source, PegRect::Make(1, 1, 3, 2));
  EXPECT_EQ(Picture(selection), (std::vector<std::string>{"#.#", "#.."}));
  EXPECT_EQ(selection.Position().x, 1);
  EXPECT_EQ(selection.Position().y, 1);
  QVBitmap whole;
  whole.CopyRect(source, PegRect::Make(4, 4, 9, 6));  // the source's size: a clone
  EXPECT_EQ(Picture(whole), Picture(source));
  QVBitmap outside;
  outside.CopyRect(source, PegRect::Make(4, 2, 7, 2));  // past the source: stays set
  EXPECT_EQ(Picture(outside)[0], "####");
  QVBitmap copy(3, 3);
  copy.CopyFrom(source);
  EXPECT_EQ(Picture(copy), Picture(source));
}

TEST(QVBitmap, StoredFormRoundTripsWithModeThree) {
  QVBitmap bitmap(13, 5);
  Paint(bitmap, {"#............", ".#...........", "..###########", "#.#.#.#.#.#.#", "............."});
  MemoryWriteFile writer;
  bitmap.Write(writer, 3);
  writer.Open();
  bitmap.Write(writer, 3);
  ASSERT_TRUE(writer.IsOk());
  EXPECT_EQ(static_cast<uint8_t>(writer.Bytes()[0]) & 0x80, 0x80);  // compressed
  EXPECT_EQ(writer.Bytes()[1], 1);  // bits per pixel as in the record
  MemoryReadFile reader(writer.Bytes());
  QVBitmap back(2, 2);
  back.Read(reader);
  ASSERT_TRUE(reader.IsOk());
  EXPECT_EQ(Picture(back), Picture(bitmap));
  EXPECT_EQ(std::memcmp(back.Record()->data, bitmap.Record()->data, 10), 0);

  MemoryWriteFile emptyWriter;
  QVBitmap empty;
  emptyWriter.Open();
  empty.Write(emptyWriter, 3);
  EXPECT_EQ(emptyWriter.Bytes().substr(2, 4), std::string(4, '\0'));
  MemoryReadFile refused(std::string("\x40\x01\x01\0\x01\0\0\0\0\0\0\0\0\0\0\0\xFF", 17));
  back.Read(refused);
  EXPECT_TRUE(back.IsEmpty());
}

}  // namespace

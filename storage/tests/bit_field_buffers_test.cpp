// Bit fields packed most significant bit first into units of 1, 2 or 4
// bytes, and read back with the same widths.
#include <gtest/gtest.h>

#include <string>

#include "storage/stream/bit_field_buffers.h"

namespace {

struct ByteSink : QVFlagWriter {
  void WriteByte(uint8_t byte) override { bytes.push_back(static_cast<char>(byte)); }
  std::string bytes;
};

// Past its end it returns 0 and stops advancing, so a reader that asks for too much gets zeros.
struct ByteSource : QVFlagReader {
  explicit ByteSource(std::string b) : bytes(std::move(b)) {}
  uint8_t ReadByte() override { return at < bytes.size() ? static_cast<uint8_t>(bytes[at++]) : 0; }
  std::string bytes;
  size_t at = 0;
};

TEST(BitFieldBuffers, FieldsShareAByteAndTheUnitIsPaddedWithZeros) {
  ByteSink sink;
  QVBitFieldWriteBuffer bits(&sink);
  bits.SetUnit(4);
  bits.WriteBitsAligned(0xA, 4);
  bits.WriteBitsAligned(0x1, 2);
  bits.WriteBitsAligned(0x3, 2);
  bits.AlignToUnit();
  // The fields 1010, 01 and 11 join to 1010 0111 = 0xA7, and three zero bytes fill the unit of 4.
  // The explicit length is needed because a string literal alone would end at the first zero.
  EXPECT_EQ(sink.bytes, std::string("\xA7\0\0\0", 4));
}

TEST(BitFieldBuffers, AFieldThatDoesNotFitTheUnitStartsTheNextOne) {
  ByteSink sink;
  QVBitFieldWriteBuffer bits(&sink);
  bits.SetUnit(1);
  bits.WriteBitsAligned(0x3F, 6);
  bits.WriteBitsAligned(0x5, 3);
  bits.AlignToUnit();
  // Six ones and two padding bits give 0xFC. The 3-bit field finds only 2 bits left, so it opens
  // the next byte as 101 00000 = 0xA0.
  EXPECT_EQ(sink.bytes, std::string("\xFC\xA0", 2));

  // Unit 2: a 12-bit field after 6 bits does not fit the 10 left.
  ByteSink wide;
  QVBitFieldWriteBuffer words(&wide);
  words.SetUnit(2);
  words.WriteBitsAligned(0x3F, 6);
  words.WriteBitsAligned(0xABC, 12);
  words.AlignToUnit();
  // The first unit is 0x3F shifted up by 10 bits, 0xFC00; the second is 0xABC shifted up by 4,
  // 0xABC0.
  EXPECT_EQ(wide.bytes, std::string("\xFC\x00\xAB\xC0", 4));
}

TEST(BitFieldBuffers, ReadingMirrorsWritingForMixedWidthsAndUnits) {
  struct Field {
    uint32_t unit;
    uint32_t value;
    int width;
  };
  // Chosen so that some fields fill up a unit and others must move on: in unit 1, 6 bits do not
  // fit the 5 left, and in unit 2, 16 bits do not fit the 2 left.
  const Field fields[] = {{4, 0xA, 4}, {4, 1, 2}, {4, 3, 2}, {4, 0x1234, 13}, {4, 0x7F, 7}, {1, 5, 3},
                          {1, 0x3F, 6}, {1, 1, 1}, {2, 0xABC, 12}, {2, 0x3, 2}, {2, 0xFFFF, 16}, {4, 0, 1}};
  ByteSink sink;
  QVBitFieldWriteBuffer writer(&sink);
  // Each group of one unit size ends aligned, as documents write them.
  uint32_t unit = 0;
  for (const Field& f : fields) {
    if (f.unit != unit) {
      writer.AlignToUnit();
      writer.SetUnit(unit = f.unit);
    }
    writer.WriteBitsAligned(f.value, f.width);
  }
  writer.AlignToUnit();

  ByteSource source(sink.bytes);
  QVBitFieldReadBuffer reader(&source);
  unit = 0;
  for (const Field& f : fields) {
    if (f.unit != unit) {
      // Padding is skipped at the same places where the writer aligned; otherwise the next group
      // would be read from the wrong byte.
      reader.SkipToUnit();
      reader.SetUnit(unit = f.unit);
    }
    EXPECT_EQ(reader.ReadBitsAligned(f.width), f.value) << "width " << f.width;
  }
  reader.SkipToUnit();
  // The final padding counts as read too: 4 + 2 + 4 + 4 = 14 bytes.
  EXPECT_EQ(source.at, sink.bytes.size());
}

}  // namespace

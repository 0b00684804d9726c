// The stream codec: the encoder's exact output, round trips over load
// boundaries, mode switches and read sizes, the counting pass, and damaged
// compressed data.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "storage/stream/stream_codec.h"
#include "testing/memory_file_system.h"

namespace {

using qvtesting::MemoryReadFile;
using qvtesting::MemoryWriteFile;

// Compresses the writes (one WriteBytes each) in both passes and checks
// that the item got exactly the counted size.
std::string Compress(const std::vector<std::string>& writes) {
  MemoryWriteFile writer;
  for (int pass = 0; pass < 2; ++pass) {
    if (pass == 1) writer.Open();
    writer.SetCompressionMode(kCodecModeLz77);
    for (const std::string& piece : writes) writer.WriteBytes(piece.data(), static_cast<uint32_t>(piece.size()));
  }
  EXPECT_TRUE(writer.IsOk());
  EXPECT_EQ(writer.Memory().OpenedSize(), writer.Bytes().size());
  return writer.Bytes();
}

std::string ByteString(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out.push_back(static_cast<char>(v));
  return out;
}

std::string Decompress(const std::string& stored, const std::vector<uint32_t>& reads, int32_t* error = nullptr) {
  MemoryReadFile reader(stored);
  reader.SetCompressionMode(kCodecModeLz77);
  std::string out;
  for (uint32_t n : reads) {
    std::string piece(n, '\0');
    if (reader.ReadBytes(piece.data(), n) != n) break;
    out += piece;
  }
  if (error != nullptr) *error = reader.GetError();
  return out;
}

TEST(StreamCodecEncoder, RunOfEqualBytesIsLiteralFourThenDoublingReferences) {
  std::string expected = ByteString({4, 'x', 'x', 'x', 'x', 0x80 | (3 << 1), 4, 0x80 | (6 << 1), 7, 0x80 | (12 << 1), 13,
                                0x80 | (24 << 1), 25, 0x80 | (48 << 1), 49, 0x80 | (30 << 1), 97});
  EXPECT_EQ(Compress({std::string(127, 'x')}), expected);
}

TEST(StreamCodecEncoder, LiteralRunsAreCutAt127) {
  std::string input;
  for (int i = 0; i < 128; ++i) input.push_back(static_cast<char>(i));
  std::string expected = ByteString({127}) + input.substr(0, 127) + ByteString({1, 127});
  EXPECT_EQ(Compress({input}), expected);
}

TEST(StreamCodecEncoder, LoadsOf449BytesAreCompressedOnTheirOwn) {
  std::string one = Compress({std::string(449, 'a')});
  std::string two = Compress({std::string(450, 'a')});
  // The 450th byte starts a new load without history: a literal of 1.
  EXPECT_EQ(two, one + ByteString({1, 'a'}));
  // Written a byte at a time the loads fall the same way.
  std::vector<std::string> bytes(450, "a");
  EXPECT_EQ(Compress(bytes), two);
}

TEST(StreamCodecEncoder, BackReferencesStayShorterThanTheirDistance) {
  // "abcd" repeated: at 4 and 7 only distance 4 is in reach (3 bytes at
  // most); at 10 distance 8 gives 7 bytes, at 17 distance 16 the last 7
  // (the nearer distances 12 and 8 cannot beat 7 within the 7 bytes left).
  std::string out = Compress({"abcdabcdabcdabcdabcdabcd"});
  EXPECT_EQ(out, ByteString({4, 'a', 'b', 'c', 'd', 0x86, 4, 0x86, 4, 0x8E, 8, 0x8E, 16}));
  EXPECT_EQ(Decompress(out, {24}), "abcdabcdabcdabcdabcdabcd");
}

TEST(StreamCodecRoundTrip, RandomAndRepetitiveDataAcrossLoadsSwitchesAndReadSizes) {
  std::mt19937 random(7);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  for (int round = 0; round < 60; ++round) {
    // Pieces of random bytes, short alphabets and runs, written in pieces of
    // 1 to 1200 bytes, some stretches plain.
    std::string data;
    std::vector<std::pair<int, std::string>> writes;  // (mode, bytes)
    int pieces = 1 + pick(12);
    for (int p = 0; p < pieces; ++p) {
      std::string piece;
      int length = 1 + pick(p % 3 == 0 ? 1200 : 300);
      int kind = pick(3);
      for (int i = 0; i < length; ++i)
        piece.push_back(static_cast<char>(kind == 0 ? pick(256) : kind == 1 ? 'a' + pick(3) : 'z'));
      writes.push_back({pick(4) == 0 ? 0 : 3, piece});
      data += piece;
    }
    MemoryWriteFile writer;
    for (int pass = 0; pass < 2; ++pass) {
      if (pass == 1) writer.Open();
      for (const auto& [mode, piece] : writes) {
        writer.WriteCompressionMode(mode);
        writer.WriteBytes(piece.data(), static_cast<uint32_t>(piece.size()));
      }
      writer.WriteCompressionMode(0);
    }
    ASSERT_TRUE(writer.IsOk());
    ASSERT_EQ(writer.Memory().OpenedSize(), writer.Bytes().size());

    MemoryReadFile reader(writer.Bytes());
    std::string back;
    for (const auto& [mode, piece] : writes) {
      reader.ReadCompressionMode();
      // Read each piece in a mix of sizes, large ones included.
      size_t done = 0;
      while (done < piece.size()) {
        uint32_t n = static_cast<uint32_t>(std::min<size_t>(piece.size() - done, 1 + pick(pick(2) ? 2100 : 40)));
        std::string got(n, '\0');
        ASSERT_EQ(reader.ReadBytes(got.data(), n), n) << "round " << round;
        back += got;
        done += n;
      }
    }
    reader.ReadCompressionMode();
    EXPECT_TRUE(reader.IsOk());
    EXPECT_EQ(back, data) << "round " << round;
  }
}

TEST(StreamCodecRoundTrip, LargeReadAfterPendingBytesKeepsTheOrder) {
  std::string data;
  for (int i = 0; i < 3000; ++i) data.push_back(static_cast<char>("abcab"[i % 5] + (i / 700)));
  std::string stored = Compress({data});
  // 40 bytes leave bytes pending in the window; 2000 at once follow them.
  EXPECT_EQ(Decompress(stored, {40, 2000, 960}), data);
  EXPECT_EQ(Decompress(stored, {1, 1000, 1999}), data);
}

TEST(StreamCodecRoundTrip, SwitchingToPlainAndBackStartsAFreshWindow) {
  std::string first(40, 'q'), second(40, 'q');
  MemoryWriteFile writer;
  for (int pass = 0; pass < 2; ++pass) {
    if (pass == 1) writer.Open();
    writer.SetCompressionMode(3);
    writer.WriteBytes(first.data(), 40);
    writer.SetCompressionMode(0);
    writer.SetCompressionMode(3);
    writer.WriteBytes(second.data(), 40);
  }
  // Each value compresses alone: the second starts with a literal again.
  std::string one = Compress({first});
  EXPECT_EQ(writer.Bytes(), one + one);
  EXPECT_EQ(Decompress(writer.Bytes(), {40, 40}), first + second);
}

TEST(StreamCodecDecoder, KeepsItsHistoryOverAPlainStretch) {
  // "abc", a plain byte, then a reference back into the first stretch.
  std::string stored = ByteString({3, 'a', 'b', 'c', 'P', 0x80 | (3 << 1), 3});
  MemoryReadFile reader(stored);
  reader.SetCompressionMode(3);
  char out[4] = {};
  ASSERT_EQ(reader.ReadBytes(out, 3), 3u);
  reader.SetCompressionMode(0);
  ASSERT_EQ(reader.ReadBytes(out + 3, 1), 1u);
  reader.SetCompressionMode(3);
  char again[3] = {};
  ASSERT_EQ(reader.ReadBytes(again, 3), 3u);
  EXPECT_EQ(std::string(out, 4), "abcP");
  EXPECT_EQ(std::string(again, 3), "abc");
}

TEST(StreamCodecDecoder, OverlappingCopyRepeatsThePattern) {
  EXPECT_EQ(Decompress(ByteString({2, 'a', 'b', 0x80 | (7 << 1), 2}), {9}), "ababababa");
}

TEST(StreamCodecDecoder, DamagedTokensAreErrors) {
  struct Case {
    const char* what;
    std::string stored;
    uint32_t read;
    int32_t error;
  };
  const Case cases[] = {
      {"zero control byte", ByteString({0, 'a'}), 1, 16},
      {"distance 0", ByteString({2, 'a', 'b', 0x80 | (3 << 1), 0}), 5, 415},
      {"distance before the first byte", ByteString({2, 'a', 'b', 0x80 | (3 << 1), 3}), 5, 415},
      {"largest distance without history", ByteString({1, 'a', 0x81 | (3 << 1), 0xFF}), 4, 415},
      {"literal cut short", ByteString({5, 'a', 'b'}), 5, 95},
      {"reference cut short", ByteString({1, 'a', 0x80 | (3 << 1)}), 4, 95},
      {"no data", std::string(), 1, 95},
      {"reference of length 0", ByteString({1, 'a', 0x80, 1}), 2, 95},
  };
  for (const Case& c : cases) {
    int32_t error = 0;
    std::string got = Decompress(c.stored, {c.read}, &error);
    EXPECT_TRUE(got.empty()) << c.what;
    EXPECT_EQ(error, c.error) << c.what;
  }
}

TEST(StreamCodecDecoder, LargestDistanceIsAcceptedWithEnoughHistory) {
  std::string data;
  for (int i = 0; i < 511; ++i) data.push_back(static_cast<char>(i * 7 + i / 256));
  std::string stored = ByteString({127}) + data.substr(0, 127) + ByteString({127}) + data.substr(127, 127) + ByteString({127}) +
                       data.substr(254, 127) + ByteString({127}) + data.substr(381, 127) + ByteString({3}) +
                       data.substr(508, 3) + ByteString({0x81 | (5 << 1), 0xFF});
  EXPECT_EQ(Decompress(stored, {516}), data + data.substr(0, 5));
}

TEST(StreamCodecModes, ModeOneIsADataError) {
  MemoryReadFile reader(ByteString({1, 0, 0}));
  reader.ReadCompressionMode();
  EXPECT_EQ(reader.GetError(), 458);
  EXPECT_EQ(reader.IsMessageError(), -1);
}

}  // namespace

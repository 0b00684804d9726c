#include "storage/files/memory_images.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/files/files.h"
#include <zlib.h>

#include "storage/files/checked_stream.h"
#include "storage/files/flash_file_system.h"
#include "storage/memory/main_memory.h"
#include "storage/files/memory_image_order.h"
#include "testing/sample_state.h"
#include "testing/temp_folder.h"

namespace {

constexpr uint32_t kOtherBase = 0x00A40000;

// The sample block as a .mcs file written at base kOtherBase.
std::string McsFile(FlashFileSystem& source, uint32_t version, bool bigEndianVersion) {
  McsBlock live = source.Memory().Block();
  std::vector<uint8_t> block(live.bytes, live.bytes + kMcsBlockSize);
  McsBlock copy{block.data(), live.base};
  if (version == 2) ConvertArenaOrder(copy, kToBigEndian);
  const uint32_t delta = kOtherBase - live.base;
  for (uint32_t field = 0; field < 20; field += 4) {
    uint32_t v = McsLoad32(block.data() + field);
    if (v != 0) McsStore32(block.data() + field, v + delta);
  }
  for (uint32_t index = 1; index <= kMcsFolderCount; ++index) {
    uint8_t* p = block.data() + McsFolderEntryOffset(index) + McsFolderEntry::kRecords;
    McsStore32(p, McsLoad32(p) + delta);
  }
  std::string file(kMcsImageMagic, 16);
  uint32_t v = bigEndianVersion ? SwapBytes32(version) : version;
  uint32_t base = version == 2 ? SwapBytes32(kOtherBase) : kOtherBase;
  file.append(reinterpret_cast<const char*>(&v), 4);
  file.append(reinterpret_cast<const char*>(&base), 4);
  file.append(reinterpret_cast<const char*>(block.data()), block.size());
  return file;
}

class MemoryImagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qvtesting::FillSampleState(source);
    target.Memory().SetBase(0x20000000);
    NewCalculatorState(target);
  }
  std::string Write(const std::string& name, const std::string& contents) {
    std::string path = folder.Path(name);
    platform::WriteWholeFile(path, contents.data(), contents.size());
    return path;
  }
  std::vector<std::string> Items(FlashFileSystem& fs) {
    std::vector<std::string> lines;
    for (const std::string& line : qvtesting::DescribeState(fs))
      if (line.find('\\') == std::string::npos) lines.push_back(line);
    return lines;
  }
  void ExpectSameItems() {
    EXPECT_EQ(Items(target), Items(source));
    for (auto [f, n] : {std::pair{"main", "list1"}, {"main", "comp"}, {"system", "STATSYS"}, {"work", "blob"}})
      EXPECT_EQ(qvtesting::ItemBytes(target, f, n), qvtesting::ItemBytes(source, f, n)) << n;
    MakeMemoryCurrent(target);
    uint8_t index = 0;
    EXPECT_EQ(McsCheckArena(&index), 0);
    // Addresses point into the new block: stores and finds work there.
    EXPECT_EQ(McsStoreItem("main", "new", 1, 12, "abcdefghijkl"), 0);
    uint8_t* data = nullptr;
    ASSERT_EQ(McsFindItem("main", "new", nullptr, nullptr, &data, nullptr), 0);
    EXPECT_EQ(std::memcmp(data, "abcdefghijkl", 12), 0);
  }

  qvtesting::TempFolder folder;
  FlashFileSystem source, target;
};

TEST_F(MemoryImagesTest, SectionRoundTripIntoABlockAtAnotherBase) {
  std::string path = folder.Path("section");
  {
    CheckedStream out(path, true);
    ASSERT_EQ(WriteMemorySection(source, out), 1);
    out.Close();
    ASSERT_TRUE(out.IsGood());
  }
  CheckedStream in(path, false);
  uint8_t tag = 0;
  ASSERT_TRUE(in.ReadU8(tag));
  EXPECT_EQ(tag, kMemorySectionTag);
  ASSERT_EQ(ReadMemorySection(target, in), 1);
  EXPECT_EQ(target.Memory().Block().base, 0x20000000u);
  ExpectSameItems();
}

TEST_F(MemoryImagesTest, SectionWithLittleEndianAddressesIsRecognised) {
  // An older writer stored the header and records addresses unreversed.
  McsBlock live = source.Memory().Block();
  std::vector<uint8_t> image(live.bytes, live.bytes + kMcsBlockSize);
  ConvertArenaOrder(McsBlock{image.data(), live.base}, kToBigEndian);
  std::vector<uint8_t> compressed(kMemorySectionCapacity);
  uLongf length = compressed.size();
  ASSERT_EQ(compress(compressed.data(), &length, image.data(), image.size()), Z_OK);
  std::string path = folder.Path("old");
  {
    CheckedStream out(path, true);
    out.WriteU32(live.base);
    out.WriteU32(kMcsBlockSize);
    out.WriteU32(static_cast<uint32_t>(length));
    out.WriteRaw(compressed.data(), static_cast<uint32_t>(length));
    out.Close();
  }
  CheckedStream in(path, false);
  ASSERT_EQ(ReadMemorySection(target, in), 1);
  ExpectSameItems();
}

TEST_F(MemoryImagesTest, ImageFileVersionsZeroToTwoAtAnotherBase) {
  for (uint32_t version : {0u, 1u, 2u}) {
    NewCalculatorState(target);
    ASSERT_EQ(ReadMemoryImageFile(target, Write("v.mcs", McsFile(source, version, version == 2))), 1) << version;
    ExpectSameItems();
  }
  // Version 1 may be stored big-endian too; 2 must be; 3 is refused.
  EXPECT_EQ(ReadMemoryImageFile(target, Write("v1.mcs", McsFile(source, 1, true))), 1);
  EXPECT_EQ(ReadMemoryImageFile(target, Write("v2le.mcs", McsFile(source, 2, false))), 0);
  EXPECT_EQ(ReadMemoryImageFile(target, Write("v3.mcs", McsFile(source, 3, true))), 0);
}

TEST_F(MemoryImagesTest, RefusedImagesLeaveMainMemoryAlone) {
  std::string good = McsFile(source, 2, true);
  McsBlock block = target.Memory().Block();
  std::vector<uint8_t> before(block.bytes, block.bytes + kMcsBlockSize);
  std::vector<std::string> bad;
  for (size_t i = 0; i < 16; ++i) {
    bad.push_back(good);
    bad.back()[i] ^= 0x01;
  }
  bad.push_back(good.substr(0, good.size() - 1));  // short
  bad.push_back(good.substr(0, 20));
  std::string lying = good;  // a folder count that does not fit the records
  lying[kMcsImageHeaderSize + McsFolderEntryOffset(2) + McsFolderEntry::kCount] = 0x7F;
  bad.push_back(lying);
  std::string outside = good;  // records address far outside the block
  outside[kMcsImageHeaderSize + McsFolderEntryOffset(2) + McsFolderEntry::kRecords + 3] ^= 0x40;
  bad.push_back(outside);
  for (const std::string& file : bad) {
    EXPECT_EQ(ReadMemoryImageFile(target, Write("bad.mcs", file)), 0);
    EXPECT_EQ(std::memcmp(block.bytes, before.data(), kMcsBlockSize), 0);
  }
  EXPECT_EQ(ReadMemoryImageFile(target, folder.Path("missing.mcs")), 0);
}

TEST_F(MemoryImagesTest, SectionsThatLieAreRefused) {
  struct Case {
    uint32_t size;
    uint32_t length;
    std::string data;
  };
  const Case cases[] = {
      {kMcsBlockSize, 0xFFFFFFFF, "x"},       // length beyond the file
      {kMcsBlockSize, 5, "xxxxx"},            // no zlib stream
      {16, 5, "xxxxx"},                       // not a whole block
      {0xFFFFFFFF, 5, "xxxxx"},
  };
  for (const Case& c : cases) {
    std::string path = folder.Path("lie");
    {
      CheckedStream out(path, true);
      out.WriteU32(0x10000000);
      out.WriteU32(c.size);
      out.WriteU32(c.length);
      out.WriteRaw(c.data.data(), static_cast<uint32_t>(c.data.size()));
      out.Close();
    }
    CheckedStream in(path, false);
    EXPECT_EQ(ReadMemorySection(target, in), 0);
  }
}

TEST_F(MemoryImagesTest, MemoryChangedFollowsTheSnapshot) {
  EXPECT_EQ(MemoryChanged(target), 1);  // a fresh state is marked modified
  target.SetModified(false);
  TakeMemorySnapshot(target);
  EXPECT_EQ(MemoryChanged(target), 0);
  MakeMemoryCurrent(target);
  ASSERT_EQ(McsStoreItem("main", "a", 1, 12, "123456789012"), 0);
  EXPECT_EQ(MemoryChanged(target), 1);
  TakeMemorySnapshot(target);
  ASSERT_EQ(McsCreateFolder("f", nullptr), 0);
  EXPECT_EQ(MemoryChanged(target), 1);
  DiscardAll(target);
  EXPECT_EQ(MemoryChanged(target), 0);
  EXPECT_TRUE(target.Folders().empty());
}

}  // namespace

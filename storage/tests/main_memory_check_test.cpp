// McsCheckArena on damaged blocks: each kind of damage gives its code, and
// random damage never makes the check read outside the block.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

#include "storage/memory/main_memory.h"

namespace {

// Damages a small block in a known way and compares the code and folder that McsCheckArena
// reports, then does the same with random damage. The helpers here turn a folder index and a
// record position into a pointer into the current block, so that a case can change one field.
// Address fields hold the base value plus an offset into the block, which is why the cases add
// Base() to what they store. Record follows the records address in the folder entry, so it must be
// called while that address is still intact.
uint8_t* Block() { return McsGetArenaBase(); }
uint32_t Base() { return McsGetCurrentBlock().base; }
uint8_t* Entry(uint32_t index) { return Block() + McsFolderEntryOffset(index); }
uint8_t* Record(uint32_t index, uint32_t position) {
  return McsAddressToPointer(McsLoad32(Entry(index) + McsFolderEntry::kRecords)) + position * kMcsRecordSize;
}
// The sum wraps at 32 bits, as the address fields do.
void Add32(uint8_t* field, uint32_t delta) { McsStore32(field, McsLoad32(field) + delta); }

// main (index 2) holds three items, library (133) one; @APLWORK is empty.
void BuildSample(uint32_t base = kMcsDefaultBase) {
  McsInitArena(base);
  // Higher folder indexes lie first: library starts at 2400 and takes 20 + 4 bytes, main starts at
  // 2424 and takes 3 * 20 + 24, so the used part ends at 2508.
  McsStoreItem("main", "a", 1, 8, "abcdefgh");
  McsStoreItem("main", "b", 1, 4, "abcd");
  McsStoreItem("main", "c", 1, 12, "abcdefghijkl");
  McsStoreItem("library", "l", 1, 4, "wxyz");
}

TEST(MainMemoryCheck, EachDamageGivesItsCode) {
  // Each damage is a captureless lambda, kept as a plain function pointer.
  struct Case {
    const char* what;
    void (*damage)();
    int32_t code;
    uint8_t index;  // folder reported, 0 when none
  };
  // Offset of a top table with a single entry at the very end of the block. The entry has the
  // address of a top block at 0 and its size at 4. Being static, it can be used in the lambdas
  // without a capture, which would stop them from becoming function pointers.
  static constexpr uint32_t top = kMcsBlockSize - kMcsTopTableEntrySize;
  const Case cases[] = {
      {"intact", [] {}, kMcsOk, 0},
      {"size 0", [] { McsStore32(Record(2, 1) + McsItemRecord::kDataSize, 0); }, kMcsCheckSizeZero, 2},
      {"size 6", [] { McsStore32(Record(2, 1) + McsItemRecord::kDataSize, 6); }, kMcsCheckSizeAlign, 2},
      {"offset gap", [] { Add32(Record(2, 1) + McsItemRecord::kDataOffset, 4); }, kMcsCheckOffsetGap, 2},
      {"all offsets shifted",
       [] {
         // All three offsets move together, so there is no gap between neighbours and the end of
         // the last data is what gives the damage away.
         for (uint32_t i = 0; i < 3; ++i) Add32(Record(2, i) + McsItemRecord::kDataOffset, 4);
       },
       kMcsCheckLastData, 2},
      {"count one too high", [] { McsStore16(Entry(2) + McsFolderEntry::kCount, 4); }, kMcsCheckOffsetGap, 2},
      {"records past the block", [] { McsStore16(Entry(133) + McsFolderEntry::kCount, 0xFFFF); },
       kMcsCheckFolderTotal, 133},
      {"used end moved", [] { Add32(Block() + McsArenaHeader::kUsedEnd, 4); }, kMcsCheckEmptyFolder, 1},
      {"empty folder moved", [] { Add32(Entry(50) + McsFolderEntry::kRecords, 4); }, kMcsCheckEmptyFolder, 50},
      {"records address far outside",
       [] { McsStore32(Entry(2) + McsFolderEntry::kRecords, 0x12345678); }, kMcsCheckFolderTotal, 2},
      {"every folder shifted",
       [] {
         // An empty block has no records that the shift would misplace. The folders and the used
         // end still agree with one another, and just the start of the whole chain is off by 16.
         McsInitArena();
         for (uint32_t index = 1; index <= 134; ++index) Add32(Entry(index) + McsFolderEntry::kRecords, 16);
         Add32(Block() + McsArenaHeader::kUsedEnd, 16);
       },
       kMcsCheckUsedEnd, 0},
      {"free limit below used end",
       [] { McsStore32(Block() + McsArenaHeader::kFreeLimit, Base() + 2400); }, kMcsCheckTopSum, 0},
      {"used end above the free limit",
       [] {
         // One item fills the block to its end; its data reads as unused
         // top-table entries of size 4, so only the free limit is wrong.
         McsInitArena();
         // The block less 2400 bytes of header and folder entries and one 20-byte record, so the
         // item uses the last free byte.
         std::vector<uint8_t> data(kMcsBlockSize - 2420);
         // The data starts at 2420, which is 4 past a multiple of 8, so the fours fall on the size
         // fields of the entries.
         for (size_t j = 0; j < data.size(); j += 8) data[j] = 4;
         ASSERT_EQ(McsStoreItem("@APLWORK", "fill", 1, static_cast<uint32_t>(data.size()), data.data()), kMcsOk);
         McsStore32(Block() + McsArenaHeader::kTopTable, Base() + kMcsBlockSize - 64);
         McsStore32(Block() + McsArenaHeader::kFreeLimit, Base() + kMcsBlockSize - 64);
       },
       kMcsCheckTotals, 0},
      {"top entry of size 0",
       [] { McsStore32(Block() + McsArenaHeader::kTopTable, Base() + top); }, kMcsCheckTopSizeZero, 0},
      {"top entry of size 6",
       [] {
         McsStore32(Block() + McsArenaHeader::kTopTable, Base() + top);
         McsStore32(Block() + top + 4, 6);
       },
       kMcsCheckTopSizeAlign, 0},
      {"top block missing below the table",
       [] {
         McsStore32(Block() + McsArenaHeader::kTopTable, Base() + top);
         McsStore32(Block() + top, Base() + top - 8);
         McsStore32(Block() + top + 4, 8);
       },
       kMcsCheckTopSum, 0},
      {"top block in place",
       [] {
         McsStore32(Block() + McsArenaHeader::kTopTable, Base() + top);
         // The free limit drops by the 8 bytes of the top block, so the space between it and the
         // table equals the sum of the sizes.
         McsStore32(Block() + McsArenaHeader::kFreeLimit, Base() + top - 8);
         McsStore32(Block() + top, Base() + top - 8);
         McsStore32(Block() + top + 4, 8);
       },
       kMcsOk, 0},
      {"top block not against the table",
       [] {
         McsStore32(Block() + McsArenaHeader::kTopTable, Base() + top);
         McsStore32(Block() + McsArenaHeader::kFreeLimit, Base() + top - 8);
         // The block would end at top - 4, leaving 4 bytes between it and the table.
         McsStore32(Block() + top, Base() + top - 12);
         McsStore32(Block() + top + 4, 8);
       },
       kMcsCheckTopChain, 0},
      {"top table address unaligned", [] { McsStore32(Block() + McsArenaHeader::kTopTable, Base() + top + 3); },
       kMcsCheckTopChain, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BuildSample();
    c.damage();
    uint8_t index = 0;
    EXPECT_EQ(McsCheckArena(&index), c.code);
    EXPECT_EQ(index, c.index);
  }
  BuildSample(0x10000002);
  uint8_t index = 0;
  EXPECT_EQ(McsCheckArena(&index), kMcsCheckBaseAlign);
  EXPECT_EQ(index, 1);
}

TEST(MainMemoryCheck, RandomDamageIsFoundOrHarmless) {
  // The fixed seed makes a failing round repeatable.
  std::mt19937 rng(7);
  BuildSample();
  const uint8_t* sample = Block();
  std::vector<uint8_t> good(sample, sample + kMcsBlockSize);
  // Damage is kept to the bytes in use, where the header, folder entries, records and data lie; a
  // change in free space would test nothing.
  uint32_t used = McsLoad32(good.data() + McsArenaHeader::kUsedEnd) - Base();
  for (int round = 0; round < 3000; ++round) {
    std::copy(good.begin(), good.end(), Block());
    int hits = 1 + static_cast<int>(rng() % 3);
    for (int h = 0; h < hits; ++h) {
      uint32_t at = rng() % used;
      if (rng() % 2)
        Block()[at] = static_cast<uint8_t>(rng());
      else
        McsStore32(Block() + (at & ~3u), rng() % 4 ? McsLoad32(Block() + (at & ~3u)) + (rng() % 64) - 32 : rng());
    }
    uint8_t index;
    if (McsCheckArena(&index) != kMcsOk) continue;
    // A block that passes the check stays consistent under further use.
    McsStoreItem("main", "new", 1, 8, "12345678");
    // The codes of these calls are ignored, since damaged names or flags may rightly refuse them;
    // what counts is the check that follows.
    McsDeleteItem("main", "a");
    McsInsertItemFill("library", "l", 0, 4, 0);
    ASSERT_EQ(McsCheckArena(&index), kMcsOk) << "round " << round;
  }
}

}  // namespace

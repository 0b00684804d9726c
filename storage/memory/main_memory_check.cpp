// Consistency checks of the main-memory block, run on every image that is
// read. The block may hold any bytes at all: every address is checked to lie
// inside the block before anything is read through it.
#include "storage/memory/main_memory.h"
#include "storage/memory/main_memory_internal.h"

using namespace mcs_detail;

namespace {

// Offset of an address from the base as a signed 64-bit number, so that
// addresses below the base or wrapped values compare sensibly.
int64_t OffsetOf(const McsBlock& b, uint32_t address) { return int64_t{address} - int64_t{b.base}; }

// Checks one folder; total receives the sum of size + 20 of its items.
int32_t CheckFolder(const McsBlock& b, uint32_t index, uint16_t* countOut, uint64_t* totalOut) {
  if (index == 0 || index > kMcsFolderCount) return kMcsFolderIndexRange;
  uint32_t recordsAddress = EntryRecords(b, index);
  uint32_t endAddress = FolderEnd(b, index);
  if (b.base % 4 != 0) return kMcsCheckBaseAlign;
  if (endAddress % 4 != 0) return kMcsCheckEndAlign;
  uint16_t count = EntryCount(b, index);
  *countOut = count;
  *totalOut = 0;
  if (count == 0) return recordsAddress == endAddress ? kMcsOk : kMcsCheckEmptyFolder;
  int64_t records = OffsetOf(b, recordsAddress);
  int64_t end = OffsetOf(b, endAddress);
  // Records outside the folder area cannot be read, and a folder whose
  // records alone pass its block end cannot add up to it either.
  if (records < kMcsFirstBlockOffset || end > kMcsBlockSize || records + int64_t{count} * kMcsRecordSize > end)
    return kMcsCheckFolderTotal;
  const uint8_t* record = b.bytes + records;
  uint64_t total = 0;
  int64_t expected = McsLoad32(record + McsItemRecord::kDataOffset);
  int64_t previous = expected;
  int64_t lastEnd = 0;
  for (uint32_t i = 0; i < count; ++i, record += kMcsRecordSize) {
    int64_t offset = McsLoad32(record + McsItemRecord::kDataOffset);
    int64_t size = McsLoad32(record + McsItemRecord::kDataSize);
    if (offset != expected) return kMcsCheckOffsetGap;
    if (size == 0) return kMcsCheckSizeZero;
    if (size % 4 != 0) return kMcsCheckSizeAlign;
    if (offset < previous) return kMcsCheckOffsetBack;
    if (offset % 4 != 0) return kMcsCheckOffsetAlign;
    expected = offset + size;
    previous = offset;
    lastEnd = records + offset + size;
    total += static_cast<uint64_t>(size) + kMcsRecordSize;
  }
  *totalOut = total;
  if (static_cast<uint64_t>(end - records) != total) return kMcsCheckFolderTotal;
  if (lastEnd != end) return kMcsCheckLastData;
  return kMcsOk;
}

int32_t CheckTopTable(const McsBlock& b, int64_t* entries) {
  int64_t table = OffsetOf(b, HeaderWord(b, McsArenaHeader::kTopTable));
  int64_t freeLimit = OffsetOf(b, HeaderWord(b, McsArenaHeader::kFreeLimit));
  if (table < kMcsFirstBlockOffset || table > kMcsBlockSize || (kMcsBlockSize - table) % kMcsTopTableEntrySize != 0)
    return kMcsCheckTopChain;
  *entries = (kMcsBlockSize - table) / kMcsTopTableEntrySize;
  int64_t sum = 0;
  for (int64_t at = kMcsBlockSize - kMcsTopTableEntrySize; at >= table; at -= kMcsTopTableEntrySize) {
    uint32_t address = McsLoad32(b.bytes + at);
    uint32_t size = McsLoad32(b.bytes + at + 4);
    if (size == 0) return kMcsCheckTopSizeZero;
    if (size % 4 != 0) return kMcsCheckTopSizeAlign;
    if (address != 0) sum += size;
  }
  if (sum != table - freeLimit) return kMcsCheckTopSum;
  int64_t blockStart = table;
  for (int64_t at = kMcsBlockSize - kMcsTopTableEntrySize; at >= table; at -= kMcsTopTableEntrySize) {
    uint32_t address = McsLoad32(b.bytes + at);
    if (address == 0) continue;
    int64_t start = OffsetOf(b, address);
    if (start + McsLoad32(b.bytes + at + 4) != blockStart) return kMcsCheckTopChain;
    blockStart = start;
  }
  return kMcsOk;
}

}  // namespace

int32_t McsCheckFolder(uint8_t index, uint16_t* count, uint32_t* total) {
  uint16_t items = 0;
  uint64_t sum = 0;
  int32_t code = CheckFolder(Current(), index, &items, &sum);
  if (count) *count = items;
  if (total) *total = static_cast<uint32_t>(sum);
  return code;
}

int32_t McsCheckArena(uint8_t* index) {
  const McsBlock& b = Current();
  uint64_t totals = 0;
  uint32_t lowestWithItems = 0;
  for (uint32_t folder = 1; folder <= kMcsFolderCount; ++folder) {
    uint16_t count;
    uint64_t total;
    if (int32_t code = CheckFolder(b, folder, &count, &total)) {
      if (index) *index = static_cast<uint8_t>(folder);
      return code;
    }
    totals += total;
    if (count != 0 && lowestWithItems == 0) lowestWithItems = folder;
  }
  int64_t expectedUsedEnd = kMcsFirstBlockOffset;
  if (lowestWithItems != 0) {
    uint32_t records = EntryRecords(b, lowestWithItems);
    const uint8_t* last = Ptr(b, records) + (EntryCount(b, lowestWithItems) - 1) * kMcsRecordSize;
    expectedUsedEnd = OffsetOf(b, records) + McsLoad32(last + McsItemRecord::kDataOffset) +
                      McsLoad32(last + McsItemRecord::kDataSize);
  }
  int64_t usedEnd = OffsetOf(b, HeaderWord(b, McsArenaHeader::kUsedEnd));
  if (usedEnd != expectedUsedEnd) return kMcsCheckUsedEnd;
  for (uint32_t folder = kMcsFolderCount - 1; folder >= 1; --folder) {
    int64_t step = OffsetOf(b, EntryRecords(b, folder)) - OffsetOf(b, EntryRecords(b, folder + 1));
    if (step < 0) return kMcsCheckFolderOrder;
    if (step % 4 != 0) return kMcsCheckFolderAlign;
  }
  int64_t entries = 0;
  if (int32_t code = CheckTopTable(b, &entries)) return code;
  int64_t freeLimit = OffsetOf(b, HeaderWord(b, McsArenaHeader::kFreeLimit));
  int64_t table = OffsetOf(b, HeaderWord(b, McsArenaHeader::kTopTable));
  // A used end above the free limit would leave negative free space and let
  // stores write over the top area.
  if (usedEnd > freeLimit) return kMcsCheckTotals;
  if (static_cast<int64_t>(totals) + 8 * entries + kMcsFirstBlockOffset + (table - freeLimit) !=
      usedEnd - freeLimit + kMcsBlockSize)
    return kMcsCheckTotals;
  return kMcsOk;
}

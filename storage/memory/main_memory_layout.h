// Byte layout of the main-memory block and small helpers to read and write it.
//
// The block is a plain array of 524,288 bytes. Fields that hold *addresses*
// keep 32-bit values: the block's base address value plus a byte offset. The
// base value is a number the block carries with it (McsBlock::base), not the
// host pointer, so the same bytes work at any base and on 64-bit hosts.
// Multi-byte fields are in host (little-endian) order while the block is in
// use; they are read and written with memcpy, never through struct pointers.
#pragma once

#include <cstdint>
#include <cstring>

// One main-memory block: its bytes and the 32-bit base address value that the
// addresses stored inside it are relative to.
struct McsBlock {
  uint8_t* bytes = nullptr;
  uint32_t base = 0;
};

constexpr uint32_t kMcsBlockSize = 0x80000;        // 524,288 bytes
constexpr uint32_t kMcsDefaultBase = 0x10000000;   // base value of blocks made by McsInitArena
constexpr uint32_t kMcsHeaderSize = 256;
constexpr uint32_t kMcsFolderTableOffset = 256;
constexpr uint32_t kMcsFolderCount = 134;
constexpr uint32_t kMcsFirstBlockOffset = 2400;    // first folder block, behind the table
constexpr uint32_t kMcsTopEntryOffset = 2384;      // entry of folder index 1
constexpr uint32_t kMcsRecordSize = 20;
constexpr uint32_t kMcsNameSize = 8;
constexpr uint32_t kMcsTopTableEntrySize = 8;
constexpr uint32_t kMcsChangeFlagBytes = 16;

// McsArenaHeader: field offsets inside the 256-byte header.
namespace McsArenaHeader {
constexpr uint32_t kUsedEnd = 0;
constexpr uint32_t kCurrentFolder = 4;
constexpr uint32_t kFreeLimit = 8;
constexpr uint32_t kTopTable = 12;
constexpr uint32_t kTrackedAddress = 16;
constexpr uint32_t kLocalDepth = 20;
constexpr uint32_t kChangeFlags = 24;
constexpr uint32_t kShellFlag = 40;
}  // namespace McsArenaHeader

// McsFolderEntry: field offsets inside a 16-byte folder entry.
namespace McsFolderEntry {
constexpr uint32_t kName = 0;
constexpr uint32_t kRecords = 8;   // address of the first item record (start of the folder block)
constexpr uint32_t kCount = 12;    // 16-bit item count
constexpr uint32_t kFlags = 14;    // bit 0: locked
constexpr uint32_t kReserved = 15;
constexpr uint32_t kSize = 16;
constexpr uint8_t kFlagLocked = 0x01;
}  // namespace McsFolderEntry

// McsItemRecord: field offsets inside a 20-byte item record.
namespace McsItemRecord {
constexpr uint32_t kName = 0;
constexpr uint32_t kDataOffset = 8;  // relative to the folder's records address
constexpr uint32_t kDataSize = 12;
constexpr uint32_t kType = 16;
constexpr uint32_t kFlags = 17;
constexpr uint32_t kZero = 18;
constexpr uint32_t kFolderIndex = 19;  // folder in which the item was created
constexpr uint32_t kSize = 20;
}  // namespace McsItemRecord

// Item flag bits.
constexpr uint8_t kMcsItemLocked = 0x01;
constexpr uint8_t kMcsItemSealed = 0x02;
constexpr uint8_t kMcsItemPinned = 0x04;
// An existing item whose type has this bit cannot be overwritten by McsStoreItem.
constexpr uint8_t kMcsTypeNoOverwrite = 0x40;

// Offset of the entry of folder index 1..134 from the block start.
constexpr uint32_t McsFolderEntryOffset(uint32_t index) { return (150 - index) * 16; }

inline uint32_t McsLoad32(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
inline void McsStore32(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }
inline uint16_t McsLoad16(const uint8_t* p) {
  uint16_t v;
  std::memcpy(&v, p, 2);
  return v;
}
inline void McsStore16(uint8_t* p, uint16_t v) { std::memcpy(p, &v, 2); }

// Helpers shared by the main-memory store's source files (not for callers).
#pragma once

#include <cstdint>

#include "storage/memory/main_memory.h"

namespace mcs_detail {

using Name = uint8_t[kMcsNameSize];

// The current block, made on first use when nobody called McsInitArena.
McsBlock& Current();

inline uint8_t* Ptr(const McsBlock& b, uint32_t address) { return b.bytes + (address - b.base); }
inline uint32_t Addr(const McsBlock& b, const uint8_t* p) {
  return b.base + static_cast<uint32_t>(p - b.bytes);
}
inline uint32_t HeaderWord(const McsBlock& b, uint32_t field) { return McsLoad32(b.bytes + field); }
inline void SetHeaderWord(const McsBlock& b, uint32_t field, uint32_t v) { McsStore32(b.bytes + field, v); }

inline uint8_t* Entry(const McsBlock& b, uint32_t index) { return b.bytes + McsFolderEntryOffset(index); }
inline uint32_t EntryRecords(const McsBlock& b, uint32_t index) {
  return McsLoad32(Entry(b, index) + McsFolderEntry::kRecords);
}
inline uint16_t EntryCount(const McsBlock& b, uint32_t index) {
  return McsLoad16(Entry(b, index) + McsFolderEntry::kCount);
}
// Address where the block of folder `index` ends.
inline uint32_t FolderEnd(const McsBlock& b, uint32_t index) {
  return index == 1 ? HeaderWord(b, McsArenaHeader::kUsedEnd) : EntryRecords(b, index - 1);
}

// Applies the name rule: false for a missing or empty name, else the first 8
// bytes in a zeroed field.
bool NormaliseName(const char* name, Name out);
// A number that changes whenever a folder's name may have changed: another
// block, a new, deleted or renamed folder, a write the store does not know.
uint32_t FolderEpoch();
// Records that the change McsMarkChanged just counted wrote these item bytes
// in place and nothing else: no item moved, no other item's bytes changed.
void NoteInPlaceWrite(const uint8_t* data, uint32_t size);
// Index 1..134 of the first folder with this name (searching upwards), or 0.
uint32_t FolderIndexOf(const McsBlock& b, const Name name);
// Binary search over sorted records; returns true and the position when found,
// else false and the insertion position. Counts and nothing else are taken
// as given; names are compared as 8 unsigned bytes.
bool SearchRecords(const uint8_t* records, uint32_t count, const Name name, uint32_t* position);

// An item found by name in the current block.
struct ItemRef {
  uint32_t folder = 0;   // folder index
  uint32_t position = 0; // record position in the folder
  uint8_t* record = nullptr;
  uint8_t* data = nullptr;
  uint32_t size = 0;
  uint8_t flags = 0;
};
// McsFindItem's search and error order: item name (240), folder name (240),
// folder (64), item (48).
int32_t FindItem(const char* folder, const char* name, ItemRef* item);
// The folder search of McsFindFolder: 240 or 64.
int32_t FindFolder(const char* name, uint32_t* index);

// Moves `count` bytes starting at `first` up or down by `by` bytes through
// McsBlockMove; an empty range moves nothing.
void MoveUp(uint8_t* first, uint32_t count, uint32_t by);
void MoveDown(uint8_t* first, uint32_t count, uint32_t by);
// Adds delta to the records address of every entry of an index below `index`
// and to the used end.
void ShiftLowerFolders(const McsBlock& b, uint32_t index, int64_t delta);

}  // namespace mcs_detail

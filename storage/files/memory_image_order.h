// Converting a main-memory block between the native (little-endian) order of
// the running store and the big-endian order of images: folder counts, item
// records and the multi-byte fields of every item type that has them.
//
// Direction 0 converts native to big-endian, 1 big-endian to native. Every
// count, offset or size needed to walk the data is taken in native form. The
// walk is bounded: nothing outside the block, and nothing outside an item's
// own data, is read or written, whatever the bytes say. An item whose
// contents do not fit their own counts keeps the parts that do not fit as
// they are (the same decision in both directions, so a round trip gives the
// original bytes).
#pragma once

#include <cstdint>

#include "storage/memory/main_memory_layout.h"

constexpr int kToBigEndian = 0;
constexpr int kToNative = 1;

uint32_t SwapBytes32(uint32_t value);
uint16_t SwapBytes16(uint16_t value);

// Converts the counts, records and item contents of all 134 folders of the
// block. Header words and records addresses stay as they are. Returns 0, or
// kMcsInconsistent when a folder's records or an item's data lie outside the
// block (the conversion then stops; the block is to be thrown away).
int32_t ConvertArenaOrder(McsBlock block, int direction);
// The same for one folder, given its entry's offset from the block start.
int32_t ConvertFolderOrder(McsBlock block, uint32_t entryOffset, int direction);
// Converts only the contents of the items of one folder of the current
// block, by type (no records, no count); items whose name starts with a zero
// byte are skipped. Returns the error of finding the folder, or 0.
int32_t ConvertFolderItems(const char* folder, int direction);
// One item: skips "summary" of "system", converts type 78 by name and type 83
// as a packed folder, every other type by the type table. Returns 1, or the
// type table's answer.
int ConvertItemOrder(const uint8_t* folderEntry, const uint8_t* record, uint8_t* data, uint8_t type, uint32_t size,
                     int direction);
// 1 when the type table has an entry for the type (even an empty one), else 0.
int ConvertItemByType(uint8_t* data, uint32_t size, uint8_t type, int direction);
void ConvertPackedFolder(uint8_t* data, uint32_t size, int direction);
void ConvertSettingsRecord(const uint8_t name[8], uint8_t* data, uint32_t size, int direction);

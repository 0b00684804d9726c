// The list of fixed-size entries through which the storage file dialog
// shows a flash-drive folder: the record and entry layout, allocating the
// entries, the search pattern of each device, the packed size display, the
// test that decides whether a found entry is listed, and short (8.3) names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct FileListEntry {
  uint32_t flags;          // six 4-bit size fields in bits 0-23, bit 25 folder, bit 28 read-only
  char shortName[12];      // 8.3 form, zero-padded
  char name[13];           // the first 12 bytes of the display name
  char displayName[256];   // calculator text
  uint32_t size;
};

constexpr uint32_t kFileListFolderBit = 1u << 25;
constexpr uint32_t kFileListReadOnlyBit = 1u << 28;
constexpr uint8_t kSizeFieldBlank = 15;
constexpr uint8_t kSizeUnitK = 10, kSizeUnitM = 11, kSizeUnitG = 12;

struct FileListRecord {
  uint8_t kind = 0;
  uint8_t state[15] = {};
  uint16_t positions[6] = {};
  uint32_t count = 0;
  FileListEntry* entries = nullptr;  // owned; freed by FreeListEntries
  uint8_t flags[6] = {};
};

// The allocation the list uses (zero-filled, null on failure); tests replace
// it to see the list shrink when memory is short.
using FileListAllocator = void* (*)(size_t count, size_t size);
void SetFileListAllocator(FileListAllocator allocator);

// Tries capacities 201, 199, ... 1 (each with 9 spare entries); count is
// the first that could be allocated, or 0.
uint32_t AllocListEntries(FileListRecord& record);
void ResetListRecord(FileListRecord& record, uint8_t kind);
void FreeListEntries(FileListRecord& record);

// Replaces what follows the last backslash by the device's pattern.
void SetListPattern(int device, std::u16string& path);

// Size field i (0 to 5) of a flag word.
inline uint8_t SizeField(uint32_t flags, int field) { return (flags >> (4 * field)) & 15; }
void FormatSizeDigits(uint32_t& flags, uint32_t size);

// The calculator's collation of two names (TextCollate of the algebra
// kernel).
//
// The host installs TextCollate with SetListCollateHook at start; without
// a hook (storage tests) names compare byte by byte.
using ListCollateFn = int32_t (*)(const char* a, const char* b);
void SetListCollateHook(ListCollateFn hook);

// 1 when the found entry is listed (and its read-only bit set), else 0.
int AcceptListEntry(FileListRecord& record, uint32_t index, const std::u16string& folderPath,
                    const std::u16string& name, int folderFlag, int device);
int HasNonPrintable(const char* text);
// The entry's 8.3 name, unique among the list's names.
void MakeShortName(const FileListRecord& record, uint32_t index, std::u16string& out);

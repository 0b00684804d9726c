// Main-memory images: the .mcs image file (read only) and the memory section
// of the state file (written and read), with the main-memory side of a
// FlashFileSystem: a fresh calculator state, the reset of main memory and the
// change snapshot.
//
// An image is checked whole before it replaces anything: its addresses are
// relocated, its byte order converted and its structure checked
// (McsCheckArena) in a scratch copy, and only a sound image is copied into
// the file system's block. A refused image leaves main memory as it was.
#pragma once

#include <cstdint>
#include <string>

#include "storage/memory/main_memory_layout.h"

class CheckedStream;
class FlashFileSystem;

constexpr char kMcsImageMagic[16] = "QV MCSIMAGEFILE";
constexpr uint32_t kMcsImageHeaderSize = 24;
// The zlib output buffer of a memory section.
constexpr uint32_t kMemorySectionCapacity = 576716;
constexpr uint8_t kMemorySectionTag = 3;

// Reads a .mcs file (versions 0 to 2) into the file system's block (which
// is made when the file system has none). 1 or 0.
int ReadMemoryImageFile(FlashFileSystem& fs, const std::string& path);
// Writes tag 3 and the memory section of the file system's block. 1 or 0;
// the block is never changed.
int WriteMemorySection(FlashFileSystem& fs, CheckedStream& stream);
// Reads a memory section (its tag already read) into the file system's
// block. 1 or 0; on 0 the block is as it was.
int ReadMemorySection(FlashFileSystem& fs, CheckedStream& stream);

// Adds (block base − stored base) to the five header addresses and the 134
// records addresses, then empties the top area. A header address of 0 (no
// tracked address) stays 0.
void RelocateImage(McsBlock block, uint32_t storedBase);
// The same, byte-reversing those addresses first when the top-table address
// does not relocate to the block's end.
void RelocateImageDetect(McsBlock block, uint32_t storedBase);

// A fresh main-memory block with the shell's default settings, a change
// snapshot, the storage folder "main.SHF" and the modified flag set.
void NewCalculatorState(FlashFileSystem& fs);
// A fresh main-memory block with default settings and a snapshot.
void ResetMemory(FlashFileSystem& fs);
// Destroys all storage folders, frees the block and zeroes the named-folder
// count of the snapshot.
void DiscardAll(FlashFileSystem& fs);
void MakeMemoryCurrent(FlashFileSystem& fs);
void TakeMemorySnapshot(FlashFileSystem& fs);
// 1 when the storage memory was modified or main memory differs from the
// snapshot, else 0 (also without a block).
int MemoryChanged(const FlashFileSystem& fs);

// Folder algebra/core/runtime: what every kernel computation runs on — the
// algebra heap and its small-cell pools, the error traps and the guard that
// catches a raise, the output buffer, byte strings, Break polling, the
// recursion bound, the kernel's flags, modes and per-calculation state, and
// the shell services the kernel asks of the system above it (as hooks). It
// calls only the number layer, the storage layer and the platform layer.
//
// The algebra heap: one 524,288-byte arena lent by the host, served by a
// binned boundary-tag allocator. Chunk = 32-bit size word (bit 0: the chunk
// below is in use) followed by the caller's block; a free chunk keeps two
// links after its size word and a footer repeating its size. The untouched
// high end is the top chunk. Exhaustion raises error 4.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

inline constexpr uint32_t kCasArenaSize = 524288;

// Sets the arena up from the host's block; returns the arena start. Raises 4
// when an arena is already set up; a fatal "Failed to allocate heap" when the
// host provided no block.
uint8_t* AlgebraHeap();
// Forgets the arena without freeing it (the host calls it before AlgebraHeap).
void CasForgetArena();
// Returns the block to the host and forgets it.
void CasReleaseArena();
// Empties every bin and makes the whole arena the top chunk again.
void CasArenaReset();

void* CasArenaAlloc(uint32_t size);
void CasArenaFree(void* block);
void* CasArenaRealloc(void* block, uint32_t size);

// The arena offset where the top chunk begins (0 without an arena).
uint32_t CasArenaTopOffset();
// True when the arena is as it was when its top chunk began at `top`: the
// top chunk still begins there and runs to the end, and no chunk is filed in
// a bin or kept as the last remainder. Whatever was taken from it since has
// been given back.
bool CasArenaUnchangedSince(uint32_t top);

// The arena as it stood: the bytes up to the top chunk's size word (the
// chunks, free or in use, and the links of the free ones) but for ranges
// the caller knows unused, and the allocator's bin words. Kept outside the
// arena.
struct CasArenaImage {
  std::vector<std::pair<uint32_t, uint32_t>> ranges;  // arena offsets [from, to) recorded
  std::vector<uint8_t> bytes;                         // their bytes, one range after another
  std::vector<uint32_t> heads;
  uint32_t binmap = 0;
};
// Records the arena (nothing without an arena), leaving out the unused
// ranges (arena offsets [from, to), ascending and apart).
void CasArenaSave(CasArenaImage* image, const std::vector<std::pair<uint32_t, uint32_t>>& unused);
// Puts the arena back as recorded: every block taken since is free again
// and every block freed since is in use again, with its bytes as they were.
void CasArenaRestore(const CasArenaImage& image);

void CasLockHeap();
void CasUnlockHeap();
bool CasHeapLocked();

// Inspection, for the probe and tests.
bool CasArenaIsSetUp();
uint8_t* CasArenaStart();
uint8_t* CasArenaEnd();
// The chunk size a request takes (16 for requests below 12); 0 for a request
// that can never fit.
uint32_t CasArenaChunkSize(uint32_t request);
// The bin of a free chunk of that size.
uint32_t CasArenaBinIndex(uint32_t chunkSize);
// The size of the chunk that holds block (size word without its flag bit).
uint32_t CasArenaBlockChunkSize(const void* block);
uint32_t CasArenaTopSize();
uint32_t CasArenaBinLength(uint32_t bin);  // chunks filed in a bin (64: the last remainder)

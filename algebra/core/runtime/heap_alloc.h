// What the rest of the kernel calls to allocate: requests of up to 8 bytes
// come from the 8-byte pool, up to 16 from the 16-byte pool, larger ones and
// every request the pools cannot serve from the arena allocator. The whole
// heap is dropped at once by CasHeapReset between calculations.
#pragma once

#include <cstdint>

#include "algebra/core/runtime/cell_pool.h"
#include "algebra/core/runtime/heap.h"

inline constexpr uint32_t kCasPool8Bytes = 49152;    // 6,144 cells
inline constexpr uint32_t kCasPool16Bytes = 163840;  // 10,240 cells

// The two pools (empty until created). CasAlloc and CasFree are inline
// because nearly every step of the kernel allocates or frees a node or a
// cell; only the rare cases leave the header.
inline CasCellPool g_casPool8{};
inline CasCellPool g_casPool16{};

// CasAlloc's way for requests the pools cannot serve at once: larger ones,
// an exhausted pool, pools not yet created.
void* CasAllocGeneral(uint32_t size);

inline void* CasAlloc(uint32_t size) {
  // Once created the pools hold cells of 8 and 16 bytes, so a pool with a
  // cell at hand gives the cell CasAllocGeneral would give.
  if (size <= 8) {
    if (void* cell = CasPoolAlloc(&g_casPool8)) return cell;
  } else if (size <= 16) {
    if (void* cell = CasPoolAlloc(&g_casPool16)) return cell;
  }
  return CasAllocGeneral(size);
}

inline void CasFree(void* block) {
  if (CasPoolOwns(&g_casPool8, block))
    CasPoolFree(&g_casPool8, block);
  else if (CasPoolOwns(&g_casPool16, block))
    CasPoolFree(&g_casPool16, block);
  else if (block != nullptr)
    CasArenaFree(block);
}

// CasFree asking the 16-byte pool first, for a node: the pools never
// overlap, so the block goes where CasFree sends it, with one test fewer.
inline void CasFreeNodeBlock(void* block) {
  if (CasPoolOwns(&g_casPool16, block))
    CasPoolFree(&g_casPool16, block);
  else
    CasFree(block);
}

void* CasRealloc(void* block, uint32_t size);

// The whole heap as it stood: the arena and both pools.
struct CasHeapImage {
  CasArenaImage arena;
  CasCellPool pool8{};
  CasCellPool pool16{};
};
// Records the heap, so that an attempt that exhausted it can be undone.
void CasHeapSave(CasHeapImage* image);
// Puts the heap back as recorded: what was taken since is free again, what
// was freed since is in use again. Trees built since must not be used.
void CasHeapRestore(const CasHeapImage& image);

// Initialises both pools (8 and 16 bytes) and creates them from the arena.
void CasCreatePools();
// Unless the heap is locked: resets the arena, re-creates both pools and
// leaves the application evaluation. Everything allocated before is gone.
void CasHeapReset();

// Forgets both pools (their cells vanish with the arena they came from).
void CasForgetPools();
bool CasIsPoolCell(const void* block);
CasCellPool* CasPool8();
CasCellPool* CasPool16();

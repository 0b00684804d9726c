#include "algebra/core/runtime/heap_alloc.h"

#include <cstring>
#include <initializer_list>
#include <utility>
#include <vector>

#include "algebra/core/runtime/heap.h"
#include "algebra/core/runtime/kernel_flags.h"

CasCellPool* CasPool8() { return &g_casPool8; }
CasCellPool* CasPool16() { return &g_casPool16; }

void CasCreatePools() {
  CasPoolInit(&g_casPool8, 8);
  CasPoolInit(&g_casPool16, 16);
  CasPoolCreate(&g_casPool8, kCasPool8Bytes, CasArenaAlloc);
  CasPoolCreate(&g_casPool16, kCasPool16Bytes, CasArenaAlloc);
}

void CasHeapSave(CasHeapImage* image) {
  // A pool's cells past its next fresh one were never handed out: their
  // bytes are not recorded.
  std::vector<std::pair<uint32_t, uint32_t>> unused;
  for (const CasCellPool* pool : {&g_casPool8, &g_casPool16})
    if (pool->base != 0 && pool->nextFresh != 0) unused.emplace_back(pool->nextFresh, pool->end);
  if (unused.size() == 2 && unused[1].first < unused[0].first) std::swap(unused[0], unused[1]);
  CasArenaSave(&image->arena, unused);
  image->pool8 = g_casPool8;
  image->pool16 = g_casPool16;
}

void CasHeapRestore(const CasHeapImage& image) {
  CasArenaRestore(image.arena);
  g_casPool8 = image.pool8;
  g_casPool16 = image.pool16;
}

void CasForgetPools() {
  g_casPool8 = CasCellPool{};
  g_casPool16 = CasCellPool{};
}

bool CasIsPoolCell(const void* block) { return CasPoolOwns(&g_casPool8, block) || CasPoolOwns(&g_casPool16, block); }

void* CasAllocGeneral(uint32_t size) {
  for (;;) {
    CasCellPool* pool = size <= g_casPool8.cellSize ? &g_casPool8 : size <= g_casPool16.cellSize ? &g_casPool16 : nullptr;
    if (pool != nullptr) {
      if (void* cell = CasPoolAlloc(pool)) return cell;
    } else if (g_casPool8.base != 0) {
      return CasArenaAlloc(size);
    }
    if (g_casPool8.base == 0) {
      CasCreatePools();
      if (g_casPool8.base != 0) continue;
    }
    return CasArenaAlloc(size);
  }
}

void* CasRealloc(void* block, uint32_t size) {
  if (block == nullptr) return CasAlloc(size);
  for (CasCellPool* pool : {&g_casPool8, &g_casPool16}) {
    if (!CasPoolOwns(pool, block)) continue;
    if (size <= pool->cellSize) return block;
    void* fresh = CasAlloc(size);
    std::memcpy(fresh, block, pool->cellSize);
    CasPoolFree(pool, block);
    return fresh;
  }
  return CasArenaRealloc(block, size);
}

namespace {

// Where the arena's top chunk began right after the last reset made the
// pools (0: no reset since the arena was set up or forgotten).
uint32_t g_topAfterReset = 0;

bool PoolAsCreated(const CasCellPool& pool) {
  return pool.base != 0 && pool.nextFresh == pool.base && pool.freeList == 0;
}

}  // namespace

void CasHeapReset() {
  if (CasHeapLocked()) return;
  // A running program resets the heap after every statement, and most
  // statements (a jump, a loop test) allocate nothing: a heap that is still
  // as the last reset left it, both pools unused and the arena untouched, is
  // left as it is.
  if (!PoolAsCreated(g_casPool8) || !PoolAsCreated(g_casPool16) || !CasArenaUnchangedSince(g_topAfterReset)) {
    CasArenaReset();
    CasCreatePools();
    g_topAfterReset = CasArenaTopOffset();
  }
  CasLeaveAppEvaluation();
}

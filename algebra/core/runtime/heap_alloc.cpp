#include "algebra/core/runtime/heap_alloc.h"

#include <cstring>
#include <initializer_list>

#include "algebra/core/runtime/heap.h"
#include "algebra/core/runtime/kernel_flags.h"

namespace {
CasCellPool g_pool8{};
CasCellPool g_pool16{};
}  // namespace

CasCellPool* CasPool8() { return &g_pool8; }
CasCellPool* CasPool16() { return &g_pool16; }

void CasCreatePools() {
  CasPoolInit(&g_pool8, 8);
  CasPoolInit(&g_pool16, 16);
  CasPoolCreate(&g_pool8, kCasPool8Bytes, CasArenaAlloc);
  CasPoolCreate(&g_pool16, kCasPool16Bytes, CasArenaAlloc);
}

void CasForgetPools() {
  g_pool8 = CasCellPool{};
  g_pool16 = CasCellPool{};
}

bool CasIsPoolCell(const void* block) { return CasPoolOwns(&g_pool8, block) || CasPoolOwns(&g_pool16, block); }

void* CasAlloc(uint32_t size) {
  for (;;) {
    CasCellPool* pool = size <= g_pool8.cellSize ? &g_pool8 : size <= g_pool16.cellSize ? &g_pool16 : nullptr;
    if (pool != nullptr) {
      if (void* cell = CasPoolAlloc(pool)) return cell;
    } else if (g_pool8.base != 0) {
      return CasArenaAlloc(size);
    }
    if (g_pool8.base == 0) {
      CasCreatePools();
      if (g_pool8.base != 0) continue;
    }
    return CasArenaAlloc(size);
  }
}

void CasFree(void* block) {
  if (block == nullptr) return;
  if (CasPoolOwns(&g_pool8, block))
    CasPoolFree(&g_pool8, block);
  else if (CasPoolOwns(&g_pool16, block))
    CasPoolFree(&g_pool16, block);
  else
    CasArenaFree(block);
}

void* CasRealloc(void* block, uint32_t size) {
  if (block == nullptr) return CasAlloc(size);
  for (CasCellPool* pool : {&g_pool8, &g_pool16}) {
    if (!CasPoolOwns(pool, block)) continue;
    if (size <= pool->cellSize) return block;
    void* fresh = CasAlloc(size);
    std::memcpy(fresh, block, pool->cellSize);
    CasPoolFree(pool, block);
    return fresh;
  }
  return CasArenaRealloc(block, size);
}

void CasHeapReset() {
  if (CasHeapLocked()) return;
  CasArenaReset();
  CasCreatePools();
  CasLeaveAppEvaluation();
}

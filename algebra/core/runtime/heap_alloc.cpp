#include "algebra/core/runtime/heap_alloc.h"

#include <cstring>
#include <initializer_list>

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

void CasHeapReset() {
  if (CasHeapLocked()) return;
  CasArenaReset();
  CasCreatePools();
  CasLeaveAppEvaluation();
}

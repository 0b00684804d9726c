#include "algebra/core/runtime/cell_pool.h"

#include <cstring>

void CasPoolInit(CasCellPool* pool, uint32_t cellSize) {
  pool->base = pool->end = pool->limit = pool->nextFresh = pool->freeList = 0;
  pool->cellSize = cellSize;
}

void CasPoolCreate(CasCellPool* pool, uint32_t bytes, void* (*allocator)(uint32_t)) {
  if (pool->base != 0) return;
  void* block = allocator(bytes);
  if (block == nullptr) return;
  pool->base = CasRefOf(block);
  pool->end = pool->base + bytes;
  pool->limit = pool->end - pool->cellSize;
  pool->nextFresh = pool->base;
}

uint32_t CasPoolDestroy(CasCellPool* pool, uint32_t (*release)(void*)) {
  if (pool->base == 0) return 0;
  uint32_t result = release(CasPtr(pool->base));
  pool->base = 0;
  return result;
}

void* CasPoolAlloc(CasCellPool* pool) {
  if (pool->nextFresh != 0) {
    CasRef cell = pool->nextFresh;
    CasRef next = cell + pool->cellSize;
    pool->nextFresh = next > pool->limit ? 0 : next;
    return CasPtr(cell);
  }
  if (pool->freeList != 0) {
    void* cell = CasPtr(pool->freeList);
    std::memcpy(&pool->freeList, cell, 4);
    return cell;
  }
  return nullptr;
}

void CasPoolFree(CasCellPool* pool, void* cell) {
  std::memcpy(cell, &pool->freeList, 4);
  pool->freeList = CasRefOf(cell);
}

bool CasPoolOwns(const CasCellPool* pool, const void* block) {
  if (pool->base == 0 || block == nullptr) return false;
  CasRef ref = CasRefOf(block);
  return ref >= pool->base && ref < pool->end;
}

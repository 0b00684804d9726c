/*
 * Sets up and tears down a pool over one block from the caller's allocator; CasPoolInit must come
 * first, because creation reads base and cellSize.
 */
#include "algebra/core/runtime/cell_pool.h"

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
  // With 64 bytes of 16-byte cells this is base + 48, the start of the fourth cell.
  pool->limit = pool->end - pool->cellSize;
  pool->nextFresh = pool->base;
}

uint32_t CasPoolDestroy(CasCellPool* pool, uint32_t (*release)(void*)) {
  if (pool->base == 0) return 0;
  uint32_t result = release(CasPtr(pool->base));
  pool->base = 0;
  return result;
}

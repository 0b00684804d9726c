// Pools of fixed-size cells carved from one block: the kernel's two pools
// serve the 8-byte argument cells and the 16-byte nodes in constant time.
// Fields are arena references (0: none), in the record's order.
#pragma once

#include <cstdint>
#include <cstring>

#include "algebra/core/runtime/cas_ref.h"

struct CasCellPool {
  CasRef base;       // start of the block (0 while the pool is not created)
  CasRef end;        // base + pool size
  CasRef limit;      // end - cell size: the last address where a whole cell starts
  CasRef nextFresh;  // next cell never handed out; 0 once the block is used up
  CasRef freeList;   // returned cells, linked through their first word
  uint32_t cellSize;
};

void CasPoolInit(CasCellPool* pool, uint32_t cellSize);
// Takes bytes from allocator when the pool has no block yet.
void CasPoolCreate(CasCellPool* pool, uint32_t bytes, void* (*allocator)(uint32_t));
// Hands the block to release and forgets it; release's result (0 without a block).
uint32_t CasPoolDestroy(CasCellPool* pool, uint32_t (*release)(void*));
// The three below run on every allocation and free of a node or a cell, so
// they are inline.

// A never-used cell first, then the most recently returned one; nullptr
// when exhausted.
inline void* CasPoolAlloc(CasCellPool* pool) {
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

inline void CasPoolFree(CasCellPool* pool, void* cell) {
  std::memcpy(cell, &pool->freeList, 4);
  pool->freeList = CasRefOf(cell);
}

inline bool CasPoolOwns(const CasCellPool* pool, const void* block) {
  if (pool->base == 0 || block == nullptr) return false;
  CasRef ref = CasRefOf(block);
  return ref >= pool->base && ref < pool->end;
}

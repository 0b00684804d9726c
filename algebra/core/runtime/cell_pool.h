// Pools of fixed-size cells carved from one block: the kernel's two pools
// serve the 8-byte argument cells and the 16-byte nodes in constant time.
// Fields are arena references (0: none), in the record's order.
#pragma once

#include <cstdint>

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
void* CasPoolAlloc(CasCellPool* pool);  // nullptr when exhausted
void CasPoolFree(CasCellPool* pool, void* cell);
bool CasPoolOwns(const CasCellPool* pool, const void* block);

// What the rest of the kernel calls to allocate: requests of up to 8 bytes
// come from the 8-byte pool, up to 16 from the 16-byte pool, larger ones and
// every request the pools cannot serve from the arena allocator. The whole
// heap is dropped at once by CasHeapReset between calculations.
#pragma once

#include <cstdint>

#include "algebra/core/runtime/cell_pool.h"

inline constexpr uint32_t kCasPool8Bytes = 49152;    // 6,144 cells
inline constexpr uint32_t kCasPool16Bytes = 163840;  // 10,240 cells

void* CasAlloc(uint32_t size);
void CasFree(void* block);
void* CasRealloc(void* block, uint32_t size);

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

/*
 * Sets up the arena, then the heap inside an error trap, then the output buffer, and reports
 * failure at the first step that fails.
 */
#include "framework/algebra_kernel_start.h"

#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/runtime/heap.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "algebra/core/runtime/output_buffer.h"
#include "platform/host_arena.h"

bool StartAlgebraKernel() {
  if (CasArenaIsSetUp()) return true;
  if (platform::HostAllocAlgebraArena() == nullptr) return false;
  const int code = CasGuard([] {
    AlgebraHeap();
    CasHeapReset();
  });
  return code == 0 && CasOutputOpen() != 0;
}

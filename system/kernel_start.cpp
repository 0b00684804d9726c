/*
 * Prepares the algebra kernel in a fixed order: work folder, arena, heap, output buffer; an arena
 * already set up ends the call early with true.
 */
#include "system/kernel_start.h"

#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/runtime/heap.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "algebra/core/runtime/output_buffer.h"
#include "platform/host_arena.h"
#include "storage/memory/main_memory.h"

namespace shell {

bool StartCalculatorKernel() {
  uint8_t index = 0;
  McsCreateFolder("@APLWORK", &index);
  if (CasArenaIsSetUp()) return true;
  if (platform::HostAllocAlgebraArena() == nullptr) return false;
  // CasGuard turns an error raised during the heap reset into a non-zero code.
  const int code = CasGuard([] {
    AlgebraHeap();
    CasHeapReset();
  });
  return code == 0 && CasOutputOpen() != 0;
}

}  // namespace shell

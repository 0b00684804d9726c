/*
 * Starts main memory, the kernel's arena, its heap and its output buffer on the first call and
 * remembers the outcome.
 */
#include "tools/qvprobe/math_kernel.h"

#include <cstdio>

#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/runtime/heap.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "algebra/core/runtime/output_buffer.h"
#include "platform/host_arena.h"
#include "storage/memory/main_memory.h"

bool MathKernelReady() {
  static int state = 0;  // 0 not tried, 1 running, 2 refused
  if (state == 0) {
    // Set before the attempt, so a failure at any step is final and later calls only print the
    // error again.
    state = 2;
    McsInitArena();
    McsCreateFolder("@APLWORK", nullptr);
    CasForgetArena();
    if (platform::HostAllocAlgebraArena() != nullptr && CasGuard([] {
          AlgebraHeap();
          CasHeapReset();
        }) == 0 && CasOutputOpen() != 0)
      state = 1;
  }
  if (state != 1) std::printf("error: no kernel\n");
  return state == 1;
}

// The algebra kernel and a screen for the benchmarks of the math objects
// and MathML: main memory with its work folder, the kernel's arena and
// heap, started once.
#pragma once

#include "guikit/core/kit_globals.h"
#include "guikit/screen/l16_screen.h"
#include "storage/memory/main_memory.h"
#include "testing/cas_kernel_fixture.h"

inline bool BenchMathKernelStarted() {
  class BenchScreen : public L16Screen {
   public:
    BenchScreen() : L16Screen(PegRect::Make(0, 0, 319, 527)) {}
    void MemoryToScreen() override {}
  };
  static const bool started = [] {
    static BenchScreen screen;
    PegSetScreen(&screen);
    McsInitArena();
    McsCreateFolder("@APLWORK", nullptr);
    return qvtest::StartCasKernel();
  }();
  return started;
}

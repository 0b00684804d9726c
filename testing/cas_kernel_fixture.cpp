#include "testing/cas_kernel_fixture.h"

#include "algebra/core/runtime/heap.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "algebra/core/runtime/output_buffer.h"
#include "platform/host_arena.h"

namespace qvtest {

bool StartCasKernel() {
  CasForgetArena();
  if (platform::HostAllocAlgebraArena() == nullptr) return false;
  AlgebraHeap();
  CasHeapReset();
  return CasOutputOpen() != 0;
}

void StopCasKernel() {
  while (CasTrapDepth() > 0) CasTrapLeave();
  CasOutputClose();
  CasReleaseArena();
}

void CasKernelTest::SetUp() { ASSERT_TRUE(StartCasKernel()); }

void CasKernelTest::TearDown() { StopCasKernel(); }

}  // namespace qvtest

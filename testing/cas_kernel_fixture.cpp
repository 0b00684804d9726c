#include "testing/cas_kernel_fixture.h"

#include "algebra/core/runtime/heap.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/kernel_state.h"
#include "algebra/core/runtime/shell_services.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "algebra/core/runtime/output_buffer.h"
#include "platform/host_arena.h"
#include "testing/cas_trees.h"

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

void CasEvaluationTest::SetUp() {
  CasKernelTest::SetUp();
  CasResetDefaultSetupFlags();
  CasInitKernelFlags();
  CasKernelReset();
}

void CasEvaluationTest::TearDown() {
  CasResetDefaultSetupFlags();
  CasKernelTest::TearDown();
}

int CasKernelTest::KernelRaise(CallRef<void> body) { return CasGuard(body); }

std::string CasEvaluationTest::Shown(CallRef<CasNode*> make) {
  std::string shown;
  EXPECT_EQ(KernelRaise([&] { shown = Show(make()); }), 0);
  return shown;
}

}  // namespace qvtest

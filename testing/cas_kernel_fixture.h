// A fresh algebra kernel for each test: the host lends a new arena, the heap
// is set up and reset and the output buffer is open. KernelRaise runs code
// inside a trap level, as every kernel entry does, and returns the code it
// raised (0 when it completed).
#pragma once

#include <gtest/gtest.h>

#include "algebra/core/runtime/error_trap.h"

namespace qvtest {

class CasKernelTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  template <class Body>
  static int KernelRaise(Body&& body) {
    return CasGuard(static_cast<Body&&>(body));
  }
};

// Sets the kernel up outside a fixture (probe commands); false when the host
// refused the arena.
bool StartCasKernel();
void StopCasKernel();

}  // namespace qvtest

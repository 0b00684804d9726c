// A fresh algebra kernel for each test: the host lends a new arena, the heap
// is set up and reset and the output buffer is open. KernelRaise runs code
// inside a trap level, as every kernel entry does, and returns the code it
// raised (0 when it completed).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/tree/node.h"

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

// CasKernelTest with the calculator's default setup, the kernel flags at
// their start values and the kernel state reset, as before a calculation.
// Shown runs make inside a trap level (expecting no raise) and answers the
// tree it built in the one-line test form (cas_trees.h).
class CasEvaluationTest : public CasKernelTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  static std::string Shown(const std::function<CasNode*()>& make);
};

// Sets the kernel up outside a fixture (probe commands); false when the host
// refused the arena.
bool StartCasKernel();
void StopCasKernel();

}  // namespace qvtest

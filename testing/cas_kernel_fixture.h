// A fresh algebra kernel for each test: the host lends a new arena, the heap
// is set up and reset and the output buffer is open. KernelRaise runs code
// inside a trap level, as every kernel entry does, and returns the code it
// raised (0 when it completed).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>

#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/tree/node.h"

namespace qvtest {

// A borrowed reference to a callable answering R: the kernel helpers below
// take one instead of a template parameter or a std::function, so a test's
// lambda costs one small forwarding function, and the trap level and its
// exception handling are compiled once, in the fixture's source.
template <class R>
class CallRef {
 public:
  template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, CallRef>)
  CallRef(F&& f)  // NOLINT: converts from any callable, as std::function does
      : object_(const_cast<void*>(static_cast<const void*>(std::addressof(f)))),
        call_([](void* object) -> R {
          return static_cast<R>((*static_cast<std::remove_reference_t<F>*>(object))());
        }) {}
  R operator()() const { return call_(object_); }

 private:
  void* object_;
  R (*call_)(void*);
};

class CasKernelTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  static int KernelRaise(CallRef<void> body);
};

// CasKernelTest with the calculator's default setup, the kernel flags at
// their start values and the kernel state reset, as before a calculation.
// Shown runs make inside a trap level (expecting no raise) and answers the
// tree it built in the one-line test form (cas_trees.h).
class CasEvaluationTest : public CasKernelTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  static std::string Shown(CallRef<CasNode*> make);
};

// Sets the kernel up outside a fixture (probe commands); false when the host
// refused the arena.
bool StartCasKernel();
void StopCasKernel();

}  // namespace qvtest

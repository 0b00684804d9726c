// const and constn, and the counter that numbers the constants the kernel
// creates.
#include <gtest/gtest.h>

#include "algebra/calculus/dsolve/arbitrary_constants.h"
#include "algebra/calculus/tests/calculus_fixture.h"
#include "algebra/core/runtime/kernel_state.h"
#include "testing/cas_trees.h"

namespace {

using calctest::CalculusTest;
using qvtest::Show;

using Case = calctest::EntryCase;
using calctest::EntryTable;

// The argument must be a whole number from 1 to 256. 3.0 passes and prints as 3, a number outside
// the rule gives Domain, and a symbol or string gives a type error.
constexpr Case kConstEntryCases[] = {
    Case{"const(1)", "const(1)"}, Case{"constn(256)", "constn(256)"}, Case{"const(3.0)", "const(3)"},
    Case{"const(0)", "ERROR:Domain"}, Case{"const(257)", "ERROR:Domain"},
    Case{"const(-1)", "ERROR:Domain"}, Case{"const(1/2)", "ERROR:Domain"},
    Case{"const(2.5)", "ERROR:Domain"}, Case{"constn(π)", "ERROR:Wrong Argument Type"},
    Case{"const(x)", "ERROR:Wrong Argument Type"}, Case{"constn(\"a\")", "ERROR:Wrong Argument Type"},
};
INSTANTIATE_TEST_SUITE_P(
    Const, EntryTable,
    ::testing::ValuesIn(kConstEntryCases));

// The first constant carries the counter's own value and the third carries that value plus two;
// building them does not move the counter.
TEST_F(CalculusTest, BuildersNumberFromTheCounterAndWrapAt256) {
  int code = KernelRaise([] {
    EXPECT_EQ(CasGetConstantCounter(), 1);
    EXPECT_EQ(Show(CasFirstConstant()), "op97(1)");
    EXPECT_EQ(Show(CasThirdConstant()), "op97(3)");
    CasNode* c = CasFirstConstant();
    EXPECT_NE(c->flags & kCasFinal, 0);
    CasSetConstantCounter(256);
    EXPECT_EQ(Show(CasFirstConstant()), "op97(256)");
    // 256 + 1 is past the end of the range, so the numbering starts again at 1.
    EXPECT_EQ(Show(CasSecondConstant()), "op97(1)");
    EXPECT_EQ(Show(CasConstantNode(-1)), "word(16)");
    CasAdvanceConstantCounter(1);
    EXPECT_EQ(CasGetConstantCounter(), 1);
    CasSetConstantCounter(255);
    // 255 + 3 = 258, which wraps to 258 - 256 = 2.
    CasAdvanceConstantCounter(3);
    EXPECT_EQ(CasGetConstantCounter(), 2);
  });
  EXPECT_EQ(code, 0);
  // A value other than 1 makes the effect of the reset visible.
  CasSetConstantCounter(40);
  CasKernelReset();
  EXPECT_EQ(CasGetConstantCounter(), 1);
}

}  // namespace

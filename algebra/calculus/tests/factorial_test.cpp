// The factorial: exact up to 298, decimal up to 449 while approximating,
// unevaluated otherwise.
#include <gtest/gtest.h>

#include "algebra/calculus/derivatives/factorial.h"
#include "algebra/calculus/tests/calculus_fixture.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/numbers/integers/bigint.h"
#include "testing/cas_trees.h"

namespace {

using calctest::CalculusTest;
using qvtest::Int;
using qvtest::Show;

using Case = calctest::EntryCase;
using calctest::EntryTable;

// Types factorials as entries, then calls CasFactorial directly on both sides of its size limits.
// An exact result is an integer node, a decimal one needs the approximation flag, and an argument
// that fits neither form stays a factorial. So 5.0 counts as the integer 5 and gives 120, while
// 2.5 becomes 5/2 and is left unevaluated.
constexpr Case kFactorialEntryCases[] = {
    Case{"0!", "1"}, Case{"1!", "1"}, Case{"5!", "120"}, Case{"5.0!", "120"}, Case{"2.5!", "(5/2)!"},
    Case{"n!", "n!"}, Case{"299!", "299!"}, Case{"(-3)!", "ERROR:Domain"},
    Case{"(-∞)!", "Undefined"}, Case{"∞!", "∞"}, Case{"{3,4}!", "{6,24}"},
    Case{"[[3]]!", "ERROR:Wrong Argument Type"}, Case{"\"a\"!", "ERROR:Wrong Argument Type"},
};
INSTANTIATE_TEST_SUITE_P(
    Factorial, EntryTable,
    ::testing::ValuesIn(kFactorialEntryCases));

// Factorials of shifted arguments cancel through simplify (sympy's
// combsimp gives the same products).
constexpr Case kFactorialShiftEntryCases[] = {
    Case{"simplify((n+3)!/(n+1)!)", "(n+2)·(n+3)"},
    Case{"simplify((n+1)!/n!)", "n+1"},
    Case{"simplify(n!/(n-2)!)", "(n-1)·n"},
};
// The prefix has to differ from Factorial above, because both tables instantiate the same
// EntryTable suite.
INSTANTIATE_TEST_SUITE_P(FactorialShift, EntryTable,
                         ::testing::ValuesIn(kFactorialShiftEntryCases));

// Python: math.factorial(298), the largest factorial the exact path builds.
TEST_F(CalculusTest, Factorial298IsExact) {
  int code = KernelRaise([] {
    CasNode* r = CasFactorial(CasNewUnary(kOpFactorial, Int(298)));
    ASSERT_EQ(r->opcode, 1);
    // The reference product starts at 1! and is multiplied by 2, 3 and so on up to 298, so the
    // check does not lean on CasFactorial itself.
    BigInt* expected = BigIntFactorialByte(1);
    for (int i = 2; i <= 298; ++i) expected = BigIntMultiply(expected, BigIntFromInt16(static_cast<int16_t>(i)));
    EXPECT_EQ(BigIntCompare(CasIntegerValue(r), expected), 0);
    BigIntFree(expected);
  });
  EXPECT_EQ(code, 0);
}

TEST_F(CalculusTest, LargeFactorialsAreDecimalWhileApproximating) {
  CasSetApproxFlag(1);
  int code = KernelRaise([] {
    CasNode* r = CasFactorial(CasNewUnary(kOpFactorial, Int(299)));
    EXPECT_EQ(r->opcode, 2) << Show(r);
    // 299! = 1.02019170738813...E+612 (math.factorial(299)).
    EXPECT_EQ(Show(r).substr(0, 12), "1.0201917073") << Show(r);
    // 450! is about 1.73E+1000 and 449! about 3.85E+997; the decimal path ends between them, and
    // past it a node with a decimal argument comes back.
    CasNode* big = CasFactorial(CasNewUnary(kOpFactorial, Int(450)));
    EXPECT_EQ(big->opcode, 33);
    EXPECT_EQ(CasFirstArg(big)->opcode, 2);
    CasNode* last = CasFactorial(CasNewUnary(kOpFactorial, Int(449)));
    EXPECT_EQ(last->opcode, 2) << Show(last);
  });
  // The flag is set outside the kernel call, so it is cleared here; KernelRaise returns even when
  // the lambda raises.
  CasSetApproxFlag(0);
  EXPECT_EQ(code, 0);
}

}  // namespace

// Numeric trees and their decimal values.
#include <functional>
#include <string>
#include <vector>

#include "algebra/core/tree/opcodes.h"

#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/numeric_tree.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/numbers/exact/kernel_real.h"
#include "testing/cas_kernel_fixture.h"
#include "testing/cas_trees.h"

namespace {

using namespace qvtest;

class NumericTreeTest : public CasKernelTest {};

// Numeric means more than having only numbers as arguments: the operator has to qualify too, so
// sin(1) passes while max(1,2) and mod(7,2) do not. The factorial also looks at its argument: 3!
// is numeric and (-3)! is not. Infinity and result words are refused as well.
TEST_F(NumericTreeTest, NumbersAndOperatorsOfNumbersAreNumeric) {
  // Constant data: each tree from a captureless lambda's function pointer.
  struct Case {
    const char* what;
    // The table holds functions rather than nodes because nodes can be built only while the kernel
    // is running. Each tree is therefore made inside the KernelRaise call that tests it.
    CasNode* (*tree)();
    int numeric;
  };
  static constexpr Case cases[] = {
      {"integer", [] { return Int(3); }, 1},
      {"fraction", [] { return Frac(1, 3); }, 1},
      {"decimal", [] { return Real("1.5"); }, 1},
      {"pi", [] { return CasPi(); }, 1},
      {"sum of numbers", [] { return Sum({Int(1), Pow(Int(2), Frac(1, 2))}); }, 1},
      {"sin of a number", [] { return Node(kOpSin, {Int(1)}); }, 1},
      {"3!", [] { return Node(kOpFactorial, {Int(3)}); }, 1},
      {"(-3)!", [] { return Node(kOpFactorial, {Int(-3)}); }, 0},
      {"variable", [] { return Var("x"); }, 0},
      {"sum with a variable", [] { return Sum({Int(1), Var("x")}); }, 0},
      {"string", [] { return CasNewString("a"); }, 0},
      {"infinity", [] { return CasPlusInfinity(); }, 0},
      {"result word", [] { return CasNewResultWord(9); }, 0},
      {"max of numbers", [] { return Node(kOpMax, {Int(1), Int(2)}); }, 0},
      {"mod of numbers", [] { return Node(kOpMod, {Int(7), Int(2)}); }, 0},
      {"node without arguments", [] { return Node(kOpList, {}); }, 0},
  };
  for (const Case& c : cases) {
    // The starting value -1 is neither answer, so a call that did not finish cannot pass for a 0.
    int numeric = -1;
    ASSERT_EQ(KernelRaise([&] { numeric = CasIsNumericTree(c.tree()); }), 0) << c.what;
    EXPECT_EQ(numeric, c.numeric) << c.what;
  }
}

TEST_F(NumericTreeTest, DecimalValues) {
  // ASSERT_EQ returns only from the lambda. The remaining checks are then skipped, but the failure
  // is recorded and KernelRaise still reports 0.
  ASSERT_EQ(KernelRaise([] {
              OBCD value;
              OBCD expected;
              CasNode* half = Frac(1, 2);
              ASSERT_EQ(CasNodeToObcd(half, &value), 1);
              EXPECT_TRUE(CasRealEqual(value, *CasRealHalf(&expected)));
              EXPECT_EQ(Show(half), "1/2");  // not consumed
              ASSERT_EQ(CasNodeToObcd(CasPi(), &value), 1);
              EXPECT_TRUE(CasRealEqual(value, *CasRealPi(&expected)));
              // A variable has no decimal value. This is reported by the return value 0, not by a
              // raised error.
              EXPECT_EQ(CasNodeToObcd(Var("x"), &value), 0);
            }),
            0);
}

}  // namespace

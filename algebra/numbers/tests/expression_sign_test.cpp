// Comparison and sign of expressions, 16-bit conversions, relation sides,
// and collecting variables and the lowest integer constant.
#include <gtest/gtest.h>

#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/numbers/integers/bigint_text.h"
#include "algebra/numbers/expressions/collect_variables.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "testing/cas_kernel_fixture.h"
#include "testing/cas_trees.h"

namespace {

using qvtest::Frac;
using qvtest::Int;
using qvtest::Node;
using qvtest::Pow;
using qvtest::Prod;
using qvtest::Real;
using qvtest::Show;
using qvtest::Sum;
using qvtest::Var;

using ExpressionSignTest = qvtest::CasKernelTest;

// Checks how expressions are compared and signed, how nodes become 16-bit integers, how relations
// are rewritten and how variables are gathered. Comparisons and CasSign share one code: 0 for
// equal or zero, 1 for above or positive, 2 for below or negative, 3 for undecided. Rewritten
// trees are checked through their printed form, so the expected strings also fix the canonical
// order of terms. Calls that are expected to raise run inside KernelRaise, which returns the raise
// code.
CasNode* Big(const char* digits) {
  CasNode* n = CasNewIntegerNode(BigIntFromDecimalText(digits));
  return n;
}

// Exact operands are settled without rounding: the two long integers differ only in the last
// digit, far past the 15 digits of a decimal, and still give 1. Pi has no exact value to compare,
// so agreement to 15 digits counts as equal and gives 0. Symbolic operands get 3 unless the trees
// are identical, even x+1 against x.
TEST_F(ExpressionSignTest, CompareExpressionsTable) {
  // Used on both sides of the first row, so that row compares a tree with itself by pointer, while
  // the second row compares two separate but equal trees.
  CasNode* x = Var("x");
  struct Case {
    CasNode* a;
    CasNode* b;
    int want;
    const char* what;
  } const cases[] = {
      {x, x, 0, "x against itself"},
      {Var("x"), Var("x"), 0, "identical trees"},
      {Var("x"), Var("y"), 3, "different variables"},
      {Sum({Var("x"), Int(1)}), Var("x"), 3, "no variables are ordered"},
      {Pow(Int(2), Frac(1, 2)), Real("1.414"), 1, "sqrt 2 against 1.414"},
      {Pow(Int(2), Frac(1, 2)), Real("1.415"), 2, "sqrt 2 against 1.415"},
      {CasPi(), Real("3.14159265358979"), 0, "equal to 15 digits"},
      {Big("1000000000000000000000000000001"), Big("1000000000000000000000000000000"), 1, "long integers exactly"},
      {Frac(1, 3), Frac(333333333, 1000000000), 1, "fractions exactly"},
      {Int(5), CasPlusInfinity(), 2, "number below +infinity"},
      {Int(5), CasMinusInfinity(), 1, "number above -infinity"},
      {Int(5), CasUnsignedInfinity(), 3, "unsigned infinity"},
      {CasPlusInfinity(), CasPlusInfinity(), 0, "+infinity against itself"},
      {CasMinusInfinity(), CasPlusInfinity(), 2, "-infinity below +infinity"},
      {Node(kOpComplex, {Int(2), Int(3)}), Int(1), 3, "complex number"},
      {Node(kOpConstn, {Int(1)}), Int(1), 3, "constn"},
      {Node(kOpComplex, {Real("2"), Real("1E-12")}), Int(1), 3, "complex numbers are never ordered"},
  };
  for (const Case& c : cases) EXPECT_EQ(CasCompareExpressions(c.a, c.b), c.want) << c.what;
}

TEST_F(ExpressionSignTest, SignsAndMagnitudes) {
  EXPECT_EQ(CasSign(Prod({Int(-1), CasPi()})), 2);
  EXPECT_EQ(CasSign(Int(0)), 0);
  EXPECT_EQ(CasSign(Frac(3, 4)), 1);
  EXPECT_EQ(CasSign(Real("-0.5")), 2);
  EXPECT_EQ(CasSign(Var("x")), 3);
  CasNode* positive = Var("x");
  // The attribute is the only thing that turns the answer for a bare variable from 3 into 1.
  CasVariableAttributes(positive) = kCasVarPositive;
  EXPECT_EQ(CasSign(positive), 1);
  EXPECT_EQ(CasSign(Sum({CasPi(), Int(-4)})), 2);  // through the approximation
  EXPECT_EQ(CasSign(CasMinusInfinity()), 2);
  EXPECT_EQ(CasIsNonNegative(Int(0)), 1);
  // A 0 here means not known to be non-negative; it does not say that x is negative.
  EXPECT_EQ(CasIsNonNegative(Var("x")), 0);
  EXPECT_EQ(CasCompareWithOne(Frac(3, 2)), 1);
  EXPECT_EQ(CasCompareMagnitudeWithOne(Int(-2)), 1);
  EXPECT_EQ(CasCompareMagnitudeWithOne(Frac(-1, 2)), 2);
  EXPECT_EQ(CasCompareMagnitudeWithOne(Int(-1)), 0);
  // The magnitude is 2·pi, about 6.28, so the minus sign does not matter.
  EXPECT_EQ(CasCompareMagnitudeWithOne(Prod({Int(-2), CasPi()})), 1);
  EXPECT_EQ(CasCompareMagnitudeWithOne(Var("x")), 3);
  CasNode* slot = CasMinusInfinity();
  // Works in place through the slot's address: minus infinity is replaced by inf(1), and the 1
  // returned reports success. The complex number below gets 0.
  EXPECT_EQ(CasAbsForCompare(&slot), 1);
  EXPECT_EQ(Show(slot), "inf(1)");
  CasNode* unchanged = Node(kOpComplex, {Int(-1), Int(1)});
  EXPECT_EQ(CasAbsForCompare(&unchanged), 0);
  // Packs three signs into one check: -1·10 + 0 + 1 = -9.
  EXPECT_EQ(CasIntSign(-7) * 10 + CasIntSign(0) + CasIntSign(3), -9);
}

TEST_F(ExpressionSignTest, ApproximateComparison) {
  // Besides operands without a value, 3 also covers values too close to call: a gap of 1E-7 is
  // undecided, while 1E-3 is enough for a clear 2.
  EXPECT_EQ(CasCompareApprox(Int(1), Real("1.0000001"), 0), 3);
  EXPECT_EQ(CasCompareApprox(Int(1), Real("1.001"), 0), 2);
  EXPECT_EQ(CasCompareApprox(Int(0), Int(0), 0), 0);
  EXPECT_EQ(CasCompareApprox(CasPi(), Int(3), 0), 1);
  EXPECT_EQ(CasCompareApprox(Int(-5), Int(3), 1), 1);  // |-5| > |3|
  EXPECT_EQ(CasCompareApprox(Var("x"), Int(3), 0), 3);
}

// Integers and decimals have different limits: the integer -32768 raises, the decimal -32768 is
// accepted. Decimals lose their fraction toward zero, so 2.9 gives 2 and -2.9 gives -2, but the
// exact fraction 1/2 raises.
TEST_F(ExpressionSignTest, SixteenBitConversions) {
  struct Case {
    CasNode* node;
    // A raise with code 15 is stored as -100015, which lies outside the 16-bit range and so cannot
    // be mistaken for a converted value.
    int want;  // a value, or -100000 - code for a raise
  } const cases[] = {
      {Int(32767), 32767}, {Int(-32767), -32767}, {Int(-32768), -100015}, {Real("-32768"), -32768},
      {Real("2.9"), 2},    {Real("-2.9"), -2},    {Real("32768"), -100015}, {Var("x"), -100015},
      {Frac(1, 2), -100015},
  };
  for (const Case& c : cases) {
    int16_t v = 0;
    int code = KernelRaise([&] { v = CasNodeToInt16(c.node); });
    EXPECT_EQ(code != 0 ? -100000 - code : v, c.want) << Show(c.node);
  }
  // These variants refuse bad input in the same way but raise a different code, 16 or 4 instead of
  // 15.
  EXPECT_EQ(KernelRaise([] { CasNodeToInt16Domain(Var("x")); }), 16);
  EXPECT_EQ(KernelRaise([] { CasNodeToInt16Memory(Int(40000)); }), 4);
}

TEST_F(ExpressionSignTest, RelationsAsDifferencesAndSwappedSides) {
  EXPECT_EQ(Show(CasEquationToDifference(Node(kOpEqual, {Var("a"), Var("b")}))), "((-1*b)+a)");
  // Not-equal is turned into a difference just like equal, so the result no longer tells which
  // relation it came from. An order relation such as a<b below comes back as it was.
  EXPECT_EQ(Show(CasEquationToDifference(Node(kOpNotEqual, {Var("a"), Int(2)}))), "(-2+a)");
  EXPECT_EQ(Show(CasEquationToDifference(Node(kOpList, {Node(kOpEqual, {Var("a"), Int(1)}), Node(kOpEqual, {Var("b"), Int(2)})}))),
            "op7((-1+a),(-2+b))");
  EXPECT_EQ(Show(CasEquationToDifference(Node(kOpLess, {Var("a"), Var("b")}))), "op71(a,b)");
  // The rewrite descends through nested matrices, here a row inside a matrix, and keeps their
  // shape.
  EXPECT_EQ(Show(CasEquationToDifference(Node(kOpMatrix, {Node(kOpMatrix, {Node(kOpEqual, {Var("a"), Int(1)})})}))),
            "op129(op129((-1+a)))");
  // Swapping the sides must also mirror the operator to keep the meaning: x<3 becomes 3>x.
  // Equality keeps its operator, and a tree that is no relation gives word(43).
  EXPECT_EQ(Show(CasSwapRelationSides(Node(kOpLess, {Var("x"), Int(3)}))), "op72(3,x)");
  EXPECT_EQ(Show(CasSwapRelationSides(Node(kOpGreaterEqual, {Var("x"), Int(3)}))), "op73(3,x)");
  EXPECT_EQ(Show(CasSwapRelationSides(Node(kOpEqual, {Var("x"), Int(3)}))), "op70(3,x)");
  EXPECT_EQ(Show(CasSwapRelationSides(Sum({Var("x"), Int(3)}))), "word(43)");
}

TEST_F(ExpressionSignTest, CollectVariablesAndLowestConstn) {
  // The canonical order puts y before x (names descending, coordinates last).
  CasNode* t = Sum({Prod({Var("x"), Var("y")}), Node(kOpSin, {Var("x")})});
  EXPECT_EQ(Show(CasCollectVariables(t)), "op7(y,x)");
  EXPECT_EQ(Show(CasCollectVariables(Sum({Var("b"), Var("a"), Var("c")}))), "op7(c,b,a)");
  // Without variables the result is an empty list, not null.
  EXPECT_EQ(Show(CasCollectVariables(Frac(1, 2))), "op7()");
  EXPECT_EQ(Show(CasCollectVariablesInto(Var("q"), CasCollectVariables(Var("x")))), "op7(q,x)");
  CasNode* family = Sum({Node(kOpConstn, {Int(3)}), Prod({Node(kOpConstn, {Int(1)}), Var("x")}), Node(kOpConstn, {Int(1)})});
  const CasNode* lowest = CasLowestConstn(family);
  ASSERT_NE(lowest, nullptr);
  EXPECT_EQ(Show(lowest), "op98(1)");
  // This compares pointers, not trees: the result points into family rather than to a copy, so it
  // is valid only as long as family is. The second term holds the first constn(1); the equal one
  // in the third term does not replace it.
  EXPECT_EQ(lowest, CasFirstArg(CasCellItem(CasRestCells(family))));  // the first found stays
  EXPECT_EQ(CasLowestConstn(Sum({Var("x"), Int(1)})), nullptr);
  EXPECT_EQ(CasLowestConstn(Node(kOpHeld, {Node(kOpConstn, {Int(1)})})), nullptr);  // held nodes are not entered
}

}  // namespace

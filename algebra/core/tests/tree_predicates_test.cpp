// Value tests of single nodes, tree searches, expanded and polynomial form,
// result-word merging and the argument loops.
#include <gtest/gtest.h>

#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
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

using TreePredicateTest = qvtest::CasKernelTest;

// Builds small expression trees by hand, passes them to the tree functions and compares what comes
// back with an expected integer or with the text that Show prints. The yes-or-no functions answer
// with int 1 or 0, while the rewriting functions return a tree or replace one through its address.
// Word supplies the error nodes for the merging tests: its first code makes the node and later
// codes become integer arguments, so {297, 296} is one word, not two. The mapping tests share a
// call counter, which has to be set before each run.
CasNode* Word(std::initializer_list<uint16_t> codes) {
  CasNode* w = nullptr;
  for (uint16_t c : codes) {
    if (w == nullptr)
      w = CasNewResultWord(c);
    else
      CasAppendArg(w, Int(c));
  }
  return w;
}

TEST_F(TreePredicateTest, ValueTests) {
  // The cases are built inside the test body, so the fixture is already set up when the nodes are
  // made. Hits stand next to near misses because the tests look at the stored form and not just
  // the value: 1/2 passes as one half and the unreduced 2/4 does not.
  struct Case {
    int (*test)(const CasNode*);
    CasNode* node;
    int want;
    const char* what;
  } const cases[] = {
      {CasIsZero, Int(0), 1, "integer 0"},
      {CasIsZero, Real("0"), 1, "decimal 0"},
      {CasIsZero, Frac(0, 1), 0, "fraction"},
      {CasIsOne, Real("1"), 1, "decimal 1"},
      {CasIsMinusOne, Int(-1), 1, "integer -1"},
      {CasIsRealOne, Int(1), 0, "integer 1 is no decimal"},
      {CasIsOneHalf, Frac(1, 2), 1, "1/2"},
      {CasIsOneHalf, Real("0.5"), 1, "0.5"},
      {CasIsOneHalf, Frac(2, 4), 0, "unreduced 2/4"},
      {CasIsMinusOneHalf, Frac(-1, 2), 1, "-1/2"},
      {CasIsMinusOneHalf, Real("-0.5"), 1, "-0.5"},
      {CasIsPureImaginary, Node(kOpComplex, {Int(0), Int(3)}), 1, "3i"},
      {CasIsPureImaginary, Node(kOpComplex, {Int(1), Int(3)}), 0, "1+3i"},
      {CasIsImaginaryUnit, CasImaginaryUnit(), 1, "i"},
      {CasIsImaginaryUnit, Node(kOpComplex, {Int(0), Real("1")}), 0, "decimal imaginary part"},
      {CasIsPlusInfinity, CasPlusInfinity(), 1, "+inf"},
      {CasIsMinusInfinity, CasMinusInfinity(), 1, "-inf"},
      {CasIsUnsignedInfinity, CasUnsignedInfinity(), 1, "unsigned"},
      {CasIsSignedInfinity, CasUnsignedInfinity(), 0, "unsigned is not signed"},
      {CasIsSignedInfinity, CasMinusInfinity(), 1, "-inf is signed"},
      {CasHasUndefinedPart, Sum({Var("x"), Node(kOpUndefined, {})}), 1, "Undefined node"},
      {CasHasUndefinedPart, Sum({Var("x"), CasUnsignedInfinity()}), 1, "unsigned infinity"},
      {CasHasUndefinedPart, Sum({Var("x"), CasPlusInfinity()}), 0, "signed infinity"},
      {CasIsConstantDecimalValue, Pow(Int(2), Frac(1, 2)), 1, "sqrt 2"},
      {CasIsConstantDecimalValue, Var("x"), 0, "variable"},
      {CasIsZero, nullptr, 0, "missing"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.test(c.node), c.want) << c.what;
  // These take the number to compare with as a second argument. The negative form is given the
  // magnitude, so -200 matches 200 there and fails in the plain test.
  EXPECT_EQ(CasIsIntegerEqual(Int(200), 200), 1);
  EXPECT_EQ(CasIsIntegerEqual(Int(-200), 200), 0);
  EXPECT_EQ(CasIsNegIntegerEqual(Int(-200), 200), 1);
  CasNode* nearOne = Real("0.999999999999");
  // This call has to come before the exact test on the same node. 0.999999999999 lies within the
  // rounding and 0.9999, tried below, does not.
  EXPECT_EQ(CasIsRealRoundedOne(nearOne), 1);
  EXPECT_EQ(CasIsRealOne(nearOne), 1);  // rounded in place
  EXPECT_EQ(CasIsRealRoundedOne(Real("0.9999")), 0);
  // A result of 1 does not mean greater: -5 against 3 gives 1, as does a variable. A null node
  // gives -1, the same as a smaller integer, so only 0 has a single meaning in these cases.
  EXPECT_EQ(CasCompareWithSmallInt(nullptr, 3), -1);
  EXPECT_EQ(CasCompareWithSmallInt(Var("x"), 3), 1);
  EXPECT_EQ(CasCompareWithSmallInt(Int(-5), 3), 1);
  EXPECT_EQ(CasCompareWithSmallInt(Int(2), 3), -1);
  EXPECT_EQ(CasCompareWithSmallInt(Int(3), 3), 0);
  EXPECT_EQ(CasCompareWithSmallInt(Int(300), 3), 1);
}

TEST_F(TreePredicateTest, TreeSearches) {
  // The tree is 2*pi + sin(x). Its direct arguments are the product and the sine, and x sits one
  // level further down.
  CasNode* t = Sum({Prod({Int(2), CasPi()}), Node(kOpSin, {Var("x")})});
  EXPECT_EQ(CasTreeHasOpcode(t, kOpReal), 0);  // the decimal inside pi is not found
  EXPECT_EQ(CasTreeHasOpcode(t, kOpPi), 1);
  EXPECT_EQ(CasTreeHasOpcode2(t, kOpCos, kOpSin), 1);
  EXPECT_EQ(CasTreeHasOpcode3(t, kOpCos, kOpTan, kOpArcSin), 0);
  EXPECT_EQ(CasHasArgWithOpcode(t, kOpProduct), 1);
  EXPECT_EQ(CasAllArgsHaveOpcode(t, kOpProduct), 0);
  // A node without arguments gives 1, since no argument has another opcode. A caller that needs at
  // least one match must check for arguments itself.
  EXPECT_EQ(CasAllArgsHaveOpcode(Var("x"), kOpProduct), 1);
  EXPECT_EQ(CasTreeContains(Var("x"), t), 1);
  EXPECT_EQ(CasTreeContains(Var("y"), t), 0);
  // x is inside the sine, so the tree contains it although it is no direct argument.
  EXPECT_EQ(CasIsDirectArg(Var("x"), t), 0);
  // The list's arguments are looked for at any depth of the second tree. x is found inside the
  // sine, which is enough here, but y is missing, so the test for all of them below fails.
  EXPECT_EQ(CasSharesArgWith(Node(kOpList, {Var("y"), Var("x")}), t), 1);
  EXPECT_EQ(CasContainsAllArgs(Node(kOpList, {Var("y"), Var("x")}), t), 0);
  // The term search goes through sums and into the base of a power, which finds x in x^2 + 1. It
  // does not go into a function's argument, so sin(x) gives 0.
  EXPECT_EQ(CasTermsContain(Var("x"), Sum({Pow(Var("x"), Int(2)), Int(1)})), 1);
  EXPECT_EQ(CasTermsContain(Var("x"), Node(kOpSin, {Var("x")})), 0);
  EXPECT_EQ(CasTermsHaveOpcode(Pow(Node(kOpSin, {Var("x")}), Int(2)), 21), 1);
  EXPECT_EQ(CasTermsHaveOpcode(Pow(Var("x"), Node(kOpSin, {Var("x")})), 21), 0);  // exponents are not entered
  auto isSin = [](const CasNode* n) { return static_cast<int>(n->opcode == kOpSin); };
  EXPECT_EQ(CasTreeAny(t, isSin), 1);
  EXPECT_EQ(CasTreeAny(Node(kOpUserFunction, {Node(kOpSin, {Var("x")})}), isSin), 0);  // calls are not entered
  // With no arguments to visit, the leaf itself is handed to the callback, and x passes as a
  // variable.
  EXPECT_EQ(CasAnyArg(Var("x"), [](const CasNode* n) { return static_cast<int>(n->opcode == kOpVariable); }), 1);
  EXPECT_EQ(CasAllArgs(t, isSin), 0);
  // The derivative is not a direct argument of the sum but lies inside the product, so the search
  // goes deeper than one level.
  EXPECT_EQ(CasArgsHaveHeldOperator(Sum({Var("x"), Prod({Int(2), Node(kOpDiff, {Var("x")})})})), 1);
  EXPECT_EQ(CasArgsHaveHeldOperator(t), 0);
  EXPECT_EQ(CasHasDummyVariableOperator(Sum({Node(kOpSeq, {Var("k")}), Int(1)})), 1);
  EXPECT_EQ(CasHasDummyVariableOperator(Node(kOpPiecewise, {Node(kOpSolve, {Var("k")})})), 0);
}

TEST_F(TreePredicateTest, ExpandedAndPolynomialForms) {
  EXPECT_EQ(CasIsExpanded(Sum({Prod({Int(3), Pow(Var("x"), Int(2))}), Var("y")})), 1);
  // A product with a sum as a factor can still be multiplied out, and so can the integer power of
  // a sum below. A negative exponent and a plain fraction also count as not expanded.
  EXPECT_EQ(CasIsExpanded(Prod({Var("x"), Sum({Var("y"), Int(1)})})), 0);
  EXPECT_EQ(CasIsExpanded(Pow(Sum({Var("x"), Int(1)}), Int(2))), 0);
  EXPECT_EQ(CasIsExpanded(Pow(Var("x"), Int(-2))), 0);
  EXPECT_EQ(CasIsExpanded(Frac(1, 2)), 0);
  // The sum is the sine's argument, not a factor, so it does not stop the form from being
  // expanded.
  EXPECT_EQ(CasIsExpanded(Node(kOpSin, {Sum({Var("x"), Int(1)})})), 1);
  CasNode* vars = Node(kOpList, {Var("x")});
  // Just x is in the list, so a counts as a coefficient and a*x is a valid term. The exponent 1/2
  // and x inside a sine both break the shape.
  EXPECT_EQ(CasIsPolynomialShapeIn(Sum({Pow(Var("x"), Int(3)), Prod({Var("a"), Var("x")})}), vars), 1);
  EXPECT_EQ(CasIsPolynomialShapeIn(Pow(Var("x"), Frac(1, 2)), vars), 0);
  EXPECT_EQ(CasIsPolynomialShapeIn(Node(kOpSin, {Var("x")}), vars), 0);
  // sin(y) does not depend on x and therefore passes as a constant.
  EXPECT_EQ(CasIsPolynomialShapeIn(Node(kOpSin, {Var("y")}), Var("x")), 1);  // one variable, not a list
}

TEST_F(TreePredicateTest, ResultWordsMerge) {
  // CasFailWith returns one word in place of the whole tree. Here the new code 17 replaces the 15
  // found inside.
  EXPECT_EQ(Show(CasFailWith(Sum({Var("x"), Word({15})}), 17)), "word(17)");
  // These codes are collected: 251 leads, and 296, 297, 296 from the two words add 296 and 297
  // once each.
  EXPECT_EQ(Show(CasFailWith(Sum({Word({296}), Word({297, 296})}), 251)), "word(251,296,297)");
  // A 15 in the tree wins over 251 and also drops the 296, so the outcome depends on the codes and
  // not on which one is newer.
  EXPECT_EQ(Show(CasFailWith(Sum({Word({296}), Word({15})}), 251)), "word(15)");
  CasNode* slot = Sum({Var("x"), Word({18}), Word({43})});
  // A return of 1 means that the slot now holds the word and no longer the sum. Of the two codes,
  // 18 and 43, the second is kept.
  EXPECT_EQ(CasPropagateError(&slot), 1);
  EXPECT_EQ(Show(slot), "word(43)");
  CasNode* clean = Sum({Var("x"), Int(1)});
  EXPECT_EQ(CasPropagateError(&clean), 0);
  // The search enters the equation inside the list and passes over 296 to report the 16 behind it.
  EXPECT_EQ(CasFirstErrorCode(Node(kOpList, {Int(1), Node(kOpEqual, {Var("x"), Word({296, 16})})})), 16);
  EXPECT_EQ(CasFirstErrorCode(Sum({Word({16})})), 0);  // sums are not searched
  // The leading code is reached through nested lists by way of their first elements.
  EXPECT_EQ(CasLeadingResultCode(Node(kOpList, {Node(kOpList, {Word({18})})})), 18);
  // Every node counts, operators included: the sum, x, the product, 2 and y make 5.
  EXPECT_EQ(CasTreeSize(Sum({Var("x"), Prod({Int(2), Var("y")})})), 5);
  // One word anywhere below makes the size the largest 32-bit signed value, so adding to it in 32
  // bits would overflow.
  EXPECT_EQ(CasTreeSize(Sum({Var("x"), Word({18})})), 2147483647);
  EXPECT_EQ(Show(CasFreeThreeAndResultWord(Var("a"), Var("b"), Var("c"), 9)), "word(9)");
}

int g_calls = 0;
// Fails when the counter becomes exactly 2 and multiplies by ten otherwise. Starting from 0 the
// second call fails; starting from 10 the counter has already passed 2 and no call fails.
CasNode* FailSecond(CasNode* n) {
  ++g_calls;
  if (g_calls == 2) return CasFailWith(n, 16);
  return CasMul(n, Int(10));
}

TEST_F(TreePredicateTest, MappingStopsAtTheFirstError) {
  g_calls = 0;
  CasNode* list = Node(kOpList, {Int(1), Int(2), Int(3)});
  // The list is passed by address because an error replaces it: both the return value and the
  // variable show the word.
  EXPECT_EQ(Show(CasMapArgs(&list, FailSecond)), "word(16)");
  EXPECT_EQ(Show(list), "word(16)");
  EXPECT_EQ(g_calls, 2);  // the third element is not evaluated
  g_calls = 10;
  list = Node(kOpList, {Int(1), Int(2)});
  EXPECT_EQ(Show(CasMapArgs(&list, FailSecond)), "op7(10,20)");
  g_calls = 0;
  // A matrix is a matrix node whose arguments are row nodes of the same opcode. The callback gets
  // the elements and not the rows, so the counter runs on across the whole matrix.
  CasNode* matrix = Node(kOpMatrix, {Node(kOpMatrix, {Int(1), Int(4)}), Node(kOpMatrix, {Int(2), Int(3)})});
  EXPECT_EQ(Show(CasMapMatrixElements(&matrix, FailSecond)), "word(16)");
  g_calls = 10;
  matrix = Node(kOpMatrix, {Node(kOpMatrix, {Int(1), Int(4)}), Node(kOpMatrix, {Int(2), Int(3)})});
  EXPECT_EQ(Show(CasMapMatrixElements(&matrix, FailSecond)), "op129(op129(10,40),op129(20,30))");
  // The held element comes back with its wrapper and its 1 unchanged, while 2 becomes 6.
  CasNode* held = Node(kOpList, {Node(kOpHeld, {Int(1)}), Int(2)});
  EXPECT_EQ(Show(CasMapArgsExceptHeld(held, [](CasNode* n) { return CasMul(n, Int(3)); })), "op7(op89(1),6)");
  // The extra operand 5 is combined with each element in turn: 1*5 and 2*5.
  CasNode* scaled = CasMapArgsWithCopy(Node(kOpList, {Int(1), Int(2)}), Int(5), CasMul);
  EXPECT_EQ(Show(scaled), "op7(5,10)");
}

TEST_F(TreePredicateTest, NodeSurgery) {
  EXPECT_EQ(Show(CasUnwrapFirstArg(Node(kOpWrapper, {Var("a"), Var("b"), Var("c")}))), "a");
  EXPECT_EQ(Show(CasDropFirstArg(Node(kOpList, {Var("a"), Var("b"), Var("c")}))), "op7(b,c)");
  // Dropping one of two arguments returns the remaining one bare, not a list of one, so the result
  // need not have the list's opcode.
  EXPECT_EQ(Show(CasDropFirstArg(Node(kOpList, {Var("a"), Var("b")}))), "b");
  CasNode* a;
  CasNode* b;
  // Both pointers are uninitialised until this call fills them.
  CasSplitBinary(Node(kOpEqual, {Var("l"), Var("r")}), &a, &b);
  EXPECT_EQ(Show(a) + Show(b), "lr");
  // Numbers and pi are left out, the sine is kept whole and y is taken from the base of y^2. The
  // order of the result differs from the order in the tree.
  EXPECT_EQ(Show(CasVariableKernels(Sum({Prod({Int(2), CasPi()}), Node(kOpSin, {Var("x")}), Pow(Var("y"), Int(2))}))),
            "op7(y,sin(x))");
}

}  // namespace

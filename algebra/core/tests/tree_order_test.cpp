// The structural order, the term order, the polynomial order, merging of
// factors, sorting of arguments and the bound on recursion over deep trees.
#include <gtest/gtest.h>

#include <string>

#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/tree/name_compare.h"
#include "algebra/core/tree/polynomial_order.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/tree/term_order.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/tree_predicates.h"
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

class TreeOrderTest : public qvtest::CasKernelTest {
 protected:
  void TearDown() override {
    CasSetTermOrderMode(0);
    CasSetInternalEvaluation(0);
    CasSetDescendingOrder(0);
    qvtest::CasKernelTest::TearDown();
  }
};

CasNode* StrNode(const char* s) { return CasNewString(s); }
CasNode* ComplexOf(int re, int im) { return Node(kOpComplex, {Int(re), Int(im)}); }

// Sorts the arguments of a list ascending by cmp and shows them.
std::string Sorted(std::initializer_list<CasNode*> items, CasTreeComparator cmp) {
  return Show(CasSortArgs(Node(kOpList, items), 1, cmp));
}

TEST_F(TreeOrderTest, StructuralOrderTable) {
  struct Case {
    CasNode* a;
    CasNode* b;
    int want;
    const char* what;
  } const cases[] = {
      {Int(2), Real("1.5"), -1, "integer before real"},
      {Real("1.5"), Var("a"), -1, "real before variable"},
      {Int(-5), Int(3), -1, "integers by value"},
      {Real("2.5"), Real("1.5"), 1, "reals by value"},
      {ComplexOf(1, 1), Int(7), -1, "complex before integer"},
      {Int(7), StrNode("s"), -1, "integer before string"},
      {Var("a"), StrNode("s"), -1, "variable before string"},
      {StrNode("s"), Frac(1, 2), -1, "string before fraction"},
      {StrNode("s"), Node(kOpSin, {Var("x")}), -1, "string before operator"},
      {StrNode("ab"), StrNode("b"), -1, "texts by bytes"},
      {StrNode("a"), StrNode("ab"), -1, "shorter text first"},
      {Frac(1, 2), Frac(1, 3), -1, "1/2 before 1/3: denominators"},
      {Frac(1, 7), Frac(2, 5), -1, "1/7 before 2/5: numerators first"},
      {Var("b"), Var("a"), -1, "names descending"},
      {Var("q"), Var("x"), -1, "coordinate names last"},
      {Var("Z"), Var("abc"), 1, "Z is a coordinate name"},
      {Node(kOpSin, {Var("x")}), Node(kOpCos, {Var("x")}), -1, "sin before cos"},
      {Node(kOpRe, {Var("z")}), Node(kOpIm, {Var("z")}), 1, "re and im swapped"},
      {Var("x"), Node(kOpSin, {Var("x")}), -1, "variable before an operator on it"},
      {Node(kOpSin, {Var("x")}), Var("x"), 1, "operator on a variable after it"},
      {Node(kOpUserFunction, {Var("x")}), Var("x"), -1, "user call before variable"},
      {Node(kOpList, {Int(1)}), Node(kOpList, {Int(1), Int(2)}), -1, "shorter chain first"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CasCompareTrees(c.a, c.b), c.want) << c.what;
    if (c.want != 0 && c.a->opcode != kOpUserFunction && c.b->opcode != kOpUserFunction) {
      EXPECT_EQ(CasCompareTrees(c.b, c.a), -c.want) << c.what << " (reversed)";
    }
  }
}

TEST_F(TreeOrderTest, NamesBeginningWithBangCompareByteByByte) {
  // Ordinary names put letters before other bytes; "!" names compare plainly.
  const uint8_t p[8] = {'!', 'a', 0};
  const uint8_t q[8] = {'!', '1', 0};
  const uint8_t r[8] = {'a', 0};
  const uint8_t s[8] = {'1', 0};
  EXPECT_EQ(CasCompareNames(p, q), 1);
  EXPECT_EQ(CasCompareNames(r, s), -1);
  const uint8_t blanks[8] = {'x', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  EXPECT_EQ(CasIsCoordinateName(blanks), 1);
  const uint8_t xy[8] = {'x', 'y', 0};
  EXPECT_EQ(CasIsCoordinateName(xy), 0);
}

TEST_F(TreeOrderTest, TreesEqualAndTheRelaxedInternalEvaluation) {
  EXPECT_EQ(CasTreesEqual(Int(2), Real("2")), 0);
  EXPECT_EQ(CasTreesEqual(Sum({Var("x"), Int(1)}), Sum({Var("x"), Int(1)})), 1);
  EXPECT_EQ(CasTreesEqual(Sum({Var("x"), Int(1)}), Prod({Var("x"), Int(1)})), 0);  // only the opcode differs
  CasNode* x = Var("x");
  CasNode* absX = Node(kOpAbs, {Var("x")});
  EXPECT_EQ(CasCompareTrees(x, absX), -1);
  CasSetInternalEvaluation(2);
  EXPECT_EQ(CasCompareTrees(x, absX), 0);
  EXPECT_EQ(CasTreesEqual(x, absX), 1);
}

TEST_F(TreeOrderTest, NegatedCopiesAndCoefficients) {
  CasNode* x = Sum({Var("x"), Int(1)});
  CasNode* minusX = Prod({Int(-1), Sum({Var("x"), Int(1)})});
  EXPECT_EQ(CasIsNegatedCopy(minusX, x), 1);
  EXPECT_EQ(CasIsNegatedCopy(x, minusX), 1);
  EXPECT_EQ(CasIsNegatedCopy(x, x), 0);
  EXPECT_EQ(CasCompareIgnoringCoefficients(Prod({Int(3), Var("x")}), Prod({Int(5), Var("x")})), 0);
  EXPECT_EQ(CasCompareIgnoringCoefficients(Prod({Int(3), Var("x"), Var("y")}), Prod({Var("x"), Var("y")})), 0);
}

int AlwaysZero(const CasNode*, const CasNode*) { return 0; }

TEST_F(TreeOrderTest, SortArgs) {
  EXPECT_EQ(Sorted({Var("A"), Var("B"), Var("C")}, AlwaysZero), "op7(C,B,A)");
  EXPECT_EQ(Sorted({Var("x"), Int(3), Var("a"), Real("1.5"), Var("b")}, CasCompareTrees), "op7(3,1.5E+0,b,a,x)");
  CasNode* one = Node(kOpList, {Var("a")});
  EXPECT_EQ(CasSortArgs(one, 1, CasCompareTrees), one);
  // Forty arguments, more than the sort holds on the stack; and the same
  // order on a bare array.
  CasNode* many = CasNewNode(kOpList, 0);
  std::string want = "op7(";
  for (int i = 1; i <= 40; ++i) {
    CasAppendArg(many, Int(i % 2 == 0 ? 42 - i : i));
    want += std::to_string(i) + (i < 40 ? "," : ")");
  }
  EXPECT_EQ(Show(CasSortArgs(many, 1, CasCompareTrees)), want);
  CasNode* items[] = {Int(3), Int(-2), Int(7), Int(3)};
  CasSortNodes(items, 4, 1, CasCompareTrees);
  EXPECT_EQ(Show(Node(kOpList, {items[0], items[1], items[2], items[3]})), "op7(-2,3,3,7)");
  EXPECT_EQ(CasSortArgs(nullptr, 1, CasCompareTrees), nullptr);
}

TEST_F(TreeOrderTest, TermOrder) {
  EXPECT_EQ(CasSetTermOrderMode(2), 0);
  EXPECT_EQ(CasSetTermOrderMode(0), 2);
  EXPECT_EQ(CasCompareTerms(Int(3), Var("x")), -1);
  EXPECT_EQ(CasCompareTerms(Int(5), Int(3)), 0);  // mode 0: numbers unordered
  // 3x and 5x are neighbours; with mode 2 the larger coefficient comes first.
  EXPECT_EQ(CasCompareTerms(Prod({Int(3), Var("x")}), Prod({Int(5), Var("x")})), 0);
  EXPECT_EQ(Sorted({Prod({Int(3), Var("x")}), Var("y"), Prod({Int(5), Var("x")})}, CasCompareTerms),
            "op7(y,(5*x),(3*x))");
  CasTermOrderModeScope mode(2);
  EXPECT_EQ(CasCompareTerms(Prod({Int(5), Var("x")}), Prod({Int(3), Var("x")})), -1);
  EXPECT_EQ(CasCompareTerms(Int(5), Int(3)), -1);
  EXPECT_EQ(CasCompareTerms(Var("x"), Prod({Int(1), Var("x")})), 0);
  EXPECT_EQ(CasCompareTerms(Prod({Int(2), Var("x")}), Var("x")), -1);  // 2 > 1: larger first
  EXPECT_EQ(Sorted({Pow(Var("x"), Int(3)), Var("x"), Pow(Var("x"), Int(2)), Pow(Var("x"), Frac(1, 2)),
                    Pow(Var("x"), Int(-1)), Int(4)},
                   CasCompareTerms),
            "op7(4,(x^-1),(x^1/2),x,(x^2),(x^3))");
}

// Products of different lengths: the factors after the coefficients are
// compared in turn and the shorter list comes first; a product without a
// coefficient joins in with its first factor.
TEST_F(TreeOrderTest, TermOrderOfFactorListsOfDifferentLengths) {
  EXPECT_EQ(CasCompareTerms(Prod({Int(2), Var("x"), Var("y")}), Prod({Int(3), Var("x")})), 1);
  EXPECT_EQ(CasCompareTerms(Prod({Int(3), Var("x")}), Prod({Int(2), Var("x"), Var("y")})), -1);
  EXPECT_EQ(CasCompareTerms(Prod({Int(2), Var("x")}), Prod({Var("x"), Var("y")})), -1);
  EXPECT_EQ(CasCompareTerms(Prod({Var("x"), Var("y")}), Prod({Int(2), Var("x")})), 1);
  EXPECT_EQ(CasCompareTerms(Prod({Int(2), Var("x"), Var("y")}), Prod({Var("x"), Var("y")})), 0);
  EXPECT_EQ(Sorted({Prod({Int(2), Var("x"), Var("y")}), Prod({Int(3), Var("x")}), Var("y")}, CasCompareTerms),
            "op7(y,(3*x),(2*x*y))");
}

TEST_F(TreeOrderTest, NumberValuesByMode) {
  CasTermOrderModeScope mode(1);
  EXPECT_EQ(CasCompareNumberValues(Int(2), Int(3)), 1);
  EXPECT_EQ(CasCompareNumberValues(Frac(1, 2), Real("0.5")), 0);
  EXPECT_EQ(CasCompareNumberValues(ComplexOf(1, 2), Int(3)), -1);
  EXPECT_EQ(CasCompareNumberValues(Int(3), ComplexOf(1, 2)), 1);
  EXPECT_EQ(CasCompareNumberValues(CasNewResultWord(15), Int(3)), 0);
  EXPECT_EQ(CasCompareNumberValues(CasPlusInfinity(), Int(3)), -1);  // no order
  CasSetTermOrderMode(2);
  EXPECT_EQ(CasCompareNumberValues(Int(3), CasPlusInfinity()), -1);  // infinity first either way
  EXPECT_EQ(CasCompareNumberValues(CasMinusInfinity(), CasPlusInfinity()), 1);
  CasSetTermOrderMode(0);
  EXPECT_EQ(CasCompareNumbersByMode(Int(2), Int(3)), 0);
}

TEST_F(TreeOrderTest, FactorBasesMerge) {
  EXPECT_EQ(CasCompareFactorBases(Var("x"), Pow(Var("x"), Int(2))), 0);
  EXPECT_EQ(CasCompareFactorBases(Pow(Var("x"), Var("n")), Pow(Var("x"), Int(2))), 0);
  EXPECT_NE(CasCompareFactorBases(Var("x"), Var("y")), 0);
  EXPECT_EQ(CasCompareFactorBases(Pow(Int(2), Frac(1, 2)), Pow(Int(3), Frac(1, 2))), 0);  // same root
  EXPECT_NE(CasCompareFactorBases(Pow(Var("x"), Frac(1, 2)), Pow(Var("y"), Frac(1, 2))), 0);
  // (y^2)^3 beside y^2: merged as a power of a power, the plain power retagged.
  CasNode* a = Pow(Pow(Var("y"), Int(2)), Int(3));
  CasNode* b = Pow(Var("y"), Int(2));
  EXPECT_EQ(CasCompareFactorBases(a, b), 0);
  EXPECT_EQ(b->opcode, kOpHeldPower);
  EXPECT_EQ(a->opcode, kOpPower);
  // Outside complex mode a negative base under an even root comes first.
  EXPECT_EQ(CasCompareFactorBases(Pow(Int(-2), Frac(1, 2)), Pow(Var("x"), Frac(1, 3))), -1);
}

TEST_F(TreeOrderTest, PolynomialOrderSortsByDegree) {
  CasNode* xy = Prod({Var("x"), Var("y")});
  EXPECT_EQ(Sorted({Pow(Var("x"), Int(2)), Int(1), Var("x"), xy}, CasComparePolynomialOrder),
            "op7(1,x,(x*y),(x^2))");  // equal degrees: the monomials decide
  EXPECT_EQ(CasComparePolynomialOrder(Prod({Int(3), Pow(Var("x"), Int(2))}), Var("x")), 1);
  EXPECT_EQ(CasComparePolynomialOrder(Var("x"), Pow(Var("x"), Int(2))), -1);
  EXPECT_EQ(CasComparePolynomialOrder(Int(2), Var("x")), -1);
  CasSetDescendingOrder(1);
  EXPECT_EQ(CasCompareDisplayOrder(Var("x"), Pow(Var("x"), Int(2))), 1);
  CasSetDescendingOrder(0);
  EXPECT_EQ(CasCompareDisplayOrder(Var("x"), Pow(Var("x"), Int(2))), -1);
}

TEST_F(TreeOrderTest, DegreesAndFactorLists) {
  auto degree = [](CasNode* t) { return Show(CasDegree(t)); };
  EXPECT_EQ(degree(Prod({Pow(Var("x"), Int(2)), Var("y")})), "3");
  EXPECT_EQ(degree(Pow(Var("x"), Frac(1, 2))), "1/2");
  EXPECT_EQ(degree(Pow(Var("x"), Var("n"))), "null");
  EXPECT_EQ(degree(Sum({Var("x"), Pow(Var("y"), Int(4)), Int(1)})), "4");
  EXPECT_EQ(degree(Int(7)), "0");
  EXPECT_EQ(degree(Node(kOpSin, {Var("x")})), "1");
  CasNode* product = Prod({Int(2), Var("x"), Pow(Var("x"), Int(3))});
  EXPECT_EQ(Show(CasFactorList(product)), "op7((x^3),x,2)");
  EXPECT_EQ(Show(product), "(2*x*(x^3))");  // unchanged
  EXPECT_EQ(CasCompareMonomials(Pow(Var("x"), Int(3)), Prod({Var("x"), Var("y")})), 1);
}

// A chain of n nested sin nodes around x.
CasNode* Nested(uint32_t n) {
  CasNode* t = Var("x");
  for (uint32_t i = 0; i < n; ++i) t = CasNewUnary(kOpSin, t);
  return t;
}

// x + (x + (x + ...)) with n sums.
CasNode* NestedSums(uint32_t n) {
  CasNode* t = Var("x");
  for (uint32_t i = 0; i < n; ++i) t = CasNewBinary(kOpSum, Var("x"), t);
  return t;
}

TEST_F(TreeOrderTest, DeepTreesAreRefusedWithErrorFour) {
  CasNode* a = Nested(kCasMaxTreeDepth - 5);
  CasNode* b = Nested(kCasMaxTreeDepth - 5);
  EXPECT_EQ(KernelRaise([&] { EXPECT_EQ(CasCompareTrees(a, b), 0); }), 0);
  EXPECT_EQ(KernelRaise([&] { CasFreeTree(CasCopyTree(a)); }), 0);
  CasNode* deep = Nested(kCasMaxTreeDepth + 500);
  CasNode* deeper = Nested(kCasMaxTreeDepth + 500);
  EXPECT_EQ(KernelRaise([&] { CasCompareTrees(deep, deeper); }), 4);
  EXPECT_EQ(CasTreeDepth(), 0u);
  EXPECT_EQ(KernelRaise([&] { CasCopyTree(deep); }), 4);
  EXPECT_EQ(KernelRaise([&] { CasTreeHasOpcode(deep, kOpMax); }), 4);
  EXPECT_EQ(KernelRaise([&] { CasComparePolynomialOrder(deep, deeper); }), 4);
  EXPECT_EQ(KernelRaise([&] { CasCompareTerms(deep, deeper); }), 4);
  EXPECT_EQ(CasTreeDepth(), 0u);
  // The polynomial order passes through several frames a level.
  CasNode* sums = NestedSums(kCasMaxTreeDepth - 10);
  CasNode* moreSums = NestedSums(kCasMaxTreeDepth - 10);
  EXPECT_EQ(KernelRaise([&] { EXPECT_EQ(CasComparePolynomialOrder(sums, moreSums), 0); }), 0);
  EXPECT_EQ(KernelRaise([&] { EXPECT_EQ(CasCompareTerms(sums, moreSums), 0); }), 0);
  CasNode* deepSums = NestedSums(kCasMaxTreeDepth + 10);
  CasNode* moreDeepSums = NestedSums(kCasMaxTreeDepth + 10);
  EXPECT_EQ(KernelRaise([&] { CasComparePolynomialOrder(deepSums, moreDeepSums); }), 4);
  EXPECT_EQ(CasTreeDepth(), 0u);
  // Freeing never recurses: a chain far deeper than the bound is released.
  EXPECT_EQ(KernelRaise([&] {
              for (CasNode* t : {a, b, deep, deeper, sums, moreSums, deepSums, moreDeepSums}) CasFreeTree(t);
              CasFreeTree(Nested(12000));
            }),
            0);
}

}  // namespace

// Term lists of expressions: degrees of any kind in the any-exponent mode,
// the display order of degrees, and collecting like terms.
#include <functional>
#include <string>

#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/polynomial/terms/polynomial_terms.h"
#include "testing/cas_kernel_fixture.h"
#include "testing/cas_trees.h"

namespace {

using namespace qvtest;

class PolynomialTermsTest : public CasEvaluationTest {};

CasNode* Half() { return Frac(1, 2); }

TEST_F(PolynomialTermsTest, ConstantDegreesAndTheirOrder) {
  // 3x² + 2x + 1 → [[2, 3], [1, 2], [0, 1]]
  EXPECT_EQ(Shown([] {
              return CasPolynomialTerms(Sum({Prod({Int(3), Pow(Var("x"), Int(2))}), Prod({Int(2), Var("x")}), Int(1)}),
                                        Var("x"));
            }),
            "op7(op7(2,3),op7(1,2),op7(0,1))");
  // x² + 2xy + y² + x → [[2, 1], [1, 2y + 1], [0, y²]]
  EXPECT_EQ(Shown([] {
              return CasPolynomialTerms(
                  Sum({Pow(Var("x"), Int(2)), Prod({Int(2), Var("x"), Var("y")}), Pow(Var("y"), Int(2)), Var("x")}), Var("x"));
            }),
            "op7(op7(2,1),op7(1,(1+(2*y))),op7(0,(y^2)))");
  EXPECT_EQ(Shown([] { return CasPolynomialTerms(Sum({Pow(Var("x"), Half()), Var("x")}), Var("x")); }),
            "op7(op7(1,1),op7(1/2,1))");
}

TEST_F(PolynomialTermsTest, SymbolicExponentsOnlyInAnyExponentMode) {
  auto e = [] { return Sum({Prod({Int(3), Pow(Var("x"), Var("n"))}), Pow(Var("x"), Int(2))}); };
  EXPECT_EQ(Shown([&] { return CasPolynomialTerms(e(), Var("x")); }), "op7(op7(2,1),op7(0,(3*(x^n))))");
  EXPECT_EQ(Shown([&] { return CasPolynomialTermsAnyExponent(e(), Var("x")); }), "op7(op7(2,1),op7(n,3))");
  EXPECT_EQ(Shown([&] {
              CasNode* x = Var("x");
              CasNode* c = CasLeadingCoefficientAnyExponent(Prod({Int(5), Var("a"), Pow(Var("x"), Var("n"))}), x);
              CasFreeTree(x);
              return c;
            }),
            "(5*a)");
  // Reals in exponents are made exact: x^0.5 has degree 1/2.
  EXPECT_EQ(Shown([] { return CasPolynomialTermsAnyExponent(Pow(Var("x"), Real("0.5")), Var("x")); }), "op7(op7(1/2,1))");
}

TEST_F(PolynomialTermsTest, CollectPolynomialMergesLikeTerms) {
  EXPECT_EQ(Shown([] {
              return CasCollectPolynomial(Sum({Prod({Var("a"), Var("x")}), Prod({Var("b"), Var("x")}), Var("c")}), Var("x"));
            }),
            "(c+((b+a)*x))");
  EXPECT_EQ(Shown([] { return CasCollectPolynomial(Int(0), Var("x")); }), "0");
}

TEST_F(PolynomialTermsTest, DegreesInDisplayOrder) {
  EXPECT_EQ(CasCompareTermDegrees(Int(3), Int(2)), 1);
  EXPECT_EQ(CasCompareTermDegrees(Half(), Int(1)), -1);
  EXPECT_EQ(CasCompareTermDegrees(Int(2), Int(2)), 0);
  // Constants of known value by value: x^π before x².
  EXPECT_EQ(Shown([] { return Int(CasCompareTermDegrees(CasPi(), Int(2))); }), "1");
  // Pairs arriving in any order leave largest degree first; symbolic
  // degrees take the term order's place.
  auto pair = [](CasNode* d, CasNode* c) { return Node(kOpList, {d, c}); };
  EXPECT_EQ(Shown([&] {
              return CasSortTermPairs(
                  Node(kOpList, {pair(Half(), Var("a")), pair(Int(3), Var("b")), pair(Int(0), Var("c")), pair(Int(2), Var("d"))}));
            }),
            "op7(op7(3,b),op7(2,d),op7(1/2,a),op7(0,c))");
  EXPECT_EQ(Shown([&] { return CasSortTermPairs(Node(kOpList, {pair(Int(1), Var("a"))})); }), "op7(op7(1,a))");
}

// collect in its display form (58) keeps the degree order of the pairs, its
// coefficients in display order, and marks the result to keep its form; the
// plain form (57) does neither.
TEST_F(PolynomialTermsTest, CollectForms) {
  auto collect = [](uint8_t opcode) {
    return CasEvalCollect(Node(opcode, {Sum({Pow(Var("x"), Int(2)), Prod({Int(2), Var("x"), Var("y")}), Pow(Var("y"), Int(2)), Var("x")}),
                                        Var("x")}));
  };
  uint8_t flags = 0;
  EXPECT_EQ(Shown([&] {
              CasNode* r = collect(kOpCollectForm2);
              flags = r->flags;
              return r;
            }),
            "((x^2)+(((2*y)+1)*x)+(y^2))");
  EXPECT_NE(flags & kCasHold, 0);
  EXPECT_EQ(Shown([&] {
              CasNode* r = collect(kOpCollect);
              flags = r->flags;
              return r;
            }),
            "((x^2)+((1+(2*y))*x)+(y^2))");
  EXPECT_EQ(flags & kCasHold, 0);
  // A sub-expression term is wrapped in a parenthesis node in the display form.
  auto sub = [](uint8_t opcode) {
    return CasEvalCollect(Node(opcode, {Sum({Prod({Var("a"), Var("x"), Var("y")}), Prod({Var("b"), Var("x"), Var("y")}), Var("c")}),
                                        Prod({Var("x"), Var("y")})}));
  };
  EXPECT_EQ(Shown([&] { return sub(kOpCollect); }), "(((b+a)*(x*y))+c)");
  EXPECT_EQ(Shown([&] { return sub(kOpCollectForm2); }), "(op125(((a+b)*(x*y)))+c)");
}

}  // namespace

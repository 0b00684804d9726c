// Factorisation with radicals: binomials through the roots of unity, the
// power of x split off first, quadratics with symbolic coefficients, the
// imaginary unit hidden as a variable and the radical-exponent test.
#include <string>

#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/polynomial/factor/binomial_factoring.h"
#include "algebra/polynomial/factor/factor_radicals.h"
#include "algebra/polynomial/factor/radical_factoring.h"
#include "algebra/polynomial/terms/term_lists.h"
#include "testing/cas_kernel_fixture.h"
#include "testing/cas_trees.h"

namespace {

using namespace qvtest;

CasNode* DegreePair(int32_t degree, CasNode* coefficient) { return Node(kOpList, {Int(degree), coefficient}); }
CasNode* DegreeTerms(std::initializer_list<CasNode*> pairs) {
  CasNode* list = CasNewNode(kOpList, 0);
  for (CasNode* p : pairs) CasAppendArg(list, p);
  return list;
}

class FactorRadicalsTest : public CasEvaluationTest {
 protected:
  void TearDown() override {
    CasSetKernelComplexFlag(1);
    CasEvaluationTest::TearDown();
  }
};

TEST_F(FactorRadicalsTest, BinomialThroughRootsOfUnity) {
  // x^3 − 8: with realOnly only x − 2; otherwise x − 2·w for the three cube
  // roots of unity w, whose product is x^3 − 8 again.
  EXPECT_EQ(Shown([] { return CasFactorBinomialLinear(DegreeTerms({DegreePair(3, Int(1)), DegreePair(0, Int(-8))}), 1); }),
            "op7(op7(op7(1,1),op7(0,-2)))");
  EXPECT_EQ(Shown([] {
              CasNode* list = CasFactorBinomialLinear(DegreeTerms({DegreePair(3, Int(1)), DegreePair(0, Int(-8))}), 0);
              const uint32_t count = list->count;
              return Node(kOpList, {Int(static_cast<int32_t>(count)), CasExpandFully(CasFactorTermListBinomials(list, Var("x")))});
            }),
            "op7(3,(-8+(x^3)))");
}

TEST_F(FactorRadicalsTest, PowerOfXSplitOffBeforeTheBinomial) {
  // x^5 + x^2 = x^2·(x^3 + 1): the real split of x^3 + 1 in the solver's
  // mode, then x^2 as a factor of its own.
  EXPECT_EQ(Shown([] { return CasFactorTermsOverRadicals(DegreeTerms({DegreePair(5, Int(1)), DegreePair(2, Int(1))}), nullptr, 2); }),
            "op7(op7(op7(1,1),op7(0,1)),op7(op7(2,1)))");
}

TEST_F(FactorRadicalsTest, QuadraticInAPowerKeepsRadicalCoefficients) {
  // 4x^4 − 3x^2 − 4 is a quadratic in x^2 whose roots hold √73: the factors
  // x^2 − r have radical coefficients when their degrees are doubled.
  std::string degrees;
  ASSERT_EQ(KernelRaise([&] {
              CasNode* list = CasFactorTermsOverRadicals(
                  DegreeTerms({DegreePair(4, Int(4)), DegreePair(2, Int(-3)), DegreePair(0, Int(-4))}), nullptr, 0);
              for (const CasNode* f : CasArgVector(list)) degrees += std::to_string(CasTermsDegree(f));
              CasFreeTree(list);
            }),
            0);
  // 4 and four linear factors x ∓ r^(1/2) for both roots r of 4z^2 − 3z − 4.
  EXPECT_EQ(degrees, "01111");
}

TEST_F(FactorRadicalsTest, QuadraticWithSymbolicCoefficientsCombinesItsConstants) {
  // a·x^2 + b·x + c: x + (b ∓ (b^2 − 4ac)^(1/2))/(2a), each over one
  // denominator, after the constant factor a.
  const std::string r = Shown([] {
    return CasFactorQuadratic(DegreeTerms({DegreePair(2, Var("a")), DegreePair(1, Var("b")), DegreePair(0, Var("c"))}), 0);
  });
  EXPECT_EQ(r.rfind("op7(op7(op7(0,a)),op7(op7(1,1),op7(0,", 0), 0u) << r;
  EXPECT_NE(r.find("(((-4*c*a)+(b^2))^1/2)"), std::string::npos) << r;
}

TEST_F(FactorRadicalsTest, ImaginaryUnitHiddenAndRadicalExponentsFound) {
  EXPECT_EQ(Shown([] { return CasHideImaginaryUnit(CasEvaluate(Sum({Var("x"), Node(kOpComplex, {Int(2), Int(3)})}))); }),
            "((2+(3*__30))+x)");
  struct Row {
    CasNode* (*make)();
    int expected;
  } rows[] = {
      {[] { return Sum({Var("x"), Pow(Int(2), Frac(1, 2))}); }, 1},
      {[] { return Prod({Var("x"), Pow(Sum({Var("x"), Pow(Int(3), Frac(1, 3))}), Int(2))}); }, 1},
      {[] { return Sum({Var("x"), Node(kOpSin, {Pow(Int(2), Frac(1, 2))})}); }, 0},
      {[] { return Pow(Var("x"), Int(2)); }, 0},
  };
  for (const Row& row : rows) {
    int answer = -1;
    Shown([&] {
      CasNode* e = row.make();
      answer = CasHasRadicalExponent(e);
      CasFreeTree(e);
      return CasIntZero();
    });
    EXPECT_EQ(answer, row.expected);
  }
}

}  // namespace

// Splitting into numerator and denominator and common denominators.
#include <functional>
#include <string>

#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/polynomial/gcd/normal_forms.h"
#include "algebra/polynomial/terms/fractions.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "testing/cas_kernel_fixture.h"
#include "testing/cas_trees.h"

namespace {

using namespace qvtest;

class FractionsTest : public CasEvaluationTest {
 protected:
  static std::string Split(CallRef<CasNode*> make) {
    return Shown([&] {
      CasNode *n = nullptr, *d = nullptr;
      CasNumeratorDenominator(make(), &n, &d);
      return Node(kOpList, {n, d});
    });
  }
};

TEST_F(FractionsTest, InfinitiesSplit) {
  EXPECT_EQ(Split([] { return CasUnsignedInfinity(); }), "op7(word(251),word(251))");
  EXPECT_EQ(Split([] { return CasPlusInfinity(); }), "op7(inf(1),1)");
}

TEST_F(FractionsTest, NegativePowersAreDenominators) {
  EXPECT_EQ(Split([] { return Pow(Var("x"), Int(-2)); }), "op7(1,(x^2))");
  EXPECT_EQ(Split([] { return Pow(Var("x"), Prod({Int(-2), Var("n")})); }), "op7(1,(x^(2*n)))");
  CasSetStrictDenominatorFlag(1);
  EXPECT_EQ(Split([] { return Pow(Var("x"), Prod({Int(-2), Var("n")})); }), "op7((x^(-2*n)),1)");
  CasSetStrictDenominatorFlag(0);
}

TEST_F(FractionsTest, CommonDenominatorOfSum) {
  EXPECT_EQ(Shown([] { return CasToCommonDenominator(Sum({Pow(Var("x"), Int(-1)), Pow(Var("y"), Int(-1))})); }),
            "((y^-1)*(y+x)*(x^-1))");
}

// An odd power of an absolute value splits as the evaluated |u|^(n-1)·|u|.
TEST_F(FractionsTest, OddPowersOfAbsoluteValues) {
  CasSetKernelComplexFlag(0);  // Real mode, as a parse of a Real setup leaves it
  auto absx = [] { return Node(kOpAbs, {Var("x")}); };
  EXPECT_EQ(Split([&] { return Pow(absx(), Int(-3)); }), "op7(1,((x^2)*op16(x)))");
  EXPECT_EQ(Split([&] { return Pow(absx(), Int(-1)); }), "op7(1,op16(x))");
  EXPECT_EQ(Split([&] { return Pow(absx(), Int(3)); }), "op7(((x^2)*op16(x)),1)");
  EXPECT_EQ(Split([&] { return Pow(absx(), Int(-2)); }), "op7(1,(op16(x)^2))");  // even: the unevaluated power
}

TEST_F(FractionsTest, ComplexNumbers) {
  auto z = [] { return Node(kOpComplex, {Frac(1, 2), Frac(1, 3)}); };
  EXPECT_EQ(Split(z), "op7((3+2*i),6)");
  uint8_t flags = 0;
  EXPECT_EQ(Shown([&] {
              CasNode* r = CasComplexOverCommonDenominator(z());
              flags = r->flags;
              return r;
            }),
            "((3+2*i)*(6^-1))");
  EXPECT_NE(flags & kCasFinal, 0);
  // No fraction part, or a zero part: the number itself.
  EXPECT_EQ(Shown([] { return CasComplexOverCommonDenominator(Node(kOpComplex, {Int(0), Frac(1, 3)})); }), "(0+1/3*i)");
  EXPECT_EQ(Shown([] { return CasToCommonDenominator(Node(kOpComplex, {Int(2), Int(3)})); }), "(2+3*i)");
}

TEST_F(FractionsTest, CombineAndSplit) {
  auto split = [](CasNode* e) {
    CasNode *n = nullptr, *d = nullptr;
    CasCombineAndSplit(e, &n, &d);
    return Node(kOpList, {n, d});
  };
  EXPECT_EQ(Shown([&] { return split(Sum({Pow(Var("x"), Int(-1)), Pow(Var("y"), Int(-1))})); }), "op7((y+x),(y*x))");
  // (1/x + 1)^2: the base is combined first.
  EXPECT_EQ(Shown([&] { return split(Pow(Sum({Pow(Var("x"), Int(-1)), Int(1)}), Int(2))); }), "op7(((1+x)^2),(x^2))");
  EXPECT_EQ(Shown([&] { return split(Var("x")); }), "op7(x,1)");
}

// The per-node normalisation of full expansion: one-term sums and
// one-factor products unwrapped, empty sums 0, the rest evaluated.
TEST_F(FractionsTest, ProductTermsNormalised) {
  EXPECT_EQ(Shown([] { return CasNormalizeProductTerms(Prod({Sum({Var("x")}), Node(kOpSum, {}), Var("y")})); }), "0");
  EXPECT_EQ(Shown([] { return CasNormalizeProductTerms(Prod({Prod({Var("x")}), Sum({Int(1), Int(2)}), Var("y")})); }),
            "(3*y*x)");
}

}  // namespace

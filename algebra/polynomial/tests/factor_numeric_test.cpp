// Numeric factorisation in an approximate calculation: linear factors over
// the numeric roots, complex roots paired into real quadratics in Real mode,
// and the cases left to the exact methods.
#include "algebra/polynomial/factor/factor_numeric.h"

#include <string>

#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/polynomial/tests/fake_root_engine.h"
#include "testing/cas_kernel_fixture.h"
#include "testing/cas_trees.h"

namespace {

using namespace qvtest;

// The roots come from the scripted engine, which solves degree 2 itself.
class FactorNumericTest : public CasEvaluationTest {
 protected:
  void SetUp() override {
    CasEvaluationTest::SetUp();
    fakeroots::Install();
  }
  void TearDown() override {
    fakeroots::Remove();
    CasSetApproxFlag(0);
    CasSetKernelComplexFlag(1);
    CasEvaluationTest::TearDown();
  }
  // CasFactorNumeric of the evaluated expression in x: the result and done.
  static std::string Numeric(CasNode* (*make)(), uint32_t* done) {
    return Shown([&] {
      CasNode* x = Var("x");
      CasNode* r = CasFactorNumeric(CasEvaluate(make()), x, done);
      CasFreeTree(x);
      return r;
    });
  }
};

// 2.5·x^2 − 10
CasNode* Quadratic() { return Sum({Prod({Real("2.5"), Pow(Var("x"), Int(2))}), Int(-10)}); }
// x^2 + 1.5
CasNode* NoRealRoots() { return Sum({Pow(Var("x"), Int(2)), Real("1.5")}); }

TEST_F(FactorNumericTest, OnlyWhileTheCalculationApproximates) {
  uint32_t done = 7;
  std::string before = Shown([] { return CasEvaluate(Quadratic()); });
  EXPECT_EQ(Numeric(Quadratic, &done), before);
  EXPECT_EQ(done, 0u);
}

TEST_F(FactorNumericTest, LinearFactorsOfRealRoots) {
  CasSetApproxFlag(1);
  CasSetKernelComplexFlag(0);
  uint32_t done = 0;
  std::string r = Numeric(Quadratic, &done);
  EXPECT_EQ(done, 1u);
  EXPECT_EQ(r, Shown([] {
              return CasEvaluate(Prod({Real("2.5"), Sum({Var("x"), Real("-2")}), Sum({Var("x"), Real("2")})}));
            }));
}

TEST_F(FactorNumericTest, ComplexRootsPairedInRealModeOnly) {
  CasSetApproxFlag(1);
  CasSetKernelComplexFlag(0);
  uint32_t done = 0;
  std::string real = Numeric(NoRealRoots, &done);
  EXPECT_EQ(done, 1u);
  EXPECT_EQ(real.find('i'), std::string::npos) << real;
  // One real quadratic x^2 + 1.5 (to the root finder's 13 digits).
  EXPECT_EQ(real.rfind("(1.5", 0), 0u) << real;
  EXPECT_NE(real.find("+(x^2))"), std::string::npos) << real;
  CasSetKernelComplexFlag(1);
  std::string complex = Numeric(NoRealRoots, &done);
  EXPECT_EQ(done, 1u);
  EXPECT_NE(complex, real);
}

TEST_F(FactorNumericTest, LowDegreeAndHighDegreeStayUnchanged) {
  CasSetApproxFlag(1);
  uint32_t done = 7;
  // 2.5·x^3 − 5·x^2 = x^2·(2.5·x − 5): the rest has degree 1.
  auto low = [] { return Sum({Prod({Real("2.5"), Pow(Var("x"), Int(3))}), Prod({Int(-5), Pow(Var("x"), Int(2))})}); };
  EXPECT_EQ(Numeric(low, &done), Shown([&] { return CasEvaluate(low()); }));
  EXPECT_EQ(done, 0u);
  auto high = [] { return Sum({Pow(Var("x"), Int(16)), Real("1.5")}); };
  EXPECT_EQ(Numeric(high, &done), Shown([&] { return CasEvaluate(high()); }));
  EXPECT_EQ(done, 0u);
}

TEST_F(FactorNumericTest, RootsGivenOnceAreFoundAgainByDeflation) {
  // x^2 − 2x + 1.0: the finder gives the double root 1 once; the quotient
  // by x − 1 gives it again.
  CasSetApproxFlag(1);
  uint32_t done = 0;
  auto square = [] { return Sum({Pow(Var("x"), Int(2)), Prod({Int(-2), Var("x")}), Real("1")}); };
  EXPECT_EQ(Numeric(square, &done), Shown([] { return CasEvaluate(Pow(Sum({Var("x"), Real("-1")}), Int(2))); }));
  EXPECT_EQ(done, 1u);
}

TEST_F(FactorNumericTest, ConjugateDistanceAndTheOddComplexRoot) {
  EXPECT_EQ(Shown([] {
              CasNode* a = Node(kOpComplex, {Real("1"), Real("2")});
              CasNode* b = Node(kOpComplex, {Real("1"), Real("-2")});
              CasNode* c = Node(kOpComplex, {Real("1.5"), Real("-2")});
              CasNode* list = CasNewNode(kOpList, 0);
              CasAppendArg(list, CasConjugateDistance(a, b));  // exact conjugates
              CasAppendArg(list, CasConjugateDistance(a, c));  // |a − conj(c)| = 0.5
              if (CasConjugateDistance(a, Real("1")) == nullptr) CasAppendArg(list, Var("none"));
              CasFreeTree(a);
              CasFreeTree(b);
              CasFreeTree(c);
              return list;
            }),
            "op7(0,5E-1,none)");
  // Three complex roots: the one without a partner loses its imaginary part.
  EXPECT_EQ(Shown([] {
              CasNode* roots = CasNewNode(kOpList, 0);
              CasAppendArg(roots, Node(kOpComplex, {Real("1"), Real("2")}));
              CasAppendArg(roots, Node(kOpComplex, {Real("3"), Real("1E-9")}));
              CasAppendArg(roots, Node(kOpComplex, {Real("1"), Real("-2")}));
              return CasRealizeOddComplexRoot(roots);
            }),
            Shown([] {
              CasNode* roots = CasNewNode(kOpList, 0);
              CasAppendArg(roots, Node(kOpComplex, {Real("1"), Real("2")}));
              CasAppendArg(roots, Real("3"));
              CasAppendArg(roots, Node(kOpComplex, {Real("1"), Real("-2")}));
              return roots;
            }));
}

}  // namespace

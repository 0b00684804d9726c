// The multivariate factoriser's pieces below the command line: the order of
// the evaluation tuples, the choice of the main variable, and the sparse
// working form against trees (the end-to-end results against sympy are in
// factor_oracle.py).
#include "algebra/polynomial/factor/multivariate/factor_multivariate.h"

#include <utility>
#include <vector>

#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/polynomial/factor/multivariate/sparse_polynomial.h"
#include "testing/cas_kernel_fixture.h"
#include "testing/cas_trees.h"

namespace {

using namespace qvtest;

using Tuple = std::vector<uint16_t>;

std::vector<Tuple> Steps(Tuple start, int s) {
  std::vector<Tuple> seen{start};
  while (CasNextComposition(start.data(), static_cast<int>(start.size()), s)) seen.push_back(start);
  return seen;
}

TEST(EvaluationTuples, CompositionsOfOneSumInOrder) {
  EXPECT_EQ(Steps({2, 1, 1}, 4), (std::vector<Tuple>{{2, 1, 1}, {1, 2, 1}, {1, 1, 2}}));
  EXPECT_EQ(Steps({3, 1}, 4), (std::vector<Tuple>{{3, 1}, {2, 2}, {1, 3}}));
  EXPECT_EQ(Steps({1}, 1), (std::vector<Tuple>{{1}}));
  Tuple first(3, 0);
  CasFirstComposition(first.data(), 3, 5);
  EXPECT_EQ(first, (Tuple{3, 1, 1}));
  EXPECT_EQ(Steps(first, 5).size(), 6u);  // the compositions of 5 into 3 positive parts
}

class FactorMultivariateTest : public CasEvaluationTest {};

TEST_F(FactorMultivariateTest, MainVariableIsFirstOfDegreeOneElseHighest) {
  int code = CasGuard([] {
    CasNode* x = Var("x");
    CasNode* y = Var("y");
    std::vector<CasNode*> kernels{x, y};
    CasNode* linearInY = Sum({Pow(Var("x"), Int(3)), Prod({Var("x"), Var("y")}), Int(1)});
    EXPECT_EQ(CasMainVariable(linearInY, kernels), 1u);
    CasNode* none = Sum({Pow(Var("x"), Int(2)), Pow(Var("y"), Int(3))});
    EXPECT_EQ(CasMainVariable(none, kernels), 1u);
    CasNode* tie = Sum({Pow(Var("x"), Int(2)), Pow(Var("y"), Int(2)), Int(1)});
    EXPECT_EQ(CasMainVariable(tie, kernels), 0u);
    for (CasNode* n : {x, y, linearInY, none, tie}) CasFreeTree(n);
  });
  EXPECT_EQ(code, 0);
}

TEST_F(FactorMultivariateTest, SparseFormRoundTripsAndTaylorCoefficients) {
  int code = CasGuard([] {
    CasNode* x = Var("x");
    CasNode* y = Var("y");
    std::vector<const CasNode*> variables{x, y};
    // 3·x^2·y^2 − 2·x·y + 5
    CasNode* tree = Sum({Prod({Int(3), Pow(Var("x"), Int(2)), Pow(Var("y"), Int(2))}),
                         Prod({Int(-2), Var("x"), Var("y")}), Int(5)});
    CasSparsePoly p;
    ASSERT_EQ(CasSparseFromTree(tree, variables, &p), 1);
    EXPECT_EQ(p.terms.size(), 3u);
    EXPECT_EQ(CasSparseDegree(p, 1), 2);
    // The coefficient of (y − 2)^1 is the derivative in y at y = 2: 12·x^2 − 2·x.
    CasSparsePoly c = CasSparseTaylorCoefficient(p, 1, CasBig::Of(2), 1);
    CasNode* list = CasSparseToIntTerms(c);
    EXPECT_TRUE(CasSparseEqual(CasSparseFromIntTerms(list, 2), c));
    CasSparsePoly expected = CasSparseZero(2);
    expected.terms.push_back({{2, 0}, CasBig::Of(12)});
    expected.terms.push_back({{1, 0}, CasBig::Of(-2)});
    EXPECT_TRUE(CasSparseEqual(c, expected));
    CasNode* back = CasSparseToTree(p, variables);
    CasSparsePoly again;
    ASSERT_EQ(CasSparseFromTree(back, variables, &again), 1);
    EXPECT_TRUE(CasSparseEqual(p, again));
    for (CasNode* n : {x, y, tree, list, back}) CasFreeTree(n);
  });
  EXPECT_EQ(code, 0);
}

// Exact division of sparse polynomials in x and y: the quotient where the
// divisor divides, refusal where a remainder is left.
TEST_F(FactorMultivariateTest, ExactDivisionGivesTheQuotientOrRefuses) {
  using Terms = std::vector<std::pair<std::vector<int32_t>, int32_t>>;
  auto poly = [](const Terms& terms) {
    CasSparsePoly p = CasSparseZero(2);
    for (const auto& [e, c] : terms) p.terms.push_back({e, CasBig::Of(c)});
    CasSparseNormalize(&p);
    return p;
  };
  struct Case {
    const char* what;
    Terms a, b, q;  // q empty and exact false: refused
    bool exact;
  };
  const Case cases[] = {
      // (x^2 − y^2) / (x + y) = x − y
      {"difference of squares", {{{2, 0}, 1}, {{0, 2}, -1}}, {{{1, 0}, 1}, {{0, 1}, 1}}, {{{1, 0}, 1}, {{0, 1}, -1}}, true},
      // (6x^3y − 4xy^2) / (2xy) = 3x^2 − 2y
      {"monomial divisor", {{{3, 1}, 6}, {{1, 2}, -4}}, {{{1, 1}, 2}}, {{{2, 0}, 3}, {{0, 1}, -2}}, true},
      // (2x^2 + 5x + 2) / (2x + 1) = x + 2, a leading coefficient other than 1
      {"integer leading coefficient", {{{2, 0}, 2}, {{1, 0}, 5}, {{0, 0}, 2}}, {{{1, 0}, 2}, {{0, 0}, 1}},
       {{{1, 0}, 1}, {{0, 0}, 2}}, true},
      {"zero dividend", {}, {{{1, 0}, 1}}, {}, true},
      // x^2 + 1 = (x + 1)(x − 1) + 2
      {"remainder", {{{2, 0}, 1}, {{0, 0}, 1}}, {{{1, 0}, 1}, {{0, 0}, 1}}, {}, false},
      // (3x + 3) / (2x + 2) is 3/2: not integral
      {"fraction quotient", {{{1, 0}, 3}, {{0, 0}, 3}}, {{{1, 0}, 2}, {{0, 0}, 2}}, {}, false},
      // x / y: the quotient would need y^-1
      {"missing variable", {{{1, 0}, 1}}, {{{0, 1}, 1}}, {}, false},
      {"zero divisor", {{{1, 0}, 1}}, {}, {}, false},
  };
  for (const Case& c : cases) {
    int code = CasGuard([&] {
      CasSparsePoly q;
      const bool exact = CasSparseExactDivide(poly(c.a), poly(c.b), &q);
      EXPECT_EQ(exact, c.exact) << c.what;
      if (c.exact && exact) {
        EXPECT_TRUE(CasSparseEqual(q, poly(c.q))) << c.what;
      }
    });
    EXPECT_EQ(code, 0) << c.what;
  }
}

TEST_F(FactorMultivariateTest, SplitsOrReturnsUnchanged) {
  struct Case {
    CasNode* (*make)();
    size_t factors;  // 0: returned unchanged
  };
  const Case cases[] = {
      // x^2·y^2 − 1 = (x·y − 1)(x·y + 1)
      {[] { return Sum({Prod({Pow(Var("x"), Int(2)), Pow(Var("y"), Int(2))}), Int(-1)}); }, 2},
      // x^2 + y^2 + 1 is irreducible
      {[] { return Sum({Pow(Var("x"), Int(2)), Pow(Var("y"), Int(2)), Int(1)}); }, 0},
      // x·y + x + 1 has degree 1 in y
      {[] { return Sum({Prod({Var("x"), Var("y")}), Var("x"), Int(1)}); }, 0},
  };
  for (const Case& c : cases) {
    int code = CasGuard([&] {
      CasNode* kernels = CasNewNode(kOpList, 0);
      CasAppendArg(kernels, Var("x"));
      CasAppendArg(kernels, Var("y"));
      CasNode* input = CasEvaluate(c.make());
      std::string before = Show(input);
      CasNode* r = CasFactorMultivariate(input, kernels);
      if (c.factors == 0) {
        EXPECT_EQ(Show(r), before);
      } else {
        ASSERT_EQ(r->opcode, kOpProduct) << Show(r);
        EXPECT_EQ(r->count, c.factors) << Show(r);
      }
      CasFreeTree(r);
    });
    EXPECT_EQ(code, 0);
  }
}

}  // namespace

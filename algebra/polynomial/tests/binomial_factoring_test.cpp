// Binomials split through homogeneous cyclotomic polynomials, and the exact
// roots that decide whether they split.
#include <string>

#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/polynomial/factor/binomial_factoring.h"
#include "algebra/polynomial/factor/cyclotomic.h"
#include "algebra/polynomial/tests/int_terms_text.h"
#include "testing/cas_kernel_fixture.h"
#include "testing/cas_trees.h"

namespace {

using namespace qvtest;

// Expressions reach these tests as maker functions instead of finished trees. The calls under test
// take over the tree they are given, so each use needs a fresh one: FactorOf builds one for the
// split, and ExpandedOf builds a second for the multiplied-out comparison.
class BinomialFactoringTest : public CasEvaluationTest {};

struct Outcome {
  std::string shown;
  std::string expanded;  // the result multiplied out
  uint32_t done = 0;
  uint32_t factors = 0;  // factors of a product, else 1
};

// Runs the split under CasGuard, so a raised error shows up as a non-zero code and leaves the
// remaining Outcome fields at their defaults. The variable x is only borrowed by CasFactorBinomial
// and is freed here.
Outcome FactorOf(CasNode* (*make)()) {
  Outcome o;
  EXPECT_EQ(CasGuard([&] {
              CasNode* x = Var("x");
              CasNode* r = CasFactorBinomial(make(), x, &o.done);
              o.shown = Show(r);
              // Counts the operands of the top product, so a leading -1 counts too: -(x - 3)(x +
              // 3) has three. The numbers in the rows are therefore lower bounds.
              o.factors = r->opcode == kOpProduct ? r->count : 1;
              // This must stay the last use of r, because the expansion takes the tree over. The
              // text and the count are read before it.
              o.expanded = Show(CasEvaluateExpanded(r));
              CasFreeTree(x);
            }),
            0);
  return o;
}

std::string ExpandedOf(CasNode* (*make)()) {
  std::string s;
  EXPECT_EQ(CasGuard([&] { s = Show(CasEvaluateExpanded(make())); }), 0);
  return s;
}

TEST_F(BinomialFactoringTest, SplitsIntoCyclotomicFactors) {
  struct Row {
    CasNode* (*make)();
    const char* shown;
    uint32_t factors;
  };
  // With a^n - b^n there is one factor for each divisor of n: x^4 - 2^4 has the divisors 1, 2, 4
  // and three factors, x^6 - 1 has 1, 2, 3, 6 and four. In x^4 - 4 the fourth root of 4 is
  // irrational, but its square root is 2, so the split is that of (x^2)^2 - 2^2.
  const Row rows[] = {
      {[] { return Sum({Pow(Var("x"), Int(4)), Int(-16)}); }, "((-2+x)*(2+x)*(4+(x^2)))", 3},                       // (x - 2)(x + 2)(x^2 + 4)
      {[] { return Sum({Pow(Var("x"), Int(6)), Int(-1)}); }, "((-1+x)*(1+(-1*x)+(x^2))*(1+x)*(1+x+(x^2)))", 4},                        // four factors
      {[] { return Sum({Prod({Int(8), Pow(Var("x"), Int(3))}), Int(27)}); }, "((3+(2*x))*(9+(-6*x)+(4*(x^2))))", 2},        // (2x + 3)(4x^2 - 6x + 9)
      {[] { return Sum({Pow(Var("x"), Int(4)), Int(-4)}); }, "((-2+(x^2))*(2+(x^2)))", 2},                        // (x^2 - 2)(x^2 + 2)
      {[] { return Sum({Prod({Int(-1), Pow(Var("x"), Int(2))}), Int(9)}); }, "(-1*(-3+x)*(3+x))", 2},        // -(x - 3)(x + 3)
  };
  for (const Row& r : rows) {
    Outcome o = FactorOf(r.make);
    EXPECT_EQ(o.done, 1u) << o.shown;
    EXPECT_EQ(o.shown, r.shown);
    EXPECT_GE(o.factors, r.factors) << o.shown;
    // Multiplying the factors out must give the input back, a check that does not depend on the
    // expected factor text.
    EXPECT_EQ(o.expanded, ExpandedOf(r.make)) << o.shown;
  }
}

TEST_F(BinomialFactoringTest, OtherExpressionsComeBackUnchanged) {
  CasNode* (*const cases[])() = {
      [] { return Sum({Pow(Var("x"), Int(3)), Var("x")}); },                  // no constant term
      [] { return Sum({Prod({Int(2), Pow(Var("x"), Int(2))}), Int(-3)}); },  // 2 has no exact square root
      [] { return Sum({Pow(Var("x"), Int(2)), Var("x"), Int(1)}); },          // three terms
      [] { return Sum({Var("x"), Int(-1)}); },                                 // degree 1
  };
  for (auto make : cases) {
    Outcome o = FactorOf(make);
    EXPECT_EQ(o.done, 0u) << o.shown;
    // The text is compared with the input as built, so even a reordering of its terms would fail
    // here.
    EXPECT_EQ(o.shown, Shown(make));
  }
}

TEST_F(BinomialFactoringTest, HomogeneousCyclotomicPolynomials) {
  // The two-prime case.
  EXPECT_EQ(Shown([] {
              CasNode* u = Var("u");
              CasNode* v = Var("v");
              // The second variable fills each term up to the total degree 8, the degree of Φ15:
              // -u^7 becomes -v·u^7 and the constant 1 becomes v^8. Both arguments are borrowed.
              CasNode* phi = CasCyclotomicHomogeneous(15, u, v);
              CasFreeTree(u);
              CasFreeTree(v);
              return phi;
            }),
            "((-1*v*(u^7))+((v^3)*(u^5))+(-1*(v^4)*(u^4))+((v^5)*(u^3))+(-1*(v^7)*u)+(v^8)+(u^8))");
  // Φ30 by the Möbius product over 2, 3 and 5: Φ30(u, 1) = u^8 + u^7 - u^5 - u^4 - u^3 + u + 1.
  EXPECT_EQ(Shown([] {
              CasNode* u = Var("u");
              CasNode* one = Int(1);
              // With 1 as second argument the ordinary polynomial appears. Since Φ30(u) = Φ15(-u),
              // its odd powers carry the opposite signs of those above.
              CasNode* phi = CasCyclotomicHomogeneous(30, u, one);
              CasFreeTree(u);
              CasFreeTree(one);
              return phi;
            }),
            "(1+u+(-1*(u^3))+(-1*(u^4))+(-1*(u^5))+(u^7)+(u^8))");
}

TEST_F(BinomialFactoringTest, ExactRootFlags) {
  struct Row {
    CasNode* (*make)();
    int16_t n;
    const char* root;
    int16_t flag;
  };
  // Flag 1 goes with a root that comes out exactly, 2 with a root that only lowers the radical's
  // index, and 0 with a radical left as it was.
  const Row rows[] = {
      {[] { return Int(27); }, 3, "3", 1},
      {[] { return Int(4); }, 4, "(2^1/2)", 2},  // 4^(1/4) = 2^(1/2)
      {[] { return Int(2); }, 2, "(2^1/2)", 0},
      {[] { return Pow(Var("y"), Int(6)); }, 3, "(y^2)", 1},
      {[] { return Prod({Int(8), Pow(Var("y"), Int(3))}); }, 3, "(2*y)", 1},
  };
  for (const Row& r : rows) {
    // No row expects -1, so a call that fails to write the flag is noticed.
    int16_t flag = -1;
    std::string root = Shown([&] {
      CasNode* reciprocal = Frac(1, r.n);
      CasNode* out = CasExactRoot(r.make(), reciprocal, &flag);
      CasFreeTree(reciprocal);
      return out;
    });
    EXPECT_EQ(root, r.root);
    EXPECT_EQ(flag, r.flag) << root;
  }
  int16_t flag = -1;
  EXPECT_EQ(Shown([&] {
              CasNode* reciprocal = Frac(1, 2);
              CasNode* out = CasExactRoot(Var("y"), reciprocal, &flag);
              CasFreeTree(reciprocal);
              return out;
            }),
            "word(205)");
  // Flag 0 thus accompanies two kinds of result: a radical for the number 2, but a result word for
  // a plain variable.
  EXPECT_EQ(flag, 0);
}

TEST_F(BinomialFactoringTest, FactorListProduct) {
  // [x - 1, x^2 - 4]: the second element goes through the binomial split.
  EXPECT_EQ(Shown([] {
              CasNode* list = CasNewNode(kOpList, 0);
              CasAppendArg(list, factor_test::Terms("1,-1"));
              CasAppendArg(list, factor_test::Terms("1,0,-4"));
              return CasFactorTermListBinomials(list, Var("x"));
            }),
            "((-2+x)*(-1+x)*(2+x))");
  // An empty factor list gives 0, not the empty product 1.
  EXPECT_EQ(Shown([] { return CasFactorTermListBinomials(CasNewNode(kOpList, 0), Var("x")); }), "0");
}

}  // namespace

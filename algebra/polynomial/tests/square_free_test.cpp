// Degree, square-free decomposition and content.
#include <functional>
#include <string>

#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/polynomial/gcd/normal_forms.h"
#include "algebra/polynomial/gcd/square_free.h"
#include "testing/cas_kernel_fixture.h"
#include "testing/cas_trees.h"

namespace {

using namespace qvtest;

class SquareFreeTest : public CasEvaluationTest {};

TEST_F(SquareFreeTest, Degrees) {
  // Constant data: each tree from a captureless lambda's function pointer.
  struct Row {
    CasNode* (*make)();
    int32_t degree;
  };
  static constexpr Row rows[] = {
      {[] { return Int(0); }, -32767},
      {[] { return Prod({Pow(Var("x"), Int(3)), Pow(Var("y"), Int(2))}); }, 3},
      {[] { return Pow(Pow(Var("x"), Int(2)), Int(40000)); }, 0},
      // Exponents of more than one magnitude byte give degree 0.
      {[] { return Prod({Pow(Var("x"), Int(20000)), Pow(Var("x"), Int(20000))}); }, 0},
      // 140 factors of degree 250 reach the cap.
      {[] {
         CasNode* p = CasNewNode(kOpProduct, 0);
         for (int i = 0; i < 140; ++i) CasAppendArg(p, Pow(Var("x"), Int(250)));
         return p;
       },
       32767},
      {[] { return Sum({Pow(Var("x"), Int(2)), Var("y")}); }, 2},
  };
  for (const Row& r : rows) {
    int32_t got = 0;
    Shown([&] {
      CasNode* e = r.make();
      CasNode* x = Var("x");
      got = CasDegree(e, x);
      CasFreeTree(x);
      return e;
    });
    EXPECT_EQ(got, r.degree);
  }
}

TEST_F(SquareFreeTest, YunDecomposition) {
  // (x − 1)²(x + 2) expanded: x³ − 3x + 2
  EXPECT_EQ(Shown([] { return CasSquareFreeFactor(Sum({Pow(Var("x"), Int(3)), Prod({Int(-3), Var("x")}), Int(2)}), Var("x")); }),
            "(((-1+x)^2)*(2+x))");
  // (x − 1)³ takes the pure-power shortcut.
  EXPECT_EQ(Shown([] {
              return CasSquareFreeFactor(Sum({Pow(Var("x"), Int(3)), Prod({Int(-3), Pow(Var("x"), Int(2))}), Prod({Int(3), Var("x")}), Int(-1)}),
                                         Var("x"));
            }),
            "((-1+x)^3)");
}

}  // namespace

namespace {

using namespace qvtest;

class NormalizeQuotientTest : public CasEvaluationTest {};

TEST_F(NormalizeQuotientTest, SquareFreeParts) {
  EXPECT_EQ(Shown([] { return CasNormalizeQuotient(Sum({Pow(Var("x"), Int(3)), Prod({Int(-3), Var("x")}), Int(2)})); }),
            "(((-1+x)^2)*(2+x))");
  // A quotient is first brought over a common denominator, which cancels
  // while the cancellation flag is set (as it is outside numerator and
  // denominator); the normal form itself divides nothing out.
  EXPECT_EQ(Shown([] {
              return CasNormalizeQuotient(Prod({Sum({Pow(Var("x"), Int(2)), Int(-1)}),
                                                Pow(Sum({Pow(Var("x"), Int(2)), Prod({Int(2), Var("x")}), Int(1)}), Int(-1))}));
            }),
            "((-1+x)*((1+x)^-1))");
}

}  // namespace

namespace {

class HeldPowersTest : public qvtest::CasEvaluationTest {};

// Held powers of one base whose exponents differ by a positive integer are
// written through the first in canonical order; nothing is evaluated again.
TEST_F(HeldPowersTest, WrittenThroughTheFirst) {
  using namespace qvtest;
  EXPECT_EQ(Shown([] { return CasNormalizeHeldPowers(Sum({Pow(Var("x"), Int(-1)), Pow(Var("x"), Int(-3))})); }), "(((x^2)*(x^-3))+(x^-3))");
  // Exponents that do not differ by an integer stay.
  EXPECT_EQ(Shown([] { return CasNormalizeHeldPowers(Sum({Pow(Var("x"), Int(-1)), Pow(Var("x"), Frac(2, 3))})); }), "((x^-1)+(x^2/3))");
  EXPECT_EQ(Shown([] { return CasNormalizeHeldPowers(Prod({Int(3), Var("x")})); }), "(3*x)");
}

TEST_F(HeldPowersTest, ReleasingGroupingEvaluatesAgain) {
  using namespace qvtest;
  EXPECT_EQ(Shown([] { return CasReleaseGrouping(Prod({Int(2), Node(kOpHeld, {Sum({Var("x"), Var("x")})})})); }), "(4*x)");
}

}  // namespace

// The simplification engine's pieces that the command line does not reach:
// the size measure and its saturation, the nesting bound shared with factor
// and solve, the bound on how much a simplified form may measure above its
// input, the rules on numbers, the odd-root denesting that refuses a
// candidate it cannot confirm, and the light simplification.
#include "algebra/polynomial/simplify/simplify.h"

#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/runtime/layer_nesting.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/polynomial/simplify/complexity.h"
#include "algebra/polynomial/simplify/product_rules.h"
#include "algebra/polynomial/simplify/radical_rules.h"
#include "testing/cas_kernel_fixture.h"
#include "testing/cas_trees.h"

namespace {

using namespace qvtest;

class SimplifyTest : public CasEvaluationTest {};

TEST_F(SimplifyTest, ComplexityOfTheMeasureRows) {
  int code = KernelRaise([] {
    struct Row {
      CasNode* tree;
      int32_t want;
    };
    // A node counts one plus the measure of its arguments, and a sum costs one more. The factor -1
    // and the zero real part of a complex number earn discounts, so -x measures no more than x. An
    // error word has the largest 32-bit value, so it loses against every other form.
    std::vector<Row> rows = {
        {nullptr, 0},
        {Var("x"), 1},
        {Prod({Int(-1), Var("x")}), 1},               // 1 + 2 - 1 - 1
        {Prod({Int(-1), Var("x"), Var("y")}), 3},     // 1 + 3 - 1
        {Sum({Var("a"), Var("b")}), 4},               // 1 + 2 + 1
        {Node(kOpComplex, {Int(0), Int(1)}), 1},      // i: 1 + 2 - 1 - 1
        {Node(kOpComplex, {Int(0), Int(2)}), 2},
        {Pow(Int(-1), Var("n")), 2},                  // 1 + 2 - 1
        {CasPi(), 1},                                // its value argument: 1 + 1 - 1
        {CasNewResultWord(251), 2147483647},
    };
    for (const Row& r : rows) {
      EXPECT_EQ(CasComplexity(r.tree), r.want) << Show(r.tree);
      // The row for the null tree owns nothing, so it is skipped here.
      if (r.tree != nullptr) CasFreeTree(r.tree);
    }
  });
  EXPECT_EQ(code, 0);
}

TEST_F(SimplifyTest, ComplexitySaturatesUnderErrorWords) {
  int code = KernelRaise([] {
    // Added up plainly, three error words alone would reach 6442450941 and overflow 32 bits; the
    // measure has to stop at the limit instead of wrapping to a small or negative number.
    CasNode* s = Sum({CasNewResultWord(251), CasNewResultWord(251), CasNewResultWord(251), Var("x")});
    EXPECT_EQ(CasComplexity(s), 2147483647);
    CasFreeTree(s);
  });
  EXPECT_EQ(code, 0);
}

TEST_F(SimplifyTest, ThirtyThirdNestedLevelRaisesInsufficientMemory) {
  // With two levels still free the simplification goes through; with the bound used up, the next
  // level it opens must raise.
  for (uint32_t open : {kCasMaxLayerNesting - 2, kCasMaxLayerNesting}) {
    int code = KernelRaise([&] {
      std::vector<std::unique_ptr<CasLayerNesting>> levels;
      // Each object holds one level open for as long as it lives, so the vector keeps them all
      // open during the call and closes them when the callback is left.
      for (uint32_t i = 0; i < open; ++i) levels.push_back(std::make_unique<CasLayerNesting>());
      CasFreeTree(CasSimplify(CasEvaluate(Sum({Prod({Var("x"), Var("y")}), Var("x")}))));
    });
    EXPECT_EQ(code, open == kCasMaxLayerNesting ? 4 : 0) << open;
    // The count must return to 0 after the raise as well, otherwise the levels left open would
    // shrink the room for later calls.
    EXPECT_EQ(CasLayerNestingDepth(), 0u);
  }
}

// Random rational expressions in x and y: the simplified form never measures
// more than the evaluated input plus the allowances of the second
// factorisation attempt (200, which lets a sum of quotients come over one
// denominator) and of the final evaluated copy (5).
TEST_F(SimplifyTest, SimplifiedFormIsNeverLarger) {
  // The fixed seed makes a failure repeatable with the same standard library, but the
  // distribution's results may differ between libraries.
  std::mt19937 rng(33);
  auto small = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  // The result is never the zero polynomial: every added term has a positive coefficient and a
  // power of x of at least 1, so like terms cannot cancel each other or the constant. The
  // reciprocals taken below depend on this.
  auto poly = [&]() {
    CasNode* s = Sum({Int(small(-3, 3))});
    for (int i = small(1, 3); i > 0; --i)
      CasAppendArg(s, Prod({Int(small(1, 4)), Pow(Var("x"), Int(small(1, 2))), Pow(Var("y"), Int(small(0, 1)))}));
    return s;
  };
  for (int round = 0; round < 40; ++round) {
    int kind = small(0, 2);
    int code = KernelRaise([&] {
      CasNode* e = nullptr;
      // The three kinds are a sum of two products, a sum of two quotients, and a square over
      // another polynomial.
      if (kind == 0) e = Sum({Prod({poly(), poly()}), Prod({poly(), poly()})});
      if (kind == 1) e = Sum({Prod({poly(), Pow(poly(), Int(-1))}), Prod({poly(), Pow(poly(), Int(-1))})});
      if (kind == 2) e = Prod({Pow(poly(), Int(2)), Pow(poly(), Int(-1))});
      e = CasEvaluate(e);
      // Measure and text are taken first because CasSimplify takes over e, which must not be read
      // afterwards.
      int32_t before = CasComplexity(e);
      std::string shown = Show(e);
      CasNode* s = CasSimplify(e);
      // The allowance is a fixed amount, not a factor: an input measuring 30 may come back with up
      // to 235.
      EXPECT_LE(CasComplexity(s), before + 205) << shown << " -> " << Show(s);
      CasFreeTree(s);
    });
    EXPECT_EQ(code, 0) << round;
  }
}

TEST_F(SimplifyTest, NumbersEqualUpToSignAndNumericCombinations) {
  int code = KernelRaise([] {
    struct Row {
      CasNode* a;
      CasNode* b;
      int want;
    };
    // For complex numbers both parts have to change sign together: 1+2i matches -1-2i, but not its
    // conjugate 1-2i.
    std::vector<Row> rows = {
        {Int(3), Int(-3), 1},
        {Int(3), Int(4), 0},
        {Frac(1, 2), Frac(-1, 2), 1},
        {Int(1), Frac(1, 2), 0},
        {CasEvaluate(Node(kOpComplex, {Int(1), Int(2)})), CasEvaluate(Node(kOpComplex, {Int(-1), Int(-2)})), 1},
        {CasEvaluate(Node(kOpComplex, {Int(1), Int(2)})), CasEvaluate(Node(kOpComplex, {Int(1), Int(-2)})), 0},
    };
    for (const Row& r : rows) {
      EXPECT_EQ(CasNumbersEqualUpToSign(r.a, r.b), r.want) << Show(r.a) << " " << Show(r.b);
      CasFreeTree(r.a);
      CasFreeTree(r.b);
    }
    // The two trees have the same shape and differ only in the base under the root, 2 against x,
    // so the answer rests on that leaf.
    CasNode* numeric = Sum({Int(1), Pow(Int(2), Frac(1, 2))});
    CasNode* symbolic = Sum({Int(1), Pow(Var("x"), Frac(1, 2))});
    EXPECT_EQ(CasIsNumericCombination(numeric), 1);
    EXPECT_EQ(CasIsNumericCombination(symbolic), 0);
    CasFreeTree(numeric);
    CasFreeTree(symbolic);
  });
  EXPECT_EQ(code, 0);
}

TEST_F(SimplifyTest, CubeRootWithoutExactDenestingIsUnchanged) {
  // (2 + 3·√5)^(1/3): the decimal candidate does not cube back exactly.
  CasNode* kept = nullptr;
  int code = KernelRaise([&] {
    // If the root were a + b·√5 with rational a and b, then a^2 - 5b^2 cubed would equal 2^2 -
    // 5·3^2 = -41, which is not the cube of a rational number. So no exact form of that kind
    // exists.
    CasNode* p = Pow(Sum({Int(2), Prod({Int(3), Pow(Int(5), Frac(1, 2))})}), Frac(1, 3));
    // The text is saved first because the call takes over p and returns the tree to use from then
    // on.
    std::string before = Show(p);
    kept = CasDenestOddRoot(p);
    EXPECT_EQ(Show(kept), before);
    CasFreeTree(kept);
  });
  EXPECT_EQ(code, 0);
}

TEST_F(SimplifyTest, RationalReciprocalRefusesNonRealCoefficients) {
  int code = KernelRaise([] {
    // The symbol a is not known to be real, so it is not accepted as a coefficient of √2.
    CasNode* s = Sum({Int(1), Prod({Var("a"), Pow(Int(2), Frac(1, 2))})});
    CasNode* r = CasRationalReciprocal(s);
    // Refusal is reported as a tree holding 0, which no reciprocal can equal, and not as a null
    // pointer; it has to be freed like any result. The input s stays with the caller.
    EXPECT_EQ(Show(r), "0");
    CasFreeTree(r);
    CasFreeTree(s);
  });
  EXPECT_EQ(code, 0);
}

TEST_F(SimplifyTest, LightSimplificationDistributesAndRationalises) {
  EXPECT_EQ(Shown([] { return CasSimplifyLight(CasEvaluate(Prod({Int(2), Sum({Int(1), Var("x")})}))); }),
            Shown([] { return CasEvaluate(Sum({Int(2), Prod({Int(2), Var("x")})})); }));
  // x/4 + 1/2 = (x+2)/4, and the positive 1/4 leaves the square root as 1/2.
  EXPECT_EQ(Shown([] { return CasSimplifyLight(CasEvaluate(Pow(Sum({Prod({Frac(1, 4), Var("x")}), Frac(1, 2)}), Frac(1, 2)))); }),
            Shown([] {
              return CasEvaluate(Prod({Frac(1, 2), Pow(Sum({Var("x"), Int(2)}), Frac(1, 2))}));
            }));
}

TEST_F(SimplifyTest, ErrorWordInOneElementReplacesTheList) {
  // The first element could be simplified without trouble, yet it is dropped and the error word
  // becomes the whole answer.
  EXPECT_EQ(Shown([] { return CasSimplify(Node(kOpList, {Sum({Prod({Var("x"), Var("y")}), Var("x")}), CasNewResultWord(15)})); }),
            Shown([] { return CasNewResultWord(15); }));
}

// The product and power rules on their own, against the evaluated form they
// must give.
TEST_F(SimplifyTest, ProductAndPowerRules) {
  // Constant data: each tree from a captureless lambda's function pointer.
  struct Row {
    const char* what;
    // Both sides are functions, so no tree exists until Shown calls them, and the table can be a
    // compile-time constant.
    CasNode* (*rule)();
    CasNode* (*want)();
  };
  // Roots of unknown sign are not merged because the values could differ: for x = y = -1, √x·√y =
  // i·i = -1, but √(x·y) = 1. Flattening puts the first inner factor in the place of the nested
  // product and the others at the end, so a·(b·c)·d becomes a·b·d·c.
  static constexpr Row rows[] = {
      {"2*(1+x) distributed",
       [] {
         CasNode* e = Prod({Int(2), Sum({Int(1), Var("x")})});
         // The tree is changed through its address, and the return value tells whether anything
         // was done.
         CasDistributeCoefficients(&e);
         return e;
       },
       [] { return CasEvaluate(Sum({Int(2), Prod({Int(2), Var("x")})})); }},
      {"2*(x+1) with the number last is not distributed",
       [] {
         // The sum is left unevaluated on purpose, since evaluation could reorder it and move the
         // number away from the last place.
         CasNode* e = Prod({Int(2), Sum({Var("x"), Int(1)})});
         EXPECT_EQ(CasDistributeCoefficients(&e), 0);
         return e;
       },
       [] { return Prod({Int(2), Sum({Var("x"), Int(1)})}); }},
      {"(4x)^(1/2)", [] { return CasReevaluateChanged(CasSplitPowerOfProduct(Pow(Prod({Int(4), Var("x")}), Frac(1, 2)))); },
       [] { return CasEvaluate(Prod({Int(2), Pow(Var("x"), Frac(1, 2))})); }},
      {"x^(a+b)", [] { return CasSplitPowerOfSumExponent(Pow(Var("x"), Sum({Var("a"), Var("b")}))); },
       [] { return Prod({Pow(Var("x"), Var("a")), Pow(Var("x"), Var("b"))}); }},
      {"|x|^0", [] { return CasAbsPowers(Pow(Node(kOpAbs, {Var("x")}), Int(0))); }, [] { return Int(1); }},
      {"|x|*|y|", [] { return CasMergeAbsFactors(Prod({Node(kOpAbs, {Var("x")}), Node(kOpAbs, {Var("y")})})); },
       [] { return CasEvaluate(Node(kOpAbs, {Prod({Var("x"), Var("y")})})); }},
      {"x^(1/2)*y^(1/2) with neither base known positive",
       [] { return CasMergeEqualExponents(Prod({Pow(Var("x"), Frac(1, 2)), Pow(Var("y"), Frac(1, 2))})); },
       [] { return Prod({Pow(Var("x"), Frac(1, 2)), Pow(Var("y"), Frac(1, 2))}); }},
      {"a*(b*c)*d flattened", [] { return CasFlattenProducts(Prod({Var("a"), Prod({Var("b"), Var("c")}), Var("d")})); },
       [] { return Prod({Var("a"), Var("b"), Var("d"), Var("c")}); }},
      {"(n+3)!*(n+1)!",
       [] {
         return CasSimplifyFactorials(CasEvaluate(Prod({Node(kOpFactorial, {Sum({Var("n"), Int(3)})}),
                                                        Node(kOpFactorial, {Sum({Var("n"), Int(1)})})})));
       },
       [] {
         // (n+1)! is (n+3)! divided by (n+2)(n+3), so the product becomes a square over those two
         // factors. For n = 1, 4!·2! = 48 and 24^2/(3·4) = 48.
         return CasEvaluate(Prod({Pow(Node(kOpFactorial, {Sum({Var("n"), Int(3)})}), Int(2)),
                                  Pow(Sum({Var("n"), Int(2)}), Int(-1)), Pow(Sum({Var("n"), Int(3)}), Int(-1))}));
       }},
  };
  for (const Row& r : rows) EXPECT_EQ(Shown(r.rule), Shown(r.want)) << r.what;
}

}  // namespace

// Polynomial term lists: setting rules, difference, product, pseudo-division,
// exact division, content and kernels.
#include <functional>
#include <string>

#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/runtime/result_codes.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/polynomial/terms/kernels.h"
#include "algebra/polynomial/terms/polynomial_terms.h"
#include "algebra/polynomial/terms/term_lists.h"
#include "testing/cas_kernel_fixture.h"
#include "testing/cas_parse.h"
#include "testing/cas_trees.h"

namespace {

using namespace qvtest;

// A term list from (degree, coefficient) pairs.
CasNode* TermList(std::initializer_list<std::pair<int32_t, CasNode*>> pairs) {
  // Each pair becomes a two-element list, degree first and coefficient second, appended in the
  // order given. Nothing is sorted, merged or dropped here, so callers write the degrees in
  // falling order and leave out zero terms themselves.
  CasNode* list = CasNewNode(kOpList, 0);
  for (const auto& p : pairs) CasAppendArg(list, Node(kOpList, {Int(p.first), p.second}));
  return list;
}

class TermListsTest : public CasEvaluationTest {};

// Starts from 3x² + 1. Degree 1 goes between the two terms, degree 3 goes in front, a zero for
// degree 0 removes the constant, and a zero for the absent degree 5 adds nothing, which leaves 7x³
// + 3x² + 5x. In the printed text the outer op7 is the list and each inner op7 is one (degree,
// coefficient) pair.
TEST_F(TermListsTest, SettingRulesKeepOrderAndDropZeros) {
  EXPECT_EQ(Shown([] {
              CasNode* l = TermList({{2, Int(3)}, {0, Int(1)}});
              CasTermsSetCoefficient(l, 1, Int(5));
              CasTermsSetCoefficient(l, 3, Int(7));
              CasTermsSetCoefficient(l, 0, Int(0));
              CasTermsSetCoefficient(l, 5, Int(0));
              return l;
            }),
            "op7(op7(3,7),op7(2,3),op7(1,5))");
}

TEST_F(TermListsTest, DifferenceAndProduct) {
  // An empty list stands for the zero polynomial, so this difference negates each term of the
  // second operand.
  EXPECT_EQ(Shown([] { return CasTermsSubtract(CasNewNode(kOpList, 0), TermList({{1, Int(3)}, {0, Int(1)}})); }),
            "op7(op7(1,-3),op7(0,-1))");
  // Symbolic coefficients have to cancel too: a − a must remove the term, not leave a pair with
  // coefficient 0.
  EXPECT_EQ(Shown([] { return CasTermsSubtract(TermList({{1, Var("a")}}), TermList({{1, Var("a")}})); }), "op7()");
  // (x + 1)(x − 1) = x² − 1
  EXPECT_EQ(Shown([] { return CasTermsMultiply(TermList({{1, Int(1)}, {0, Int(1)}}), TermList({{1, Int(1)}, {0, Int(-1)}})); }),
            "op7(op7(2,1),op7(0,-1))");
}

TEST_F(TermListsTest, PseudoRemainder) {
  // The flag starts at 7, a value that neither outcome gives, so the check for 0 below proves that
  // the call wrote it.
  uint32_t aborted = 7;
  // The leading coefficient 2 is raised to the degree difference plus one, so the dividend is
  // scaled by 4. From 4x² + 4, taking 2x(2x + 1) leaves −2x + 4, and adding 2x + 1 leaves 5.
  EXPECT_EQ(Shown([&] {
              return CasTermsPseudoRemainder(TermList({{2, Int(1)}, {0, Int(1)}}), TermList({{1, Int(2)}, {0, Int(1)}}), &aborted);
            }),
            "op7(op7(0,5))");
  EXPECT_EQ(aborted, 0u);
  // Division by x keeps just the constant term; the coefficient y passes into the quotient and
  // never has to be a number.
  EXPECT_EQ(Shown([&] {
              return CasTermsPseudoRemainder(TermList({{3, Int(2)}, {1, Var("y")}, {0, Int(4)}}), TermList({{1, Int(1)}}), &aborted);
            }),
            "op7(op7(0,4))");
  // A remainder has a lower degree than its divisor, so a constant divisor leaves nothing.
  EXPECT_EQ(Shown([&] { return CasTermsPseudoRemainder(TermList({{3, Int(2)}, {0, Int(4)}}), TermList({{0, Int(3)}}), &aborted); }),
            "op7()");
}

TEST_F(TermListsTest, PseudoDivideGivesQuotientRemainderMultiplier) {
  CasNode* r = nullptr;
  CasNode* m = nullptr;
  // The three results satisfy m·a = q·b + r. The call fills r and m through its pointers, so the
  // quotient is computed in its own statement before the list that reads them is built.
  EXPECT_EQ(Shown([&] {
              CasNode* q = CasTermsPseudoDivide(TermList({{2, Int(1)}, {0, Int(1)}}), TermList({{1, Int(2)}, {0, Int(1)}}), &r, &m);
              return Node(kOpList, {q, r, m});
            }),
            "op7(op7(op7(1,2),op7(0,-1)),op7(op7(0,5)),4)");
}

// Fraction coefficients are divided on scaled integer arrays; the results
// are sympy's prem, pquo and lc(b)^(δ+1), each coefficient reduced.
TEST_F(TermListsTest, PseudoDivideWithFractionCoefficients) {
  // The operands are held as builders, not as trees, because each case is divided twice and both
  // calls need newly built operands.
  struct Case {
    std::function<CasNode*()> a;
    std::function<CasNode*()> b;
    const char* divided;  // quotient, remainder, multiplier
  };
  // In the first case the divisor leads with 3/4 and the degree difference is 2, so the multiplier
  // is (3/4)³ = 27/64 and the quotient leads with 27/64 · 1/2 ÷ 3/4 = 9/32. The other two divisors
  // have leading coefficient 1, which keeps the multiplier at 1.
  const Case cases[] = {
      // (x³/2 + 2x/3 + 1/5) by (3x/4 − 1/2)
      {[] { return TermList({{3, Frac(1, 2)}, {1, Frac(2, 3)}, {0, Frac(1, 5)}}); },
       [] { return TermList({{1, Frac(3, 4)}, {0, Frac(-1, 2)}}); },
       "op7(op7(op7(2,9/32),op7(1,3/16),op7(0,1/2)),op7(op7(0,107/320)),27/64)"},
      // (5x⁴/7 − x + 1/3) by (x² + x/2 + 1)
      {[] { return TermList({{4, Frac(5, 7)}, {1, Int(-1)}, {0, Frac(1, 3)}}); },
       [] { return TermList({{2, Int(1)}, {1, Frac(1, 2)}, {0, Int(1)}}); },
       "op7(op7(op7(2,5/7),op7(1,-5/14),op7(0,-15/28)),op7(op7(1,-3/8),op7(0,73/84)),1)"},
      // (x⁵/6 − 7x³/10 + 1/9) by the integer x³ + x + 1
      {[] { return TermList({{5, Frac(1, 6)}, {3, Frac(-7, 10)}, {0, Frac(1, 9)}}); },
       [] { return TermList({{3, Int(1)}, {1, Int(1)}, {0, Int(1)}}); },
       "op7(op7(op7(2,1/6),op7(0,-13/15)),op7(op7(2,-1/6),op7(1,13/15),op7(0,44/45)),1)"},
  };
  for (const Case& c : cases) {
    CasNode* r = nullptr;
    CasNode* m = nullptr;
    EXPECT_EQ(Shown([&] {
                CasNode* q = CasTermsPseudoDivide(c.a(), c.b(), &r, &m);
                return Node(kOpList, {q, r, m});
              }),
              c.divided);
    uint32_t aborted = 7;
    CasNode* remainder = nullptr;
    const std::string divided = Shown([&] {
      remainder = CasTermsPseudoRemainder(c.a(), c.b(), &aborted);
      return remainder;
    });
    // The remainder computed alone must print the same text as the middle part of the triple, so a
    // substring search ties the two functions together without a second expected value.
    EXPECT_NE(std::string(c.divided).find(divided), std::string::npos) << divided;
    EXPECT_EQ(aborted, 0u);
  }
}

TEST_F(TermListsTest, PseudoQuotientOnSmallDegrees) {
  // 4(x² + 1) = (2x + 1)(2x − 1) + 5
  EXPECT_EQ(Shown([] { return CasTermsPseudoQuotient(TermList({{2, Int(1)}, {0, Int(1)}}), TermList({{1, Int(2)}, {0, Int(1)}})); }),
            "op7(op7(1,2),op7(0,-1))");
  // With a constant divisor the degree difference is the full degree 2, so the scale is 3³ = 27
  // and each coefficient becomes 27/3 = 9.
  EXPECT_EQ(Shown([] { return CasTermsPseudoQuotient(TermList({{2, Int(1)}, {0, Int(1)}}), TermList({{0, Int(3)}})); }),
            "op7(op7(2,9),op7(0,9))");
}

TEST_F(TermListsTest, ZeroDivisorIsGuarded) {
  uint32_t aborted = 0;
  // With an empty divisor the dividend comes back as the remainder, and the flag, not the result,
  // tells the caller that no division took place.
  EXPECT_EQ(Shown([&] { return CasTermsPseudoRemainder(TermList({{1, Int(1)}}), CasNewNode(kOpList, 0), &aborted); }), "op7(op7(1,1))");
  EXPECT_EQ(aborted, 1u);
  CasNode* r = nullptr;
  CasNode* m = nullptr;
  // Quotient 0, remainder a and multiplier 1 keep m·a = q·b + r true even for b = 0.
  EXPECT_EQ(Shown([&] {
              CasNode* q = CasTermsPseudoDivide(TermList({{1, Int(1)}}), CasNewNode(kOpList, 0), &r, &m);
              return Node(kOpList, {q, r, m});
            }),
            "op7(op7(),op7(op7(1,1)),1)");
  // An exact quotient has no remainder in which to hand the dividend back, so it answers word(4),
  // as it does below when the divisor has the higher degree.
  EXPECT_EQ(Shown([] { return CasTermsExactQuotient(TermList({{1, Int(1)}}), CasNewNode(kOpList, 0)); }), "word(4)");
}

TEST_F(TermListsTest, ExactQuotient) {
  EXPECT_EQ(Shown([] { return CasTermsExactQuotient(TermList({{3, Int(1)}, {1, Int(1)}}), TermList({{1, Int(1)}})); }),
            "op7(op7(2,1),op7(0,1))");
  EXPECT_EQ(Shown([] { return CasTermsExactQuotient(TermList({{1, Int(1)}}), TermList({{2, Int(1)}})); }), "word(4)");
  // (x² − 1) / (x + 1) = x − 1
  EXPECT_EQ(Shown([] { return CasTermsExactQuotient(TermList({{2, Int(1)}, {0, Int(-1)}}), TermList({{1, Int(1)}, {0, Int(1)}})); }),
            "op7(op7(1,1),op7(0,-1))");
  // Exact division of coefficients works over the rationals: 1/2 by 2 is 1/4, not a failure.
  EXPECT_EQ(Shown([] { return CasExactDivide(Frac(1, 2), Int(2)); }), "1/4");
  // A sum is divided term by term, so 6x + 4 becomes 3x + 2, printed with the constant first.
  EXPECT_EQ(Shown([] { return CasExactDivide(Sum({Prod({Int(6), Var("x")}), Int(4)}), Int(2)); }), "(2+(3*x))");
}

TEST_F(TermListsTest, ContentAndPrimitivePart) {
  // The content is the greatest common divisor of the integer coefficients, here gcd(6, 4) = 2.
  EXPECT_EQ(Shown([] { return CasNewIntegerNode(CasIntegerContent(Sum({Prod({Int(6), Var("x")}), Int(4)}))); }), "2");
  // A term without a written number counts as coefficient 1, which brings the content down to 1.
  EXPECT_EQ(Shown([] { return CasNewIntegerNode(CasIntegerContent(Sum({Prod({Int(6), Var("x")}), Var("y")}))); }), "1");
  EXPECT_EQ(Shown([] { return CasNewIntegerNode(CasIntegerContent(Int(4))); }), "4");
  EXPECT_EQ(Shown([] {
              CasNode* l = TermList({{2, Int(6)}, {0, Int(9)}});
              // The content 3 is the return value, while the list itself is changed from 6x² + 9
              // to 2x² + 3. A caller that still needs the old coefficients must copy the list
              // first.
              CasNode* c = CasTermsPrimitivePart(l);
              return Node(kOpList, {c, l});
            }),
            "op7(3,op7(op7(2,2),op7(0,3)))");
}

TEST_F(TermListsTest, KernelsInCanonicalOrderWithoutDuplicates) {
  auto e = [] {
    return Sum({Prod({Var("x"), Node(kOpSin, {Var("x")})}), Pow(Var("x"), Int(2)), Int(3)});
  };
  // The number 3 gives no kernel, and the power x² gives its base x, which merges with the x of
  // the product.
  EXPECT_EQ(Shown([&] { return CasCollectKernels(e()); }), "op7(x,sin(x))");
  // The listing form keeps repeats in the order met: x and sin(x) from the product, then x again
  // from the power.
  EXPECT_EQ(Shown([&] { return CasListKernels(e()); }), "op7(x,sin(x),x)");
}

}  // namespace

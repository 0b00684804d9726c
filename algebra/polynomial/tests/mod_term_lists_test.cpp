// Integer term lists over Z/p: division, gcd, extended gcd, residues,
// derivative, products modulo m, the degree and pair checks, and the Hensel
// lifts of a Bézout relation and a diophantine equation.
#include <string>

#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/runtime/result_codes.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/polynomial/factor/modular/hensel_bezout.h"
#include "algebra/polynomial/factor/modular/int_term_lists.h"
#include "algebra/polynomial/factor/modular/mod_term_lists.h"
#include "algebra/polynomial/tests/int_terms_text.h"
#include "testing/cas_kernel_fixture.h"

namespace {

using factor_test::Terms;
using factor_test::Text;

class ModTermListsTest : public qvtest::CasEvaluationTest {};

BigInt* Big(int32_t v) { return BigIntFromInt32(v); }

TEST_F(ModTermListsTest, DivisionQuotientAndRemainder) {
  struct Row {
    const char* a;
    const char* b;
    int32_t p;
    const char* quotient;
    const char* remainder;
  };
  const Row rows[] = {
      {"1,0,2,1", "1,3", 7, "1,4,4", "3"},          // x = -3 = 4: 64 + 8 + 1 = 73 = 3
      {"1,0,2,1", "1,3", 32771, "1,32768,11", "32739"},  // a prime past 16 bits: the big-integer path
      {"2,0,1", "3", 7, "3,0,5", ""},               // a constant divisor: scaled by its inverse
      {"1,1", "1,0,0", 5, "", "1,1"},               // deg a < deg b: a as it is
      {"1,3,3,1", "1,1", 9, "1,2,1", ""},           // a prime power whose prime divides no leading coefficient
  };
  for (const Row& r : rows) {
    std::string q;
    std::string rem;
    ASSERT_EQ(KernelRaise([&] {
                CasNode* remainder = nullptr;
                CasNode* quotient = CasModTermsDivide(Terms(r.a), Terms(r.b), Big(r.p), &remainder);
                q = Text(quotient);
                rem = Text(remainder);
                CasFreeTree(quotient);
                CasFreeTree(remainder);
              }),
              0);
    EXPECT_EQ(q, r.quotient) << r.a << " / " << r.b << " mod " << r.p;
    EXPECT_EQ(rem, r.remainder) << r.a << " / " << r.b << " mod " << r.p;
  }
}

TEST_F(ModTermListsTest, EmptyDivisorIsReportedNotDivided) {
  ASSERT_EQ(KernelRaise([&] {
              CasNode* remainder = nullptr;
              CasNode* quotient = CasModTermsDivide(Terms("1,2"), Terms(""), Big(5), &remainder);
              EXPECT_TRUE(CasResultWordHasCode(quotient, kCasResultUndefined));
              EXPECT_EQ(Text(remainder), "1,2");
              CasFreeTree(quotient);
              CasFreeTree(remainder);
            }),
            0);
}

TEST_F(ModTermListsTest, GcdAndExtendedGcd) {
  struct Row {
    const char* a;
    const char* b;
    int32_t p;
    const char* gcd;
  };
  const Row rows[] = {
      {"1,3,2", "1,4,3", 5, "1,1"},      // (x + 1)(x + 2), (x + 1)(x + 3)
      {"1,3,2", "1,4,3", 32771, "1,1"},  // the same on big-integer residues
      {"1,1", "1,2", 5, "1"},            // coprime
      {"2,6,4", "3,9,6", 7, "1,3,2"},    // monic whatever the leading coefficients
  };
  for (const Row& r : rows) {
    std::string g;
    ASSERT_EQ(KernelRaise([&] {
                CasNode* gcd = CasModTermsGcd(Terms(r.a), Terms(r.b), Big(r.p));
                g = Text(gcd);
                CasFreeTree(gcd);
              }),
              0);
    EXPECT_EQ(g, r.gcd) << r.a << ", " << r.b << " mod " << r.p;
  }
  // gcd(x, x + 1) = 1 mod 3 with s = -1 = 2 and t = 1: 2x + (x + 1) = 3x + 1.
  ASSERT_EQ(KernelRaise([&] {
              CasNode* s = nullptr;
              CasNode* t = nullptr;
              CasNode* g = CasModTermsExtendedGcd(Terms("1,0"), Terms("1,1"), Big(3), &s, &t);
              EXPECT_EQ(Text(g), "1");
              EXPECT_EQ(Text(s), "2");
              EXPECT_EQ(Text(t), "1");
              CasFreeTree(g);
              CasFreeTree(s);
              CasFreeTree(t);
              // Arguments in the other order exchange the cofactors.
              g = CasModTermsExtendedGcd(Terms("2,3,1"), Terms("1,4,5,2"), Big(7), &s, &t);
              CasNode* check = CasIntTermsAdd(CasIntTermsMultiply(s, Terms("2,3,1")), CasIntTermsMultiply(t, Terms("1,4,5,2")));
              check = CasIntTermsReduceMod(CasIntTermsSubtractProduct(check, CasIntTermsOne(), CasCopyTree(g)), Big(7));
              EXPECT_EQ(Text(g), "1,1");  // x + 1 divides 2x^2 + 3x + 1 and x^3 + 4x^2 + 5x + 2 mod 7
              EXPECT_EQ(Text(check), "");
              CasFreeTree(g);
              CasFreeTree(check);
            }),
            0);
}

TEST_F(ModTermListsTest, ResiduesDerivativeAndProducts) {
  ASSERT_EQ(KernelRaise([&] {
              EXPECT_EQ(Text(CasIntTermsSymmetricMod(Terms("6,5,4,3,2,1,0"), Big(7))), "-1,-2,-3,3,2,1,0");
              EXPECT_EQ(Text(CasIntTermsReduceMod(Terms("-1,7,9"), Big(7))), "6,0,2");
              // The x^4 term vanishes modulo 5 and the constant term is dropped.
              EXPECT_EQ(Text(CasModTermsDerivative(Terms("1,0,0,0,3,2"), Big(5))), "3");
              // Each product reduced, the sum 4 + 4 at degree 1 not.
              EXPECT_EQ(Text(CasIntTermsMultiplyMod(Terms("1,1"), Terms("4,4"), Big(5))), "4,8,4");
              EXPECT_EQ(Text(CasIntTermsSubtractProductMod(Terms("1,0,0"), Terms("1,1"), Terms("1,-1"), Big(5))), "1");
              EXPECT_EQ(Text(CasModTermsMonic(Terms("3,1,2"), Big(7))), "1,5,3");
            }),
            0);
}

TEST_F(ModTermListsTest, OversizedDegreeAndNonIntegerPairsRaise) {
  auto withPair = [](CasNode* degree, CasNode* coefficient) {
    CasNode* pair = CasNewNode(kOpList, 0);
    CasAppendArg(pair, degree);
    CasAppendArg(pair, coefficient);
    CasNode* list = CasNewNode(kOpList, 0);
    return CasAppendArg(list, pair);
  };
  EXPECT_EQ(KernelRaise([&] { CasIntTermsDegree(withPair(CasNewIntegerFromInt32(40000), CasNewInteger(1))); }),
            kCasErrInsufficientMemory);
  EXPECT_EQ(KernelRaise([&] { CasIntTermsMultiply(withPair(CasNewInteger(1), qvtest::Var("y")), Terms("1,1")); }),
            kCasErrOverflow);
  EXPECT_EQ(KernelRaise([&] { CasModTermsGcd(withPair(qvtest::Frac(1, 2), CasNewInteger(1)), Terms("1,1"), Big(5)); }),
            kCasErrOverflow);
  // A product coefficient of 801 digits is past the big integers.
  const std::string huge = "1" + std::string(400, '0');
  EXPECT_EQ(KernelRaise([&] { CasIntTermsMultiply(Terms(huge + ",1"), Terms(huge + ",1")); }), kCasErrOverflow);
}

TEST_F(ModTermListsTest, LiftedBezoutAndDiophantine) {
  ASSERT_EQ(KernelRaise([&] {
              // s·a + t·b = 1 mod 3^4 for a = x + 1, b = x^2 + 1, coprime modulo 3.
              CasNode* s = nullptr;
              CasNode* t = nullptr;
              CasHenselLiftBezout(Terms("1,1"), Terms("1,0,1"), Big(3), 4, &s, &t);
              EXPECT_LT(CasIntTermsDegree(s), 2);
              CasNode* sum = CasIntTermsAdd(CasIntTermsMultiply(s, Terms("1,1")), CasIntTermsMultiply(t, Terms("1,0,1")));
              EXPECT_EQ(Text(CasIntTermsReduceMod(sum, Big(81))), "1");
              // σ·B + τ·A = x^3 mod 5^3 for A = x^2 + 2, B = x + 1, deg σ < deg A.
              CasNode* sigma = nullptr;
              CasNode* tau = nullptr;
              CasUnivariateDiophantine(Terms("1,0,2"), Terms("1,1"), 3, Big(5), 3, &sigma, &tau);
              EXPECT_LT(CasIntTermsDegree(sigma), 2);
              CasNode* lhs = CasIntTermsAdd(CasIntTermsMultiply(sigma, Terms("1,1")), CasIntTermsMultiply(tau, Terms("1,0,2")));
              EXPECT_EQ(Text(CasIntTermsReduceMod(lhs, Big(125))), "1,0,0,0");
            }),
            0);
}

}  // namespace

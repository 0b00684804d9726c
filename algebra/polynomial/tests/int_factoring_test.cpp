// Factorisation over the integers by the modular method: the work list
// (-1, powers of x, the substitution y = x^k), the smallest-factor search,
// the choice of prime and the give-up on 16 or more modular factors.
#include <string>
#include <vector>

#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/polynomial/factor/modular/factor_bound.h"
#include "algebra/polynomial/factor/modular/factor_subsets.h"
#include "algebra/polynomial/factor/modular/int_factoring.h"
#include "algebra/polynomial/factor/modular/int_term_lists.h"
#include "algebra/polynomial/tests/int_terms_text.h"
#include "testing/cas_kernel_fixture.h"

namespace {

using factor_test::Joined;
using factor_test::Terms;
using factor_test::Text;
using factor_test::Texts;

class IntFactoringTest : public qvtest::CasEvaluationTest {};

// The expanded product of (x - k), k = 1..n, as a dense text.
std::string ProductOfLinears(int n) {
  std::vector<long long> c{1};  // highest degree first
  for (int k = 1; k <= n; ++k) {
    std::vector<long long> next(c.size() + 1, 0);
    for (size_t i = 0; i < c.size(); ++i) {
      next[i] += c[i];
      next[i + 1] -= k * c[i];
    }
    c = next;
  }
  std::string text;
  for (long long v : c) text += (text.empty() ? "" : ",") + std::to_string(v);
  return text;
}

std::vector<std::string> Factor(const std::string& f, uint32_t substitute = 1) {
  std::vector<std::string> texts;
  EXPECT_EQ(CasGuard([&] {
              uint32_t changed = 0;
              CasNode* list = CasFactorIntTerms(Terms(f), substitute, &changed);
              texts = Texts(list);
              CasFreeTree(list);
            }),
            0);
  return texts;
}

TEST_F(IntFactoringTest, WorkList) {
  struct Row {
    const char* f;
    const char* first;    // the first factor, or "" when any order will do
    const char* factors;  // sorted
  };
  const Row rows[] = {
      {"1,0,0,0,-1", "", "1,-1;1,0,1;1,1"},               // x^4 - 1
      {"-1,0,1", "-1", "-1;1,-1;1,1"},                    // -x^2 + 1: -1 first
      {"1,0,1,0", "1,0", "1,0;1,0,1"},                    // x^3 + x: x, then x^2 + 1
      {"1,0,0,0,0,0,-1", "", "1,-1;1,-1,1;1,1;1,1,1"},    // x^6 - 1 through y = x^3
      {"1,0,0,0,1", "1,0,0,0,1", "1,0,0,0,1"},            // x^4 + 1 is irreducible over the integers
      {"1,0,1", "1,0,1", "1,0,1"},
      {"1,0,1,0,1", "", "1,-1,1;1,1,1"},                  // x^4 + x^2 + 1: y = x^2 leaves it whole, the search splits it
      {"6,7,-3", "", "2,3;3,-1"},                         // a leading coefficient above 1
      {"1,2", "1,2", "1,2"},
  };
  for (const Row& r : rows) {
    std::vector<std::string> got = Factor(r.f);
    ASSERT_FALSE(got.empty()) << r.f;
    if (*r.first != '\0') {
      EXPECT_EQ(got.front(), r.first) << r.f;
    }
    EXPECT_EQ(Joined(got, true), r.factors) << r.f;
  }
}

TEST_F(IntFactoringTest, ManyModularFactorsStillGiveTheLinearOnes) {
  // (x - 1)...(x - 16) splits into 16 linear factors modulo 17, the first
  // good prime: too many for subsets, but each linear factor lifts on its
  // own, so the polynomial is not left whole (solve took its numeric roots).
  EXPECT_EQ(Factor(ProductOfLinears(16)).size(), 16u);
  EXPECT_EQ(Factor(ProductOfLinears(18)).size(), 18u);
  // With 15 the subset search finds the factors one by one, as before.
  std::vector<std::string> fifteen = Factor(ProductOfLinears(15));
  EXPECT_EQ(fifteen.size(), 15u);
}

TEST_F(IntFactoringTest, SmallestFactorAndPrimeChoice) {
  ASSERT_EQ(KernelRaise([&] {
              // (x^2 + 1)(x^3 + x + 1): the quadratic is the smallest factor.
              CasNode* f = Terms("1,0,2,1,1,1");
              CasNode* g = nullptr;
              CasNode* h = nullptr;
              EXPECT_EQ(CasFindSmallestFactor(f, 1, &g, &h), 2);
              EXPECT_EQ(Text(g), "1,0,1");
              EXPECT_EQ(Text(h), "1,0,1,1");
              CasFreeTree(g);
              CasFreeTree(h);
              // 3 is the first prime tried, never 2.
              CasNode* factors = nullptr;
              std::vector<int16_t> degrees;
              BigInt* one = BigIntFromByte(1);
              EXPECT_EQ(CasChoosePrime(Terms("1,0,1"), &factors, &degrees, one), 3);
              CasFreeTree(factors);
              // 3 divides the leading coefficient of 3x^2 + 1; modulo 5 it is
              // irreducible, which ends the search.
              EXPECT_EQ(CasChoosePrime(Terms("3,0,1"), &factors, &degrees, one), 5);
              CasFreeTree(factors);
              BigInt* three = BigIntFromByte(3);
              EXPECT_EQ(CasIsBadPrime(Terms("3,0,1"), three), 1);
              EXPECT_EQ(CasIsBadPrime(Terms("1,2,1"), three), 1);  // (x + 1)^2
              EXPECT_EQ(CasIsBadPrime(Terms("1,0,1"), three), 0);
              BigIntFree(three);
              BigIntFree(one);
              CasFreeTree(f);
            }),
            0);
}

TEST_F(IntFactoringTest, ModularDriverAndHelpers) {
  ASSERT_EQ(KernelRaise([&] {
              BigInt* prime = nullptr;
              int16_t k = 0;
              BigInt* one = BigIntFromByte(1);
              // (x - 2)(x + 2)(x^2 + 3): found factors first, then the cofactor.
              CasNode* list = CasFactorIntTermsModular(Terms("1,0,-1,0,-12"), &prime, &k, one);
              EXPECT_EQ(Joined(Texts(list), true), "1,-2;1,0,3;1,2");
              EXPECT_GE(k, 2);
              CasFreeTree(list);
              BigIntFree(prime);
              BigIntFree(one);
              EXPECT_EQ(CasExponentGcd(Terms("1,0,0,0,0,0,-1")), 3);  // degree 6 = gcd: 6/2
              EXPECT_EQ(CasExponentGcd(Terms("1,0,1,0,1")), 2);
              EXPECT_EQ(CasSmallestPrimeCofactor(3), 1);
              EXPECT_EQ(CasSmallestPrimeCofactor(9), 3);
              uint32_t status = 1;
              BigInt* bound = CasFactorCoefficientBound(Terms("1,0,-1"), &status);
              EXPECT_EQ(status, 0u);
              EXPECT_EQ(BigIntCompareInt16(bound, 2), 0);  // trunc(0.643·sqrt(9/2)·sqrt(2)) + 1
              BigInt* p = BigIntFromByte(3);
              EXPECT_EQ(CasLiftingExponent(p, bound), 2);
              BigIntFree(p);
              BigIntFree(bound);
            }),
            0);
}

}  // namespace

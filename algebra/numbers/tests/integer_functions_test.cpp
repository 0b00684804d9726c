// Factoring past the prime table, the prime test and iFunc (sympy checks
// the factor lists and the prime test on random numbers in
// factor_differential.py).
#include <gtest/gtest.h>

#include <string>

#include "algebra/core/tree/expression_node.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/numbers/integers/bigint_text.h"
#include "algebra/numbers/integers/integer_factors.h"
#include "algebra/numbers/random/random_services.h"
#include "algebra/numbers/tests/number_entry.h"
#include "testing/cas_trees.h"

namespace {

using qvtest::Show;

// Checks integer factoring, the integer square root and the typed integer and random functions.
// The factoring functions turn a big integer into a list of pairs, each a factor and its exponent,
// which the tests compare as printed text. One function works with the prime table alone and
// another searches on past it, so the same number can give different lists. The typed functions
// are run from entry text to result text, where a refused argument shows up as an ERROR string.
class FactorTest : public qvtest::CasKernelTest {
 protected:
  static BigInt* Big(const char* digits) { return BigIntFromDecimalText(digits); }
  // The factoring function leaves its argument to the caller, so n is freed here afterwards. The
  // text is kept outside the lambda so that it outlives the trap, and any raise fails the test.
  static std::string Factors(CasNode* (*f)(const BigInt*), const char* digits) {
    std::string shown;
    EXPECT_EQ(KernelRaise([&] {
                BigInt* n = Big(digits);
                shown = Show(f(n));
                BigIntFree(n);
              }),
              0);
    return shown;
  }
};

TEST_F(FactorTest, TheTablePathLeavesALargeCofactorWhole) {
  EXPECT_EQ(Factors(CasFactorInteger, "360"), "op7(op7(2,3),op7(3,2),op7(5,1))");
  // The exponent 1 does not prove that a factor is prime: here the whole square 32771^2 is
  // reported as a single factor.
  EXPECT_EQ(Factors(CasFactorInteger, "1073938441"), "op7(op7(1073938441,1))");  // 32771^2
  EXPECT_EQ(Factors(CasFactorSmallPrimes, "1029"), "op7(op7(3,1),op7(7,3))");
  EXPECT_EQ(Factors(CasFactorSmallPrimes, "66049"), "op7(op7(66049,1))");  // 257^2 is past 251
  EXPECT_EQ(Factors(CasFactorSmallPrimes, "2"), "op7(op7(2,1))");
  // The number 1 has no prime factors and gives an empty list.
  EXPECT_EQ(Factors(CasFactorSmallPrimes, "1"), "op7()");
}

TEST_F(FactorTest, PastTheTableTheSearchSplitsUpToTheSquareRoot) {
  EXPECT_EQ(Factors(CasFactorBeyondTable, "1073938441"), "op7(op7(32771,2))");
  // 2^31-1 is prime, so the search runs up to its square root, about 46340, finds nothing and
  // reports the number itself.
  EXPECT_EQ(Factors(CasFactorBeyondTable, "2147483647"), "op7(op7(2147483647,1))");
  // 32771 * 32779 * 1000003: every factor past the table.
  EXPECT_EQ(Factors(CasFactorBeyondTable, "1074203831601827"), "op7(op7(32771,1),op7(32779,1),op7(1000003,1))");
  // The quick test stops at the first factor past the table, once.
  CasSetQuickFactorTest(1);
  // 32779098337 is 32779 * 1000003, left unsplit because the quick test stopped after 32771. The
  // flag holds for one call only: the same call below splits the number fully without the flag
  // being reset.
  EXPECT_EQ(Factors(CasFactorBeyondTable, "1074203831601827"), "op7(op7(32771,1),op7(32779098337,1))");
  EXPECT_EQ(Factors(CasFactorBeyondTable, "1074203831601827"), "op7(op7(32771,1),op7(32779,1),op7(1000003,1))");
}

TEST_F(FactorTest, DivideOutCountsAndStopsBelowTheDivisor) {
  EXPECT_EQ(KernelRaise([] {
              CasNode* pair = nullptr;
              // 875 is 5^3 * 7, so the pair records 5 with exponent 3 and the remaining 7 is
              // returned.
              BigInt* rest = CasDivideOut(BigIntFromInt32(5 * 5 * 5 * 7), 5, &pair);
              EXPECT_EQ(Show(pair), "op7(5,3)");
              EXPECT_EQ(BigIntToInt32(rest), 7);
              // When nothing divides, pair is set to null, so the pair of the previous call is not
              // left behind to be counted again.
              rest = CasDivideOut(rest, 5, &pair);
              EXPECT_EQ(pair, nullptr);
              EXPECT_EQ(BigIntToInt32(rest), 7);
              rest = CasDivideOut(BigIntFromInt32(1000003 * 2), 1000003, &pair);
              EXPECT_EQ(Show(pair), "op7(1000003,1)");
              EXPECT_EQ(BigIntToInt32(rest), 2);
            }),
            0);
}

TEST_F(FactorTest, IntegerSquareRootIsExactAndComparisonsAreSigned) {
  struct Case {
    const char* n;
    const char* root;
  };
  const Case cases[] = {{"0", "0"},   {"1", "1"},   {"15", "3"},  {"16", "4"},  {"99999999999999999999999999999", "316227766016837"},
                        {"100000000000000000000000000000", "316227766016837"},  // floor(sqrt(10^29))
                        {"1000000000000000000000000000000", "1000000000000000"}};
  for (const Case& c : cases) {
    std::string got;
    ASSERT_EQ(KernelRaise([&] {
                // The 9 is a value the call must overwrite: a status of 0 afterwards shows that it
                // was really set.
                uint32_t status = 9;
                BigInt* n = Big(c.n);
                got = Show(CasNewIntegerNode(CasIntegerSqrtFloor(n, &status)));
                EXPECT_EQ(status, 0u);
                BigIntFree(n);
              }),
              0);
    EXPECT_EQ(got, c.root) << c.n;
  }
  EXPECT_EQ(KernelRaise([] {
              BigInt* huge = BigIntPowerByte(BigIntFromByte(10), 250);
              // Multiplying two powers of 250 gives 10^500, a perfect square whose root is known
              // exactly.
              huge = BigIntMultiply(huge, BigIntPowerByte(BigIntFromByte(10), 250));
              uint32_t status = 9;
              BigInt* root = CasIntegerSqrtFloor(huge, &status);  // 10^250 exactly, from 15 digits
              EXPECT_EQ(status, 0u);
              BigInt* power = BigIntPowerByte(BigIntFromByte(10), 250);
              EXPECT_EQ(BigIntCompare(root, power), 0);
              BigIntFree(power);
              // One below a perfect square is the hard case for a root started from 15 digits: the
              // floor must drop to 10^250-1, which the next check confirms by adding 1. The copy
              // keeps huge intact for the comparison further down.
              BigInt* below = BigIntSubtractByte(BigIntCopy(huge), 1);
              BigInt* lower = CasIntegerSqrtFloor(below, &status);
              EXPECT_EQ(BigIntCompare(BigIntAddByte(lower, 1), root), 0);
              BigIntFree(below);
              BigIntFree(root);
              BigInt* overflowed = BigIntFromByte(3);
              BigIntSetOverflow(overflowed);
              // With an overflowed input the status is not 0, yet the returned value is still
              // handed to BigIntFree.
              BigIntFree(CasIntegerSqrtFloor(overflowed, &status));
              EXPECT_NE(status, 0u);
              BigIntFree(overflowed);
              // The result is -1, 0 or 1, and the first operand may be far wider than 16 bits.
              EXPECT_EQ(CasCompareBigWithInt16(huge, 5), 1);
              BigIntFree(huge);
              BigInt* n = BigIntFromInt32(-7);
              EXPECT_EQ(CasCompareBigWithInt16(n, -7), 0);
              EXPECT_EQ(CasCompareBigWithInt16(n, 3), -1);
              EXPECT_EQ(CasCompareBigWithInt16(n, -8), 1);
              BigIntFree(n);
            }),
            0);
}

using IFuncTest = numtest::NumberEntryTest;

// The result of iMod takes the sign of the divisor: 7 = (-3)*(-3) - 2, so iMod(7,-3) is -2. For a
// polynomial each coefficient is reduced on its own, so 7 and 12 both become 2 modulo 5. Lists are
// paired element by element, a single number is paired with every element, and lists of unequal
// length are an error.
TEST_F(IFuncTest, ArgumentChecksAndResults) {
  struct Case {
    const char* entry;
    const char* result;
  };
  // isPrime treats 7.0 as the integer 7 and answers FALSE for 7/2, but 10^10 is refused with a
  // domain error. The randBin rows use probability 0 or 1 where a result is expected, since only
  // then is the count certain.
  const Case cases[] = {
      {"isPrime(7)", "TRUE"},
      {"isPrime(1073938441)", "FALSE"},
      {"isPrime(9999999967)", "TRUE"},
      {"isPrime(10^10)", "ERROR:Domain"},
      {"isPrime(1)", "FALSE"},
      {"isPrime(-7)", "FALSE"},
      {"isPrime(7/2)", "FALSE"},
      {"isPrime(7.0)", "TRUE"},
      {"isPrime(x)", "Undefined"},
      {"isPrime({7,9})", "{TRUE,FALSE}"},
      {"iGcd(12,18,27)", "3"},
      {"iMod(7,-3)", "-2"},
      {"iMod(x^2+7x+12,5)", "x^2+2·x+2"},
      {"iMod(2.5,1)", "ERROR:Wrong Argument Type"},
      {"compToRect(3)", "3"},
      {"iLcm(4,6,10)", "60"},
      {"iGcd({12,18},{8,27})", "{4,9}"},
      {"iGcd({12,18},6)", "{6,6}"},
      {"iGcd({1,2},{1,2,3})", "ERROR:Invalid Dimension"},
      {"iGcd(1.5,3)", "ERROR:Wrong Argument Type"},
      {"iGcd(12.0,18)", "6"},
      {"randBin(10,0,3)", "{0,0,0}"},
      {"randBin(10,1)", "10"},
      {"randBin(10,2)", "ERROR:Domain"},
      {"randBin(0,0.5)", "ERROR:Domain"},
      {"randBin(1.5,0.5)", "ERROR:Wrong Argument Type"},
      {"randBin(10,0.5,1000)", "ERROR:Domain"},
      {"randNorm(1,-1)", "ERROR:Domain"},
      {"ncrln(-1,3)", "ERROR:Wrong Argument Type"},
      {"iFunc(8,{1})", "ERROR:Domain"},
      {"iFunc(3,{1,2})", "ERROR:Incorrect Number of Arguments"},
      {"iFunc(1,{1})", "ERROR:Incorrect Number of Arguments"},
      {"iFunc(3,{[[1]]})", "ERROR:Wrong Argument Type"},
  };
  for (const Case& c : cases) EXPECT_EQ(Typed(c.entry), c.result) << c.entry;
}

TEST_F(IFuncTest, RandomDrawsFollowTheSeed) {
  StatRandomSeed(7);
  std::string first = Typed("randNorm(1,0,3)");
  // Setting the same seed again restarts the sequence, so the same entry must print the same text.
  StatRandomSeed(7);
  EXPECT_EQ(Typed("randNorm(1,0,3)"), first);
  std::string counts = Typed("randBin(100,0.5,5)");
  // The counts depend on the draws, so only the opening brace of the list is checked.
  EXPECT_EQ(counts.front(), '{') << counts;
  StatRandomSeed(7);
  EXPECT_NE(Typed("ncrln(10,3)").find("4.787"), std::string::npos);  // ln 120
}

}  // namespace

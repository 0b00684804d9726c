// Numeric powers and roots: exact integer and rational powers, the root
// extraction over factor lists, (-1)^(p/q), complex square roots, decimal
// fallbacks and the prime table.
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/numbers/integers/integer_factors.h"
#include "algebra/numbers/exact/numeric_powers.h"
#include "testing/cas_kernel_fixture.h"
#include "testing/cas_trees.h"

namespace {

using namespace qvtest;

// The complex flag is kernel state that outlives a test body, and NegativeBasesByMode ends with it
// set. Clearing it here, before the base class tears down, keeps the tests independent of their
// order.
class NumericPowersTest : public CasKernelTest {
 protected:
  void TearDown() override {
    CasSetKernelComplexFlag(0);
    CasKernelTest::TearDown();
  }
};

// Child 0 is the real part and child 1 the imaginary part, the order in which the expected texts
// print them.
CasNode* ComplexOf(CasNode* re, CasNode* im) { return Node(kOpComplex, {re, im}); }

TEST_F(NumericPowersTest, PrimeTableAndFactorLists) {
  // Indexes start at 0, so the last prime, 32749, is at 3511. The index after it gives 0, which
  // can serve as an end mark.
  EXPECT_EQ(CasPrimeAt(0), 2u);
  EXPECT_EQ(CasPrimeAt(53), 251u);
  EXPECT_EQ(CasPrimeAt(54), 257u);
  EXPECT_EQ(CasPrimeAt(3511), 32749u);
  EXPECT_EQ(CasPrimeAt(3512), 0u);
  KernelRaise([] {
    BigInt* n = BigIntFromInt32(360);
    // The outer list holds one (prime, exponent) pair per factor, in rising order: 360 =
    // 2^3·3^2·5. The input still belongs to the caller, which frees it after each call.
    EXPECT_EQ(Show(CasFactorInteger(n)), "op7(op7(2,3),op7(3,2),op7(5,1))");
    BigIntFree(n);
    n = BigIntFromInt32(2);
    EXPECT_EQ(Show(CasFactorInteger(n)), "op7(op7(2,1))");
    BigIntFree(n);
    // 32771 is a prime above the table: its square stays one unsplit cofactor.
    n = BigIntFromInt32(32771 * 32771);
    EXPECT_EQ(Show(CasFactorInteger(n)), "op7(op7(1073938441,1))");
    BigIntFree(n);
    n = BigIntFromInt32(65521 * 2);  // a prime above the table times 2
    EXPECT_EQ(Show(CasFactorInteger(n)), "op7(op7(2,1),op7(65521,1))");
    BigIntFree(n);
  });
}

TEST_F(NumericPowersTest, ExactRationalPowers) {
  struct Case {
    int32_t base, p, q;
    const char* shown;
  };
  // Whole powers move out of the root and the rest stays under it: 72^(2/3) is 2^2·3^(4/3), that
  // is 4·3·3^(1/3). Exponents are reduced, so 4^(1/6) becomes 2^(1/3), and a root in the
  // denominator is moved up, so 2^(-1/2) becomes 1/2·2^(1/2).
  const Case cases[] = {
      {12, 1, 2, "(2*(3^1/2))"},    {72, 2, 3, "(12*(3^1/3))"}, {4, 1, 6, "(2^1/3)"},
      {8, 1, 3, "2"},               {8, 2, 3, "4"},              {2, -1, 2, "(1/2*(2^1/2))"},
      {1, 5, 7, "1"},               {0, 1, 2, "0"},              {1000, -1, 3, "1/10"},
  };
  for (const Case& c : cases) {
    std::string shown;
    KernelRaise([&] { shown = Show(CasPowerNumbers(Int(c.base), Frac(c.p, c.q))); });
    EXPECT_EQ(shown, c.shown) << c.base << "^(" << c.p << "/" << c.q << ")";
  }
}

TEST_F(NumericPowersTest, IntegerPowers) {
  KernelRaise([] {
    // 0^0 is 1 in this function.
    EXPECT_EQ(Show(CasIntegerPowerSmall(Int(0), 0)), "1");
    EXPECT_EQ(Show(CasPowerNumbers(Int(-3), Int(3))), "-27");
    EXPECT_EQ(Show(CasPowerNumbers(Int(2), Int(-3))), "1/8");
    // A negative exponent inverts the fraction and keeps the sign for odd powers: (-3/2)^3 =
    // -27/8.
    EXPECT_EQ(Show(CasPowerNumbers(Frac(-2, 3), Int(-3))), "-27/8");
    EXPECT_EQ(Show(CasPowerNumbers(Real("-2"), Real("3"))), "-8E+0");
    // (1+i)^2 is 2i and its square is -4. The vanished imaginary part leaves a plain integer, not
    // a complex node.
    EXPECT_EQ(Show(CasPowerNumbers(ComplexOf(Int(1), Int(1)), Int(4))), "-4");
    // 2^300 is exact outside an application evaluation, a decimal inside it.
    EXPECT_EQ(Show(CasPowerNumbers(Int(2), Int(300))).find('E'), std::string::npos);
    // Enter and leave have to be paired: if the mode stayed on, the exact 478 digits expected of
    // 3^1000 below would not be produced.
    CasEnterAppEvaluation();
    EXPECT_EQ(Show(CasPowerNumbers(Int(2), Int(300))), "2.03703597633449E+90");
    CasLeaveAppEvaluation();
    // A power too large for the big integer goes to decimals at once.
    EXPECT_EQ(Show(CasPowerNumbers(Int(3), Int(1000))).size(), 478u);  // 478 digits, exact
    // Just the leading digits are compared, since the result is a rounded decimal.
    EXPECT_EQ(Show(CasPowerNumbers(Int(3), Int(2000))).substr(0, 6), "1.7478");  // 3^2000 ~ 1.7479E+954
    // When the value is too large for a decimal as well, the answer is a result word in the tree,
    // not a raised error.
    EXPECT_EQ(Show(CasPowerNumbers(Int(7), CasNewIntegerFromInt32(1000000000))), "word(15)");
  });
}

TEST_F(NumericPowersTest, NegativeBasesByMode) {
  KernelRaise([] {
    CasSetKernelComplexFlag(0);
    // With the flag at 0 an odd denominator gives the real root, so (-8)^(1/3) is -2. An even one
    // has no real value and gives word 17.
    EXPECT_EQ(Show(CasPowerNumbers(Int(-8), Frac(1, 3))), "-2");
    EXPECT_EQ(Show(CasPowerNumbers(Int(-8), Frac(2, 3))), "4");
    EXPECT_EQ(Show(CasPowerNumbers(Real("-2"), Real("0.5"))), "word(17)");
    EXPECT_EQ(Show(CasPowerNumbers(Real("-8"), Real("0.2"))), "-1.5157165665104E+0");  // 1/5: odd denominator
    // With the flag at 1 the principal value is returned instead: (-1)^(1/3) is 1/2 + i·√3/2, not
    // the real root -1.
    CasSetKernelComplexFlag(1);
    EXPECT_EQ(Show(CasPowerNumbers(Int(-1), Frac(1, 3))), "(1/2+((0+1/2*i)*(3^1/2)))");
    EXPECT_EQ(Show(CasPowerNumbers(Int(-1), Frac(1, 2))), "(0+1*i)");
    EXPECT_EQ(Show(CasPowerNumbers(Int(-1), Frac(-1, 2))), "(0+-1*i)");
    EXPECT_EQ(Show(CasPowerNumbers(Real("-2"), Real("0.5"))), "(0E+0+1.4142135623731E+0*i)");
    EXPECT_EQ(Show(CasPowerNumbers(Int(-1), Frac(1, 5))), "(-1^1/5)");
    // The whole part of the exponent is split off: 7/5 = 1 + 2/5, so one factor -1 comes out and
    // (-1)^(2/5) stays as a power.
    EXPECT_EQ(Show(CasPowerNumbers(Int(-1), Frac(7, 5))), "(-1*(-1^2/5))");
  });
}

TEST_F(NumericPowersTest, ComplexSquareRoots) {
  KernelRaise([] {
    // (2+i)^2 = 3+4i. The root with positive real part is chosen, so the sign of the imaginary
    // part carries over, as the conjugate in the next case shows.
    EXPECT_EQ(Show(CasPowerNumbers(ComplexOf(Int(3), Int(4)), Frac(1, 2))), "(2+1*i)");
    EXPECT_EQ(Show(CasPowerNumbers(ComplexOf(Int(3), Int(-4)), Frac(1, 2))), "(2+-1*i)");
    EXPECT_EQ(Show(CasPowerNumbers(ComplexOf(Int(0), Int(2)), Frac(1, 2))), "(1+1*i)");
    // No exact root: the power stays.
    EXPECT_EQ(Show(CasPowerNumbers(ComplexOf(Int(1), Int(1)), Frac(1, 2))), "((1+1*i)^1/2)");
  });
}

TEST_F(NumericPowersTest, RootsOfUnity) {
  KernelRaise([] {
    BigInt* n = BigIntFromInt32(4);
    // Of the four fourth roots of 1, the call with 1 as second argument lists the two real ones
    // and leaves out i and -i.
    EXPECT_EQ(Show(CasRootsOfUnity(n, 1)), "op7(1,-1)");
    BigIntFree(n);
  });
  // Created outside the kernel call, so that it can still be freed after the call has ended in a
  // raise.
  BigInt* big = BigIntFromInt32(70000);
  EXPECT_EQ(KernelRaise([&] { CasRootsOfUnity(big, 0); }), 4);
  BigIntFree(big);
}

TEST_F(NumericPowersTest, DecimalsMadeExact) {
  struct Case {
    const char* decimal;
    const char* shown;
  };
  // The digits are put over a power of ten and reduced: 0.0125 = 125/10000 = 1/80. 1E20 checks
  // that a whole number beyond 64 bits stays exact.
  const Case cases[] = {{"0.75", "3/4"},      {"1.5", "3/2"},   {"-0.125", "-1/8"}, {"1234.5", "2469/2"},
                        {"0.0125", "1/80"},   {"120", "120"},   {"0", "0"},         {"1E20", "100000000000000000000"}};
  for (const Case& c : cases) {
    std::string shown;
    KernelRaise([&] { shown = Show(CasRealToFraction(Real(c.decimal))); });
    EXPECT_EQ(shown, c.shown) << c.decimal;
  }
  KernelRaise([] {
    // The tiny imaginary part becomes zero and the complex node then collapses to its real part.
    EXPECT_EQ(Show(CasZeroTinyReals(ComplexOf(Real("2"), Real("1E-7")))), "2E+0");
    // The integer exponent of a symbolic power stays an integer and does not turn into 2E+0.
    EXPECT_EQ(Show(CasApproximateTree(Pow(Var("x"), Int(2)))), "(x^2)");
  });
}

}  // namespace

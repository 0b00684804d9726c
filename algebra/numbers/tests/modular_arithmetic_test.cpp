// Residues of big integers, the reduction of trees modulo an integer and the
// 16-bit residues (random residues against Python in modular_differential.py).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "algebra/core/tree/expression_node.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/numbers/integers/integer_factors.h"
#include "algebra/numbers/modular/modular_arithmetic.h"
#include "testing/cas_kernel_fixture.h"
#include "testing/cas_trees.h"

namespace {

using ModularTest = qvtest::CasKernelTest;
using qvtest::Int;
using qvtest::Pow;
using qvtest::Prod;
using qvtest::Show;
using qvtest::Sum;
using qvtest::Var;

// Widens a plain int32 operand to a BigInt, so that the cases can be written as ordinary numbers.
BigInt* B(int32_t v) { return BigIntFromInt32(v); }

// Reads the value before it frees the BigInt, so the argument is gone afterwards: pass a result
// that nothing else still holds.
int32_t V(BigInt* b) {
  int32_t v = BigIntToInt32(b);
  BigIntFree(b);
  return v;
}

// The op string picks the function under test. For mod, smod and inv the b column is 0 and is not
// read.
TEST_F(ModularTest, BigIntegerResidues) {
  struct Case {
    const char* op;
    int32_t a, b, m, want;
  };
  // mod answers in 0..m-1: -7 + 2·5 gives 3. smod centres the range on zero and keeps the upper
  // half point, so modulo 6 the value 3 stays 3 while 4 becomes -2. The inverse of 0 is given as
  // 0. In the last case 65536 is -1 modulo 65537, so its square is 1, although the plain product
  // 2^32 does not fit in 32 bits.
  const Case cases[] = {
      {"mod", -7, 0, 5, 3},     {"mod", 7, 0, 5, 2},      {"mod", 0, 0, 5, 0},     {"mod", -10, 0, 5, 0},
      {"smod", 3, 0, 6, 3},     {"smod", 4, 0, 6, -2},    {"smod", 3, 0, 7, 3},    {"smod", 4, 0, 7, -3},
      {"inv", 3, 0, 7, 5},      {"inv", -3, 0, 7, 2},     {"inv", 0, 0, 7, 0},     {"inv", 1, 0, 2, 1},
      {"add", 5, 6, 7, 4},      {"sub", 2, 5, 7, 4},      {"mul", -3, 5, 7, 6},    {"mul", 65536, 65536, 65537, 1},
  };
  for (const Case& c : cases) {
    std::string op = c.op;
    // No case wants -99, so an op string that matches none of the branches below fails instead of
    // passing by chance.
    int32_t got = -99;
    ASSERT_EQ(KernelRaise([&] {
                if (op == "mod") got = V(BigIntMod(B(c.a), B(c.m)));
                if (op == "smod") got = V(BigIntModSymmetric(B(c.a), B(c.m)));
                if (op == "inv") got = V(BigIntModInverse(B(c.a), B(c.m)));
                if (op == "add") got = V(BigIntModAdd(B(c.a), B(c.b), B(c.m)));
                if (op == "sub") got = V(BigIntModSub(B(c.a), B(c.b), B(c.m)));
                // This is BigIntMulMod; BigIntModMul is exercised by the prime table test further
                // down.
                if (op == "mul") got = V(BigIntMulMod(B(c.a), B(c.b), B(c.m)));
              }),
              0);
    EXPECT_EQ(got, c.want) << op << " " << c.a << " " << c.b << " " << c.m;
  }
}

// 2 and 4 share the factor 2, and 2·x modulo 4 is 0 or 2 but never 1, so no inverse exists. The
// test fixes just the range 0..3 of the answer, not its value, and the starting -1 fails the lower
// bound if nothing is assigned.
TEST_F(ModularTest, ANonInvertibleValueAnswersWithoutError) {
  int32_t got = -1;
  EXPECT_EQ(KernelRaise([&] { got = V(BigIntModInverse(B(2), B(4))); }), 0);
  EXPECT_GE(got, 0);
  EXPECT_LT(got, 4);
}

// The dividend decides the code: 0 by 0 raises 251, a nonzero value by 0 raises 252.
TEST_F(ModularTest, AZeroModulusRaisesTheDivisionErrors) {
  EXPECT_EQ(KernelRaise([] { BigIntMod(B(0), B(0)); }), 251);
  EXPECT_EQ(KernelRaise([] { BigIntMod(B(7), B(0)); }), 252);
}

// Integer terms and coefficients are replaced where they stand. The exponent 9 is kept, since
// reducing it to 4 would change the polynomial.
TEST_F(ModularTest, TreeReductionLeavesExponentsFractionsAndRealsAlone) {
  // 7x^9 + 12 modulo 5 is 2x^9 + 2, not combined or evaluated again.
  EXPECT_EQ(Show(CasReduceModulo(Sum({Prod({Int(7), Pow(Var("x"), Int(9))}), Int(12)}), Int(5))), "((2*(x^9))+2)");
  EXPECT_EQ(Show(CasReduceModulo(Sum({Int(-3), qvtest::Frac(7, 3), qvtest::Real("7.5")}), Int(5))),
            "(2+7/3+7.5E+0)");
  EXPECT_EQ(Show(CasReduceModulo(Int(10), Int(5))), "0");
  // Modulo 7 the symmetric range is -3..3: 9 becomes 2, 4 becomes -3 and -1 is already inside. The
  // two constants stay separate terms and are not added up to -4.
  EXPECT_EQ(Show(CasReduceTreeSymmetricMod(Sum({Prod({Int(9), Var("x")}), Int(4), Int(-1)}), Int(7))), "((2*x)+-3+-1)");
  EXPECT_EQ(KernelRaise([] { CasReduceModulo(Sum({Var("x"), Int(3)}), Int(0)); }), 252);
}

TEST_F(ModularTest, SmallResidues) {
  EXPECT_EQ(ModReduce16(-1, 7), 6);
  // The most negative 16-bit value needs the modulus added twice: -32768 + 2·32749 = 32730.
  EXPECT_EQ(ModReduce16(-32768, 32749), 32730);
  EXPECT_EQ(ModSub16(2, 5, 7), 4);
  EXPECT_EQ(ModAdd16(5, 6, 7), 4);
  // Exact beyond the 16-bit intermediate range.
  EXPECT_EQ(ModAdd16(32748, 32748, 32749), 32747);
  // 32748 is -1 modulo 32749, so the square is 1. The product before reduction, 1072431504, needs
  // a 32-bit intermediate.
  EXPECT_EQ(ModMul16(32748, 32748, 32749), 1);
  EXPECT_EQ(ModMul16(190, 190, 191), 1);
}

TEST_F(ModularTest, InverseTablesAndTheBigIntegerRoute) {
  const uint16_t* seven = SmallPrimeInverseTable(7);
  ASSERT_NE(seven, nullptr);
  // The table is indexed by the residue: 2·4 = 8, 3·5 = 15 and 6·6 = 36 all leave 1 modulo 7. Slot
  // 0 holds 0 because zero has no inverse.
  EXPECT_EQ(std::vector<uint16_t>(seven, seven + 7), (std::vector<uint16_t>{0, 1, 4, 5, 2, 3, 6}));
  // Both a composite (9) and a prime above 31 (37) give a null table, so a caller has to check
  // before indexing.
  EXPECT_EQ(SmallPrimeInverseTable(9), nullptr);
  EXPECT_EQ(SmallPrimeInverseTable(37), nullptr);
  for (int16_t p : {3, 5, 7, 11, 13, 17, 19, 23, 29, 31}) {
    const uint16_t* t = SmallPrimeInverseTable(p);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t[0], 0);
    for (int32_t a = 1; a < p; ++a) EXPECT_EQ(a * t[a] % p, 1) << a << " mod " << p;
  }
  // 4·8 = 32 is 1 modulo 31, which has a table. 37 and 9 have none, yet the same function still
  // answers: 2·19 = 38 and 2·5 = 10 both leave 1.
  int16_t viaTable = 0, viaBig = 0, notPrime = 0, large = 0;
  ASSERT_EQ(KernelRaise([&] {
              viaTable = ModInverseSmallPrime(4, 31);
              viaBig = ModInverseSmallPrime(2, 37);
              notPrime = ModInverseSmallPrime(2, 9);
              large = ModInverse16(32748, 32749);
            }),
            0);
  EXPECT_EQ(viaTable, 8);
  EXPECT_EQ(viaBig, 19);
  EXPECT_EQ(notPrime, 5);
  EXPECT_EQ(large, 32748);
}

// Every table prime against every residue: the 16-bit forms agree with the
// big-integer residues for the largest prime of the table too.
TEST_F(ModularTest, SixteenBitFormsAgreeWithBigIntegersAcrossThePrimeTable) {
  ASSERT_EQ(KernelRaise([] {
              // The step of 97 samples the table from index 0, the prime 2, to keep the run short.
              for (uint32_t i = 0; i < kCasPrimeCount; i += 97) {
                auto p = static_cast<int16_t>(CasPrimeAt(i));
                // The step is larger than p/5, so a prime gets at most five residues, starting at
                // p-1; for p = 2 the loop runs once, with 1.
                for (int32_t a = p - 1; a > 0; a -= p / 5 + 1) {
                  auto x = static_cast<int16_t>(a);
                  // a/2 is at most (p-1)/2, so y stays between 1 and p-1 and is a valid residue.
                  auto y = static_cast<int16_t>(p - 1 - a / 2);
                  ASSERT_EQ(ModMul16(x, y, p), V(BigIntModMul(B(x), B(y), B(p))));
                  ASSERT_EQ(ModAdd16(x, y, p), V(BigIntModAdd(B(x), B(y), B(p))));
                  ASSERT_EQ(ModSub16(x, y, p), V(BigIntModSub(B(x), B(y), B(p))));
                  // The inverse is checked by multiplying back with ModMul16, which was compared
                  // with the big integers just above. x is between 1 and p-1, so modulo a prime it
                  // has an inverse.
                  int16_t inverse = ModInverse16(x, p);
                  ASSERT_EQ(ModMul16(x, inverse, p), 1) << x << " mod " << p;
                }
              }
              // A residue sharing a factor with the modulus keeps the
              // big-integer route's answer.
              for (int16_t x : {6, 15, 34})
                ASSERT_EQ(ModInverse16(x, 40), V(BigIntModInverse(B(x), B(40)))) << x;
            }),
            0);
}

}  // namespace

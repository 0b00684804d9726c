// Exact number arithmetic on numeric nodes: kinds, fallbacks to decimals,
// reciprocals, order and sign.
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/numbers/exact/exact_numbers.h"
#include "testing/cas_kernel_fixture.h"
#include "testing/cas_trees.h"

namespace {

using namespace qvtest;

// Builds small numeric trees, passes them to the kernel's number operations and compares the
// printed text or the returned code with a literal. The work runs inside KernelRaise, which hands
// back 0 or the code of a raise. Kinds are told apart by the text alone: a decimal prints with an
// exponent, a fraction with a slash, an integer with neither. Expected strings therefore check
// that exact input stays exact as well as the value.
class ExactNumbersTest : public CasKernelTest {};

CasNode* Complex(CasNode* re, CasNode* im) { return Node(kOpComplex, {re, im}); }

// 2^(8·200): 201 magnitude bytes, within the big integer but its square is not.
CasNode* BigPowerOfTwo() { return CasNewIntegerNode(BigIntPower(BigIntFromByte(2), BigIntFromInt32(1600))); }

TEST_F(ExactNumbersTest, SumsAndProductsByKind) {
  KernelRaise([] {
    EXPECT_EQ(Show(CasAddNumbers(Frac(1, 2), Frac(1, 2))), "1");
    EXPECT_EQ(Show(CasAddNumbers(Frac(1, 3), Real("0.5"))), "8.33333333333333E-1");
    EXPECT_EQ(Show(CasAddNumbers(Int(2), Frac(1, 3))), "7/3");
    // 2/3 times -3 is -6/3, and the reduced result is a plain integer, not a fraction with
    // denominator 1.
    EXPECT_EQ(Show(CasMultiplyNumbers(Frac(2, 3), Int(-3))), "-2");
    // A decimal times p/q is multiplied by p and divided by q: rounded once.
    EXPECT_EQ(Show(CasMultiplyNumbers(Real("1.1"), Frac(1, 3))), "3.66666666666667E-1");
    EXPECT_EQ(Show(CasMultiplyNumbers(Frac(1, 7), Real("2.5"))), "3.57142857142857E-1");
    // The imaginary parts 2 and -2 cancel, so the complex number collapses to the integer 4.
    EXPECT_EQ(Show(CasAddNumbers(Complex(Int(1), Int(2)), Complex(Int(3), Int(-2)))), "4");
    EXPECT_EQ(Show(CasMultiplyNumbers(Complex(Int(1), Int(2)), Complex(Int(3), Int(-1)))), "(5+5*i)");
    // One decimal makes both parts decimal: the exact imaginary 1 prints as 1E+0.
    EXPECT_EQ(Show(CasAddNumbers(Real("1.5"), Complex(Int(0), Int(1)))), "(1.5E+0+1E+0*i)");
    // A result word absorbs the other operand.
    EXPECT_EQ(Show(CasAddNumbers(CasNewResultWord(251), Int(3))), "word(251)");
    EXPECT_EQ(Show(CasMultiplyNumbers(Int(3), CasNewResultWord(17))), "word(17)");
    // Non-numbers go to the sum and product evaluators.
    EXPECT_EQ(Show(CasAddNumbers(Var("x"), Int(0))), "x");
  });
}

TEST_F(ExactNumbersTest, OverflowFallsBackToDecimalsOrRaises) {
  std::string product;
  EXPECT_EQ(KernelRaise([&] { product = Show(CasMultiplyNumbers(BigPowerOfTwo(), BigPowerOfTwo())); }), 0);
  EXPECT_EQ(product, "1.97690647898256E+963");  // 2^3200 as a decimal
  EXPECT_EQ(KernelRaise([&] { product = Show(CasMultiplyNumbers(BigPowerOfTwo(), Int(3))); }), 0);
  EXPECT_EQ(product.find('E'), std::string::npos);  // still exact
  int code = KernelRaise([] {
    // 2^2031 sets the top bit of byte 254, so doubling it needs one more byte. Unlike the product
    // above, the sum raises, although 2^2032 is only about 5E+611.
    CasNode* top = CasNewIntegerNode(BigIntPower(BigIntFromByte(2), BigIntFromInt32(254 * 8 - 1)));
    CasAddNumbers(CasCopyTree(top), top);
  });
  EXPECT_EQ(code, 15);
}

TEST_F(ExactNumbersTest, ReciprocalsAndFractions) {
  KernelRaise([] {
    // The kind of zero picks the infinity: exact 0 gives inf(0), decimal 0 gives inf(1).
    EXPECT_EQ(Show(CasReciprocalNumber(Int(0))), "inf(0)");
    EXPECT_EQ(Show(CasReciprocalNumber(Real("0"))), "inf(1)");
    EXPECT_EQ(Show(CasReciprocalNumber(Int(-4))), "-1/4");
    EXPECT_EQ(Show(CasReciprocalNumber(Frac(-2, 3))), "-3/2");
    EXPECT_EQ(Show(CasReciprocalNumber(Complex(Int(0), Int(2)))), "(0+-1/2*i)");
    EXPECT_EQ(Show(CasReciprocalNumber(Var("x"))), "(x^-1)");
    EXPECT_EQ(Show(CasNewFraction(Int(6), Int(-4))), "-3/2");
    EXPECT_EQ(Show(CasNewFraction(Int(0), Int(0))), "word(251)");
    // An exact fraction is cut toward zero, a decimal goes down to its floor: -7/2 gives -3, but
    // -3.5 gives -4.
    EXPECT_EQ(Show(CasNumberIntPart(Frac(-7, 2))), "-3");
    EXPECT_EQ(Show(CasNumberIntPart(Real("-3.5"))), "-4E+0");
  });
}

TEST_F(ExactNumbersTest, OrderAndSign) {
  KernelRaise([] {
    CasNode* third = Frac(1, 3);
    CasNode* approx = Real("0.3333");
    EXPECT_EQ(CasCompareNumbers(third, approx), 1);
    EXPECT_EQ(CasCompareNumbers(approx, third), 2);
    CasNode* z = Complex(Int(1), Int(1));
    // The codes are 1 for first larger, 2 for second larger and 3 for no order, which a complex
    // number gets even against itself.
    EXPECT_EQ(CasCompareNumbers(z, z), 3);
    CasNode* minusHalf = Frac(-1, 2);
    EXPECT_EQ(CasCompareMagnitudes(minusHalf, third), 1);
    EXPECT_EQ(CasIsBelowOneInMagnitude(minusHalf), 1);
    EXPECT_EQ(CasNumberSign(minusHalf), -1);
    EXPECT_EQ(CasNumberSign(CasPi()), 1);
    // Here 0 also means that no sign is known.
    EXPECT_EQ(CasNumberSign(Var("x")), 0);
    EXPECT_EQ(CasIsNegativeNumber(minusHalf), 1);
    int sign = 0;
    EXPECT_EQ(Show(CasAbsNumber(Frac(-1, 2), &sign)), "1/2");
    EXPECT_EQ(sign, -1);
  });
}

}  // namespace

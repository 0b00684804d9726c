// mod, int, intg and frac (random rationals against Python's fractions in
// modulo_differential.py).
#include <gtest/gtest.h>

#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/numbers/integers/bigint_text.h"
#include "algebra/numbers/modular/modulo.h"
#include "algebra/numbers/tests/number_entry.h"
#include "testing/cas_trees.h"

namespace {

using numtest::EntryCase;
using ModuloTest = numtest::NumberEntryTest;
using qvtest::Int;
using qvtest::Pow;

TEST_F(ModuloTest, TypedEntries) {
  // A nonzero mod result takes the sign of the divisor: mod(-7,3) is 2 and mod(7,-3) is -2, while
  // a zero divisor hands back the dividend. Rational operands work the same way: -7/2 + 5·3/4 =
  // 1/4. int cuts toward zero, intg rounds down and frac is what int leaves, so -2.5 gives -2, -3
  // and -1/2. In the large powers, 7^2147483647 is 6 modulo 13, so the answer is (2·6 mod 13)/2 =
  // 6.
  const EntryCase cases[] = {
      {"mod(7,3)", "1"},
      {"mod(-7,3)", "2"},
      {"mod(7,-3)", "-2"},
      {"mod(-7,-3)", "-1"},
      {"mod(0,5)", "0"},
      {"mod(5,0)", "5"},
      {"mod(7,3/2)", "1"},
      {"mod(7/2,2)", "3/2"},
      {"mod(7/2,3/4)", "1/2"},
      {"mod(-7/2,3/4)", "1/4"},
      {"mod(2.5,0.3)", "1/10"},
      {"mod(17.0,5)", "2"},
      {"mod(π,1)", "π-3"},
      {"mod(x^2+7x+12,5)", "x^2+2·x+2"},
      {"mod(2x,1)", "0"},
      {"mod(x,1)", "x"},
      {"mod(k,3)", "mod(k,3)"},
      {"mod(x^2+x,x)", "0"},
      {"mod(x+1,x)", "1"},
      {"mod(3,x)", "3"},
      {"mod({7,8},3)", "{1,2}"},
      {"mod([[1]],2)", "ERROR:Wrong Argument Type"},
      {"mod(7,x=1)", "ERROR:Wrong Argument Type"},
      {"int(-2.5)", "-2"},
      {"intg(-2.5)", "-3"},
      {"frac(-2.5)", "-1/2"},
      {"int(7/2)", "3"},
      {"intg(-7/2)", "-4"},
      {"frac(7/2)", "1/2"},
      {"frac(int(x))", "0"},
      {"int(intg(x))", "intg(x)"},
      {"intg(frac(x))", "intg(frac(x))"},
      {"int(x)", "int(x)"},
      {"int({1.5,-1.5})", "{1,-1}"},
      {"int(a=2.5)", "int(a)=2"},
      {"int(√(2))", "1"},
      {"intg(-√(2))", "-2"},
      {"frac(√(2))", "2^(1/2)-1"},
      {"int(10^999·π)", "ERROR:Overflow"},
      {"mod(10^20·π,1)", "ERROR:Overflow"},  // the remainder is below the decimals' 15 digits
      {"int(10^13·π)", "31415926535897"},
      // Powers too large to form: residues by squaring for rational divisors
      // (7^(2^31-1) mod 13/2 = (2·7^k mod 13)/2), the general method else.
      {"mod(7^2147483647,13/2)", "6"},
      {"mod(3^2147483647,-7)", "-4"},
      {"mod(2^2147483647,√(2))", "ERROR:Overflow"},
      {"int(\"a\")", "ERROR:Wrong Argument Type"},
  };
  // Prints the typed entry on a mismatch and goes on with the remaining cases.
  for (const EntryCase& c : cases) EXPECT_EQ(Typed(c.entry), c.result) << c.entry;
}

// Multiplying 2147483647 times would not end in useful time, so the residue has to come from
// repeated squaring. 3^6 is 1 modulo 7 and the exponent is 1 modulo 6, which leaves 3.
TEST_F(ModuloTest, PowerResiduesTakeLogarithmicallyManySteps) {
  // 3^2147483647 mod 7: the power stays unevaluated, its residue is 3.
  EXPECT_EQ(Shown([] {
              // The power is built as a raw node so that it reaches CasModNumeric unevaluated.
              CasNode* e = CasNewIntegerNode(BigIntFromInt32(2147483647));
              return CasModNumeric(CasNewBinaryRaw(kOpPower, Int(3), e), Int(7));
            }),
            "3");
  // The base is a multiple of the modulus, so the residue is 0 from the first step on.
  EXPECT_EQ(Shown([] {
              CasNode* e = CasNewIntegerNode(BigIntFromInt32(1000));
              return CasModNumeric(CasNewBinaryRaw(kOpPower, Int(14), e), Int(7));
            }),
            "0");
  EXPECT_EQ(KernelRaise([] {
              // 2147483648 is one above the largest int32, so it has to be made from text. An
              // exponent of that size raises the overflow error instead of wrapping to a negative
              // one.
              CasNode* e = CasNewIntegerNode(BigIntFromDecimalText("2147483648"));
              CasModNumeric(CasNewBinaryRaw(kOpPower, Int(3), e), Int(7));
            }),
            kCasErrOverflow);
}

TEST_F(ModuloTest, ExponentsAsThirtyTwoBitIntegers) {
  int32_t v = 0;
  EXPECT_EQ(KernelRaise([&] { v = CasExponentToInt32(Int(-5)); }), 0);
  EXPECT_EQ(v, -5);
  // A decimal is accepted when it holds a whole number.
  EXPECT_EQ(KernelRaise([&] { v = CasExponentToInt32(qvtest::Real("12")); }), 0);
  EXPECT_EQ(v, 12);
  EXPECT_EQ(KernelRaise([] { CasExponentToInt32(qvtest::Real("1E20")); }), kCasErrOverflow);
  // A variable raises the same error as a number that is too large, so the code alone does not
  // tell a caller which of the two it was.
  EXPECT_EQ(KernelRaise([] { CasExponentToInt32(qvtest::Var("x")); }), kCasErrOverflow);
}

TEST_F(ModuloTest, NonNumericOperandsAndPolynomialForms) {
  // A non-numeric operand is answered with a result word in the returned tree, not with a raised
  // error, so callers have to inspect the result.
  EXPECT_EQ(Shown([] { return CasModNumeric(qvtest::Var("x"), Int(3)); }), "word(251)");
  // A result word as operand comes back unchanged from either side. Here it also wins over the
  // variable on the right, which would otherwise lead to word 251.
  EXPECT_EQ(Shown([] { return CasModNumeric(CasNewResultWord(15), qvtest::Var("x")); }), "word(15)");
  EXPECT_EQ(Shown([] { return CasModNumeric(Int(4), CasNewResultWord(16)); }), "word(16)");
  // CasIntSmall turns the yes or no into a tree, because Shown prints trees. A bare integer does
  // not count as a polynomial form here.
  EXPECT_EQ(Shown([] { return CasIntSmall(static_cast<uint8_t>(CasIsPolynomialForm(Int(3), 1))); }), "0");
  // A sum in two variables with a whole exponent counts; the next two cases fail on their
  // exponents, a variable and 1/2.
  EXPECT_EQ(Shown([] {
              CasNode* p = qvtest::Sum({Pow(qvtest::Var("x"), Int(2)), qvtest::Var("y")});
              return CasIntSmall(static_cast<uint8_t>(CasIsPolynomialForm(p, 1)));
            }),
            "1");
  EXPECT_EQ(Shown([] {
              CasNode* p = Pow(qvtest::Var("x"), qvtest::Var("y"));
              return CasIntSmall(static_cast<uint8_t>(CasIsPolynomialForm(p, 1)));
            }),
            "0");
  EXPECT_EQ(Shown([] {
              CasNode* p = Pow(qvtest::Var("x"), qvtest::Frac(1, 2));
              return CasIntSmall(static_cast<uint8_t>(CasIsPolynomialForm(p, 1)));
            }),
            "0");
}

}  // namespace

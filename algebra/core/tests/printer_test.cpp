// The display form of results and the expression printer: trees built by
// hand, rewritten and printed into the output buffer.
#include "algebra/core/output/printer.h"

#include <gtest/gtest.h>

#include <string>

#include "algebra/core/output/display_form.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/output_buffer.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/runtime/shell_services.h"
#include "testing/cas_kernel_fixture.h"
#include "testing/cas_trees.h"

namespace {

using qvtest::Frac;
using qvtest::Int;
using qvtest::Node;
using qvtest::Pow;
using qvtest::Prod;
using qvtest::Real;
using qvtest::Sum;
using qvtest::Var;

// Readable: the times dot as *, the imaginary unit as i, the comparison
// signs as <= >= !=, pi, inf, the store arrow as =>.
std::string Readable(const char* text) {
  // Bytes other than 0xEE pass through unchanged, so codes with another lead byte stay raw in the
  // returned text and an expected string has to spell them out.
  std::string out;
  for (const char* p = text; *p != '\0'; ++p) {
    // Plain char may be signed, in which case a byte of 0xEE would be negative and never equal the
    // constant below; the casts prevent that.
    auto c = static_cast<uint8_t>(*p);
    auto t = static_cast<uint8_t>(p[1]);
    if (c != 0xEE) {
      out += *p;
      continue;
    }
    ++p;
    switch (t) {
      case 0x92: out += '*'; break;
      case 0x03: out += 'E'; break;
      case 0x01: out += 'i'; break;
      case 0x04: out += "pi"; break;
      case 0x05: out += "inf"; break;
      case 0x12: out += "<="; break;
      case 0x13: out += ">="; break;
      case 0x11: out += "!="; break;
      case 0x0F: out += "=>"; break;
      // An unlisted code still leaves a visible mark, so a comparison fails instead of silently
      // losing a symbol.
      default: out += "?"; break;
    }
  }
  return out;
}

// The setup flags and the complex flag outlive a single test, and some tests here change them, so
// both are put back before and after each one.
class PrinterTest : public qvtest::CasKernelTest {
 protected:
  // The default setup with the kernel's complex flag on, whatever ran before.
  void SetUp() override {
    qvtest::CasKernelTest::SetUp();
    CasResetDefaultSetupFlags();
    CasSetKernelComplexFlag(1);
  }
  void TearDown() override {
    CasResetDefaultSetupFlags();
    CasSetKernelComplexFlag(1);
    qvtest::CasKernelTest::TearDown();
  }

  // The tree printed as it stands.
  std::string Printed(CasNode* tree) {
    // A raised error leaves the lambda before text is assigned, and its code becomes the returned
    // string: code 4 gives "error 4". If CasPrint returns false without raising, the result is an
    // empty string.
    std::string text;
    int code = KernelRaise([&] { text = Readable(CasPrint(tree, CasOutputBuffer()) ? CasOutputBuffer() : ""); });
    return code == 0 ? text : "error " + std::to_string(code);
  }
  // The tree as a result: display form, then printed.
  std::string Result(CasNode* tree) {
    // Only the local pointer is handed over by address, so the caller's variable keeps its value.
    // A refusal written into the buffer as text comes back as that text; only a raised code gets
    // the "error " prefix.
    std::string text;
    int code = KernelRaise([&] {
      CasPrintResult(&tree, CasOutputBuffer(), 1);
      text = Readable(CasOutputBuffer());
    });
    return code == 0 ? text : "error " + std::to_string(code);
  }
};

TEST_F(PrinterTest, PrintsTreesWithTheFewestParentheses) {
  // Parentheses come from two sources: a kOpDisplayGrouping node asks for them, as in x-(y+z),
  // while the printer adds them itself where an operand needs them, as in (x+1)^2 or a/(b*c). A
  // complex node always brings its own pair here. For kOpIFunc and kOpFinCalc the leading integers
  // select the name and only the list is printed as arguments.
  struct Case {
    CasNode* tree;
    const char* text;
  } const cases[] = {
      {Sum({Var("x"), Node(kOpNegation, {Var("y")})}), "x-y"},
      {Sum({Var("x"), Node(kOpNegation, {Node(kOpDisplayGrouping, {Sum({Var("y"), Var("z")})})})}), "x-(y+z)"},
      {Prod({Int(2), Node(kOpDisplayGrouping, {Sum({Var("x"), Int(1)})})}), "2*(x+1)"},
      {Pow(Var("x"), Int(-1)), "x^(-1)"},
      {Pow(Sum({Var("x"), Int(1)}), Int(2)), "(x+1)^2"},
      {Pow(Var("x"), Frac(1, 2)), "x^(1/2)"},
      {Node(kOpList, {Int(1), Int(2), Int(3)}), "{1,2,3}"},
      {Node(kOpMatrix, {Node(kOpMatrix, {Int(1), Int(2)}), Node(kOpMatrix, {Int(3), Int(4)})}), "[[1,2],[3,4]]"},
      {Node(kOpElement, {Var("a"), Int(2), Int(3)}), "a[2,3]"},
      {Node(kOpComplex, {Int(3), Int(4)}), "(3+4*i)"},
      {Node(kOpComplex, {Int(3), Int(-1)}), "(3-i)"},
      {Node(kOpComplex, {Int(0), Int(2)}), "(2*i)"},
      {Node(kOpComplex, {Int(0), Int(-1)}), "(-1*i)"},
      {Node(kOpComplex, {Int(0), Int(0)}), "(0)"},
      {Node(kOpEqual, {Var("x"), Int(2)}), "x=2"},
      {Node(kOpLessEqual, {Var("x"), Int(2)}), "x<=2"},
      {Node(kOpOr, {Node(kOpLess, {Var("x"), Int(0)}), Node(kOpGreater, {Var("x"), Int(1)})}), "x<0 or x>1"},
      {Node(kOpSin, {Var("x")}), "sin(x)"},
      {Node(kOpFactorial, {Sum({Var("n"), Int(1)})}), "(n+1)!"},
      {CasNewString("hi"), "\"hi\""},
      {Node(kOpSquareRoot, {Var("x")}), "(x)^(1/2)"},
      {Node(kOpDivision, {Var("a"), Prod({Var("b"), Var("c")})}), "a/(b*c)"},
      {Node(kOpIFunc, {Int(1), Node(kOpList, {Int(4), Int(6)})}), "iGcd(4,6)"},
      {Node(kOpFinCalc, {Int(98), Int(6), Node(kOpList, {Int(0), Int(1)})}), "normCDf(0,1)"},
      {Node(kOpStore, {Int(5), Var("a")}), "5=>a"},
      {Node(kOpPi, {}), "pi"},
  };
  for (const Case& c : cases) EXPECT_EQ(Printed(c.tree), c.text);
}

TEST_F(PrinterTest, DisplayFormOfResults) {
  // Unlike the plain print, a factor of -1 turns into a sign and negative powers move below a
  // fraction bar: 3*x^(-2) reads 3/x^2. Two comparisons sharing a middle term join into one
  // ascending chain, so a>x and x>b becomes b<x<a. Complex values lose their outer parentheses.
  struct Case {
    CasNode* tree;
    const char* text;
  } const cases[] = {
      {Prod({Int(-1), Var("a")}), "-a"},
      {Sum({Var("x"), Prod({Int(-1), Var("y")})}), "x-y"},
      {Sum({Var("x"), Int(-3)}), "x-3"},
      {Prod({Var("x"), Pow(Var("y"), Int(-1))}), "x/y"},
      {Prod({Int(3), Pow(Var("x"), Int(-2))}), "3/x^2"},
      {Pow(Var("x"), Int(-1)), "1/x"},
      {Prod({Int(-2), Var("x"), Pow(Var("y"), Int(-1))}), "-2*x/y"},
      {Real("0.99999999999999"), "1"},
      {Real("0.5"), "0.5"},
      {Node(kOpComplex, {Int(3), Int(-1)}), "3-i"},
      {Node(kOpComplex, {Int(0), Int(1)}), "i"},
      {Node(kOpComplex, {Int(2), Int(5)}), "2+5*i"},
      {Node(kOpAnd, {Node(kOpGreater, {Var("x"), Int(1)}), Node(kOpLess, {Var("x"), Int(3)})}), "1<x<3"},
      {Node(kOpAnd, {Node(kOpLess, {Var("a"), Var("x")}), Node(kOpLess, {Var("x"), Var("b")})}), "a<x<b"},
      {Node(kOpAnd, {Node(kOpGreater, {Var("a"), Var("x")}), Node(kOpGreater, {Var("x"), Var("b")})}), "b<x<a"},
      {Frac(-1, 2), "-1/2"},
      {Node(kOpReleaseScope, {Var("x"), Var("x")}), "x"},
  };
  for (const Case& c : cases) EXPECT_EQ(Result(c.tree), c.text);
}

TEST_F(PrinterTest, ResultWordsAndNonRealResults) {
  // 99 is neither expected code, so the check for 0 proves that the call wrote the variable. The
  // second call shows that a result word nested in a list is reported too.
  uint16_t code = 99;
  ASSERT_EQ(KernelRaise([&] {
              CasNode* t = CasResultToDisplay(CasNewResultWord(296), &code);
              EXPECT_EQ(t->opcode, kOpTrue);
              EXPECT_EQ(code, 0);
              t = CasResultToDisplay(Node(kOpList, {Int(1), CasNewResultWord(16)}), &code);
              EXPECT_EQ(code, 16);
            }),
            0);
  CasSetKernelComplexFlag(0);
  EXPECT_EQ(Result(Node(kOpComplex, {Int(1), Int(1)})), "ERROR:Non-Real in Calc");
}

TEST_F(PrinterTest, NumbersFollowTheDisplaySetup) {
  // With flag 1 at 3, setting flag 0 to 1 gives three decimals (2.500); setting it to 2 below
  // gives three significant digits (1.23 for 1234).
  CasShellSetSetupFlag(0, 1);
  CasShellSetSetupFlag(1, 3);
  EXPECT_EQ(Printed(Real("2.5")), "2.500");
  CasShellSetSetupFlag(0, 2);
  // The literal is split because a hex escape takes every hex digit that follows: joined, the 3
  // would become part of \xEA.
  EXPECT_EQ(Printed(Real("1234")), "1.23E\xEC\xEA" "3");
  CasResetDefaultSetupFlags();
  CasSetFullDigits(1);
  EXPECT_EQ(Printed(Real("0.333333333333333")), "0.333333333333333");
  // The fixture never touches this switch directly, so the test puts it back itself.
  CasSetFullDigits(0);
}

TEST_F(PrinterTest, LongAndDeepTreesStopWithError4) {
  CasNode* list = nullptr;
  ASSERT_EQ(KernelRaise([&] {
              list = CasNewNode(kOpList, 0);
              // Ten digits each make 30,000 characters, and with 2,999 commas and two braces the
              // text needs 33,001, more than the 30,719 checked below.
              for (int i = 0; i < 3000; ++i) CasAppendArg(list, Int(1234567890));
            }),
            0);
  EXPECT_EQ(Printed(list), "error 4");
  EXPECT_EQ(std::strlen(CasOutputBuffer()) <= 30719u, true);
  CasNode* deep = nullptr;
  ASSERT_EQ(KernelRaise([&] {
              deep = Var("x");
              // Each level adds five characters, so the full text would be only 15,001 long; the
              // error here comes from the nesting, not from the length.
              for (int i = 0; i < 3000; ++i) deep = Node(kOpSin, {deep});
            }),
            0);
  EXPECT_EQ(Printed(deep), "error 4");
  EXPECT_EQ(Result(deep), "error 4");
}

}  // namespace

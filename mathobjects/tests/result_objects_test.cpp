// Algebra results as formulas: texts through the kernel's parse into math
// objects, and the kernel itself as the oracle of the round trip (the
// linear text of the formula must parse to what the text parses to).
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "algebra/core/runtime/shell_services.h"
#include "mathml/unicode_converter.h"
#include "storage/memory/main_memory.h"
#include "mathobjects/two_d/big_operator_math_objects.h"
#include "mathobjects/two_d/bracketed_math_objects.h"
#include "mathobjects/two_d/limit_angle_math_objects.h"
#include "mathobjects/interchange/result_math_objects.h"
#include "mathobjects/two_d/nth_derivative_math_object.h"
#include "mathobjects/two_d/special_function_math_objects.h"
#include "mathobjects/two_d/transform_math_objects.h"
#include "mathobjects/tests/math_test_helpers.h"
#include "testing/cas_entry_fixture.h"

namespace {

using mathtest::Linear;

std::vector<int> g_reported;
uint32_t RecordReport(int code) {
  g_reported.push_back(code);
  return 0;
}

class ResultObjectTest : public qvtest::CasEntryTest {
 protected:
  void SetUp() override {
    CasEntryTest::SetUp();
    g_reported.clear();
  }
  void TearDown() override {
    SetCalcErrorReporter(nullptr);
    CasEntryTest::TearDown();
  }
  struct Converted {
    LMORef tree;
    uint32_t value = 0;
    uint32_t error = 0;
  };
  static Converted Convert(const std::string& text, uint8_t reportErrors = 0) {
    Converted c;
    LinearTextToMathObject(c.tree, QVString(text.c_str()), 1, reportErrors, 1, &c.value, &c.error);
    return c;
  }
  static std::string Normal(const std::string& text) {
    QVString t(text.c_str());
    return NormalizeLinearText(t) ? std::string(t.Text()) : "(no parse)";
  }
  qvtest::KitRun kit_;
};

TEST_F(ResultObjectTest, TextsThatAreNotParsed) {
  Converted empty = Convert("");
  EXPECT_EQ(empty.tree->GetKind(), kLmoKindString);
  EXPECT_EQ(empty.tree->Length, 0);
  EXPECT_EQ(empty.error, 1u);
  // The error word: the text as it is, the kernel not asked (no value word).
  Converted error = Convert("ERROR: Domain");
  EXPECT_EQ(Linear(error.tree), "ERROR: Domain");
  EXPECT_EQ(error.error, 1u);
  EXPECT_EQ(error.value, 0u);
  // A syntax error: the text, or with reporting the report and nothing.
  Converted bad = Convert("1+");
  EXPECT_NE(bad.error, 0u);
  EXPECT_EQ(Linear(bad.tree), "1+");
  SetCalcErrorReporter(RecordReport);
  Converted reported = Convert("1+", 1);
  ASSERT_EQ(g_reported.size(), 1u);
  EXPECT_EQ(static_cast<uint32_t>(g_reported[0]), reported.error);
  EXPECT_EQ(reported.tree->Length, 0);
}

TEST_F(ResultObjectTest, ShapesOfTheFormula) {
  struct Case {
    const char* text;
    const char* linear;
    uint8_t kind;  // of the root
  };
  const Case cases[] = {
      {"1/2", "((1)/(2))", kLmoKindDivide},
      {"define f(x)=x^2", "Define f(x)=x^(2)", kLmoKindRow},
      {"DEFINE f(x)=x^2", "Define f(x)=x^(2)", kLmoKindRow},
      {"a-b", "a-b", kLmoKindString},
      {"a-(-b)", "a+b", kLmoKindString},
      // A subtracted sum or difference keeps its parentheses.
      {"a-(b+c)", "a-(b+c)", kLmoKindRow},
      {"x-(y-z)", "x-(y-z)", kLmoKindRow},
      {"a-b-c", "a-b-c", kLmoKindString},
      // Opcode 40 is the sum operator, 39 the product operator.
      {"\xEEQ(k,k,1,4)", "\xEEQ(k,k,1,4)", kLmoKindSum},
      {"\xEER(k,k,1,4)", "\xEER(k,k,1,4)", kLmoKindProduct},
      {"(a+b)^2", "(a+b)^(2)", kLmoKindRow},
      {"x^2", "x^(2)", kLmoKindRow},
      {"{}", "{}", kLmoKindList},
      {"{1,2,3,4,5}", "{1,2,3,4,5}", kLmoKindList},
      {"[[1,2],[3,4]]", "[[1,2],[3,4]]", kLmoKindMatrix},
      {"gcd(4,6)", "gcd(4,6)", kLmoKindRow},  // a command without an object: name(arguments)
      {"finCalc(1,0,{1,2,3,4,5,6,7})", "cmpdN(2,3,4,5,6,7)", kLmoKindRow},
      {"finCalc(1,2,{1,2,3,4,5,6,7})", "cmpdPV(1,2,4,5,6,7)", kLmoKindRow},
      {"dms(30)", " dms(30,0,0)", kLmoKindDms},
      {"heaviside(x)", " heaviside(x)", kLmoKindHeaviside},
      {"diff(f,x,2)", "diff(f,x,2)", kLmoKindNthDerivative},
      {"laplace(f,t,s)", " laplace(f,t,s)", kLmoKindLaplace},
      {"fourier(f,t,w)", " fourier(f,t,w)", kLmoKindFourier},
      {"gamma(x)", " gamma(x)", kLmoKindGamma},
      {"delta(x)", " delta(x)", kLmoKindDelta},
      {"delta(x,2)", " delta(x,2)", kLmoKindDeltaDeriv},
      {"dms(30,15)", " dms(30,15,0)", kLmoKindDms},
      {"lim(f,x,0,1)", " lim(f,x,0,+1)", kLmoKindLimit},
      {"lim(f,x,0,-1)", " lim(f,x,0,-1)", kLmoKindLimit},
  };
  for (const Case& k : cases) {
    Converted c = Convert(k.text);
    EXPECT_EQ(c.error, 0u) << k.text;
    EXPECT_EQ(Linear(c.tree), k.linear) << k.text;
    EXPECT_EQ(c.tree->GetKind(), k.kind) << k.text;
  }
  // The base of (a+b)^2 is wrapped in parentheses, x of x^2 is not.
  const LMORef wrapped = Convert("(a+b)^2").tree, bare = Convert("x^2").tree;
  EXPECT_EQ(mathtest::AsRow(wrapped)->Elements[0]->GetKind(), kLmoKindParentheses);
  EXPECT_EQ(mathtest::AsRow(bare)->Elements[0]->GetKind(), kLmoKindString);
  // The kernel prints a subtracted sum or difference with its parentheses too.
  EXPECT_EQ(Normal("a-(b+c)"), "a-(b+c)");
  EXPECT_EQ(Normal("x-(y-z)"), "x-(y-z)");
  EXPECT_EQ(Normal("a-b+c"), "a-b+c");
  // "definitely" is no define prefix.
  EXPECT_EQ(Linear(Convert("definitely").tree).rfind("Define", 0), std::string::npos);
}

TEST_F(ResultObjectTest, PiecewiseRows) {
  Converted two = Convert("piecewise(x<0,-x,x)");
  ASSERT_EQ(two.tree->GetKind(), kLmoKindPieceWise);
  auto* grid = static_cast<MathInputArray*>(two.tree->GetArray());
  ASSERT_EQ(grid->Rows, 2);
  EXPECT_EQ(Linear(grid->GetCell(1, 0)), "x");
  EXPECT_EQ(grid->GetCell(1, 1).Object(), nullptr);  // the shared empty object
  // Nested, with the kernel's 1/0 for no otherwise value: two rows.
  Converted nested = Convert("piecewise(x<0,-x,piecewise(x>1,x,1/0))");
  ASSERT_EQ(nested.tree->GetKind(), kLmoKindPieceWise);
  EXPECT_EQ(static_cast<MathInputArray*>(nested.tree->GetArray())->Rows, 2);
}

TEST_F(ResultObjectTest, StandardHoldsTheDecimalSettingAndMarksNothing) {
  CasShellSetSetupFlag(4, 1);
  uint8_t before[16], after[16];
  McsGetStateMarker(before);
  LMORef tree;
  uint32_t error = 9;
  LinearTextToMathObjectStandard(tree, QVString("1/2"), 1, 0, 1, nullptr, &error);
  EXPECT_EQ(error, 0u);
  EXPECT_EQ(Linear(tree), "((1)/(2))");
  EXPECT_EQ(CasShellGetSetupFlag(4), 1);
  McsGetStateMarker(after);
  EXPECT_EQ(std::memcmp(before, after, 16), 0);
}

// Every typed entry of the kernel's probe tests: the formula's linear text
// parses to what the entry parses to. Three kinds of entry lose by design
// what the round trip would need, and are left out: a limit's fourth
// argument that is neither known positive nor negative (the formula has no
// place for it), finCalc (shown as the named function without the quantity
// it solves for) and conicsForm (its parse fills in default variables that
// typed text may not give).
bool LosesByDesign(const std::string& line) {
  if (line.rfind("finCalc(", 0) == 0 || line.rfind("conicsForm(", 0) == 0) return true;
  static const char* const kUnsignedSides[] = {"lim(1/x,x,0,0)", "lim(1/x,x,0,a)", "lim(x/x,x,0,\"a\")"};
  for (const char* side : kUnsignedSides)
    if (line == side) return true;
  return false;
}

// Powers 1/n of a result are what the user reads as roots: 1/2 a square
// root, 1/n from 3 up a root with its index, -1/n one over the root; other
// exponents stay powers.
TEST_F(ResultObjectTest, PowersOneOverNAreShownAsRoots) {
  struct Case {
    const char* text;
    const char* linear;
  } cases[] = {
      {"2*2^(1/2)", "2\xEE\x92\xEE\x50(2)"},
      {"x^(1/3)", "((x)^(1/(3)))"},  // the root's own text: radicand and index
      {"x^(-1/2)", "((1)/(\xEE\x50(x)))"},
      {"x^(2/3)", "x^(((2)/(3)))"},
      {"x^(1/(-2))", "x^(((1)/(-2)))"},
  };
  for (const Case& c : cases) {
    Converted r = Convert(c.text);
    ASSERT_EQ(r.error, 0u) << c.text;
    EXPECT_EQ(Linear(r.tree), c.linear) << c.text;
  }
}

// A power 1/n is shown as a root sign, whose text reads back with its
// radicand grouped: "(x)^(1/2)" for "x^(1/2)". The same tree otherwise.
// Each "(r)^(" whose r is letters, digits and points becomes "r^(", scanning
// left to right as a regular expression replace would (a hand-written scan:
// std::regex costs this file most of its compile time).
bool IsGroupedRadicandChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.';
}
std::string WithoutRootGrouping(const std::string& text) {
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '(') {
      size_t end = i + 1;
      while (end < text.size() && IsGroupedRadicandChar(text[end])) ++end;
      if (end > i + 1 && text.compare(end, 3, ")^(") == 0) {
        out.append(text, i + 1, end - i - 1);
        out += "^(";
        i = end + 3;
        continue;
      }
    }
    out += text[i++];
  }
  return out;
}

TEST_F(ResultObjectTest, KernelRoundTripOverTheProbeEntries) {
  const std::string folder = std::string(QV_SOURCE_DIR) + "/tools/qvprobe/tests/";
  const char* files[] = {"cas.in", "cas_calculus.in", "cas_complex.in", "cas_expand.in", "cas_limits.in",
                         "cas_logarithms.in", "cas_powers.in", "cas_rearrange.in", "cas_real.in", "cas_signs.in",
                         "cas_user_functions.in", "cas_fin.in", "cas_decimal.in", "cas_faults.in"};
  int checked = 0;
  for (const char* name : files) {
    std::ifstream in(folder + name);
    ASSERT_TRUE(in.good()) << name;
    std::string line;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.empty() || LosesByDesign(line)) continue;
      const std::string text = CalcTextFromUtf8(line);
      const std::string normal = Normal(text);
      if (normal == "(no parse)") continue;
      // A literal beyond the decimal range parses to the Overflow error
      // itself, which no formula shows.
      if (normal.find("Overflow") != std::string::npos) continue;
      Converted c = Convert(text);
      if (c.error != 0) continue;
      EXPECT_EQ(WithoutRootGrouping(Normal(Linear(c.tree))), WithoutRootGrouping(normal))
          << name << ": " << line << " -> " << Linear(c.tree);
      ++checked;
    }
  }
  EXPECT_GT(checked, 100);
}

// Generated nests of fractions, roots and matrices, typed as linear text.
TEST_F(ResultObjectTest, KernelRoundTripOverGeneratedNests) {
  uint32_t seed = 12345;
  auto next = [&](uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  std::function<std::string(int)> make = [&](int depth) -> std::string {
    if (depth == 0) {
      static const char* leaves[] = {"x", "2", "y", "3", "a"};
      return leaves[next(5)];
    }
    switch (next(5)) {
      case 0: return "(" + make(depth - 1) + ")/(" + make(depth - 1) + ")";
      case 1: return "(" + make(depth - 1) + ")^(1/3)";
      case 2: return "[[" + make(depth - 1) + "," + make(depth - 1) + "],[" + make(depth - 1) + "," + make(depth - 1) + "]]";
      case 3: return make(depth - 1) + "+" + make(depth - 1);
      default: return "(" + make(depth - 1) + ")^(" + make(depth - 1) + ")";
    }
  };
  for (int i = 0; i < 60; ++i) {
    const std::string text = make(1 + static_cast<int>(next(3)));
    const std::string normal = Normal(text);
    if (normal == "(no parse)") continue;
    Converted c = Convert(text);
    ASSERT_EQ(c.error, 0u) << text;
    EXPECT_EQ(Normal(Linear(c.tree)), normal) << text << " -> " << Linear(c.tree);
  }
}

}  // namespace

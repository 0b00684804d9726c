// A sum of two real numbers takes a short way through the sum evaluator: it
// must give, node for node and byte for byte, what the general way gives the
// same two numbers (reached here by handing the second one in a nested sum,
// which the evaluator flattens before anything else). A zero term is left
// out there: it leaves the other term as it stands before either way.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/variables/expr_image_buffer.h"
#include "algebra/numbers/exact/exact_numbers.h"
#include "algebra/numbers/integers/bigint.h"
#include "testing/cas_kernel_fixture.h"
#include "testing/cas_trees.h"

namespace {

using namespace qvtest;

using Maker = std::function<CasNode*()>;

class SumOfNumbersTest : public CasEvaluationTest {
 protected:
  static std::string Outcome(const Maker& a, const Maker& b, bool nested);
};

CasNode* Big(int sign) {
  CasNode* n = CasNewIntegerNode(BigIntPower(BigIntFromByte(3), BigIntFromInt32(400)));
  return sign < 0 ? CasNegateNumber(n) : n;
}

CasNode* Constant(CasNode* n) {
  n->flags |= kCasConstant;
  return n;
}

// The result as text, its flags and its expression image, with the code
// the evaluation raised (0 when it completed).
std::string SumOfNumbersTest::Outcome(const Maker& a, const Maker& b, bool nested) {
  std::string out;
  int code = KernelRaise([&] {
    CasNode* second = nested ? Sum({b()}) : b();
    CasNode* r = CasEvalSum(Sum({a(), second}));
    char flags[16];
    std::snprintf(flags, sizeof flags, " flags=%02X", r->flags);
    out = Show(r) + flags + " image=";
    std::vector<uint8_t> image;
    if (ExprEncodeCopy(r, &image))
      for (uint8_t byte : image) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02X", byte);
        out += hex;
      }
  });
  return out + " code=" + std::to_string(code);
}

TEST_F(SumOfNumbersTest, TwoRealsSumAsTheGeneralPathSumsThem) {
  const std::vector<std::pair<const char*, Maker>> numbers = {
      {"7", [] { return Int(7); }},
      {"-7", [] { return Int(-7); }},
      {"2147483647", [] { return Int(2147483647); }},
      {"3^400", [] { return Big(1); }},
      {"-3^400", [] { return Big(-1); }},
      {"1/3", [] { return Frac(1, 3); }},
      {"-5/4", [] { return Frac(-5, 4); }},
      {"3/2", [] { return Frac(3, 2); }},
      {"1.5", [] { return Real("1.5"); }},
      {"-1.5", [] { return Real("-1.5"); }},
      {"0.1", [] { return Real("0.1"); }},
      {"9.99999999999999E499", [] { return Real("9.99999999999999E499"); }},
      {"-9.99999999999999E499", [] { return Real("-9.99999999999999E499"); }},
      {"1E-499", [] { return Real("1E-499"); }},
      {"12345678901234.5", [] { return Real("12345678901234.5"); }},
      {"constant 2", [] { return Constant(Int(2)); }},
      {"constant 2/7", [] { return Constant(Frac(2, 7)); }},
  };
  const int modes[][2] = {{1, 0}, {2, 0}, {1, 1}, {2, 1}};  // complex mode, decimal mode
  for (const auto& mode : modes) {
    CasSetComplexMode(mode[0]);
    CasSetDecimalMode(mode[1]);
    for (const auto& [aName, a] : numbers)
      for (const auto& [bName, b] : numbers) {
        SCOPED_TRACE(std::string(aName) + " + " + bName + " complex " + std::to_string(mode[0]) +
                     " decimal " + std::to_string(mode[1]));
        const std::string general = Outcome(a, b, true);
        EXPECT_EQ(Outcome(a, b, false), general);
      }
  }
  CasSetComplexMode(1);
  CasSetDecimalMode(0);
}

TEST_F(SumOfNumbersTest, TwoRealsGiveTheirSum) {
  const struct {
    std::function<CasNode*()> a, b;
    const char* sum;
  } cases[] = {
      {[] { return Int(2); }, [] { return Frac(1, 3); }, "7/3"},
      {[] { return Frac(1, 3); }, [] { return Real("0.5"); }, "8.33333333333333E-1"},
      {[] { return Real("1.5"); }, [] { return Real("-1.5"); }, "0E+0"},
      {[] { return Int(7); }, [] { return Real("0"); }, "7"},  // the other term as it stands
      {[] { return Real("0.1"); }, [] { return Real("0.2"); }, "3E-1"},
  };
  for (const auto& c : cases) {
    std::string shown;
    EXPECT_EQ(KernelRaise([&] { shown = Show(CasEvalSum(Sum({c.a(), c.b()}))); }), 0);
    EXPECT_EQ(shown, c.sum);
  }
}

}  // namespace

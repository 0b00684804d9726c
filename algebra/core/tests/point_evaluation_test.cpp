// Expressions evaluated at a point through the application interface:
// number records in and out, graph values with list indices and pairs, two
// variables, errors written into the record, and errors passed on to a
// caller's own guard.
#include "algebra/core/entries/points/point_evaluation.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "algebra/core/entries/number_results.h"
#include "algebra/core/variables/expr_image.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "numbers/obcd.h"
#include "storage/memory/main_memory.h"
#include "testing/bcd_literals.h"
#include "testing/cas_entry_fixture.h"
#include "testing/cas_trees.h"

namespace {

using qvtest::Int;
using qvtest::Node;
using qvtest::Pow;
using qvtest::Var;

class PointEvaluationTest : public qvtest::CasEntryTest {
 protected:
  // The image of a tree as it is built, without evaluation.
  std::vector<uint8_t> Encoded(const std::function<CasNode*()>& make) {
    std::vector<uint8_t> buffer(30720, 0);
    EXPECT_EQ(KernelRaise([&] {
                CasNode* tree = make();
                ExprEncodeImage(&tree, buffer.data(), static_cast<uint16_t>(ExprImageSize(tree)));
              }),
              0);
    return buffer;
  }
  static CasNumberRecord Record(const char* re, const char* im = "0") {
    return CasNumberRecord{qvtest::Num(re), qvtest::Num(im)};
  }
  // The real part as text ("9E+0", "undef", "err65").
  static std::string Re(const CasNumberRecord& r) { return qvtest::Text(r.re); }
};

TEST_F(PointEvaluationTest, NumberRecordsInAndOut) {
  const struct {
    const char* expression;
    const char* re;
    const char* im;
    uint32_t code;
    const char* result;
    const char* imaginary;
  } cases[] = {
      {"x^2+1", "3", "0", 0, "1E+1", "0E+0"},
      {"1/x", "4", "0", 0, "2.5E-1", "0E+0"},
      {"x^2", "0", "1", 0, "-1E+0", "0E+0"},          // the imaginary part goes in
      {"x+1", "0", "2", 0, "1E+0", "2E+0"},           // and comes out
      {"x+y", "1", "0", 65, "err65", "0E+0"},         // another variable
      {"{x,2}", "1", "0", 0, "err27", "0E+0"},        // not a number
  };
  std::vector<uint8_t> x = Image("x");
  for (const auto& c : cases) {
    CasNumberRecord r = Record(c.re, c.im);
    uint32_t code = CasEvaluateAtNumberPlain(Image(c.expression).data(), x.data(), &r);
    if (std::string(c.result) == "err27") {
      EXPECT_NE(code, 0u) << c.expression;
      continue;
    }
    EXPECT_EQ(code, c.code) << c.expression;
    EXPECT_EQ(Re(r), c.result) << c.expression;
    EXPECT_EQ(qvtest::Text(r.im), c.imaginary) << c.expression;
  }
  CasNumberRecord r = Record("1");
  EXPECT_EQ(CasEvaluateAtNumber(nullptr, x.data(), &r, 0), 2u);
  // An error value in the record is the status.
  BcdSetError(16, &r.re);
  EXPECT_EQ(CasEvaluateAtNumberPlain(Image("x").data(), x.data(), &r), 16u);
  EXPECT_EQ(Re(r), "err16");
}

TEST_F(PointEvaluationTest, UndefinedPointsAndTheLimitRequest) {
  std::vector<uint8_t> x = Image("x");
  for (uint8_t limit : {0, 1}) {
    CasNumberRecord r = Record("0");
    EXPECT_EQ(CasEvaluateAtNumber(Image("1/x").data(), x.data(), &r, limit), 0u);
    // The limit service still stands in (it answers Undefined), so sin(x)/x
    // at 0 is undefined both ways until limits arrive.
    EXPECT_EQ(Re(r), "undef") << int(limit);
  }
}

TEST_F(PointEvaluationTest, ExactEvaluation) {
  std::vector<uint8_t> x = Image("x");
  CasNumberRecord r = Record("0.1");
  EXPECT_EQ(CasEvaluateAtNumberExact(Image("3x-0.3").data(), x.data(), &r), 0u);
  EXPECT_EQ(Re(r), "0E+0");
  r = Record("0.1");
  EXPECT_EQ(CasEvaluateAtNumberExact(Image("x^2/3").data(), x.data(), &r), 0u);
  EXPECT_EQ(Re(r), "3.33333333333333E-3");
}

TEST_F(PointEvaluationTest, GraphValuesAndListIndices) {
  const struct {
    const char* expression;
    const char* at;
    uint32_t index;
    uint32_t code;
    const char* result;
  } cases[] = {
      {"x^2", "3", 0, 0, "9E+0"},
      {"{x^2}", "3", 0, 0, "9E+0"},        // a one-element list gives its element
      {"{x,2x,3x}", "2", 2, 0, "4E+0"},     // the n-th element
      {"{x,2x}", "2", 3, 9, ""},              // past the end
      {"x+y", "1", 0, 65, ""},                // y is not the graph variable
      {"\"ab\"", "1", 0, 43, ""},             // a string
      {"[[x]]", "1", 0, 43, ""},              // a matrix
      {"x=y", "1", 0, 43, ""},                // a relation with a variable
      {"x=1", "1", 0, 0, "true"},             // one without is a truth value
  };
  for (const auto& c : cases) {
    CasNumberRecord r = Record(c.at);
    EXPECT_EQ(CasEvaluateFunctionAt(Image(c.expression).data(), "x", &r, 0, c.index), c.code) << c.expression;
    if (c.code == 0) {
      EXPECT_EQ(Re(r), c.result) << c.expression;
    }
  }
  CasNumberRecord r = Record("1");
  EXPECT_EQ(CasEvaluateFunctionAt(Image("x").data(), "abcdefghi", &r, 0, 0), 39u);
  // Where the expression is undefined the value is undefined, not an error.
  r = Record("0");
  EXPECT_EQ(CasEvaluateFunctionAt(Image("1/x").data(), "x", &r, 0, 0), 0u);
  EXPECT_EQ(Re(r), "undef");
}

TEST_F(PointEvaluationTest, WithConditionsAtThePoint) {
  // x^2|c and {x^2|c,1}, encoded as they are. A condition must be a relation
  // or a logical expression, and the expression must not be one.
  auto with = [](CasNode* body, CasNode* condition) { return Node(kOpWith, {body, condition}); };
  auto square = [] { return Pow(Var("x"), Int(2)); };
  const struct {
    std::function<CasNode*()> make;
    uint32_t index;
    uint32_t code;
  } cases[] = {
      {[&] { return with(square(), Node(kOpTrue, {})); }, 0, 2},
      {[&] { return with(Node(kOpEqual, {Var("x"), Int(1)}), Node(kOpEqual, {Var("x"), Int(2)})); }, 0, 2},
      {[&] { return Node(kOpList, {with(square(), Node(kOpEqual, {Var("x"), Int(2)})), Int(1)}); }, 1, 2},
  };
  for (const auto& c : cases) {
    CasNumberRecord r = Record("2");
    EXPECT_EQ(CasEvaluateFunctionAt(Encoded(c.make).data(), "x", &r, 0, c.index), c.code);
  }
}

TEST_F(PointEvaluationTest, ParametricPairs) {
  CasNumberRecord x = Record("3"), y = Record("0");
  EXPECT_EQ(CasEvaluatePairAt(Image("{t,t^2}").data(), "t", &x, &y, 0), 0u);
  EXPECT_EQ(Re(x), "3E+0");
  EXPECT_EQ(Re(y), "9E+0");
  x = Record("3");
  EXPECT_EQ(CasEvaluatePairAt(Image("{t}").data(), "t", &x, &y, 0), 9u);
  x = Record("0");
  EXPECT_EQ(CasEvaluatePairAt(Image("{1/t,t}").data(), "t", &x, &y, 0), 0u);
  EXPECT_EQ(Re(x), "undef");
  EXPECT_EQ(Re(y), "0E+0");
}

TEST_F(PointEvaluationTest, TwoValues) {
  CasNumberRecord first = Record("2"), second = Record("3");
  EXPECT_EQ(CasEvaluateAtTwoValues(Image("x*y+1").data(), "x", "y", &first, &second, 0), 0u);
  EXPECT_EQ(Re(first), "7E+0");
  first = Record("0");
  EXPECT_EQ(CasEvaluateAtTwoValues(Image("x*y+x+1").data(), "x", "y", &first, &second, 1), 0u);
  EXPECT_EQ(Re(first), "1E+0");
  first = Record("1");
  EXPECT_EQ(CasEvaluateAtTwoValues(Image("{x,y}").data(), "x", "y", &first, &second, 0), 43u);
  EXPECT_EQ(CasEvaluateAtTwoValues(Image("x").data(), "x", "abcdefghi", &first, &second, 0), 39u);
  EXPECT_EQ(CasEvaluateAtTwoValues(Image("x+z").data(), "x", "y", &first, &second, 0), 65u);
}

TEST_F(PointEvaluationTest, ErrorsReachTheCallersGuard) {
  std::vector<uint8_t> image = Image("x");
  CasNumberRecord r = Record("1");
  EXPECT_EQ(KernelRaise([&] { CasEvaluateFunctionAt(image.data(), "abcdefghi", &r, 0, 0); }), 39);
  // Without an outer guard the code is returned, and nothing stays bound.
  EXPECT_EQ(CasEvaluateFunctionAt(image.data(), "abcdefghi", &r, 0, 0), 39u);
  r = Record("5");
  EXPECT_EQ(CasEvaluateFunctionAt(image.data(), "x", &r, 0, 0), 0u);
  EXPECT_EQ(Re(r), "5E+0");
}

}  // namespace

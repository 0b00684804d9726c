// fMin and fMax: argument checks, condition forms, the monotone case and the
// candidate operations (interval tests of periodic families, values at a
// point with limits, the even/odd split of a family). Rows that need the
// solver wait for it: with the solver's stand-in the search ends in the
// numeric search, which these tests run without the statistics engine.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/input/parse_entries.h"
#include "algebra/core/output/display_form.h"
#include "algebra/core/output/printer.h"
#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/runtime/output_buffer.h"
#include "algebra/core/runtime/kernel_state.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/numbers/extrema/extremum_candidates.h"
#include "algebra/numbers/extrema/extremum_search.h"
#include "algebra/numbers/tests/number_entry.h"
#include "mathml/unicode_converter.h"
#include "testing/cas_parse.h"

namespace {

using numtest::EntryCase;
using ExtremumTest = numtest::NumberEntryTest;

// The typed (UTF-8) expression parsed and evaluated; inside a trap level.
CasNode* Parsed(const char* utf8) {
  uint32_t position = 0;
  uint16_t code = 0;
  const std::string tokens = qvtest::TokenText(CalcTextFromUtf8(utf8).c_str());
  return CasEvaluate(CasParseExpression(tokens.c_str(), &position, &code));
}

// The tree that make builds, in display form and printed (UTF-8); inside a
// trap level.
std::string Printed(const std::function<CasNode*()>& make) {
  std::string text;
  int code = CasGuard([&] {
    CasPrint(CasDisplayForm(make(), 1), CasOutputBuffer());
    text = Utf8FromCalcText(CasOutputBuffer());
  });
  EXPECT_EQ(code, 0);
  return text;
}

TEST_F(ExtremumTest, ArgumentsAndDirectAnswers) {
  const EntryCase cases[] = {
      {"fMax(5,x)", "{MaxValue=5,x=x}"},
      {"fMin(y^2+1,x)", "{MinValue=y^2+1,x=x}"},
      {"fMin(x^2,x,3,1)", "ERROR:Wrong Argument Type"},
      {"fMin(x^2,x,0,1,10)", "ERROR:Wrong Argument Type"},
      {"fMin(x^2,x,0,1,0)", "ERROR:Wrong Argument Type"},
      {"fMin(x^2,x,0,y)", "ERROR:Wrong Argument Type"},
      {"fMin(x^2,x,0)", "ERROR:Incorrect Number of Arguments"},
      {"fMin({x},x)", "ERROR:Wrong Argument Type"},
      {"fMin(x=1,x)", "ERROR:Wrong Argument Type"},
      {"fMin(x^2,3)", "ERROR:Wrong Argument Type"},
  };
  for (const EntryCase& c : cases) EXPECT_EQ(Typed(c.entry), c.result) << c.entry;
}

// Linear expressions: no poles, no breakpoints, a derivative without the
// variable; the end the slope points to, its limit at an infinite end.
TEST_F(ExtremumTest, MonotoneExpressionsTakeAnEnd) {
  const EntryCase cases[] = {
      {"fMin(x,x,0,1)", "{MinValue=0,x=0}"},
      {"fMax(x,x,0,1)", "{MaxValue=1,x=1}"},
      {"fMin(-3x+1,x,0,2)", "{MinValue=-5,x=2}"},
      {"fMax(-3x+1,x,0,2)", "{MaxValue=1,x=0}"},
      {"fMin(5x,x)", "{MinValue=-∞,x=-∞}"},
      {"fMax(5x,x)", "{MaxValue=∞,x=∞}"},
      {"fMin(x|x>1,x)", "{MinValue=1,x=1}"},
      {"fMin(x|x≥1,x)", "{MinValue=1,x=1}"},
      {"fMax(x|x<3 and x>1,x)", "{MaxValue=3,x=3}"},
      {"fMax(x|x<3,x,0,5)", "{MaxValue=3,x=3}"},
      {"fMin(2x|1<x,x)", "{MinValue=2,x=1}"},
  };
  for (const EntryCase& c : cases) EXPECT_EQ(Typed(c.entry), c.result) << c.entry;
}

// The counter of arbitrary constants is set back on every way out, also
// when the search raises (here: the numeric search without the statistics
// engine, whose stand-in answers that memory ran out; 2x − sin(x) = 0 has
// no exact solution, so the search is reached).
TEST_F(ExtremumTest, ConstantCounterIsRestoredOnEveryExit) {
  CasState().constnCounter = 7;
  EXPECT_EQ(KernelRaise([] { CasFreeTree(Parsed("fMin(x^2+cos(x),x,0,1)")); }), 4);
  EXPECT_EQ(CasState().constnCounter, 7u);
}

TEST_F(ExtremumTest, FamiliesInAnOpenInterval) {
  auto points = [](const char* point, const char* lower, const char* upper, bool closed) {
    int32_t status = 9;
    CasNode* lo = Parsed(lower);
    CasNode* hi = Parsed(upper);
    CasNode* p = closed ? CasPointsInClosedInterval(Parsed(point), lo, hi, &status)
                        : CasPointsInOpenInterval(Parsed(point), lo, hi, &status);
    CasFreeTree(lo);
    CasFreeTree(hi);
    CasNode* shown = CasNewNode(kOpList, 0);
    CasAppendArg(shown, CasNewIntegerFromInt32(status));
    CasAppendArg(shown, p != nullptr ? p : CasNewString("null"));
    return shown;
  };
  EXPECT_EQ(Printed([&] { return points("2π·constn(1)+π/2", "0", "10", false); }), "{1,{π/2,5·π/2}}");
  std::string whole = Printed([&] { return points("2π·constn(1)+π/2", "-1000", "1000", false); });
  EXPECT_NE(whole.find("constn"), std::string::npos) << whole;
  EXPECT_EQ(Printed([&] { return points("1", "1", "3", false); }), "{0,\"null\"}");
  EXPECT_EQ(Printed([&] { return points("1", "1", "3", true); }), "{1,1}");
  EXPECT_EQ(Printed([&] { return points("y", "1", "3", true); }), "{0,\"null\"}");
  EXPECT_EQ(Printed([&] { return points("2", "1", "3", false); }), "{1,2}");
  EXPECT_EQ(Printed([&] { return points("π·constn(1)", "0", "π", true); }), "{1,{0,π}}");
  EXPECT_EQ(Printed([&] { return points("π·constn(1)", "0", "π", false); }), "{0,\"null\"}");
}

TEST_F(ExtremumTest, ValuesAtAPoint) {
  auto value = [](const char* e, const char* at, int isMin) {
    CasNode* t = Parsed(e);
    CasNode* x = CasNewVariableX();
    CasNode* p = Parsed(at);
    CasValueAtPoint(&t, x, p, 0, isMin);
    CasFreeTree(x);
    CasFreeTree(p);
    return t;
  };
  EXPECT_EQ(Printed([&] { return value("x^2+1", "2", 1); }), "5");
  EXPECT_EQ(Printed([&] { return value("sin(x)/x", "0", 1); }), "1");
  EXPECT_EQ(Printed([&] { return value("x^2", "∞", 1); }), "∞");
}

TEST_F(ExtremumTest, PeriodicLocations) {
  auto candidate = [](const char* e, const char* at, int isMin) {
    CasNode* t = Parsed(e);
    CasNode* x = CasNewVariableX();
    CasNode* p = Parsed(at);
    int undecided = CasCandidateValue(&t, x, &p, isMin, 1);
    CasFreeTree(x);
    CasNode* shown = CasNewNode(kOpList, 0);
    CasAppendArg(shown, CasNewIntegerFromInt32(undecided));
    CasAppendArg(shown, t);
    CasAppendArg(shown, p);
    return shown;
  };
  // cos(π·constn(1)) for a minimum: narrowed to the odd half, value -1.
  EXPECT_EQ(Printed([&] { return candidate("cos(x)", "π·constn(1)", 1); }), "{0,-1,(2·constn(1)+1)·π}");
  EXPECT_EQ(Printed([&] { return candidate("5", "π·constn(1)", 1); }), "{0,5,constn(1)·π}");
}

TEST_F(ExtremumTest, SingleConstantTest) {
  EXPECT_EQ(Printed([] {
              return CasNewIntegerFromInt32(CasHasSingleConstn(Parsed("constn(1)+2·constn(1)")) * 10 +
                                            CasHasSingleConstn(Parsed("constn(1)+constn(2)")));
            }),
            "10");
}

}  // namespace

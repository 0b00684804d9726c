// The display form's sign extraction, imaginary unit placement, joined root
// powers, e as e^1 and results that hold Undefined, on small trees.
#include "algebra/core/output/display_form.h"

#include <gtest/gtest.h>

#include <string>

#include "algebra/core/tree/expression_node.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/tree/result_word.h"
#include "testing/cas_kernel_fixture.h"
#include "testing/cas_trees.h"

namespace {

using qvtest::Frac;
using qvtest::Int;
using qvtest::Node;
using qvtest::Pow;
using qvtest::Prod;
using qvtest::Real;
using qvtest::Show;
using qvtest::Sum;
using qvtest::Var;

class DisplayFormTest : public qvtest::CasKernelTest {};

CasNode* Neg(CasNode* x) { return Prod({Int(-1), x}); }
CasNode* E() { return CasNewNode(kOpEuler, 0); }
CasNode* Undefined() { return CasNewNode(kOpUndefined, 0); }
CasNode* UnsignedInfinity() { return Node(kOpInfinity, {Real("0")}); }

TEST_F(DisplayFormTest, Rewrites) {
  CasSetKernelComplexFlag(1);
  struct Case {
    CasNode* (*tree)();
    const char* want;
  } const cases[] = {
      // (1-x)*y shows its minus in front: -((x-1)*y).
      {[] { return Prod({Sum({Neg(Var("x")), Int(1)}), Var("y")}); }, "op120(((x+op120(1))*y))"},
      // An odd power takes the minus out, an even one drops it.
      {[] { return Pow(Sum({Neg(Var("x")), Int(1)}), Int(3)); }, "op120(((x+op120(1))^3))"},
      {[] { return Pow(Sum({Neg(Var("x")), Int(1)}), Int(2)); }, "((x+op120(1))^2)"},
      {[] { return Node(kOpSin, {Neg(Var("x"))}); }, "op120(sin(x))"},
      {[] { return Node(kOpCos, {Neg(Var("x"))}); }, "cos(x)"},
      {[] { return Node(kOpAbs, {Neg(Var("x"))}); }, "op16(x)"},
      // The imaginary unit is the last factor.
      {[] { return Prod({Node(kOpComplex, {Int(0), Int(2)}), Var("x")}); }, "(2*x*\xEE\x01)"},
      {[] { return Prod({Node(kOpComplex, {Int(0), Int(1)}), Var("x")}); }, "(x*\xEE\x01)"},
      {[] { return Prod({Node(kOpComplex, {Int(0), Int(-1)}), Var("x")}); }, "op120((x*\xEE\x01))"},
      // Equal root powers join; different ones stay apart.
      {[] { return Prod({Pow(Var("x"), Frac(1, 3)), Pow(Var("y"), Frac(1, 3))}); }, "((x*y)^1/3)"},
      {[] { return Prod({Pow(Var("x"), Frac(1, 3)), Pow(Var("y"), Frac(1, 2))}); }, "((x^1/3)*(y^1/2))"},
      // e alone reads as e^1; powers of e keep their exponent.
      {[] { return E(); }, "(e^1)"},
      {[] { return Sum({E(), Var("x")}); }, "(x+(e^1))"},
      {[] { return Pow(E(), Int(2)); }, "(e^2)"},
  };
  for (const Case& c : cases) {
    std::string shown;
    ASSERT_EQ(KernelRaise([&] { shown = Show(CasDisplayForm(c.tree(), 1)); }), 0) << c.want;
    EXPECT_EQ(shown, c.want);
  }
}

TEST_F(DisplayFormTest, RawDisplayKeepsSigns) {
  CasSetRawDisplay(1);
  std::string shown;
  ASSERT_EQ(KernelRaise([&] { shown = Show(CasExtractSigns(Node(kOpSin, {Neg(Var("x"))}))); }), 0);
  CasSetRawDisplay(0);
  EXPECT_EQ(shown, "sin((-1*x))");
}

TEST_F(DisplayFormTest, TreesHoldingUndefinedBecomeUndefined) {
  struct Case {
    CasNode* (*tree)();
    const char* want;
  } const cases[] = {
      {[] { return Sum({Var("x"), Undefined()}); }, "op85()"},
      {[] { return Node(kOpSin, {Prod({Int(2), UnsignedInfinity()})}); }, "op85()"},
      {[] { return Sum({Var("x"), CasNewResultWord(251)}); }, "op85()"},
      // Lists and logic are entered, not replaced.
      {[] { return Node(kOpList, {Int(1), Undefined()}); }, "op7(1,op85())"},
      {[] { return Node(kOpList, {Int(1), Sum({Var("x"), Undefined()})}); }, "op7(1,op85())"},
      // An equation turns Undefined for the unsigned infinity only.
      {[] { return Node(kOpEqual, {Var("x"), UnsignedInfinity()}); }, "op85()"},
      {[] { return Node(kOpEqual, {Var("x"), Undefined()}); }, "op70(x,op85())"},
  };
  for (const Case& c : cases) {
    std::string shown;
    uint16_t code = 99;
    ASSERT_EQ(KernelRaise([&] { shown = Show(CasResultToDisplay(c.tree(), &code)); }), 0) << c.want;
    EXPECT_EQ(shown, c.want);
    EXPECT_EQ(code, 0);
  }
}

}  // namespace

// The literal operators: negation, subtraction and division become
// canonical products, sums and powers; a quotient with a decimal is worked
// out on the decimal engine; Assistant mode keeps them for its steps.
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "algebra/core/tree/opcodes.h"
#include "testing/cas_kernel_fixture.h"
#include "testing/cas_trees.h"

namespace {

using namespace qvtest;

using InternalOperatorsTest = CasEvaluationTest;

// Evaluates trees made of literal negation, subtraction and division and compares their one-line
// form, first in normal mode, where they turn into sums, products and powers or plain numbers,
// then in Assistant mode, where a subtraction stays as entered. Errors appear as word(n) in the
// same text.
TEST_F(InternalOperatorsTest, LiteralOperatorsBecomeCanonicalForms) {
  struct Case {
    const char* what;
    CasNode* (*make)();
    const char* shown;
  };
  // A decimal operand decides the kind of result: 6/4 stays the exact 3/2, while (1/2)/0.25 gives
  // 2E+0.
  const Case cases[] = {
      {"-x", [] { return Node(kOpNegation, {Var("x")}); }, "(-1*x)"},
      {"-(x+1)", [] { return Node(kOpNegation, {Sum({Var("x"), Int(1)})}); }, "(-1+(-1*x))"},
      {"x-1", [] { return Node(kOpSubtraction, {Var("x"), Int(1)}); }, "(-1+x)"},
      {"x-x", [] { return Node(kOpSubtraction, {Var("x"), Var("x")}); }, "0"},
      {"6/4", [] { return Node(kOpDivision, {Int(6), Int(4)}); }, "3/2"},
      {"x/2", [] { return Node(kOpDivision, {Var("x"), Int(2)}); }, "(1/2*x)"},
      {"(1/2)/0.25", [] { return Node(kOpDivision, {Frac(1, 2), Real("0.25")}); }, "2E+0"},
      {"1./0", [] { return Node(kOpDivision, {Real("1"), Real("0")}); }, "word(251)"},
      {"2/[[1]]", [] { return Node(kOpDivision, {Int(2), Node(kOpMatrix, {Node(kOpMatrix, {Int(1)})})}); },
       "word(9)"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Shown([&] { return CasEvaluate(c.make()); }), c.shown) << c.what;
}

TEST_F(InternalOperatorsTest, AssistantModeKeepsLiteralOperators) {
  // Has to come first, because setting the mode stores nothing while the Assistant is unavailable.
  CasEnableAssistant();
  CasSetAssistantMode(1);
  EXPECT_EQ(Shown([] { return CasEvaluate(Node(kOpSubtraction, {Int(3), Int(1)})); }), "op121(3,1)");
  // Switched off before availability is withdrawn; in the other order this call would store
  // nothing and the mode flag would stay set.
  CasSetAssistantMode(0);
  CasDisableAssistant();
}

}  // namespace

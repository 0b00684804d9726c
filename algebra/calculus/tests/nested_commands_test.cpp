// The nested-command mark of the evaluation (set for entries that hold a
// sum, product, integral, lim, solve, seq, fMin or fMax; cleared by the
// term-by-term loops and restored after them, also when a raise unwinds),
// and the hold of commands whose arguments still hold an unevaluated
// command.
#include <gtest/gtest.h>

#include <string>

#include "algebra/calculus/tests/calculus_fixture.h"
#include "algebra/core/evaluation/argument_screening.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/tree/node.h"

namespace {

using calctest::CalculusTest;
using calctest::Parsed;

TEST_F(CalculusTest, NestedCommandMarkFollowsTheEntry) {
  EXPECT_EQ(Run("∑(k,k,1,10)"), "55");
  EXPECT_EQ(CasGetNestedCommandMark(), 1u);  // restored after the explicit loop
  EXPECT_EQ(Run("1+2"), "3");
  EXPECT_EQ(CasGetNestedCommandMark(), 0u);
  EXPECT_EQ(Run("∏(k,k,1,5)"), "120");
  EXPECT_EQ(CasGetNestedCommandMark(), 1u);
}

TEST_F(CalculusTest, NestedCommandMarkScopeRestoresOnUnwind) {
  CasSetNestedCommandMark(1);
  try {
    CasNestedMarkClearScope scope;
    EXPECT_EQ(CasGetNestedCommandMark(), 0u);
    throw 1;
  } catch (int) {
  }
  EXPECT_EQ(CasGetNestedCommandMark(), 1u);
  CasSetNestedCommandMark(0);
}

TEST_F(CalculusTest, PendingCommandsInArgumentsHoldTheCommand) {
  int code = KernelRaise([] {
    struct Case {
      const char* entry;
      int held;
    };
    const Case cases[] = {
        {"tanLine(x^2,x,1)+1", 0},
        {"1+2", 0},
        {"f(x)+1", 1},
        {"sin(x)+ln(x)", 0},
    };
    for (const Case& c : cases) {
      CasNode* n = Parsed(c.entry);
      n->flags &= static_cast<uint8_t>(~kCasFinal);
      EXPECT_EQ(CasHoldIfNestedCommand(n), c.held) << c.entry;
      EXPECT_EQ((n->flags & kCasFinal) != 0, c.held != 0) << c.entry;
    }
  });
  EXPECT_EQ(code, 0);
}

}  // namespace

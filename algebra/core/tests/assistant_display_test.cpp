// The Assistant display: the Assistant form of trees, its display order's
// quotients and the tidying under term-order mode 1.
#include "algebra/core/output/assistant_display.h"

#include <gtest/gtest.h>

#include <string>

#include "algebra/core/output/printer.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/output_buffer.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/term_order.h"
#include "testing/cas_kernel_fixture.h"
#include "testing/cas_trees.h"

namespace {

using qvtest::Frac;
using qvtest::Int;
using qvtest::Node;
using qvtest::Pow;
using qvtest::Prod;
using qvtest::Sum;
using qvtest::Var;

class AssistantDisplayTest : public qvtest::CasKernelTest {
 protected:
  void TearDown() override {
    CasSetAssistantDisplay(0);
    qvtest::CasKernelTest::TearDown();
  }
  static std::string Printed(CasNode* tree) {
    char* start = CasOutputBuffer();
    char* end = CasPrint(tree, start);
    CasFreeTree(tree);
    return std::string(start, end);
  }
};

TEST_F(AssistantDisplayTest, FormsOfPowersSubtractionsAndScopes) {
  struct Case {
    CasNode* tree;
    uint8_t opcode;  // of the result's root
  };
  const Case cases[] = {
      {Pow(Var("x"), Frac(1, 2)), kOpSquareRoot},
      {Pow(Var("x"), Node(kOpDivision, {Int(1), Int(2)})), kOpSquareRoot},
      {Pow(CasEuler(), Int(1)), kOpEuler},
      {Pow(CasEuler(), Int(2)), kOpPower},
      {Node(kOpSubtraction, {Var("a"), Var("b")}), kOpSum},
      {Node(kOpBindScope, {Var("y"), Var("x")}), kOpVariable},
  };
  for (const Case& c : cases) {
    CasNode* shown = CasAssistantDisplayForm(c.tree);
    EXPECT_EQ(shown->opcode, c.opcode);
    CasFreeTree(shown);
  }
  EXPECT_EQ(CasGetAssistantDisplay(), 1u);
  // a - b reads as a sum with a negation, printed a-b.
  EXPECT_EQ(Printed(CasAssistantDisplayForm(Node(kOpSubtraction, {Var("a"), Var("b")}))), "a-b");
  // Nested sums are flattened.
  CasNode* flat = CasAssistantDisplayForm(Sum({Sum({Var("a"), Var("b")}), Var("c")}));
  EXPECT_EQ(flat->count, 3u);
  CasFreeTree(flat);
}

TEST_F(AssistantDisplayTest, OrderTurnsReciprocalFactorsIntoQuotients) {
  CasNode* ordered = CasOrderForAssistant(Prod({Var("a"), Pow(Var("b"), Int(-1))}));
  EXPECT_EQ(ordered->opcode, kOpDivision);
  CasFreeTree(ordered);
  // A reciprocal first factor has nothing before it and stays.
  CasNode* kept = CasOrderForAssistant(Prod({Pow(Var("b"), Int(-1)), Var("a")}));
  EXPECT_EQ(kept->opcode, kOpProduct);
  CasFreeTree(kept);
  EXPECT_EQ(CasGetTermOrderMode(), 0);
  CasNode* tidy = CasTidyForAssistant(Sum({Int(3), Node(kOpNegation, {Var("x")})}));
  EXPECT_EQ(Printed(tidy), "3-x");
}

}  // namespace

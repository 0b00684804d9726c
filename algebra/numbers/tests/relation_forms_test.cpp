// Standard form of single relations and the logical negation of conditions.
#include <gtest/gtest.h>

#include <string>

#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/numbers/relations/relation_forms.h"
#include "testing/cas_kernel_fixture.h"
#include "testing/cas_trees.h"

namespace {

using qvtest::Int;
using qvtest::Node;
using qvtest::Prod;
using qvtest::Show;
using qvtest::Sum;
using qvtest::Var;

using RelationFormsTest = qvtest::CasKernelTest;

// Shows the result and frees it, with the expected tree shown the same way.
std::string ShowRelationAndFree(CasNode* t) {
  std::string s = Show(t);
  CasFreeTree(t);
  return s;
}

// Standard form gathers the variables on the left and the constant on the right. For two constants
// the difference goes right, so 2<5 becomes 0<3. A negative leading coefficient is turned
// positive: -2x=4 changes sign on both sides to 2x=-4 and keeps its factor 2.
TEST_F(RelationFormsTest, StandardFormTable) {
  struct Case {
    CasNode* in;
    CasNode* want;
    const char* what;
  } const cases[] = {
      {Node(kOpLess, {Sum({Var("x"), Int(1)}), Int(3)}), Node(kOpLess, {Var("x"), Int(2)}), "x+1<3 gives x<2"},
      {Node(kOpLess, {Int(3), Var("x")}), Node(kOpGreater, {Var("x"), Int(3)}), "3<x gives x>3"},
      {Node(kOpLess, {Int(2), Int(5)}), Node(kOpLess, {Int(0), Int(3)}), "constants keep 0 on the left"},
      {Node(kOpEqual, {Prod({Int(-2), Var("x")}), Int(4)}), Node(kOpEqual, {Prod({Int(2), Var("x")}), Int(-4)}),
       "-2x=4 gives 2x=-4, nothing divided"},
      {Node(kOpGreaterEqual, {Var("y"), Var("x")}), Node(kOpGreaterEqual, {Sum({Var("y"), Prod({Int(-1), Var("x")})}), Int(0)}),
       "variables on both sides stay on the left"},
  };
  // The conversion uses up c.in and the helper uses up c.want. The const table protects just the
  // pointers, so a row can be run once.
  for (const Case& c : cases) {
    std::string want = ShowRelationAndFree(c.want);
    EXPECT_EQ(ShowRelationAndFree(CasRelationToStandardForm(c.in)), want) << c.what;
  }
}

// Negating one operand of an xor negates the whole, so a xor not b becomes a xor b, and with no
// not to remove the first operand receives one. Truth values come as a TRUE node or as a result
// word; both rows answer with a result word.
TEST_F(RelationFormsTest, NegationTable) {
  struct Case {
    CasNode* in;
    CasNode* want;
    const char* what;
  } const cases[] = {
      {Node(kOpAnd, {Node(kOpLess, {Var("x"), Int(1)}), Node(kOpEqual, {Var("y"), Int(2)})}),
       Node(kOpOr, {Node(kOpGreaterEqual, {Var("x"), Int(1)}), Node(kOpNotEqual, {Var("y"), Int(2)})}), "De Morgan over relations"},
      {Node(kOpOr, {Node(kOpGreater, {Var("x"), Int(1)}), Node(kOpLessEqual, {Var("x"), Int(0)})}),
       Node(kOpAnd, {Node(kOpLessEqual, {Var("x"), Int(1)}), Node(kOpGreater, {Var("x"), Int(0)})}), "or becomes and"},
      {Node(kOpNot, {Var("a")}), Var("a"), "not a gives a"},
      {Var("a"), Node(kOpNot, {Var("a")}), "a plain term is wrapped in not"},
      {Node(kOpXor, {Var("a"), Node(kOpNot, {Var("b")})}), Node(kOpXor, {Var("a"), Var("b")}), "xor negates its not operand"},
      {Node(kOpXor, {Var("a"), Var("b")}), Node(kOpXor, {Node(kOpNot, {Var("a")}), Var("b")}), "otherwise its first operand"},
      {Node(kOpTrue, {}), CasNewResultWord(kCasResultFalse), "TRUE becomes false"},
      {CasNewResultWord(kCasResultFalse), CasNewResultWord(kCasResultTrue), "false becomes true"},
  };
  for (const Case& c : cases) {
    std::string want = ShowRelationAndFree(c.want);
    // A relation is negated by swapping its operator, not by wrapping it: x<1 turns into x≥1 and
    // y=2 into y≠2.
    EXPECT_EQ(ShowRelationAndFree(CasNegateLogical(c.in)), want) << c.what;
  }
}

}  // namespace

// The variable substitution under the kernel's guard and the three answers
// of the tree comparison.
#include "algebra/core/entries/expressions/expression_tree_entries.h"

#include <gtest/gtest.h>

#include <string>

#include "algebra/core/entries/expressions/qv_expression.h"
#include "storage/memory/main_memory.h"
#include "testing/cas_kernel_fixture.h"

namespace {

class ExpressionTreeEntriesTest : public qvtest::CasEvaluationTest {
 protected:
  void SetUp() override {
    CasEvaluationTest::SetUp();
    McsInitArena();
  }
  // Prints the tree an expression holds, so the tests can compare readable text instead of nodes.
  static std::string Text(const QVExpression& e) {
    QVString out;
    e.GetText(&out, nullptr);
    return out.Text();
  }
};

TEST_F(ExpressionTreeEntriesTest, SubstitutesOnlyAVariable) {
  const QVExpression f("x^2+x", 0), x("x", 0), by("y+2", 0), two("2", 0);
  // The arguments are the tree, the variable to replace and its replacement, in that order. Both
  // places where x occurs must change.
  CasAppNode* tree = SubstituteVariable(f.GetTree(), x.GetTree(), by.GetTree());
  ASSERT_NE(tree, nullptr);
  QVExpression result;
  result.SetTree(tree);
  // Replaced as it is, not simplified again.
  EXPECT_EQ(Text(result), "(y+2)^2+(y+2)");
  // The original is left as it was.
  EXPECT_EQ(Text(f), "x^2+x");
  // What is to be replaced must be a variable: the number 2 gives no tree, although it does occur
  // in x^2+x. A null tree or a null replacement also gives nullptr.
  EXPECT_EQ(SubstituteVariable(f.GetTree(), two.GetTree(), by.GetTree()), nullptr);
  EXPECT_EQ(SubstituteVariable(nullptr, x.GetTree(), by.GetTree()), nullptr);
  EXPECT_EQ(SubstituteVariable(f.GetTree(), x.GetTree(), nullptr), nullptr);
}

// The answers are 0 for the same tree, 1 for different ones and 2 when either side holds no tree.
// Two numbers of different value count as different, not as undecided.
TEST_F(ExpressionTreeEntriesTest, CompareTreesAnswersSameDifferentOrUndecided) {
  const QVExpression a("x^2+1", 0), b("x^2+1", 0), c("x^3", 0), d("2", 0), e("3", 0);
  EXPECT_EQ(a.CompareTrees(b), 0);
  EXPECT_EQ(a.CompareTrees(c), 1);
  EXPECT_EQ(d.CompareTrees(e), 1);
  EXPECT_EQ(a.CompareTrees(QVExpression()), 2);
  EXPECT_EQ(QVExpression().CompareTrees(a), 2);
}

}  // namespace

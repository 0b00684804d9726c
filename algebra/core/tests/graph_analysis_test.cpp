// The graph windows' entries: explicit forms of typed relations, singular
// points of stored functions, the range test of points and the jumps of
// int and intg. Rows that need the solver (y=x^2, 2y=x, z=x+y, the pole of
// 1/(x-1)) wait for it.
#include "algebra/core/entries/points/graph_analysis.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "algebra/core/entries/expressions/qv_expression.h"
#include "numbers/obcd.h"
#include "storage/objects/qv_string.h"
#include "testing/bcd_literals.h"
#include "testing/cas_entry_fixture.h"

namespace {

using qvtest::Num;

class GraphAnalysisTest : public qvtest::CasEntryTest {
 protected:
  // The explicit form (calculator text), or "null".
  static std::string Explicit(const char* typed, uint32_t threeD = 0) {
    const char* text = CasSolveGraphRelation(typed, threeD);
    return text == nullptr ? "null" : text;
  }
  static std::string Text(const CasAppNode* tree) {
    if (tree == nullptr) return "null";
    QVExpression e;
    e.SetTree(CopyExprTreeWith(tree, CasAppHeapAlloc));
    QVString out;
    e.GetText(&out, nullptr);
    return out.Text();
  }
};

TEST_F(GraphAnalysisTest, ExplicitForms) {
  EXPECT_EQ(Explicit("y^2=x"), "null");
  EXPECT_EQ(Explicit("x*y=1"), "null");
  QVExpression product("x*y", 0);
  product.Evaluate();
  EXPECT_EQ(Explicit("x*y"), Text(product.GetTree()));
  EXPECT_EQ(Explicit("x^2"), "x^2");
  EXPECT_EQ(Explicit("x+("), "null");
}

TEST_F(GraphAnalysisTest, SingularPoints) {
  std::vector<uint8_t> square = Image("x^2");
  EXPECT_EQ(CasSingularPointsOfImage(square.data(), "x", 0), nullptr);
}

TEST_F(GraphAnalysisTest, SolutionInRange) {
  QVExpression one("{x=1}", 0);
  one.Evaluate();
  EXPECT_EQ(CasSolutionInRange(one.GetTree(), Num("2"), Num("0")), 1);
  EXPECT_EQ(CasSolutionInRange(one.GetTree(), Num("0"), Num("2")), 1);
  EXPECT_EQ(CasSolutionInRange(one.GetTree(), Num("1.5"), Num("3")), 0);
  QVExpression zero("{x=0}", 0);
  zero.Evaluate();
  EXPECT_EQ(CasSolutionInRange(zero.GetTree(), Num("0"), Num("-2")), 1);
}

TEST_F(GraphAnalysisTest, IntegerPartJumps) {
  std::vector<uint8_t> image = Image("int(x)+intg(2)+x");
  CasAppNode* parts = CasIntegerPartsOfImage(image.data(), "x", 0);
  EXPECT_EQ(Text(parts), "{int(x)}");
  EXPECT_EQ(CasIntegerPartJumps(parts, "x", Num("0.5"), Num("1.5")), 1);
  EXPECT_EQ(CasIntegerPartJumps(parts, "x", Num("0.2"), Num("0.7")), 0);
  FreeExprTreeWith(parts, CasAppHeapRelease);
  std::vector<uint8_t> plain = Image("x^2");
  EXPECT_EQ(CasIntegerPartsOfImage(plain.data(), "x", 0), nullptr);
}

}  // namespace

// nCr and nPr: the factorial's errors decide, lists go element by element,
// and Assistant mode shows the quotient of factorials without computing it.
#include "algebra/numbers/integers/combinations.h"

#include <string>

#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/shell_services.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "testing/cas_kernel_fixture.h"
#include "testing/cas_trees.h"

namespace {

using namespace qvtest;

class CombinationsTest : public CasEvaluationTest {
 protected:
  void TearDown() override {
    CasShellSetSetupFlag(5, 0);
    CasDisableAssistant();
    CasEvaluationTest::TearDown();
  }
};

TEST_F(CombinationsTest, AlgebraMode) {
  EXPECT_EQ(Shown([] { return CasEvalNCr(Node(kOpNCr, {Int(5), Int(2)})); }), "10");
  EXPECT_EQ(Shown([] { return CasEvalNPr(Node(kOpNPr, {Int(5), Int(2)})); }), "20");
  EXPECT_EQ(Shown([] { return CasEvalNCr(Node(kOpNCr, {Int(3), Int(5)})); }), "word(16)");
  EXPECT_EQ(Shown([] { return CasEvalNPr(Node(kOpNPr, {Int(-1), Int(0)})); }), "word(16)");
  EXPECT_EQ(Shown([] { return CasEvalNCr(Node(kOpNCr, {Node(kOpList, {Int(5), Int(6)}), Int(2)})); }), "op7(10,15)");
  EXPECT_EQ(Shown([] { return CasEvalNCr(Node(kOpNCr, {Node(kOpEqual, {Var("x"), Int(1)}), Int(2)})); }), "word(43)");
  EXPECT_EQ(Shown([] { return CasEvalNCr(Node(kOpNCr, {Int(5)})); }), "word(45)");
}

TEST_F(CombinationsTest, AssistantModeShowsTheQuotient) {
  CasEnableAssistant();
  CasShellSetSetupFlag(5, 1);
  // The denominator goes through the Assistant evaluation, which writes the
  // difference as a sum with a negated term; the numerator's factorial stays
  // as it was built.
  std::string ncr = Shown([] { return CasEvalNCr(Node(kOpNCr, {Int(5), Int(2)})); });
  EXPECT_EQ(ncr.rfind("op122(op33(5),", 0), 0u) << ncr;
  EXPECT_NE(ncr.find("op33((5+-2))"), std::string::npos) << ncr;
  EXPECT_EQ(Shown([] { return CasEvalNPr(Node(kOpNPr, {Int(5), Int(2)})); }), "op122(op33(5),op33((5+-2)))");
}

}  // namespace

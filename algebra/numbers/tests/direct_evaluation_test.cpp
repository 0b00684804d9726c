// Direct evaluation of application trees on OBCD numbers with the
// three-entry variable table, and the approximate form of an expression.
#include "algebra/numbers/expressions/direct_evaluation.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "algebra/core/runtime/result_codes.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "algebra/numbers/exact/approximate_form.h"
#include "numbers/obcd.h"
#include "numbers/obcd_value_text.h"
#include "platform/break_poll.h"
#include "testing/bcd_literals.h"
#include "testing/cas_kernel_fixture.h"
#include "testing/cas_trees.h"

namespace {

using namespace qvtest;

// Holds what outlives a single evaluation: the trees in the application heap, the variable table
// and the break poll. The table is reset before each test, the other two are cleaned up after it.
class DirectEvaluationTest : public CasEvaluationTest {
 protected:
  void SetUp() override {
    CasEvaluationTest::SetUp();
    ObcdBindingsReset();
  }
  // The break poll goes first, so that no later step runs under a pending break, and the trees are
  // released before the kernel fixture is taken down.
  void TearDown() override {
    platform::SetBreakPoll(nullptr);
    for (CasAppNode* t : trees_) FreeExprTreeWith(t, CasAppHeapRelease);
    CasEvaluationTest::TearDown();
  }
  // Builds a tree in the kernel heap, copies it into the application heap and then resets the
  // kernel heap. The copy must come before the reset, which drops the tree that make built. The
  // fixture keeps the copy and frees it, so a test must not.
  CasAppNode* App(CallRef<CasNode*> make) {
    CasAppNode* out = nullptr;
    EXPECT_EQ(KernelRaise([&] { out = CasTreeToAppHeap(make(), CasAppHeapAlloc); }), 0);
    CasHeapReset();
    trees_.push_back(out);
    return out;
  }
  std::string Value(const CasAppNode* tree) { return Text(ObcdEvaluateTree(tree)); }

  // The trees made by App, owned here until TearDown.
  std::vector<CasAppNode*> trees_;
};

TEST_F(DirectEvaluationTest, OneBoundVariable) {
  // Entry 0 binds x and the cleared entry 1 ends the table, so x·x + 1 gives 5 while y is not
  // found and gives error value 4.
  ObcdBindingSet(0, "x", Num("2"));
  ObcdBindingClear(1);
  EXPECT_EQ(Value(App([] { return Sum({Prod({Var("x"), Var("x")}), Int(1)}); })), "5E+0");
  EXPECT_EQ(Value(App([] { return Sum({Var("y"), Int(1)}); })), "err4");
  // A name is found only when both end together.
  EXPECT_EQ(Value(App([] { return Var("xy"); })), "err4");
  // Now one name is the beginning of the other, and each must still find its own value.
  ObcdBindingSet(1, "xy", Num("7"));
  EXPECT_EQ(Value(App([] { return Var("x"); })), "2E+0");
  EXPECT_EQ(Value(App([] { return Var("xy"); })), "7E+0");
}

TEST_F(DirectEvaluationTest, EightCharacterNames) {
  // The names agree in their first seven characters and the longer one comes first, so a search
  // that stopped comparing early would give 3 for both.
  ObcdBindingSet(0, "abcdefgh", Num("3"));
  ObcdBindingSet(1, "abcdefg", Num("4"));
  EXPECT_EQ(Value(App([] { return Var("abcdefgh"); })), "3E+0");
  EXPECT_EQ(Value(App([] { return Var("abcdefg"); })), "4E+0");
}

TEST_F(DirectEvaluationTest, ResetEndsTheTableAtEntryZero) {
  // The search ends at the first entry without a name. After the reset that is entry 0, so t in
  // entry 1 is out of reach even with its name put back. Binding s in entry 0 opens the way to it
  // again, and its old value 1 is still there. Entries therefore have to be filled from 0 without
  // gaps.
  ObcdBindingSet(1, "t", Num("1"));
  ObcdBindingsReset();
  ObcdBindingTable()[1].name[0] = 't';  // a later entry still holding a name
  EXPECT_EQ(Value(App([] { return Var("t"); })), "err4");
  ObcdBindingSet(0, "s", Num("1"));
  EXPECT_EQ(Value(App([] { return Var("t"); })), "1E+0");
}

TEST_F(DirectEvaluationTest, OpcodesAndFailures) {
  ObcdBindingSet(0, "x", Num("0.5"));
  EXPECT_EQ(Value(App([] { return Node(kOpSin, {Int(0)}); })), "0E+0");
  EXPECT_EQ(Value(App([] { return Pow(Int(2), Int(10)); })), "1.024E+3");
  EXPECT_EQ(Value(App([] { return Node(kOpFraction, {Int(1), Int(4)}); })), "2.5E-1");
  EXPECT_EQ(Value(App([] { return Node(kOpSubtraction, {Int(1), Var("x")}); })), "5E-1");
  EXPECT_EQ(Value(App([] { return Node(kOpNegation, {Var("x")}); })), "-5E-1");
  EXPECT_EQ(Value(App([] { return Node(kOpSquareRoot, {Int(16)}); })), "4E+0");
  // The integer part cuts towards zero: -2.5 gives -2, where rounding down would give -3.
  EXPECT_EQ(Value(App([] { return Node(kOpInt, {Real("-2.5")}); })), "-2E+0");
  // A list has no single numeric value, and as an operand it makes the whole sum fail with the
  // same error value.
  EXPECT_EQ(Value(App([] { return Node(kOpList, {Int(1), Int(2)}); })), "err4");
  EXPECT_EQ(Value(App([] { return Sum({Int(1), Node(kOpList, {Int(1)})}); })), "err4");
  EXPECT_EQ(Value(App([] { return Int(-123456789); })), "-1.23456789E+8");
  // The number layer's own error values pass through.
  const std::string divided = Value(App([] { return Node(kOpDivision, {Int(1), Int(0)}); }));
  EXPECT_EQ(divided.rfind("err", 0) == 0 || divided == "undef" || divided == "inf", true) << divided;
  // A null tree is answered with error value 4 instead of being followed.
  EXPECT_EQ(Text(ObcdEvaluateTree(nullptr)), "err4");
}

TEST_F(DirectEvaluationTest, BreakStopsWithErrorValueOne) {
  // The tree is built before the poll is installed, so that the break meets the evaluation and not
  // the building.
  CasAppNode* tree = App([] { return Sum({Int(1), Int(2)}); });
  platform::SetBreakPoll([]() -> uint32_t { return 1; });
  EXPECT_EQ(Value(tree), "err1");
}

TEST_F(DirectEvaluationTest, BigIntegersConvertOrGiveFour) {
  // The largest block a length byte can describe stays within the range.
  std::vector<uint8_t> block(2 + 255, 0xFF);
  // The first byte holds the flags, the second the length, and the magnitude follows. With 255
  // bytes of 0xFF the value is 256^255 - 1, about 10 to the power 614.1, hence the exponent 614.
  block[0] = 0;
  block[1] = 255;
  const OBCD huge = ObcdFromBigInt(reinterpret_cast<const BigInt*>(block.data()));
  EXPECT_EQ(BcdClassify(&huge), 4);
  EXPECT_EQ(BcdGetExponent(&huge), 614);
  block[0] = 0x08;  // the overflow state
  EXPECT_EQ(Text(ObcdFromBigInt(reinterpret_cast<const BigInt*>(block.data()))), "err4");
}

TEST_F(DirectEvaluationTest, ApproximateFormOfFractions) {
  CasAppNode* tree = App([] { return Sum({Frac(1, 4), Var("x")}); });
  // The approximate form is a new tree that belongs to the caller, so it is freed here, while the
  // fixture frees the source tree.
  CasAppNode* approx = ExprApproximateForm(tree);
  ASSERT_NE(approx, nullptr);
  // x is bound only after the form was made: the variable must have stayed in it, and the value is
  // 0.25 + 1.
  ObcdBindingSet(0, "x", Num("1"));
  EXPECT_EQ(Value(approx), "1.25E+0");
  FreeExprTreeWith(approx, CasAppHeapRelease);
}

// The value layer's services that the kernel installs with its heap.
TEST_F(DirectEvaluationTest, KernelServesTheValueLayer) {
  EXPECT_EQ(Text(ObcdFromExpressionText("1/4")), "2.5E-1");
  // Text that ends in the middle of an expression gives the undefined value, not a raise.
  EXPECT_EQ(Text(ObcdFromExpressionText("1+")), "undef");
  char text[kObcdTextSize];
  ObcdFormat(Num("1.5"), text);
  EXPECT_STREQ(text, "1.5");
  // The 3 counts digits after the point, and the last one is rounded: 3.14159 becomes 3.142.
  ObcdFormatRounded(Num("3.14159"), text, 3);
  EXPECT_STREQ(text, "3.142");
  ObcdFormatToWidth8(Num("2"), text);
  EXPECT_STREQ(text, "2");
}

}  // namespace

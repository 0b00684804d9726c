// select, cursor, move and insert on trees built by hand (the typed entry
// refuses select, cursor and move; they come from the editor).
#include "algebra/polynomial/rearranging/term_selection.h"

#include <functional>
#include <string>

#include "algebra/core/entries/apply_pass.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "algebra/core/runtime/shell_services.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "testing/cas_kernel_fixture.h"
#include "testing/cas_trees.h"

namespace {

using namespace qvtest;

// The wrapper is the marker that move looks for; its single operand is the part to be moved.
CasNode* Sel(CasNode* x) { return Node(kOpSelect, {x}); }
CasNode* Eq(CasNode* l, CasNode* r) { return Node(kOpEqual, {l, r}); }
CasNode* Less(CasNode* l, CasNode* r) { return Node(kOpLess, {l, r}); }
// The sign of k gives the direction, positive to the right. A size of 1 moves within the enclosing
// sum or product, and a size of 2 moves across the relation.
CasNode* Move(CasNode* e, int k) { return Node(kOpMove, {e, Int(k)}); }

class TermSelectionTest : public CasEvaluationTest {
 protected:
  // Undoes both settings made by Assistant before the base class tears down, so a test that turned
  // them on does not change the results of the next one. It runs after each test, whether or not
  // Assistant was called.
  void TearDown() override {
    CasShellSetSetupFlag(5, 0);
    CasDisableAssistant();
    CasEvaluationTest::TearDown();
  }
  static void Assistant() {
    CasEnableAssistant();
    CasShellSetSetupFlag(5, 1);
  }
  // Takes a builder so that the tree is made inside Shown, and calls CasMove directly. The
  // operands therefore reach the move in the order written, which the expected texts depend on.
  static std::string Moved(CallRef<CasNode*> e, int k) {
    return Shown([&] { return CasMove(Move(e(), k)); });
  }
};

TEST_F(TermSelectionTest, SelectAndCursor) {
  // Evaluation drops the marker and returns its evaluated operand, with the sum in its sorted
  // order.
  EXPECT_EQ(Shown([] { return CasEvaluate(Sel(Sum({Var("x"), Int(1)}))); }), "(1+x)");
  // A wrong number of operands gives word(45), here as for move and insert below.
  EXPECT_EQ(Shown([] { return CasSelect(Node(kOpSelect, {Var("a"), Var("b")})); }), "word(45)");
  // An empty cursor is worth 0, while one with an operand gives that operand back.
  EXPECT_EQ(Shown([] { return CasEvaluate(Node(kOpCursor, {})); }), "0");
  EXPECT_EQ(Shown([] { return CasCursor(Node(kOpCursor, {Var("y")})); }), "y");
}

TEST_F(TermSelectionTest, MoveWithinSumsAndProducts) {
  // A step of 1 carries the term to the far end, past both b and c, not just past its neighbour.
  // The sum is not sorted again afterwards, or the move would be lost.
  EXPECT_EQ(Moved([] { return Sum({Sel(Var("a")), Var("b"), Var("c")}); }, 1), "(b+c+a)");
  EXPECT_EQ(Moved([] { return Sum({Var("a"), Var("b"), Sel(Var("c"))}); }, -1), "(c+a+b)");
  EXPECT_EQ(Moved([] { return Prod({Sel(Var("a")), Var("b")}); }, 1), "(b*a)");
  // ±2 without a relation only removes the marker.
  EXPECT_EQ(Moved([] { return Sum({Sel(Var("a")), Var("b")}); }, 2), "(a+b)");
}

TEST_F(TermSelectionTest, MoveAcrossEquations) {
  // From a + b = c the term leaves the left side and is subtracted on the right, giving b = c − a.
  // The difference stays as an op121 node and is not simplified.
  EXPECT_EQ(Moved([] { return Eq(Sum({Sel(Var("a")), Var("b")}), Var("c")); }, 2), "op70(b,op121(c,a))");
  // When the marker covers the whole side, 0 is left in its place, so the relation keeps two
  // operands.
  EXPECT_EQ(Moved([] { return Eq(Sel(Var("x")), Var("y")); }, 2), "op70(0,op121(y,x))");
  EXPECT_EQ(Moved([] { return Eq(Var("x"), Sel(Var("y"))); }, -2), "op70(op121(x,y),0)");
  // The left side cannot move leftwards: only the marker goes.
  EXPECT_EQ(Moved([] { return Eq(Sel(Var("x")), Var("y")); }, -2), "op70(x,y)");
  EXPECT_EQ(Moved([] { return Eq(Var("x"), Sum({Var("y"), Sel(Var("z"))})); }, -2), "op70(op121(x,z),y)");
}

TEST_F(TermSelectionTest, MoveAcrossInequalities) {
  // A factor crosses as a division: 2x < 6 becomes x < 6/2, with the quotient left as an op122
  // node.
  EXPECT_EQ(Moved([] { return Less(Prod({Sel(Int(2)), Var("x")}), Int(6)); }, 2), "op71(x,op122(6,2))");
  // Dividing by a negative number turns the relation round: −2x < 6 becomes x > 6/(−2), so op71
  // changes to op72.
  EXPECT_EQ(Moved([] { return Less(Prod({Sel(Int(-2)), Var("x")}), Int(6)); }, 2), "op72(x,op122(6,-2))");
  EXPECT_EQ(Moved([] { return Less(Int(6), Prod({Sel(Int(-2)), Var("x")})); }, -2), "op72(op122(6,-2),x)");
  // A factor of unknown sign: only the marker is removed.
  EXPECT_EQ(Moved([] { return Node(kOpGreater, {Prod({Sel(Var("x")), Var("y")}), Int(0)}); }, 2), "op72((x*y),0)");
  // A term moved out of a sum keeps the direction.
  EXPECT_EQ(Moved([] { return Less(Sum({Var("x"), Sel(Int(-3))}), Int(5)); }, 2), "op71(x,op121(5,-3))");
}

// In both cases a sign or a reciprocal already belongs to the marked part, so the inverse
// operation cancels it: −a arrives on the other side as + a, and 1/y arrives as a factor y. No
// op121 or op122 node appears in the results.
TEST_F(TermSelectionTest, SignNormalisation) {
  // b + (-1)·select(a) = c: the marker takes the negated term, then moves.
  EXPECT_EQ(Moved([] { return Eq(Sum({Var("b"), Prod({Int(-1), Sel(Var("a"))})}), Var("c")); }, 2),
            "op70(b,(c+a))");
  // A held quotient is a product with the reciprocal: x/select(y) = z moves y over.
  EXPECT_EQ(Moved([] { return Eq(Node(kOpDivision, {Var("x"), Sel(Var("y"))}), Var("z")); }, 2), "op70(x,(z*y))");
}

TEST_F(TermSelectionTest, MoveErrors) {
  // The accepted steps are ±1 and ±2; 0, 3 and the fraction 1/2 give word(16).
  EXPECT_EQ(Moved([] { return Sum({Sel(Var("a")), Var("b")}); }, 0), "word(16)");
  EXPECT_EQ(Moved([] { return Sum({Sel(Var("a")), Var("b")}); }, 3), "word(16)");
  EXPECT_EQ(Shown([] { return CasMove(Node(kOpMove, {Sum({Sel(Var("a")), Var("b")}), Frac(1, 2)})); }), "word(16)");
  EXPECT_EQ(Shown([] { return CasMove(Node(kOpMove, {Sel(Var("a"))})); }), "word(45)");
  // Exactly one marker with an operand is needed, and it must sit inside something it can move in.
  // Two markers, none, a marker as the whole expression, and an empty marker all give word(43).
  EXPECT_EQ(Moved([] { return Sum({Sel(Var("a")), Sel(Var("b"))}); }, 1), "word(43)");
  EXPECT_EQ(Moved([] { return Sum({Var("a"), Var("b")}); }, 1), "word(43)");
  EXPECT_EQ(Moved([] { return Sel(Var("a")); }, 1), "word(43)");
  EXPECT_EQ(Moved([] { return Sum({Node(kOpSelect, {}), Var("b")}); }, 1), "word(43)");
  // A relation inside the marked part or on the opposite side is refused, since it cannot be added
  // to or subtracted from a side.
  EXPECT_EQ(Moved([] { return Eq(Sel(Less(Var("a"), Var("b"))), Var("c")); }, 2), "word(43)");
  EXPECT_EQ(Moved([] { return Eq(Sel(Var("a")), Less(Var("b"), Var("c"))); }, 2), "word(43)");
}

// apply hands move its arguments unevaluated and keeps the result as it is.
TEST_F(TermSelectionTest, MoveThroughApply) {
  EXPECT_EQ(Shown([] { return CasApplyPass(Node(kOpApply, {Move(Sum({Sel(Var("a")), Var("b"), Var("c")}), 1)})); }),
            "(b+c+a)");
  // The pass also finds an apply nested in a list and replaces it there with its result.
  EXPECT_EQ(Shown([] { return CasApplyPass(Node(kOpList, {Node(kOpApply, {Move(Sum({Sel(Var("a")), Var("b"), Var("c")}), 1)})})); }),
            "op7((b+c+a))");
}

TEST_F(TermSelectionTest, Insert) {
  auto insert = [](CasNode* e, int k, CasNode* v) { return CasInsert(Node(kOpInsert, {e, Int(k), v})); };
  // Operation 1 subtracts the value from both sides and evaluates them: x + 1 = 3 with 1 becomes x
  // = 2.
  EXPECT_EQ(Shown([&] { return insert(Eq(Sum({Var("x"), Int(1)}), Int(3)), 1, Int(1)); }), "op70(x,2)");
  // Operation 2 multiplies, and it accepts a plain expression as well as a relation.
  EXPECT_EQ(Shown([&] { return insert(Var("x"), 2, Int(3)); }), "(3*x)");
  EXPECT_EQ(Shown([&] { return insert(Var("x"), 5, Int(2)); }), "word(16)");
  // A list as the first operand gives word(43), and so does a relation as the inserted value in
  // the next case.
  EXPECT_EQ(Shown([&] { return insert(Node(kOpList, {Int(1), Int(2)}), 0, Int(1)); }), "word(43)");
  EXPECT_EQ(Shown([&] { return insert(Var("x"), 0, Eq(Var("a"), Int(1))); }), "word(43)");
  EXPECT_EQ(Shown([] { return CasInsert(Node(kOpInsert, {Var("x"), Int(1)})); }), "word(45)");
}

TEST_F(TermSelectionTest, InsertInAssistantModeKeepsTheStep) {
  Assistant();
  auto insert = [](CasNode* e, int k, CasNode* v) { return CasInsert(Node(kOpInsert, {e, Int(k), v})); };
  // The same call as in the previous test now keeps the inserted −1 visible on each side, so the
  // user sees the step before it is simplified.
  EXPECT_EQ(Shown([&] { return insert(Eq(Sum({Var("x"), Int(1)}), Int(3)), 1, Int(1)); }),
            "op70((x+1+-1),(3+-1))");
  // The trial turns < into >; the light division writes each side as a
  // product with the reciprocal, integers as an unreduced fraction.
  EXPECT_EQ(Shown([&] { return insert(Less(Node(kOpNegation, {Var("x")}), Int(2)), 3, Int(-1)); }),
            "op72((op120(x)*(-1^-1)),2/-1)");
  // The mode must still be on after both insertions, whatever the trial did with it in between.
  EXPECT_EQ(CasGetAssistantMode(), 1);
}

TEST_F(TermSelectionTest, NonAlgebraic) {
  EXPECT_EQ(KernelRaise([] {
              CasNode* list = Node(kOpList, {Int(1)});
              CasNode* eq = Eq(Var("x"), Int(1));
              CasNode* logic = Sum({Var("x"), Node(kOpAnd, {Var("a"), Var("b")})});
              EXPECT_EQ(CasIsNonAlgebraic(list), 1);
              EXPECT_EQ(CasIsNonAlgebraic(eq), 1);
              // The operand test lets a relation through although the general test counts it as
              // non-algebraic. This matches insert, which works on an equation but refuses one as
              // the inserted value.
              EXPECT_EQ(CasIsNonAlgebraicOperand(eq), 0);
              // The test looks below the root: an `and` in one term makes the whole sum
              // non-algebraic.
              EXPECT_EQ(CasIsNonAlgebraic(logic), 1);
              EXPECT_EQ(CasIsNonAlgebraic(Var("x")), 0);
            }),
            0);
}

}  // namespace

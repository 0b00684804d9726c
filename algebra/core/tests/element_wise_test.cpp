// Functions and operators applied element by element over lists and
// matrices and side by side over relations, and the argument screens that
// handlers run first.
#include <initializer_list>
#include <string>
#include <vector>

#include "algebra/core/tree/opcodes.h"

#include "algebra/core/evaluation/argument_screening.h"
#include "algebra/core/evaluation/element_wise.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "testing/cas_kernel_fixture.h"
#include "testing/cas_trees.h"

namespace {

using namespace qvtest;

CasNode* StringNode(const char* s) { return CasNewString(s); }

using Screen = int (*)(CasNode**);

// The tree of a case comes from a captureless lambda, as a plain function
// pointer (far less generated code than a std::function a case).
struct ScreenCase {
  const char* what;
  // A screen gets the address of the node pointer because it may put another tree in the node's
  // place. Screens with further parameters are wrapped in a captureless lambda to fit this type.
  Screen screen;
  CasNode* (*tree)();
  // 1 when the screen settled the node and left its result in the pointer, 0 when the handler has
  // to go on with it. Refusing and mapping both answer 1, so the expected text tells them apart.
  int answer;
  // Show's text of the tree after the screen. A result word reads word(n), where the labels below
  // tie 43 to Wrong Argument Type and 2 to Invalid Syntax; some opcodes show by number, as op7 for
  // a list and op129 for a matrix.
  const char* expected;
};

class ElementWiseTest : public CasEvaluationTest {
 protected:

  // Calls each screen directly on a newly built tree, with no CasEvaluate around it. A raised
  // error ends the whole table through ASSERT_EQ, while a wrong answer or text is reported and the
  // next case still runs.
  static void CheckScreens(std::initializer_list<ScreenCase> cases) {
    for (const ScreenCase& c : cases) {
      std::string shown;
      // No case expects -1, so an answer that was not set cannot pass for 0 or 1.
      int answer = -1;
      ASSERT_EQ(KernelRaise([&] {
                  CasNode* n = c.tree();
                  // The screen may replace n, so the text is taken from n after the call.
                  answer = c.screen(&n);
                  shown = Show(n);
                }),
                0)
          << c.what;
      EXPECT_EQ(answer, c.answer) << c.what;
      EXPECT_EQ(shown, c.expected) << c.what;
    }
  }
};

// Each element gets its own function node, which is then evaluated: exp over {1,2} becomes e and
// e^2. A matrix is a matrix node of row nodes, so sin goes down two levels. An empty list gives
// word(43), not an empty list.
TEST_F(ElementWiseTest, UnaryFunctionsMapOverListsAndMatrices) {
  CheckScreens({
      {"exp of a list (exp now evaluates to powers of e)", CasScreenUnary, [] { return Node(kOpExp, {List({Int(1), Int(2)})}); }, 1,
       "op7(e,(e^2))"},
      {"exp of an empty list", CasScreenUnary, [] { return Node(kOpExp, {List({})}); }, 1, "word(43)"},
      {"sin of a matrix", CasScreenUnary,
       [] { return Node(kOpSin, {Node(kOpMatrix, {Node(kOpMatrix, {Var("x"), Var("y")})})}); }, 1,
       "op129(op129(sin(x),sin(y)))"},
      {"a plain argument goes on", CasScreenUnary, [] { return Node(kOpSin, {Var("x")}); }, 0, "sin(x)"},
  });
}

// The same few trees go through different screens to show where these differ: a<b is refused by Eq
// and EqNe, but AllRelations turns it into sin(a)<sin(b). Result words differ too: word(9) takes
// the node's place unchanged, while NoRelation turns word(18) into word(43). In the last row the
// inverse opcode is handed in, and ln(exp(x)) becomes x.
TEST_F(ElementWiseTest, UnaryScreensRejectStringsTruthValuesAndRelationsAsTheirTablesSay) {
  auto eq = [] { return Node(kOpSin, {Node(kOpEqual, {Var("a"), Var("b")})}); };
  auto less = [] { return Node(kOpSin, {Node(kOpLess, {Var("a"), Var("b")})}); };
  auto notEqual = [] { return Node(kOpSin, {Node(kOpNotEqual, {Var("a"), Var("b")})}); };
  auto str = [] { return Node(kOpSin, {StringNode("ab")}); };
  CheckScreens({
      {"Eq: both sides of =", CasScreenUnaryEq, eq, 1, "op70(sin(a),sin(b))"},
      {"Eq: < refused", CasScreenUnaryEq, less, 1, "word(43)"},
      {"Eq: ≠ refused", CasScreenUnaryEq, notEqual, 1, "word(43)"},
      {"EqNe: both sides of ≠", CasScreenUnaryEqNe, notEqual, 1, "op174(sin(a),sin(b))"},
      {"EqNe: < refused", CasScreenUnaryEqNe, less, 1, "word(43)"},
      {"AllRelations: both sides of <", CasScreenUnaryAllRelations, less, 1, "op71(sin(a),sin(b))"},
      {"NoRelation: = refused", CasScreenUnaryNoRelation, eq, 1, "word(43)"},
      {"NoRelation: No Solution refused", CasScreenUnaryNoRelation,
       [] { return Node(kOpSin, {CasNewResultWord(18)}); }, 1, "word(43)"},
      {"Unary: a string is Wrong Argument Type", CasScreenUnary, str, 1, "word(43)"},
      {"Part: a string is Invalid Syntax", CasScreenUnaryPart, str, 1, "word(2)"},
      {"Loose: a string is Invalid Syntax", CasScreenUnaryLoose, str, 1, "word(2)"},
      {"Unary: TRUE in the tree", CasScreenUnary,
       [] { return Node(kOpSin, {Sum({Var("x"), CasNewNode(kOpTrue, 0)})}); }, 1, "word(43)"},
      {"Unary: and as argument", CasScreenUnary, [] { return Node(kOpSin, {Node(kOpAnd, {Var("a"), Var("b")})}); },
       1, "word(43)"},
      {"Part: and goes on", CasScreenUnaryPart, [] { return Node(kOpSin, {Node(kOpAnd, {Var("a"), Var("b")})}); },
       0, "sin(op75(a,b))"},
      {"Part: not refused", CasScreenUnaryPart, [] { return Node(kOpSin, {Node(kOpNot, {Var("a")})}); }, 1,
       "word(43)"},
      {"Loose: logic not tested", CasScreenUnaryLoose, [] { return Node(kOpSin, {Node(kOpNot, {Var("a")})}); },
       0, "sin(op77(a))"},
      {"an error word takes the node's place", CasScreenUnary, [] { return Node(kOpSin, {CasNewResultWord(9)}); },
       1, "word(9)"},
      {"Eq: f(g(x)) with g the inverse", [](CasNode** s) { return CasScreenInverseEq(s, kOpExp); },
       [] { return Node(kOpLn, {Node(kOpExp, {Var("x")})}); }, 1, "x"},
  });
}

TEST_F(ElementWiseTest, BinaryOperationsOverListsKeepTheNonListOperandInPlace) {
  // Two elements against three cannot be paired, so the whole sum becomes word(9), not a shorter
  // list.
  EXPECT_EQ(Shown([] { return CasEvaluate(Sum({List({Int(1), Int(2)}), List({Int(3), Int(4), Int(5)})})); }),
            "word(9)");
  EXPECT_EQ(Shown([] { return CasEvaluate(Sum({List({Int(1), Int(2)}), Int(10)})); }), "op7(11,12)");
  // Through an opcode that has no handler the operands' order shows: 10 stays left.
  EXPECT_EQ(Shown([] { return CasMapBinaryOverContainers(Node(kOpUnnamed177, {Int(10), List({Int(1), Int(2)})}), kOpList); }),
            "op7(op177(10,1),op177(10,2))");
  EXPECT_EQ(Shown([] { return CasMapBinaryOverContainers(Node(kOpUnnamed177, {List({Int(1), Int(2)}), Int(10)}), kOpList); }),
            "op7(op177(1,10),op177(2,10))");
  // Equal lengths are not enough: two empty lists give word(43), as the unary screen does for one.
  EXPECT_EQ(Shown([] { return CasMapBinaryOverContainers(Node(kOpUnnamed177, {List({}), List({})}), kOpList); }),
            "word(43)");
}

TEST_F(ElementWiseTest, LongerSumsCombineTheirListsFirst) {
  // The lists are added first, 1+3=4 and 2+4=6, and x then joins each element.
  EXPECT_EQ(Shown([] { return CasEvaluate(Sum({List({Int(1), Int(2)}), Var("x"), List({Int(3), Int(4)})})); }),
            "op7((4+x),(6+x))");
  EXPECT_EQ(Shown([] {
              // The lengths are 1, 2 and 1, so one mismatch among several lists is enough for
              // word(9).
              return CasDistributeOverContainers(
                  Node(kOpUnnamed177, {List({Int(1)}), Var("x"), List({Int(3), Int(4)}), List({Int(5)})}), kOpList);
            }),
            "word(9)");
  // A node without operands has nothing to combine and answers word(16).
  EXPECT_EQ(Shown([] { return CasDistributeOverContainers(Node(kOpUnnamed177, {}), kOpList); }), "word(16)");
}

// A zip hands the opcode all its arguments at once, one node for each position: the first takes 1,
// x and 3. Each argument keeps its place, so x stays in the middle.
TEST_F(ElementWiseTest, ZipBuildsOneNodeAnElementWithOtherArgumentsRepeated) {
  EXPECT_EQ(Shown([] {
              return CasZipContainerArgs(
                  Node(kOpUnnamed177, {List({Int(1), Int(2)}), Var("x"), List({Int(3), Int(4)})}), kOpList);
            }),
            "op7(op177(1,x,3),op177(2,x,4))");
  EXPECT_EQ(Shown([] {
              return CasZipContainerArgs(Node(kOpUnnamed177, {List({Int(1)}), Var("x"), List({Int(3), Int(4)})}), kOpList);
            }),
            "word(9)");
  // With no list among the arguments there is no length to go by, and the answer is the same
  // word(9) as for unequal lengths.
  EXPECT_EQ(Shown([] { return CasZipContainerArgs(Node(kOpUnnamed177, {Var("a"), Var("x"), Var("y")}), kOpList); }),
            "word(9)");
  EXPECT_EQ(Shown([] { return CasZipContainerArgs(Node(kOpUnnamed177, {List({}), Var("x"), List({})}), kOpList); }),
            "word(43)");
}

// The first number given to CasScreenBinary asks it to refuse a relation as first operand. With 1,
// 0 the power (a<b)^2 becomes word(43), while 2^(a<b) comes back unchanged with answer 0.
TEST_F(ElementWiseTest, BinaryScreens) {
  CheckScreens({
      {"a string is Invalid Syntax", [](CasNode** s) { return CasScreenBinary(s, 0, 0); },
       [] { return Node(kOpPower, {StringNode("a"), Int(2)}); }, 1, "word(2)"},
      {"a list goes element by element", [](CasNode** s) { return CasScreenBinary(s, 0, 0); },
       [] { return Node(kOpPower, {List({Int(2), Int(3)}), Int(2)}); }, 1, "op7(4,9)"},
      {"a relation first refused when asked", [](CasNode** s) { return CasScreenBinary(s, 1, 0); },
       [] { return Node(kOpPower, {Node(kOpLess, {Var("a"), Var("b")}), Int(2)}); }, 1, "word(43)"},
      {"a relation second allowed when not asked", [](CasNode** s) { return CasScreenBinary(s, 1, 0); },
       [] { return Node(kOpPower, {Int(2), Node(kOpLess, {Var("a"), Var("b")})}); }, 0,
       "(2^op71(a,b))"},
      {"NoRelation refuses a relation", CasScreenBinaryNoRelation,
       [] { return Node(kOpPower, {Int(2), Node(kOpEqual, {Var("a"), Var("b")})}); }, 1, "word(43)"},
      {"Eq applies to both sides", CasScreenBinaryEq,
       [] { return Node(kOpPower, {Node(kOpEqual, {Var("a"), Var("b")}), Int(2)}); }, 1,
       "op70((a^2),(b^2))"},
      {"an error word is passed on", [](CasNode** s) { return CasScreenBinary(s, 0, 0); },
       [] { return Node(kOpPower, {CasNewResultWord(9), Int(2)}); }, 1, "word(9)"},
  });
}

TEST_F(ElementWiseTest, SplittingRelationArgumentsFailsAndFreesOnAnInfinity) {
  ASSERT_EQ(KernelRaise([] {
              // Both outputs start as real nodes, so finding null after the failed split shows
              // that the call itself cleared them.
              CasNode* relation = Var("r");
              CasNode* rest = Var("s");
              CasNode* sum = Sum({Node(kOpLess, {Var("a"), Int(1)}), CasPlusInfinity(), Var("x")});
              auto keepFirst = [](CasNode* a, CasNode*) { return a; };
              EXPECT_EQ(CasSplitRelationArgs(sum, &relation, &rest, keepFirst), 0);
              EXPECT_EQ(relation, nullptr);
              EXPECT_EQ(rest, nullptr);
              sum = Sum({Node(kOpLess, {Var("a"), Int(1)}), Var("x")});
              EXPECT_EQ(CasSplitRelationArgs(sum, &relation, &rest, keepFirst), 1);
              EXPECT_EQ(Show(relation), "op71(a,1)");
              // The brackets show that the rest is still a sum node around its one term; a bare
              // variable would show as x.
              EXPECT_EQ(Show(rest), "(x)");
            }),
            0);
}

TEST_F(ElementWiseTest, SmallRelationHelpers) {
  // Mirroring gives the relation that holds once the sides are swapped: a<1 says the same as 1>a.
  // Equality is its own mirror.
  EXPECT_EQ(CasMirrorRelationOpcode(kOpLess), kOpGreater);
  EXPECT_EQ(CasMirrorRelationOpcode(kOpGreaterEqual), kOpLessEqual);
  EXPECT_EQ(CasMirrorRelationOpcode(kOpEqual), kOpEqual);
  ASSERT_EQ(KernelRaise([] {
              EXPECT_EQ(CasRelationDirection(Node(kOpLessEqual, {Var("a"), Int(1)})), -1);
              EXPECT_EQ(CasRelationDirection(Node(kOpGreater, {Var("a"), Int(1)})), 1);
              EXPECT_EQ(CasRelationDirection(Node(kOpEqual, {Var("a"), Int(1)})), 0);
              // The answer is the opcode of the inequality found, not its position among the
              // operands.
              EXPECT_EQ(CasFirstInequalityArg(Sum({Var("x"), Node(kOpGreaterEqual, {Var("a"), Int(1)})})),
                        kOpGreaterEqual);
              // A truth value held as a result word counts as well, even below a sum.
              EXPECT_EQ(CasHasTruthValue(Sum({Var("x"), CasNewResultWord(297)})), 1);
              CasNode* held = Sum({Var("x"), Node(kOpHeld, {Var("y")})});
              EXPECT_EQ(CasMarkFinalIfBinding(&held), 1);
              EXPECT_NE(held->flags & kCasFinal, 0);
            }),
            0);
}

}  // namespace

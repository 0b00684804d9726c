// Combination of two relations on one side, the comparison that decides
// relations, sameness of relations, normal forms of chains and the sorting
// of logical terms.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/numbers/relations/exclusive_or.h"
#include "algebra/numbers/relations/logical_operators.h"
#include "algebra/numbers/relations/relation_forms.h"
#include "algebra/polynomial/terms/integer_constants.h"
#include "testing/cas_kernel_fixture.h"
#include "testing/cas_trees.h"

namespace {

using qvtest::Int;
using qvtest::Node;
using qvtest::Pow;
using qvtest::Prod;
using qvtest::Show;
using qvtest::Sum;
using qvtest::Var;

using RelationCombinationTest = qvtest::CasEvaluationTest;

// Takes ownership of the tree: the text is read first, then the tree is freed, so a caller must
// not touch t afterwards. Comparing two such texts makes operand order and node shape part of what
// a test expects.
std::string ShownFreed(CasNode* t) {
  std::string s = Show(t);
  CasFreeTree(t);
  return s;
}

// Both operands become children of the new node, so freeing the root frees them too and an operand
// must not be reused elsewhere.
CasNode* RelNode(uint8_t op, CasNode* a, CasNode* b) { return Node(op, {a, b}); }
// Builds a fresh node per call. Sharing one x between two trees would free it twice.
CasNode* VarX() { return Var("x"); }
// A square root is the power v^(1/2), with an exact fraction as exponent.
CasNode* SqrtOf(int v) { return Pow(Int(v), qvtest::Frac(1, 2)); }

// One row of the and/or table. The combination takes over r1 and r2, which the test does not free,
// while want is freed when its text is made.
struct PairCase {
  bool conjunction;
  CasNode* r1;
  CasNode* r2;
  CasNode* want;
  const char* what;
};

// Rows with conjunction set go through CasAndOfRelations, the others through CasOrOfRelations.
// Where the bounds decide the outcome, one relation or a truth word is expected, otherwise an
// and/or node with both relations in their given order. In the row with -x<-5 the second relation
// is first turned into x>5, which cannot hold together with x<3, so the answer is false.
TEST_F(RelationCombinationTest, AndOrTables) {
  std::vector<PairCase> cases = {
      {true, RelNode(kOpLess, VarX(), Int(3)), RelNode(kOpLess, VarX(), Int(5)), RelNode(kOpLess, VarX(), Int(3)), "x<3 and x<5"},
      {true, RelNode(kOpLessEqual, VarX(), Int(2)), RelNode(kOpGreaterEqual, VarX(), Int(2)), RelNode(kOpEqual, VarX(), Int(2)), "x≤2 and x≥2"},
      {true, RelNode(kOpLess, VarX(), Int(2)), RelNode(kOpGreater, VarX(), Int(2)), CasNewResultWord(kCasResultFalse), "x<2 and x>2"},
      {true, RelNode(kOpEqual, VarX(), Int(1)), RelNode(kOpNotEqual, VarX(), Int(1)), CasNewResultWord(kCasResultFalse), "x=1 and x≠1"},
      {true, RelNode(kOpLess, VarX(), Int(3)), RelNode(kOpGreater, VarX(), Var("y")),
       Node(kOpAnd, {RelNode(kOpLess, VarX(), Int(3)), RelNode(kOpGreater, VarX(), Var("y"))}), "undecided bounds"},
      {true, RelNode(kOpLess, VarX(), Int(3)), RelNode(kOpLess, Prod({Int(-1), VarX()}), Int(-5)), CasNewResultWord(kCasResultFalse),
       "-x<-5 aligned to x>5"},
      {true, RelNode(kOpGreater, VarX(), Int(1)), RelNode(kOpGreater, VarX(), Int(3)), RelNode(kOpGreater, VarX(), Int(3)), "x>1 and x>3"},
      {true, RelNode(kOpLess, VarX(), Int(3)), RelNode(kOpEqual, VarX(), Int(1)), RelNode(kOpEqual, VarX(), Int(1)), "equation put first"},
      {true, RelNode(kOpNotEqual, VarX(), Int(2)), RelNode(kOpLessEqual, VarX(), Int(2)), RelNode(kOpLess, VarX(), Int(2)), "x≠2 and x≤2"},
      {true, RelNode(kOpEqual, VarX(), Var("y")), RelNode(kOpEqual, VarX(), Int(1)),
       Node(kOpAnd, {RelNode(kOpEqual, VarX(), Var("y")), RelNode(kOpEqual, VarX(), Int(1))}), "x=y and x=1 stays"},
      {false, RelNode(kOpLess, VarX(), Int(2)), RelNode(kOpGreater, VarX(), Int(2)), RelNode(kOpNotEqual, VarX(), Int(2)), "x<2 or x>2"},
      {false, RelNode(kOpLessEqual, VarX(), Int(2)), RelNode(kOpGreater, VarX(), Int(2)), CasNewResultWord(kCasResultTrue), "x≤2 or x>2"},
      {false, RelNode(kOpEqual, VarX(), Int(2)), RelNode(kOpLess, VarX(), Int(2)), RelNode(kOpLessEqual, VarX(), Int(2)), "x=2 or x<2"},
      {false, RelNode(kOpNotEqual, VarX(), Int(1)), RelNode(kOpGreater, VarX(), Int(0)), CasNewResultWord(kCasResultTrue), "x≠1 or x>0"},
      {false, RelNode(kOpNotEqual, VarX(), Int(1)), RelNode(kOpLess, VarX(), Int(0)), RelNode(kOpNotEqual, VarX(), Int(1)), "x≠1 or x<0"},
      {false, RelNode(kOpLess, VarX(), Int(1)), RelNode(kOpEqual, VarX(), Int(1)), RelNode(kOpLessEqual, VarX(), Int(1)), "x<1 or x=1"},
      {false, RelNode(kOpGreater, VarX(), Int(1)), RelNode(kOpGreater, VarX(), Int(3)), RelNode(kOpGreater, VarX(), Int(1)), "x>1 or x>3"},
      {false, RelNode(kOpLess, VarX(), Int(1)), RelNode(kOpGreater, VarX(), Int(3)),
       Node(kOpOr, {RelNode(kOpLess, VarX(), Int(1)), RelNode(kOpGreater, VarX(), Int(3))}), "a gap stays"},
  };
  for (PairCase& c : cases) {
    // The expected tree becomes text before the kernel call, so it is released even if the
    // assertion below ends the test.
    std::string want = ShownFreed(c.want);
    CasNode* got = nullptr;
    // KernelRaise answers 0 when the lambda ran through and the raised code otherwise. The result
    // leaves the lambda through got, which stays null after a raise.
    ASSERT_EQ(KernelRaise([&] { got = c.conjunction ? CasAndOfRelations(c.r1, c.r2) : CasOrOfRelations(c.r1, c.r2); }), 0);
    EXPECT_EQ(ShownFreed(got), want) << c.what;
  }
}

// Splitting and normalising differ in one point. The split of 1<x<3 keeps 1<x as written, while
// normalising also mirrors it to x>1, so that the variable stands on the left.
TEST_F(RelationCombinationTest, NormalFormsOfChainsAndIdentities) {
  CasNode* chain = RelNode(kOpLess, RelNode(kOpLess, Int(1), VarX()), Int(3));
  // The split consumes its argument, hence the copy; the original chain is used up by the
  // normalisation that follows.
  EXPECT_EQ(ShownFreed(CasSplitChainedInequality(CasCopyTree(chain))),
            ShownFreed(Node(kOpAnd, {RelNode(kOpLess, Int(1), VarX()), RelNode(kOpLess, VarX(), Int(3))})));
  EXPECT_EQ(ShownFreed(CasNormalizeRelation(chain)),
            ShownFreed(Node(kOpAnd, {RelNode(kOpGreater, VarX(), Int(1)), RelNode(kOpLess, VarX(), Int(3))})));
  // Identical sides settle the relation without knowing a: a=a is true and a≠a is false.
  EXPECT_EQ(ShownFreed(CasNormalizeRelation(RelNode(kOpEqual, Var("a"), Var("a")))), ShownFreed(CasNewResultWord(kCasResultTrue)));
  EXPECT_EQ(ShownFreed(CasNormalizeRelation(RelNode(kOpNotEqual, Var("a"), Var("a")))), ShownFreed(CasNewResultWord(kCasResultFalse)));
  EXPECT_EQ(ShownFreed(CasNormalizeRelation(RelNode(kOpLess, Int(2), VarX()))), ShownFreed(RelNode(kOpGreater, VarX(), Int(2))));
  std::string deep;
  // The deep variant keeps the or node and rewrites the relations below it: x+1<3 becomes x<2 and
  // 3<x becomes x>3.
  ASSERT_EQ(KernelRaise([&] {
              deep = ShownFreed(CasStandardizeRelationsDeep(
                  Node(kOpOr, {RelNode(kOpLess, Sum({VarX(), Int(1)}), Int(3)), RelNode(kOpLess, Int(3), VarX())})));
            }),
            0);
  EXPECT_EQ(deep, ShownFreed(Node(kOpOr, {RelNode(kOpLess, VarX(), Int(2)), RelNode(kOpGreater, VarX(), Int(3))})));
}

// Pins down the answer codes: 0 for equal, 1 when the first operand is greater, 2 when it is
// smaller and 3 when the order cannot be decided, as for x against 1.
TEST_F(RelationCombinationTest, CompareForRelation) {
  // Starts at a value that is none of the four answers, so a call that did not happen cannot pass
  // for a result.
  int c = -1;
  ASSERT_EQ(KernelRaise([&] {
              // No exact form settles this at a glance: √2+√3 is about 3.146 and √5 about 2.236,
              // so the first is greater and the answer is 1.
              CasNode* a = Sum({SqrtOf(2), SqrtOf(3)});
              CasNode* b = SqrtOf(5);
              c = CasCompareForRelation(a, b);
              CasFreeTree(a);
              CasFreeTree(b);
            }),
            0);
  EXPECT_EQ(c, 1) << "√2+√3 against √5";
  struct Case {
    CasNode* a;
    CasNode* b;
    int want;
  } cases[] = {{Int(1), Int(2), 2}, {VarX(), VarX(), 0}, {VarX(), Int(1), 3}, {Int(3), qvtest::Frac(5, 2), 1}};
  // The comparison leaves its operands alone, so both trees are freed here after the check.
  for (Case& k : cases) {
    ASSERT_EQ(KernelRaise([&] { c = CasCompareForRelation(k.a, k.b); }), 0);
    EXPECT_EQ(c, k.want);
    CasFreeTree(k.a);
    CasFreeTree(k.b);
  }
}

// Equivalence covers mirrored sides, a constant moved across and a different order of and
// operands. It does not cover scaling: x<1 and 2x<2 have the same solutions, yet the answer is 0.
// Strict and non-strict forms differ as well.
TEST_F(RelationCombinationTest, RelationsEquivalent) {
  struct Case {
    CasNode* a;
    CasNode* b;
    int want;
  } cases[] = {
      {RelNode(kOpLess, VarX(), Int(1)), RelNode(kOpGreater, Int(1), VarX()), 1},
      {RelNode(kOpEqual, Sum({VarX(), Int(-1)}), Int(0)), RelNode(kOpEqual, Int(1), VarX()), 1},
      {RelNode(kOpLess, VarX(), Int(1)), RelNode(kOpLess, Prod({Int(2), VarX()}), Int(2)), 0},
      {RelNode(kOpLess, VarX(), Int(1)), RelNode(kOpLessEqual, VarX(), Int(1)), 0},
      {Node(kOpAnd, {RelNode(kOpLess, VarX(), Int(1)), RelNode(kOpEqual, Var("y"), Int(2))}),
       Node(kOpAnd, {RelNode(kOpEqual, Var("y"), Int(2)), RelNode(kOpGreater, Int(1), VarX())}), 1},
  };
  for (Case& k : cases) {
    int got = -1;
    ASSERT_EQ(KernelRaise([&] { got = CasRelationsEquivalent(k.a, k.b); }), 0);
    // The failure message prints both trees, so they may be freed only after this line.
    EXPECT_EQ(got, k.want) << Show(k.a) << " against " << Show(k.b);
    CasFreeTree(k.a);
    CasFreeTree(k.b);
  }
}

// With k running over all integers, 2πk and 2π(k+1) describe the same values, so a and b match.
// Family c uses πk, which has twice as many members as 2πk, and a change of factor is not a shift.
TEST_F(RelationCombinationTest, ConstnFamiliesMatchUpToAShift) {
  int shifted = -1, scaled = -1;
  ASSERT_EQ(KernelRaise([&] {
              // k and pi serve as templates. The relations get copies, which lets the loop at the
              // end free all five trees independently.
              CasNode* k = CasNewConstn(0);
              CasNode* pi = Node(kOpPi, {});
              CasNode* a = RelNode(kOpEqual, VarX(), Prod({Int(2), CasCopyTree(pi), CasCopyTree(k)}));
              CasNode* b = RelNode(kOpEqual, VarX(), Prod({Int(2), CasCopyTree(pi), Sum({CasCopyTree(k), Int(1)})}));
              CasNode* c = RelNode(kOpEqual, VarX(), Prod({CasCopyTree(pi), CasCopyTree(k)}));
              shifted = CasConstnRelationsMatch(a, b);
              scaled = CasConstnRelationsMatch(c, a);
              for (CasNode* n : {k, pi, a, b, c}) CasFreeTree(n);
            }),
            0);
  EXPECT_EQ(shifted, 1);
  EXPECT_EQ(scaled, 0);
}

// The same pair of column matrices is refused outside solve and split into equations inside it, so
// the evaluation context alone makes the difference.
TEST_F(RelationCombinationTest, ColumnMatricesOnlyInsideSolve) {
  // A column is a matrix whose rows are matrices with one element.
  auto column = [](CasNode* p, CasNode* q) { return Node(kOpMatrix, {Node(kOpMatrix, {p}), Node(kOpMatrix, {q})}); };
  CasNode* a = column(Int(1), Int(2));
  CasNode* b = column(VarX(), Var("y"));
  // The check does not consume its operands: a and b are passed again below and freed at the end
  // of the test.
  CasNode* outside = CasCheckComparableOperands(a, b);
  EXPECT_TRUE(CasResultWordHasCode(outside, kCasErrWrongArgumentType));
  CasFreeTree(outside);
  std::string inside;
  ASSERT_EQ(KernelRaise([&] {
              // The context is set just for this call. Inside it the columns pair up element by
              // element, giving the list {1=x, 2=y}.
              CasSetEvaluationContext(kCasSolveArgContext, 1);
              inside = ShownFreed(CasCheckComparableOperands(a, b));
              // Cleared before leaving, so that the number-against-list check below runs outside
              // solve again.
              CasClearSolveArgContext();
            }),
            0);
  EXPECT_EQ(inside, ShownFreed(Node(kOpList, {RelNode(kOpEqual, Int(1), VarX()), RelNode(kOpEqual, Int(2), Var("y"))})));
  // A number against a list is refused with the same error code as the two matrices outside solve.
  CasNode* list = Node(kOpList, {Int(1)});
  CasNode* one = Int(1);
  CasNode* refused = CasCheckComparableOperands(one, list);
  EXPECT_TRUE(CasResultWordHasCode(refused, kCasErrWrongArgumentType));
  for (CasNode* n : {a, b, list, one, refused}) CasFreeTree(n);
}

// Classification flattens nested xor nodes into lists by kind and returns how many negations it
// met, counting a not and a TRUE as one each.
TEST_F(RelationCombinationTest, ClassifyLogicalTerms) {
  CasXorTerms terms;
  int count = -1;
  // (x<1 xor not(y=2)) xor ((x>0 and x<3) xor TRUE), and a plain term z.
  CasNode* term = Node(kOpXor, {Node(kOpXor, {RelNode(kOpLess, VarX(), Int(1)), Node(kOpNot, {RelNode(kOpEqual, Var("y"), Int(2))})}),
                                Node(kOpXor, {Node(kOpAnd, {RelNode(kOpGreater, VarX(), Int(0)), RelNode(kOpLess, VarX(), Int(3))}),
                                              Node(kOpTrue, {})})});
  // Both calls fill the same lists. The first adds 2 to the count, one for the not around y=2 and
  // one for TRUE; the plain z adds 0 and lands in rest.
  ASSERT_EQ(KernelRaise([&] {
              count = CasClassifyLogicalTerms(term, &terms);
              count += CasClassifyLogicalTerms(Var("z"), &terms);
            }),
            0);
  EXPECT_EQ(count, 2) << "one not and one TRUE";
  // These are x<1 and y=2, the latter stored without its not.
  EXPECT_EQ(terms.relations.size(), 2u);
  // x>0 and x<3 bound the same variable, so the pair is kept as one chain and the list of general
  // and terms stays empty.
  EXPECT_EQ(terms.chains.size(), 1u);
  EXPECT_EQ(terms.ands.size(), 0u);
  EXPECT_EQ(terms.rest.size(), 1u) << "TRUE is counted, not kept";
  // The test does not free term itself; what the lists hold is released here.
  CasFreeXorTerms(&terms);
}

// Shows the list (freed) as one list node.
std::string ShownList(std::vector<CasNode*> list) {
  // The list node takes over the elements, so the caller's vector holds dangling pointers once
  // this returns.
  CasNode* node = Node(kOpList, {});
  for (CasNode* n : list) node = CasAppendArg(node, n);
  return ShownFreed(node);
}

// A new inequality goes behind the inequalities already present and ahead of the equations:
// inserting x>0 into {x<1, x=5} gives {x<1, x>0, x=5}.
TEST_F(RelationCombinationTest, InsertRelationKeepsInequalitiesFirst) {
  std::vector<CasNode*> list = {RelNode(kOpLess, VarX(), Int(1)), RelNode(kOpEqual, VarX(), Int(5))};
  CasInsertRelation(&list, RelNode(kOpGreater, VarX(), Int(0)));
  EXPECT_EQ(ShownList(list), ShownFreed(Node(kOpList, {RelNode(kOpLess, VarX(), Int(1)), RelNode(kOpGreater, VarX(), Int(0)),
                                                        RelNode(kOpEqual, VarX(), Int(5))})));
  // A list of equations takes an inequality in front; a list of chains
  // (no plain inequality in it) takes a new one at its end.
  std::vector<CasNode*> equations = {RelNode(kOpEqual, VarX(), Int(5))};
  CasInsertRelation(&equations, RelNode(kOpLess, VarX(), Int(1)));
  EXPECT_EQ(ShownList(equations), ShownFreed(Node(kOpList, {RelNode(kOpLess, VarX(), Int(1)), RelNode(kOpEqual, VarX(), Int(5))})));
  std::vector<CasNode*> chains = {Node(kOpAnd, {RelNode(kOpGreater, VarX(), Int(0)), RelNode(kOpLess, VarX(), Int(3))})};
  // Here the new entry is itself a chain, and it lands behind the existing one.
  CasInsertRelation(&chains, Node(kOpAnd, {RelNode(kOpGreater, VarX(), Int(5)), RelNode(kOpLess, VarX(), Int(7))}));
  EXPECT_EQ(ShownList(chains),
            ShownFreed(Node(kOpList, {Node(kOpAnd, {RelNode(kOpGreater, VarX(), Int(0)), RelNode(kOpLess, VarX(), Int(3))}),
                                      Node(kOpAnd, {RelNode(kOpGreater, VarX(), Int(5)), RelNode(kOpLess, VarX(), Int(7))})})));
  // A simple interval chain needs both bounds on the same variable. 0<x<3 qualifies; x>0 and y<3
  // does not.
  CasNode* chain = Node(kOpAnd, {RelNode(kOpGreater, VarX(), Int(0)), RelNode(kOpLess, VarX(), Int(3))});
  EXPECT_TRUE(CasIsSimpleIntervalChain(chain));
  CasNode* mixed = Node(kOpAnd, {RelNode(kOpGreater, VarX(), Int(0)), RelNode(kOpLess, Var("y"), Int(3))});
  EXPECT_FALSE(CasIsSimpleIntervalChain(mixed));
  CasFreeTree(chain);
  CasFreeTree(mixed);
}

}  // namespace

namespace {

// A 3,000-deep and/or nesting ends in "Insufficient Memory" (4), not in a
// stack overflow.
TEST_F(RelationCombinationTest, DeepNestingEndsInCode4) {
  int code = KernelRaise([] {
    CasNode* t = RelNode(kOpLess, VarX(), Int(0));
    // Odd steps wrap in and, even steps in or, so neighbouring levels differ in opcode and each
    // pass adds one level. After i=1 the tree is (x<0 or y>0) and y>1. The loop itself does not
    // recurse.
    for (int i = 0; i < 3000; ++i) t = Node(i % 2 ? kOpAnd : kOpOr, {t, RelNode(kOpGreater, Var("y"), Int(i))});
    // When the negation raises, control leaves the lambda and the code becomes the return value of
    // KernelRaise.
    CasFreeTree(CasNegateLogical(t));
  });
  EXPECT_EQ(code, 4);
}

}  // namespace

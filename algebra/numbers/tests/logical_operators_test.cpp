// and, or and xor on condition trees: the pair codes, the solver's joins,
// the kept or-step case, the xor pass budget and the depth guard.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

#include "algebra/core/input/argument_lists.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/numbers/relations/exclusive_or.h"
#include "algebra/numbers/relations/logical_operators.h"
#include "algebra/polynomial/solve/solve_methods.h"
#include "testing/cas_kernel_fixture.h"
#include "testing/cas_trees.h"

namespace {

using qvtest::Int;
using qvtest::Node;
using qvtest::Show;
using qvtest::Var;

using LogicalOperatorsTest = qvtest::CasEvaluationTest;

CasNode* Rel(uint8_t op, const char* v, int k) { return Node(op, {Var(v), Int(k)}); }

std::string ShowAndFree(CasNode* t) {
  std::string s = Show(t);
  CasFreeTree(t);
  return s;
}

TEST_F(LogicalOperatorsTest, PairCodes) {
  struct Case {
    bool andKind;
    CasNode* r1;
    CasNode* r2;
    int code;
    CasNode* want;
  } const cases[] = {
      {true, Rel(kOpLess, "x", 3), Rel(kOpLess, "x", 5), 2, Rel(kOpLess, "x", 3)},
      {true, Rel(kOpLess, "x", 5), Rel(kOpLess, "x", 3), 4, Rel(kOpLess, "x", 3)},
      {true, Rel(kOpLess, "x", 3), Rel(kOpLess, "x", 3), 3, Rel(kOpLess, "x", 3)},
      {true, Rel(kOpLess, "x", 2), Rel(kOpGreater, "x", 2), 1, CasNewResultWord(kCasResultFalse)},
      {true, Rel(kOpLessEqual, "x", 2), Rel(kOpGreaterEqual, "x", 2), 5, Rel(kOpEqual, "x", 2)},
      {true, Rel(kOpLess, "x", 3), Rel(kOpGreater, "y", 0), 0, Node(kOpAnd, {Rel(kOpLess, "x", 3), Rel(kOpGreater, "y", 0)})},
      {false, Rel(kOpLess, "x", 2), Rel(kOpGreater, "x", 2), 5, Rel(kOpNotEqual, "x", 2)},
      {false, Rel(kOpLessEqual, "x", 2), Rel(kOpGreater, "x", 2), 1, CasNewResultWord(kCasResultTrue)},
      {false, Rel(kOpLess, "x", 3), Rel(kOpLess, "x", 5), 2, Rel(kOpLess, "x", 5)},
      {false, Rel(kOpEqual, "x", 2), Rel(kOpLess, "x", 2), 5, Rel(kOpLessEqual, "x", 2)},
  };
  for (const Case& c : cases) {
    std::string want = ShowAndFree(c.want);
    int code = -1;
    std::string got = Shown([&] { return c.andKind ? CasAndPairStep(c.r1, c.r2, &code) : CasOrPairStep(c.r1, c.r2, &code); });
    EXPECT_EQ(got, want) << Show(c.r1) << (c.andKind ? " and " : " or ") << Show(c.r2);
    EXPECT_EQ(code, c.code) << Show(c.r1) << (c.andKind ? " and " : " or ") << Show(c.r2);
    CasFreeTree(c.r1);
    CasFreeTree(c.r2);
  }
}

// r or (c1 and c2) where r or c1 merges (x<2 or x>2 is x≠2) and r or c2 does
// not combine: the pair stays, since it is (r or c1) and (r or c2).
TEST_F(LogicalOperatorsTest, OrStepKeepsThePairWhenOnlyOneSideMerges) {
  auto make = [] { return Node(kOpAnd, {Rel(kOpGreater, "x", 2), Rel(kOpGreater, "y", 0)}); };
  std::string want = ShowAndFree(Node(kOpOr, {Rel(kOpLess, "x", 2), make()}));
  EXPECT_EQ(Shown([&] { return CasLogicalOr(Rel(kOpLess, "x", 2), make()); }), want);
}

TEST_F(LogicalOperatorsTest, SolverJoins) {
  // a = a is true and drops out; a ≠ a is false.
  EXPECT_EQ(Shown([] { return CasSolveConditionsAnd(Node(kOpEqual, {Var("a"), Var("a")}), Rel(kOpLess, "x", 1)); }),
            ShowAndFree(Rel(kOpLess, "x", 1)));
  EXPECT_EQ(Shown([] { return CasSolveConditionsAnd(Rel(kOpLess, "x", 1), Node(kOpNotEqual, {Var("a"), Var("a")})); }),
            ShowAndFree(CasNewResultWord(kCasResultFalse)));
  // A FALSE node second goes on to the buckets, whose fold ends with it.
  EXPECT_EQ(Shown([] { return CasSolveConditionsAnd(Rel(kOpLess, "x", 1), Node(kOpFalse, {})); }), ShowAndFree(Node(kOpFalse, {})));
  // Number op variable is turned round; intervals merge.
  EXPECT_EQ(Shown([] { return CasSolveConditionsOr(Node(kOpLess, {Int(2), Var("x")}), Rel(kOpEqual, "x", 2)); }),
            ShowAndFree(Rel(kOpGreaterEqual, "x", 2)));
  EXPECT_EQ(Shown([] { return CasSolveConditionsAnd(Rel(kOpGreater, "x", 1), Rel(kOpLess, "x", 0)); }),
            ShowAndFree(CasNewResultWord(kCasResultFalse)));
}

TEST_F(LogicalOperatorsTest, DeepNestingEndsInInsufficientMemory) {
  for (uint8_t op : {kOpAnd, kOpOr, kOpXor}) {
    int raised = KernelRaise([op] {
      CasNode* deep = Var("a");
      for (int i = 0; i < 3000; ++i) deep = Node(op, {deep, Var(i % 2 ? "b" : "c")});
      CasNode* r = op == kOpXor ? CasLogicalXor(deep, Var("z")) : op == kOpAnd ? CasLogicalAnd(deep, Var("z")) : CasLogicalOr(deep, Var("z"));
      CasFreeTree(r);
    });
    EXPECT_EQ(raised, kCasErrInsufficientMemory) << int(op);
  }
}

// The truth of a condition of variables, and, or, xor, not, TRUE and FALSE.
bool Truth(CasNode* t, const std::map<std::string, bool>& at) {
  switch (t->opcode) {
    case kOpVariable: return at.at(reinterpret_cast<const char*>(CasVariableName(t)));
    case kOpTrue: return true;
    case kOpFalse: return false;
    case kOpResultWord: return CasResultWordHasCode(t, kCasResultTrue) != 0;
    case kOpNot: return !Truth(CasGetArg(t, 0), at);
    case kOpAnd: return Truth(CasGetArg(t, 0), at) && Truth(CasGetArg(t, 1), at);
    case kOpOr: return Truth(CasGetArg(t, 0), at) || Truth(CasGetArg(t, 1), at);
    case kOpXor: return Truth(CasGetArg(t, 0), at) != Truth(CasGetArg(t, 1), at);
    default: ADD_FAILURE() << "unexpected " << Show(t); return false;
  }
}

// Sixty terms (a_i and b_i) xor a_i, each of which takes one pass to
// rewrite, and not c for an owed true: the passes run out before the
// rewriting ends, and the true is absorbed after the budget. The answer
// keeps the meaning of the chain.
TEST_F(LogicalOperatorsTest, XorPassBudgetKeepsTheMeaning) {
  std::vector<std::string> names;
  auto chain = [&names] {
    CasNode* t = Node(kOpNot, {Var("c")});
    for (int i = 0; i < 60; ++i) {
      std::string a = "a" + std::to_string(i);
      std::string b = "b" + std::to_string(i);
      t = Node(kOpXor, {t, Node(kOpXor, {Node(kOpAnd, {Var(a.c_str()), Var(b.c_str())}), Var(a.c_str())})});
    }
    return t;
  };
  for (int i = 0; i < 60; ++i) {
    names.push_back("a" + std::to_string(i));
    names.push_back("b" + std::to_string(i));
  }
  names.push_back("c");
  EXPECT_EQ(KernelRaise([&] {
              CasNode* typed = chain();
              CasNode* split = typed;
              CasNode* a = CasCopyTree(CasGetArg(split, 0));
              CasNode* b = CasCopyTree(CasGetArg(split, 1));
              CasNode* result = CasLogicalXor(a, b);
              std::mt19937 rng(35);
              for (int round = 0; round < 200; ++round) {
                std::map<std::string, bool> at;
                for (const std::string& n : names) at[n] = (rng() & 1) != 0;
                ASSERT_EQ(Truth(result, at), Truth(typed, at)) << "round " << round;
              }
              CasFreeTree(result);
              CasFreeTree(typed);
            }),
            0);
}

}  // namespace

// Expansion: products distributed over sums, powers of sums multiplied out
// within their bounds, the expansion passes and the expand command.
#include <functional>
#include <string>

#include "algebra/core/tree/opcodes.h"

#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/runtime/kernel_state.h"
#include "algebra/core/tree/expression_node.h"
#include "testing/cas_kernel_fixture.h"
#include "testing/cas_trees.h"

namespace {

using namespace qvtest;

// Checks expansion at two levels: through the expand command on an evaluated tree, and by calling
// the single passes directly. The direct calls often work on unevaluated trees, so their results
// can keep the order in which a tree was built. CasExpandTree depends on the expansion mode, which
// those tests set inside the same lambda just before the call. Results are compared as printed
// text, where opNN stands for an operator by its opcode number.
CasNode* XPlusOne() { return Sum({Var("x"), Int(1)}); }

class ExpansionTest : public CasEvaluationTest {
 protected:

  // The expand command applied to the evaluated tree.
  static std::string Expanded(CallRef<CasNode*> make) {
    // Evaluation comes first, so an expected string reflects both steps and cannot tell which of
    // them simplified a term.
    return Shown([&] { return CasApplyOperator(Node(kOpExpand, {CasEvaluate(make())})); });
  }
};

// Two sums of two terms give four products, with the later factor printed first. A zero factor
// gives a plain 0 rather than a sum of zero terms, and two factors without a sum are simply
// multiplied.
TEST_F(ExpansionTest, ExpandProductDistributesEitherSum) {
  EXPECT_EQ(Shown([] { return CasExpandProduct(Sum({Var("a"), Var("b")}), Sum({Var("c"), Var("d")})); }),
            "((d*b)+(d*a)+(c*b)+(c*a))");
  EXPECT_EQ(Shown([] { return CasExpandProduct(Int(0), Sum({Var("c"), Var("d")})); }), "0");
  EXPECT_EQ(Shown([] { return CasExpandProduct(Var("a"), Var("b")); }), "(b*a)");
}

TEST_F(ExpansionTest, FactorChainStopsAtZero) {
  EXPECT_EQ(Shown([] {
              // The list node only serves to obtain the chain of cells that the routine takes. The
              // zero sits between two sums, so the whole product must collapse to 0 whatever
              // follows it.
              CasNode* holder = Node(kOpList, {Sum({Var("a"), Int(1)}), Int(0), Sum({Var("b"), Int(1)})});
              return CasExpandFactorChain(CasArgsToCells(holder));
            }),
            "0");
  EXPECT_EQ(Shown([] {
              CasNode* holder = Node(kOpList, {Sum({Var("a"), Int(1)}), Int(2)});
              return CasExpandFactorChain(CasArgsToCells(holder));
            }),
            "(2+(2*a))");
}

// The base is built as x+1 but prints as 1+x because Expanded evaluates it first.
TEST_F(ExpansionTest, ExpandCommandMultipliesOutPowersWithinTheirBound) {
  EXPECT_EQ(Expanded([] { return Pow(XPlusOne(), Int(2)); }), "(1+(2*x)+(x^2))");
  EXPECT_EQ(Expanded([] { return Pow(XPlusOne(), Int(0)); }), "1");
  // 300 is beyond the binomial rule: the power is evaluated as it is.
  EXPECT_EQ(Expanded([] { return Pow(XPlusOne(), Int(300)); }), "((1+x)^300)");
  // A negative exponent: the expansion of the positive power, inverted.
  EXPECT_EQ(Expanded([] { return Pow(XPlusOne(), Int(-2)); }), "((1+(2*x)+(x^2))^-1)");
}

// 5/2 splits into 2 + 1/2: the square is multiplied out and the root of the sum stays as a factor.
// For x^(1/2) the whole part is 0, so nothing is split off.
TEST_F(ExpansionTest, FractionExponentsSplitIntoAnExpandedWholePowerAndARoot) {
  EXPECT_EQ(Shown([] {
              CasSetExpansionMode(1);
              return CasExpandTree(Pow(XPlusOne(), Frac(5, 2)));
            }),
            "((1+(2*x)+(x^2))*((1+x)^1/2))");
  EXPECT_EQ(Shown([] {
              CasSetExpansionMode(1);
              return CasExpandTree(Pow(Var("x"), Frac(1, 2)));
            }),
            "(x^1/2)");
  // In mode 2 only non-negative integer powers are expanded.
  EXPECT_EQ(Shown([] {
              // The base still reads x+1 here, the order it was built in, which shows that the
              // power was left untouched.
              CasSetExpansionMode(2);
              return CasExpandTree(Pow(XPlusOne(), Frac(5, 2)));
            }),
            "((x+1)^5/2)");
}

// Exactly one operand may hold: (not a and b) or (a and not b).
TEST_F(ExpansionTest, XorBecomesAnOrOfTwoAnds) {
  EXPECT_EQ(Expanded([] { return Node(kOpXor, {Var("a"), Var("b")}); }), "op76(op75(op77(a),b),op75(a,op77(b)))");
}

TEST_F(ExpansionTest, SmallSumPowerTable) {
  struct Row {
    int terms;
    int exponent;
    int small;
  };
  // Rows come mostly in pairs around a limit. Two terms to the 14th expand to 15 terms and pass,
  // to the 15th they would give 16 and fail; five terms squared also give 15. The size of the
  // result is not the only test: six terms to the power 1 are refused, and so is a negative
  // exponent.
  const Row rows[] = {{2, 14, 1}, {2, 15, 0}, {3, 4, 1}, {3, 5, 0}, {4, 2, 1},
                      {4, 3, 0},  {5, 2, 1},  {6, 1, 0}, {2, -1, 0}};
  // A row may have at most as many terms as there are names here, since the loop below indexes
  // this array without a check.
  static const char* const kNames[] = {"a", "b", "c", "d", "f", "g"};
  for (const Row& r : rows) {
    ASSERT_EQ(KernelRaise([&] {
                CasNode* sum = Sum({});
                for (int i = 0; i < r.terms; ++i) CasAppendArg(sum, Var(kNames[i]));
                CasNode* power = Pow(sum, Int(r.exponent));
                EXPECT_EQ(CasIsSmallSumPower(power), r.small) << r.terms << " terms, exponent " << r.exponent;
                // The search must also find the power when it is one factor inside a product, with
                // the same answer as for the power alone.
                EXPECT_EQ(CasHasSmallSumPower(Prod({Var("z"), power})), r.small);
              }),
              0);
  }
}

TEST_F(ExpansionTest, LogarithmsUnderFullExpansion) {
  // Sets the mode in the same call that expands. The argument is built by the caller, inside the
  // lambda given to Shown.
  auto full = [](CasNode* x) { return [x] { CasSetExpansionMode(1); return CasExpandTree(x); }; };
  EXPECT_EQ(Shown([&] { return full(Node(kOpLn, {Int(1)}))(); }), "0");
  EXPECT_EQ(Shown([&] { return full(Node(kOpLn, {Int(0)}))(); }), "word(251)");
  // Integers split over the primes up to 251; a factor above them (or what
  // is left after them) stays inside one logarithm.
  struct Case {
    const char* what;
    CasNode* (*make)();
    const char* shown;
  };
  // Prime exponents become coefficients: 12 = 2^2 * 3, and the 4 in the denominator of 3/4 gives
  // -2. 141494 = 2 * 70747, where 70747 = 263 * 269 is not split further. With base 3 first, 18 =
  // 3^2 * 2 gives 2 plus the logarithm of 2.
  const Case cases[] = {
      {"ln(12)", [] { return Node(kOpLn, {Int(12)}); }, "((2*op19(2))+op19(3))"},
      {"ln(3/4)", [] { return Node(kOpLn, {Frac(3, 4)}); }, "((-2*op19(2))+op19(3))"},
      {"ln(514)", [] { return Node(kOpLn, {Int(514)}); }, "(op19(2)+op19(257))"},
      {"ln(257)", [] { return Node(kOpLn, {Int(257)}); }, "op19(257)"},
      {"ln(7)", [] { return Node(kOpLn, {Int(7)}); }, "op19(7)"},
      {"ln(2*263*269)", [] { return Node(kOpLn, {Int(141494)}); }, "(op19(2)+op19(70747))"},
      {"log(200)", [] { return Node(kOpLog, {Int(200)}); }, "((3*op20(2))+(2*op20(5)))"},
      {"log(100)", [] { return Node(kOpLog, {Int(100)}); }, "2"},
      {"log(3, 18)", [] { return Node(kOpLog, {Int(3), Int(18)}); }, "(2+op20(3,2))"},
  };
  for (const Case& c : cases) EXPECT_EQ(Shown([&] { return full(c.make())(); }), c.shown) << c.what;
  // Outside mode 1 a logarithm is left alone.
  EXPECT_EQ(Shown([] { CasSetExpansionMode(2); return CasExpandTree(Node(kOpLn, {Frac(3, 4)})); }), "op19(3/4)");
}

TEST_F(ExpansionTest, PassesOverProductsAndSumTerms) {
  EXPECT_EQ(Shown([] { return CasExpandProductsOfSums(CasEvaluate(Prod({Var("a"), XPlusOne()})), 0); }),
            "(a+(a*x))");
  // keepSmaller refuses a distribution that grows the tree.
  EXPECT_EQ(Shown([] {
              return CasExpandProductsOfSums(CasEvaluate(Prod({Sum({Var("a"), Var("b")}), Sum({Var("c"), Var("d")})})),
                                             1);
            }),
            "((d+c)*(b+a))");
  // The terms of the expanded square join the outer sum beside y instead of staying a nested sum.
  EXPECT_EQ(Shown([] {
              return CasExpandSumTerms(CasEvaluate(Sum({Pow(XPlusOne(), Int(2)), Var("y")})));
            }),
            "(1+y+(2*x)+(x^2))");
  // Given an equation, the pass works on the sum inside its left side and keeps the equation
  // around it.
  EXPECT_EQ(Shown([] {
              return CasExpandSumTerms(Node(kOpEqual, {Sum({Prod({Var("a"), XPlusOne()}), Int(1)}), Var("y")}));
            }),
            "op70((1+a+(a*x)),y)");
  EXPECT_EQ(Shown([] { return CasEvaluateExpanded(Prod({Int(3), XPlusOne()})); }), "(3+(3*x))");
  // Nothing in this test sets a mode, so the expanded evaluation above must not leave one behind
  // for later calls.
  EXPECT_EQ(CasGetExpansionMode(), 0u);
}

// A list is expanded inside each element and stays a list. With three arguments the command is not
// carried out and comes back as it was given.
TEST_F(ExpansionTest, ListsExpandElementByElementAndTwoArgumentsByTheVariable) {
  EXPECT_EQ(Expanded([] { return Node(kOpList, {Pow(XPlusOne(), Int(2)), Prod({Var("a"), XPlusOne()})}); }),
            "op7((1+(2*x)+(x^2)),(a+(a*x)))");
  EXPECT_EQ(Shown([] {
              return CasApplyOperator(Node(kOpExpand, {CasEvaluate(Pow(XPlusOne(), Int(2))), Var("x")}));
            }),
            "(1+(2*x)+(x^2))");
  EXPECT_EQ(Shown([] { return CasApplyOperator(Node(kOpExpand, {Var("x"), Var("y"), Var("z")})); }),
            "op61(x,y,z)");
}

TEST_F(ExpansionTest, BadInputEndsInAnErrorCode) {
  // 3000 nested products: the walk's depth bound answers 4.
  int code = KernelRaise([] {
    CasNode* tree = Var("x");
    // Each round wraps the tree in a sum and a product, so the depth grows by two levels, to about
    // 6000.
    for (int i = 0; i < 3000; ++i) tree = Prod({Sum({tree, Int(1)}), Var("y")});
    CasSetExpansionMode(1);
    CasExpandTree(tree);
  });
  // The expanded tree is never looked at; the code with which the lambda ended is the whole
  // result.
  EXPECT_EQ(code, 4);
}

}  // namespace

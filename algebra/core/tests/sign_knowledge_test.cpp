// Sign knowledge: positivity and negativity from structure, assumptions and
// numeric values; realness in Real and Complex mode; real and imaginary parts.
#include <initializer_list>
#include <string>

#include "algebra/core/tree/opcodes.h"

#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "testing/cas_kernel_fixture.h"
#include "testing/cas_trees.h"

namespace {

using namespace qvtest;

// Runs the sign and realness predicates on small expression trees and compares their integer
// answers with expected ones. Most tests hand a table of cases to one checker, which sets the
// kernel complex flag, builds the tree and calls the predicate inside KernelRaise, so a kernel
// error shows up as a nonzero code with the case's label. Trees stay as built unless a case calls
// CasEvaluate, so the order of terms and factors is part of what is tested. An answer of 0 means
// the property is not established, which is weaker than its opposite being true.
CasNode* Assumed(const char* name, uint8_t attributes) {
  CasNode* v = Var(name);
  // This assignment replaces the whole attribute set, so the variable carries just the assumption
  // passed in.
  CasVariableAttributes(v) = attributes;
  return v;
}
// The real part comes first; Complex(0, 1) is the imaginary unit used in the tests below.
CasNode* Complex(int32_t re, int32_t im) { return Node(kOpComplex, {Int(re), Int(im)}); }

using Predicate = int (*)(const CasNode*);

// The tree of a case comes from a captureless lambda, as a plain function
// pointer (far less generated code than a std::function a case).
struct Case {
  const char* what;
  Predicate test;
  // Runs inside KernelRaise once the complex flag is set. It can capture nothing, which is why the
  // tests declare their shared builders static constexpr.
  CasNode* (*tree)();
  int expected;
};

class SignKnowledgeTest : public CasEvaluationTest {
 protected:

  // complexFlag: the kernel complex flag (0 Real mode, 1 Complex mode).
  static void Check(std::initializer_list<Case> cases, uint32_t complexFlag) {
    // A raised error fails the ASSERT and leaves Check, skipping the rest of that table, while a
    // wrong answer is reported and the next case still runs.
    for (const Case& c : cases) {
      // No table expects -1, so a leftover start value cannot pass for an answer.
      int answer = -1;
      ASSERT_EQ(KernelRaise([&] {
                  // Must precede c.tree(), because some builders call CasEvaluate and the
                  // predicate itself depends on the mode.
                  CasSetKernelComplexFlag(complexFlag);
                  answer = c.test(c.tree());
                }),
                0)
          << c.what;
      EXPECT_EQ(answer, c.expected) << c.what;
    }
  }
};

// Three sources of a sign meet here. Assumptions settle x·y with x > 0 and y < 0; structure
// settles x + 2, where both terms are positive; and a numeric value settles 2 - sqrt(2), about
// 0.586, whose terms have opposite signs. The variable z has no assumption and gives 0.
TEST_F(SignKnowledgeTest, SignsFromAssumptionsAndStructure) {
  static constexpr auto x = [] { return Assumed("x", kCasVarPositive); };
  static constexpr auto y = [] { return Assumed("y", kCasVarNegative); };
  Check({{"x·y negative", CasIsNegative, [] { return Prod({x(), y()}); }, 1},
         {"x·y not positive", CasIsPositive, [] { return Prod({x(), y()}); }, 0},
         {"x + 2 positive", CasIsPositive, [] { return Sum({x(), Int(2)}); }, 1},
         {"y - 3 negative", CasIsNegative, [] { return Sum({y(), Int(-3)}); }, 1},
         {"an unknown variable", CasIsPositive, [] { return Var("z"); }, 0},
         {"pi positive", CasIsPositive, [] { return CasPi(); }, 1},
         {"pi not negative", CasIsNegative, [] { return CasPi(); }, 0},
         {"-1/2 negative", CasIsNegative, [] { return Frac(-1, 2); }, 1},
         {"0 not positive", CasIsPositive, [] { return Int(0); }, 0},
         {"a constant power by its value", CasIsPositive, [] { return CasEvaluate(Pow(Int(2), Frac(1, 2))); }, 1},
         {"2 - sqrt(2) positive by its value", CasIsPositive,
          [] { return CasEvaluate(Sum({Int(2), Prod({Int(-1), Pow(Int(2), Frac(1, 2))})})); }, 1},
         {"x^3 with x negative", CasIsNegative, [] { return Pow(y(), Int(3)); }, 1},
         {"a positive base to any power in Real mode", CasIsPositive, [] { return Pow(x(), Var("t")); }, 1},
         {"a positive base to 1/3", CasIsPositive, [] { return Pow(x(), Frac(1, 3)); }, 1},
         {"+infinity", CasIsPositive, [] { return CasPlusInfinity(); }, 1},
         {"-infinity", CasIsNegative, [] { return CasMinusInfinity(); }, 1}},
        0);
}

// x^2 and abs(x) can be zero, so alone they are not positive. After a first term of 1 they cannot
// pull the sum down to zero, and the sum is positive. The mirrored case -1 - x^2 is negative in
// the same way. With x^2 in front the answer is 0, although the sum has the same value, so
// reordering these terms changes the expected result.
TEST_F(SignKnowledgeTest, EvenPowersArePositiveOnlyAfterTheFirstTermOfASum) {
  static constexpr auto x2 = [] { return Pow(Var("x"), Int(2)); };
  Check({{"x^2 alone", CasIsPositive, x2, 0},
         {"1 + x^2 in Real mode", CasIsPositive, [] { return Sum({Int(1), x2()}); }, 1},
         {"x^2 + 1 (x^2 first)", CasIsPositive, [] { return Sum({x2(), Int(1)}); }, 0},
         {"-1 - x^2 negative", CasIsNegative, [] { return Sum({Int(-1), Prod({Int(-1), x2()})}); }, 1},
         {"1 + abs(x)", CasIsPositive, [] { return Sum({Int(1), Node(kOpAbs, {Var("x")})}); }, 1},
         {"abs(x) alone", CasIsPositive, [] { return Node(kOpAbs, {Var("x")}); }, 0}},
        0);
  // In Complex mode a square need not be at least zero: with x = i, 1 + x^2 is 0.
  Check({{"1 + x^2 in Complex mode", CasIsPositive, [] { return Sum({Int(1), x2()}); }, 0}}, 1);
}

TEST_F(SignKnowledgeTest, SinAndCosCarryTheirSignMarkers) {
  Check({{"marked positive", CasIsPositive,
          [] {
            CasNode* s = Node(kOpSin, {Var("x")});
            // The marker is added by OR, keeping the other flags of the node. Nothing is known
            // about x, so the answer 1 can come only from this bit; the unmarked sine below gives
            // 0.
            s->flags |= 0x10;
            return s;
          },
          1},
         {"marked negative", CasIsNegative,
          [] {
            CasNode* s = Node(kOpCos, {Var("x")});
            s->flags |= 0x20;
            return s;
          },
          1},
         {"unmarked", CasIsPositive, [] { return Node(kOpSin, {Var("x")}); }, 0}},
        0);
}

// The range tests need a constant: pi and e, about 2.718, lie above 1, and 1/sqrt(2) is about
// 0.707. The interval excludes 0, and a plain variable gives 0 even for a range question.
TEST_F(SignKnowledgeTest, RealPartsKnownSignsAndRangesOfConstants) {
  Check({{"2 + 3i has a positive real part", CasHasPositiveRealPart, [] { return Complex(2, 3); }, 1},
         {"-2 + 3i has a negative real part", CasHasNegativeRealPart, [] { return Complex(-2, 3); }, 1},
         {"x^(1/2) with x unknown", CasHasPositiveRealPart, [] { return Pow(Var("x"), Frac(1, 2)); }, 1},
         {"1/2 between 0 and 1", CasIsBetweenZeroAndOne, [] { return Frac(1, 2); }, 1},
         {"0 not between 0 and 1", CasIsBetweenZeroAndOne, [] { return Int(0); }, 0},
         {"pi above 1", CasIsAboveOne, [] { return CasPi(); }, 1},
         {"e not between 0 and 1", CasIsBetweenZeroAndOne, [] { return CasEuler(); }, 0},
         {"1/sqrt(2) between 0 and 1", CasIsBetweenZeroAndOne,
          [] { return CasEvaluate(Pow(Int(2), Frac(-1, 2))); }, 1},
         {"a variable is no constant", CasIsAboveOne, [] { return Var("x"); }, 0}},
        0);
  // Starts at a value that is neither status expected below, so the check for 0 proves that
  // CasKnownSign wrote it.
  int status = -1;
  ASSERT_EQ(KernelRaise([&] {
              EXPECT_EQ(CasKnownSign(Assumed("x", kCasVarNegative), &status), -1);
              EXPECT_EQ(CasKnownSign(Frac(-1, 2), &status), -1);
              EXPECT_EQ(status, 0);
              // The returned 0 is no sign here: 1 + i has none, and status 1 says so. Callers have
              // to read both values.
              EXPECT_EQ(CasKnownSign(Complex(1, 1), &status), 0);
              EXPECT_EQ(status, 1);
              EXPECT_EQ(Show(CasSignumOfKnownSign(Node(kOpSignum, {CasPi()}))), "1");
              // With no known sign the signum stays in place; Show prints it by its opcode number.
              EXPECT_EQ(Show(CasSignumBySignKnowledge(Node(kOpSignum, {Var("x")}))), "op15(x)");
            }),
            0);
}

// In Real mode an odd denominator gives a real root: (-8)^(1/3) is -2 and (-8)^(2/3) is 4, while
// the square root has no real value. Complex mode takes the principal cube root, about 1 + 1.732i,
// so the same tree becomes non-real.
TEST_F(SignKnowledgeTest, OddRootsOfNegativeNumbersAreRealOnlyInRealMode) {
  static constexpr auto cube = [] { return Pow(Int(-8), Frac(1, 3)); };
  static constexpr auto twoThirds = [] { return Pow(Int(-8), Frac(2, 3)); };
  static constexpr auto half = [] { return Pow(Int(-8), Frac(1, 2)); };
  Check({{"(-8)^(1/3)", CasIsNonReal, cube, 0},
         {"(-8)^(2/3)", CasIsNonReal, twoThirds, 0},
         {"(-8)^(1/2)", CasIsNonReal, half, 1},
         {"(-8)^2", CasIsNonReal, [] { return Pow(Int(-8), Int(2)); }, 0}},
        0);
  Check({{"(-8)^(1/3) in Complex mode", CasIsNonReal, cube, 1}}, 1);
}

// Arguments are chosen on both sides of each real domain: above 0 for ln, -1 to 1 for arcsin, from
// 1 upwards for arccosh. The sine case shows that a non-real argument makes the enclosing function
// non-real, and the sum shows that a variable without assumptions does not count as non-real.
TEST_F(SignKnowledgeTest, FunctionsOutsideTheirRealDomain) {
  Check({{"ln(-2)", CasIsNonReal, [] { return Node(kOpLn, {Int(-2)}); }, 1},
         {"ln(2)", CasIsNonReal, [] { return Node(kOpLn, {Int(2)}); }, 0},
         {"arcsin(2)", CasIsNonReal, [] { return Node(kOpArcSin, {Int(2)}); }, 1},
         {"arcsin(1/2)", CasIsNonReal, [] { return Node(kOpArcSin, {Frac(1, 2)}); }, 0},
         {"arccosh(0.5)", CasIsNonReal, [] { return Node(kOpArcCosh, {Real("0.5")}); }, 1},
         {"arccosh(2)", CasIsNonReal, [] { return Node(kOpArcCosh, {Int(2)}); }, 0},
         {"a complex number", CasIsNonReal, [] { return Complex(1, 2); }, 1},
         {"ln(-2) inside sin", CasIsNonReal, [] { return Node(kOpSin, {Node(kOpLn, {Int(-2)})}); }, 1},
         {"a real sum", CasIsNonReal, [] { return Sum({Var("x"), Int(2)}); }, 0},
         {"Non-Real in Calc", CasIsNonReal, [] { return Node(kOpResultWord, {Int(17)}); }, 1}},
        0);
}

TEST_F(SignKnowledgeTest, RealAndImaginaryParts) {
  EXPECT_EQ(Shown([] { return CasImagPart(Complex(3, 4)); }), "4");
  EXPECT_EQ(Shown([] { return CasRealPart(Complex(3, 4)); }), "3");
  // A variable without assumptions is treated as real, so x·i splits into real part 0 and
  // imaginary part x.
  EXPECT_EQ(Shown([] { return CasImagPart(CasEvaluate(Prod({Var("x"), Complex(0, 1)}))); }), "x");
  EXPECT_EQ(Shown([] { return CasRealPart(CasEvaluate(Prod({Var("x"), Complex(0, 1)}))); }), "0");
  EXPECT_EQ(Shown([] { return CasImagPart(CasEvaluate(Sum({Var("x"), Int(2)}))); }), "0");
  // Evaluation puts the number first, hence (2+x) for a sum built as x + 2.
  EXPECT_EQ(Shown([] { return CasRealPart(CasEvaluate(Sum({Var("x"), Int(2)}))); }), "(2+x)");
  EXPECT_EQ(Shown([] { return CasImagPart(Var("x")); }), "0");
  EXPECT_EQ(Shown([] { return CasImagPart(CasEvaluate(Sum({Var("x"), Prod({Var("y"), Complex(0, 1)})}))); }), "y");
}

TEST_F(SignKnowledgeTest, DeepNestingEndsInInsufficientMemory) {
  for (Predicate test : {CasIsPositive, CasIsNegative, CasIsNonReal}) {
    int code = KernelRaise([&] {
      CasNode* tree = Var("x");
      // Each pass wraps the tree in 1 + 2·tree and adds two levels, a sum and a product, so x ends
      // 6000 levels below the root.
      for (int i = 0; i < 3000; ++i) tree = Sum({Int(1), Prod({Int(2), tree})});
      test(tree);
    });
    // The predicate's answer is discarded; what counts is that the excessive depth ends in a
    // raised code.
    EXPECT_EQ(code, 4);
  }
}

}  // namespace

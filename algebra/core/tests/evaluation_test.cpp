// Trees evaluated through the opcode dispatch: sums, products, powers,
// infinities, containers and relations, in Real and in Complex mode.
#include <initializer_list>
#include <string>

#include "algebra/core/tree/constants.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "algebra/core/runtime/kernel_state.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/runtime/shell_services.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "testing/cas_kernel_fixture.h"
#include "testing/cas_trees.h"

namespace {

using namespace qvtest;

// The tree of a case comes from a captureless lambda: a plain function
// pointer costs the test far less generated code than a std::function each.
struct EvalCase {
  const char* what;
  CasNode* (*tree)();
  // Show's text, in which operand order counts: a+b may come back as (b+a). inf(1), inf(-1) and
  // inf(0) are the positive, the negative and the unsigned infinity, word(251) is Undefined, and a
  // number with an E part is a decimal approximation.
  const char* expected;
};

// For cases in which the evaluator itself has to reduce, move a sign or meet a zero denominator.
CasNode* Fraction(int32_t n, int32_t d) { return Node(kOpFraction, {Int(n), Int(d)}); }  // not reduced
CasNode* NegOf(CasNode* x) { return Prod({Int(-1), x}); }
// A quotient is a product with a power of -1, so x/x in the cases is x * x^-1.
CasNode* Inv(CasNode* x) { return Pow(x, Int(-1)); }
CasNode* Matrix(std::initializer_list<CasNode*> rows) { return Node(kOpMatrix, rows); }
// Builds the same opcode as Matrix: a matrix is a kOpMatrix node whose arguments are kOpMatrix
// rows. The two names just keep the levels apart in the cases.
CasNode* Row(std::initializer_list<CasNode*> items) { return Node(kOpMatrix, items); }

class EvaluationTest : public CasKernelTest {
 protected:
  // Resets flags and kernel state before every test, so that what one test leaves behind, such as
  // the power-to-one mark, does not change the results of the next.
  void SetUp() override {
    CasKernelTest::SetUp();
    CasResetDefaultSetupFlags();
    CasInitKernelFlags();
    CasKernelReset();
  }
  void TearDown() override {
    CasResetDefaultSetupFlags();
    CasKernelTest::TearDown();
  }

  // Error words are ordinary results here: a case that expects word(43) must still finish with
  // code 0. After a raise the text stays empty, both checks report the case, and the loop goes on.
  static void Check(std::initializer_list<EvalCase> cases) {
    for (const EvalCase& c : cases) {
      std::string shown;
      int code = KernelRaise([&] { shown = Show(CasEvaluate(c.tree())); });
      EXPECT_EQ(code, 0) << c.what;
      EXPECT_EQ(shown, c.expected) << c.what;
    }
  }
};

// Like terms join by adding their coefficients: x/2 + x/2 has 1/2+1/2=1, and a coefficient of 1 is
// dropped. Numbers cancel across nested sums too, as 1 and -1 in y+(1+x)-1. One decimal is enough
// to turn pi into a decimal as well.
TEST_F(EvaluationTest, SumsCombineLikeTermsAndFoldNumbers) {
  Check({
      {"0 + x", [] { return Sum({Int(0), Var("x")}); }, "x"},
      {"x + 0", [] { return Sum({Var("x"), Int(0)}); }, "x"},
      {"2x + 3x", [] { return Sum({Prod({Int(2), Var("x")}), Prod({Int(3), Var("x")})}); }, "(5*x)"},
      {"x + x", [] { return Sum({Var("x"), Var("x")}); }, "(2*x)"},
      {"x - x", [] { return Sum({Var("x"), NegOf(Var("x"))}); }, "0"},
      {"3 + x + 2", [] { return Sum({Int(3), Var("x"), Int(2)}); }, "(5+x)"},
      {"nested sums flatten", [] { return Sum({Var("y"), Sum({Int(1), Var("x")}), Int(-1)}); }, "(y+x)"},
      {"pi + 1.5 approximates", [] { return Sum({CasPi(), Real("1.5")}); }, "4.64159265358979E+0"},
      {"x/2 + x/2", [] { return Sum({Prod({Frac(1, 2), Var("x")}), Prod({Frac(1, 2), Var("x")})}); }, "x"},
  });
}

// Equal bases add their exponents, so 2^(1/2) * 2^(1/2) is 2^1. Equal exponents multiply the
// bases: 2^(1/2) * 8^(1/2) is 16^(1/2), which is 4. A minus comes out of (-a-b) when another
// factor stands beside it, but -1 times a lone sum is multiplied into its terms.
TEST_F(EvaluationTest, ProductsMergeFactorsAndRadicals) {
  Check({
      {"x * x", [] { return Prod({Var("x"), Var("x")}); }, "(x^2)"},
      {"x^2 * x^-2", [] { return Prod({Pow(Var("x"), Int(2)), Pow(Var("x"), Int(-2))}); }, "1"},
      {"x^2 * x", [] { return Prod({Pow(Var("x"), Int(2)), Var("x")}); }, "(x^3)"},
      {"2^(1/2) 3^(1/2)", [] { return Prod({Pow(Int(2), Frac(1, 2)), Pow(Int(3), Frac(1, 2))}); }, "(6^1/2)"},
      {"2^(1/2) 8^(1/2)", [] { return Prod({Pow(Int(2), Frac(1, 2)), Pow(Int(8), Frac(1, 2))}); }, "4"},
      {"2^(1/2) 2^(1/2)", [] { return Prod({Pow(Int(2), Frac(1, 2)), Pow(Int(2), Frac(1, 2))}); }, "2"},
      {"(-a-b) c pulls the sign", [] { return Prod({Sum({NegOf(Var("a")), NegOf(Var("b"))}), Var("c")}); },
       "(-1*c*(b+a))"},
      {"coefficient 1/2 stays first", [] { return Prod({Var("x"), Frac(1, 2), Var("y")}); }, "(1/2*y*x)"},
      {"x / x", [] { return Prod({Var("x"), Inv(Var("x"))}); }, "1"},
      {"0 * x", [] { return Prod({Int(0), Var("x")}); }, "0"},
      {"-1 * (a + b) distributes", [] { return Prod({Int(-1), Sum({Var("a"), Var("b")})}); },
       "((-1*b)+(-1*a))"},
  });
}

// A product with 0 is not always 0: an infinity among the factors makes it Undefined, even with x
// beside it. For a power to plus infinity the base decides: 2 grows to infinity, 1/2 shrinks to 0,
// 1 stays 1, and x gives Undefined because its size is not known.
TEST_F(EvaluationTest, InfinitiesAndUndefined) {
  Check({
      {"0 * inf", [] { return Prod({Int(0), CasPlusInfinity()}); }, "word(251)"},
      {"inf - inf", [] { return Sum({CasPlusInfinity(), CasMinusInfinity()}); }, "word(251)"},
      {"inf + 5", [] { return Sum({CasPlusInfinity(), Int(5)}); }, "inf(1)"},
      {"inf + inf", [] { return Sum({CasPlusInfinity(), CasPlusInfinity()}); }, "inf(1)"},
      {"-2 * inf", [] { return Prod({Int(-2), CasPlusInfinity()}); }, "inf(-1)"},
      {"0 * inf * x", [] { return Prod({Int(0), CasPlusInfinity(), Var("x")}); }, "word(251)"},
      {"inf * pi", [] { return Prod({CasPlusInfinity(), CasPi()}); }, "inf(1)"},
      {"Undefined absorbs a sum", [] { return Sum({CasNewResultWord(251), Var("x")}); }, "word(251)"},
      {"an error word replaces the sum", [] { return Sum({Var("x"), CasNewResultWord(43)}); }, "word(43)"},
      {"2^inf", [] { return Pow(Int(2), CasPlusInfinity()); }, "inf(1)"},
      {"(1/2)^inf", [] { return Pow(Frac(1, 2), CasPlusInfinity()); }, "0"},
      {"inf^-1", [] { return Pow(CasPlusInfinity(), Int(-1)); }, "0"},
      {"inf^0", [] { return Pow(CasPlusInfinity(), Int(0)); }, "1"},
      {"(-inf)^2", [] { return Pow(CasMinusInfinity(), Int(2)); }, "inf(1)"},
      {"1^inf", [] { return Pow(Int(1), CasPlusInfinity()); }, "1"},
      {"x^inf", [] { return Pow(Var("x"), CasPlusInfinity()); }, "word(251)"},
  });
}

// Lists combine element by element, and a plain operand joins each element. Matrices are stricter:
// adding even 0 to one gives word(2). Relations take the operation on both sides, and multiplying
// by -1 turns x<2 round into -x>-2 (op71 into op72). A relation as exponent is refused.
TEST_F(EvaluationTest, ListsMatricesStringsAndRelations) {
  Check({
      {"{1,2} + {3,4}", [] { return Sum({List({Int(1), Int(2)}), List({Int(3), Int(4)})}); }, "op7(4,6)"},
      {"{1,2} + {3,4,5}", [] { return Sum({List({Int(1), Int(2)}), List({Int(3), Int(4), Int(5)})}); },
       "word(9)"},
      {"{1,2} + 10", [] { return Sum({List({Int(1), Int(2)}), Int(10)}); }, "op7(11,12)"},
      {"{1,2} + x + {3,4}", [] { return Sum({List({Int(1), Int(2)}), Var("x"), List({Int(3), Int(4)})}); },
       "op7((4+x),(6+x))"},
      {"2 * {x, 3}", [] { return Prod({Int(2), List({Var("x"), Int(3)})}); }, "op7((2*x),6)"},
      {"{1,2}^2", [] { return Pow(List({Int(1), Int(2)}), Int(2)); }, "op7(1,4)"},
      {"matrix + 0", [] { return Sum({Matrix({Row({Int(1), Int(2)})}), Int(0)}); }, "word(2)"},
      {"list * matrix", [] { return Prod({List({Int(1)}), Matrix({Row({Int(1)})})}); }, "word(43)"},
      {"matrix + matrix",
       [] { return Sum({Matrix({Row({Int(1), Int(2)})}), Matrix({Row({Int(3), Int(4)})})}); }, "op129(op129(4,6))"},
      {"matrix * matrix",
       [] {
         // A true matrix product, not element by element: the rows give 1*1+2*1=3 and 3*1+4*1=7.
         return Prod({Matrix({Row({Int(1), Int(2)}), Row({Int(3), Int(4)})}), Matrix({Row({Int(1)}), Row({Int(1)})})});
       },
       "op129(op129(3),op129(7))"},
      {"string + 1", [] { return Sum({CasNewString("a"), Int(1)}); }, "word(43)"},
      {"(a = b) + 1", [] { return Sum({Node(kOpEqual, {Var("a"), Var("b")}), Int(1)}); }, "op70((1+a),(1+b))"},
      {"(x < 2) + 3", [] { return Sum({Node(kOpLess, {Var("x"), Int(2)}), Int(3)}); }, "op71((3+x),5)"},
      {"(x < 2) * -1", [] { return Prod({Node(kOpLess, {Var("x"), Int(2)}), Int(-1)}); }, "op72((-1*x),-2)"},
      {"x^(1 < 2)", [] { return Pow(Var("x"), Node(kOpLess, {Int(1), Int(2)})); }, "word(43)"},
  });
}

TEST_F(EvaluationTest, PowersInRealMode) {
  // Real setup; the kernel's complex word, which a parse sets from the
  // setup and the power rules read, set likewise.
  CasSetComplexMode(1);
  // The trees are built by hand and not parsed, so nothing else in this test would bring this word
  // in line with the setup.
  CasSetKernelComplexFlag(0);
  // A negative base has a real root when the denominator is odd: (-8)^(2/3) takes the cube root -2
  // and squares it to 4. An even denominator or an exponent of pi gives word(17). The root of x^2
  // is abs(x), since squaring loses the sign, while the cube root of x^3 is x. A decimal exponent
  // makes 2^0.5 a decimal, but 2.0 over a variable becomes the exact 2.
  Check({
      {"x^0", [] { return Pow(Var("x"), Int(0)); }, "1"},
      {"0^0", [] { return Pow(Int(0), Int(0)); }, "word(251)"},
      {"0^2", [] { return Pow(Int(0), Int(2)); }, "0"},
      {"0^-1", [] { return Pow(Int(0), Int(-1)); }, "inf(0)"},
      {"(-1)^3", [] { return Pow(Int(-1), Int(3)); }, "-1"},
      {"(-1)^4", [] { return Pow(Int(-1), Int(4)); }, "1"},
      {"(-1)^(1/3)", [] { return Pow(Int(-1), Frac(1, 3)); }, "-1"},
      {"(-8)^(1/3)", [] { return Pow(Int(-8), Frac(1, 3)); }, "-2"},
      {"(-8)^(2/3)", [] { return Pow(Int(-8), Frac(2, 3)); }, "4"},
      {"(-4)^(1/2)", [] { return Pow(Int(-4), Frac(1, 2)); }, "word(17)"},
      {"(-2)^pi", [] { return Pow(Int(-2), CasPi()); }, "word(17)"},
      {"(x^2)^3", [] { return Pow(Pow(Var("x"), Int(2)), Int(3)); }, "(x^6)"},
      {"(x^2)^(1/2)", [] { return Pow(Pow(Var("x"), Int(2)), Frac(1, 2)); }, "op16(x)"},
      {"(x^3)^(1/3)", [] { return Pow(Pow(Var("x"), Int(3)), Frac(1, 3)); }, "x"},
      {"(x^3)^(1/2) stays nested", [] { return Pow(Pow(Var("x"), Int(3)), Frac(1, 2)); }, "((x^3)^1/2)"},
      {"(2x)^2", [] { return Pow(Prod({Int(2), Var("x")}), Int(2)); }, "(4*(x^2))"},
      {"(x y)^3", [] { return Pow(Prod({Var("x"), Var("y")}), Int(3)); }, "((y^3)*(x^3))"},
      {"e^(ln y)", [] { return Pow(CasEuler(), Node(kOpLn, {Var("y")})); }, "y"},
      {"e^(2 ln y)", [] { return Pow(CasEuler(), Prod({Int(2), Node(kOpLn, {Var("y")})})); }, "(y^2)"},
      {"10^(log y)", [] { return Pow(Int(10), Node(kOpLog, {Var("y")})); }, "y"},
      {"(2/3)^-2", [] { return Pow(Frac(2, 3), Int(-2)); }, "9/4"},
      {"4^(1/2)", [] { return Pow(Int(4), Frac(1, 2)); }, "2"},
      {"(9/4)^(-1/2)", [] { return Pow(Frac(9, 4), Frac(-1, 2)); }, "2/3"},
      {"2^0.5 approximates", [] { return Pow(Int(2), Real("0.5")); }, "1.4142135623731E+0"},
      {"x^2.0 becomes exact", [] { return Pow(Var("x"), Real("2")); }, "(x^2)"},
      {"(-a-b)^2", [] { return Pow(Sum({NegOf(Var("a")), NegOf(Var("b"))}), Int(2)); }, "((b+a)^2)"},
      {"abs(x)^2", [] { return Pow(Node(kOpAbs, {Var("x")}), Int(2)); }, "(x^2)"},
  });
}

// A power turned into 1 because its exponent is 0 or its base 1 raises the
// power-to-one mark, which only the kernel reset clears; every other power
// leaves it as it was.
TEST_F(EvaluationTest, PowersTurnedIntoOneRaiseThePowerToOneMark) {
  const struct {
    EvalCase power;
    // The mark expected after the power, starting from 0. The value 1 alone does not raise it:
    // (-1)^2 is calculated, with neither a zero exponent nor a base of 1. 0^0 has a zero exponent
    // but becomes Undefined, not 1.
    uint32_t mark;
  } cases[] = {
      {{"x^0", [] { return Pow(Var("x"), Int(0)); }, "1"}, 1},
      {{"1^x", [] { return Pow(Int(1), Var("x")); }, "1"}, 1},
      {{"e^0", [] { return Pow(CasEuler(), Int(0)); }, "1"}, 1},
      {{"inf^0", [] { return Pow(CasPlusInfinity(), Int(0)); }, "1"}, 1},
      {{"1^inf", [] { return Pow(Int(1), CasPlusInfinity()); }, "1"}, 1},
      {{"x^1", [] { return Pow(Var("x"), Int(1)); }, "x"}, 0},
      {{"2^3", [] { return Pow(Int(2), Int(3)); }, "8"}, 0},
      {{"0^0", [] { return Pow(Int(0), Int(0)); }, "word(251)"}, 0},
      {{"(-1)^2", [] { return Pow(Int(-1), Int(2)); }, "1"}, 0},
  };
  for (const auto& c : cases) {
    // The mark stays up once raised. Without a reset for each row, x^1 would still read the 1 left
    // by the rows before it.
    CasKernelReset();
    ASSERT_EQ(CasPowerToOneMark(), 0u);
    // One power at a time, so that the mark read next belongs to this row.
    Check({c.power});
    EXPECT_EQ(CasPowerToOneMark(), c.mark) << c.power.what;
  }
  CasKernelReset();
  EXPECT_EQ(CasPowerToOneMark(), 0u);
}

TEST_F(EvaluationTest, PowersInComplexMode) {
  // The same roots that give word(17) in Real mode now have values, such as 2i for (-4)^(1/2). The
  // root of x^2 may no longer become abs(x): for x=i it is the root of -1, which is i, while
  // abs(i) is 1. A result whose imaginary part is 0 comes back as a plain number, as 4 and 2 do.
  CasSetComplexMode(2);
  Check({
      {"(-4)^(1/2)", [] { return Pow(Int(-4), Frac(1, 2)); }, "(0+2*i)"},
      {"(-1)^(1/2)", [] { return Pow(Int(-1), Frac(1, 2)); }, "(0+1*i)"},
      {"i^2", [] { return Pow(CasImaginaryUnit(), Int(2)); }, "-1"},
      {"(1+2i)+(3-2i)", [] { return Sum({Node(kOpComplex, {Int(1), Int(2)}), Node(kOpComplex, {Int(3), Int(-2)})}); }, "4"},
      {"(1+i)(1-i)", [] { return Prod({Node(kOpComplex, {Int(1), Int(1)}), Node(kOpComplex, {Int(1), Int(-1)})}); }, "2"},
      {"1/(1+i)", [] { return Inv(Node(kOpComplex, {Int(1), Int(1)})); }, "(1/2+-1/2*i)"},
      {"(x^2)^(1/2) stays nested", [] { return Pow(Pow(Var("x"), Int(2)), Frac(1, 2)); }, "((x^2)^1/2)"},
  });
}

// The sign moves to the numerator and common factors go: 6/(-4) becomes -3/2. A zero denominator
// is a result and not a raise: the unsigned infinity for 3/0, Undefined for 0/0. A decimal operand
// makes the sum a decimal, so 1/3 + 0.5 does not stay 5/6.
TEST_F(EvaluationTest, ExactArithmeticThroughEvaluation) {
  Check({
      {"6/(-4)", [] { return Fraction(6, -4); }, "-3/2"},
      {"4/2", [] { return Fraction(4, 2); }, "2"},
      {"0/5", [] { return Fraction(0, 5); }, "0"},
      {"3/0", [] { return Fraction(3, 0); }, "inf(0)"},
      {"0/0", [] { return Fraction(0, 0); }, "word(251)"},
      {"1/2 + 1/2", [] { return Sum({Frac(1, 2), Frac(1, 2)}); }, "1"},
      {"1/3 + 0.5", [] { return Sum({Frac(1, 3), Real("0.5")}); }, "8.33333333333333E-1"},
      {"1/0", [] { return Prod({Int(1), Inv(Int(0))}); }, "inf(0)"},
      {"6 * (1/4)", [] { return Prod({Int(6), Frac(1, 4)}); }, "3/2"},
  });
}

TEST_F(EvaluationTest, HugeExponentsFinishAtOnce) {
  // 2^(10^30) overflows the big integer and then the decimals; 1 and -1 to
  // that power need only the exponent's bits, and so does a matrix: [[1]]
  // to that power takes 100 squarings.
  static constexpr auto huge = [] {
    CasNode* ten = Int(10);
    // The exponent enters the outer tree as a finished integer, far beyond 32 bits. Being static,
    // huge can be used by the case lambdas without a capture, which they need to remain plain
    // function pointers.
    return CasEvaluate(Pow(ten, Int(30)));
  };
  // Overflow ends in word(15), whereas (1/2) to the same power sinks to the decimal 0E+0, not the
  // exact 0. For i the exponent counts modulo 4: 10^30 is a multiple of 4, so i^(10^30+1) is i.
  Check({
      {"2^(10^30)", [] { return Pow(Int(2), huge()); }, "word(15)"},
      {"(-1)^(10^30+1)", [] { return Pow(Int(-1), Sum({huge(), Int(1)})); }, "-1"},
      {"(1/2)^(10^30)", [] { return Pow(Frac(1, 2), huge()); }, "0E+0"},
      {"i^(10^30+1)", [] { return Pow(CasImaginaryUnit(), Sum({huge(), Int(1)})); }, "(0+1*i)"},
  });
  Check({{"[[1]]^(10^30)", [] { return Pow(Matrix({Row({Int(1)})}), huge()); }, "op129(op129(1))"}});
}

// Evaluator rules that do not depend on a particular handler.
CasNode* AnsweringHook(CasNode* node) {
  // The hook owns the node it is given: it frees the tree and hands back a new one as the result.
  CasFreeTree(node);
  return CasNewIntegerFromInt32(42);
}

TEST_F(EvaluationTest, DispatchRules) {
  KernelRaise([] {
    CasNode* final = Int(5);
    final->flags |= kCasReplaced;
    EXPECT_EQ(CasEvaluate(final), final);
    // A node marked as replaced comes back as the same pointer, not a copy, and the visit takes
    // the mark off.
    EXPECT_EQ(final->flags & kCasReplaced, 0);
    // An opcode without a handler comes back with its arguments evaluated.
    EXPECT_EQ(Show(CasEvaluate(Node(kOpStore, {Sum({Int(1), Int(2)}), Var("x")}))), "op236(3,x)");
    EXPECT_EQ(Show(CasEvaluate(Node(kOpPostfixE00A, {Prod({Var("x"), Var("x")})}))), "op246((x^2))");
    // Derivative primes take only a variable.
    EXPECT_EQ(Show(CasEvaluate(Node(kOpPrime1, {Var("f")}))), "op93(f)");
    EXPECT_EQ(Show(CasEvaluate(Node(kOpPrime1, {Int(2)}))), "word(2)");
    // A pre-evaluation hook's answer is the result; the arguments are not evaluated.
    CasSetPreEvaluateHook(AnsweringHook);
    // 1+2 would be 3, so 42 can only come from the hook.
    EXPECT_EQ(Show(CasEvaluate(Sum({Int(1), Int(2)}))), "42");
    // The hook stays set until cleared; left in place it would also answer the evaluations below.
    CasClearEvaluationHooks();
    // solve inside solve: the inner node clears the solve-argument flag (a
    // solve node of one argument is "Invalid Syntax").
    EXPECT_EQ(Show(CasEvaluate(Node(kOpSolve, {Node(kOpSolve, {Var("x")})}))), "word(2)");
    // Both flags must be down again after the nested solve, although it ended in an error word.
    EXPECT_EQ(CasInSolveArgContext(), 0);
    EXPECT_EQ(CasInSolveContext(), 0);
    // Changed nodes are re-applied after a substitution.
    CasNode* tree = Sum({Int(1), Var("x")});
    // Puts 2 in the place of x by hand. The old argument is freed first, because it is found
    // through the cell that the next line overwrites.
    CasNode* two = Int(2);
    CasFreeTree(CasLastArg(tree));
    CasRestCells(tree)->item = CasRefOf(two);
    // The mark tells CasReevaluateChanged that this argument is new, so the sum above it is worked
    // out again: 1+2=3.
    two->flags |= kCasReplaced;
    EXPECT_EQ(Show(CasReevaluateChanged(tree)), "3");
  });
}

}  // namespace

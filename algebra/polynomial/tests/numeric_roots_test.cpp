// Numeric roots through a scripted statistics engine: the polynomial route's
// hand-over in work lists, its reading of roots and counts, the mapping of
// engine statuses, the fall-back to the numeric solver and its argument
// checks.
#include "algebra/polynomial/solve/polynomial_roots_numeric.h"

#include <string>

#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/polynomial/solve/solve_methods.h"
#include "algebra/polynomial/tests/fake_root_engine.h"
#include "numbers/engine/host_double.h"
#include "testing/cas_kernel_fixture.h"
#include "testing/cas_trees.h"

namespace {

using namespace qvtest;
using fakeroots::Current;
using fakeroots::Pair;

class NumericRootsTest : public CasEvaluationTest {
 protected:
  void SetUp() override {
    CasEvaluationTest::SetUp();
    fakeroots::Install();
  }
  void TearDown() override {
    fakeroots::Remove();
    CasSetInternalEvaluation(0);
    CasEvaluationTest::TearDown();
  }
  // CasPolynomialRootsNumeric of the evaluated polynomial in x.
  static std::string Roots(CasNode* (*make)(), int16_t n, uint32_t realOnly) {
    return Shown([&] {
      CasNode* x = Var("x");
      CasNode* r = CasPolynomialRootsNumeric(CasEvaluate(make()), x, n, realOnly);
      CasFreeTree(x);
      return r;
    });
  }
  // solve(f, x, start, lower, upper) through the dispatch.
  static std::string Solve(CasNode* f, CasNode* start, CasNode* lower, CasNode* upper) {
    return Shown([&] {
      return CasSolvePolynomialNumeric(Node(kOpSolve, {CasEvaluate(f), Var("x"), start, lower, upper}));
    });
  }
  static std::string Word(uint16_t code) { return Shown([&] { return CasNewResultWord(code); }); }
  static std::string Equations(std::initializer_list<const char*> roots) {
    return Shown([&] {
      CasNode* list = CasNewNode(kOpList, 0);
      for (const char* r : roots) CasAppendArg(list, CasNewBinaryRaw(kOpEqual, Var("x"), CasEvaluate(Real(r))));
      return list;
    });
  }
};

CasNode* XSquaredPlusOne() { return Sum({Pow(Var("x"), Int(2)), Int(1)}); }
CasNode* XSquaredMinusFour() { return Sum({Pow(Var("x"), Int(2)), Int(-4)}); }
CasNode* Quintic() { return Sum({Pow(Var("x"), Int(5)), Prod({Int(-1), Var("x")}), Int(-1)}); }

TEST_F(NumericRootsTest, DenseCoefficientsAndRealOnlyStop) {
  EXPECT_EQ(Roots(XSquaredMinusFour, 2, 1), Equations({"-2", "2"}));
  // Highest degree first, a zero for the missing degree.
  ASSERT_EQ(Current().lastCoefficients.size(), 3u);
  EXPECT_EQ(BcdObcdToDouble(&Current().lastCoefficients[1].re), 0.0);
  EXPECT_EQ(BcdObcdToDouble(&Current().lastCoefficients[2].re), -4.0);
  // x^2 + 1 in Real mode: the first root read is not real.
  EXPECT_EQ(Roots(XSquaredPlusOne, 2, 1), Shown([] { return CasNewNode(kOpList, 0); }));
  EXPECT_NE(Roots(XSquaredPlusOne, 2, 0).find("(0E+0+1E+0*i)"), std::string::npos);
  EXPECT_FALSE(fakeroots::WorkListsLeft());
}

TEST_F(NumericRootsTest, CountsEndTheReading) {
  Current().scripted = true;
  Current().roots = {Pair(-1, 0), Pair(1.5, 0), Pair(0, 0), Pair(0, 0), Pair(0, 0)};
  Current().counts = {3, 2, 0, 0, 0};
  EXPECT_EQ(Roots(Quintic, 5, 1), Equations({"-1", "1.5"}));
  EXPECT_EQ(Current().lastDegree, 5u);
  EXPECT_FALSE(fakeroots::WorkListsLeft());
}

TEST_F(NumericRootsTest, EngineStatuses) {
  Current().scripted = true;
  const struct {
    uint32_t status;
    std::string expected;
  } rows[] = {{18, Shown([] { return CasNewNode(kOpList, 0); })},
              {14, Word(kCasResultUndefined)},
              {29, Word(kCasErrCantSolve)},
              {3, Word(kCasErrCantSolve)},
              {7, Word(7)},
              {1, Word(kCasErrBreak)}};
  for (const auto& row : rows) {
    Current().status = row.status;
    EXPECT_EQ(Roots(Quintic, 5, 1), row.expected) << row.status;
    EXPECT_FALSE(fakeroots::WorkListsLeft()) << row.status;
  }
}

TEST_F(NumericRootsTest, DispatchFallsBackToTheNumericSolver) {
  Current().solveStatus = 0;
  Current().solveRoots = {1.5};
  // A symbol among the coefficients: 27 before the engine, then the solver.
  EXPECT_EQ(Solve(Sum({Pow(Var("x"), Int(2)), Var("a")}), Int(0), CasMinusInfinity(), CasPlusInfinity()),
            Equations({"1.5"}));
  EXPECT_EQ(Current().polynomialCalls, 0u);
  EXPECT_EQ(Current().solveCalls, 1u);
  // Degree 31 goes straight to the solver.
  EXPECT_EQ(Solve(Sum({Pow(Var("x"), Int(31)), Int(-2)}), Int(0), Int(-10), Int(10)), Equations({"1.5"}));
  EXPECT_EQ(Current().polynomialCalls, 0u);
  EXPECT_EQ(Current().solveCalls, 2u);
  // The engine cannot solve the polynomial: the solver answers.
  Current().scripted = true;
  Current().status = 27;
  EXPECT_EQ(Solve(Quintic(), Int(0), Int(-10), Int(10)), Equations({"1.5"}));
  EXPECT_EQ(Current().polynomialCalls, 1u);
  // Break passes through.
  Current().status = 1;
  EXPECT_EQ(Solve(Quintic(), Int(0), Int(-10), Int(10)), Word(kCasErrBreak));
  EXPECT_EQ(Current().solveCalls, 3u);
  // Any other word keeps the equation.
  Current().status = 7;
  EXPECT_EQ(Solve(Quintic(), Int(0), Int(-10), Int(10)),
            Shown([] { return Node(kOpList, {CasNewBinaryRaw(kOpEqual, CasEvaluate(Quintic()), Int(0))}); }));
}

TEST_F(NumericRootsTest, NumericSolverArgumentsAndStatuses) {
  auto sine = [] { return Sum({Node(kOpSin, {Var("x")}), Real("-0.5")}); };
  EXPECT_EQ(Solve(sine(), CasNewString("a"), Int(0), Int(3)), Word(kCasErrWrongArgumentType));
  EXPECT_EQ(Solve(sine(), Int(1), Node(kOpList, {Int(0)}), Int(3)), Word(kCasErrWrongArgumentType));
  EXPECT_EQ(Current().solveCalls, 0u);
  const struct {
    uint32_t status;
    std::string expected;
  } rows[] = {{18, Shown([] { return CasNewNode(kOpList, 0); })},
              {14, Word(14)},
              {16, Word(16)},
              {29, Word(kCasErrCantSolve)},
              {7, Word(kCasErrCantSolve)}};
  for (const auto& row : rows) {
    Current().solveStatus = row.status;
    EXPECT_EQ(Solve(sine(), Int(1), Int(0), Int(3)), row.expected) << row.status;
  }
  EXPECT_EQ(Current().lastKind, 1u);
  // While an application evaluates, the solver answers 27 at once.
  CasSetInternalEvaluation(1);
  const uint32_t calls = Current().solveCalls;
  EXPECT_EQ(Solve(sine(), Int(1), Int(0), Int(3)), Word(kCasErrCantSolve));
  EXPECT_EQ(Current().solveCalls, calls);
}

}  // namespace

// Systems of equations: resultants (against values computed with sympy),
// the linear solver's statuses, the tidying of solution sets, and solve on
// systems end to end.
#include <string>

#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/input/parse_entries.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/polynomial/systems/linear_systems.h"
#include "algebra/polynomial/systems/resultants.h"
#include "algebra/polynomial/solve/solve.h"
#include "algebra/polynomial/systems/systems.h"
#include "testing/cas_entry_fixture.h"
#include "testing/cas_kernel_fixture.h"
#include "testing/cas_trees.h"

namespace {

using namespace qvtest;

// The evaluated tree of a typed text.
CasNode* E(const char* text) {
  uint32_t pos = 0;
  uint16_t code = 0;
  return CasEvaluate(CasParseExpression(text, &pos, &code));
}

class ResultantTest : public CasEvaluationTest {};

TEST_F(ResultantTest, AgreesWithSympy) {
  // sympy.resultant(p, q, x), expanded.
  struct Row {
    const char* p;
    const char* q;
    const char* want;
  };
  const Row rows[] = {
      {"x^2-1", "x-1", "0"},
      {"x^2+1", "x-1", "2"},
      {"x^4+1", "2*x^3", "16"},
      {"x-1", "x^2+1", "2"},
      {"x^3-2", "x^3+x", "10"},
      {"a*x^2+3*x-1", "x^2-a", "a^4-2*a^2-9*a+1"},
      {"2*x^3+x-5", "3*x^2-7", "-1348"},
      {"x^3+x+1", "x^2+2*x+3", "33"},
      {"x-1", "x-2", "-1"},
      {"x^3-1", "x-2", "-7"},
  };
  for (const Row& r : rows) {
    std::string got;
    std::string want;
    ASSERT_EQ(KernelRaise([&] {
                CasNode* res = CasResultantSimple(E(r.p), E(r.q), Var("x"));
                CasNode* w = E(r.want);
                got = Show(res);
                want = Show(w);
                CasFreeTree(res);
                CasFreeTree(w);
              }),
              0);
    EXPECT_EQ(got, want) << r.p << " , " << r.q;
  }
}

TEST_F(ResultantTest, ConstantTermCaseSetsTheFlagAndRationalInputsDivide) {
  uint8_t flag = 0;
  EXPECT_EQ(Shown([&] { return CasResultant(E("a*x^3+c"), E("c"), Var("x"), &flag); }), Shown([] { return E("c*a^3"); }));
  EXPECT_EQ(flag, 1);
  flag = 0;
  EXPECT_EQ(Shown([&] { return CasResultant(E("a*x^3+c"), E("5"), Var("x"), &flag); }), "125");
  EXPECT_EQ(flag, 0);
  // The numerators' resultant over the product of the denominators.
  EXPECT_EQ(Shown([] { return CasResultantSimple(E("(x^2+1)/3"), E("(x-1)/y"), Var("x")); }),
            Shown([] { return E("2/(3*y)"); }));
  // With the zero polynomial the resultant is zero.
  EXPECT_EQ(Shown([] { return CasResultantSimple(E("0"), E("x-1"), Var("x")); }), "0");
}

class LinearSystemTest : public CasEvaluationTest {};

TEST_F(LinearSystemTest, StatusesAndValues) {
  struct Row {
    const char* equations;
    const char* unknowns;
    int status;
    const char* want;  // the solution list, typed
  };
  const Row rows[] = {
      {"{x+y-3,x-y-1}", "{x,y}", 0, "{x=2,y=1}"},
      {"{x+y-1,2*x+2*y-2}", "{x,y}", 5, "{x=1-y,y=y}"},
      {"{x+y-1,x+y-2}", "{x,y}", 4, "{}"},
      {"{x^2-1}", "{x}", 2, "{}"},
      {"{w+x-1,2*w+2*x-2,w+x+y+z-3,w+x+z-2}", "{w,x,y,z}", 5, "{w=1-x,y=1,z=1,x=x}"},
      {"{a*x+y-1,x-y}", "{x,y}", 0, "{x=1/(a+1),y=1/(a+1)}"},
  };
  for (const Row& r : rows) {
    int status = -1;
    std::string got;
    std::string want;
    ASSERT_EQ(KernelRaise([&] {
                CasNode* s = CasSolveLinearSystem(E(r.equations), E(r.unknowns), &status);
                got = Show(s);
                CasFreeTree(s);
                CasNode* w = E(r.want);
                want = Show(w);
                CasFreeTree(w);
              }),
              0);
    EXPECT_EQ(status, r.status) << r.equations;
    EXPECT_EQ(got, want) << r.equations;
  }
  int status = -1;
  EXPECT_EQ(Shown([&] { return CasSolveLinearSystem(E("{x+y+z}"), E("{x,y,z}"), &status); }),
            Shown([] { return E("{x+y+z}"); }));
  EXPECT_EQ(status, 3);
}

TEST_F(LinearSystemTest, ParameterConditionIsKeptWithTheFirstSolution) {
  int status = -1;
  const std::string got = Shown([&] { return CasSolveLinearSystem(E("{x+y-a,x+y-b}"), E("{x,y}"), &status); });
  EXPECT_EQ(status, 5);
  EXPECT_NE(got.find("op75("), std::string::npos) << got;
  EXPECT_EQ(CasGuard([] {
              CasNode* e = E("{x*y-1}");
              CasNode* u = E("{x,y}");
              const int linear = CasIsLinearSystem(e, u);
              CasFreeTree(e);
              CasFreeTree(u);
              return linear;
            }),
            0);
}

class SystemTidyTest : public CasEvaluationTest {};

TEST_F(SystemTidyTest, SortDedupRoundAndAuxiliary) {
  struct Row {
    int op;
    const char* input;
    const char* want;
  };
  enum { kSort, kDedup, kAux };
  const Row rows[] = {
      {kSort, "{y=1,x=2}", "{x=2,y=1}"},
      {kDedup, "{{x=1,y=1},{x=1,y=1}}", "{{x=1,y=1},{x=1,y=1}}"},
      {kDedup, "{{x=1,y=1},{x=x,y=1}}", "{{x=x,y=1}}"},
      {kDedup, "{{x=1,y=y},{x=1,y=2}}", "{{x=1,y=y}}"},
      {kAux, "{{x=2,a=3}}", "{{x=2}}"},
      {kAux, "{{x=t,t=t,a=t+1}}", "{{x=t,t=t,a=t+1}}"},
  };
  for (const Row& r : rows) {
    std::string got;
    std::string want;
    ASSERT_EQ(KernelRaise([&] {
                CasNode* in = E(r.input);
                CasNode* out = nullptr;
                switch (r.op) {
                  case kSort: out = CasSortEquations(in); break;
                  case kDedup: out = CasDedupSystemSolutions(in); break;
                  default: {
                    CasNode* x = E("{x}");
                    out = CasDropAuxiliaryEquations(in, x);
                    CasFreeTree(x);
                  }
                }
                got = Show(out);
                CasFreeTree(out);
                CasNode* w = E(r.want);
                want = Show(w);
                CasFreeTree(w);
              }),
              0);
    EXPECT_EQ(got, want) << r.input;
  }
  EXPECT_EQ(Shown([] { return CasSortEquations(Int(5)); }), "op70(5,0)");
  // Reals keep 11 significant digits; pi stays symbolic.
  EXPECT_EQ(Shown([] {
              return CasRoundTo11Digits(
                  Node(kOpList, {Node(kOpEqual, {Var("x"), Real("0.333333333333333")}), Node(kOpEqual, {Var("y"), CasPi()})}));
            }),
            Shown([] { return Node(kOpList, {Node(kOpEqual, {Var("x"), Real("0.33333333333")}), Node(kOpEqual, {Var("y"), CasPi()})}); }));
}

TEST_F(SystemTidyTest, UnknownsSetAside) {
  // z occurs in no equation: set aside, the unknowns become the variables.
  std::string aside;
  std::string left;
  ASSERT_EQ(KernelRaise([&] {
              CasNode* u = E("{x,y,z}");
              CasNode* e = E("{x^2+y-1,x-y}");
              CasNode* f = CasOrderSystemEquations(&u, e, 1);
              aside = Show(f);
              left = Show(u);
              CasFreeTree(f);
              CasFreeTree(u);
              CasFreeTree(e);
            }),
            0);
  EXPECT_EQ(aside, "op7(z)");
  EXPECT_EQ(left, "op7(y,x)");  // the variables of the equations in canonical order
}

class SystemBackEndTest : public CasEvaluationTest {};

TEST_F(SystemBackEndTest, StatusesAndLinearSubstitution) {
  struct Row {
    const char* equations;
    const char* unknowns;
    int status;
  };
  const Row rows[] = {
      {"{x^2-y,x^2-y-1}", "{x,y}", 4},    // the resultant is 1
      {"{x^2+y,z*x}", "{x,y,z}", 3},      // three unknowns, two equations
      {"{x^2-1,y-x}", "{x,y}", 0},
  };
  for (const Row& r : rows) {
    int status = -1;
    ASSERT_EQ(KernelRaise([&] { CasFreeTree(CasSolveSystem(E(r.equations), E(r.unknowns), &status)); }), 0);
    EXPECT_EQ(status, r.status) << r.equations;
  }
  // x - 2 has numeric coefficients in x: x is replaced by 2 in x·y - 4.
  EXPECT_EQ(Shown([] {
              CasNode* u = E("{x,y}");
              CasNode* r = CasEliminateLinearUnknowns(E("{x-2,x*y-4}"), u);
              CasFreeTree(u);
              return r;
            }),
            Shown([] { return E("{x-2,2*y-4}"); }));
  // The coefficient y of x in y·x + 1 vanishes at y = 0: nothing is substituted.
  EXPECT_EQ(Shown([] {
              CasNode* u = E("{x,y}");
              CasNode* r = CasEliminateLinearUnknowns(E("{y*x+1,x-y}"), u);
              CasFreeTree(u);
              return r;
            }),
            Shown([] { return E("{y*x+1,x-y}"); }));
}

TEST_F(SystemBackEndTest, PairReductionAndSubstitutionInABucket) {
  // Equal total degree 2 and numeric leading coefficients in x: the
  // difference x - 1 replaces the second equation; a difference that keeps
  // the degree leaves it alone.
  const struct {
    const char* a;
    const char* b;
    const char* want;
  } rows[] = {
      {"x^2+y^2-1", "x^2+y^2+x-2", "x-1"},
      {"x^2+y^2-5", "x^2-y^2+x-4", "x^2-y^2+x-4"},
      {"x^2+y", "x^2+y^2", "x^2+y^2"},  // total degrees differ
  };
  for (const auto& r : rows)
    EXPECT_EQ(Shown([&] {
                CasNode* u = E("{x,y}");
                CasNode* c = CasReduceEquationPair(E(r.a), E(r.b), u);
                CasFreeTree(u);
                return c;
              }),
              Shown([&] { return E(r.want); }))
        << r.b;
  // x - y is linear in x and 2^x - 4 is not a polynomial in x: y takes x's
  // place and 2^y - 4 is filed under y.
  std::string last;
  int status = -1;
  ASSERT_EQ(KernelRaise([&] {
              CasNode* u = E("{x,y}");
              CasNode* buckets[2];
              CasEliminateSystem(E("{x-y,2^x-4}"), u, buckets, &status);
              last = Show(buckets[1]);
              for (CasNode* b : buckets) CasFreeTree(b);
              CasFreeTree(u);
            }),
            0);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(last, Shown([] { return E("{2^y-4}"); }));
}

TEST_F(SystemBackEndTest, DegreeBucketsCancelLeadingTerms) {
  struct Row {
    const char* polynomials;
    int status;
    const char* want;
  };
  const Row rows[] = {
      // Both of degree 2: x^2 - 1 - (x^2 + x - 2) = 1 - x is solved, without
      // a filter.
      {"{x^2+x-2,x^2-1}", 0, "{x=1}"},
      // The leading terms cancel to the number 1: no common solution.
      {"{x^2+1,x^2+2}", 4, "{}"},
      // The lowest degree is solved first.
      {"{x^3-x,x-1}", 0, "{x=1}"},
      // A single term a·x^2 also vanishes where a does.
      {"{a*x^2}", 0, "{a=0,x=0}"},
      // No polynomial: the unknown is free.
      {"{}", 0, "{x=x}"},
  };
  for (const Row& r : rows) {
    int status = 0;
    std::string got;
    std::string want;
    ASSERT_EQ(KernelRaise([&] {
                CasNode* x = Var("x");
                CasNode* s = CasSolveUnivariateSet(E(r.polynomials), x, &status, false);
                got = Show(s);
                CasFreeTree(s);
                CasFreeTree(x);
                CasNode* w = E(r.want);
                want = Show(w);
                CasFreeTree(w);
              }),
              0);
    EXPECT_EQ(status, r.status) << r.polynomials;
    EXPECT_EQ(got, want) << r.polynomials;
  }
}

TEST_F(SystemBackEndTest, VectorsInTheCallersOrderOfUnknowns) {
  // x has the lower degree score and is eliminated in the working order
  // (x, y); the vectors come back as the caller listed the unknowns.
  int status = -1;
  EXPECT_EQ(Shown([&] { return CasSolveSystem(E("{y^2+x-3,y^2-x-1}"), E("{y,x}"), &status); }),
            Shown([] { return E("{{y=-2^(1/2),x=1},{y=2^(1/2),x=1}}"); }));
  EXPECT_EQ(status, 0);
}

TEST_F(SystemBackEndTest, EliminationStopsAfterItsStepLimit) {
  // Five quadrics in three unknowns: every resultant adds a polynomial, and
  // with it pairs, to the next bucket.
  const char* system = "{x^2+y^2+z^2-3,x*y+z^2-2,x^2-y*z,x*z+y^2-2,x^2+y+z^2-3}";
  int status = -1;
  ASSERT_EQ(KernelRaise([&] {
              CasNode* u = E("{x,y,z}");
              CasNode* buckets[3];
              CasEliminateSystem(E(system), u, buckets, &status);
              for (CasNode* b : buckets) CasFreeTree(b);
              CasFreeTree(u);
            }),
            0);
  EXPECT_EQ(status, kCasSystemGaveUp);
}

TEST_F(SystemBackEndTest, CheckSolvesForTheOneUnknownLeft) {
  // The equation leaves only y open in {x = 1, y = y}: y = 2 is put in
  // (an equation with two non-zero sides is checked in relative form,
  // approximated, and would give y = 2.).
  std::string set;
  int drop = -1;
  ASSERT_EQ(KernelRaise([&] {
              CasNode* s = E("{x=1,y=y}");
              CasNode* check = E("x+y-3=0");
              CasNode* u = E("{x,y}");
              drop = CasCheckSystemSolution(&s, check, 1, u);
              set = Show(s);
              CasFreeTree(s);
              CasFreeTree(check);
              CasFreeTree(u);
            }),
            0);
  EXPECT_EQ(drop, 0);
  EXPECT_EQ(set, Shown([] { return E("{x=1,y=2}"); }));
}

class SystemSolveTest : public CasEntryTest {};

TEST_F(SystemSolveTest, EndToEnd) {
  struct Row {
    const char* entry;
    const char* want;
  };
  const Row rows[] = {
      {"solve({x+y=3,x-y=1},{x,y})", "{x=2,y=1}"},
      {"solve({x+y=1,x+y=2},{x,y})", "No Solution"},
      {"solve({x+y=1,2*x+2*y=2},{x,y})", "{x=-y+1,y=y}"},
      {"solve({x+y=a,x+y=b},{x,y})", "{x=-y+a and b=a,y=y}"},
      {"solve({x^2=1,y=x},{x,y})", "{{x=-1,y=-1},{x=1,y=1}}"},
      {"solve({x^2+y^2=1,x^2+y^2+x=2},{x,y})", "{x=1,y=0}"},
      {"solve({x+y=3,x*y=2},{x,y})", "{{x=1,y=2},{x=2,y=1}}"},
      {"solve({x-2=0,x*y=4},{x,y})", "{x=2,y=2}"},
      {"solve({x^2-y^2=0,x^2+y^2=2},{x,y})", "{{x=-1,y=-1},{x=-1,y=1},{x=1,y=-1},{x=1,y=1}}"},
      {"solve({x*y*z=6,x+y+z=6,x*y+y*z+x*z=11},{x,y,z})",
       "{{x=1,y=2,z=3},{x=1,y=3,z=2},{x=2,y=1,z=3},{x=2,y=3,z=1},{x=3,y=1,z=2},{x=3,y=2,z=1}}"},
      // Proportional equations: the first is dropped and y is free.
      {"solve({x^2+y=3,2*x^2+2*y=6},{x,y})", "{{x=-(-y+3)^(1/2),y=y},{x=(-y+3)^(1/2),y=y}}"},
      // x = 1 makes a denominator zero.
      {"solve({x^2=1,y=x/(x-1)},{x,y})", "{x=-1,y=1/2}"},
      {"solve({1/x+y=2,x-y=0},{x,y})", "{x=1,y=1}"},
      // Only complex solutions in Real mode.
      {"solve({x^2+y^2=-1,x=y},{x,y})", "No Solution"},
      // A kernel holding an unknown: returned unsolved at once.
      {"solve({sin(x)+y=1,x-y=0},{x,y})", "{sin(x)+y=1,x-y=0}"},
      // The elimination leaves a biquadratic whose factors over the radicals
      // have radical coefficients (this raised Overflow); the leading terms
      // of the x bucket cancel to a linear polynomial.
      {"solve({x^2+y^2=5,x^2-y^2+x=4},{x,y})",
       "{{x=73^(1/2)/4-1/4,y=-(2·(73^(1/2)+3))^(1/2)/4},{x=73^(1/2)/4-1/4,y=(2·(73^(1/2)+3))^(1/2)/4}}"},
      // x is set aside as a parameter; where its factor of x·y vanishes the
      // system is solved again.
      {"solve({x+y+z=1,x*y=0},{x,y,z})", "{{x=0,y=-z+1,z=z},{x=x,y=0,z=-x+1}}"},
      {"solve({x*y=0,y*z=0},{x,y,z})", "{{x=0,y=y,z=0},{x=x,y=0,z=z}}"},
      // Too many pair eliminations: the system comes back unsolved.
      {"solve({x^2+y^2+z^2=3,x*y+z^2=2,x^2-y*z=0,x*z+y^2=2,x^2+y+z^2=3},{x,y,z})",
       "{x^2+y^2+z^2=3,z^2+y·x=2,x^2-z·y=0,y^2+z·x=2,x^2+z^2+y=3}"},
  };
  // The printer writes products with the calculator's dot.
  auto calc = [](std::string s) {
    for (size_t at; (at = s.find("·")) != std::string::npos;) s.replace(at, 2, "\xEE\x92");
    return s;
  };
  for (const Row& r : rows) EXPECT_EQ(Run(r.entry), calc(r.want)) << r.entry;
  // This system has a real solution near (-1.606, 1.695, 1.789) that the
  // back-substitution cannot reach exactly: it must not be called empty.
  EXPECT_NE(Run("solve({x^3+y^2*z=1,y^3+z*x=2,z^3+x*y=3},{x,y,z})"), "No Solution");
}

TEST_F(SystemSolveTest, RepeatedUnknownAndNotEqual) {
  // An unknown listed twice gives the result word 8; a system holding a
  // not-equal comes back as it stands.
  std::string twice;
  std::string unequal;
  ASSERT_EQ(KernelRaise([&] {
              int cannot = 0;
              CasNode* r = CasSolveSystemBranch(Node(kOpSolve, {E("{x=1,y=2}"), E("{x,x}")}), &cannot);
              twice = Show(r);
              CasFreeTree(r);
              CasNode* eqs = Node(kOpList, {Node(kOpEqual, {E("x+y"), Int(3)}), Node(kOpNotEqual, {Var("x"), Int(1)})});
              const std::string given = Show(eqs);
              r = CasSolveSystemBranch(Node(kOpSolve, {eqs, E("{x,y}")}), &cannot);
              unequal = Show(r) == given ? "same" : Show(r);
              CasFreeTree(r);
            }),
            0);
  EXPECT_EQ(twice, Shown([] { return CasNewResultWord(8); }));
  EXPECT_EQ(unequal, "same");
}

}  // namespace

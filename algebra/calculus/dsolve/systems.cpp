// Systems of two first-order equations in y1 and y2: the explicit form
// y1' = F1, y2' = F2, its linear coefficients, the solution one equation
// after the other or by elimination into a second-order equation for y1,
// and the conditions that fix the two constants.

#include "algebra/calculus/dsolve/arbitrary_constants.h"
#include "algebra/calculus/dsolve/dsolve.h"
#include "algebra/calculus/dsolve/dsolve_internal.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/substitution.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/core/tree/tree_shorthands.h"

using dsolve::Arg;
using dsolve::Has;
using dsolve::Is;

namespace {


// The counter changed for the duration: set to saved + delta on entry, and
// on exit to saved + the exit offset (saved itself unless Keep is called).
class CounterShift {
 public:
  explicit CounterShift(int delta) : saved_(CasGetConstantCounter()) {
    CasSetConstantCounter(static_cast<uint16_t>(saved_ + delta));
  }
  // Runs on every return, so a failed attempt leaves the counter as it was. The value counts from
  // saved_, which discards whatever called code did to the counter in between.
  ~CounterShift() { CasSetConstantCounter(static_cast<uint16_t>(saved_ + exit_)); }
  CounterShift(const CounterShift&) = delete;
  CounterShift& operator=(const CounterShift&) = delete;
  void ExitAt(int offset) { exit_ = offset; }

 private:
  uint16_t saved_;
  int exit_ = 0;
};

// v must not occur on the right: y = y^2 + 1 is not explicit for y.
bool IsExplicitFor(const CasNode* e, const CasNode* v) {
  return Is(e, kOpEqual) && e->count == 2 && CasTreesEqual(Arg(e, 0), v) && !Has(Arg(e, 1), v);
}

// The single solution v = value of the list (consumed); null otherwise.
CasNode* SingleValue(CasNode* list, const CasNode* v) {
  CasNode* value = nullptr;
  // An empty list or one with two solutions gives null, since no choice between branches is made
  // here.
  if (Is(list, kOpList) && list->count == 1 && IsExplicitFor(Arg(list, 0), v)) value = Copy(Arg(Arg(list, 0), 1));
  CasFreeTree(list);
  return value;
}

// The explicit solutions for v of the equations of list (consumed): each
// equation that is explicit already, else its explicit solutions.
CasNode* ExplicitList(CasNode* list, const CasNode* v) {
  CasNode* out = dsolve::EmptyList();
  for (CasNode* e : dsolve::TakeArgs(list)) {
    if (IsExplicitFor(e, v)) {
      CasAppendArg(out, e);
      continue;
    }
    CasNode* s = nullptr;
    {
      // The inner block ends this scope right after the solver call, so it does not cover the
      // handling of the results.
      CasDSolveUserComplexScope user;
      s = dsolve::Solved(CasEquationToDifference(e), v);
    }
    for (CasNode* item : dsolve::TakeArgs(s)) {
      if (IsExplicitFor(item, v)) CasAppendArg(out, item);
      else CasFreeTree(item);
    }
  }
  return out;
}

// One first-order equation v' = value given as the difference d (consumed):
// the first-order chain, then the integral substitution; the first explicit
// solution after the constant tidying, as the value of v; null when unsolved.
CasNode* SolveOne(CasNode* d, const CasNode* x, const CasNode* v) {
  uint8_t found = 0;
  CasNode* r = CasDSolveFirstOrder(d, x, v, &found);
  // An unsuccessful first attempt hands back the equation, which the second method then takes
  // over.
  if (found == 0) r = CasDSolveIntegralSubstitution(r, x, v, &found);
  if (found == 0) {
    CasFreeTree(r);
    return nullptr;
  }
  if (!Is(r, kOpList)) r = CasNewUnary(kOpList, r);
  r = CasDSolveTidyConstants(ExplicitList(r, v), 1);
  CasNode* value = nullptr;
  if (Is(r, kOpList) && r->count > 0 && IsExplicitFor(Arg(r, 0), v)) value = Copy(Arg(Arg(r, 0), 1));
  CasFreeTree(r);
  return value;
}

// [y1 = g, y2 = h].
CasNode* Pair(const CasNode* vars, CasNode* g, CasNode* h) {
  return CasNewBinary(kOpList, dsolve::Equation(Copy(Arg(vars, 0)), g), dsolve::Equation(Copy(Arg(vars, 1)), h));
}

// The equation of the variable `first` solved, its value put into the
// other's, and that one solved: both values in order y1, y2; null when
// either fails. The second solve names its constant const(counter + 1); on
// success the counter ends two above where it was.
CasNode* OneAfterTheOther(const CasNode* F1, const CasNode* F2, const CasNode* x, const CasNode* vars, int first) {
  // Works only if F[first] does not contain the other unknown; CasDSolveLinearSystem picks first
  // so that this holds. For y1' = y1, y2' = y1 + y2 with first = 0, g = c·e^x turns the second
  // equation into y2' - c·e^x - y2 = 0.
  const CasNode* v[2] = {Arg(vars, 0), Arg(vars, 1)};
  const CasNode* F[2] = {F1, F2};
  const int second = 1 - first;
  CasNode* g = SolveOne(CasSub(CasMakeFirstDerivative(v[first]), Copy(F[first])), x, v[first]);
  if (g == nullptr) return nullptr;
  // Created after the first solve, so the second solution gets a different constant from the one
  // in g. Without ExitAt, as on the null return below, the destructor restores the counter.
  CounterShift shift(1);
  CasNode* d = CasSub(CasMakeFirstDerivative(v[second]), Copy(F[second]));
  CasSubstituteAndReevaluate(&d, v[first], g);
  CasNode* h = SolveOne(d, x, v[second]);
  if (h == nullptr) {
    CasFreeTree(g);
    return nullptr;
  }
  shift.ExitAt(2);
  return first == 0 ? Pair(vars, g, h) : Pair(vars, h, g);
}

// y1 from the second-order equation that eliminating y2 gives, then y2
// from the first equation.
CasNode* Eliminate(const CasNode* F1, CasNode* const a[6], const CasNode* x, const CasNode* vars) {
  // Needs a nonzero a12, since y2 = E = (y1' - a11·y1 - b1)/a12. The coefficients may depend on x,
  // so differentiating the first equation also brings in a11', a12' and b1'. For y1' = y2, y2' =
  // -y1, E is y1' and the equation to solve is y1'' + y1 = 0.
  CasNode* const a11 = a[0];
  CasNode* const a12 = a[1];
  CasNode* const b1 = a[2];
  CasNode* const a21 = a[3];
  CasNode* const a22 = a[4];
  CasNode* const b2 = a[5];
  const CasNode* y1 = Arg(vars, 0);
  const CasNode* y2 = Arg(vars, 1);
  CasNode* y1p = CasMakeFirstDerivative(y1);
  CasNode* E = CasDiv(CasSub(CasSub(Copy(y1p), CasMul(Copy(a11), Copy(y1))), Copy(b1)), Copy(a12));
  CasNode* rhs = CasMul(Copy(a11), Copy(y1p));
  rhs = CasAdd(rhs, CasMul(CasDSolveDerivative(Copy(a11), x), Copy(y1)));
  CasNode* inner = CasAdd(CasAdd(CasMul(Copy(a21), Copy(y1)), CasMul(Copy(a22), Copy(E))), Copy(b2));
  rhs = CasAdd(rhs, CasMul(Copy(a12), inner));
  rhs = CasAdd(rhs, CasMul(CasDSolveDerivative(Copy(a12), x), E));
  rhs = CasAdd(rhs, CasDSolveDerivative(Copy(b1), x));
  CasNode* eq = CasSub(CasMakeSecondDerivative(y1), rhs);
  uint8_t found = 0;
  CasNode* r = CasDSolveSecondOrder(eq, x, y1, &found);
  if (found == 0 || !Is(r, kOpList) || r->count == 0 || CasTreeHasOpcode(r, kOpResultWord)) {
    CasFreeTree(r);
    CasFreeTree(y1p);
    return nullptr;
  }
  CasNode* first = CasPopFirstArg(r);
  CasFreeTree(r);
  CasNode* g = nullptr;
  if (IsExplicitFor(first, y1)) {
    g = Copy(Arg(first, 1));
    CasFreeTree(first);
  } else {
    g = SingleValue(dsolve::Solved(CasEquationToDifference(first), y1), y1);
  }
  if (g == nullptr) {
    CasFreeTree(y1p);
    return nullptr;
  }
  CasNode* d = CasSub(Copy(y1p), Copy(F1));
  CasNode* gp = CasDSolveDerivative(Copy(g), x);
  // y1' is matched as a whole tree, so it has to be replaced before y1 itself is. Solving the
  // first equation for y2 needs no integration and so brings in no third constant.
  CasReplaceSubtree(&d, y1p, gp);
  CasSubstituteAndReevaluate(&d, y1, g);
  CasFreeTree(gp);
  CasFreeTree(y1p);
  CasNode* h = SingleValue(dsolve::Solved(d, y2), y2);
  if (h == nullptr) {
    CasFreeTree(g);
    return nullptr;
  }
  CasSetConstantCounter(static_cast<uint16_t>(CasGetConstantCounter() + 2));
  return Pair(vars, g, h);
}

// The solutions of e (only read) for const(counter), or for const(counter+1)
// when there are none: c = v as a new equation, or null.
CasNode* ConstantValue(const CasNode* e) {
  CasNode* list = nullptr;
  for (int k = 0; k < 2; ++k) {
    CasFreeTree(list);
    list = dsolve::SolvedForConstant(e, k);
    // The second constant is tried only when the first gives an empty list; a result that is not a
    // list ends the search and yields null.
    if (!Is(list, kOpList) || list->count > 0) break;
  }
  CasNode* value = nullptr;
  if (Is(list, kOpList) && list->count > 0) {
    const CasNode* s = Arg(list, 0);
    if (Is(s, kOpEqual) && s->count == 2 && Is(Arg(s, 0), kOpConst)) value = Copy(s);
  }
  CasFreeTree(list);
  return value;
}

}  // namespace

// Reads F as a·y1 + b·y2 + c by collecting powers of y1, then powers of y2 in what remains: 3·y1 +
// x·y2 - 1 gives a = 3, b = x, c = -1 and the result 1. Coefficients may depend on x; a product
// y1·y2 or a square y1^2 gives 0 and null outputs. A result of 2 means the row can be solved on
// its own: F = a·y1 for the first row, F without y1 for the second.
int CasDSolveSystemRow(const CasNode* F, CasNode** a, CasNode** b, CasNode** c, const CasNode* vars, bool second) {
  *a = *b = *c = nullptr;
  const CasNode* y1 = Arg(vars, 0);
  const CasNode* y2 = Arg(vars, 1);
  auto free = [&](const CasNode* t) { return !dsolve::HasFunction(t, y1) && !dsolve::HasFunction(t, y2); };
  CasNode* terms = CasDSolveCoefficients(F, y1, 0);
  int result = 0;
  if (Is(terms, kOpList) && terms->count == 1 && CasIsIntegerEqual(dsolve::PairDegree(terms, 0), 1) &&
      free(dsolve::PairCoefficient(terms, 0))) {
    *a = Copy(dsolve::PairCoefficient(terms, 0));
    *b = CasIntZero();
    *c = CasIntZero();
    result = second ? 1 : 2;
  } else if (Is(terms, kOpList) && terms->count == 2 && CasIsIntegerEqual(dsolve::PairDegree(terms, 0), 1) &&
             CasIsZero(dsolve::PairDegree(terms, 1)) && free(dsolve::PairCoefficient(terms, 0))) {
    *a = Copy(dsolve::PairCoefficient(terms, 0));
    // F is free of y1 here, so it is not examined for linearity in y2, and b and c stay null.
    if (second && dsolve::IsIntZero(*a)) {
      result = 2;
    } else {
      CasNode* rest = CasDSolveCoefficients(dsolve::PairCoefficient(terms, 1), y2, 0);
      if (Is(rest, kOpList) && rest->count >= 1 && rest->count <= 2 &&
          CasIsIntegerEqual(dsolve::PairDegree(rest, 0), 1) && free(dsolve::PairCoefficient(rest, 0))) {
        if (rest->count == 1) {
          *b = Copy(dsolve::PairCoefficient(rest, 0));
          *c = CasIntZero();
          result = 1;
        } else if (CasIsZero(dsolve::PairDegree(rest, 1)) && free(dsolve::PairCoefficient(rest, 1))) {
          *b = Copy(dsolve::PairCoefficient(rest, 0));
          *c = Copy(dsolve::PairCoefficient(rest, 1));
          result = 1;
        }
      }
      CasFreeTree(rest);
    }
  }
  CasFreeTree(terms);
  if (result == 0) {
    for (CasNode** t : {a, b, c}) {
      CasFreeTree(*t);
      *t = nullptr;
    }
  }
  return result;
}

// Gives 0 when a row does not fit, 1 with all six coefficients, and 2 when one equation stands
// alone. In the last case a zero a12 marks the first equation, and a zero a22 with the other five
// outputs null marks the second.
int CasDSolveSystemCoefficients(const CasNode* F1, const CasNode* F2, CasNode** a11, CasNode** a12, CasNode** b1,
                                CasNode** a21, CasNode** a22, CasNode** b2, const CasNode* vars) {
  *a21 = *a22 = *b2 = nullptr;
  int first = CasDSolveSystemRow(F1, a11, a12, b1, vars, false);
  if (first != 1) return first;
  int second = CasDSolveSystemRow(F2, a21, a22, b2, vars, true);
  if (second == 1) return 1;
  for (CasNode** t : {a11, a12, b1, a21, a22, b2}) {
    CasFreeTree(*t);
    *t = nullptr;
  }
  if (second == 0) return 0;
  *a22 = CasIntZero();
  return 2;
}

CasNode* CasDSolveLinearSystem(CasNode* equations, const CasNode* x, const CasNode* vars, uint8_t* found) {
  *found = 0;
  const CasNode* y1 = Arg(vars, 0);
  const CasNode* y2 = Arg(vars, 1);
  CasNode* y1p = CasMakeFirstDerivative(y1);
  CasNode* y2p = CasMakeFirstDerivative(y2);
  CasNode* d1 = CasEquationToDifference(Copy(Arg(equations, 0)));
  CasNode* d2 = CasEquationToDifference(Copy(Arg(equations, 1)));
  CasNode* F1 = nullptr;
  CasNode* F2 = nullptr;
  CasNode* answer = nullptr;
  // One solve of e (consumed) for v: exactly one value, or the answer set
  // (the solver's result word, or 46 for any other count).
  auto solveOnce = [&](CasNode* e, const CasNode* v) -> CasNode* {
    CasNode* s = dsolve::Solved(e, v);
    if (Is(s, kOpResultWord)) {
      answer = s;
      return nullptr;
    }
    CasNode* value = SingleValue(s, v);
    if (value == nullptr) answer = CasNewResultWord(kCasErrDependentValue);
    return value;
  };
  // Isolates y1' and y2' by substitution. From y1' + y2' = y1 and y1' - y2' = y2, F1 starts as y1
  // - y2', d2 then yields F2 = (y1 - y2)/2, and putting that back gives F1 = (y1 + y2)/2.
  CasNode* first = SingleValue(dsolve::Solved(Copy(d1), y1p), y1p);
  if (first != nullptr) {
    F1 = first;
    CasSubstituteAndReevaluate(&d2, y1p, F1);
    F2 = solveOnce(d2, y2p);
    d2 = nullptr;
    if (F2 != nullptr) CasSubstituteAndReevaluate(&F1, y2p, F2);
  } else {
    // Reached when the first equation has no single solution for y1', for example because y1' does
    // not occur in it; the two derivatives then swap roles.
    CasNode* G = solveOnce(Copy(d1), y2p);
    if (G != nullptr) {
      CasSubstituteAndReevaluate(&d2, y2p, G);
      F1 = solveOnce(d2, y1p);
      d2 = nullptr;
      if (F1 != nullptr) {
        CasSubstituteAndReevaluate(&G, y1p, F1);
        F2 = G;
      } else {
        CasFreeTree(G);
      }
    }
  }
  CasFreeTree(d1);
  CasFreeTree(d2);
  CasFreeTree(y1p);
  CasFreeTree(y2p);
  // A failed isolation counts as an answer: the result word replaces the equations and *found is
  // 1.
  if (answer != nullptr) {
    CasFreeTree(F1);
    CasFreeTree(F2);
    CasFreeTree(equations);
    *found = 1;
    return answer;
  }
  CasNode* a[6] = {};
  // A derivative left in F1 or F2 means the system is not explicit, and form 0 leads to the
  // equations being returned unsolved.
  int form = dsolve::HasPrime(F1) || dsolve::HasPrime(F2)
                 ? 0
                 : CasDSolveSystemCoefficients(F1, F2, &a[0], &a[1], &a[2], &a[3], &a[4], &a[5], vars);
  CasNode* result = nullptr;
  if (form != 0) {
    // The order of the tests matters: an equation that contains only its own unknown is solved
    // first, and Eliminate is reached only when a12 is not a literal zero, because it divides by
    // a12.
    if (dsolve::IsIntZero(a[1])) result = OneAfterTheOther(F1, F2, x, vars, 0);
    else if ((form == 1 && dsolve::IsIntZero(a[3])) || (form == 2 && dsolve::IsIntZero(a[4])))
      result = OneAfterTheOther(F1, F2, x, vars, 1);
    else if (form == 1)
      result = Eliminate(F1, a, x, vars);
  }
  for (CasNode* t : a) CasFreeTree(t);
  CasFreeTree(F1);
  CasFreeTree(F2);
  if (result == nullptr) return equations;
  CasFreeTree(equations);
  *found = 1;
  return result;
}

// Expects, in any order, two conditions x = x0 at the same point and one value for each unknown;
// anything else returns the solution unfitted. The four conditions are freed on every return, and
// their slots set to null so that the caller's own cleanup does not free them again.
CasNode* CasDSolveSystemConditions(CasNode* solution, const CasNode* x, const CasNode* vars, CasNode* c[4]) {
  struct Owned {
    CasNode** c;
    ~Owned() {
      for (int i = 0; i < 4; ++i) {
        CasFreeTree(c[i]);
        c[i] = nullptr;
      }
    }
  } owned{c};
  // Moves the counter back to the first of the solution's two constants, which ConstantValue
  // counts from. It returns to its old value unless both constants were determined; then it stays
  // two lower.
  CounterShift shift(-2);
  if (!Is(solution, kOpList) || solution->count != 2 || !Is(Arg(solution, 0), kOpEqual) ||
      !Is(Arg(solution, 1), kOpEqual))
    return solution;
  int atX[4];
  int xCount = 0;
  for (int i = 0; i < 4; ++i)
    if (Is(c[i], kOpEqual) && c[i]->count == 2 && CasTreesEqual(Arg(c[i], 0), x)) atX[xCount++] = i;
  if (xCount != 2 || !CasTreesEqual(Arg(c[atX[0]], 1), Arg(c[atX[1]], 1))) return solution;
  const CasNode* x0 = Arg(c[atX[0]], 1);
  const CasNode* b[2] = {nullptr, nullptr};
  for (int i = 0; i < 4; ++i) {
    if (i == atX[0] || i == atX[1]) continue;
    if (!Is(c[i], kOpEqual) || c[i]->count != 2) return solution;
    int k = CasTreesEqual(Arg(c[i], 0), Arg(vars, 0)) ? 0 : CasTreesEqual(Arg(c[i], 0), Arg(vars, 1)) ? 1 : -1;
    if (k < 0 || b[k] != nullptr) return solution;
    b[k] = Arg(c[i], 1);
  }
  CasNode* e[2];
  for (int k = 0; k < 2; ++k) {
    e[k] = Copy(Arg(solution, k));
    // x is replaced before the unknown's value goes in, so an x inside that value is left alone.
    CasReplaceSubtree(&e[k], x, x0);
    CasReplaceSubtree(&e[k], Arg(vars, k), b[k]);
    e[k] = CasEquationToDifference(CasEvaluate(e[k]));
  }
  CasNode* fit = ConstantValue(e[0]);
  if (fit == nullptr) {
    CasFreeTree(e[0]);
    CasFreeTree(e[1]);
    return solution;
  }
  // With y1 = c·e^x, y2 = (c·x + k)·e^x and the values 3 and 5 at x = 0, the first fit gives c =
  // 3; once that is in e[1], only k is left, and the second fit gives k = 5.
  CasSubstituteAndReevaluate(&e[1], Arg(fit, 0), Arg(fit, 1));
  CasSubstituteAndReevaluate(&solution, Arg(fit, 0), Arg(fit, 1));
  CasFreeTree(fit);
  fit = ConstantValue(e[1]);
  if (fit != nullptr) {
    CasSubstituteAndReevaluate(&solution, Arg(fit, 0), Arg(fit, 1));
    CasFreeTree(fit);
    shift.ExitAt(-2);
  }
  CasFreeTree(e[0]);
  CasFreeTree(e[1]);
  return solution;
}

CasNode* CasDSolveSystem(CasNode* node) {
  const CasNode* x = Arg(node, 1);
  const CasNode* vars = Arg(node, 2);
  if (Has(vars, x)) return CasFailWith(node, kCasErrDependentValue);
  if (CasTreeHasOpcode2(node, kOpPrime2, kOpPrime3)) return CasFailWith(node, kCasErrDomain);
  // What the call owns while it runs; freed on every exit.
  struct Work {
    CasNode* x = nullptr;
    CasNode* vars = nullptr;
    CasNode* c[4] = {};
    ~Work() {
      CasFreeTree(x);
      CasFreeTree(vars);
      for (CasNode* t : c) CasFreeTree(t);
    }
  } w;
  if (node->count == 7) {
    for (uint32_t i = 3; i < 7; ++i)
      if (!Is(Arg(node, i), kOpEqual)) return CasFailWith(node, kCasErrWrongArgumentType);
    for (int i = 0; i < 4; ++i) w.c[i] = Copy(Arg(node, 3 + i));
  }
  dsolve::CounterScope counter;
  // x and vars point into node, which is freed below, so copies are needed.
  w.x = Copy(x);
  w.vars = Copy(vars);
  CasNode* equations = CasPopFirstArg(node);
  CasFreeTree(node);
  uint8_t found = 0;
  CasNode* result = equations;
  if (Is(equations, kOpList) && equations->count == 2 && Is(w.vars, kOpList) && w.vars->count == 2)
    result = CasDSolveLinearSystem(equations, w.x, w.vars, &found);
  // The first slot tells whether conditions were given. A result word also gets here with found
  // set, and CasDSolveSystemConditions returns it unchanged because it is not a list.
  if (w.c[0] != nullptr && found != 0) result = CasDSolveSystemConditions(result, w.x, w.vars, w.c);
  return result;
}

// The eigenvalues of a square numeric matrix. The exact characteristic
// polynomial det(x·I − M) in the internal variable "0X" decides the road:
// when it equals the product of the diagonal terms the diagonal is the
// answer; below 7 rows the solver finds its roots (completed for cubics,
// repeated by their multiplicities); otherwise, or when the solver cannot
// deliver all n roots, the numeric QR iteration does.
#include "algebra/matrix/eigen/eigen_values.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "algebra/calculus/derivatives/derivative.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/evaluation/substitution.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/output/error_text.h"
#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "algebra/core/runtime/result_codes.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/numeric_tree.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/core/variables/bound_names.h"
#include "algebra/core/variables/variables.h"
#include "algebra/matrix/eigen/cubic_roots.h"
#include "algebra/matrix/matrices/determinant.h"
#include "algebra/matrix/eigen/eigen_work.h"
#include "algebra/matrix/matrices/matrix_arguments.h"
#include "algebra/matrix/matrices/matrix_elements.h"
#include "algebra/matrix/matrices/matrix_grid.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/exact/kernel_real.h"
#include "algebra/polynomial/solve/solve.h"
#include "numbers/engine/host_double.h"
#include "algebra/core/tree/tree_shorthands.h"

namespace {


// The characteristic variable "0X", a name user input cannot form, bound
// while this scope lasts (also when an error unwinds through it).
class CharacteristicVariable {
 public:
  // The name is bound in the constructor and unbound in the destructor, so every early return of
  // CasEigenvalues releases it. No answer may hold this variable: RootValues lets only numbers
  // through.
  CharacteristicVariable() : x_(CasNewVariable("0X")) { CasFreeTree(CasBindVariable(x_)); }
  ~CharacteristicVariable() {
    CasUnbindVariable(x_);
    CasFreeTree(x_);
  }
  CharacteristicVariable(const CharacteristicVariable&) = delete;
  CharacteristicVariable& operator=(const CharacteristicVariable&) = delete;
  const CasNode* get() const { return x_; }

 private:
  CasNode* x_;
};

// Complex results allowed for the scope; switched() tells whether they were
// off before. Restored on every exit.
class ComplexResultsOn {
 public:
  ComplexResultsOn() : saved_(CasGetKernelComplexFlag()) { CasSetKernelComplexFlag(1); }
  ~ComplexResultsOn() { CasSetKernelComplexFlag(saved_); }
  ComplexResultsOn(const ComplexResultsOn&) = delete;
  ComplexResultsOn& operator=(const ComplexResultsOn&) = delete;
  bool switched() const { return saved_ == 0; }

 private:
  uint32_t saved_;
};

// The angle unit set to radians for the scope and put back on every exit.
class RadiansScope {
 public:
  RadiansScope() : saved_(CasGetAngleUnit()) {
    // Unit 1 is radians. The setter is called only when the unit differs, and the destructor uses
    // the same test, so an unchanged unit is never written.
    if (saved_ != 1) CasSetAngleUnit(1);
  }
  ~RadiansScope() {
    if (saved_ != 1) CasSetAngleUnit(saved_);
  }
  RadiansScope(const RadiansScope&) = delete;
  RadiansScope& operator=(const RadiansScope&) = delete;

 private:
  int saved_;
};

CasNode* ListOf(std::vector<CasNode*>& items) {
  CasNode* list = CasNewNode(kOpList, 0);
  // Each slot is nulled once the list has its tree, so the vector keeps no second pointer to
  // something the list now owns.
  for (CasNode*& item : items) {
    list = CasAppendArg(list, item);
    item = nullptr;
  }
  return list;
}

bool IsEquationIn(CasNode* e, const CasNode* x) {
  return e->opcode == kOpEqual && e->count == 2 && CasTreesEqual(CasGetArg(e, 0), x);
}

// 1 when some value of the list is non-real.
bool HasNonReal(CasNode* list) {
  for (uint32_t i = 0; i < list->count; ++i)
    if (CasIsNonReal(CasGetArg(list, i))) return true;
  return false;
}

// x·I − M over the grid of M (only read).
CasNode* CharacteristicMatrix(const CasGrid& m, const CasNode* x) {
  const int32_t n = static_cast<int32_t>(m.size());
  CasGrid g(static_cast<size_t>(n));
  // For M with rows (1, 2) and (3, 4) this builds the rows (x-1, -2) and (-3, x-4), whose
  // determinant is x^2 - 5x - 2.
  for (int32_t i = 0; i < n; ++i)
    for (int32_t j = 0; j < n; ++j)
      g[i].push_back(i == j ? CasSub(Copy(x), Copy(m[i][j])) : CasMul(CasIntMinusOne(), Copy(m[i][j])));
  return CasMatrixOfGrid(g);
}

// The right sides of the solver's equations x = r when every entry is one
// and r is a number; otherwise an empty vector.
std::vector<CasNode*> RootValues(CasNode* s, const CasNode* x) {
  std::vector<CasNode*> values;
  for (uint32_t i = 0; s->opcode == kOpList && i < s->count; ++i) {
    CasNode* e = CasGetArg(s, i);
    if (!IsEquationIn(e, x)) break;
    CasNode* r = CasGetArg(e, 1);
    if (r->opcode != kOpReal && r->opcode != kOpComplex && !CasIsNumber(r)) break;
    values.push_back(Copy(r));
  }
  // The answer is all or nothing. One entry of another form ends the loop early, the counts
  // differ, and the copies made so far are freed. s stays with the caller.
  if (s->opcode == kOpList && values.size() == s->count) return values;
  for (CasNode* v : values) CasFreeTree(v);
  return {};
}

// The solver road for 2 to 6 rows. Null when the numeric road must take
// over; otherwise the values, cleaned, or a result word.
CasNode* SolverRoad(const CasNode* c, const CasNode* x, int32_t n) {
  // The solver gets a copy because c is needed again, for the cubic completion and for the
  // derivatives that count multiplicities.
  CasNode* s = CasSolve(CasRealsToFractions(Copy(c)), x);
  if (s->opcode == kOpResultWord) return s;
  s = CasApproximateTree(s);
  if (s->opcode != kOpList) {
    CasFreeTree(s);
    return nullptr;
  }
  if (n == 3) {
    s = CasCompleteCubicRoots(s, Copy(c), x);
    if (s == nullptr) return nullptr;
    // The solver lists a repeated root once, so the last entry is repeated until there are three.
    // CasCompleteCubicRoots has put a double root last: {2, 1} for (x-1)^2·(x-2) becomes {2, 1,
    // 1}, and a lone {5} becomes {5, 5, 5}.
    if (s->opcode == kOpList && (s->count == 1 || s->count == 2)) {
      CasNode* last = Copy(CasGetArg(s, s->count - 1));
      if (s->count == 1) s = CasAppendArg(s, Copy(last));
      s = CasAppendArg(s, last);
    }
  } else if (n >= 4 && s->count == 1) {
    CasNode* e = CasGetArg(s, 0);
    if (!IsEquationIn(e, x)) {
      CasFreeTree(s);
      return nullptr;
    }
    // A single equation is taken as an n-fold root: the one solution x = 2 of (x-2)^4 is listed
    // four times.
    for (int32_t k = 1; k < n; ++k) s = CasAppendArg(s, Copy(e));
  } else if (n >= 4 && static_cast<int32_t>(s->count) != n) {
    // The bounds are tried in the order 1e-10, 1e-18, 1e-6, and the first that brings the list to
    // exactly n entries wins. When none does, s is unchanged, the count test below fails and the
    // numeric road takes over.
    for (int mode = 1; mode <= 3; ++mode) {
      CasNode* repeated = CasRootMultiplicities(Copy(s), c, x, mode);
      if (static_cast<int32_t>(repeated->count) == n) {
        CasFreeTree(s);
        s = repeated;
        break;
      }
      CasFreeTree(repeated);
    }
  }
  std::vector<CasNode*> values = RootValues(s, x);
  CasFreeTree(s);
  // For two rows a single solution is a double root: x^2 - 4x + 4 gives 2 once, but the
  // eigenvalues are 2 and 2.
  if (n == 2 && values.size() == 1) values.push_back(Copy(values[0]));
  // A result word left by the cubic completion also ends here, since RootValues answers an empty
  // vector for it.
  if (static_cast<int32_t>(values.size()) != n) {
    for (CasNode* v : values) CasFreeTree(v);
    return nullptr;
  }
  return CasCleanEigenvalues(ListOf(values));
}

}  // namespace

CasNode* CasEigenvalues(CasNode* m, int32_t n) {
  if (!CasIsMatrixArgument(m)) return CasFreeAndResultWord(m, kCasErrWrongArgumentType);
  if (CasMatrixColumns(m) != n || CasMatrixRows(m) != n) return CasFreeAndResultWord(m, kCasErrInvalidDimension);
  // The grid and m are held side by side: m must survive until the numeric road is ruled out,
  // because that road starts again from the matrix. Each exit frees whichever of the two is still
  // held.
  CasGrid g = CasGridOf(m);
  for (const auto& row : g)
    for (const CasNode* e : row)
      if (!CasIsNumericTree(e)) {
        CasFreeGrid(g);
        return CasFreeAndResultWord(m, kCasErrWrongArgumentType);
      }
  if (n == 1) {
    std::vector<CasNode*> one{CasApproximateTree(Copy(g[0][0]))};
    CasFreeGrid(g);
    CasFreeTree(m);
    return ListOf(one);
  }
  CharacteristicVariable var;
  const CasNode* x = var.get();
  CasNode* c = CasEvaluateExpanded(CasDeterminant(CharacteristicMatrix(g, x)));
  if (c->opcode == kOpResultWord) {
    CasFreeGrid(g);
    CasFreeTree(m);
    return c;
  }
  // Comparing polynomials finds more than triangular matrices. The rows (1,0,0), (4,2,5), (0,0,3)
  // are not triangular, yet their polynomial is (x-1)(x-2)(x-3), so the diagonal is the answer and
  // the list is 3, 2, 1.
  CasNode* p = CasIntOne();
  for (int32_t i = 0; i < n; ++i) p = CasMul(p, CasSub(Copy(x), Copy(g[i][i])));
  // c is copied because the solver road still needs it; p is used up here.
  CasNode* difference = CasEvaluateExpanded(CasSub(Copy(c), CasEvaluateExpanded(p)));
  const bool triangular = CasIsZero(difference) != 0;
  CasFreeTree(difference);
  if (triangular) {
    std::vector<CasNode*> diagonal;
    for (int32_t i = 0; i < n; ++i) diagonal.push_back(CasApproximateTree(Copy(g[i][i])));
    CasFreeGrid(g);
    CasFreeTree(c);
    CasFreeTree(m);
    return CasSortEigenvalues(ListOf(diagonal));
  }
  CasFreeGrid(g);
  CasNode* values = nullptr;
  bool switched = false;
  // The braces end the complex setting before the results are judged, so the user's own setting is
  // back when an error is answered. Matrices of 7 or more rows leave values null and go straight
  // to the QR iteration.
  if (n <= 6) {
    ComplexResultsOn complex;
    switched = complex.switched();
    values = SolverRoad(c, x, n);
  }
  CasFreeTree(c);
  if (values == nullptr) {
    values = CasNumericEigenvalues(m, n);
    CasFreeTree(m);
    return values;
  }
  CasFreeTree(m);
  if (values->opcode == kOpResultWord) return values;
  // Complex results were allowed only so that the roots could be found. For the rows (0, -1) and
  // (1, 0) they are i and -i, which is an error if the user had complex results off. The test
  // comes after the cleaning, so rounding noise in an imaginary part does not trigger it.
  if (switched && HasNonReal(values)) return CasFailWith(values, kCasErrNonRealInCalc);
  return CasSortEigenvalues(values);
}

CasNode* CasNumericEigenvalues(const CasNode* m, int32_t n) {
  CasNode* values = nullptr;
  bool switched = false;
  {
    ComplexResultsOn complex;
    CasAssistantModeOff assistant;
    RadiansScope radians;
    switched = complex.switched();
    CasNode* a = CasApproximateTree(Copy(m));
    values = CasCleanEigenvalues(CasHessenbergQR(a, n));
    CasFreeTree(a);
  }
  if (values->opcode != kOpList) return values;
  // Fewer than n values: the iteration gave up.
  if (static_cast<int32_t>(values->count) != n) return CasFreeAndResultWord(values, kCasErrCantSolve);
  if (switched && HasNonReal(values)) return CasFailWith(values, kCasErrNonRealInCalc);
  return CasSortEigenvalues(values);
}

CasNode* CasRootMultiplicities(CasNode* s, const CasNode* p, const CasNode* x, int mode) {
  // The bound says how close to 0 a derivative must be to count as vanishing; a wider one finds
  // more repeats.
  const double bound = mode == 1 ? 1e-10 : mode == 2 ? 1e-18 : 1e-6;
  CasNode* out = CasNewNode(kOpList, 0);
  for (CasNode* e : CasTakeCommandArgs(s)) {
    if (!IsEquationIn(e, x)) {
      out = CasAppendArg(out, e);
      continue;
    }
    const CasNode* r = CasGetArg(e, 1);
    CasNode* derivative = CasDerivative(Copy(p), x);
    int repeats = 0;
    // A root of multiplicity k makes the first k - 1 derivatives vanish, so counting stops at the
    // first one that does not. For x^4 at 0 the derivatives 4x^3, 12x^2 and 24x vanish and the
    // constant 24 ends the loop: 3 repeats, 4 entries. The limit of 64 keeps the loop finite in
    // any case.
    while (CasTreeContains(x, derivative) && repeats < 64) {
      CasNode* slot = Copy(derivative);
      if (CasSubstituteAndReevaluate(&slot, x, r) == nullptr) slot = CasEvaluate(slot);
      EigenNumber v;
      // A value that cannot be read as a number counts as not vanishing, so the root gets no
      // further repeat.
      const bool small = EigenNumberOf(slot, &v) && std::hypot(v.re, v.im) < bound;
      CasFreeTree(slot);
      if (!small) break;
      ++repeats;
      derivative = CasDerivative(derivative, x);
    }
    CasFreeTree(derivative);
    out = CasAppendArg(out, Copy(e));
    for (int k = 0; k < repeats; ++k) out = CasAppendArg(out, Copy(e));
    CasFreeTree(e);
  }
  return out;
}

CasNode* CasCleanEigenvalues(CasNode* list) {
  if (list->opcode != kOpList) return list;
  std::vector<CasNode*> items = CasTakeCommandArgs(list);
  for (CasNode*& v : items) {
    v = CasApproximateTree(v);
    if (v->opcode == kOpReal) {
      OBCD value = CasRealValue(v), fraction, magnitude;
      CasRealFracPart(&fraction, value);
      CasRealAbs(&magnitude, fraction);
      // Only noise just past a whole number is removed: 3.0000004 becomes 3 and 4e-7 becomes 0,
      // while 2.9999999 has the fraction 0.9999999 and stays. The magnitude is tested so that
      // negative values are treated alike.
      if (BcdObcdToDouble(&magnitude) < 1e-6) {
        OBCD whole;
        uint32_t status = 0;
        CasRealSubtractChecked(&whole, value, fraction, &status);
        // If the subtraction reports a status, the value is left as it was.
        if (status == 0) {
          CasFreeTree(v);
          v = CasNewReal(whole);
        }
      }
    } else if (v->opcode == kOpComplex && v->count == 2) {
      EigenNumber z;
      if (!EigenNumberOf(v, &z)) continue;
      const bool small_re = std::fabs(z.re) < 1e-6, small_im = std::fabs(z.im) < 1e-6;
      // The imaginary part is tested first, so a value with both parts tiny becomes the decimal 0
      // and not a complex number.
      if (small_im) {
        CasNode* re = small_re ? CasNewReal(EigenDecimal(0)) : CasApproximateTree(Copy(CasGetArg(v, 0)));
        CasFreeTree(v);
        v = re;
      } else if (small_re) {
        CasNode* im = CasApproximateTree(Copy(CasGetArg(v, 1)));
        CasFreeTree(v);
        // The imaginary part is taken over as a decimal, without a detour through double. Only
        // when it does not approximate to a decimal is the double z.im used. v was freed just
        // above, so it must get a new node on either path.
        v = im->opcode == kOpReal ? CasNewComplexReal(EigenDecimal(0), CasRealValue(im)) : nullptr;
        if (v == nullptr) v = CasNewComplexReal(EigenDecimal(0), EigenDecimal(z.im));
        CasFreeTree(im);
      }
    }
  }
  return ListOf(items);
}

namespace {

// a comes before b in the eigenvalue order. Real parts that agree to the
// last digits of the computation are equal: the two values of a conjugate
// pair, computed separately, may differ there.
bool Before(const EigenNumber& a, bool a_complex, const EigenNumber& b, bool b_complex) {
  // The tolerance is 1e-9 for parts up to 1 and grows with larger ones: at 1000000 a difference of
  // 0.0005 still counts as equal. Such equality does not carry over: 0 and 8e-10 are equal, so are
  // 8e-10 and 1.6e-9, but 0 and 1.6e-9 are not. This order is therefore unfit for std::sort, which
  // demands a consistent one.
  const double scale = std::max({1.0, std::fabs(a.re), std::fabs(b.re)});
  if (std::fabs(a.re - b.re) > 1e-9 * scale) return a.re > b.re;
  if (!a_complex && b_complex) return true;
  if (a_complex && b_complex) return a.im > b.im;
  return false;
}

}  // namespace

CasNode* CasSortEigenvalues(CasNode* list) {
  if (list->opcode != kOpList) return list;
  std::vector<CasNode*> items = CasTakeCommandArgs(list);
  const size_t n = items.size();
  std::vector<EigenNumber> keys(n);
  std::vector<char> number(n), complex(n);
  // The sort keys are read once; keys and complex then move along with items on every swap.
  for (size_t i = 0; i < n; ++i) {
    number[i] = EigenNumberOf(items[i], &keys[i]);
    complex[i] = items[i]->opcode == kOpComplex;
  }
  for (size_t i = 0; i < n; ++i) {
    if (!number[i]) continue;
    // Each position takes any later value that belongs before it. {1-2i, 3, 1+2i} first becomes
    // {3, 1-2i, 1+2i}, then {3, 1+2i, 1-2i}. The array number needs no swap, since both positions
    // exchanged hold numbers.
    for (size_t j = i + 1; j < n; ++j) {
      if (!number[j] || !Before(keys[j], complex[j], keys[i], complex[i])) continue;
      std::swap(items[i], items[j]);
      std::swap(keys[i], keys[j]);
      std::swap(complex[i], complex[j]);
    }
  }
  return ListOf(items);
}

CasNode* CasEigVl(CasNode* node) {
  std::vector<CasNode*> a = CasTakeCommandArgs(node);
  if (a.size() != 1) return CasFailArgs(a, kCasErrArgumentCount);
  if (CasIsNestedAggregate(a[0])) {
    // The argument is freed before the raise because control does not come back here to do it.
    CasFreeTree(a[0]);
    CasRaiseError(kCasErrWrongArgumentType);
  }
  // The row count is read only from a matrix node. Anything else passes 0 and is left to the
  // argument checks in CasEigenvalues.
  const int32_t n = a[0]->opcode == kOpMatrix ? CasMatrixRows(a[0]) : 0;
  return CasEigenvalues(a[0], n);
}

CasNode* CasEigVc(CasNode* node) {
  std::vector<CasNode*> a = CasTakeCommandArgs(node);
  if (a.size() != 1) return CasFailArgs(a, kCasErrArgumentCount);
  // This check has to come before the row count is taken from the argument below.
  if (!CasIsMatrixArgument(a[0])) return CasFailArgs(a, kCasErrWrongArgumentType);
  // CasEigenvalues consumes its matrix, and the eigenvectors need it again.
  CasNode* copy = Copy(a[0]);
  CasNode* values = CasEigenvalues(a[0], CasMatrixRows(a[0]));
  if (values->opcode != kOpList) {
    CasFreeTree(copy);
    return values;
  }
  if (values->count == 0) {
    CasFreeTree(copy);
    return CasFreeAndResultWord(values, kCasErrCantSolve);
  }
  // Every road answers n values, so a single one means a 1 × 1 matrix, whose eigenvector is 1.
  if (values->count == 1) {
    CasFreeTree(copy);
    CasFreeTree(values);
    CasGrid one{{CasIntOne()}};
    return CasMatrixOfGrid(one);
  }
  // The columns follow the sorted values. Sorting also puts equal eigenvalues side by side, and
  // CasEigenvectorMatrix relies on that: it compares each value with the one just before it to
  // choose the next independent vector.
  return CasEigenvectorMatrix(copy, values, 0);
}

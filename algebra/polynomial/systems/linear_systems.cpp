// Linear systems: the augmented matrix of expression trees, fraction-free
// elimination, the echelon solve with free unknowns and parameter
// conditions, and the linearity tests that decide when the solver applies.
#include "algebra/polynomial/systems/linear_systems.h"

#include <algorithm>
#include <vector>

#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/evaluation/substitution.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "algebra/core/runtime/result_codes.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/expressions/collect_variables.h"
#include "algebra/numbers/relations/logical_operators.h"
#include "algebra/polynomial/terms/fractions.h"
#include "algebra/polynomial/terms/held_atoms.h"
#include "algebra/polynomial/inequalities/inequality_points.h"
#include "algebra/polynomial/terms/polynomial_terms.h"
#include "algebra/polynomial/solve/solve.h"
#include "algebra/polynomial/gcd/square_free.h"
#include "algebra/polynomial/terms/term_lists.h"

namespace {

// Each equation becomes a matrix row with one coefficient column per unknown and a last column for
// the right side; elimination clears the cells below the pivots, and back substitution then yields
// the values. Cells own their trees, lie row by row, and count as 0 when null. Every column swap
// must be repeated in the list of unknowns, or the values would go to the wrong names. A row
// without coefficients but with a nonzero right side makes the system inconsistent, or gives a
// condition when that side holds a parameter. The work must run in order: fill rows, move zero
// rows down, eliminate, solve, with the last step taking over the cells.
CasNode*& At(CasNode** cells, int32_t columns, int32_t i, int32_t j) { return cells[i * columns + j]; }

// Only the integer 0 (or an empty cell) counts as zero.
bool IsZeroCell(const CasNode* c) { return c == nullptr || (c->opcode == kOpInteger && CasIsIntegerEqual(c, 0)); }

// A nonzero cell with a variable may still vanish for some parameter value, so it leads to a
// condition; one without a variable leads to a contradiction.
bool HoldsVariable(const CasNode* c) { return c != nullptr && CasTreeHasOpcode(c, kOpVariable); }

CasNode* CellCopy(const CasNode* c) { return c == nullptr ? CasIntZero() : CasCopyTree(c); }

// The old tree is freed, so value must not share nodes with it, and pointers to the old cell
// become invalid.
void SetCell(CasNode** cells, int32_t columns, int32_t i, int32_t j, CasNode* value) {
  CasNode*& slot = At(cells, columns, i, j);
  if (slot != nullptr) CasFreeTree(slot);
  slot = value;
}

// The right-hand column counts too: a row that reads 0 = 5 is not a zero row.
bool RowIsZero(int32_t columns, CasNode** cells, int32_t i) {
  for (int32_t j = 0; j < columns; ++j)
    if (!IsZeroCell(At(cells, columns, i, j))) return false;
  return true;
}

bool IsFalse(const CasNode* n) {
  return n->opcode == kOpFalse || CasResultWordHasCode(n, kCasResultFalse) ||
         CasResultWordHasCode(n, kCasResultNoSolution);
}

// The solutions of one condition for w, or [w = w] when it does not hold w;
// null when it has none.
CasNode* Contribution(const CasNode* condition, const CasNode* w) {
  // w = w holds for every w, so a condition that does not mention w adds no restriction when the
  // parts are joined.
  if (!CasTreeContains(w, condition)) {
    CasNode* list = CasNewNode(kOpList, 0);
    CasAppendArg(list, CasNewBinaryRaw(kOpEqual, CasCopyTree(w), CasCopyTree(w)));
    return list;
  }
  CasNode* s = CasSolve(CasCopyTree(condition), w);
  if (s->opcode == kOpList && s->count) return s;
  CasFreeTree(s);
  return nullptr;
}

// Decides whether the parameter conditions (expressions that must vanish)
// can hold together: status 4 when they cannot. The kept conditions are
// returned (a list, possibly empty).
CasNode* JudgeConditions(const std::vector<CasNode*>& conditions, int* status) {
  CasNode* kept = CasNewNode(kOpList, 0);
  CasNode* vars = CasNewNode(kOpList, 0);
  for (const CasNode* c : conditions) vars = CasCollectVariablesInto(c, vars);
  // Each parameter in turn is solved for in every condition. The alternatives from one condition
  // are joined by or, and the conditions by and: a − 1 and a − 2 ask for a = 1 and a = 2 together.
  for (const CasNode* w : CasArgVector(vars)) {
    std::vector<CasNode*> parts;
    for (const CasNode* c : conditions)
      if (CasNode* part = Contribution(c, w)) parts.push_back(part);
    if (parts.empty()) continue;
    CasNode* joined = nullptr;
    if (parts.size() == 1) {
      // A single part stays a list instead of being folded. The substitution below skips such
      // members, and CasSolveLinearSystem unwraps them.
      joined = parts[0];
    } else {
      for (CasNode* part : parts) {
        CasNode* folded = CasOrFold(part);
        joined = joined == nullptr ? folded : CasLogicalAnd(joined, folded);
      }
    }
    if (IsFalse(joined)) {
      CasFreeTree(joined);
      *status = kCasLinearInconsistent;
      break;
    }
    // A result without a variable that is not false restricts nothing and is dropped.
    if (HoldsVariable(joined)) CasAppendArg(kept, joined);
    else CasFreeTree(joined);
  }
  CasFreeTree(vars);
  if (*status == kCasLinearInconsistent || kept->count < 2) return kept;
  // Equations w = value among the kept conditions are put into the others.
  for (uint32_t i = 0; i < kept->count && *status != kCasLinearInconsistent; ++i) {
    const CasNode* k = CasGetArg(kept, i);
    std::vector<const CasNode*> equations;
    // These pointers reach into member i, which stays valid because only the other members are
    // replaced below.
    if (k->opcode == kOpEqual && CasFirstArg(k)->opcode == kOpVariable) equations.push_back(k);
    if (k->opcode == kOpAnd)
      for (const CasNode* a : CasArgVector(k))
        if (a->opcode == kOpEqual && CasFirstArg(a)->opcode == kOpVariable) equations.push_back(a);
    for (const CasNode* e : equations) {
      CasNode* w = CasCopyTree(CasFirstArg(e));
      CasNode* value = CasCopyTree(CasGetArg(const_cast<CasNode*>(e), 1));
      for (uint32_t j = 0; j < kept->count; ++j) {
        if (j == i || CasGetArg(kept, j)->opcode == kOpList) continue;
        CasNode* member = CasCopyTree(CasGetArg(kept, j));
        // With a = 1 from one member, b = a + 1 in another becomes b = 2. A member that turns
        // false shows that the conditions contradict each other.
        CasReplaceAndReevaluate(&member, w, value);
        if (IsFalse(member)) *status = kCasLinearInconsistent;
        CasSetArg(kept, j, member);
      }
      CasFreeTree(w);
      CasFreeTree(value);
    }
  }
  return kept;
}

// The echelon solve; the kept parameter conditions go to *kept (may be null).
CasExprMatrix* SolveEchelon(CasExprMatrix* out, int32_t rows, int32_t columns, CasNode** cells, int* status,
                            CasNode* unknowns, CasNode** kept) {
  const int32_t n = columns - 1;
  *status = kCasLinearSolved;
  // A zero on the diagonal is replaced by a nonzero coefficient further right in the same row. For
  // the row [0, 2 | 4] in x and y the columns swap, so y gets the pivot and x becomes free. The
  // right-hand column is not a candidate.
  for (int32_t i = 0; i < n && i < rows; ++i) {
    if (!IsZeroCell(At(cells, columns, i, i))) continue;
    for (int32_t j = i + 1; j < n; ++j) {
      if (IsZeroCell(At(cells, columns, i, j))) continue;
      CasMatrixSwapColumns(rows, columns, cells, i, j);
      CasListSwapArgs(unknowns, static_cast<uint32_t>(i), static_cast<uint32_t>(j));
      break;
    }
  }
  // The conditions are borrowed pointers into the cells, so the cells must not be freed before
  // they have been judged.
  std::vector<CasNode*> conditions;
  // The matrix goes back through out with its cells intact, so the caller frees it there, just as
  // it would free a solved result.
  auto inconsistent = [&]() {
    *status = kCasLinearInconsistent;
    out->rows = rows;
    out->columns = columns;
    out->cells = cells;
    return out;
  };
  for (int32_t i = n - 1; i >= 0; --i) {
    // After the swaps, a zero diagonal means that no coefficient to its right is left, so the row
    // reads 0 = right side. That is a free unknown for 0 = 0, a contradiction for 0 = 5 and a
    // condition for 0 = a − 3. Unknowns beyond the last row are free as well.
    if (i < rows && !IsZeroCell(At(cells, columns, i, i))) continue;
    const CasNode* right = i < rows ? At(cells, columns, i, n) : nullptr;
    if (IsZeroCell(right)) {
      *status = kCasLinearFree;
    } else if (!HoldsVariable(right)) {
      return inconsistent();
    } else {
      conditions.push_back(const_cast<CasNode*>(right));
      *status = kCasLinearFree;
    }
  }
  // Rows below the last unknown have no pivot to use, so each of their nonzero cells must vanish.
  for (int32_t i = n; i < rows; ++i) {
    for (int32_t j = 0; j < columns; ++j) {
      const CasNode* c = At(cells, columns, i, j);
      if (IsZeroCell(c)) continue;
      if (!HoldsVariable(c)) return inconsistent();
      conditions.push_back(const_cast<CasNode*>(c));
      *status = kCasLinearFree;
    }
  }
  if (!conditions.empty()) {
    CasNode* judged = JudgeConditions(conditions, status);
    if (*status == kCasLinearInconsistent) {
      CasFreeTree(judged);
      return inconsistent();
    }
    // kept is written only when there were conditions, so the caller must set it to null
    // beforehand.
    if (kept != nullptr) *kept = judged;
    else CasFreeTree(judged);
  }
  std::vector<CasNode*> values(static_cast<size_t>(n), nullptr);
  for (int32_t i = n - 1; i >= 0; --i) {
    const CasNode* d = i < rows ? At(cells, columns, i, i) : nullptr;
    if (IsZeroCell(d)) {
      // A free unknown gets itself as its value, which later reads as z = z, and the rows above
      // carry it along as a symbol.
      values[i] = CasCopyTree(CasGetArg(unknowns, static_cast<uint32_t>(i)));
      continue;
    }
    // Values are found from the last unknown upwards, since each row needs those to its right.
    // With rows [2, 1 | 5] and [0, 3 | 3], y = 3/3 = 1 and then x = (5 − 1·1)/2 = 2.
    CasNode* v = CellCopy(At(cells, columns, i, n));
    for (int32_t j = i + 1; j < n; ++j) {
      const CasNode* c = At(cells, columns, i, j);
      if (IsZeroCell(c)) continue;
      v = CasToCommonDenominator(CasSub(v, CasMul(CasCopyTree(c), CasCopyTree(values[j]))));
    }
    values[i] = CasToCommonDenominator(CasDiv(v, CasCopyTree(d)));
  }
  // The values were built from copies, so the old cells can go before out receives its new column
  // of n cells.
  CasMatrixFreeCells(rows, columns, cells);
  CasMatrixInit(out, n, 1);
  for (int32_t i = 0; i < n; ++i) out->cells[i] = values[i];
  return out;
}

int32_t TotalDegree(const CasNode* e, const CasNode* unknowns) {
  CasDepthGuard guard;
  if (e->opcode == kOpSum) {
    int32_t best = 0;
    for (const CasNode* a : CasArgVector(e)) best = std::max(best, TotalDegree(a, unknowns));
    return best;
  }
  if (e->opcode == kOpProduct) {
    int32_t sum = 0;
    // Factors add their degrees, so x·y counts 2 although each unknown has degree 1; the cap keeps
    // the sum bounded.
    for (const CasNode* a : CasArgVector(e)) sum = std::min<int32_t>(kCasDegreeCap, sum + TotalDegree(a, unknowns));
    return sum;
  }
  if (e->opcode == kOpPower && e->count == 2) {
    const CasNode* ex = CasGetArg(const_cast<CasNode*>(e), 1);
    // A negative or non-integer exponent counts as degree 0, so a low result alone does not prove
    // that the expression is a polynomial.
    if (ex->opcode != kOpInteger || CasCompareWithSmallInt(ex, 0) < 0) return 0;
    const int32_t d = TotalDegree(CasFirstArg(e), unknowns);
    if (d == 0) return 0;
    // Returning early here also bounds the counting loop that turns the exponent into a machine
    // integer.
    if (CasCompareWithSmallInt(ex, kCasDegreeCap) >= 0) return kCasDegreeCap;
    int32_t k = 0;
    while (CasCompareWithSmallInt(ex, k) > 0) ++k;
    // For (x·y)^3 this is 2·3 = 6. The 64-bit product cannot overflow before the cap is applied.
    return static_cast<int32_t>(std::min<int64_t>(kCasDegreeCap, static_cast<int64_t>(d) * k));
  }
  // Only a node equal to an unknown counts 1, so sin(x) has degree 0 in x.
  for (const CasNode* u : CasArgVector(unknowns))
    if (CasTreesEqual(e, u)) return 1;
  return 0;
}

// 1 when every degree of the term list is the integer 0 or 1.
bool DegreesAtMostOne(const CasNode* terms) {
  // A term list holds pairs [degree, coefficient]; a result word or any other shape is refused.
  if (terms->opcode != kOpList) return false;
  for (const CasNode* pair : CasArgVector(terms)) {
    if (pair->opcode != kOpList || pair->count != 2) return false;
    const CasNode* d = CasFirstArg(pair);
    if (d->opcode != kOpInteger || !(CasIsIntegerEqual(d, 0) || CasIsIntegerEqual(d, 1))) return false;
  }
  return true;
}

}  // namespace

int32_t CasTotalDegreeIn(const CasNode* expression, const CasNode* unknowns) {
  return TotalDegree(expression, unknowns);
}

int CasIsLinearIn(const CasNode* expression, const CasNode* variable) {
  CasNode* kernels = CasKernelsContaining(expression, variable);
  // This looks at kernels, not at powers: the variable must occur only as itself, or not at all.
  // CasIsLinearInAll bounds the degree separately.
  const int linear = kernels->count == 0 || (kernels->count == 1 && CasTreesEqual(CasFirstArg(kernels), variable));
  CasFreeTree(kernels);
  return linear;
}

int CasIsLinearInAll(const CasNode* expression, const CasNode* unknowns) {
  if (unknowns->count == 0) return 0;
  for (const CasNode* u : CasArgVector(unknowns))
    if (!CasIsLinearIn(expression, u)) return 0;
  // The separate tests let x·y through, because each unknown is its own kernel; the total degree
  // of 2 rejects it.
  return CasTotalDegreeIn(expression, unknowns) < 2;
}

int CasIsLinearSystem(const CasNode* equations, const CasNode* unknowns) {
  if (equations->count == 0 || !CasAllArgsHaveOpcode(unknowns, kOpVariable)) return 0;
  for (const CasNode* e : CasArgVector(equations))
    if (!CasIsLinearInAll(e, unknowns)) return 0;
  return 1;
}

// The kernel heap hands out blocks aligned for its own 4-byte cells; the
// cell array holds pointers, so it is placed at the next pointer boundary
// inside its block, with the block's own address stored just before it.
CasExprMatrix* CasMatrixInit(CasExprMatrix* m, int32_t rows, int32_t columns) {
  m->rows = rows;
  m->columns = columns;
  const uint32_t count = static_cast<uint32_t>(rows * columns);
  // The extra pointer slot holds the block address, and the extra alignment bytes allow for
  // rounding up. With 8-byte pointers and a block at an address of 4 modulo 8, the cells start 12
  // bytes in and the address is stored at byte 4.
  const uint32_t bytes = (count + 1) * sizeof(CasNode*) + alignof(CasNode*);
  auto* block = static_cast<unsigned char*>(CasAlloc(bytes));
  uintptr_t at = reinterpret_cast<uintptr_t>(block) + sizeof(CasNode*);
  at = (at + alignof(CasNode*) - 1) & ~static_cast<uintptr_t>(alignof(CasNode*) - 1);
  m->cells = reinterpret_cast<CasNode**>(at);
  reinterpret_cast<void**>(m->cells)[-1] = block;
  // Cells must start as null, because SetCell and CasMatrixFreeCells free whatever is not null.
  for (uint32_t i = 0; i < count; ++i) m->cells[i] = nullptr;
  return m;
}

void CasMatrixFreeCells(int32_t rows, int32_t columns, CasNode** cells) {
  if (cells == nullptr) return;
  for (int32_t i = 0; i < rows * columns; ++i)
    if (cells[i] != nullptr) CasFreeTree(cells[i]);
  // The address of the block is read from the slot before the first cell, so only cells from
  // CasMatrixInit may be passed here.
  CasFree(reinterpret_cast<void**>(cells)[-1]);
}

void CasMatrixSwapRows(int32_t, int32_t columns, CasNode** cells, int32_t i, int32_t j) {
  for (int32_t k = 0; k < columns; ++k) std::swap(At(cells, columns, i, k), At(cells, columns, j, k));
}

void CasMatrixSwapColumns(int32_t rows, int32_t columns, CasNode** cells, int32_t i, int32_t j) {
  for (int32_t k = 0; k < rows; ++k) std::swap(At(cells, columns, k, i), At(cells, columns, k, j));
}

void CasListSwapArgs(CasNode* list, uint32_t i, uint32_t j) {
  if (i == j) return;
  // Both entries are copied before either is overwritten, so the first write cannot destroy what
  // the second still needs.
  CasNode* a = CasCopyTree(CasGetArg(list, i));
  CasNode* b = CasCopyTree(CasGetArg(list, j));
  CasSetArg(list, i, b);
  CasSetArg(list, j, a);
}

void CasLinearRowFromEquation(int32_t, int32_t columns, CasNode** cells, int32_t row, const CasNode* equation,
                              const CasNode* unknowns, int* status) {
  const uint32_t n = unknowns->count;
  CasNode* rest = CasCopyTree(equation);
  for (uint32_t k = 0; k < n; ++k) {
    const CasNode* u = CasGetArg(const_cast<CasNode*>(unknowns), k);
    // The equation is taken apart one unknown at a time: the coefficient of degree 1 fills the
    // column and the part of degree 0 goes on to the next unknown. For 2·x + 3·y − 5 the cells are
    // 2 and 3, and the remainder −5 changes sign to give 5 on the right.
    CasNode* terms = CasPolynomialTerms(rest, u);
    // A higher degree, or the unknown still present inside a coefficient, stops the row. Cells
    // already filled stay in the matrix for the caller to free.
    if (!DegreesAtMostOne(terms) || CasTreeContains(u, terms)) {
      CasFreeTree(terms);
      *status = kCasLinearNotLinear;
      return;
    }
    SetCell(cells, columns, row, static_cast<int32_t>(k), CasPolyCoefficient(terms, 1));
    rest = CasPolyCoefficient(terms, 0);
    CasFreeTree(terms);
  }
  SetCell(cells, columns, row, static_cast<int32_t>(n), CasExpandProduct(CasIntMinusOne(), rest));
}

// Each step forms products and divides by the previous pivot, the fraction-free scheme in which
// that division comes out exactly, so entries stay smaller without introducing quotients. A matrix
// of one row or none is left as it is, and lastPivot is then null.
void CasMatrixEliminate(int32_t rows, int32_t columns, CasNode** cells, CasNode* unknowns, CasNode** lastPivot) {
  if (lastPivot != nullptr) *lastPivot = nullptr;
  if (rows <= 1) return;
  const int32_t n = columns - 1;
  int32_t r = 0;
  CasNode* p = nullptr;
  int sign = 1;
  for (int32_t k = 0; k < columns && r < rows; ++k) {
    int32_t pivotRow = -1;
    for (int32_t i = r; i < rows && pivotRow < 0; ++i)
      if (!IsZeroCell(At(cells, columns, i, k))) pivotRow = i;
    if (pivotRow < 0) {
      // Columns are swapped only while no column has been passed over, that is, while the pivot
      // would lie on the diagonal. Otherwise the search goes on in the next column for the same
      // row.
      if (r != k) continue;
      for (int32_t j = r; j < n && pivotRow < 0; ++j) {
        if (IsZeroCell(At(cells, columns, r, j))) continue;
        CasMatrixSwapColumns(rows, columns, cells, r, j);
        CasListSwapArgs(unknowns, static_cast<uint32_t>(r), static_cast<uint32_t>(j));
        pivotRow = r;
      }
      if (pivotRow < 0) continue;
    }
    CasBreakCheck();
    if (pivotRow != r) {
      // Cells left of column k are already zero in both rows, so the swap can start at k.
      for (int32_t j = k; j < columns; ++j) std::swap(At(cells, columns, pivotRow, j), At(cells, columns, r, j));
      sign = -sign;
    }
    // This pointer stays valid during the step because only rows below r are written.
    const CasNode* pivot = At(cells, columns, r, k);
    for (int32_t i2 = r + 1; i2 < rows; ++i2) {
      for (int32_t j = k + 1; j < columns; ++j) {
        // For rows [2, 1] and [4, 5] the new cell is 5·2 − 4·1 = 6. There is no previous pivot in
        // the first step, so nothing is divided.
        CasNode* v = CasEvaluateExpanded(
            CasSub(CasMul(CellCopy(At(cells, columns, i2, j)), CasCopyTree(pivot)),
                   CasMul(CellCopy(At(cells, columns, i2, k)), CellCopy(At(cells, columns, r, j)))));
        if (p != nullptr) v = CasToCommonDenominator(CasDiv(v, CasCopyTree(p)));
        SetCell(cells, columns, i2, j, v);
      }
      // Column k is cleared last, because each new cell in the row still reads its old value. In
      // the right-hand column the entries stay, so each can be judged as a separate contradiction
      // or condition.
      if (k != n) SetCell(cells, columns, i2, k, CasIntZero());
    }
    if (p != nullptr) CasFreeTree(p);
    p = CasCopyTree(pivot);
    ++r;
  }
  if (lastPivot != nullptr) {
    // The last pivot, with the sign of the row swaps, is handed over only if every row got a
    // pivot; otherwise the answer is 0. The caller owns the tree.
    if (r == rows && p != nullptr) *lastPivot = sign < 0 ? CasEvaluateExpanded(CasMul(CasIntMinusOne(), p)) : p;
    else {
      if (p != nullptr) CasFreeTree(p);
      *lastPivot = CasIntZero();
    }
  } else if (p != nullptr) {
    CasFreeTree(p);
  }
}

void CasMatrixZeroRowsLast(int32_t rows, int32_t columns, CasNode** cells) {
  for (int32_t i = rows - 1; i >= 0; --i) {
    if (RowIsZero(columns, cells, i)) continue;
    int32_t zero = -1;
    // Working from the bottom, a nonzero row trades places with the nearest zero row above it.
    // Rows 0, A, B become B, A, 0, so the order of the others can change.
    for (int32_t k = i - 1; k >= 0 && zero < 0; --k)
      if (RowIsZero(columns, cells, k)) zero = k;
    if (zero < 0) break;
    CasMatrixSwapRows(rows, columns, cells, i, zero);
  }
}

CasExprMatrix* CasMatrixSolveEchelon(CasExprMatrix* out, int32_t rows, int32_t columns, CasNode** cells, int* status,
                                     CasNode* unknowns) {
  // Conditions on parameters are still judged here, but they are not passed on to the caller.
  return SolveEchelon(out, rows, columns, cells, status, unknowns, nullptr);
}

CasExprMatrix* CasMatrixEliminateAndSolve(CasExprMatrix* out, int32_t rows, int32_t columns, CasNode** cells,
                                          int* status, CasNode* unknowns) {
  // Elimination and solving may both reorder unknowns, so the values in out follow the order of
  // that list after the call.
  CasMatrixZeroRowsLast(rows, columns, cells);
  CasMatrixEliminate(rows, columns, cells, unknowns, nullptr);
  return CasMatrixSolveEchelon(out, rows, columns, cells, status, unknowns);
}

CasNode* CasSolveLinearSystem(CasNode* equations, CasNode* unknowns, int* status) {
  const int32_t e = static_cast<int32_t>(equations->count);
  const int32_t n = static_cast<int32_t>(unknowns->count);
  // With more unknowns than equations nothing is solved: the equations go back to the caller
  // unchanged, while the unknowns are freed.
  if (n > e) {
    *status = kCasLinearTooManyUnknowns;
    CasFreeTree(unknowns);
    return equations;
  }
  CasExprMatrix m;
  CasMatrixInit(&m, e, n + 1);
  *status = kCasLinearSolved;
  // Filling stops at the first equation that is not linear, and the partly filled matrix is freed
  // below.
  for (int32_t i = 0; i < e && *status == kCasLinearSolved; ++i)
    CasLinearRowFromEquation(m.rows, m.columns, m.cells, i, CasGetArg(equations, static_cast<uint32_t>(i)), unknowns,
                             status);
  CasFreeTree(equations);
  if (*status != kCasLinearSolved) {
    CasMatrixFreeCells(m.rows, m.columns, m.cells);
    CasFreeTree(unknowns);
    return CasNewNode(kOpList, 0);
  }
  CasMatrixZeroRowsLast(m.rows, m.columns, m.cells);
  CasMatrixEliminate(m.rows, m.columns, m.cells, unknowns, nullptr);
  CasExprMatrix out;
  CasNode* kept = nullptr;
  SolveEchelon(&out, m.rows, m.columns, m.cells, status, unknowns, &kept);
  CasNode* result = CasNewNode(kOpList, 0);
  if (*status == kCasLinearInconsistent) {
    // In this case out holds the original cells, so freeing m as well would release them twice.
    CasMatrixFreeCells(out.rows, out.columns, out.cells);
  } else {
    for (int32_t k = 0; k < n; ++k) {
      // The name is read from the reordered list, which matches the order of the values.
      CasAppendArg(result, CasNewBinaryRaw(kOpEqual, CasCopyTree(CasGetArg(unknowns, static_cast<uint32_t>(k))),
                                           out.cells[k]));
      // The tree now belongs to the equation; clearing the cell keeps it from being freed with the
      // matrix.
      out.cells[k] = nullptr;
    }
    CasMatrixFreeCells(out.rows, out.columns, out.cells);
    // A condition on the parameters stays with the first solution.
    if (kept != nullptr && kept->count && result->count) {
      CasNode* condition = CasCopyTree(CasFirstArg(kept));
      if (condition->opcode == kOpList) {
        // A single condition may have arrived as a list of solutions: one is unwrapped, while
        // several are joined by or.
        if (condition->count == 1) {
          CasNode* only = CasPopFirstArg(condition);
          CasFreeTree(condition);
          condition = only;
        } else {
          condition = CasOrFold(condition);
        }
      }
      CasNode* first = CasPopFirstArg(result);
      // The first entry then reads, for instance, x = 2 and a = 3, so readers of the result must
      // expect an and node there.
      CasPrependArg(result, CasNewBinaryRaw(kOpAnd, first, condition));
    }
  }
  if (kept != nullptr) CasFreeTree(kept);
  CasFreeTree(unknowns);
  return result;
}

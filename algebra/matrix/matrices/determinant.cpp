// The det command, the determinant and the inverse of square matrices.
#include "algebra/matrix/matrices/determinant.h"

#include <numeric>
#include <utility>
#include <vector>

#include "algebra/core/assistant/assistant_evaluation.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "algebra/core/runtime/result_codes.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/numeric_tree.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/matrix/matrices/bareiss_elimination.h"
#include "algebra/matrix/matrices/matrix_arguments.h"
#include "algebra/matrix/matrices/matrix_elements.h"
#include "algebra/matrix/matrices/matrix_grid.h"
#include "algebra/matrix/matrices/zero_tests.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/polynomial/terms/fractions.h"
#include "numbers/engine/engine_dispatch.h"

namespace {

// Results larger than this are approximated before the final expansion
// when the calculation approximates.
constexpr int32_t kLargeResultNodes = 1000;

// A null pointer counts as no word.
bool IsWord(const CasNode* n) { return n != nullptr && n->opcode == kOpResultWord; }

// The grid keeps its element; the arithmetic gets a copy of its own to consume.
CasNode* Copy(const CasGrid& g, size_t i, size_t j) { return CasCopyTree(g[i][j]); }

// Unevaluated in Assistant mode, evaluated otherwise.
CasNode* Product(CasNode* a, CasNode* b) { return CasMatrixCombine(kOpProduct, a, b); }

CasNode* Combine(uint8_t op, CasNode* a, CasNode* b) { return CasMatrixCombine(op, a, b); }

// a11·a22 − a12·a21.
CasNode* Determinant2(const CasGrid& a) {
  return Combine(kOpSubtraction, Product(Copy(a, 0, 0), Copy(a, 1, 1)), Product(Copy(a, 0, 1), Copy(a, 1, 0)));
}

// The arguments are the columns taken from rows 0, 1 and 2, so each call stands for one
// permutation of the columns.
CasNode* Product3(const CasGrid& a, size_t j1, size_t j2, size_t j3) {
  return Product(Product(Copy(a, 0, j1), Copy(a, 1, j2)), Copy(a, 2, j3));
}

// The six-term formula, term by term in the rule's order.
CasNode* Determinant3(const CasGrid& a) {
  // The even permutations (0,1,2), (1,2,0) and (2,0,1) are added and the odd ones subtracted.
  CasNode* d = Product3(a, 0, 1, 2);
  d = Combine(kOpSubtraction, d, Product3(a, 0, 2, 1));
  d = Combine(kOpSubtraction, d, Product3(a, 1, 0, 2));
  d = Combine(kOpSum, d, Product3(a, 1, 2, 0));
  d = Combine(kOpSum, d, Product3(a, 2, 0, 1));
  return Combine(kOpSubtraction, d, Product3(a, 2, 1, 0));
}

// Cofactor expansion along the first column.
CasNode* CofactorExpansion(const CasNode* m, int32_t n) {
  CasNode* sum = nullptr;
  for (int32_t i = 1; i <= n; ++i) {
    CasBreakCheck();
    // m is only read; each minor is a new matrix that CasDeterminant consumes. A 4 × 4 matrix
    // needs four 3 × 3 formulas, while a 5 × 5 matrix expands its 4 × 4 minors again and needs
    // twenty.
    CasNode* minor = CasDeterminant(CasMatrixMinor(m, i, 1));
    CasNode* element = CasGetMatrixElement(m, i, 1);
    CasNode* term;
    if (i % 2 == 1) {
      term = CasMul(element, minor);
    } else {
      // Even rows carry a minus sign. The factor −1 joins the same product node, so that element,
      // minor and sign are evaluated together.
      CasNode* product = CasNewBinary(kOpProduct, element, minor);
      CasAppendArg(product, CasIntMinusOne());
      term = CasEvalProduct(product);
    }
    if (IsWord(term)) {
      CasFreeTree(sum);
      return term;
    }
    sum = sum == nullptr ? term : CasAdd(sum, term);
  }
  return sum;
}

CasNode* Undefined(CasNode* m) {
  CasFreeTree(m);
  return CasNewNode(kOpUndefined, 0);
}

bool HasUnsignedInfinity(const CasNode* t) {
  if (CasIsUnsignedInfinity(t)) return true;
  // Leaves have no arguments to descend into, so the search ends there.
  if (t->opcode < kCasFirstOperator || t->count == 0) return false;
  CasDepthGuard guard;
  if (HasUnsignedInfinity(CasFirstArg(t))) return true;
  for (const CasArgCell* c = CasRestCells(t); c != nullptr; c = CasCellNext(c))
    if (HasUnsignedInfinity(CasCellItem(c))) return true;
  return false;
}

// The number engine in another mode for the length of a scope.
class EngineModeScope {
 public:
  // Setting a mode returns the one before it, which the destructor puts back however the scope is
  // left. Copying is disabled because a copy would restore the mode a second time.
  explicit EngineModeScope(uint32_t mode) : saved_(BcdSetEngineMode(mode)) {}
  ~EngineModeScope() { BcdSetEngineMode(saved_); }
  EngineModeScope(const EngineModeScope&) = delete;
  EngineModeScope& operator=(const EngineModeScope&) = delete;

 private:
  uint32_t saved_;
};

// D that makes a matrix singular: zero, infinite or undefined.
bool SingularDeterminant(const CasNode* d) {
  return CasIsZero(d) || CasIsUnsignedInfinity(d) || d->opcode == kOpResultWord || d->opcode == kOpUndefined ||
         HasUnsignedInfinity(d);
}

// The inverse as the transposed matrix of cofactors over the determinant.
CasNode* InverseByMinors(CasNode* m, int32_t n) {
  // The determinant consumes a copy, since m is still needed for the minors.
  CasNode* d = CasEvaluateExpanded(CasDeterminant(CasCopyTree(m)));
  if (SingularDeterminant(d)) {
    CasFreeTree(d);
    return Undefined(m);
  }
  CasGrid a = CasGridOf(m);
  CasGrid out(static_cast<size_t>(n), std::vector<CasNode*>(static_cast<size_t>(n), nullptr));
  if (n == 1) {
    // d is consumed here, so this branch must not free it; the general case below divides by
    // copies and frees d at the end.
    out[0][0] = CasDiv(CasIntOne(), d);
    CasFreeGrid(a);
    CasFreeTree(m);
    return CasMatrixOfGrid(out);
  }
  for (size_t i = 0; i < static_cast<size_t>(n); ++i)
    for (size_t j = 0; j < static_cast<size_t>(n); ++j) {
      CasBreakCheck();
      CasNode* c;
      if (n == 2) {
        // For [[1, 2], [3, 4]] with d = −2, out[0][1] takes a[0][1] = 2, divides to −1 and changes
        // sign to 1.
        c = CasCopyTree(a[1 - j][1 - i]);  // the adjugate: [[a22, −a12], [−a21, a11]]
      } else {
        // Row j + 1 and column i + 1 are struck out, not the reverse: the swapped indices do the
        // transposing. CasMatrixMinor counts from 1.
        c = CasEvaluateExpanded(CasDeterminant(CasMatrixMinor(m, static_cast<int32_t>(j + 1), static_cast<int32_t>(i + 1))));
      }
      c = CasDiv(c, CasCopyTree(d));
      if ((i + j) % 2 == 1) c = CasMul(CasIntMinusOne(), c);
      out[i][j] = c;
    }
  CasFreeGrid(a);
  CasFreeTree(m);
  CasFreeTree(d);
  if (CasNode* word = CasGridResultWord(out)) {
    // The word found belongs to the grid, so it is copied before the grid is freed.
    CasNode* copy = CasCopyTree(word);
    CasFreeGrid(out);
    return copy;
  }
  return CasMatrixOfGrid(out);
}

// |x| as a tree for choosing pivots.
CasNode* Magnitude(const CasNode* x) { return CasApplyUnary(kOpAbs, CasCopyTree(x)); }

}  // namespace

CasNode* CasDeterminant(CasNode* m) {
  const int32_t n = CasMatrixRows(m);
  CasNode* d;
  if (n == 1) {
    d = CasGetMatrixElement(m, 1, 1);
  } else if (n <= 3) {
    CasGrid a = CasGridOf(m);
    d = n == 2 ? Determinant2(a) : Determinant3(a);
    CasFreeGrid(a);
    // In Assistant mode the formulas above only build an unevaluated expression, which is
    // evaluated here as a whole.
    if (CasGetAssistantMode() != 0) d = CasEvaluateAssistant(d);
  } else if (n <= 5) {
    d = CofactorExpansion(m, n);
  } else {
    // CasBareissDeterminant frees m itself, so this branch returns directly instead of reaching
    // the release below.
    return CasBareissDeterminant(m, n);
  }
  CasFreeTree(m);
  return d;
}

// No identity matrix is appended: column k, which would become a unit column, holds a column of
// the inverse instead. For [[2, 1], [4, 3]] the first pivot is 4 after a row exchange (d = −4),
// the second is −1/2 (d = 2), and the rows end as [−1/2, 3/2] and [1, −2]. Exchanging the columns
// back gives [[3/2, −1/2], [−2, 1]].
CasNode* CasGaussJordanInverse(CasNode** m, int32_t n) {
  CasGrid a = CasGridOf(*m);
  CasFreeTree(*m);
  const size_t size = static_cast<size_t>(n);
  std::vector<size_t> position(size);
  std::iota(position.begin(), position.end(), size_t{0});
  CasNode* d = CasIntOne();
  for (size_t k = 0; k < size; ++k) {
    CasBreakCheck();
    size_t p = k;
    CasNode* best = CasIntZero();
    for (size_t i = k; i < size; ++i) {
      CasNode* magnitude = Magnitude(a[i][k]);
      // Only a strictly larger magnitude wins, so the first of equal candidates is kept. The swap
      // leaves the former best in magnitude, to be freed below. In a column of zeros p stays k.
      if (CasCompareExpressions(magnitude, best) == 1) {
        std::swap(magnitude, best);
        p = i;
      }
      CasFreeTree(magnitude);
    }
    CasFreeTree(best);
    d = CasMul(d, CasCopyTree(a[p][k]));
    // A zero pivot shows up as a zero product. The caller's matrix was freed at the start, so *m
    // must be rebuilt before leaving, even part-way.
    if (CasIsZero(d) || IsWord(d)) {
      *m = CasMatrixOfGrid(a);
      if (IsWord(d)) return d;
      CasFreeTree(d);
      return CasIntZero();
    }
    if (p != k) {
      d = CasMul(CasIntMinusOne(), d);
      std::swap(position[k], position[p]);
      std::swap(a[k], a[p]);
    }
    // The division overwrites a[k][k], so the pivot is kept apart for the rest of the step.
    CasNode* pivot = CasCopyTree(a[k][k]);
    for (size_t j = 0; j < size; ++j) a[k][j] = CasDiv(a[k][j], CasCopyTree(pivot));
    for (size_t i = 0; i < size; ++i) {
      if (i == k || CasIsZero(a[i][k])) continue;
      CasBreakCheck();
      // q is still the grid's own element, not a copy. The loop leaves column k alone, so q stays
      // valid until the product after it consumes it.
      CasNode* q = a[i][k];
      for (size_t j = 0; j < size; ++j)
        if (j != k) a[i][j] = CasSub(a[i][j], CasMul(CasCopyTree(q), CasCopyTree(a[k][j])));
      a[i][k] = CasDiv(CasMul(CasIntMinusOne(), q), CasCopyTree(pivot));
    }
    // The division left a quotient of the pivot by itself here; the inverse needs 1/pivot instead.
    // This uses up the pivot copy, so it comes last.
    CasFreeTree(a[k][k]);
    a[k][k] = CasDiv(CasIntOne(), pivot);
  }
  // Exchanging rows of the matrix exchanges the columns of its inverse. Each swap puts at least
  // one column in its final place, so the loop ends.
  for (size_t j = 0; j < size; ++j)
    while (position[j] != j) {
      const size_t other = position[j];
      for (auto& row : a) std::swap(row[j], row[other]);
      std::swap(position[j], position[other]);
    }
  *m = CasMatrixOfGrid(a);
  return d;
}

CasNode* CasInverseMatrix(CasNode* m) {
  if (IsWord(m)) return m;
  const int32_t n = CasMatrixRows(m);
  // Sizes 1 and 2 and matrices with non-numeric elements go by minors; elimination gets only
  // numeric ones from 3 × 3 up.
  if (n < 3 || !CasIsNumericTree(m)) return InverseByMinors(m, n);
  {
    CasStrictNumericScope strict;
    if (!CasIsNumericTree(m) && (CasGetApproxFlag() != 0 || CasMatrixHasDecimal(m))) {
      // Singularity is decided before the elements are approximated, because rounding could turn a
      // zero determinant into a small nonzero one.
      CasNode* d = CasEvaluateExpanded(CasDeterminant(CasCopyTree(m)));
      if (IsWord(d)) {
        CasFreeTree(m);
        return d;
      }
      const bool zero = CasIsZero(d) != 0;
      CasFreeTree(d);
      if (zero) return Undefined(m);
      m = CasApproximateTree(m);
    }
  }
  CasNode* d = CasGaussJordanInverse(&m, n);
  // The elimination leaves a part-way matrix in m even when it fails, so it has to be freed here.
  if (IsWord(d)) {
    CasFreeTree(m);
    return d;
  }
  const bool singular = CasIsZero(d) != 0;
  CasFreeTree(d);
  if (singular) return Undefined(m);
  // An error may sit in a single element although the determinant was fine; its code then replaces
  // the whole matrix.
  const uint16_t code = CasFirstErrorCode(m);
  return code != 0 ? CasFreeAndResultWord(m, code) : m;
}

CasNode* CasDet(CasNode* node) {
  // From here on the command node and its argument are owned separately, so each exit has to
  // release or return both.
  CasNode* m = CasPopFirstArg(node);
  if (m == nullptr) return CasFreeAndResultWord(node, kCasErrWrongArgumentType);
  if (m->opcode == kOpResultWord) {
    CasFreeTree(node);
    return m;
  }
  if (!CasIsMatrixArgument(m)) return CasFreeTwoAndResultWord(node, m, kCasErrWrongArgumentType);
  if (CasMatrixRows(m) != CasMatrixColumns(m)) return CasFreeTwoAndResultWord(node, m, kCasErrInvalidDimension);
  CasFreeTree(node);
  m = CasRealsToFractions(m);
  if (IsWord(m)) return m;
  CasNode* d = CasDeterminant(m);
  if (CasGetAssistantMode() != 0) return CasEvaluateAssistant(d);
  if (CasGetApproxFlag() != 0 && CasTreeSize(d) > kLargeResultNodes) {
    // The engine mode lasts only for this approximation; the final expansion runs in the mode set
    // before. A result of exactly 1000 nodes is not approximated here.
    EngineModeScope engine(1);
    d = CasApproximateTree(d);
  }
  return CasEvaluateExpanded(d);
}

// Fraction-free elimination with exact division by the previous pivot.
#include "algebra/matrix/matrices/bareiss_elimination.h"

#include <numeric>
#include <utility>
#include <vector>

#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/matrix/matrices/bareiss_polynomials.h"
#include "algebra/matrix/matrices/determinant.h"
#include "algebra/matrix/matrices/matrix_grid.h"
#include "algebra/matrix/matrices/zero_tests.h"
#include "algebra/polynomial/terms/fractions.h"

namespace {

// The grid of the elimination. Where the elements are integer polynomials
// in the matrix's variables, a step computes them on the polynomials and
// divides by the previous pivot exactly; an element whose last step divided
// that way is built as a tree only when it is read, in the form the
// division on trees gives (CasEvaluateExpanded, then
// CasToCommonDenominator). The trees a step builds otherwise (the elements
// as given, the first step's cross-products, every element of a step that
// met a tree or a remainder) are kept, and their own zero test decides;
// where it disagrees with the polynomial, the tree is what counts from then
// on.
class BareissGrid {
 public:
  BareissGrid(const CasNode* m, uint8_t mode) : a_(CasGridOf(m)), mode_(mode) { polys_.Read(a_); }
  ~BareissGrid() {
    CasFreeGrid(a_);
    CasFreeTree(previous_);
  }
  BareissGrid(const BareissGrid&) = delete;
  BareissGrid& operator=(const BareissGrid&) = delete;

  bool IsZero(size_t i, size_t j) {
    if (a_[i][j] == nullptr) return polys_.IsZero(i, j);
    const bool zero = CasIsZeroWithin(a_[i][j], mode_) != 0;
    if (polys_.Known(i, j) && zero != polys_.IsZero(i, j)) polys_.Forget(i, j);
    return zero;
  }

  // M[i][j] = M[r][k]·M[i][j] − M[i][k]·M[r][j], divided by the previous
  // pivot when there is one.
  void Update(size_t r, size_t k, size_t i, size_t j) {
    if (hasPrevious_ && !previousKnown_) {
      polys_.Forget(i, j);
    } else if (polys_.Update(r, k, i, j, hasPrevious_ ? &previousPolynomial_ : nullptr)) {
      if (hasPrevious_) {
        CasFreeTree(a_[i][j]);
        a_[i][j] = nullptr;
      } else {
        a_[i][j] = CrossProduct(r, k, i, j);
      }
      return;
    }
    CasNode* v = CrossProduct(r, k, i, j);
    if (hasPrevious_) v = CasToCommonDenominator(CasEvaluateExpanded(CasDiv(v, CasCopyTree(PreviousTree()))));
    a_[i][j] = v;
  }

  void SetZero(size_t i, size_t k) {
    CasFreeTree(a_[i][k]);
    a_[i][k] = CasIntZero();
    polys_.SetZero(i, k);
  }

  void SetPrevious(size_t r, size_t k) {
    CasFreeTree(previous_);
    previous_ = a_[r][k] == nullptr ? nullptr : CasCopyTree(a_[r][k]);
    previousKnown_ = polys_.Known(r, k);
    if (previousKnown_) previousPolynomial_ = polys_.At(r, k);
    hasPrevious_ = true;
  }

  void Swap(size_t i, size_t j, size_t p, size_t q) {
    std::swap(a_[i][j], a_[p][q]);
    polys_.SwapElements(i, j, p, q);
  }

  void ExchangeColumns(size_t x, size_t y) {
    for (size_t i = 0; i < a_.size(); ++i) Swap(i, x, i, y);
  }

  // A copy of the first result word among the elements, or nullptr.
  CasNode* ResultWord() const {
    CasNode* word = CasGridResultWord(a_);
    return word == nullptr ? nullptr : CasCopyTree(word);
  }

  // The element as a tree (the grid keeps it).
  CasNode* Element(size_t i, size_t j) {
    if (a_[i][j] == nullptr) a_[i][j] = polys_.TreeOf(polys_.At(i, j));
    return a_[i][j];
  }

  // The matrix of the elements, every one built as a tree.
  CasNode* Matrix() {
    for (size_t i = 0; i < a_.size(); ++i)
      for (size_t j = 0; j < a_[i].size(); ++j) Element(i, j);
    return CasMatrixOfGrid(a_);
  }

 private:
  CasNode* PreviousTree() {
    if (previous_ == nullptr) previous_ = polys_.TreeOf(previousPolynomial_);
    return previous_;
  }

  // The cross-product of the trees; the element (i, j) is consumed.
  CasNode* CrossProduct(size_t r, size_t k, size_t i, size_t j) {
    CasNode* first = CasMul(CasCopyTree(Element(r, k)), Element(i, j));
    a_[i][j] = nullptr;
    return CasSub(first, CasMul(CasCopyTree(Element(i, k)), CasCopyTree(Element(r, j))));
  }

  CasGrid a_;
  uint8_t mode_;
  CasBareissPolynomials polys_;
  CasNode* previous_ = nullptr;  // null while only its polynomial is built
  CasSparsePoly previousPolynomial_;
  bool previousKnown_ = false;
  bool hasPrevious_ = false;
};

enum class Outcome { kDone, kSingular, kWord };

// The steps of the elimination over the first `live` of the grid's
// `columns` columns: a column beyond them is neither exchanged nor
// computed. `position` keeps the column exchanges.
Outcome Eliminate(BareissGrid& a, size_t rows, size_t columns, size_t live, int8_t* sign, uint8_t stop,
                  std::vector<size_t>& position, CasNode** word) {
  size_t r = 0;
  for (size_t k = 0; k + 1 < columns && r + 1 < rows; ++k) {
    CasBreakCheck();
    size_t p = r;
    while (p < rows && a.IsZero(p, k)) ++p;
    if (p == rows) {
      if (stop != 0) return Outcome::kSingular;
      size_t j = r;
      while (j + 1 < columns && a.IsZero(r, j)) ++j;
      if (j + 1 >= columns) continue;
      a.ExchangeColumns(r, j);
      std::swap(position[r], position[j]);
      p = r;
    }
    if (p != r) {
      for (size_t j = k; j + 1 < columns && j < live; ++j) a.Swap(p, j, r, j);
      *sign = static_cast<int8_t>(-*sign);
    }
    for (size_t i = r + 1; i < rows; ++i) {
      CasBreakCheck();
      for (size_t j = k + 1; j < live; ++j) a.Update(r, k, i, j);
      a.SetZero(i, k);
    }
    if ((*word = a.ResultWord()) != nullptr) return Outcome::kWord;
    a.SetPrevious(r, k);
    ++r;
  }
  return Outcome::kDone;
}

}  // namespace

CasNode* CasBareissEliminate(CasNode* m, int32_t n, int32_t columns, uint8_t* singular, int8_t* sign, uint8_t mode,
                             uint8_t stop) {
  *sign = 1;
  *singular = 0;
  if (n == 1 || m->opcode == kOpResultWord) return m;
  BareissGrid a(m, mode);
  CasFreeTree(m);
  const size_t cols = static_cast<size_t>(columns);
  std::vector<size_t> position(cols);
  std::iota(position.begin(), position.end(), size_t{0});
  CasNode* word = nullptr;
  switch (Eliminate(a, static_cast<size_t>(n), cols, cols, sign, stop, position, &word)) {
    case Outcome::kWord:
      return word;
    case Outcome::kSingular:
      *singular = 1;
      return a.Matrix();
    case Outcome::kDone:
      break;
  }
  for (size_t j = 0; j < cols; ++j)
    while (position[j] != j) {
      const size_t other = position[j];
      a.ExchangeColumns(j, other);
      std::swap(position[j], position[other]);
    }
  return a.Matrix();
}

CasNode* CasBareissDeterminant(CasNode* m, int32_t n) {
  const size_t rows = static_cast<size_t>(n);
  BareissGrid a(m, 0);
  CasFreeTree(m);
  // The appended column is the last of n + 1; with stop set no column is
  // exchanged.
  std::vector<size_t> position(rows + 1);
  std::iota(position.begin(), position.end(), size_t{0});
  int8_t sign = 1;
  CasNode* word = nullptr;
  switch (Eliminate(a, rows, rows + 1, rows, &sign, 1, position, &word)) {
    case Outcome::kWord:
      return word;
    case Outcome::kSingular:
      return CasIntZero();
    case Outcome::kDone:
      break;
  }
  CasNode* d = CasCopyTree(a.Element(rows - 1, rows - 1));
  return sign < 0 ? CasMul(CasIntMinusOne(), d) : d;
}

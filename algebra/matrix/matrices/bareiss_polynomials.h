// The elements of a matrix under fraction-free elimination as polynomials
// with integer coefficients in the matrix's variables. Each elimination
// step divides cross-products exactly by the previous pivot; on polynomials
// that division is a polynomial division with no remainder, where on trees
// it is a general simplification of a quotient. The grid stands beside the
// elimination's grid of trees and answers the same values: an element whose
// last step divided is kept only as its polynomial and built as a tree when
// it is read, in the expanded form over a common denominator that the
// division on trees gives.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "algebra/core/tree/node.h"
#include "algebra/matrix/matrices/matrix_grid.h"
#include "algebra/polynomial/factor/multivariate/sparse_polynomial.h"

class CasBareissPolynomials {
 public:
  CasBareissPolynomials() = default;
  CasBareissPolynomials(const CasBareissPolynomials&) = delete;
  CasBareissPolynomials& operator=(const CasBareissPolynomials&) = delete;
  ~CasBareissPolynomials();

  // Reads every element of the grid (only read); an element that is not a
  // polynomial with integer coefficients in plain variables stays unknown.
  void Read(const CasGrid& a);

  bool Known(size_t i, size_t j) const { return grid_[i][j].known; }
  void Forget(size_t i, size_t j) { grid_[i][j].known = false; }
  // For a known element.
  bool IsZero(size_t i, size_t j) const { return CasSparseIsZero(grid_[i][j].p); }
  const CasSparsePoly& At(size_t i, size_t j) const { return grid_[i][j].p; }

  // Element (i, j) becomes (M[r][k]·M[i][j] − M[i][k]·M[r][j]) / d, or the
  // cross-product alone without d. False, with the element unknown from
  // then on, when one of the four is unknown, the division leaves a
  // remainder or a coefficient outgrows the kernel's integers.
  bool Update(size_t r, size_t k, size_t i, size_t j, const CasSparsePoly* d);

  void SetZero(size_t i, size_t j) { grid_[i][j] = {CasSparseZero(Vars()), true}; }
  void SwapElements(size_t i, size_t j, size_t p, size_t q) { std::swap(grid_[i][j], grid_[p][q]); }

  // A polynomial of this grid's variables as a tree: its expanded
  // evaluation over a common denominator.
  CasNode* TreeOf(const CasSparsePoly& p) const;

 private:
  struct Element {
    CasSparsePoly p;
    bool known = false;
  };
  uint32_t Vars() const { return static_cast<uint32_t>(variables_.size()); }

  std::vector<CasNode*> variables_;  // owned copies of the variable leaves
  std::vector<std::vector<Element>> grid_;
};

// The eigenvector matrix: for each listed eigenvalue λ a null vector of
// λ·I − M, found by elimination with partial pivoting to reduced row
// echelon form (pivots below 1e-7 of the largest entry count as zero). The
// free variables of the reduced system give the vector: a repeated value
// takes the next free variable, so a value with several free variables gets
// independent vectors; a system that vanishes entirely answers the unit
// vectors e1, e2, ... in turn.
#include <cmath>

#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/result_codes.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/matrix/eigen/eigen_values.h"
#include "algebra/matrix/eigen/eigen_work.h"
#include "algebra/matrix/matrices/matrix_arguments.h"
#include "algebra/matrix/matrices/matrix_elements.h"
#include "algebra/matrix/matrices/matrix_grid.h"

using Complex = std::complex<double>;

namespace {

// A null vector of a (the n × n matrix λ·I − M, worked on in place).
// unit counts the unit vectors handed out so far; repeat is the number of
// immediately preceding list entries equal to λ.
std::vector<Complex> NullVector(EigenMatrix& a, int32_t n, int32_t* unit, int32_t repeat) {
  double scale = 0;
  for (const auto& row : a)
    for (const Complex& z : row) scale = std::max(scale, std::abs(z));
  const double tolerance = 1e-7 * (scale == 0 ? 1 : scale);
  std::vector<int32_t> pivot_columns, free_columns;
  int32_t row = 0;
  for (int32_t col = 0; col < n; ++col) {
    CasBreakCheck();
    int32_t best = row;
    for (int32_t i = row; i < n; ++i)
      if (std::abs(a[i][col]) > std::abs(a[best][col])) best = i;
    if (row >= n || std::abs(a[best][col]) <= tolerance) {
      free_columns.push_back(col);
      continue;
    }
    std::swap(a[row], a[best]);
    const Complex p = a[row][col];
    for (int32_t j = col; j < n; ++j) a[row][j] /= p;
    for (int32_t i = 0; i < n; ++i) {
      if (i == row || a[i][col] == Complex(0)) continue;
      const Complex f = a[i][col];
      for (int32_t j = col; j < n; ++j) a[i][j] -= f * a[row][j];
    }
    pivot_columns.push_back(col);
    ++row;
  }
  std::vector<Complex> v(static_cast<size_t>(n), 0);
  if (pivot_columns.empty()) {
    v[static_cast<size_t>(*unit % n)] = 1;
    ++*unit;
    return v;
  }
  if (free_columns.empty()) {
    // λ was not found to be singular within the tolerance: the last
    // variable is taken as the free one.
    free_columns.push_back(n - 1);
    pivot_columns.pop_back();
  }
  const int32_t f = free_columns[static_cast<size_t>(repeat) % free_columns.size()];
  v[static_cast<size_t>(f)] = 1;
  for (size_t i = 0; i < pivot_columns.size(); ++i) v[static_cast<size_t>(pivot_columns[i])] = -a[i][f];
  return v;
}

}  // namespace

CasNode* CasEigenvectorMatrix(CasNode* m, CasNode* values, uint8_t keep) {
  const int32_t n = CasMatrixRows(m);
  EigenMatrix matrix;
  std::vector<Complex> lambdas;
  bool ok = values->opcode == kOpList && EigenMatrixOf(m, n, &matrix);
  for (uint32_t i = 0; ok && i < values->count; ++i) {
    EigenNumber z;
    ok = EigenNumberOf(CasGetArg(values, i), &z);
    lambdas.emplace_back(z.re, z.im);
  }
  CasFreeTree(m);
  if (!ok) return CasFreeAndResultWord(values, kCasErrWrongArgumentType);
  CasFreeTree(values);
  CasGrid grid(static_cast<size_t>(n));
  int32_t unit = 0, repeat = 0;
  for (size_t k = 0; k < lambdas.size(); ++k) {
    repeat = k > 0 && lambdas[k] == lambdas[k - 1] ? repeat + 1 : 0;
    EigenMatrix a = matrix;
    for (int32_t i = 0; i < n; ++i)
      for (int32_t j = 0; j < n; ++j) a[i][j] = (i == j ? lambdas[k] : Complex(0)) - matrix[i][j];
    std::vector<Complex> v = NullVector(a, n, &unit, repeat);
    if (!keep) {
      double norm = 0;
      for (const Complex& z : v) norm += std::norm(z);
      norm = std::sqrt(norm);
      if (norm != 0)
        for (Complex& z : v) z /= norm;
    }
    for (int32_t i = 0; i < n; ++i) grid[i].push_back(EigenNode(v[i]));
  }
  return CasMatrixOfGrid(grid);
}

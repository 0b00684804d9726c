// Berlekamp's algorithm over Z/p for p below 32768: the matrix, its null
// space by Gaussian elimination, and the splitting of f.
#include "algebra/polynomial/factor/modular/berlekamp.h"

#include <vector>

#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/numbers/modular/modular_arithmetic.h"
#include "algebra/polynomial/factor/modular/int_term_lists.h"
#include "algebra/polynomial/factor/modular/int_terms_dense.h"

namespace {

// Factors a polynomial modulo a prime by linear algebra followed by gcds. CasBerlekampFactor
// builds Q − I, and CasBerlekampNullSpace reduces it; the size of the basis is the number of
// irreducible factors, so it tells the splitting loop when to stop. Polynomials arrive and leave
// as term lists but are computed on as residue vectors with the constant term first. The matrix is
// freed by hand: the null-space step overwrites and releases it, so it cannot be used afterwards.
size_t Index(const ModMatrix& m, int16_t row, int16_t column) {
  return static_cast<size_t>(row) * static_cast<size_t>(m.n) + static_cast<size_t>(column);
}

}  // namespace

ModMatrix ModMatrixAlloc(int16_t n) {
  ModMatrix m{n, nullptr};
  if (n > 0) {
    // The size fits in 32 bits for every int16_t n: 32767² · 2 = 2147352578.
    uint32_t bytes = static_cast<uint32_t>(n) * static_cast<uint32_t>(n) * sizeof(int16_t);
    m.entries = static_cast<int16_t*>(CasAlloc(bytes));
    for (uint32_t i = 0; i < static_cast<uint32_t>(n) * static_cast<uint32_t>(n); ++i) m.entries[i] = 0;
  }
  return m;
}

// Clearing the fields makes a second call harmless, but a copied ModMatrix shares the same
// entries, so only one copy may be freed.
void ModMatrixFree(ModMatrix& matrix) {
  if (matrix.entries != nullptr) CasFree(matrix.entries);
  matrix.entries = nullptr;
  matrix.n = 0;
}

int16_t ModMatrixGet(const ModMatrix& matrix, int16_t row, int16_t column) { return matrix.entries[Index(matrix, row, column)]; }
void ModMatrixSet(ModMatrix& matrix, int16_t row, int16_t column, int16_t value) {
  matrix.entries[Index(matrix, row, column)] = value;
}
void ModMatrixSet2(ModMatrix& matrix, int16_t row, int16_t column, int16_t value) { ModMatrixSet(matrix, row, column, value); }

void ModMatrixSetRow(ModMatrix& matrix, int16_t row, const int16_t* values) {
  for (int16_t j = 0; j < matrix.n; ++j) ModMatrixSet(matrix, row, j, values[j]);
}

ModMatrix CasBerlekampMatrix(const CasNode* f, int16_t p) {
  int16_t n = CasIntTermsDegree(f);
  ModMatrix q = ModMatrixAlloc(n);
  if (n < 1) return q;
  std::vector<int16_t> coefficients(static_cast<size_t>(n) + 1);
  CasIntTermsToVector(f, coefficients.data());
  std::vector<int16_t> r(static_cast<size_t>(n), 0);
  r[0] = 1;
  ModMatrixSetRow(q, 0, r.data());
  // r is carried from row to row: p multiplications by x turn x^((i−1)·p) into x^(i·p). For f = x²
  // + 1 and p = 3, row 1 passes through x, 2 and 2x, which is stored as (0, 2).
  for (int16_t i = 1; i < n; ++i) {
    for (int32_t step = 0; step < p; ++step) {
      if ((step & 1023) == 0) CasBreakCheck();
      // Saved first because the loop overwrites this entry, while each step subtracts top times
      // f's coefficient to replace x^n.
      int16_t top = r[static_cast<size_t>(n - 1)];
      // Runs downwards so that r[j − 1] still holds its old value when it is read.
      for (int16_t j = static_cast<int16_t>(n - 1); j >= 0; --j) {
        int16_t below = j > 0 ? r[static_cast<size_t>(j - 1)] : 0;
        r[static_cast<size_t>(j)] = ModSub16(below, ModMul16(coefficients[static_cast<size_t>(j)], top, p), p);
      }
    }
    ModMatrixSetRow(q, i, r.data());
  }
  return q;
}

ModMatrix CasBerlekampMatrixMinusI(const CasNode* f, int16_t p) {
  ModMatrix q = CasBerlekampMatrix(f, p);
  for (int16_t i = 0; i < q.n; ++i) ModMatrixSet(q, i, i, ModSub16(ModMatrixGet(q, i, i), 1, p));
  return q;
}

CasNode* CasBerlekampNullSpace(ModMatrix& a, int16_t* count, int16_t p) {
  int16_t n = a.n;
  // c[j] is the row whose pivot lies in column j, or −1 while the column is free.
  std::vector<int16_t> c(static_cast<size_t>(n), -1);
  CasNode* basis = CasNewNode(kOpList, 0);
  *count = 0;
  for (int16_t k = 0; k < n; ++k) {
    CasBreakCheck();
    int16_t j = 0;
    while (j < n && !(ModMatrixGet(a, k, j) != 0 && c[static_cast<size_t>(j)] < 0)) ++j;
    if (j < n) {
      // Scales the pivot to −1, so that adding akl times this column clears column l in row k.
      // With p = 5 and pivot 2 the inverse is 3, the factor 2, and 2·2 = 4 = −1.
      int16_t factor = ModSub16(0, ModInverse16(ModMatrixGet(a, k, j), p), p);
      for (int16_t i = 0; i < n; ++i) ModMatrixSet(a, i, j, ModMul16(ModMatrixGet(a, i, j), factor, p));
      for (int16_t l = 0; l < n; ++l) {
        if (l == j) continue;
        int16_t akl = ModMatrixGet(a, k, l);
        if (akl == 0) continue;
        // Rows above k are already 0 in the pivot column, so they would not change.
        for (int16_t i = k; i < n; ++i)
          ModMatrixSet(a, i, l, ModAdd16(ModMatrixGet(a, i, l), ModMul16(ModMatrixGet(a, i, j), akl, p), p));
      }
      c[static_cast<size_t>(j)] = k;
    } else {
      ++*count;
      CasResiduePoly v(static_cast<size_t>(n), 0);
      for (int16_t s = 0; s < n; ++s)
        if (c[static_cast<size_t>(s)] >= 0) v[static_cast<size_t>(c[static_cast<size_t>(s)])] = ModMatrixGet(a, k, s);
      v[static_cast<size_t>(k)] = 1;
      CasResiduesTrim(v);
      CasAppendArg(basis, CasResiduesToTerms(v));
    }
  }
  ModMatrixFree(a);
  return basis;
}

CasNode* CasBerlekampFactor(CasNode* f, BigInt* p) {
  int16_t prime = BigIntToInt16(p);
  BigIntFree(p);
  CasResiduePoly whole = CasResiduesFromTerms(f, prime);
  ModMatrix q = CasBerlekampMatrixMinusI(f, prime);
  int16_t r = 0;
  CasNode* basis = CasBerlekampNullSpace(q, &r, prime);
  CasFreeTree(f);
  // The factors in list order; a split puts g's quotient in g's place and
  // the gcd directly after it, so that the walk visits it next.
  std::vector<CasResiduePoly> factors{whole};
  if (r > 1) {
    int16_t found = 1;
    const CasNode* v = CasFirstArg(basis);
    // Skips the constant 1, which cannot separate factors.
    const CasArgCell* cell = CasRestCells(basis);
    while (found < r && cell != nullptr) {
      v = CasCellItem(cell);
      cell = CasCellNext(cell);
      CasResiduePoly base = CasResiduesFromTerms(v, prime);
      for (size_t index = 0; index < factors.size() && found < r; ++index) {
        if (CasResiduesDegree(factors[index]) <= 1) continue;
        // A basis polynomial is congruent to a constant modulo each irreducible factor, so
        // shifting by every residue finds those sharing it. For x² + 1 modulo 5 with basis
        // polynomial x, s = 2 gives the gcd x + 2 and leaves x + 3.
        for (int32_t s = 0; s < prime && found < r; ++s) {
          if ((s & 63) == 0) CasBreakCheck();
          CasResiduePoly w = base;
          if (w.empty()) w.push_back(0);
          w[0] = ModAdd16(w[0], static_cast<int16_t>(s), prime);
          CasResiduesTrim(w);
          CasResiduePoly h = CasResiduesGcd(w, factors[index], prime);
          int32_t dh = CasResiduesDegree(h);
          // Only a proper divisor splits: degree 0 means nothing in common, full degree means no
          // separation.
          if (dh > 0 && dh < CasResiduesDegree(factors[index])) {
            CasResiduePoly g = factors[index];
            CasResiduePoly quotient = CasResiduesDivide(g, h, prime);
            // The remaining shifts go on with the quotient.
            factors[index] = quotient;
            factors.insert(factors.begin() + static_cast<long>(index) + 1, h);
            ++found;
          }
        }
      }
    }
  }
  CasFreeTree(basis);
  CasNode* list = CasNewNode(kOpList, 0);
  for (const CasResiduePoly& g : factors) CasAppendArg(list, CasResiduesToTerms(g));
  return list;
}

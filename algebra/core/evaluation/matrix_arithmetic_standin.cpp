// Stand-in for the matrix arithmetic, until it arrives: sums of matrices
// element by element (a non-matrix term is added to every entry); products
// with scalars entry by entry and of two matrices row by column (Invalid
// Dimension when the sizes do not fit); a matrix to a positive integer power
// by repeated squaring. Other powers are returned unchanged.
#include <vector>

#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/evaluation/arith_common.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/evaluation/element_wise.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/evaluation/matrix_arithmetic.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/evaluation/sums_products.h"
#include "algebra/numbers/bigint.h"

using namespace cas_arith;

namespace {

// Sums, products and powers that hold a matrix are worked out here, with the root opcode choosing
// the route and the given node consumed. Products fold their matrices through MatrixProduct, and
// powers reuse it for repeated squaring. Matrices are taken apart by Entries and put together
// again by Build; in between, each entry belongs to the vectors and has to be freed or handed on
// exactly once. An error travels as a result word in place of a matrix, so the loops test IsWord
// before they multiply again.
std::vector<std::vector<CasNode*>> Entries(CasNode* m) {
  std::vector<std::vector<CasNode*>> rows;
  for (CasNode* row : TakeArgs(m)) rows.push_back(TakeArgs(row));
  return rows;
}

CasNode* Build(const std::vector<std::vector<CasNode*>>& rows) {
  std::vector<CasNode*> built;
  for (const auto& r : rows) built.push_back(CasUpdateConstantFlag(BuildNode(kOpMatrix, r)));
  return CasUpdateConstantFlag(BuildNode(kOpMatrix, built));
}

bool Rectangular(const CasNode* m) {
  // The root opcode is left to the caller; only the rows are tested here. Zero columns are
  // refused, which lets MatrixProduct read x[0] and y[0] without a further check.
  if (!CasHasArgs(m) || Op(CasFirstArg(m)) != kOpMatrix) return false;
  uint16_t columns = CasFirstArg(m)->count;
  for (const CasArgCell* c = CasRestCells(m); c != nullptr; c = CasCellNext(c))
    if (Op(CasCellItem(c)) != kOpMatrix || CasCellItem(c)->count != columns) return false;
  return columns > 0;
}

CasNode* MatrixProduct(CasNode* a, CasNode* b) {
  if (!Rectangular(a) || !Rectangular(b)) return CasFreeTwoAndResultWord(a, b, kCasErrWrongArgumentType);
  auto x = Entries(a);
  auto y = Entries(b);
  // The columns of a must match the rows of b: 2×3 times 3×2 passes, 2×3 times 2×3 stops here
  // because 3 ≠ 2.
  if (x[0].size() != y.size()) {
    for (auto& r : x) for (CasNode* e : r) CasFreeTree(e);
    for (auto& r : y) for (CasNode* e : r) CasFreeTree(e);
    return CasNewResultWord(kCasErrInvalidDimension);
  }
  std::vector<std::vector<CasNode*>> out(x.size(), std::vector<CasNode*>(y[0].size(), nullptr));
  for (size_t i = 0; i < x.size(); ++i) {
    CasBreakCheck();
    for (size_t j = 0; j < y[0].size(); ++j) {
      CasNode* sum = CasNewNode(kOpSum, 0);
      // Both entries are copied because x[i][k] serves every column j and y[k][j] every row i; the
      // originals are freed after the loops.
      for (size_t k = 0; k < y.size(); ++k) CasAppendArg(sum, CasMul(CasCopyTree(x[i][k]), CasCopyTree(y[k][j])));
      out[i][j] = CasNormalizeSum(sum);
    }
  }
  for (auto& r : x) for (CasNode* e : r) CasFreeTree(e);
  for (auto& r : y) for (CasNode* e : r) CasFreeTree(e);
  return Build(out);
}

CasNode* ProductOfMatrices(CasNode* node) {
  CasNode* acc = nullptr;
  CasNode* scalars = CasNewNode(kOpProduct, 0);
  for (CasNode* f : TakeArgs(node)) {
    if (Op(f) != kOpMatrix) {
      CasAppendArg(scalars, f);
    } else if (acc == nullptr) {
      acc = f;
    } else {
      // Matrix products do not commute, so the matrices keep their order while scalars move out:
      // A·2·B·C becomes (A·B)·C with 2 set aside.
      acc = MatrixProduct(acc, f);
      if (IsWord(acc)) break;
    }
  }
  if (IsWord(acc) || scalars->count == 0) {
    CasFreeTree(scalars);
    return acc;
  }
  return CasMapBinaryOverContainers(CasNewBinary(kOpProduct, CasNormalizeProduct(scalars), acc), kOpMatrix);
}

CasNode* PowerOfMatrix(CasNode* node) {
  CasNode* m = CasFirstArg(node);
  const CasNode* e = Second(node);
  // Squaring needs a square matrix, and a positive exponent has at least one set bit, which gives
  // result its first value.
  if (Op(m) != kOpMatrix || Op(e) != kOpInteger || BigIntIsNegative(CasIntegerValue(e)) ||
      BigIntIsZero(CasIntegerValue(e)) || !Rectangular(m) || CasFirstArg(m)->count != m->count)
    return node;
  CasNode* base;
  CasNode* exponent;
  CasSplitBinary(node, &base, &exponent);
  BigInt* n = BigIntCopy(CasIntegerValue(exponent));
  CasFreeTree(exponent);
  CasNode* result = nullptr;
  // The exponent's bits are read from the lowest up. For M^6, bit 0 only squares base to M²; the
  // next bit sets result to M² and base to M⁴; the last gives M²·M⁴.
  while (!BigIntIsZero(n)) {
    CasBreakCheck();
    uint8_t bit = 0;
    n = BigIntShiftRightBit(n, &bit);
    BigIntNormalize(n);
    if (bit) result = result == nullptr ? CasCopyTree(base) : MatrixProduct(result, CasCopyTree(base));
    if (IsWord(result)) break;
    // After the highest bit no further square is needed, so the largest product is skipped.
    if (!BigIntIsZero(n)) base = MatrixProduct(base, CasCopyTree(base));
    if (IsWord(base)) {
      CasFreeTree(result);
      result = base;
      // The word now belongs to result; clearing base keeps the cleanup below from freeing it.
      base = nullptr;
      break;
    }
  }
  BigIntFree(n);
  CasFreeTree(base);
  return result;
}

}  // namespace

CasNode* CasDistributeOverMatrices(CasNode* node) {
  switch (Op(node)) {
    case kOpSum: return CasDistributeOverContainers(node, kOpMatrix);
    case kOpProduct: return ProductOfMatrices(node);
    case kOpPower: return PowerOfMatrix(node);
    default: return node;
  }
}

CasNode* CasMatrixBinary(CasNode* node) { return CasDistributeOverMatrices(node); }

#include "algebra/core/tree/tree_compare.h"

#include <cstddef>
#include <cstring>
#include <vector>

#include "algebra/core/tree/expression_node.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/tree/name_compare.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/numbers/exact/kernel_real.h"

namespace {

// A variable a against any b; walks down b's first arguments.
int CompareVariableWith(const CasNode* a, const CasNode* b) {
  bool passedOperator = false;
  int r;
  for (;;) {
    if (b == nullptr || b == a) {
      r = b == nullptr ? 1 : 0;
      break;
    }
    uint8_t ob = b->opcode;
    if (ob == kOpInteger || ob == kOpReal || ob == kOpComplex || ob == kOpUserFunction) {
      r = 1;
    } else if (ob == kOpString) {
      r = -1;
    } else if (ob == kOpVariable) {
      // Equal name bytes compare equal in the name order; the usual case.
      r = std::memcmp(CasVariableName(a), CasVariableName(b), 8) == 0
              ? 0
              : CasCompareVariableNames(CasVariableName(a), CasVariableName(b));
    } else {
      if (!(ob == kOpAbs && CasGetInternalEvaluation() == 2)) passedOperator = true;
      b = CasHasArgs(b) ? CasFirstArg(b) : nullptr;
      continue;
    }
    break;
  }
  return r == 0 && passedOperator ? -1 : r;
}

int CompareReals(const CasNode* a, const CasNode* b) {
  OBCD x = CasRealValue(a);
  OBCD y = CasRealValue(b);
  if (CasRealLess(x, y)) return -1;
  if (CasRealGreater(x, y)) return 1;
  return 0;
}

}  // namespace

int CasCompareTrees(const CasNode* a, const CasNode* b) {
  if (a == b) return 0;
  if (a == nullptr) return -1;
  if (b == nullptr) return 1;
  CasDepthGuard guard;
  uint8_t oa = a->opcode;
  uint8_t ob = b->opcode;
  switch (oa) {
    case kOpInteger:
      if (ob == kOpInteger) return CasCompareBigInts(CasIntegerValue(a), CasIntegerValue(b));
      return ob == kOpComplex ? 1 : -1;
    case kOpReal:
      if (ob == kOpInteger) return 1;
      if (ob == kOpReal) return CompareReals(a, b);
      return ob == kOpComplex ? 1 : -1;
    case kOpVariable:
      return CompareVariableWith(a, b);
    case kOpString:
      if (ob == kOpInteger || ob == kOpReal || ob == kOpVariable || ob == kOpComplex) return 1;
      if (ob == kOpString) return CasCompareTexts(CasStringText(a), CasStringText(b));
      return -1;
    case kOpUserFunction:
      if (ob != kOpUserFunction) return -1;
      break;
    default:
      break;
  }
  // a is an operator (fractions and complex numbers included) or both are calls.
  if (CasIsLeafOpcode(ob) || (ob == kOpFraction && oa != kOpFraction)) {
    if (ob == kOpVariable) {
      int r = CasCompareTrees(CasHasArgs(a) ? CasFirstArg(a) : nullptr, b);
      return r != 0 ? r : 1;
    }
    return oa == kOpComplex ? -1 : 1;
  }
  if (ob == kOpUserFunction && oa != kOpUserFunction) return 1;
  if (!CasHasArgs(a)) return CasHasArgs(b) ? -1 : CasCompareOpcodes(oa, ob);
  if (!CasHasArgs(b)) return 1;
  int r = CasCompareTrees(CasFirstArg(a), CasFirstArg(b));
  if (r == 0) r = CasCompareArgCells(CasRestCells(a), CasRestCells(b));
  return r != 0 ? r : CasCompareOpcodes(oa, ob);
}

int CasTreesEqual(const CasNode* a, const CasNode* b) {
  if (CasCompareTrees(a, b) != 0) return 0;
  if (CasGetInternalEvaluation() == 2 || a == b) return 1;
  return a->opcode == b->opcode && a->count == b->count;
}

int CasCompareOpcodes(uint8_t a, uint8_t b) {
  if (a == b) return 0;
  auto key = [](uint8_t op) -> unsigned { return op == kOpRe ? kOpIm : op == kOpIm ? kOpRe : op; };
  return key(a) < key(b) ? -1 : 1;
}

int CasCompareArgCells(const CasArgCell* a, const CasArgCell* b) {
  for (; a != nullptr && b != nullptr; a = CasCellNext(a), b = CasCellNext(b)) {
    int r = CasCompareTrees(CasCellItem(a), CasCellItem(b));
    if (r != 0) return r;
  }
  if (a == nullptr) return b == nullptr ? 0 : -1;
  return 1;
}

int CasIsCoordinateName(const uint8_t* name) {
  switch (name[0]) {
    case 'x': case 'y': case 'z': case 'X': case 'Y': case 'Z':
      break;
    default:
      return 0;
  }
  if (name[1] == 0) return 1;
  for (int i = 1; i < 8; ++i)
    if (name[i] != ' ') return 0;
  return 1;
}

int CasCompareVariableNames(const uint8_t* a, const uint8_t* b) {
  int ca = CasIsCoordinateName(a);
  int cb = CasIsCoordinateName(b);
  if (ca != cb) return ca ? 1 : -1;
  return CasCompareNames(b, a);
}

int CasCompareTexts(const char* a, const char* b) {
  if (a == nullptr) a = "";
  if (b == nullptr) b = "";
  for (;; ++a, ++b) {
    if (*a == '\0') return *b == '\0' ? 0 : -1;
    if (*b == '\0') return 1;
    auto x = static_cast<int8_t>(*a);
    auto y = static_cast<int8_t>(*b);
    if (x != y) return x < y ? -1 : 1;
  }
}

int CasCompareBigInts(const BigInt* a, const BigInt* b) {
  bool na = BigIntIsNegative(a);
  bool nb = BigIntIsNegative(b);
  if (na != nb) return na ? -1 : 1;
  int m = BigIntCompareMagnitude(a, b);  // 0 equal, 1 a greater, 2 a less
  int r = m == 0 ? 0 : m == 1 ? 1 : -1;
  return na ? -r : r;
}

int CasIsNegatedCopy(const CasNode* a, const CasNode* b) {
  auto negates = [](const CasNode* p, const CasNode* q) {
    if (p == nullptr || p->opcode != kOpProduct || p->count != 2) return false;
    const CasNode* first = CasFirstArg(p);
    if (first == nullptr || first->opcode != kOpInteger || BigIntCompareInt16(CasIntegerValue(first), -1) != 0)
      return false;
    return CasCompareTrees(CasCellItem(CasRestCells(p)), q) == 0;
  };
  return negates(a, b) || negates(b, a) ? 1 : 0;
}

namespace {

// The tree without its leading numeric coefficients; a made view is
// recorded in *view (the caller frees the head only).
const CasNode* WithoutCoefficients(const CasNode* n, CasNode** view) {
  *view = nullptr;
  while (n != nullptr && n->opcode == kOpProduct && n->count >= 2 && CasIsNumber(CasFirstArg(n))) {
    if (n->count == 2) {
      n = CasCellItem(CasRestCells(n));
      continue;
    }
    CasNode* tail = CasArgTailView(n);
    if (*view != nullptr) CasFree(*view);
    *view = tail;
    n = tail;
  }
  return n;
}

}  // namespace

int CasCompareIgnoringCoefficients(const CasNode* a, const CasNode* b) {
  CasNode* viewA;
  CasNode* viewB;
  const CasNode* x = WithoutCoefficients(a, &viewA);
  const CasNode* y = WithoutCoefficients(b, &viewB);
  int r = CasCompareTrees(x, y);
  if (viewA != nullptr) CasFree(viewA);
  if (viewB != nullptr) CasFree(viewB);
  return r;
}

void CasSortNodes(CasNode** items, size_t count, int32_t after, CasTreeComparator cmp) {
  // An insertion sort: each item in turn goes before the first one of those
  // sorted so far that it does not come after. The sorted run stays
  // ordered, so that place is found by halving it (a sum of n terms takes
  // n log n comparisons, not n^2 / 4 walking the run from its head).
  for (size_t i = 1; i < count; ++i) {
    CasNode* x = items[i];
    size_t low = 0, high = i;
    while (low < high) {
      const size_t middle = low + (high - low) / 2;
      if (cmp(x, items[middle]) == after)
        low = middle + 1;
      else
        high = middle;
    }
    // The items from that place on move up one; often there are none.
    for (size_t j = i; j > low; --j) items[j] = items[j - 1];
    items[low] = x;
  }
}

CasNode* CasSortArgs(CasNode* node, int32_t after, CasTreeComparator cmp) {
  if (node == nullptr || !CasHasArgs(node) || node->count < 2) return node;
  // The items are sorted in an array and handed back to the node's first
  // slot and its cells in their order: the same arguments in the same
  // order, with no cell made or freed.
  constexpr size_t kLocal = 32;
  CasNode* local[kLocal];
  std::vector<CasNode*> many;
  size_t count = 1;
  for (const CasArgCell* c = CasRestCells(node); c != nullptr; c = CasCellNext(c)) ++count;
  CasNode** items = local;
  if (count > kLocal) {
    many.resize(count);
    items = many.data();
  }
  items[0] = CasFirstArg(node);
  size_t i = 1;
  for (const CasArgCell* c = CasRestCells(node); c != nullptr; c = CasCellNext(c)) items[i++] = CasCellItem(c);
  CasSortNodes(items, count, after, cmp);
  CasSetFirstArg(node, items[0]);
  i = 1;
  for (CasArgCell* c = CasRestCells(node); c != nullptr; c = CasCellNext(c)) c->item = CasRefOf(items[i++]);
  return node;
}

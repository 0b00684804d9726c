// Kernel collection: sums and products are entered, a power with a
// non-negative integer exponent through its base, numbers (integers, reals,
// fractions, complex numbers) are skipped, every other sub-term (pi, e, an infinity and held nodes included) is a
// kernel.
#include "algebra/polynomial/terms/kernels.h"

#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/ordered_sets.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/numbers/integers/bigint.h"

namespace {

void Walk(const CasNode* e, CasNode* list, bool ordered) {
  if (e == nullptr) return;
  switch (e->opcode) {
    case kOpInteger: case kOpReal: case kOpFraction: case kOpComplex: return;
    default: break;
  }
  CasDepthGuard guard;
  if (e->opcode == kOpSum || e->opcode == kOpProduct) {
    if (!CasHasArgs(e)) return;
    Walk(CasFirstArg(e), list, ordered);
    for (const CasArgCell* c = CasRestCells(e); c != nullptr; c = CasCellNext(c)) Walk(CasCellItem(c), list, ordered);
    return;
  }
  if (e->opcode == kOpPower && e->count == 2) {
    const CasNode* exponent = CasCellItem(CasRestCells(e));
    if (exponent != nullptr && exponent->opcode == kOpInteger && !BigIntIsNegative(CasIntegerValue(exponent))) {
      Walk(CasFirstArg(e), list, ordered);
      return;
    }
  }
  if (ordered) CasSortedInsert(list, CasCopyTree(e));
  else CasAppendArg(list, CasCopyTree(e));
}

}  // namespace

CasNode* CasCollectKernelsInto(const CasNode* expression, CasNode* list) {
  Walk(expression, list, true);
  return list;
}

CasNode* CasCollectKernels(const CasNode* expression) { return CasCollectKernelsInto(expression, CasNewNode(kOpList, 0)); }

CasNode* CasListKernelsInto(const CasNode* expression, CasNode* list) {
  Walk(expression, list, false);
  return list;
}

CasNode* CasListKernels(const CasNode* expression) { return CasListKernelsInto(expression, CasNewNode(kOpList, 0)); }

// Stand-in for the kernel collection of the polynomial term lists, until
// they arrive: sums and products are entered, a power with a non-negative
// integer exponent is entered through its base, numbers (pi and e included)
// are skipped, every other sub-term is a kernel, inserted in the canonical
// order without duplicates.
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/ordered_sets.h"
#include "algebra/core/evaluation/sums_products.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/numbers/bigint.h"
#include "algebra/polynomial/kernels.h"

namespace {

void Collect(const CasNode* e, CasNode* list) {
  if (e == nullptr || CasIsNumber(e) || e->opcode == kOpPi || e->opcode == kOpEuler) return;
  CasDepthGuard guard;
  if (e->opcode == kOpSum || e->opcode == kOpProduct) {
    if (!CasHasArgs(e)) return;
    Collect(CasFirstArg(e), list);
    for (const CasArgCell* c = CasRestCells(e); c != nullptr; c = CasCellNext(c)) Collect(CasCellItem(c), list);
    return;
  }
  if (e->opcode == kOpPower && e->count == 2) {
    const CasNode* exponent = CasCellItem(CasRestCells(e));
    if (exponent != nullptr && exponent->opcode == kOpInteger && !BigIntIsNegative(CasIntegerValue(exponent))) {
      Collect(CasFirstArg(e), list);
      return;
    }
  }
  CasSortedInsert(list, CasCopyTree(e));
}

}  // namespace

CasNode* CasCollectKernels(const CasNode* expression) {
  CasNode* list = CasNewNode(kOpList, 0);
  Collect(expression, list);
  return list;
}

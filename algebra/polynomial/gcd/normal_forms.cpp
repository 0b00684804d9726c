// The quotient normal form: the expression over a common denominator, its
// numerator and denominator each written as content times square-free
// factors. Common factors are not cancelled.
#include "algebra/polynomial/gcd/normal_forms.h"

#include "algebra/core/powers/powers.h"
#include "algebra/core/evaluation/substitution.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/runtime/kernel_state.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/rewrite_memo.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/polynomial/terms/fractions.h"
#include "algebra/polynomial/terms/held_atoms.h"
#include "algebra/polynomial/terms/kernels.h"
#include "algebra/polynomial/gcd/square_free.h"

namespace {

CasNode* NormalizeQuotient(CasNode* node) {
  if (!CasIsExpanded(node)) node = CasToCommonDenominator(node);
  if (node->opcode == kOpResultWord) return node;
  CasNode* n = nullptr;
  CasNode* d = nullptr;
  CasSplitFraction(node, &n, &d);
  if (CasGetExpansionMode() != 0) {
    // Restored on every way out, errors included.
    struct ModeOff {
      ModeOff() { CasSetExpansionMode(0); }
      ~ModeOff() { CasSetExpansionMode(1); }
    } off;
    n = CasSquareFreeNormalize(n);
    d = CasSquareFreeNormalize(d);
  } else {
    n = CasSquareFreeNormalize(n);
    d = CasSquareFreeNormalize(d);
  }
  return CasDiv(n, d);
}

}  // namespace

CasNode* CasNormalizeQuotient(CasNode* node) {
  if (node == nullptr) return node;
  return CasRemembered(CasRewriteKind::kNormalizeQuotient, node, NormalizeQuotient);
}

namespace {

bool IsHeldPower(const CasNode* n) {
  return n->opcode == kOpHeld && n->count == 1 && CasFirstArg(n)->opcode == kOpPower && CasFirstArg(n)->count == 2;
}

const CasNode* Exponent(const CasNode* power) { return CasCellItem(CasRestCells(power)); }

}  // namespace

// Held powers of one base whose exponents differ by positive integers are
// written through the first of them: with held B^e0 first in canonical
// order, a later held B^e1 becomes B^(e1-e0)·(held B^e0). The held nodes are
// then unwrapped and marked changed, not evaluated again.
CasNode* CasNormalizeHeldPowers(CasNode* e) {
  if (e == nullptr) return e;
  e = CasHoldNonPolynomialPartsEx(e);
  CasNode* kernels = CasCollectKernels(e);
  const CasNode* first = nullptr;
  auto visit = [&](const CasNode* k) {
    if (!IsHeldPower(k)) return;
    if (first == nullptr) {
      first = k;
      return;
    }
    const CasNode* p0 = CasFirstArg(first);
    const CasNode* p1 = CasFirstArg(k);
    if (!CasTreesEqual(CasFirstArg(p0), CasFirstArg(p1))) return;
    CasNode* step = CasSub(CasCopyTree(Exponent(p1)), CasCopyTree(Exponent(p0)));
    if (step->opcode == kOpInteger && !BigIntIsNegative(CasIntegerValue(step)) && !BigIntIsZero(CasIntegerValue(step))) {
      CasNode* replacement = CasMul(CasPow(CasCopyTree(CasFirstArg(p0)), step), CasCopyTree(first));
      CasReplaceSubtree(&e, k, replacement);
      CasFreeTree(replacement);
    } else {
      CasFreeTree(step);
    }
  };
  if (kernels->count > 0) {
    visit(CasFirstArg(kernels));
    for (const CasArgCell* c = CasRestCells(kernels); c != nullptr; c = CasCellNext(c)) visit(CasCellItem(c));
  }
  CasFreeTree(kernels);
  return CasMarkType89Nodes(e);
}

CasNode* CasReleaseGrouping(CasNode* tree) { return CasReleaseHeldAtoms(tree); }

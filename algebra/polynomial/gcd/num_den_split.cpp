// The split of an expression into numerator and denominator that the
// solver and the inequality solver use: powers with a negative exponent go
// below, products split factor by factor, complex numbers with fraction
// parts are multiplied by the common denominator of their parts.
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/polynomial/terms/fractions.h"
#include "algebra/polynomial/solve/solve_lists.h"

namespace {

// Collapses the factor list gathered for a kOpProduct, which it consumes: with no factor the
// result is 1, a single factor is taken out of its product node, and two or more stay as they are.
CasNode* Normalize(CasNode* product) {
  if (product->count == 0) {
    CasFreeTree(product);
    return CasIntOne();
  }
  if (product->count == 1) {
    CasNode* only = CasPopFirstArg(product);
    CasFreeTree(product);
    return only;
  }
  return product;
}

// Parity is read from the lowest word of the magnitude, so the sign plays no part.
int IsOddInteger(const CasNode* n) { return n->opcode == kOpInteger && (BigIntMag(CasIntegerValue(n))[0] & 1) != 0; }

}  // namespace

// Consumes e and sets both outputs. A null e gives a null numerator over 1, so callers must be
// ready for a null numerator.
void CasSplitNumDen(CasNode* e, CasNode** numerator, CasNode** denominator) {
  CasDepthGuard guard;
  if (!e) {
    *numerator = nullptr;
    *denominator = CasIntOne();
    return;
  }
  switch (e->opcode) {
    case kOpFraction:
      *numerator = CasNewIntegerCopy(CasIntegerValue(CasGetArg(e, 0)));
      *denominator = CasNewIntegerCopy(CasIntegerValue(CasGetArg(e, 1)));
      CasFreeTree(e);
      return;
    case kOpPower: {
      CasNode* b = CasGetArg(e, 0);
      CasNode* p = CasGetArg(e, 1);
      if (!CasHasNegativeLead(p)) {
        // |u|^3 is evaluated as |u|^2·|u|, which may give the evaluator an even power to simplify.
        // Only a result that is no longer a power is split again; one that is still a power
        // becomes the numerator, since splitting it again could repeat this step without end.
        if (b->opcode == kOpAbs && IsOddInteger(p)) {
          CasNode* rewritten = CasEvaluateExpanded(
              CasMul(CasPow(CasCopyTree(b), CasSub(CasCopyTree(p), CasIntOne())), CasCopyTree(b)));
          CasFreeTree(e);
          if (rewritten->opcode != kOpPower) {
            CasSplitNumDen(rewritten, numerator, denominator);
            return;
          }
          e = rewritten;
        }
        *numerator = e;
        *denominator = CasIntOne();
        return;
      }
      // The exponent is negated: u^(-2) gives 1 over u^2, and u^(-1) gives 1 over plain u with no
      // power node. Both b and p belong to e, so they are copied before e is freed.
      CasNode* q = CasExpandProduct(CasIntMinusOne(), CasCopyTree(p));
      CasNode* base = CasCopyTree(b);
      CasFreeTree(e);
      *numerator = CasIntOne();
      if (CasIsZero(q)) {
        CasFreeTree(q);
        CasFreeTree(base);
        *denominator = CasIntOne();
      } else if (CasIsOne(q)) {
        CasFreeTree(q);
        *denominator = base;
      } else {
        *denominator = CasPow(base, q);
      }
      return;
    }
    case kOpProduct: {
      CasNode* nums = CasNewNode(kOpProduct, 0);
      CasNode* dens = CasNewNode(kOpProduct, 0);
      for (CasNode* f : CasArgVector(e)) {
        CasNode* n = nullptr;
        CasNode* d = nullptr;
        // The factor still belongs to e, so the recursive call, which consumes its argument, gets
        // a copy.
        CasSplitNumDen(CasCopyTree(f), &n, &d);
        CasAppendFactor(n, &nums);
        CasAppendFactor(d, &dens);
      }
      CasFreeTree(e);
      *numerator = Normalize(nums);
      *denominator = Normalize(dens);
      return;
    }
    case kOpComplex: {
      const CasNode* a = CasGetArg(e, 0);
      const CasNode* b = CasGetArg(e, 1);
      CasNode* d = nullptr;
      // With two fraction parts the multiplier is the lcm of their denominators: 1/2 and 1/3 give
      // 6, so the numerator is 6·e and the denominator 6.
      if (a->opcode == kOpFraction && b->opcode == kOpFraction) {
        CasNode* l = CasNewNode(kOpLcm, 0);
        CasAppendArg(l, CasCopyTree(CasGetArg(const_cast<CasNode*>(a), 1)));
        CasAppendArg(l, CasCopyTree(CasGetArg(const_cast<CasNode*>(b), 1)));
        d = CasEvaluate(l);
      } else if (a->opcode == kOpFraction) {
        d = CasCopyTree(CasGetArg(const_cast<CasNode*>(a), 1));
      } else if (b->opcode == kOpFraction) {
        d = CasCopyTree(CasGetArg(const_cast<CasNode*>(b), 1));
      }
      // Neither part is a fraction, so the whole number goes above 1.
      if (!d) break;
      *numerator = CasMul(e, CasCopyTree(d));
      *denominator = d;
      return;
    }
    default:
      break;
  }
  *numerator = e;
  *denominator = CasIntOne();
}

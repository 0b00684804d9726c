// The factor merge of the product evaluator: powers of one base are joined
// by adding their exponents; powers of two non-negative numbers with equal
// (or opposite) exponents are joined into one power of the product.
#include "algebra/core/arithmetic/factor_merge.h"

#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/arithmetic/arith_common.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/signs/sign_functions.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/tree/term_order.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/numbers/exact/exact_numbers.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/numbers/exact/make_rational.h"
#include "algebra/numbers/exact/numeric_powers.h"

using namespace cas_arith;

namespace {

// A power the base comparison held (its neighbour is a power of it, as x^2
// beside (x^2)^(1/2)) is a power again but stays whole: it is the base, with
// the exponent 1, so that w·w^p merges into w^(1+p). Split into x and 2 it
// would meet the base x^2 and be joined as if both were numbers.
void SplitPower(CasNode* f, CasNode** base, CasNode** exponent) {
  if (Op(f) == kOpHeldPower) {
    f->opcode = kOpPower;
    *base = f;
    *exponent = CasIntOne();
    return;
  }
  if (Op(f) == kOpPower && f->count == 2) {
    CasSplitBinary(f, base, exponent);
  } else {
    *base = f;
    *exponent = CasIntOne();
  }
}

// base^exponent unevaluated, or base alone for the exponent 1.
CasNode* PowerOrBase(CasNode* base, CasNode* exponent) {
  if (CasIsOne(exponent) && Op(exponent) == kOpInteger) {
    CasFreeTree(exponent);
    return base;
  }
  return CasMakePower(base, exponent);
}

// A rational exponent reduced into [0, 2) (the exponent of -1).
CasNode* ReduceModuloTwo(CasNode* e) {
  if (!CasIsRational(e)) return e;
  BigInt* p;
  BigInt* q;
  CasSplitFractionValues(e, &p, &q);
  BigInt* twoQ = BigIntDouble(BigIntCopy(q));
  BigInt* r = nullptr;
  BigInt* quotient = BigIntDivMod(p, twoQ, &r);
  BigIntFree(quotient);
  if (BigIntIsNegative(r)) r = BigIntAdd(r, BigIntDouble(BigIntCopy(q)));
  return CasMakeRational(r, q);
}

// The sign of a numeric coefficient: 1, -1, or 0 when unknown (complex).
int CoefficientSign(const CasNode* c) { return CasIsRealNumber(c) ? CasNumberSign(c) : 0; }

CasNode* MergeSameBase(CasNode* baseA, CasNode* ea, CasNode* baseB, CasNode* eb, bool* restart) {
  CasNode* numeric = nullptr;
  if (CasCompareTrees(baseA, baseB) != 0) {
    CasNode* c = CasSplitCoefficient(&baseA);
    CasNode* d = CasSplitCoefficient(&baseB);
    int sc = CoefficientSign(c);
    int sd = CoefficientSign(d);
    if (CasCompareNumbers(c, d) != 0 && !(sc != 0 && sc == sd)) {
      CasNode* numbers = CasIntOne();
      auto handle = [&numbers](CasNode* coefficient, int sign, CasNode* base, const CasNode* e) -> CasNode* {
        if (sign > 0) {
          numbers = CasMul(numbers, CasPow(coefficient, CasCopyTree(e)));
        } else if (sign < 0) {
          base = CasExpandProduct(CasIntMinusOne(), base);
          numbers = CasMul(numbers, CasPow(CasNegateNumber(coefficient), CasCopyTree(e)));
        } else {
          base = CasMul(coefficient, base);
        }
        return base;
      };
      baseA = handle(c, sc, baseA, ea);
      baseB = handle(d, sd, baseB, eb);
      CasNode* product = CasNewNode(kOpProduct, 0);
      if (CasIsOne(numbers))
        CasFreeTree(numbers);
      else
        CasAppendArg(product, numbers);
      CasAppendArg(product, PowerOrBase(baseA, ea));
      CasAppendArg(product, PowerOrBase(baseB, eb));
      // The factors join the chain as they are: merging them again would
      // only split the coefficients the same way.
      return CasUpdateConstantFlag(product);
    }
    numeric = CasMul(CasPow(c, CasCopyTree(ea)), CasPow(d, CasCopyTree(eb)));
    if (CasIsOne(numeric) && Op(numeric) == kOpInteger) {
      CasFreeTree(numeric);
      numeric = nullptr;
    }
  }
  CasFreeTree(baseB);
  CasNode* base = baseA;
  CasNode* sum = CasAdd(ea, eb);
  CasNode* result;
  bool productBase = Op(base) == kOpProduct;
  if (CasIsZero(sum)) {
    CasFreeTree(sum);
    CasFreeTree(base);
    return numeric;  // nullptr: the factors cancel
  }
  if (CasIsOne(sum) && Op(sum) == kOpInteger) {
    CasFreeTree(sum);
    result = base;
  } else if (CasIsMinusOne(sum) && Op(sum) == kOpInteger && Op(base) == kOpInteger) {
    CasFreeTree(sum);
    result = CasNewFraction(CasIntOne(), base);
  } else if (CasIsMinusOne(base) && Op(base) == kOpInteger) {
    result = CasPow(base, ReduceModuloTwo(sum));
  } else {
    result = CasMakePower(base, sum);
  }
  if (numeric != nullptr) result = CasMul(numeric, result);
  if (Op(result) == kOpProduct || productBase) *restart = true;
  return result;
}

// 1/x for a rational x by evaluation, others as an unevaluated power.
CasNode* Inverse(CasNode* x) {
  if (CasIsRational(x)) return CasReciprocalNumber(x);
  return CasMakePower(x, CasIntMinusOne());
}

CasNode* MergeNumberBases(CasNode* baseA, CasNode* ea, CasNode* baseB, CasNode* eb, bool* restart) {
  CasNode* product;
  CasNode* e;
  if (CasCompareTrees(ea, eb) != 0) {
    // Opposite exponents: the base with the negative one is inverted.
    if (CasHasLeadingMinus(ea)) {
      product = CasMul(baseB, Inverse(baseA));
      e = eb;
      CasFreeTree(ea);
    } else {
      product = CasMul(baseA, Inverse(baseB));
      e = ea;
      CasFreeTree(eb);
    }
  } else {
    product = CasMul(baseA, baseB);
    e = ea;
    CasFreeTree(eb);
  }
  if (Op(e) == kOpFraction) {
    if (Op(product) == kOpInteger) {
      int smallest = CasSmallestPrimeExponent(product);
      bool evaluate = false;
      if (smallest > 0) {
        CasNode* scaled = CasMultiplyNumbers(CasCopyTree(e), CasNewIntegerFromInt32(smallest));
        evaluate = CasCompareMagnitudeWithOne(scaled) != 2;
        CasFreeTree(scaled);
      }
      if (evaluate) {
        *restart = true;
        return CasPowerNumbers(product, e);
      }
    }
    return CasMakePower(product, e);
  }
  if (CasIsNumber(product) && CasIsNumber(e)) return CasPowerNumbers(product, e);
  return CasMakePower(product, e);
}

// Merges two accepted neighbours; nullptr when they cancel.
CasNode* MergeFactors(CasNode* a, CasNode* b, bool* restart) {
  CasNode *baseA, *ea, *baseB, *eb;
  SplitPower(a, &baseA, &ea);
  SplitPower(b, &baseB, &eb);
  if (CasCompareIgnoringCoefficients(baseA, baseB) == 0) return MergeSameBase(baseA, ea, baseB, eb, restart);
  return MergeNumberBases(baseA, ea, baseB, eb, restart);
}

}  // namespace

bool CasMergeLikeFactors(std::vector<CasNode*>& factors) {
  bool restart = false;
  ScratchArgs scratch;
  std::vector<CasNode*>& kept = *scratch;
  kept.reserve(factors.size());
  CasNode* current = nullptr;
  for (CasNode* f : factors) {
    if (current == nullptr) {
      current = f;
    } else if (CasCompareFactorBases(current, f) == 0) {
      current = MergeFactors(current, f, &restart);
      if (Op(current) == kOpProduct) {
        // A product result: its factors join the chain.
        for (CasNode* g : TakeArgs(current)) kept.push_back(g);
        current = nullptr;
      }
    } else {
      kept.push_back(current);
      current = f;
    }
  }
  if (current != nullptr) kept.push_back(current);
  // A retagged power that did not merge is a power again.
  for (CasNode* f : kept)
    if (Op(f) == kOpHeldPower) f->opcode = kOpPower;
  factors.swap(kept);
  return restart;
}

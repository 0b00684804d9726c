// Limits of products by the limits of their factors: each factor's limit is
// classified (bounded unknown, unknown, zero, infinite, finite, heaviside at
// its jump, signed oscillation); 0·∞ goes to the series method and the
// quotient rule, oscillations keep their sign through the product.
#include <vector>

#include "algebra/calculus/services/kernel_services.h"
#include "algebra/calculus/sums/numbered_variables.h"
#include "algebra/calculus/limits/limit.h"
#include "algebra/calculus/series/series.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/exact/exact_numbers.h"

namespace {

constexpr uint32_t kBoundedUnknown = 1;
constexpr uint32_t kUnknown = 2;
constexpr uint32_t kZero = 4;
constexpr uint32_t kInfinite = 8;
constexpr uint32_t kFinite = 16;
constexpr uint32_t kStepAtJump = 32;
constexpr uint32_t kSignedOscillation = 64;

bool IsPower(const CasNode* f) { return f->opcode == kOpPower && f->count == 2; }
const CasNode* Exponent(const CasNode* p) { return CasCellItem(CasRestCells(p)); }

// An infinity that is not the argument of a marker.
bool HasBareInfinity(const CasNode* f) {
  if (f->opcode == kOpInfinity) return true;
  if (CasLimIsMarker(f) || !CasHasArgs(f) || f->opcode == kOpResultWord) return false;
  for (uint32_t i = 0; i < f->count; ++i)
    if (HasBareInfinity(CasGetArg(const_cast<CasNode*>(f), i))) return true;
  return false;
}

bool IsEvenDenominatorFraction(const CasNode* e) {
  if (e->opcode != kOpFraction) return false;
  return CasLimIsEvenInteger(CasCellItem(CasRestCells(e))) != 0;
}

struct Factor {
  CasNode* factor;  // the factor itself
  CasNode* limit;   // its limit (1 for a bounded unknown)
  uint32_t kind;
};

uint32_t Classify(CasNode** limit, const CasNode* factor, const CasNode* x, const CasNode* a, int32_t direction) {
  CasNode* L = *limit;
  if (CasLimIsFailure(L) || L->opcode == kOpResultWord) {
    if (L != nullptr) CasFreeTree(L);
    *limit = CasIntOne();
    return CasLimIsBounded(factor, x, a, direction) ? kBoundedUnknown : kUnknown;
  }
  if (factor->opcode == kOpHeaviside && CasIsZero(L)) return kStepAtJump;
  if (CasIsZero(L)) return kZero;
  if (CasLimIsMarker(L)) return CasLimMarkerSign(L) == 1 || CasLimMarkerSign(L) == 2 ? kSignedOscillation : kFinite;
  if (IsPower(L) && CasIsSignedInfinity(Exponent(L))) return kFinite;
  if (CasLimIsMarkerPower(L)) {
    const CasNode* e = Exponent(L);
    if (CasLimMarkerSign(CasFirstArg(L)) != 0) return kSignedOscillation;
    if (!CasIsPositive(e)) return CasLimIsEvenInteger(e) ? kSignedOscillation : kInfinite;
    if (CasLimIsEvenInteger(e) || (CasComplexModeFlag() == 0 && IsEvenDenominatorFraction(e))) return kSignedOscillation;
    return kFinite;
  }
  if (HasBareInfinity(L)) return kInfinite;
  return kFinite;
}

// The sign-only product: markers by their sign, even powers of markers by 1
// (plus infinity for a negative exponent); other limits kept.
CasNode* SignOnly(const std::vector<Factor>& fs) {
  CasNode* p = CasIntOne();
  for (const Factor& f : fs) {
    const CasNode* L = f.limit;
    if (CasLimIsMarker(L)) {
      const int s = CasLimMarkerSign(L);
      p = CasMul(p, CasNewIntegerFromInt32(s == 2 ? -1 : 1));
    } else if (CasLimIsMarkerPower(L)) {
      if (CasLimMarkerSign(CasFirstArg(L)) == 2 && !CasLimIsEvenInteger(Exponent(L))) {
        p = CasMul(p, CasIntMinusOne());
      } else if (CasIsNegative(Exponent(L))) {
        p = CasMul(p, CasPlusInfinity());
      }
    } else {
      p = CasMul(p, CasCopyTree(L));
    }
  }
  return p;
}

CasNode* OscillationTimes(CasNode* sign) {
  if (CasIsZero(sign) || CasTreeHasOpcode(sign, kOpInfinity)) return sign;
  CasNode* marker = CasNewUnary(kOpSin, CasPlusInfinity());
  if (CasIsOne(sign)) {
    CasFreeTree(sign);
    CasLimSetMarkerSign(marker, 1);
    return marker;
  }
  if (CasIsMinusOne(sign) || CasIsNegative(sign)) {
    CasLimSetMarkerSign(marker, 2);
    CasNode* magnitude = CasMul(CasIntMinusOne(), sign);
    if (CasIsOne(magnitude)) {
      CasFreeTree(magnitude);
      return marker;
    }
    return CasUpdateConstantFlag(CasNewBinaryRaw(kOpProduct, magnitude, marker));
  }
  CasLimSetMarkerSign(marker, CasIsPositive(sign) ? 1 : 0);
  return CasUpdateConstantFlag(CasNewBinaryRaw(kOpProduct, sign, marker));
}

// For ln S with S a sum tending to plus infinity, q·ln p when S holds a
// term B = p^q (p and q both depending on x, p tending to a positive number
// or to plus infinity) that tends to plus infinity while every other term
// tends to a real number, or is a polynomial P in x with P/B tending to 0:
// then ln S = q·ln p + ln(1 + (S − B)/B), whose second part tends to 0.
// Null when no term qualifies. Differentiating such a tower (the quotient
// rule) doubles it at every step, while q·ln p is what decides its growth.
// The limits asked here are those of the parts of S, which the limit of S
// has already found.
CasNode* DominantTowerLog(const CasNode* f, const CasNode* x, const CasNode* a, int32_t direction, int32_t depth,
                          int32_t mode) {
  if (f->opcode != kOpLn || f->count != 1 || CasFirstArg(f)->opcode != kOpSum) return nullptr;
  const CasNode* S = CasFirstArg(f);
  const CasNode* tower = nullptr;
  std::vector<const CasNode*> polynomials;
  for (uint32_t i = 0; i < S->count; ++i) {
    const CasNode* t = CasGetArg(const_cast<CasNode*>(S), i);
    CasNode* L = CasLimitOf(CasCopyTree(t), x, a, direction, depth, mode);
    const bool found = !CasLimIsFailure(L);
    const bool finite = found && CasIsRealNumber(L);
    const bool grows = found && CasIsPlusInfinity(L);
    const bool infinite = found && CasIsSignedInfinity(L);
    if (L != nullptr) CasFreeTree(L);
    if (finite) continue;
    if (grows && CasLimIsTower(t, x) && tower == nullptr) {
      tower = t;
    } else if (infinite && CasIsPolynomialIn(t, x)) {
      polynomials.push_back(t);
    } else {
      return nullptr;
    }
  }
  if (tower == nullptr) return nullptr;
  for (const CasNode* t : polynomials) {
    CasNode* q = CasMul(CasCopyTree(t), CasPow(CasCopyTree(tower), CasIntMinusOne()));
    CasNode* L = CasLimitOf(q, x, a, direction, depth, mode);
    const bool vanishes = !CasLimIsFailure(L) && CasIsZero(L);
    if (L != nullptr) CasFreeTree(L);
    if (!vanishes) return nullptr;
  }
  return CasLimTowerExponent(tower, x, a, direction, depth, mode);
}

// Zero factors times one infinite factor ln S whose sum is dominated by a
// tower (DominantTowerLog): Z·ln S = Z·q·ln p + Z·ln(1 + (S − B)/B), the
// second part tending to 0·0. The limit, or null.
CasNode* ZeroTimesTowerLog(const std::vector<Factor>& fs, const CasNode* x, const CasNode* a, int32_t direction,
                           int32_t depth, int32_t mode) {
  const Factor* infinite = nullptr;
  for (const Factor& f : fs) {
    if (f.kind != kInfinite) continue;
    if (infinite != nullptr) return nullptr;
    infinite = &f;
  }
  if (infinite == nullptr) return nullptr;
  CasNode* log = DominantTowerLog(infinite->factor, x, a, direction, depth, mode);
  if (log == nullptr) return nullptr;
  CasNode* p = CasNewNode(kOpProduct, 0);
  for (const Factor& f : fs)
    if (f.kind == kZero) CasAppendArg(p, CasCopyTree(f.factor));
  CasAppendArg(p, log);
  CasNode* r = CasLimitOf(CasEvaluate(CasUpdateConstantFlag(p)), x, a, direction, depth + 1, mode);
  if (CasLimIsFailure(r) || r->opcode == kOpResultWord) {
    if (r != nullptr) CasFreeTree(r);
    return nullptr;
  }
  return r;
}

// 0·∞: the zero and infinite factors together by series or quotient rule,
// the others' limits multiplied in.
CasNode* ZeroTimesInfinity(std::vector<Factor>& fs, bool boundedUnknown, const CasNode* x, const CasNode* a,
                           int32_t direction, int32_t depth, int32_t mode) {
  CasNode* zi = CasNewNode(kOpProduct, 0);
  for (const Factor& f : fs)
    if (f.kind == kZero || f.kind == kInfinite) CasAppendArg(zi, CasCopyTree(f.factor));
  zi = CasEvaluate(CasUpdateConstantFlag(zi));
  CasNode* r = CasLimitBySeries(CasCopyTree(zi), x, a, direction);
  if (CasIsSeriesFailure(r)) {
    CasFreeTree(r);
    r = ZeroTimesTowerLog(fs, x, a, direction, depth, mode);
    if (r == nullptr) {
      r = CasLimitByQuotientRule(zi, x, a, direction, depth, mode);
    } else {
      CasFreeTree(zi);
    }
  } else {
    CasFreeTree(zi);
  }
  CasNode* rest = CasIntOne();
  for (Factor& f : fs) {
    if (f.kind != kZero && f.kind != kInfinite) {
      rest = CasMul(rest, f.limit);
      f.limit = nullptr;
    }
    CasFreeTree(f.factor);
    f.factor = nullptr;
  }
  if (CasLimIsFailure(r) || r->opcode == kOpResultWord || CasIsZero(r)) {
    CasFreeTree(rest);
    return r;
  }
  if (boundedUnknown) {
    CasFreeTree(rest);
    CasFreeTree(r);
    return CasNewResultWord(kCasResultUndefined);
  }
  return CasMul(r, CasLimFinish(rest));
}

size_t OscillatingFactors(const std::vector<Factor>& fs) {
  size_t n = 0;
  for (const Factor& f : fs)
    if (CasHasOscillation(f.limit)) ++n;
  return n;
}

void FreeFactors(std::vector<Factor>& fs) {
  for (Factor& f : fs) {
    if (f.factor != nullptr) CasFreeTree(f.factor);
    if (f.limit != nullptr) CasFreeTree(f.limit);
  }
}

}  // namespace

CasNode* CasLimOfProductSplit(CasNode* product, const CasNode* x, const CasNode* a, int32_t direction,
                              int32_t depth, int32_t mode) {
  if (product->opcode != kOpProduct || product->count < 2 || CasTreeContains(x, CasFirstArg(product)))
    return CasLimOfProduct(product, x, a, direction, depth, mode);
  CasNode* c = CasPopFirstArg(product);
  CasNode* r = product->count == 1 ? CasLimitOf(CasUnwrapFirstArg(product), x, a, direction, depth, mode)
                                   : CasLimOfProduct(product, x, a, direction, depth, mode);
  return CasLimTimesConstant(c, r);
}

CasNode* CasLimOfProduct(CasNode* product, const CasNode* x, const CasNode* a, int32_t direction, int32_t depth,
                         int32_t mode) {
  std::vector<Factor> fs;
  uint32_t kinds = 0;
  CasArgCell* cells = product->opcode == kOpProduct ? CasArgsToCells(product) : CasNewCell(product, nullptr);
  while (cells != nullptr) {
    CasNode* f = CasCellItem(cells);
    cells = CasFreeCell(cells);
    if (kinds & kUnknown) {
      CasFreeTree(f);
      continue;
    }
    CasNode* L = CasLimitOf(CasCopyTree(f), x, a, direction, depth, mode);
    const uint32_t kind = Classify(&L, f, x, a, direction);
    fs.push_back({f, L, kind});
    kinds |= kind;
  }
  CasNode* r = nullptr;
  if (kinds & kUnknown) {
    r = CasSeriesFailure();
  } else if (kinds & kStepAtJump) {
    r = CasIntZero();
  } else if ((kinds & kZero) && (kinds & kInfinite)) {
    r = ZeroTimesInfinity(fs, (kinds & kBoundedUnknown) != 0, x, a, direction, depth, mode);
  } else if (kinds & kBoundedUnknown) {
    r = (kinds & kZero) ? CasIntZero() : CasNewResultWord(kCasResultUndefined);
  } else if ((kinds & kSignedOscillation) && (kinds & kInfinite)) {
    r = CasEvaluate(SignOnly(fs));
  } else if (kinds & kSignedOscillation) {
    r = OscillationTimes(CasEvaluate(SignOnly(fs)));
  } else if (kinds & kZero) {
    r = CasIntZero();
  } else if (OscillatingFactors(fs) > 1) {
    // Two oscillations of different arguments cannot be combined: their
    // markers are equal trees and would cancel.
    r = CasSeriesFailure();
  } else {
    CasNode* p = CasNewNode(kOpProduct, 0);
    for (Factor& f : fs) {
      CasAppendArg(p, f.limit);
      f.limit = nullptr;
    }
    if (p->count == 1) {
      r = CasUnwrapFirstArg(p);
    } else {
      r = CasHasOscillation(p) ? CasUpdateConstantFlag(p) : CasEvaluate(CasUpdateConstantFlag(p));
    }
  }
  FreeFactors(fs);
  return r;
}

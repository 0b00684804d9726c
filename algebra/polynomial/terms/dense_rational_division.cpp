#include "algebra/polynomial/terms/dense_rational_division.h"

#include <cstdint>
#include <vector>

#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/numbers/exact/make_rational.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/polynomial/factor/modular/int_terms_dense.h"
#include "algebra/polynomial/terms/dense_integer_division.h"
#include "algebra/polynomial/terms/exact_fraction.h"
#include "algebra/polynomial/terms/integer_gcd.h"
#include "algebra/polynomial/terms/term_lists.h"

namespace {

// A product of two integers this long stays within the big integer's
// length, and so does a sum of two such products.
constexpr uint32_t kWidestSafe = kBigIntMaxLength / 2 - 2;

const CasNode* Arg(const CasNode* n, uint32_t i) { return CasGetArg(const_cast<CasNode*>(n), i); }

// The numerator and denominator of an integer or fraction node (only read).
bool ReadRational(const CasNode* c, const BigInt** n, const BigInt** d) {
  if (c->opcode == kOpInteger) {
    *n = CasIntegerValue(c);
    *d = nullptr;
  } else if (c->opcode == kOpFraction && c->count == 2 && Arg(c, 0)->opcode == kOpInteger &&
             Arg(c, 1)->opcode == kOpInteger) {
    *n = CasIntegerValue(Arg(c, 0));
    *d = CasIntegerValue(Arg(c, 1));
    if (BigIntIsSpecial(*d) || BigIntIsNegative(*d) || BigIntIsZero(*d)) return false;
  } else {
    return false;
  }
  return !BigIntIsSpecial(*n);
}

// The list's coefficients times the lcm of their denominators, in *poly
// (trimmed), and that lcm in *scale; false for a coefficient that is not a
// rational number or a degree outside 0..32767. Only reads list.
bool Scaled(const CasNode* list, CasBigPoly* poly, BigInt** scale) {
  if (list == nullptr || list->opcode != kOpList) return false;
  struct Term {
    size_t degree;
    const BigInt* n;
    const BigInt* d;  // null for an integer
  };
  std::vector<Term> terms;
  BigInt* lcm = BigIntFromByte(1);
  for (uint32_t i = 0; i < list->count; ++i) {
    const CasNode* pair = Arg(list, i);
    Term t{0, nullptr, nullptr};
    const bool ok = pair->opcode == kOpList && pair->count == 2 && Arg(pair, 0)->opcode == kOpInteger &&
                    !BigIntIsNegative(CasIntegerValue(Arg(pair, 0))) &&
                    BigIntCompareMagnitudeU16(CasIntegerValue(Arg(pair, 0)), 32767) != 1 &&
                    ReadRational(Arg(pair, 1), &t.n, &t.d);
    if (ok && t.d != nullptr) {
      BigInt* g = BigIntGcd(BigIntCopy(lcm), BigIntCopy(t.d));
      BigInt* rest = nullptr;
      BigInt* part = BigIntDivMod(BigIntCopy(t.d), g, &rest);
      BigIntFree(rest);
      lcm = BigIntMultiply(lcm, part);
    }
    if (!ok || BigIntIsSpecial(lcm) || lcm->length > kWidestSafe) {
      BigIntFree(lcm);
      return false;
    }
    t.degree = static_cast<size_t>(BigIntToInt32(CasIntegerValue(Arg(pair, 0))));
    terms.push_back(t);
  }
  poly->clear();
  for (const Term& t : terms) {
    BigInt* factor = BigIntCopy(lcm);
    if (t.d != nullptr) {
      BigInt* rest = nullptr;
      factor = BigIntDivMod(factor, BigIntCopy(t.d), &rest);
      BigIntFree(rest);
    }
    BigInt* value = BigIntMultiply(BigIntCopy(t.n), factor);
    if (poly->size() <= t.degree) poly->resize(t.degree + 1, nullptr);
    if ((*poly)[t.degree] != nullptr) value = BigIntAdd(value, (*poly)[t.degree]);
    (*poly)[t.degree] = value;
  }
  CasBigPolyTrim(*poly);
  *scale = lcm;
  return true;
}

bool IsOneValue(const BigInt* v) { return BigIntCompareInt16(v, 1) == 0; }

// A new term list of the array's non-zero entries divided by scale, each
// reduced; the entries are consumed and the array left empty.
CasNode* Unscaled(CasBigPoly& poly, const BigInt* scale) {
  CasNode* list = CasNewNode(kOpList, 0);
  for (size_t i = poly.size(); i-- > 0;) {
    BigInt* c = poly[i];
    poly[i] = nullptr;
    if (c == nullptr) continue;
    if (BigIntIsZero(c)) {
      BigIntFree(c);
      continue;
    }
    BigInt* n = nullptr;
    BigInt* d = nullptr;
    CasRatNormalize(c, BigIntCopy(scale), &n, &d);
    CasNode* pair = CasNewNode(kOpList, 0);
    CasAppendArg(pair, CasNewIntegerFromInt32(static_cast<int32_t>(i)));
    CasAppendArg(pair, CasMakeRational(n, d));
    CasAppendArg(list, pair);
  }
  poly.clear();
  return list;
}

// s·e (s consumed), or null, s freed, when longer than the safe length.
BigInt* TimesChecked(BigInt* s, const BigInt* e) {
  s = BigIntMultiply(s, BigIntCopy(e));
  if (!BigIntIsSpecial(s) && s->length <= kWidestSafe) return s;
  BigIntFree(s);
  return nullptr;
}

bool Divide(const CasNode* a, const CasNode* b, CasNode** quotient, CasNode** remainder, CasNode** multiplier) {
  CasBigPoly pa;
  CasBigPoly pb;
  BigInt* da = nullptr;
  BigInt* eb = nullptr;
  bool ok = Scaled(a, &pa, &da);
  if (ok && !Scaled(b, &pb, &eb)) ok = false;
  // Integer lists are the integer division's; so are degrees it refuses.
  ok = ok && !(IsOneValue(da) && IsOneValue(eb));
  const int32_t delta = CasBigPolyDegree(pa) - CasBigPolyDegree(pb);
  ok = ok && CasBigPolyDegree(pb) >= 1 && delta >= 0;
  // D·E^δ for the quotient, D·E^(δ+1) for the remainder.
  BigInt* quotientScale = ok ? BigIntCopy(da) : nullptr;
  for (int32_t k = 0; ok && quotientScale != nullptr && k < delta; ++k) quotientScale = TimesChecked(quotientScale, eb);
  BigInt* remainderScale = quotientScale != nullptr ? TimesChecked(BigIntCopy(quotientScale), eb) : nullptr;
  ok = ok && remainderScale != nullptr;
  CasBigPoly q;
  BigInt* power = nullptr;
  uint32_t widest = 0;
  ok = ok && CasBigPolyPseudoDivide(pa, pb, quotient != nullptr ? &q : nullptr, &power, &widest) &&
       widest <= kWidestSafe;
  if (ok) {
    *remainder = Unscaled(pa, remainderScale);
    if (quotient != nullptr) {
      *quotient = Unscaled(q, quotientScale);
      CasNode* l = CasTermsLeadingCoefficient(b);
      *multiplier = CasEvaluate(CasPow(l, CasNewIntegerFromInt32(delta + 1)));
    }
  }
  for (BigInt* v : {da, eb, remainderScale, quotientScale, power})
    if (v != nullptr) BigIntFree(v);
  CasBigPolyFree(q);
  CasBigPolyFree(pa);
  CasBigPolyFree(pb);
  return ok;
}

}  // namespace

bool CasRatTermsPseudoRemainderDense(const CasNode* a, const CasNode* b, CasNode** result) {
  return Divide(a, b, nullptr, result, nullptr);
}

bool CasRatTermsPseudoDivideDense(const CasNode* a, const CasNode* b, CasNode** quotient, CasNode** remainder,
                                  CasNode** multiplier) {
  return Divide(a, b, quotient, remainder, multiplier);
}

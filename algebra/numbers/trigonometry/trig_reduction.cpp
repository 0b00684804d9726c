// The reductions behind sin, cos and tan: rational multiples of π brought
// into (−π, π], the tables of exact sine and tangent values, the terms of a
// sum that shift the function by a multiple of π/2, and whole periods of
// the integer parameter constn.
#include "algebra/core/powers/powers.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/numbers/expressions/collect_variables.h"
#include "algebra/numbers/exact/exact_numbers.h"
#include "algebra/numbers/exact/numeric_powers.h"
#include "algebra/numbers/trigonometry/trig_functions.h"
#include "algebra/polynomial/terms/polynomial_terms.h"
#include "algebra/core/tree/tree_shorthands.h"

namespace {


bool IsSpecialInteger(const CasNode* n) { return Op(n) == kOpInteger && BigIntIsSpecial(CasIntegerValue(n)); }

// c·π: a two-factor product whose second factor is π.
bool IsPiProduct(const CasNode* a) { return Op(a) == kOpProduct && a->count == 2 && Op(CasLastArg(a)) == kOpPi; }

// The numerator p/q reduced to c with k = p div q (toward zero), r = p − k·q:
// r for an even k, r ∓ q for an odd one (the sign of r), in lowest terms.
CasNode* ReducedFraction(const CasNode* fraction) {
  const BigInt* p = CasIntegerValue(CasFirstArg(fraction));
  const BigInt* q = CasIntegerValue(CasLastArg(fraction));
  BigInt* r = nullptr;
  BigInt* k = BigIntDivMod(BigIntCopy(p), BigIntCopy(q), &r);
  const bool odd = BigIntTestBit(k, 0) != 0;
  BigIntFree(k);
  if (odd) r = BigIntIsNegative(r) ? BigIntAdd(r, BigIntCopy(q)) : BigIntSubtract(r, BigIntCopy(q));
  return CasNewFraction(CasNewIntegerNode(r), CasNewIntegerCopy(q));
}

// √n as the unevaluated power n^(1/2).
CasNode* Root(uint8_t n) { return CasMakePower(CasIntSmall(n), CasHalf()); }
CasNode* RootOf(CasNode* x) { return CasMakePower(x, CasHalf()); }
CasNode* Int(uint8_t n) { return CasIntSmall(n); }
CasNode* Sorted(CasNode* a, CasNode* b, uint8_t op) { return CasNewSortedBinary(a, b, op); }
CasNode* Negated(CasNode* x) { return CasExpandProduct(CasIntMinusOne(), x); }

// (5 ∓ 2·√5)^(1/2).
CasNode* RootOfFiveAndTwoRootFive(bool plus) {
  CasNode* twoRoots = CasMul(Int(2), Root(5));
  return RootOf(plus ? CasAdd(Int(5), twoRoots) : CasSub(Int(5), twoRoots));
}

// sin(|p|/q·π) for 0 < |p| < q; nullptr outside the table. outer: |p| is 1
// or q − 1.
CasNode* SineTableValue(uint32_t q, bool outer) {
  switch (q) {
    case 2: return CasIntOne();
    case 3: return Sorted(CasHalf(), Root(3), kOpProduct);
    case 4: return CasPow(Int(2), CasMinusHalf());
    case 5: {
      CasNode* inner = outer ? CasSub(Int(5), Root(5)) : CasAdd(Int(5), Root(5));
      return CasDiv(CasMul(Root(2), RootOf(inner)), Int(4));
    }
    case 6: return CasHalf();
    case 8: {
      CasNode* inner = outer ? Sorted(Int(2), Sorted(CasIntMinusOne(), Root(2), kOpProduct), kOpSum)
                             : Sorted(Int(2), Root(2), kOpSum);
      return CasDiv(RootOf(inner), Int(2));
    }
    case 10: return CasDiv(outer ? CasAdd(Root(5), CasIntMinusOne()) : CasAdd(CasIntOne(), Root(5)), Int(4));
    case 12: {
      CasNode* inner = Sorted(Root(3), outer ? CasIntMinusOne() : CasIntOne(), kOpSum);
      return CasDiv(CasMul(Root(2), inner), Int(4));
    }
    default: return nullptr;
  }
}

// tan(|p|/q·π) for 0 < |p| < q/2 (the value at π − angle negated);
// nullptr outside the table.
CasNode* TangentTableValue(uint32_t q, bool outer) {
  switch (q) {
    case 2: return CasUnsignedInfinity();
    case 3: return Root(3);
    case 4: return CasIntOne();
    case 5: return RootOfFiveAndTwoRootFive(!outer);
    case 6: return CasPow(Int(3), CasMinusHalf());
    case 8: return outer ? CasSub(Root(2), CasIntOne()) : CasAdd(Root(2), CasIntOne());
    case 10: return CasDiv(CasMul(Root(5), RootOfFiveAndTwoRootFive(!outer)), Int(5));
    case 12: return outer ? CasSub(Int(2), Root(3)) : CasAdd(Int(2), Root(3));
    default: return nullptr;
  }
}

// The reduced angle of the node as p/q with small |p| and q; false for the
// angles 0 and π (*zero set) and for shapes outside the tables.
bool AngleFraction(const CasNode* node, bool* zero, int32_t* p, uint32_t* q) {
  const CasNode* angle = CasFirstArg(node);
  *zero = Op(angle) == kOpPi || CasIsZero(angle);
  if (*zero || !IsPiProduct(angle) || Op(CasFirstArg(angle)) != kOpFraction) return false;
  const CasNode* c = CasFirstArg(angle);
  const BigInt* num = CasIntegerValue(CasFirstArg(c));
  const BigInt* den = CasIntegerValue(CasLastArg(c));
  if (BigIntIsSpecial(num) || BigIntIsSpecial(den) || BigIntCompareMagnitudeU8(den, 12) == 1) return false;
  *q = static_cast<uint32_t>(BigIntToInt32(den));
  *p = BigIntToInt32(num);
  return true;
}

uint32_t Magnitude(int32_t p) { return static_cast<uint32_t>(p < 0 ? -p : p); }

// A copy of term i removed from the sum; the sum (consumed) gives way to
// its only remaining term.
CasNode* WithoutTerm(CasNode* sum, uint32_t index) {
  CasNode* rest = CasNewNode(kOpSum, 0);
  const uint32_t count = sum->count;
  for (uint32_t i = 0; i < count; ++i) {
    CasNode* t = CasPopFirstArg(sum);
    if (i == index)
      CasFreeTree(t);
    else
      CasAppendArg(rest, t);
  }
  CasFreeTree(sum);
  if (rest->count == 1) return CasUnwrapFirstArg(rest);
  return CasUpdateConstantFlag(rest);
}

}  // namespace

int CasReducePiMultiple(CasNode** angle) {
  CasNode* a = *angle;
  if (Op(a) == kOpPi || ((Op(a) == kOpInteger || Op(a) == kOpReal) && CasIsZero(a))) return 1;
  if (!IsPiProduct(a)) return 0;
  CasNode* c = CasFirstArg(a);
  if (Op(c) == kOpInteger) {
    if (IsSpecialInteger(c)) return 0;
    const bool odd = BigIntTestBit(CasIntegerValue(c), 0) != 0;
    CasFreeTree(a);
    *angle = odd ? CasPi() : CasIntZero();
    return 1;
  }
  if (Op(c) != kOpFraction || c->count != 2 || IsSpecialInteger(CasFirstArg(c)) || IsSpecialInteger(CasLastArg(c)))
    return 0;
  CasNode* reduced = ReducedFraction(c);
  CasFreeTree(c);
  CasSetFirstArg(a, reduced);
  return 1;
}

int CasReduceArgumentPiMultiple(CasNode* node) {
  if (node == nullptr || !CasHasArgs(node)) return 0;
  CasNode* angle = CasFirstArg(node);
  const int reduced = CasReducePiMultiple(&angle);
  CasSetFirstArg(node, angle);
  return reduced;
}

namespace {

// The table value of sin or tan at the angle (p/q)·π of node, with p and q
// handed out: 0 at a zero angle, nullptr when the angle is no fraction of π
// or the table has no entry. The node is freed when a value is returned.
CasNode* TableValueAtAngle(CasNode* node, CasNode* (*table)(uint32_t, bool), int32_t* p, uint32_t* q) {
  bool zero = false;
  const bool fraction = AngleFraction(node, &zero, p, q);
  CasNode* value = nullptr;
  if (zero) value = CasIntZero();
  else if (fraction) {
    const uint32_t m = Magnitude(*p);
    value = table(*q, m == 1 || m == *q - 1);
  }
  if (value != nullptr) CasFreeTree(node);
  return value;
}

}  // namespace

CasNode* CasSinExactValue(CasNode* node) {
  int32_t p = 0;
  uint32_t q = 0;
  CasNode* value = TableValueAtAngle(node, SineTableValue, &p, &q);
  if (value == nullptr) return node;
  return p < 0 ? Negated(value) : value;
}

CasNode* CasTanExactValue(CasNode* node) {
  int32_t p = 0;
  uint32_t q = 0;
  CasNode* value = TableValueAtAngle(node, TangentTableValue, &p, &q);
  if (value == nullptr) return node;
  if (CasIsZero(value)) return value;
  const uint32_t m = Magnitude(p);
  if (CasIsUnsignedInfinity(value)) return value;  // tan(±π/2): no sign to give
  bool negative = 2 * m > q;
  if (p < 0) negative = !negative;
  return negative ? Negated(value) : value;
}

CasPiTermClass CasClassifyPiTerm(uint32_t* reduced, CasNode** term) {
  if (Op(*term) == kOpPi) return CasPiTermClass::kPi;
  if (!IsPiProduct(*term)) return CasPiTermClass::kNone;
  const uint8_t factor = Op(CasFirstArg(*term));
  if (factor != kOpInteger && factor != kOpFraction) return CasPiTermClass::kNone;
  if (CasReducePiMultiple(term) == 0) return CasPiTermClass::kNone;
  if (reduced != nullptr) *reduced = 1;
  if (Op(*term) == kOpPi) return CasPiTermClass::kPi;
  if (CasIsZero(*term)) return CasPiTermClass::kZero;
  const CasNode* c = CasFirstArg(*term);
  if (CasIsOneHalf(c) && Op(c) == kOpFraction) return CasPiTermClass::kHalfPi;
  if (CasIsMinusOneHalf(c) && Op(c) == kOpFraction) return CasPiTermClass::kMinusHalfPi;
  return CasPiTermClass::kNone;
}

CasPiTermClass CasExtractPiTerm(CasNode** sum) {
  CasNode* s = *sum;
  if (Op(s) != kOpSum) return CasPiTermClass::kNone;
  for (uint32_t i = 0; i < s->count; ++i) {
    CasNode* t = CasGetArg(s, i);
    uint32_t reduced = 0;
    const CasPiTermClass c = CasClassifyPiTerm(&reduced, &t);
    CasSetArg(s, i, t);
    if (c == CasPiTermClass::kNone) continue;
    *sum = WithoutTerm(s, i);
    return c;
  }
  return CasPiTermClass::kNone;
}

CasNode* CasDropConstnPeriods(CasNode* node) {
  if (node == nullptr || node->opcode < kOpSin || node->opcode > kOpTan || node->count != 1) return node;
  const CasNode* arg = CasFirstArg(node);
  const CasNode* n = CasLowestConstn(arg);
  if (n == nullptr || CasTreeHasOpcode(node, kOpReal)) return node;
  CasNode* terms = CasPolynomialTerms(CasCopyTree(arg), n);
  const bool linear = Op(terms) == kOpList && (terms->count == 1 || terms->count == 2) &&
                      Op(CasFirstArg(terms)) == kOpList && CasIsIntegerEqual(CasFirstArg(CasFirstArg(terms)), 1) &&
                      (terms->count == 1 || (Op(CasLastArg(terms)) == kOpList && CasIsZero(CasFirstArg(CasLastArg(terms)))));
  if (!linear) {
    CasFreeTree(terms);
    return node;
  }
  const CasNode* a = CasLastArg(CasFirstArg(terms));
  const CasNode* b = terms->count == 2 ? CasLastArg(CasLastArg(terms)) : nullptr;
  auto multipleOf = [a](CasNode* period) {
    CasNode* k = CasDiv(CasCopyTree(a), period);
    const bool whole = CasIsIntegral(k) != 0;
    CasFreeTree(k);
    return whole;
  };
  CasNode* replacement = nullptr;
  if (multipleOf(node->opcode == kOpTan ? CasPi() : CasTwoPi()))
    replacement = b != nullptr ? CasCopyTree(b) : CasIntZero();
  else if (node->opcode == kOpSin && b == nullptr && multipleOf(CasPi()))
    replacement = CasIntZero();
  CasFreeTree(terms);
  if (replacement == nullptr) return node;
  CasFreeTree(CasFirstArg(node));
  CasSetFirstArg(node, replacement);
  return CasUpdateConstantFlag(node);
}

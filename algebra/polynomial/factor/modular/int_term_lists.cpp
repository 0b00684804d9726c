// Integer term lists: accessors, the setting rules on big-integer
// coefficients, the ring operations and the reductions modulo m.
#include "algebra/polynomial/factor/modular/int_term_lists.h"

#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/modular/modular_arithmetic.h"
#include "algebra/polynomial/factor/modular/int_terms_dense.h"
#include "algebra/polynomial/terms/term_lists.h"

namespace {

CasNode* PairAt(const CasArgCell* cell) { return CasCellItem(cell); }

// The degree and coefficient of a pair, raising 15 unless both are integers.
void ReadIntPair(const CasNode* pair, BigInt** coefficient, BigInt** degree) {
  // The shape is tested before any member is read, since the lines below take a first and a second
  // member for granted. The two numbers handed back still belong to the nodes, so a caller copies
  // them before giving them to arithmetic that consumes its operands.
  if (pair == nullptr || pair->opcode != kOpList || pair->count != 2) CasRaiseError(kCasErrOverflow);
  const CasNode* d = CasFirstArg(pair);
  const CasNode* c = CasCellItem(CasRestCells(pair));
  if (d->opcode != kOpInteger || c->opcode != kOpInteger) CasRaiseError(kCasErrOverflow);
  *degree = CasIntegerValue(d);
  *coefficient = CasIntegerValue(c);
}

// Replaces the big integer an integer node owns.
void ExchangeInteger(CasNode* node, BigInt* value) {
  // The old number is freed before the new one is stored, so value must be a separate number.
  // Callers therefore compute it from a copy of the node's present value.
  BigIntFree(CasIntegerValue(node));
  node->first = CasRefOf(value);
}

// Calls change(degree node) on every pair of the list.
template <class Change>
void ForEachDegreeNode(CasNode* list, Change&& change) {
  // Anything that is not a non-empty list is passed over in silence here, so the in-place
  // operations hand such an argument back unchanged.
  if (list == nullptr || list->opcode != kOpList || list->count == 0) return;
  CasNode* pair = CasFirstArg(list);
  CasArgCell* cell = CasRestCells(list);
  for (;;) {
    // Both numbers go unused: ReadIntPair is called for its check alone, so change can rely on
    // receiving two integer nodes.
    BigInt* c = nullptr;
    BigInt* d = nullptr;
    ReadIntPair(pair, &c, &d);
    // change may swap the integers inside the nodes but has no means of dropping a pair. It suits
    // operations that turn no coefficient into zero and keep the degrees in descending order.
    change(CasFirstArg(pair), CasCellItem(CasRestCells(pair)));
    if (cell == nullptr) break;
    pair = PairAt(cell);
    cell = CasCellNext(cell);
  }
}

// target += sign·(b·c) with products optionally reduced modulo m.
void AccumulateProduct(CasBigPoly& target, const CasBigPoly& b, const CasBigPoly& c, bool negate, const BigInt* m) {
  if (b.empty() || c.empty()) return;
  // The top index is the sum of both degrees. Degrees 2 and 3 give sizes 3 and 4, so 3 + 4 − 1 = 6
  // entries for degrees 0 to 5. A target that is already longer keeps its length.
  size_t size = b.size() + c.size() - 1;
  if (target.size() < size) target.resize(size, nullptr);
  for (size_t i = 0; i < b.size(); ++i) {
    if (b[i] == nullptr || BigIntIsZero(b[i])) continue;
    CasBreakCheck();
    for (size_t j = 0; j < c.size(); ++j) {
      if (c[j] == nullptr || BigIntIsZero(c[j])) continue;
      // The multiplications consume their operands, while every b[i] and c[j] is needed again for
      // other pairs of indices, hence the copies.
      BigInt* product = m != nullptr ? BigIntMulMod(BigIntCopy(b[i]), BigIntCopy(c[j]), BigIntCopy(m))
                                     : BigIntMultiply(BigIntCopy(b[i]), BigIntCopy(c[j]));
      // With a composite modulus two non-zero factors can give zero, as 2·3 does modulo 6. Such a
      // product is dropped so that an untouched slot stays null.
      if (BigIntIsZero(product)) {
        BigIntFree(product);
        continue;
      }
      if (negate) product = BigIntNegate(product);
      BigInt*& slot = target[i + j];
      // Only the single products are reduced, not this sum: (2x + 2)·(2x + 2) modulo 5 leaves 4 +
      // 4 = 8 at x. A caller that needs residues has to reduce the result afterwards.
      slot = slot == nullptr ? product : BigIntAdd(slot, product);
    }
  }
  // Adding or subtracting can cancel the highest entries, and the degree is read from the array's
  // size.
  CasBigPolyTrim(target);
}

CasNode* ProductInto(CasNode* a, CasNode* b, CasNode* c, bool negate) {
  // A zero factor leaves the sum as it is, so a goes back without being converted.
  if (b->count == 0 || c->count == 0) {
    CasFreeTree(b);
    CasFreeTree(c);
    return a;
  }
  // The three arrays hold copies of the coefficients, which is why the lists are freed separately
  // at the end. All three lists are gone afterwards, so a caller that still needs one passes a
  // copy of it.
  CasBigPoly target = CasBigPolyFromTerms(a);
  CasBigPoly pb = CasBigPolyFromTerms(b);
  CasBigPoly pc = CasBigPolyFromTerms(c);
  AccumulateProduct(target, pb, pc, negate, nullptr);
  CasBigPolyFree(pb);
  CasBigPolyFree(pc);
  CasFreeTree(a);
  CasFreeTree(b);
  CasFreeTree(c);
  return CasBigPolyToTerms(target);
}

}  // namespace

CasNode* CasIntTermsOne() {
  CasNode* list = CasNewNode(kOpList, 0);
  CasNode* pair = CasNewNode(kOpList, 0);
  CasAppendArg(pair, CasNewInteger(0));
  CasAppendArg(pair, CasNewInteger(1));
  return CasAppendArg(list, pair);
}

// The first pair sits in the list node itself and the others hang on the cells. A null result
// therefore means that the pair just read was the last one, and loops handle a pair first and test
// the cell afterwards.
CasArgCell* CasIntTermsFirst(const CasNode* list, BigInt** coefficient, BigInt** degree) {
  ReadIntPair(CasFirstArg(list), coefficient, degree);
  return CasRestCells(list);
}

CasArgCell* CasIntTermsNext(const CasArgCell* cell, BigInt** coefficient, BigInt** degree) {
  // A null cell leaves both outputs untouched, so they still describe the pair read before.
  if (cell == nullptr) return nullptr;
  ReadIntPair(PairAt(cell), coefficient, degree);
  return CasCellNext(cell);
}

int16_t CasIntTermsDegree(const CasNode* list) {
  // The zero polynomial and a non-zero constant both answer 0. Callers that must tell them apart
  // test count as well, as CasModTermsDivide does.
  if (list == nullptr || list->opcode != kOpList || list->count == 0) return 0;
  BigInt* c = nullptr;
  BigInt* d = nullptr;
  CasIntTermsFirst(list, &c, &d);
  return BigIntToInt16(d);
}

BigInt* CasIntTermsLeadingCoefficient(const CasNode* list) {
  if (list == nullptr || list->opcode != kOpList || list->count == 0) return BigIntFromByte(0);
  BigInt* c = nullptr;
  BigInt* d = nullptr;
  CasIntTermsFirst(list, &c, &d);
  return BigIntCopy(c);
}

CasNode* CasIntTermsSetLeadingCoefficient(CasNode* list, BigInt* c) {
  if (list == nullptr || list->opcode != kOpList || list->count == 0) {
    BigIntFree(c);
    return list;
  }
  BigInt* old = nullptr;
  BigInt* d = nullptr;
  CasIntTermsFirst(list, &old, &d);
  // Only the number inside the coefficient node changes, without a zero test, so c should be
  // non-zero if the first pair is to remain the leading term.
  ExchangeInteger(CasCellItem(CasRestCells(CasFirstArg(list))), c);
  return list;
}

BigInt* CasIntTermsCoefficientBig(const CasNode* list, const BigInt* degree) {
  if (list != nullptr && list->opcode == kOpList && list->count != 0) {
    BigInt* c = nullptr;
    BigInt* d = nullptr;
    const CasArgCell* cell = CasIntTermsFirst(list, &c, &d);
    for (;;) {
      // The search relies on descending degrees: comparison result 2 means that the pair's degree
      // is already below the wanted one, so no later pair can match. For degrees 5, 3, 0 and a
      // wanted 4, the walk stops at 3 and the answer is 0.
      int cmp = BigIntCompare(d, degree);
      if (cmp == 0) return BigIntCopy(c);
      if (cmp == 2 || cell == nullptr) break;
      cell = CasIntTermsNext(cell, &c, &d);
    }
  }
  return BigIntFromByte(0);
}

BigInt* CasIntTermsCoefficient(const CasNode* list, int16_t degree) {
  BigInt* d = BigIntFromInt16(degree);
  BigInt* c = CasIntTermsCoefficientBig(list, d);
  BigIntFree(d);
  return c;
}

void CasIntTermsSetCoefficientBig(CasNode* list, const BigInt* degree, BigInt* c) {
  // An existing pair keeps its coefficient node; only the big integer changes.
  if (!BigIntIsZero(c) && list->count != 0) {
    CasNode* pair = CasFirstArg(list);
    CasArgCell* cell = CasRestCells(list);
    for (;;) {
      BigInt* old = nullptr;
      BigInt* d = nullptr;
      ReadIntPair(pair, &old, &d);
      int cmp = BigIntCompare(d, degree);
      if (cmp == 0) {
        ExchangeInteger(CasCellItem(CasRestCells(pair)), c);
        // The node owns c from here on, so it must not be used or freed again.
        return;
      }
      if (cmp == 2 || cell == nullptr) break;
      pair = PairAt(cell);
      cell = CasCellNext(cell);
    }
  }
  // This point is reached for a zero c, an empty list or a degree that is absent, the cases where
  // a pair may have to be removed or inserted.
  CasTermsSetCoefficientBig(list, degree, CasNewIntegerNode(c));
}

void CasIntTermsSetCoefficient(CasNode* list, int16_t degree, BigInt* c) {
  BigInt* d = BigIntFromInt16(degree);
  CasIntTermsSetCoefficientBig(list, d, c);
  BigIntFree(d);
}

void CasIntTermsAddToCoefficient(CasNode* list, const BigInt* degree, BigInt* value) {
  if (BigIntIsZero(value)) {
    BigIntFree(value);
    return;
  }
  // A sum that cancels, such as 3 + (−3), arrives as zero and takes the removing path of the
  // setter, so no pair with coefficient 0 is left behind.
  CasIntTermsSetCoefficientBig(list, degree, BigIntAdd(CasIntTermsCoefficientBig(list, degree), value));
}

CasNode* CasIntTermsAdd(CasNode* a, CasNode* b) {
  if (a->count == 0) {
    CasFreeTree(a);
    return b;
  }
  if (b->count == 0) {
    CasFreeTree(b);
    return a;
  }
  CasBigPoly sum = CasBigPolyFromTerms(b);
  CasBigPoly pa = CasBigPolyFromTerms(a);
  if (sum.size() < pa.size()) sum.resize(pa.size(), nullptr);
  for (size_t i = 0; i < pa.size(); ++i) {
    if (pa[i] == nullptr) continue;
    // Entries of pa move into sum, either directly or consumed by the addition. Clearing the slot
    // records that, and pa needs no freeing after the loop because nothing is left in it.
    sum[i] = sum[i] == nullptr ? pa[i] : BigIntAdd(sum[i], pa[i]);
    pa[i] = nullptr;
  }
  CasBigPolyTrim(sum);
  CasFreeTree(a);
  CasFreeTree(b);
  return CasBigPolyToTerms(sum);
}

CasNode* CasIntTermsAddProduct(CasNode* a, CasNode* b, CasNode* c) { return ProductInto(a, b, c, false); }
CasNode* CasIntTermsSubtractProduct(CasNode* a, CasNode* b, CasNode* c) { return ProductInto(a, b, c, true); }

CasNode* CasIntTermsMultiply(CasNode* a, CasNode* b) {
  // The empty list stands for zero, so an empty factor can itself serve as the product and only
  // the other one is freed.
  if (a->count == 0) {
    CasFreeTree(b);
    return a;
  }
  if (b->count == 0) {
    CasFreeTree(a);
    return b;
  }
  return ProductInto(CasNewNode(kOpList, 0), a, b, false);
}

CasNode* CasIntTermsMultiplyMod(CasNode* a, CasNode* b, BigInt* m) {
  CasBigPoly target;
  CasBigPoly pa = CasBigPolyFromTerms(a);
  CasBigPoly pb = CasBigPolyFromTerms(b);
  // No test for empty factors is needed before this call: the accumulation then returns at once
  // and target converts to the empty list.
  AccumulateProduct(target, pa, pb, false, m);
  CasBigPolyFree(pa);
  CasBigPolyFree(pb);
  BigIntFree(m);
  CasFreeTree(a);
  CasFreeTree(b);
  return CasBigPolyToTerms(target);
}

// q is only borrowed, so each multiplication gets its own copy. With q = 0 all entries become zero
// and the result is the empty list.
CasNode* CasIntTermsScaleBig(CasNode* list, const BigInt* q) {
  CasBigPoly poly = CasBigPolyFromTerms(list);
  for (BigInt*& c : poly)
    if (c != nullptr) c = BigIntMultiply(c, BigIntCopy(q));
  CasBigPolyTrim(poly);
  CasFreeTree(list);
  return CasBigPolyToTerms(poly);
}

CasNode* CasIntTermsDivideBig(CasNode* list, const BigInt* q) {
  CasBigPoly poly = CasBigPolyFromTerms(list);
  for (BigInt*& c : poly) {
    if (c == nullptr) continue;
    BigInt* remainder = nullptr;
    // The remainder is discarded without a test. Dividing 6x + 1 by 4 gives quotients 1 and 0, so
    // the constant pair disappears and x is left.
    c = BigIntDivMod(c, BigIntCopy(q), &remainder);
    BigIntFree(remainder);
  }
  CasBigPolyTrim(poly);
  CasFreeTree(list);
  return CasBigPolyToTerms(poly);
}

CasNode* CasIntTermsReduceMod(CasNode* list, BigInt* m) {
  CasBigPoly poly = CasBigPolyFromTerms(list);
  for (BigInt*& c : poly)
    if (c != nullptr) c = BigIntMod(c, BigIntCopy(m));
  // The leading coefficient may be a multiple of m, so the degree can fall: 5x^2 + 7x + 1 modulo 5
  // becomes 2x + 1.
  CasBigPolyTrim(poly);
  BigIntFree(m);
  CasFreeTree(list);
  return CasBigPolyToTerms(poly);
}

CasNode* CasIntTermsSymmetricMod(CasNode* list, BigInt* m) {
  // Modulo 7 the limit is 3, so 3 stays and 5 becomes −2. A non-zero residue below m cannot turn
  // into zero this way, so no pair has to be removed and the list can be changed in place.
  ForEachDegreeNode(list, [&](CasNode*, CasNode* coefficient) {
    ExchangeInteger(coefficient, BigIntSymmetricMod(BigIntCopy(CasIntegerValue(coefficient)), BigIntCopy(m)));
  });
  BigIntFree(m);
  return list;
}

CasNode* CasTermsScaleMod(CasNode* list, CasNode* factor, CasNode* modulus) {
  CasNode* result = CasNewNode(kOpList, 0);
  if (list->count != 0) {
    CasNode* pair = CasFirstArg(list);
    CasArgCell* cell = CasRestCells(list);
    for (;;) {
      CasNode* degree = CasFirstArg(pair);
      CasNode* c = CasCellItem(CasRestCells(pair));
      CasNode* scaled = nullptr;
      // The direct path needs all three values to be integer nodes. Otherwise the product is built
      // as an expression, evaluated in expanded form and only then reduced by the modulus.
      if (c->opcode == kOpInteger && factor->opcode == kOpInteger && modulus->opcode == kOpInteger) {
        scaled = CasNewIntegerNode(BigIntMulMod(BigIntCopy(CasIntegerValue(c)), BigIntCopy(CasIntegerValue(factor)),
                                                BigIntCopy(CasIntegerValue(modulus))));
      } else {
        scaled = CasReduceTreeMod(CasEvaluateExpanded(CasMul(CasCopyTree(c), CasCopyTree(factor))), CasCopyTree(modulus));
      }
      // A product can vanish modulo a composite number, for instance 3·2 modulo 6, and a zero must
      // not become a pair of the result.
      if (CasIsZero(scaled)) {
        CasFreeTree(scaled);
      } else {
        CasNode* out = CasNewNode(kOpList, 0);
        // The degree is copied because the source list is freed at the end. Appending in reading
        // order keeps the degrees descending.
        CasAppendArg(out, CasCopyTree(degree));
        CasAppendArg(result, CasAppendArg(out, scaled));
      }
      if (cell == nullptr) break;
      pair = PairAt(cell);
      cell = CasCellNext(cell);
    }
  }
  CasFreeTree(list);
  CasFreeTree(factor);
  CasFreeTree(modulus);
  return result;
}

void CasIntTermsToVector(const CasNode* list, int16_t* out) {
  int16_t degree = CasIntTermsDegree(list);
  // The entry at the degree itself is left out because the leading coefficient is written there
  // below. For x^3 + 2, entries 0 to 2 are cleared, then entry 3 becomes 1 and entry 0 becomes 2.
  // An empty list writes nothing.
  for (int16_t i = 0; i < degree; ++i) out[i] = 0;
  if (list->count == 0) return;
  BigInt* c = nullptr;
  BigInt* d = nullptr;
  const CasArgCell* cell = CasIntTermsFirst(list, &c, &d);
  for (;;) {
    // The cast keeps 16 bits, so a coefficient survives unchanged only within the int16_t range,
    // as residues of a prime below 32768 do.
    out[BigIntToInt16(d)] = static_cast<int16_t>(BigIntToInt32(c));
    if (cell == nullptr) break;
    cell = CasIntTermsNext(cell, &c, &d);
  }
}

CasNode* CasIntTermsNegate(CasNode* list) {
  ForEachDegreeNode(list, [](CasNode*, CasNode* c) { ExchangeInteger(c, BigIntNegate(BigIntCopy(CasIntegerValue(c)))); });
  return list;
}

int CasIntTermsLeadingNegative(const CasNode* list) {
  if (list == nullptr || list->opcode != kOpList || list->count == 0) return 0;
  BigInt* c = nullptr;
  BigInt* d = nullptr;
  CasIntTermsFirst(list, &c, &d);
  return BigIntIsNegative(c) ? 1 : 0;
}

CasNode* CasIntTermsScaleDegrees(CasNode* list, int16_t k) {
  ForEachDegreeNode(list, [&](CasNode* d, CasNode*) {
    // With a positive k the descending order is kept. This undoes the substitution y = x^k: for k
    // = 3, y^2 + 3y + 1 becomes x^6 + 3x^3 + 1.
    ExchangeInteger(d, BigIntMultiply(BigIntCopy(CasIntegerValue(d)), BigIntFromInt32(k)));
  });
  return list;
}

CasNode* CasIntTermsDivideDegrees(CasNode* list, int16_t k) {
  ForEachDegreeNode(list, [&](CasNode* d, CasNode*) {
    BigInt* remainder = nullptr;
    // k has to divide every degree, because the remainder is dropped: degrees 3 and 2 divided by 2
    // would both become 1 and leave two pairs at one degree.
    BigInt* q = BigIntDivMod(BigIntCopy(CasIntegerValue(d)), BigIntFromInt32(k), &remainder);
    BigIntFree(remainder);
    ExchangeInteger(d, q);
  });
  return list;
}

CasNode* CasIntTermsShiftDegrees(CasNode* list, int16_t k) {
  ForEachDegreeNode(list, [&](CasNode* d, CasNode*) {
    // This takes x^k out of the polynomial, so the lowest degree must be at least k: x^5 + 2x^3
    // lowered by 3 is x^2 + 2.
    ExchangeInteger(d, BigIntSubtract(BigIntCopy(CasIntegerValue(d)), BigIntFromInt32(k)));
  });
  return list;
}

// Integer term lists over Z/p: division, monic form, gcd, extended gcd and
// the derivative modulo m.
#include "algebra/polynomial/factor/modular/mod_term_lists.h"

#include <vector>

#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/numbers/modular/modular_arithmetic.h"
#include "algebra/polynomial/factor/modular/int_term_lists.h"
#include "algebra/polynomial/factor/modular/int_terms_dense.h"

namespace {

// Long division of dense big-integer polynomials modulo any modulus m
// (b trimmed and non-empty): a becomes the remainder, the quotient answered.
CasBigPoly DivideBig(CasBigPoly& a, const CasBigPoly& b, const BigInt* m) {
  CasBigPolyTrim(a);
  int32_t degA = CasBigPolyDegree(a);
  int32_t n = CasBigPolyDegree(b);
  CasBigPoly q;
  // When the dividend has the smaller degree it is left exactly as given, without reducing its
  // coefficients.
  if (degA < n) return q;
  // One inversion serves all steps. It is the only place that needs invertibility, so m need not
  // be prime as long as b's leading coefficient has an inverse modulo m.
  BigInt* inverse = BigIntInverseMod(BigIntCopy(b[static_cast<size_t>(n)]), BigIntCopy(m));
  q.assign(static_cast<size_t>(degA - n + 1), nullptr);
  for (int32_t k = degA - n; k >= 0; --k) {
    CasBreakCheck();
    BigInt* top = a[static_cast<size_t>(n + k)];
    BigInt* qk = top == nullptr ? BigIntFromByte(0) : BigIntMulMod(BigIntCopy(top), BigIntCopy(inverse), BigIntCopy(m));
    q[static_cast<size_t>(k)] = qk;
    for (int32_t j = n + k - 1; j >= k; --j) {
      const BigInt* bj = b[static_cast<size_t>(j - k)];
      BigInt*& aj = a[static_cast<size_t>(j)];
      // Only a zero step on an empty slot is skipped. An entry that exists goes through
      // BigIntSubMod even when the product is zero.
      if (BigIntIsZero(qk) && aj == nullptr) continue;
      BigInt* product = bj == nullptr ? BigIntFromByte(0) : BigIntMulMod(BigIntCopy(qk), BigIntCopy(bj), BigIntCopy(m));
      // The subtraction consumes the old entry, and the reference puts the result back into the
      // same slot.
      aj = BigIntSubMod(aj == nullptr ? BigIntFromByte(0) : aj, product, BigIntCopy(m));
    }
  }
  BigIntFree(inverse);
  // Entries from n upwards were only copied from during the loop. They are freed by hand because
  // resizing a vector of pointers does not free what they point to.
  for (size_t i = static_cast<size_t>(n); i < a.size(); ++i)
    if (a[i] != nullptr) BigIntFree(a[i]);
  a.resize(static_cast<size_t>(n));
  CasBigPolyTrim(a);
  CasBigPolyTrim(q);
  return q;
}

CasNode* ModulusNode(const BigInt* p) { return CasNewIntegerCopy(p); }

}  // namespace

CasNode* CasModTermsMonicInverse(CasNode* list, BigInt* p, BigInt** inverse) {
  // The list must be non-empty, as an empty one reports a leading coefficient of 0, which has no
  // inverse. For 3x + 6 modulo 7 the inverse is 5, so the result is x + 2 and 5 is handed back.
  BigInt* iota = BigIntInverseMod(CasIntTermsLeadingCoefficient(list), BigIntCopy(p));
  *inverse = BigIntCopy(iota);
  // The node holds its own copy of p, so p can be freed before the scaling consumes the node. In
  // the same way the caller received its own copy of iota, which goes into the other node.
  CasNode* modulus = ModulusNode(p);
  BigIntFree(p);
  return CasTermsScaleMod(list, CasNewIntegerNode(iota), modulus);
}

CasNode* CasModTermsMonic(CasNode* list, BigInt* p) {
  BigInt* inverse = nullptr;
  CasNode* result = CasModTermsMonicInverse(list, p, &inverse);
  BigIntFree(inverse);
  return result;
}

CasNode* CasModTermsDivide(CasNode* a, CasNode* b, BigInt* p, CasNode** remainder) {
  if (b->count == 0) {  // no division by the zero polynomial
    CasFreeTree(b);
    BigIntFree(p);
    *remainder = a;
    // The quotient here is a result word and not a term list, so a caller that might pass an empty
    // divisor has to check before walking it.
    return CasNewResultWord(kCasResultUndefined);
  }
  int16_t m = CasIntTermsDegree(a);
  int16_t n = CasIntTermsDegree(b);
  // The count is tested too because the empty list reports degree 0 and would otherwise pass for a
  // constant. The dividend goes back as the remainder without being reduced modulo p.
  if (a->count == 0 || m < n) {
    CasFreeTree(b);
    BigIntFree(p);
    *remainder = a;
    return CasNewNode(kOpList, 0);
  }
  // A constant divisor leaves no remainder, and the quotient is a times the constant's inverse.
  // Modulo 5, (4x + 2) divided by 3 uses the inverse 2 and gives 3x + 4.
  if (n == 0) {
    BigInt* iota = BigIntInverseMod(CasIntTermsCoefficient(b, 0), BigIntCopy(p));
    CasFreeTree(b);
    CasNode* modulus = ModulusNode(p);
    BigIntFree(p);
    *remainder = CasNewNode(kOpList, 0);
    return CasTermsScaleMod(a, CasNewIntegerNode(iota), modulus);
  }
  CasNode* quotient = nullptr;
  // The 16-bit path works on machine integers, and the other covers any larger modulus. Both work
  // on copies of the coefficients, so the two lists are freed together afterwards.
  if (int16_t small = CasSmallModulus(p); small != 0) {
    CasResiduePoly ra = CasResiduesFromTerms(a, small);
    CasResiduePoly rb = CasResiduesFromTerms(b, small);
    CasResiduePoly q = CasResiduesDivide(ra, rb, small);
    quotient = CasResiduesToTerms(q);
    *remainder = CasResiduesToTerms(ra);
  } else {
    CasBigPoly da = CasBigPolyFromTerms(a);
    CasBigPoly db = CasBigPolyFromTerms(b);
    CasBigPoly q = DivideBig(da, db, p);
    CasBigPolyFree(db);
    quotient = CasBigPolyToTerms(q);
    *remainder = CasBigPolyToTerms(da);
  }
  CasFreeTree(a);
  CasFreeTree(b);
  BigIntFree(p);
  return quotient;
}

CasNode* CasModTermsQuotient(CasNode* a, CasNode* b, BigInt* p) {
  CasNode* remainder = nullptr;
  CasNode* q = CasModTermsDivide(a, b, p, &remainder);
  CasFreeTree(remainder);
  return q;
}

CasNode* CasModTermsRemainder(CasNode* a, CasNode* b, BigInt* p) {
  CasNode* remainder = nullptr;
  CasFreeTree(CasModTermsDivide(a, b, p, &remainder));
  return remainder;
}

CasNode* CasIntTermsSubtractProductMod(CasNode* a, CasNode* b, CasNode* c, BigInt* m) {
  // The reduction brings negative differences back to residues and keeps the cofactors of the
  // extended gcd from growing from step to step.
  return CasIntTermsReduceMod(CasIntTermsSubtractProduct(a, b, c), m);
}

CasNode* CasModTermsGcd(CasNode* a, CasNode* b, BigInt* p) {
  if (int16_t small = CasSmallModulus(p); small != 0) {
    CasResiduePoly g = CasResiduesGcd(CasResiduesFromTerms(a, small), CasResiduesFromTerms(b, small), small);
    CasFreeTree(a);
    CasFreeTree(b);
    BigIntFree(p);
    return CasResiduesToTerms(g);
  }
  CasNode* r0 = a;
  CasNode* r1 = b;
  if (CasIntTermsDegree(r0) < CasIntTermsDegree(r1)) std::swap(r0, r1);
  while (r1->count != 0) {
    CasBreakCheck();
    // The loop condition has already ruled out the empty list, so degree 0 means a non-zero
    // constant here and the gcd is 1.
    if (CasIntTermsDegree(r1) == 0) {
      CasFreeTree(r0);
      CasFreeTree(r1);
      BigIntFree(p);
      return CasIntTermsOne();
    }
    // The division consumes both lists, but r1 is needed as the next dividend, so a copy is
    // divided by. The old r0 is used up, which is why it can be overwritten without freeing.
    CasNode* r2 = CasModTermsRemainder(r0, CasCopyTree(r1), BigIntCopy(p));
    r0 = r1;
    r1 = r2;
  }
  CasFreeTree(r1);
  return CasModTermsMonic(r0, p);
}

CasNode* CasModTermsExtendedGcd(CasNode* a, CasNode* b, BigInt* p, CasNode** s, CasNode** t) {
  // The output pointers are swapped together with the inputs, so *s still receives the cofactor of
  // the caller's a when b has the higher degree.
  CasNode** outA = s;
  CasNode** outB = t;
  if (CasIntTermsDegree(a) < CasIntTermsDegree(b)) {
    std::swap(a, b);
    std::swap(outA, outB);
  }
  BigInt* iotaA = nullptr;
  BigInt* iotaB = nullptr;
  // From here on r0 = s0·A + t0·B and r1 = s1·A + t1·B modulo p, where A and B are the monic forms
  // of a and b. The start values 1, 0 and 0, 1 make this true, and each round applies the same
  // step to r, s and t.
  CasNode* r0 = CasModTermsMonicInverse(a, BigIntCopy(p), &iotaA);
  CasNode* r1 = CasModTermsMonicInverse(b, BigIntCopy(p), &iotaB);
  CasNode* s0 = CasIntTermsOne();
  CasNode* s1 = CasNewNode(kOpList, 0);
  CasNode* t0 = CasNewNode(kOpList, 0);
  CasNode* t1 = CasIntTermsOne();
  while (r1->count != 0) {
    CasBreakCheck();
    CasNode* r2 = nullptr;
    CasNode* q = CasModTermsDivide(r0, CasCopyTree(r1), BigIntCopy(p), &r2);
    CasNode* s2 = CasIntTermsSubtractProductMod(s0, CasCopyTree(q), CasCopyTree(s1), BigIntCopy(p));
    // This is the second and last use of q, so it is handed over here, while the line above had to
    // pass a copy.
    CasNode* t2 = CasIntTermsSubtractProductMod(t0, q, CasCopyTree(t1), BigIntCopy(p));
    // The old r0, s0 and t0 were consumed above, so shifting the pointers loses nothing. Each
    // assignment has to come before the one that overwrites its source.
    r0 = r1;
    r1 = r2;
    s0 = s1;
    s1 = s2;
    t0 = t1;
    t1 = t2;
  }
  CasFreeTree(r1);
  CasFreeTree(s1);
  CasFreeTree(t1);
  BigInt* iotaG = nullptr;
  CasNode* g = CasModTermsMonicInverse(r0, BigIntCopy(p), &iotaG);
  // The cofactors belong to the monic forms and to a gcd not yet normalised, so both factors are
  // put back. Modulo 5 with a = x and b = 2, iotaB is 3 and the loop ends with s0 = 0, t0 = 1.
  // Then t = 3, and 2·3 = 6 gives the gcd 1.
  BigInt* scaleA = BigIntMultiply(iotaA, BigIntCopy(iotaG));
  BigInt* scaleB = BigIntMultiply(iotaB, iotaG);
  *outA = CasTermsScaleMod(s0, CasNewIntegerNode(scaleA), ModulusNode(p));
  *outB = CasTermsScaleMod(t0, CasNewIntegerNode(scaleB), ModulusNode(p));
  BigIntFree(p);
  return g;
}

void CasModTermDerivative(CasNode* pair, const BigInt* m) {
  CasNode* degree = CasFirstArg(pair);
  CasNode* coefficient = CasCellItem(CasRestCells(pair));
  BigInt* d = CasIntegerValue(degree);
  // The coefficient is multiplied by the degree before the degree is lowered. Modulo 5, 3x^4 gives
  // 12, so 2, and becomes 2x^3. The coefficient may come out as 0, and removing the pair is left
  // to the caller.
  BigInt* c = BigIntMod(BigIntMultiply(BigIntCopy(CasIntegerValue(coefficient)), BigIntCopy(d)), BigIntCopy(m));
  BigIntFree(CasIntegerValue(coefficient));
  coefficient->first = CasRefOf(c);
  BigInt* lowered = BigIntSubtractByte(BigIntCopy(d), 1);
  BigIntFree(d);
  degree->first = CasRefOf(lowered);
}

CasNode* CasModTermsDerivative(CasNode* list, BigInt* m) {
  // The pairs that stay are moved to a new chain in order; the list node
  // keeps its place.
  std::vector<CasNode*> kept;
  if (list->count != 0) {
    CasNode* pair = CasFirstArg(list);
    CasArgCell* cell = CasRestCells(list);
    for (;;) {
      if (pair->opcode != kOpList || pair->count != 2 || CasFirstArg(pair)->opcode != kOpInteger ||
          CasCellItem(CasRestCells(pair))->opcode != kOpInteger)
        CasRaiseError(kCasErrOverflow);
      BigInt* degree = CasIntegerValue(CasFirstArg(pair));
      bool constant = BigIntIsZero(degree);
      // A constant is not differentiated, since its degree would drop to −1. It is freed below, as
      // is a term whose degree or coefficient cancels modulo m: x^5 + x^2 modulo 5 keeps only 2x.
      if (!constant) CasModTermDerivative(pair, m);
      if (constant || BigIntIsZero(CasIntegerValue(CasCellItem(CasRestCells(pair))))) CasFreeTree(pair);
      else kept.push_back(pair);
      if (cell == nullptr) break;
      pair = CasCellItem(cell);
      // The next pair is taken out of the cell before the cell is freed, and the walk goes on with
      // what CasFreeCell returns.
      cell = CasFreeCell(cell);
    }
    // The cells are gone by now and some pairs too, so the node is emptied before the kept pairs
    // are appended to it again.
    list->count = 0;
    list->first = 0;
    list->rest = 0;
  }
  for (CasNode* pair : kept) CasAppendArg(list, pair);
  BigIntFree(m);
  return list;
}

// Hensel lifting of Bézout coefficients and of x^m = σ·B + τ·A from Z/p to
// Z/p^k.
#include "algebra/polynomial/factor/modular/hensel_bezout.h"

#include "algebra/core/runtime/break_check.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/numbers/modular/modular_arithmetic.h"
#include "algebra/polynomial/factor/modular/int_term_lists.h"
#include "algebra/polynomial/factor/modular/mod_term_lists.h"

void CasHenselLiftBezout(CasNode* a, CasNode* b, BigInt* p, int16_t k, CasNode** s, CasNode** t) {
  CasNode* A = CasIntTermsReduceMod(CasCopyTree(a), BigIntCopy(p));
  CasNode* B = CasIntTermsReduceMod(CasCopyTree(b), BigIntCopy(p));
  CasNode* sNow = nullptr;
  CasNode* tNow = nullptr;
  CasFreeTree(CasModTermsExtendedGcd(CasCopyTree(A), CasCopyTree(B), BigIntCopy(p), &sNow, &tNow));
  CasNode* s0 = CasCopyTree(sNow);
  CasNode* t0 = CasCopyTree(tNow);
  BigInt* q = BigIntCopy(p);
  for (int16_t step = 1; step < k; ++step) {
    CasBreakCheck();
    CasNode* e = CasIntTermsOne();
    e = CasIntTermsSubtractProduct(e, CasCopyTree(sNow), CasCopyTree(a));
    e = CasIntTermsSubtractProduct(e, CasCopyTree(tNow), CasCopyTree(b));
    e = CasIntTermsReduceMod(CasIntTermsDivideBig(e, q), BigIntCopy(p));
    CasNode* u = CasIntTermsMultiplyMod(CasCopyTree(s0), CasCopyTree(e), BigIntCopy(p));
    CasNode* w = CasIntTermsMultiplyMod(CasCopyTree(t0), e, BigIntCopy(p));
    CasNode* sigma = nullptr;
    CasNode* h = CasModTermsDivide(u, CasCopyTree(B), BigIntCopy(p), &sigma);
    CasNode* tau = CasIntTermsReduceMod(CasIntTermsAddProduct(w, h, CasCopyTree(A)), BigIntCopy(p));
    sNow = CasIntTermsAdd(CasIntTermsScaleBig(sigma, q), sNow);
    tNow = CasIntTermsAdd(CasIntTermsScaleBig(tau, q), tNow);
    q = BigIntMultiply(q, BigIntCopy(p));
  }
  CasFreeTree(s0);
  CasFreeTree(t0);
  CasFreeTree(A);
  CasFreeTree(B);
  CasFreeTree(a);
  CasFreeTree(b);
  BigIntFree(q);
  BigIntFree(p);
  *s = sNow;
  *t = tNow;
}

void CasUnivariateDiophantine(CasNode* A, CasNode* B, int16_t m, BigInt* p, int16_t k, CasNode** sigma,
                              CasNode** tau) {
  BigInt* P = BigIntPower(BigIntCopy(p), BigIntFromInt32(k));
  CasNode* s = nullptr;
  CasNode* t = nullptr;
  CasHenselLiftBezout(CasCopyTree(B), CasCopyTree(A), p, k, &s, &t);
  s = CasIntTermsShiftDegrees(s, static_cast<int16_t>(-m));
  t = CasIntTermsShiftDegrees(t, static_cast<int16_t>(-m));
  CasNode* remainder = nullptr;
  CasNode* h = CasModTermsDivide(s, A, BigIntCopy(P), &remainder);
  *tau = CasIntTermsReduceMod(CasIntTermsAddProduct(t, h, B), P);
  *sigma = remainder;
}

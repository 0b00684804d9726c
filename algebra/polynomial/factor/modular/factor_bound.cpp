// The Beauzamy–Trevisan–Wang bound on the coefficients of the factors of an
// integer polynomial: B = 3^(3/4)/(2·sqrt(pi)) · sqrt(3^n / n) · [f], with
// [f] the Bombieri norm, computed in decimals.
#include "algebra/polynomial/factor/modular/factor_bound.h"

#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/result_codes.h"
#include "algebra/numbers/integers/bigint_real.h"
#include "algebra/numbers/exact/kernel_real.h"
#include "algebra/polynomial/factor/modular/int_term_lists.h"
#include "algebra/polynomial/factor/modular/int_terms_dense.h"

OBCD CasBombieriNorm(const CasNode* f, uint32_t* status) {
  *status = 0;
  OBCD sum;
  CasRealZero(&sum);
  CasBigPoly poly = CasBigPolyFromTerms(f);
  int32_t n = CasBigPolyDegree(poly);
  for (int32_t i = 0; i <= n && *status == 0; ++i) {
    const BigInt* a = poly[static_cast<size_t>(i)];
    if (a == nullptr || BigIntIsZero(a)) continue;
    BigInt* binomial = BigIntBinomial(BigIntFromInt32(n), BigIntFromInt32(i));
    OBCD term;
    if (binomial->length > 2u * a->length) {
      // a²/C(n, i) is below 1 then; 1 bounds it.
      BigIntFree(binomial);
      CasRealOne(&term);
    } else {
      OBCD value;
      OBCD c;
      BigIntToReal(&value, BigIntCopy(a), status);
      if (*status == 0) BigIntToReal(&c, binomial, status);
      else BigIntFree(binomial);
      if (*status == 0) CasRealMultiplyChecked(&value, value, value, status);
      if (*status == 0) CasRealDivideChecked(&term, value, c, status);
    }
    if (*status == 0) CasRealAddChecked(&sum, sum, term, status);
  }
  CasBigPolyFree(poly);
  OBCD norm;
  CasRealZero(&norm);
  if (*status == 0) CasRealSqrtChecked(&norm, sum, status);
  return norm;
}

BigInt* CasFactorCoefficientBound(const CasNode* f, uint32_t* status) {
  OBCD norm = CasBombieriNorm(f, status);
  if (*status != 0) return BigIntFromByte(0);
  int16_t n = CasIntTermsDegree(f);
  OBCD three;
  OBCD degree;
  OBCD power;
  OBCD root;
  OBCD constant;
  OBCD bound;
  CasRealFromInt16(3, &three);
  CasRealFromInt16(n > 0 ? n : 1, &degree);
  CasRealPowerChecked(&power, three, degree, status);
  if (*status == 0) CasRealDivideChecked(&power, power, degree, status);
  if (*status == 0) CasRealSqrtChecked(&root, power, status);
  CasRealFromConstantText(&constant);
  if (*status == 0) CasRealMultiplyChecked(&bound, constant, root, status);
  if (*status == 0) CasRealMultiplyChecked(&bound, bound, norm, status);
  if (*status != 0) return BigIntFromByte(0);
  BigInt* b = BigIntFromReal(bound);
  if (BigIntIsSpecial(b)) {
    *status = kCasErrOverflow;
    BigIntFree(b);
    return BigIntFromByte(0);
  }
  return BigIntAddByte(b, 1);
}

int16_t CasLiftingExponent(const BigInt* p, const BigInt* bound) {
  BigInt* power = BigIntMultiply(BigIntCopy(p), BigIntCopy(p));
  int16_t k = 2;
  while (BigIntCompare(power, bound) == 2) {
    if (k >= 31999 || BigIntIsSpecial(power)) {
      k = 32000;
      break;
    }
    CasBreakCheck();
    power = BigIntMultiply(power, BigIntCopy(p));
    ++k;
  }
  BigIntFree(power);
  return k;
}

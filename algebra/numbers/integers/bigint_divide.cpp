// Big integers: division by a byte, long division (Knuth's Algorithm D in
// base 256) and the signed division with remainder.
#include "algebra/core/runtime/error_trap.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/numbers/integers/bigint_block.h"

// Works in place on the magnitude and leaves the sign to the caller. b is consumed, and the
// returned pointer replaces it.
BigInt* BigIntDivideByByte(BigInt* b, uint8_t divisor, uint8_t* remainder) {
  if (divisor == 0) CasRaiseError(BigIntIsZero(b) ? kCasResultUndefined : kCasResultInfinity);
  if (divisor == 1) {
    *remainder = 0;
    return b;
  }
  uint8_t* m = BigIntMag(b);
  uint32_t r = 0;
  for (int i = b->length - 1; i >= 0; --i) {
    // r stays below the divisor, so t / divisor always fits a byte. For 300 / 7 the bytes 1 and 44
    // give t = 1 (quotient 0, r = 1), then t = 300 (quotient 42, remainder 6).
    uint32_t t = (r << 8) | m[i];
    m[i] = static_cast<uint8_t>(t / divisor);
    r = t % divisor;
  }
  *remainder = static_cast<uint8_t>(r);
  return BigIntNormalize(b);
}

// Needs a divisor of at least two bytes with a nonzero top byte, and a dividend at least as long;
// BigIntDivMod sends the shorter cases elsewhere. Both operands are consumed: a's block becomes
// the remainder and b is freed.
BigInt* BigIntLongDivide(BigInt* a, BigInt* b, BigInt** remainder) {
  const uint32_t n = b->length;
  const uint32_t la = a->length;
  const uint32_t m = la - n;
  // Scaling by d brings the divisor's top byte to at least 128, which keeps the quotient estimates
  // close. A top byte of 18 gives d = 256 / 19 = 13, and 18 * 13 = 234. The divisor never outgrows
  // its n bytes.
  const uint8_t d = static_cast<uint8_t>(256 / (BigIntMag(b)[n - 1] + 1));

  // Normalise: a gets one more (zero) byte; both are multiplied by d.
  a = BigIntResize(a, la + 1);
  if (d != 1) {
    uint8_t* u = BigIntMag(a);
    uint32_t carry = 0;
    for (uint32_t i = 0; i <= la; ++i) {
      uint32_t t = u[i] * d + carry;
      u[i] = static_cast<uint8_t>(t);
      carry = t >> 8;
    }
    uint8_t* v = BigIntMag(b);
    carry = 0;
    for (uint32_t i = 0; i < n; ++i) {
      uint32_t t = v[i] * d + carry;
      v[i] = static_cast<uint8_t>(t);
      carry = t >> 8;
    }
  }

  BigInt* q = BigIntAllocate(m + 1);
  uint8_t* u = BigIntMag(a);
  const uint8_t* v = BigIntMag(b);
  const uint32_t vTop = v[n - 1], vNext = v[n - 2];
  for (int j = static_cast<int>(m); j >= 0; --j) {
    uint32_t top = (u[j + n] << 8) | u[j + n - 1];
    // When the leading bytes are equal the plain quotient could reach 256, so the estimate is
    // capped at 255.
    uint32_t qhat = u[j + n] == vTop ? 255 : top / vTop;
    uint32_t rhat = top - qhat * vTop;
    // The second divisor byte corrects an estimate that is too high. Once rhat reaches 256 the
    // test can no longer succeed, so the loop stops.
    for (int k = 0; k < 2 && rhat < 256 && qhat * vNext > ((rhat << 8) | u[j + n - 2]); ++k) {
      --qhat;
      rhat += vTop;
    }
    // Multiply out and subtract.
    int32_t borrow = 0;
    uint32_t carry = 0;
    for (uint32_t i = 0; i < n; ++i) {
      uint32_t p = qhat * v[i] + carry;
      carry = p >> 8;
      int32_t t = u[i + j] - static_cast<int32_t>(p & 0xFF) - borrow;
      borrow = t < 0;
      u[i + j] = static_cast<uint8_t>(t + (borrow ? 256 : 0));
    }
    int32_t t = u[j + n] - static_cast<int32_t>(carry) - borrow;
    u[j + n] = static_cast<uint8_t>(t);
    // A negative top means qhat was still one too large. Adding the divisor back once repairs it,
    // and the carry out of the top byte is dropped because it cancels the borrow.
    if (t < 0) {  // one add-back step
      --qhat;
      uint32_t c = 0;
      for (uint32_t i = 0; i < n; ++i) {
        uint32_t s = u[i + j] + v[i] + c;
        u[i + j] = static_cast<uint8_t>(s);
        c = s >> 8;
      }
      u[j + n] = static_cast<uint8_t>(u[j + n] + c);
    }
    BigIntMag(q)[j] = static_cast<uint8_t>(qhat);
  }
  BigIntFree(b);

  // What is left in the low n bytes is the remainder times d, so dividing by d is exact and yields
  // the true remainder.
  a->length = static_cast<uint8_t>(n);
  BigIntNormalize(a);
  uint8_t unused = 0;
  *remainder = BigIntDivideByByte(a, d, &unused);
  return BigIntNormalize(q);
}

BigInt* BigIntDivMod(BigInt* a, BigInt* b, BigInt** remainder) {
  // Signs are read first because the division consumes or overwrites both operands.
  const bool negativeA = BigIntIsNegative(a);
  const bool negativeB = BigIntIsNegative(b);
  BigInt* q;
  BigInt* r;
  if (BigIntIsSpecial(a)) {
    // With a special operand no division takes place: that operand becomes the quotient and the
    // other the remainder, so the caller still owns two blocks.
    q = a;
    r = b;
  } else if (BigIntIsSpecial(b)) {
    q = b;
    r = a;
  } else if (b->length == 1 && BigIntMag(b)[0] == 0) {
    CasRaiseError(BigIntIsZero(a) ? kCasResultUndefined : kCasResultInfinity);
  } else if (b->length == 1) {
    uint8_t rest = 0;
    q = BigIntDivideByByte(a, BigIntMag(b)[0], &rest);
    r = BigIntSetByte(b, rest);
  } else if (a->length < b->length) {
    BigIntFree(b);
    q = BigIntFromByte(0);
    r = a;
  } else {
    q = BigIntLongDivide(a, b, &r);
  }
  auto sign = [](BigInt* x, bool negative) {
    bool zero = !BigIntIsSpecial(x) && BigIntIsZero(x);
    x->flags = static_cast<uint8_t>((x->flags & ~kBigIntSign) | (negative && !zero ? kBigIntSign : 0));
  };
  // Division truncates toward zero and the remainder follows the dividend: -7 by 2 gives -3 and
  // -1. A zero result gets no sign.
  sign(q, negativeA != negativeB);
  sign(r, negativeA);
  *remainder = r;
  return q;
}

// Number-layer helpers of the built-in engine.
#include "numbers/engine/engine_helpers.h"

#include <cstring>
#include <initializer_list>

#include "numbers/engine/engine_dispatch.h"

namespace {

// Writes the digit bytes given (the rest of bytes 0..7 or 0..11 cleared)
// and the exponent word.
void SetWork(BcdWorkNumber* w, std::initializer_list<uint8_t> digits, uint16_t word) {
  // Clearing first lets a short list stand for trailing zeros: {0x01, 0x80} with word 0x1002 reads
  // 1.80 x 10^2 = 180. The list must not exceed these 12 bytes.
  std::memset(w->b, 0, 12);
  std::memcpy(w->b, digits.begin(), digits.size());
  BcdSetWordOf(w, word);
}

void SetObcd(OBCD* x, std::initializer_list<uint8_t> digits, uint16_t word) {
  std::memset(x->b, 0, 10);
  std::memcpy(x->b, digits.begin(), digits.size());
  BcdSetWordOf(x, word);
}

}  // namespace

uint32_t BcdHasFraction(const OBCD* x) {
  BcdWorkNumber w;
  BcdEngineUnpack(x, &w);
  BcdEngineFracPart(&w);
  OBCD fraction;
  // The zero test takes the packed form, so the fraction is packed again first; x itself stays
  // untouched.
  BcdEnginePack(&w, &fraction);
  return BcdEngineTestZero(&fraction) == kBcdRelEqual ? 0 : 1;
}

uint32_t BcdWorkFromDigit(uint16_t n, BcdWorkNumber* w) {
  if (n > 10) return kBcdErrRange;
  // For n = 0 this is the whole result: zero has exponent word 0, not 0x1000.
  std::memset(w->b, 0, 14);
  // Ten needs two digits, so it is stored as 1 x 10^1.
  if (n == 10) {
    w->b[0] = 1;
    BcdSetWordOf(w, 0x1001);
  } else if (n != 0) {
    w->b[0] = static_cast<uint8_t>(n);
    BcdSetWordOf(w, 0x1000);
  }
  return 0;
}

OBCD* BcdSetUndefined(OBCD* x) {
  // The other bytes keep their old content, so byte 0 has to be checked before digits or exponent
  // are used.
  x->b[0] = 0x80;
  return x;
}

BcdWorkNumber* BcdSetUndefined(BcdWorkNumber* w) {
  w->b[0] = 0x80;
  return w;
}

BcdWorkNumber* BcdWorkSetPlusInfinity(BcdWorkNumber* w) {
  w->b[0] = 0x40;
  BcdSetWordOf(w, 0x1000);
  return w;
}

BcdWorkNumber* BcdWorkSetMinusInfinity(BcdWorkNumber* w) {
  w->b[0] = 0x40;
  // The sign sits in the exponent word: 0x1000 plus the negative flag 0x5000.
  BcdSetWordOf(w, 0x6000);
  return w;
}

void BcdWorkSetError(uint16_t code, BcdWorkNumber* w) {
  w->b[0] = 0xF0;
  BcdSetWordOf(w, code);
}

void BcdWorkSetPi(BcdWorkNumber* w) {
  // Byte 0 carries one digit and the other eleven bytes two each, which makes 23.
  SetWork(w, {0x03, 0x14, 0x15, 0x92, 0x65, 0x35, 0x89, 0x79, 0x32, 0x38, 0x46, 0x26}, 0x1000);
}
void BcdWorkSet180(BcdWorkNumber* w) { SetWork(w, {0x01, 0x80}, 0x1002); }
void BcdWorkSet200(BcdWorkNumber* w) { SetWork(w, {0x02}, 0x1002); }
void BcdWorkSetNineTenths(BcdWorkNumber* w) { SetWork(w, {0x09}, 0x0999); }
void BcdWorkSetPiOver200(BcdWorkNumber* w) {
  SetWork(w, {0x01, 0x57, 0x07, 0x96, 0x32, 0x67, 0x94, 0x89, 0x66, 0x19, 0x23, 0x13}, 0x0998);
}

void BcdSetDegreeLimit(OBCD* x) { SetObcd(x, {0x09}, 0x1009); }
void BcdSetRadianLimit(OBCD* x) {
  SetObcd(x, {0x01, 0x57, 0x07, 0x96, 0x32, 0x67, 0x94, 0x89}, 0x1008);
}
// The exponent word is decimal, offset by 1000: 0x1010 means 10^10, and 0x0993 below means 10^-7.
void BcdSetGradLimit(OBCD* x) { SetObcd(x, {0x01}, 0x1010); }
void BcdSetTenToMinus7(OBCD* x) { SetObcd(x, {0x01}, 0x0993); }
void BcdSetFiveE999(OBCD* x) { SetObcd(x, {0x05}, 0x1999); }

uint32_t BcdAtanInUnit(BcdWorkNumber* x, uint16_t unit) {
  uint32_t c = BcdEngineClassifyWork(x);
  // An error value stays in x unchanged; only its code is returned.
  if (c == kBcdClassError) return BcdEngineErrorCodeWork(x);
  if (c == kBcdClassFinite) {
    BcdEngineAtan(x);  // in grads
    BcdWorkNumber factor;
    // Grads need no factor. For x = 1 the arctangent is 50 grads, and 50 x 0.9 = 45 degrees.
    if (unit == kBcdDegrees) {
      BcdWorkSetNineTenths(&factor);
      BcdEngineMultiply(x, &factor);
    } else if (unit == kBcdRadians) {
      BcdWorkSetPiOver200(&factor);
      BcdEngineMultiply(x, &factor);
    }
    return 0;
  }
  if (c == kBcdClassPlusInfinity || c == kBcdClassMinusInfinity) {
    // The quarter turn: pi/2 to 14 digits, 90 or 100.
    OBCD quarter;
    if (unit == kBcdRadians) {
      SetObcd(&quarter, {0x01, 0x57, 0x07, 0x96, 0x32, 0x67, 0x94, 0x90}, 0x1000);
    } else if (unit == kBcdDegrees) {
      SetObcd(&quarter, {0x09}, 0x1001);
    } else {
      SetObcd(&quarter, {0x01}, 0x1002);
    }
    if (c == kBcdClassMinusInfinity) {
      uint16_t word = BcdWordOf(&quarter);
      BcdEngineNegateExponentWord(&word);
      BcdSetWordOf(&quarter, word);
    }
    BcdEngineUnpack(&quarter, x);
    return 0;
  }
  // The return value is still 0 here, so the caller learns of the undefined result only from x.
  BcdSetUndefined(x);
  return 0;
}

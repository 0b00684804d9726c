// The multiplication and division routines compute on binary limbs; here
// they are checked against the register-level digit loops (multiples 1x, 2x,
// 3x, one digit at a time, cut at position 23) on random 23-digit operands.
#include <gtest/gtest.h>

#include <random>

#include "numbers/engine/engine_digits.h"
#include "numbers/engine/engine_registers.h"
#include "numbers/engine/engine_routines.h"
#include "numbers/engine/engine_work.h"
#include "numbers/engine/tests/work_literals.h"

using enginetest::Text;

namespace {

BcdWorkNumber RandomMantissa(std::mt19937_64& rng, int digits) {
  BcdWorkNumber w = {};
  BcdDigits d = BcdDigitAt(1 + static_cast<unsigned>(rng() % 9), 1);
  for (int p = 2; p <= digits; ++p) d |= BcdDigitAt(static_cast<unsigned>(rng() % 10), p);
  BcdStoreDigits(&w, d);
  BcdSetWordOf(&w, 0x1000);
  return w;
}

// The product of the mantissas by the digit loop, normalised with exponent 0.
BcdWorkNumber LoopProduct(const BcdWorkNumber& a, const BcdWorkNumber& b) {
  BcdEngineRegisters& r = BcdRegisters();
  EngLoadX(a.b);
  EngMakeMultiples();
  r.AccX[0] = r.AccX[1] = r.AccX[2] = 0;
  const int counts[3] = {8, 8, 7};
  for (int j = 2; j >= 0; --j) {
    r.DigitWord = BcdDigitWord(BcdLoadDigits(&b), j);
    r.DigitCount = counts[2 - j];
    if (r.DigitWord != 0) EngMultiplyDigits(a.b);
    EngShiftRight();
  }
  BcdWorkNumber out = {};
  EngStoreX(out.b);
  BcdSetWordOf(&out, 0x1000);
  EngNormalize(&out);
  return out;
}

BcdWorkNumber LoopQuotient(const BcdWorkNumber& a, const BcdWorkNumber& b) {
  BcdEngineRegisters& r = BcdRegisters();
  bool not_less = BcdLoadDigits(&a) >= BcdLoadDigits(&b);
  EngLoadX(b.b);
  EngMakeMultiples();
  EngLoadX(a.b);
  if (!not_less) EngShiftLeft1();
  uint32_t words[3];
  const int counts[3] = {7, 8, 8};
  for (int j = 0; j < 3; ++j) {
    r.DigitWord = 0;
    r.DigitCount = counts[j];
    EngDivideDigits(b.b);
    words[j] = r.DigitWord;
  }
  BcdWorkNumber out = {};
  BcdStoreDigits(&out, BcdFromDigitWords(words[0], words[1], words[2]));
  BcdSetWordOf(&out, not_less ? 0x1000 : 0x0999);
  EngNormalize(&out);
  return out;
}

}  // namespace

TEST(EngineDigitLoops, ProductsAndQuotientsMatchTheDigitLoops) {
  std::mt19937_64 rng(11);
  for (int i = 0; i < 20000; ++i) {
    // Short operands too: the divisor fast path and exact quotients.
    BcdWorkNumber a = RandomMantissa(rng, i % 4 == 0 ? 1 + static_cast<int>(rng() % 23) : 23);
    BcdWorkNumber b = RandomMantissa(rng, i % 3 == 0 ? 1 + static_cast<int>(rng() % 15) : 23);
    BcdWorkNumber p = a;
    BcdBuiltinMultiply(&p, &b);
    ASSERT_EQ(Text(p), Text(LoopProduct(a, b))) << Text(a) << " * " << Text(b);
    BcdWorkNumber q = a;
    BcdBuiltinDivide(&q, &b);
    ASSERT_EQ(Text(q), Text(LoopQuotient(a, b))) << Text(a) << " / " << Text(b);
  }
}

// Pseudo-division, pseudo-multiplication and the table loops, on a kernel
// state or on the engine's registers, and the helpers that call other slots.
#include "numbers/engine/engine_kernels.h"

#include <cstring>

#include "numbers/engine/engine_dispatch.h"
#include "numbers/engine/engine_registers.h"

namespace {

inline BcdWide Left1(const BcdKernelState* s, BcdWide v) { return (v << 4) & s->keep; }

template <bool kStepValue>
void PseudoDivide(BcdKernelState* s) {
  for (;;) {
    while (s->y <= s->x) {
      BcdWide before = s->x;
      s->x = BcdWideSub(s->x, s->y);
      BcdWide term = kStepValue ? BcdWideShiftRight(s->y, s->k) : BcdWideShiftRight(before, 2 * s->k);
      s->y = BcdWideAdd(s->y, term) & s->keep;
      s->digit_word += 1;
    }
    s->x = Left1(s, s->x);
    s->k += 1;
    if (s->loop < 1) return;
    s->loop -= 1;
    s->digit_word <<= 4;
  }
}

template <bool kTable>
void PseudoMultiply(BcdKernelState* s) {
  while (s->loop >= 1) {
    s->x = BcdWideShiftRight(s->x, 1);
    for (uint32_t d = s->digit_word & 0xF; d > 0; --d) {
      BcdWide before = s->x;
      s->x = BcdWideAdd(s->x, s->y) & s->keep;
      s->y = kTable ? BcdWideAdd(s->y, BcdWideShiftRight(s->y, s->k)) & s->keep
                    : BcdWideSub(s->y, BcdWideShiftRight(before, 2 * s->k)) & s->keep;
    }
    s->k -= 1;
    s->loop -= 1;
    s->digit_word >>= 4;
  }
}

// The registers as a kernel state of 24 positions, and back.
BcdKernelState FromRegisters() {
  const BcdEngineRegisters& r = BcdRegisters();
  return {BcdFromDigitWords(r.AccX[0], r.AccX[1], r.AccX[2]),
          BcdFromDigitWords(r.AccY[0], r.AccY[1], r.AccY[2]),
          r.DigitWord,
          r.DigitCount,
          r.LoopCount,
          kBcdDigitsMask};
}

void ToRegisters(const BcdKernelState& s) {
  BcdEngineRegisters& r = BcdRegisters();
  for (int j = 0; j < 3; ++j) {
    r.AccX[j] = BcdDigitWord(static_cast<BcdDigits>(s.x), j);
    r.AccY[j] = BcdDigitWord(static_cast<BcdDigits>(s.y), j);
  }
  r.DigitWord = s.digit_word;
  r.DigitCount = s.k;
  r.LoopCount = s.loop;
}

template <typename Fn>
void OnRegisters(Fn fn) {
  BcdKernelState s = FromRegisters();
  fn(&s);
  ToRegisters(s);
}

void SetOne(BcdWorkNumber* w) {
  std::memset(w->b, 0, 14);
  w->b[0] = 0x01;
  BcdSetWordOf(w, 0x1000);
}

// True when every one of the 31 positions holds a decimal digit.
bool WideDecimal(BcdWide v) {
  return (((v >> 1) | (v >> 2)) & (v >> 3) & (kBcdWideMask / 15)) == 0;
}

// a - b modulo 10^31 for decimal digits: the binary difference, and 6 taken
// from each position that borrowed from the one above it (its 16 + d back
// to 10 + d). The same value as BcdWideSub, in one pass instead of two sums.
inline BcdWide DecimalSub(BcdWide a, BcdWide b) {
  BcdWide t = a - b;
  BcdWide borrows = (a ^ b ^ t) & kBcdWideCarries;
  return (t - ((borrows >> 2) | (borrows >> 3))) & kBcdWideMask;
}

// PseudoMultiply<false> on decimal digits. Where the step's y term is moved
// out of the positions (2k outside 0..23) y stays as it is, so x takes d
// times y at once from the multiples of y (made as far as needed, anew
// after y changed); elsewhere each step runs in full.
void DecimalPseudoMultiply(BcdKernelState* s) {
  BcdWide multiples[16] = {};
  uint32_t made = 0;  // multiples[0..made] are those of the current y
  while (s->loop >= 1) {
    s->x = s->x >> 4;
    uint32_t d = s->digit_word & 0xF;
    const int n = 2 * s->k;
    if (d > 0 && (n < 0 || n > 23)) {
      for (; made < d; ++made) multiples[made + 1] = BcdWideAdd(multiples[made], s->y);
      s->x = BcdWideAdd(s->x, multiples[d]) & s->keep;
    } else if (d > 0) {
      const unsigned bits = 4u * static_cast<unsigned>(n);
      for (; d > 0; --d) {
        const BcdWide before = s->x;
        s->x = BcdWideAdd(s->x, s->y) & s->keep;
        s->y = DecimalSub(s->y, before >> bits) & s->keep;
      }
      made = 0;
    }
    s->k -= 1;
    s->loop -= 1;
    s->digit_word >>= 4;
  }
}

}  // namespace

void BcdKernelPseudoDivide(BcdKernelState* s) { PseudoDivide<false>(s); }
void BcdKernelPseudoDivideStep(BcdKernelState* s) { PseudoDivide<true>(s); }
void BcdKernelPseudoMultiply(BcdKernelState* s) {
  if (WideDecimal(s->x) && WideDecimal(s->y)) {
    DecimalPseudoMultiply(s);
  } else {
    PseudoMultiply<false>(s);
  }
}
void BcdKernelPseudoMultiplyBySteps(BcdKernelState* s) { PseudoMultiply<false>(s); }
void BcdKernelTableMultiply(BcdKernelState* s) { PseudoMultiply<true>(s); }

namespace {

using u128 = unsigned __int128;

// The binary value of 31 decimal positions (below 10^31).
u128 WideToBinary(BcdWide v) {
  u128 low = BcdLimbsValue(BcdToLimbs(static_cast<BcdDigits>(v & kBcdDigitsMask)));
  u128 high = BcdWordToBinary(static_cast<uint32_t>(v >> 96));
  return high * (static_cast<u128>(100000000ull) * 100000000ull * 100000000ull) + low;
}

// 31 decimal positions from a binary value below 10^31.
BcdWide WideFromBinary(u128 v) {
  const u128 kE24 = static_cast<u128>(100000000ull) * 10000000000000000ull;
  u128 high = v >= kE24 ? v / kE24 : 0;
  BcdWide low = BcdFromLimbs(BcdLimbsOf(v - high * kE24));
  return low | (static_cast<BcdWide>(BcdWordFromBinary(static_cast<uint32_t>(high))) << 96);
}

// The binary values of the last table's entries, as their digit words were
// when converted: an entry is converted again when its words differ.
struct BinaryEntries {
  const BcdTableEntry* table = nullptr;
  uint32_t words[24][3] = {};
  u128 value[24] = {};
  uint32_t made = 0;  // bit i: entry i converted
};
thread_local BinaryEntries t_entries;

u128 EntryValue(const BcdTableEntry* table, int i, BcdWide digits) {
  BinaryEntries& e = t_entries;
  if (e.table != table) {
    e.table = table;
    e.made = 0;
  }
  const uint32_t bit = 1u << i;
  if ((e.made & bit) != 0 && std::memcmp(e.words[i], table[i], sizeof e.words[i]) == 0) return e.value[i];
  std::memcpy(e.words[i], table[i], sizeof e.words[i]);
  e.value[i] = WideToBinary(digits);
  e.made |= bit;
  return e.value[i];
}

double ToDouble(u128 v) {
  return static_cast<double>(static_cast<uint64_t>(v >> 64)) * 0x1p64 + static_cast<double>(static_cast<uint64_t>(v));
}

}  // namespace

// Each quotient digit is the number of times the entry fits into x, so it
// is found by one division on binary values (estimated through doubles and
// corrected) instead of one subtraction at a time; for decimal digits the
// values, the digits and the shifts are those of the subtractions.
void BcdKernelTableDivide(BcdKernelState* s, const BcdTableEntry* table, int* index, int digits) {
  bool wide = s->keep == kBcdWideMask;
  if (!WideDecimal(s->x) || (!wide && s->keep != kBcdDigitsMask)) {
    BcdKernelTableDivideBySteps(s, table, index, digits);
    return;
  }
  const u128 kLimit = wide ? static_cast<u128>(1000000000000000ull) * 10000000000000000ull
                           : static_cast<u128>(100000000ull) * 10000000000000000ull;
  u128 x = WideToBinary(s->x);
  for (;;) {
    int i = *index < 23 ? *index : 23;
    s->y = BcdTableValue(table, i);
    u128 entry = EntryValue(table, i, s->y);
    // (A zero entry would never stop the subtractions; no table has one.)
    auto q = static_cast<uint64_t>(ToDouble(x) / ToDouble(entry));
    u128 taken = static_cast<u128>(q) * entry;
    while (taken > x) {
      q -= 1;
      taken -= entry;
    }
    while (x - taken >= entry) {
      q += 1;
      taken += entry;
    }
    x = (x - taken) * 10;
    if (x >= kLimit) x %= kLimit;  // positions pushed out of the kept ones
    s->digit_word += static_cast<uint32_t>(q);
    *index += 1;
    if (--digits <= 0) break;
    s->digit_word <<= 4;
  }
  s->x = WideFromBinary(x);
}

void BcdKernelTableDivideBySteps(BcdKernelState* s, const BcdTableEntry* table, int* index, int digits) {
  for (;;) {
    BcdWide entry = BcdTableValue(table, *index < 23 ? *index : 23);
    s->y = entry;
    while (entry <= s->x) {
      s->x = BcdWideSub(s->x, entry);
      s->digit_word += 1;
    }
    s->x = Left1(s, s->x);
    *index += 1;
    if (--digits <= 0) return;
    s->digit_word <<= 4;
  }
}

void BcdKernelTableAccumulate(BcdKernelState* s, const BcdTableEntry* table, int* index) {
  while (s->loop >= 1) {
    s->x = BcdWideShiftRight(s->x, 1);
    uint32_t d = s->digit_word & 0xF;
    if (d > 0) {
      s->y = BcdTableValue(table, *index < 23 ? *index : 23);
      for (; d > 0; --d) s->x = BcdWideAdd(s->x, s->y) & s->keep;
    }
    *index -= 1;
    s->loop -= 1;
    s->digit_word >>= 4;
  }
}

void EngPseudoDivide() { OnRegisters(BcdKernelPseudoDivide); }
void EngPseudoDivideStep() { OnRegisters(BcdKernelPseudoDivideStep); }
void EngPseudoMultiply() { OnRegisters(BcdKernelPseudoMultiply); }
void EngTableMultiply() { OnRegisters(BcdKernelTableMultiply); }

void EngTableDivide(const BcdTableEntry* table, int* index) {
  OnRegisters([&](BcdKernelState* s) {
    int digits = s->k;
    if (digits >= 1) BcdKernelTableDivide(s, table, index, digits);
    s->k = 0;
  });
}

void EngTableAccumulate(const BcdTableEntry* table, int* index) {
  OnRegisters([&](BcdKernelState* s) { BcdKernelTableAccumulate(s, table, index); });
}

void EngPseudoMultiplyAll(const BcdWorkNumber* x) {
  BcdDigits d = BcdLoadDigits(x);
  BcdEngineRegisters& r = BcdRegisters();
  const int kWords[3] = {2, 1, 0};
  for (int j : kWords) {
    r.DigitWord = BcdDigitWord(d, j);
    r.LoopCount = j == 0 ? 7 : 8;
    EngPseudoMultiply();
  }
}

void EngScaleByStep(BcdWorkNumber* x) {
  BcdEngineRegisters& r = BcdRegisters();
  // The step's BCD digits added to the word's: on a word of 0x1000 and a
  // step of at most three digits (plus the flag) this is the plain sum of
  // the two words.
  uint16_t step = r.ExponentStep;
  int sum = BcdWordValue(BcdWordOf(x)) + BcdWordValue(step);
  BcdSetWordOf(x, BcdWordOfValue(sum));
  if (step < 0x5000) return;
  r.ScratchA = *x;
  BcdSetWordOf(&r.ScratchA, BcdWordOfValue(sum - 5000));
  SetOne(x);
  BcdEngineDivide(x, &r.ScratchA);
}

void EngReciprocalExp(BcdWorkNumber* x) {
  BcdEngineExp(x);
  if (x->b[0] == 0 || x->b[0] >= 0x40) return;
  BcdEngineRegisters& r = BcdRegisters();
  r.ScratchB = *x;
  SetOne(&r.ScratchA);
  BcdEngineDivide(&r.ScratchA, &r.ScratchB);
}

void EngSetResultSign(BcdWorkNumber* x, uint32_t flag) {
  BcdWorkNumber* target = flag == 0 ? &BcdRegisters().ScratchA : x;
  BcdSetWordOf(target, static_cast<uint16_t>(BcdWordOf(target) + 0x5000));
}

void EngSquareArgument(const BcdWorkNumber* x) {
  BcdEngineRegisters& r = BcdRegisters();
  r.ScratchA = *x;
  r.ScratchB = *x;
  BcdEngineMultiply(&r.ScratchA, x);
}

void EngSeriesStep(BcdWorkNumber* x) {
  BcdEngineRegisters& r = BcdRegisters();
  BcdEngineMultiply(&r.ScratchB, &r.ScratchA);
  BcdEngineMultiply(&r.ScratchC, &r.ScratchB);
  BcdEngineDivide(&r.ScratchC, &r.ScratchD);
  BcdEngineAdd(x, &r.ScratchC);
}

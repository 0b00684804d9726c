// Built-in addition and subtraction of 23-digit work numbers: the smaller
// operand is aligned to the larger one's exponent and cut at the 23rd digit
// (no guard or sticky digit), the magnitudes are added or subtracted and the
// result normalised. The guarded variants (slots 65 and 66) make a
// difference that cancels down to 13 or more places below the larger
// operand's leading digit exactly zero.
#include <utility>

#include "numbers/engine/engine_dispatch.h"
#include "numbers/engine/engine_routines.h"
#include "numbers/engine/engine_work.h"

namespace {

// a := a + b, b given as its exponent word and digits.
[[gnu::always_inline]] inline void AddWork(BcdWorkNumber* a, uint16_t wb, BcdDigits db,
                                           bool guarded) {
  uint16_t wa = BcdWordOf(a);
  BcdDigits da = BcdLoadDigits(a);
  if (BcdIsZeroParts(wa, da)) [[unlikely]] {
    if (BcdIsZeroParts(wb, db)) {
      BcdWorkZero(a);
    } else {
      BcdStoreDigits(a, db);
      BcdSetWordOf(a, wb);
    }
    return;
  }
  if (BcdIsZeroParts(wb, db)) [[unlikely]] return;

  bool differ = (wa >= 0x5000) != (wb >= 0x5000);
  uint16_t ma = BcdStripSign(wa);
  uint16_t mb = BcdStripSign(wb);
  // The operand of larger magnitude comes first; on a tie a stays first.
  if (mb > ma || (mb == ma && db > da)) {
    std::swap(wa, wb);
    std::swap(ma, mb);
    std::swap(da, db);
  }
  BcdWordValuePair m = BcdWordValues(ma, mb);
  int shift = m.first - m.second;
  BcdDigits r = da;
  // A smaller operand 23 or more places down is ignored.
  if (static_cast<unsigned>(shift) < 23) {
    BcdDigits aligned = db >> (4 * shift);
    r = differ ? BcdSubDigits(da, aligned) : BcdAddDigits(da, aligned);
  }
  // Positions 0..13 all zero: the rest is a cancellation remainder.
  if (guarded && (r >> 40) == 0) r = 0;
  // A sign flag adds 5000 to a word's value.
  BcdNormalizeInto(a, r, m.first + (wa != ma ? 5000 : 0));
}

// b's exponent word negated in place through slot 22 of the current table;
// returns the new word.
uint16_t NegateWord(BcdWorkNumber* b) {
  uint16_t word = BcdWordOf(b);
  if (BcdSlotRunsBuiltin(&BcdEngineTable::NegateExponentWord, BcdBuiltinNegateExponentWord)) {
    word = BcdNegatedWord(word);
  } else {
    BcdEngineNegateExponentWord(&word);
  }
  BcdSetWordOf(b, word);
  return word;
}

}  // namespace

uint32_t BcdBuiltinAdd(BcdWorkNumber* a, const BcdWorkNumber* b) {
  AddWork(a, BcdWordOf(b), BcdLoadDigits(b), false);
  return 0;
}

uint32_t BcdBuiltinSubtract(BcdWorkNumber* a, BcdWorkNumber* b) {
  uint16_t word = NegateWord(b);
  AddWork(a, word, BcdLoadDigits(b), false);
  return 0;
}

uint32_t BcdBuiltinAddGuarded(BcdWorkNumber* a, const BcdWorkNumber* b) {
  AddWork(a, BcdWordOf(b), BcdLoadDigits(b), true);
  return 0;
}

uint32_t BcdBuiltinSubtractGuarded(BcdWorkNumber* a, BcdWorkNumber* b) {
  uint16_t word = NegateWord(b);
  AddWork(a, word, BcdLoadDigits(b), true);
  return 0;
}

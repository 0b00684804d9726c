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

void AddWork(BcdWorkNumber* a, const BcdWorkNumber* b, bool guarded) {
  uint16_t wa = BcdWordOf(a);
  uint16_t wb = BcdWordOf(b);
  BcdDigits da = BcdLoadDigits(a);
  BcdDigits db = BcdLoadDigits(b);
  if (BcdIsZeroParts(wa, da)) {
    if (BcdIsZeroParts(wb, db)) {
      BcdWorkZero(a);
    } else {
      BcdStoreDigits(a, db);
      BcdSetWordOf(a, wb);
    }
    return;
  }
  if (BcdIsZeroParts(wb, db)) return;

  bool signs_differ = (wa >= 0x5000) != (wb >= 0x5000);
  uint16_t ma = BcdStripSign(wa);
  uint16_t mb = BcdStripSign(wb);
  // The operand of larger magnitude comes first; on a tie a stays first.
  if (mb > ma || (mb == ma && db > da)) {
    std::swap(wa, wb);
    std::swap(ma, mb);
    std::swap(da, db);
  }
  int shift = BcdWordValue(ma) - BcdWordValue(mb);
  BcdDigits r = da;
  if (shift < 23) {
    BcdDigits aligned = db >> (4 * shift);
    r = signs_differ ? BcdSubDigits(da, aligned) : BcdAddDigits(da, aligned);
  }
  // Positions 0..13 all zero: the rest is a cancellation remainder.
  if (guarded && (r >> 40) == 0) r = 0;
  BcdNormalizeInto(a, r, BcdWordValue(wa));
}

void NegateWord(BcdWorkNumber* b) {
  uint16_t word = BcdWordOf(b);
  BcdEngineNegateExponentWord(&word);
  BcdSetWordOf(b, word);
}

}  // namespace

uint32_t BcdBuiltinAdd(BcdWorkNumber* a, const BcdWorkNumber* b) {
  AddWork(a, b, false);
  return 0;
}

uint32_t BcdBuiltinSubtract(BcdWorkNumber* a, BcdWorkNumber* b) {
  NegateWord(b);
  AddWork(a, b, false);
  return 0;
}

uint32_t BcdBuiltinAddGuarded(BcdWorkNumber* a, const BcdWorkNumber* b) {
  AddWork(a, b, true);
  return 0;
}

uint32_t BcdBuiltinSubtractGuarded(BcdWorkNumber* a, BcdWorkNumber* b) {
  NegateWord(b);
  AddWork(a, b, true);
  return 0;
}

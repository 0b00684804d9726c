/*
 * Screens decimal arguments before a computation and finishes the result after it, with every
 * outcome reported as a status code where 0 means success. The argument checks compare on copies
 * and leave their operands as they were, while the finishing steps may rewrite the value with an
 * error or a zero. Because each step stops at the first non-zero code, the order of the tests
 * decides which code a caller sees.
 */
#include "statistics/core/argument_checks.h"

#include <cstring>

#include "statistics/core/stat_numbers.h"
#include "storage/memory/element_variables.h"

namespace {

constexpr uint16_t kNoSign = 240;

// An error value's code, or 0 when x is none.
uint16_t ErrorOf(const OBCD* x) { return StatIsError(*x) ? BcdErrorCode(x) : 0; }

// x equal to the greatest integer not above it (an infinity passes: the
// comparison cannot be made).
bool IsWhole(const OBCD& x) {
  // The floor of 2.5 is 2, so the comparison answers 4 and the value is not whole; 3 equals its
  // own floor.
  OBCD g = x;
  BcdIntg(&g);
  uint16_t relation = StatCompare(x, g);
  return relation == 1 || relation == 240;
}

}  // namespace

uint16_t StatCheckPositive(const OBCD* x) {
  if (uint16_t code = ErrorOf(x)) return code;
  // Listing the rejected relations (equal, less) lets a value that cannot be compared, relation
  // 240, pass this test.
  uint16_t relation = StatCompare(*x, StatDigit(0));
  return relation == 1 || relation == 2 ? kStatCalculation : kStatOk;
}

uint16_t StatCheckNonNegative(const OBCD* x) {
  if (uint16_t code = ErrorOf(x)) return code;
  return StatLess(*x, StatDigit(0)) ? kStatCalculation : kStatOk;
}

uint16_t StatCheckProbability(const OBCD* x) {
  if (uint16_t code = ErrorOf(x)) return code;
  if (StatLess(*x, StatDigit(0))) return kStatCalculation;
  return StatGreater(*x, StatDigit(1)) ? kStatCalculation : kStatOk;
}

uint16_t StatCheckConfidenceLevel(const OBCD* x) {
  if (uint16_t code = ErrorOf(x)) return code;
  if (StatLess(*x, StatDigit(0))) return kStatCalculation;
  uint16_t relation = StatCompare(*x, StatDigit(1));
  return relation == 1 || relation == 4 ? kStatCalculation : kStatOk;
}

uint16_t StatCheckInteger(const OBCD* x) {
  if (uint16_t code = ErrorOf(x)) return code;
  return IsWhole(StatAbsOf(*x)) ? kStatOk : kStatDomain;
}

uint16_t StatCheckNonNegativeInteger(const OBCD* x) {
  if (uint16_t code = ErrorOf(x)) return code;
  if (StatLess(*x, StatDigit(0))) return kStatDomain;
  return IsWhole(*x) ? kStatOk : kStatDomain;
}

uint16_t StatCheckPositiveInteger(const OBCD* x) {
  if (uint16_t code = ErrorOf(x)) return code;
  uint16_t relation = StatCompare(*x, StatDigit(0));
  if (relation == 1 || relation == 2) return kStatCalculation;
  return IsWhole(*x) ? kStatOk : kStatCalculation;
}

uint16_t StatCheckOrdered(const OBCD* lower, const OBCD* upper) {
  if (uint16_t code = ErrorOf(lower)) return code;
  if (uint16_t code = ErrorOf(upper)) return code;
  return StatLess(*upper, *lower) ? kStatDomain : kStatOk;
}

uint16_t StatFlushTiny(OBCD* x) {
  uint16_t sign = BcdSign(x);
  if (sign == kNoSign) return BcdErrorCode(x);
  if (sign == 2) return kStatOk;  // negative
  // The limit itself is kept, since only a strictly smaller value is cleared: 5E-100 becomes 0 and
  // 1E-99 stays.
  OBCD limit = StatDigit(1);
  BcdScalePow10(&limit, -99);
  OBCD copy = *x;
  uint16_t relation = BcdCompare(&copy, &limit);
  if (relation == kNoSign) return BcdErrorCode(x);
  if (relation == 2) BcdSetZero(x);
  return kStatOk;
}

uint16_t StatClassifyResult(OBCD* x) {
  switch (BcdClassify(x)) {
    case kBcdClassFinite: return kStatOk;
    case kBcdClassError: return BcdErrorCode(x);
    case kBcdClassPlusInfinity:
    case kBcdClassMinusInfinity: return static_cast<uint16_t>(BcdSetError(kStatOverflow, x));
    default: return static_cast<uint16_t>(BcdSetError(kStatCalculation, x));
  }
}

uint16_t StatMatrixRowSum(const char* folder, const char* name, int32_t row, int32_t n, OBCD* sum) {
  // With n of 0 or less no element is read, row is not looked at, and the answer is a sum of 0.
  OBCD s = StatDigit(0);
  for (int32_t c = 0; c < n; ++c) {
    uint32_t size = 0;
    uint8_t* data = nullptr;
    uint8_t type = 0;
    // The sign of row is tested before the cast, because -1 would turn into a huge unsigned index.
    if (row < 0 || McsGetMatrixElement(folder, name, static_cast<uint32_t>(row), static_cast<uint32_t>(c), &size,
                                       &data, &type) != 0)
      return kStatMemory;
    // Only a 12-byte real is added; any other element is a failed read.
    if (size != sizeof(OBCD) || type != kElementReal) return kStatMemory;
    OBCD element;
    std::memcpy(element.b, data, sizeof element.b);
    BcdAdd(&s, &element);
  }
  *sum = s;
  return kStatOk;
}

uint16_t StatFinishResult(OBCD* x, StatResultRange range) {
  if (uint16_t code = BcdNormalize(x)) return code;
  // Infinities have to be caught before the range checks, whose comparisons answer 240 for them
  // and would let them through.
  if (uint16_t code = StatClassifyResult(x)) return code;
  if (range == kStatProbabilityResult)
    if (uint16_t code = StatCheckProbability(x)) return code;
  if (range == kStatNonNegativeResult)
    if (uint16_t code = StatCheckNonNegative(x)) return code;
  // Flushing comes last so that a tiny negative result is still refused by the range checks
  // instead of being judged after a change.
  return StatFlushTiny(x);
}

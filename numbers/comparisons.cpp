// Relation tests and boolean comparisons with their special-value rules.
#include "numbers/comparisons.h"


#include "numbers/engine/engine_dispatch.h"
#include "numbers/operation_steps.h"

using namespace bcd_steps;

namespace {

// The rule for every pair that has no relation: an undefined operand makes a
// undefined; otherwise a TRUE or FALSE operand makes a error 32; otherwise
// (the same infinity twice) a becomes undefined. Returns the status.
uint16_t RestRule(OBCD* a, uint16_t ka, uint16_t kb) {
  if (ka == kBcdClassUndefined || kb == kBcdClassUndefined) {
    MakeUndefined(a);
    return 0;
  }
  if (ka == kBcdClassTrue || ka == kBcdClassFalse || kb == kBcdClassTrue || kb == kBcdClassFalse)
    return MakeError(a, kBcdErrLogical);
  MakeUndefined(a);
  return 0;
}

// Relation of a finite number or infinity to another, when at least one is
// infinite and they are not the same infinity: -inf < F < +inf.
uint16_t OrderWithInfinity(uint16_t ka, uint16_t kb) {
  if (ka == kBcdClassPlusInfinity || kb == kBcdClassMinusInfinity) return kBcdRelGreater;
  return kBcdRelLess;
}

bool BothNumbers(uint16_t ka, uint16_t kb) {
  return (ka == kBcdClassFinite || IsInfinity(ka)) && (kb == kBcdClassFinite || IsInfinity(kb));
}

// Error handling of the relation operations: an error in a returns 240 and
// leaves a; an error in b is copied over a and 240 returned.
bool RelationError(OBCD* a, const OBCD* b) {
  uint16_t status;
  return PropagateErrors(a, b, &status);
}

enum class BoolOp { kEqual, kNotEqual, kOrdering };

// A boolean comparison: mask is the set of relation bits that make it TRUE.
uint16_t ToBool(OBCD* a, const OBCD* b, BoolOp op, uint16_t mask) {
  uint16_t status;
  if (PropagateErrors(a, b, &status)) return status;
  uint16_t ka = BcdEngineClassify(a), kb = BcdEngineClassify(b);
  uint32_t relation;
  if (ka == kBcdClassFinite && kb == kBcdClassFinite) {
    relation = op == BoolOp::kOrdering ? BcdEngineCompare(a, b) : BcdEngineCompareEqual(a, b);
    // An engine that can give no relation (two numbers beyond its range) has
    // left undefined in a.
    if (relation == kBcdRelNone) return 0;
  } else if (BothNumbers(ka, kb) && ka != kb) {
    relation = OrderWithInfinity(ka, kb);
  } else {
    return RestRule(a, ka, kb);
  }
  bool truth = op == BoolOp::kNotEqual ? (relation & kBcdRelEqual) == 0 : (relation & mask) != 0;
  a->b[0] = truth ? 0x90 : 0xA0;
  return 0;
}

// Sign and zero test of one operand; finite_slot answers for a finite x,
// plus and minus for the infinities.
uint16_t OneOperandRelation(OBCD* x, uint32_t (*finite_slot)(const OBCD*), uint16_t plus, uint16_t minus) {
  uint16_t status;
  if (PropagateError(x, &status)) return kBcdRelNone;
  uint16_t klass = BcdEngineClassify(x);
  if (klass == kBcdClassFinite) return static_cast<uint16_t>(finite_slot(x));
  if (klass == kBcdClassPlusInfinity) return plus;
  if (klass == kBcdClassMinusInfinity) return minus;
  if (klass == kBcdClassUndefined) {
    MakeUndefined(x);
  } else {
    MakeError(x, kBcdErrLogical);
  }
  return kBcdRelNone;
}

}  // namespace

uint16_t BcdCompare(OBCD* a, const OBCD* b) {
  if (RelationError(a, b)) return kBcdRelNone;
  uint16_t ka = BcdEngineClassify(a), kb = BcdEngineClassify(b);
  if (ka == kBcdClassFinite && kb == kBcdClassFinite) return static_cast<uint16_t>(BcdEngineCompare(a, b));
  if (BothNumbers(ka, kb) && ka != kb) return OrderWithInfinity(ka, kb);
  RestRule(a, ka, kb);
  return kBcdRelNone;
}

uint16_t BcdCompareEqual(OBCD* a, const OBCD* b) {
  if (RelationError(a, b)) return kBcdRelNone;
  uint16_t ka = BcdEngineClassify(a), kb = BcdEngineClassify(b);
  if (ka == kBcdClassFinite && kb == kBcdClassFinite) return static_cast<uint16_t>(BcdEngineCompareEqual(a, b));
  if (BothNumbers(ka, kb) && ka != kb) return kBcdRelNotEqual;
  RestRule(a, ka, kb);
  return kBcdRelNone;
}

uint16_t BcdSign(OBCD* x) { return OneOperandRelation(x, BcdEngineSign, kBcdRelGreater, kBcdRelLess); }

uint16_t BcdTestZero(OBCD* x) {
  return OneOperandRelation(x, BcdEngineTestZero, kBcdRelNotEqual, kBcdRelNotEqual);
}

uint16_t BcdEqualToBool(OBCD* a, const OBCD* b) { return ToBool(a, b, BoolOp::kEqual, 1); }
uint16_t BcdNotEqualToBool(OBCD* a, const OBCD* b) { return ToBool(a, b, BoolOp::kNotEqual, 0); }
uint16_t BcdLessToBool(OBCD* a, const OBCD* b) { return ToBool(a, b, BoolOp::kOrdering, 2); }
uint16_t BcdGreaterToBool(OBCD* a, const OBCD* b) { return ToBool(a, b, BoolOp::kOrdering, 4); }
uint16_t BcdLessOrEqualToBool(OBCD* a, const OBCD* b) { return ToBool(a, b, BoolOp::kOrdering, 3); }
uint16_t BcdGreaterOrEqualToBool(OBCD* a, const OBCD* b) { return ToBool(a, b, BoolOp::kOrdering, 5); }

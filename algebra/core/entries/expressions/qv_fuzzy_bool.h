// QVFuzzyBool: the three-valued answer of comparisons between expressions,
// whose truth may be undecidable (an unassigned variable, a kernel error).
#pragma once

#include <cstdint>

struct QVFuzzyBool {
  static constexpr int32_t kFalse = 0;
  static constexpr int32_t kTrue = 1;
  static constexpr int32_t kUndecided = 2;

  int32_t value = kUndecided;

  // false and true swap; undecided stays.
  QVFuzzyBool Not() const { return {value == kUndecided ? kUndecided : value == kTrue ? kFalse : kTrue}; }
  // true when either is true; else undecided when either is not false.
  QVFuzzyBool Or(QVFuzzyBool other) const {
    if (value == kTrue || other.value == kTrue) return {kTrue};
    return {value != kFalse || other.value != kFalse ? kUndecided : kFalse};
  }
  // false when either is false; else true when both are true.
  QVFuzzyBool And(QVFuzzyBool other) const {
    if (value == kFalse || other.value == kFalse) return {kFalse};
    return {value == kTrue && other.value == kTrue ? kTrue : kUndecided};
  }
  // undecided when either is; else true when they differ.
  QVFuzzyBool Xor(QVFuzzyBool other) const {
    if (value == kUndecided || other.value == kUndecided) return {kUndecided};
    return {value != other.value ? kTrue : kFalse};
  }
  bool operator==(const QVFuzzyBool& other) const = default;
};

// Setup bytes 2 (angle unit) and 3 (complex mode) set for the length of a
// numeric solve and given back on every way out of it, a Break included.
#pragma once

#include <cstdint>

#include "statistics/core/shell_services.h"

class StatSetupScope {
 public:
  StatSetupScope(uint8_t angleUnit, uint8_t complexMode)
      : angle_(GetSetupFlag(kSetupAngleUnit)), complex_(GetSetupFlag(kSetupComplexMode)) {
    changed_ = angle_ != angleUnit || complex_ != complexMode;
    if (angle_ != angleUnit) SetSetupFlag(kSetupAngleUnit, angleUnit);
    if (complex_ != complexMode) SetSetupFlag(kSetupComplexMode, complexMode);
  }
  ~StatSetupScope() {
    if (changed_) {
      SetSetupFlag(kSetupAngleUnit, angle_);
      SetSetupFlag(kSetupComplexMode, complex_);
    }
  }
  StatSetupScope(const StatSetupScope&) = delete;
  StatSetupScope& operator=(const StatSetupScope&) = delete;

 private:
  uint8_t angle_;
  uint8_t complex_;
  bool changed_ = false;
};

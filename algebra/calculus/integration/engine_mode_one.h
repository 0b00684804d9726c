// The number engine in mode 1 for the length of a scope: the definite
// integrals approximate their bounds and points this way.
#pragma once

#include <cstdint>

#include "numbers/engine/engine_dispatch.h"

class EngineModeOne {
 public:
  EngineModeOne() : saved_(BcdGetEngineMode()) { BcdSetEngineMode(1); }
  ~EngineModeOne() { BcdSetEngineMode(saved_); }
  EngineModeOne(const EngineModeOne&) = delete;
  EngineModeOne& operator=(const EngineModeOne&) = delete;

 private:
  uint32_t saved_;
};

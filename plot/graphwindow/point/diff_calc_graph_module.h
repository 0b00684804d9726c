// The point list of the differential-calculus graph module that a graph
// window may carry: the module installs a hook that finds its object for a
// window; without one (the default) no window has a module.
#pragma once

#include <cstdint>
#include <string>

#include "numbers/engine/bcd_records.h"

class GraphWindow;

class IADiffCalcGraphModule {
 public:
  virtual ~IADiffCalcGraphModule() = default;
  // The function the module shows (display text, in x).
  virtual std::string FunctionText() const = 0;
  // Bit 1 the function, 2 its first derivative, 4 its second derivative.
  virtual uint32_t DisplayBits() const = 0;
  // The next entry of the point list, its shown flags set.
  virtual void AddPoint(const OBCD& x, const OBCD& value, uint32_t bit) = 0;
};

using DiffCalcGraphModuleHook = IADiffCalcGraphModule* (*)(GraphWindow* window);
// Installs the hook; null puts the default (no module) back.
void SetDiffCalcGraphModuleHook(DiffCalcGraphModuleHook hook);
IADiffCalcGraphModule* DiffCalcGraphModuleOf(GraphWindow* window);

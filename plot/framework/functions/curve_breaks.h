// Where a walker window's curve breaks: the end of the defined part, or a
// pole (two-sided: opposite rises; one-sided: a growing curvature). The
// curve plotter calls them when a window shows a jump or an undefined
// stretch. 1 and the parameter of the break in t, or 0 for none.
#pragma once

#include <cstdint>

#include "plot/framework/functions/tz_function.h"

// For a function of x.
struct BreakContext {
  TZFunction* function;
  OBCD tolerance;
  OBCD curvatureThreshold;
};

// For a parametric curve.
struct ParametricBreakContext {
  TZFunction* xFunction;
  TZFunction* yFunction;
  OBCD tolerance;
};

int32_t LocateBreak(const BreakContext& c, const OBCD xs[3], const OBCD ys[3], OBCD& t);
int32_t LocateParametricBreak(const ParametricBreakContext& c, const OBCD ts[3], const OBCD xs[3], const OBCD ys[3],
                              OBCD& t);

// Whether the window's slopes turn sharply enough (half their difference at
// least the threshold, of opposite signs) to hide a one-sided pole; its
// direction (+1 a peak, −1 a trough) and size.
bool OneSidedPoleCandidate(const OBCD& threshold, const OBCD xs[3], const OBCD ys[3], int32_t* direction, OBCD* jump);

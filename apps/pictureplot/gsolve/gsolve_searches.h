// The searches of G-Solve on one curve in one view. Each starts at the
// scan position and looks for a point beyond the previous result in its
// direction (608 left, 609 right), up to the edge of the view (xmin or
// xmax); the previous result is undefined before the first point. On
// success the point becomes the previous result and the search answers 0;
// 21 when the scan passes the edge (the scan position is then the last
// sample inside it, the previous result unchanged); an evaluation error of
// the curve ends a search with its code; a curve that does not parse ends
// it with kGSolveSilent. The counters that bound the iterations decide
// which point is found first and are kept exactly.
#pragma once

#include <cstdint>

#include "apps/pictureplot/gsolve/gsolve_records.h"
#include "numbers/engine/bcd_records.h"

// The next root: samples one x dot apart (flushed to 0 at an axis), a
// bracket at a change of sign class or a value within half a y dot of 0,
// refined by Newton's method from three starts; an exact zero beyond the
// previous result is taken as it is. A rightward search leaves the scan
// position at the sample before the one it stopped at, a leftward one at
// that sample. The search of plot/graphwindow/point/gsolve_numeric_search.h
// under Picture Plot's rules.
uint32_t FindNextRoot(const GSolveView& view, const GSolveFunctionEntry& entry, uint16_t direction,
                      OBCD* previousResult, OBCD* scanPosition);
// The next maximum (3061) or minimum (3062): samples half an x dot apart,
// a bracket of three where the trend turns, 32 refinements, then the snap
// to 0, 6 or 11 digits where the derivative is exactly 0 or the result
// itself where |dy/dx| < 10^6. The derivative at the point found is left
// in *derivative.
uint32_t FindNextExtremum(const GSolveView& view, const GSolveFunctionEntry& entry, uint32_t command,
                          uint16_t direction, OBCD* previousResult, OBCD* scanPosition, OBCD* derivative);

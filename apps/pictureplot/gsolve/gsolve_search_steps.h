// Small steps shared by the root and the extremum searches: samples along
// the view, the tests against the previous result and a few value helpers.
#pragma once

#include <cstdint>

#include "apps/pictureplot/gsolve/gsolve_records.h"
#include "numbers/engine/bcd_records.h"

namespace gsolve {

OBCD Abs(OBCD x);
OBCD Half(const OBCD& x);
// x rounded at significant digit n, as the graph windows' snaps round.
OBCD Rounded(OBCD x, uint16_t digits);
bool IsExactZero(const OBCD& value);
// Whether a lies beyond b in the direction (forward: rightwards).
bool Beyond(const OBCD& a, const OBCD& b, bool forward);
// Whether x lies beyond p and not within a relative 1E-6 of it; any x
// passes while p is undefined (no previous result).
bool PassesPrevious(const OBCD& x, const OBCD& p, bool forward);

// The samples start + k × step of a scan, each flushed to 0 against x dot,
// up to the edge of the view in the direction; the scan is also bounded by
// a generous count of samples, so that a view whose dot no longer moves x
// ends the search instead of running on.
class GSolveScan {
 public:
  GSolveScan(const GSolveView& view, const OBCD& start, const OBCD& step, bool forward, int32_t firstIndex);
  // false when the next sample passes the edge; else the sample, and the
  // index moves on.
  bool Next(OBCD* x);
  // The last sample inside the edge, or the start when there was none.
  const OBCD& LastInside() const { return lastInside_; }

 private:
  const GSolveView& view_;
  OBCD start_, step_, edge_, lastInside_;
  bool forward_;
  int32_t index_, taken_ = 0, limit_;
};

}  // namespace gsolve

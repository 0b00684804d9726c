// The rules that tie the View Window values together while the View Window
// dialog edits them: a typed range end recomputes the dot, a typed dot moves
// the end, the t-theta step follows the order of its range, and the checks
// the whole record passes before it is stored. The dialog and the probe
// share them; nothing here touches the screen.
#pragma once

#include <cstdint>

#include "apps/graphtable/records/view_window_3d.h"
#include "plot/graphwindow/view_window_record.h"

namespace graphtable {

// The row indices of the dialog's 2D record (ViewWindowRecord order).
enum : int {
  kRowXMin = 0, kRowXMax, kRowXScale, kRowXDot,
  kRowYMin, kRowYMax, kRowYScale, kRowYDot,
  kRowTMin, kRowTMax, kRowTStep,
};

// The pixel counts of the dots: x even(W - 11); y even(H - 128) for a
// full-height graph, else the half-height count.
int32_t ViewWindowXPixels();
int32_t ViewWindowYPixels(bool fullHeight);

// 84 when the number is not finite or its exponent is 998 or more, else 0.
uint32_t CheckViewWindowValueRange(const OBCD& number);

// The row rule for a number about to be stored into row 0 to 10: 0 or 84.
// The caller stores the number into the row afterwards.
uint32_t ApplyViewWindowEdit(ViewWindowRecord& values, const OBCD& number, int row, bool fullHeight);

// The checks the whole record passes on OK, in order: 82 (a log axis with an
// end not positive), the full-height y range narrowed to the half-height
// graph, 81 (min not below max, x then y), 48 (a zero t-theta step, or one
// whose sign disagrees with the order of t-theta min and max), 83 (a
// negative scale, x then y). values is changed (narrowed) only when every
// check passed.
uint32_t CheckViewWindowRecord(ViewWindowRecord& values, bool xLog, bool yLog, bool fullHeight);

// The checks of the 3D form's record on OK, in order: 81 (a min not below
// its max: x, y, z), the grids (positive, their integer parts in 2 to 100:
// 84; a conversion's own code), 48 (anglePhi outside 0 to 360), 48
// (angleTheta not above -180 or above 180). The record is only read.
uint32_t CheckViewWindow3DRecord(const ViewWindow3DValues& values);

// The store after a successful OK: the log and Auto flags of "ViewWindow",
// the eleven variables, and the copy the zoom commands go back to.
void StoreCheckedViewWindow(const ViewWindowRecord& values, bool xLog, bool yLog, bool autoOn);

// The Initial, Trigonometric or Standard preset with the t-theta defaults;
// a ticked log axis runs from 1 to 1000; widened to the full-height graph
// when fullHeight is set. The "ViewWindow" log flags read by the preset are
// those given, restored afterwards on every path.
void ApplyViewWindowPreset(ViewWindowRecord& values, uint32_t command, bool xLog, bool yLog, bool fullHeight);

}  // namespace graphtable

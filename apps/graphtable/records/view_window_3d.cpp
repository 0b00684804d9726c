/*
 * Moves the 3D View Window between its system variables and a struct, fills it from default texts,
 * and turns a valid record into integer grid counts and angles. One index i ties together the
 * token table, the struct's fields and the default texts, so their orders must agree. Storing also
 * records the angle unit, on which the conversion at the next load relies.
 */
#include "apps/graphtable/records/view_window_3d.h"

#include "algebra/core/angles/angle_conversion.h"
#include "algebra/core/output/number_text.h"
#include "apps/graphtable/records/generated/view_window_3d_defaults.h"
#include "numbers/obcd.h"
#include "numbers/obcd_values.h"
#include "numbers/rounding.h"
#include "plot/graphwindow/engine/graph_numeric_guards.h"
#include "plot/graphwindow/view_window_record.h"
#include "system/setup_flags.h"
#include "system/system_settings.h"

namespace graphtable {

namespace {

// Entry i belongs to View3DValue(v, i); reordering one side would swap variables silently.
constexpr const char* kView3DTokens[kViewWindow3DCount] = {
    "\xe4\x10", "\xe4\x11", "\xe4\x12", "\xe4\x13", "\xe4\x14", "\xe4\x15", "\xe4\x16",
    "\xe4\x17", "\xe4\x18", "\xe4\x19", "\xe4\xd7", "\xe4\xd8", "\xe4\xd9", "\xe4\xda"};

// A value rounded to the nearest integer as a 32-bit count: 0 or the code.
uint32_t RoundedCount(OBCD value, int32_t& out) {
  if (uint16_t code = BcdRoundToInteger(&value)) return code;
  return BcdToInt32(&value, &out);
}

}  // namespace

void Load3DViewWindow(ViewWindow3DValues& out) {
  CasConvertAngleRangeVariables();
  // A value that cannot be read becomes undefined instead of stopping the load; among the first
  // ten, Check3DViewWindow then rejects it.
  for (int i = 0; i < kViewWindow3DCount; ++i)
    if (shell::ReadSystemValue(kView3DTokens[i], View3DValue(out, i)->b) != 0) BcdSetUndefined(View3DValue(out, i));
}

void Store3DViewWindow(const ViewWindow3DValues& values) {
  OBCD unit;
  BcdFromInt16(shell::GetSetupFlag(2), &unit);
  shell::WriteSystemValue(kViewWindowAngleUnitToken, unit.b);
  for (int i = 0; i < kViewWindow3DCount; ++i) shell::WriteSystemValue(kView3DTokens[i], View3DValue(values, i)->b);
}

void Default3DViewWindow(ViewWindow3DValues& out, int unit) {
  // Entries 10-13 radian, 14-17 degree, 18-21 grad.
  const int ranges = unit == 0 ? 14 : unit == 2 ? 18 : 10;
  // The first ten texts serve every unit. For degrees, i = 11 reads entry 14 + 11 - 10 = 15.
  for (int i = 0; i < kViewWindow3DCount; ++i)
    TextToObcd(kViewWindow3DDefaultTexts[i < 10 ? i : ranges + i - 10], View3DValue(out, i));
}

void Reset3DViewWindow() {
  ViewWindow3DValues values{};
  Default3DViewWindow(values, shell::GetSetupFlag(2));
  Store3DViewWindow(values);
}

uint32_t Check3DViewWindow(const ViewWindow3DValues& v, bool parametric, ViewWindow3DGrid& grid) {
  BcdEngineModeScope builtin;
  // The s and t ranges, indexes 10 to 13, are not examined here.
  for (int i = 0; i < 10; ++i) {
    const OBCD* value = View3DValue(v, i);
    if (BcdClassify(value) != kBcdClassFinite) return kViewInvalidValue;
    if (CheckViewValueExponent(*value) != 0) return kViewOutOfRange;
  }
  if (!ObcdLess(v.xmin3D, v.xmax3D) || !ObcdLess(v.ymin3D, v.ymax3D) || !ObcdLess(v.zmin3D, v.zmax3D))
    return kViewMaxBelowMin;
  int32_t limit = 100;
  ViewWindow3DGrid g;
  if (uint32_t code = RoundedCount(v.xgrid3D, g.xgrid)) return code;
  // An even count of 100 becomes 101, so the limit rises with it. The limit is shared by both
  // counts and stays 100 when neither was raised.
  if (parametric && g.xgrid % 2 == 0) {
    ++g.xgrid;
    limit = 101;
  }
  if (uint32_t code = RoundedCount(v.ygrid3D, g.ygrid)) return code;
  if (parametric && g.ygrid % 2 == 0) {
    ++g.ygrid;
    limit = 101;
  }
  // Angles are tested before rounding: 360.2 is refused although it would round to 360.
  if (ObcdLess(v.anglePhi, 0) || ObcdGreater(v.anglePhi, 360)) return kViewInvalidValue;
  if (uint32_t code = RoundedCount(v.anglePhi, g.phi)) return code;
  if (ObcdLessOrEqual(v.angleTheta, -180) || ObcdGreater(v.angleTheta, 360)) return kViewInvalidValue;
  if (uint32_t code = RoundedCount(v.angleTheta, g.theta)) return code;
  // Counts are tested after rounding, so 1.6 passes as 2. The caller's grid is assigned only once
  // this last test has passed.
  if (g.xgrid < 2 || g.xgrid > limit || g.ygrid < 2 || g.ygrid > limit) return kViewOutOfRange;
  grid = g;
  return 0;
}

}  // namespace graphtable

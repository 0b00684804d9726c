/*
 * Moves the View Window between its record and the system variables, fills it from presets and
 * keeps two copies for later return. One field table and one token table run in parallel and drive
 * the reading and writing, while presets fill the first eight fields. On loading, a linear axis is
 * rebuilt from its centre and dot, whereas a logarithmic one keeps its bounds. The kept copies
 * carry the axis flags with them, and keeping an original drops the previous copy, so the original
 * has to be kept first.
 */
#include "plot/graphwindow/view_window_record.h"

#include "algebra/core/angles/angle_conversion.h"
#include "algebra/core/output/number_text.h"
#include "numbers/obcd.h"
#include "numbers/obcd_values.h"
#include "platform/host_display.h"
#include "plot/graphwindow/graph_app_services.h"
#include "plot/graphwindow/engine/graph_numeric_guards.h"
#include "plot/graphwindow/graph_window_tables.h"
#include "system/picture_plot_windows.h"
#include "system/setup_flags.h"
#include "system/system_settings.h"

namespace {



// A slot starts absent, so restoring before anything was kept answers 1.
struct KeptViewWindow {
  ViewWindowRecord record{};
  uint8_t xLog = 0;
  uint8_t yLog = 0;
  bool present = false;
};

KeptViewWindow g_original;
KeptViewWindow g_previous;

// The angle unit of the presets: 0 degree, 2 grad, any other value radian.
int PresetUnit() {
  const uint8_t unit = shell::GetSetupFlag(2);
  return unit == 0 || unit == 2 ? unit : 1;
}

// Picture Plot's graph windows span 208 dots in y.
bool PicturePlotIsActive() { return shell::PicturePlotWindowActive(shell::PicturePlotWindow::kGraph); }

// The flags come from the current settings, not from the record, so call this while they still
// describe it.
void Keep(KeptViewWindow& slot, const ViewWindowRecord& record) {
  slot.record = record;
  slot.xLog = IsViewWindowXLog();
  slot.yLog = IsViewWindowYLog();
  slot.present = true;
}

// The slot stays present after a restore, so the same copy can be restored again.
uint32_t Restore(const KeptViewWindow& slot, ViewWindowRecord& out) {
  if (!slot.present) return 1;
  out = slot.record;
  SetViewWindowXLog(slot.xLog);
  SetViewWindowYLog(slot.yLog);
  return 0;
}

}  // namespace

// The order matters: presets fill entries 0 to 7, and StoreViewWindow picks tokens 2, 3, 6 and 7
// as the scales and dots.
OBCD ViewWindowRecord::* const kViewWindowFields[kViewWindowFieldCount] = {
    &ViewWindowRecord::xmin, &ViewWindowRecord::xmax, &ViewWindowRecord::xscl, &ViewWindowRecord::xdot,
    &ViewWindowRecord::ymin, &ViewWindowRecord::ymax, &ViewWindowRecord::yscl, &ViewWindowRecord::ydot,
    &ViewWindowRecord::tmin, &ViewWindowRecord::tmax, &ViewWindowRecord::tstep};

const char* const kViewWindowTokens[kViewWindowFieldCount] = {
    "\xe4\x1a", "\xe4\x1b", "\xe4\x1c", "\xe4\x1d", "\xe4\x1e", "\xe4\x1f",
    "\xe4\x20", "\xe4\xd0", "\xe4\x21", "\xe4\x22", "\xe4\x23"};

const char kViewWindowAngleUnitToken[3] = "\xe4\xdb";

// The width is made even before halving, so no dot is lost: 320 gives 309, then 308, then 154.
int32_t ViewWindowXHalfSpan() { return ((platform::LcdWidth() - 11) & ~1) / 2; }

int32_t ViewWindowYHalfSpan(bool picturePlot) {
  const int32_t h = platform::LcdHeight();
  // For a height of 528 this is 184 / 2 = 92, or 208 / 2 = 104 with Picture Plot. An odd height
  // takes one off before the halving.
  return ((((h - 107) / 2 - 25) & ~1) + ((h - 128) & ~1) - h + 128 + (picturePlot ? 24 : 0)) / 2;
}

void RecentreViewRange(OBCD& min, OBCD& max, const OBCD& dot, int32_t k) {
  // The centre is normalised step by step; the edges are the plain rounded
  // sums (normalising them would snap 9.99999999999999 to 10).
  BcdEngineModeScope builtin;
  OBCD centre = ObcdPlus(max, min);
  ObcdNormalize(centre);
  centre = ObcdDivideByInt(centre, 2);
  ObcdNormalize(centre);
  // The dot alone sets the new width; the old bounds give only the centre. With -3 to 5, dot 0.1
  // and k 92, the centre is 1 and half is 9.2, giving -8.2 to 10.2.
  const OBCD half = ObcdIntTimes(k, dot);
  min = ObcdMinus(centre, half);
  max = ObcdPlus(centre, half);
}

uint32_t LoadViewWindowVariables(ViewWindowRecord& out) {
  CasConvertAngleRangeVariables();
  for (int i = 0; i < kViewWindowFieldCount; ++i) {
    OBCD& field = out.*kViewWindowFields[i];
    // A failed read is marked undefined instead of ending the loop, so the finite test below turns
    // it into a code.
    if (shell::ReadSystemValue(kViewWindowTokens[i], field.b) != 0) BcdSetUndefined(&field);
  }
  // Recentring comes before the tests, so a bound spoiled by the arithmetic is caught as well.
  if (!IsViewWindowXLog()) RecentreViewRange(out.xmin, out.xmax, out.xdot, ViewWindowXHalfSpan());
  if (!IsViewWindowYLog()) RecentreViewRange(out.ymin, out.ymax, out.ydot, ViewWindowYHalfSpan(PicturePlotIsActive()));
  for (int i = 0; i < kViewWindowFieldCount; ++i)
    if (BcdClassify(&(out.*kViewWindowFields[i])) != kBcdClassFinite) return kViewInvalidValue;
  if (CheckViewValueExponent(out.ymin) != 0 || CheckViewValueExponent(out.ymax) != 0) return kViewOutOfRange;
  if (ObcdIsZero(out.tstep)) return kViewInvalidValue;
  return 0;
}

void StoreViewWindowVariables(const ViewWindowRecord& record) {
  for (int i = 0; i < kViewWindowFieldCount; ++i) shell::WriteSystemValue(kViewWindowTokens[i], (record.*kViewWindowFields[i]).b);
  OBCD unit;
  BcdFromInt16(shell::GetSetupFlag(2), &unit);
  shell::WriteSystemValue(kViewWindowAngleUnitToken, unit.b);
}

// The first matching row wins, and a negative orientation or unit matches any. A specific row must
// therefore stand before a general one for the same command.
void LoadViewWindowPreset(ViewWindowRecord& record, uint32_t commandId) {
  const int landscape = platform::IsLandscapeScreen() ? 1 : 0;
  const int unit = PresetUnit();
  for (const ViewWindowPresetRow& row : kViewWindowPresets) {
    if (row.command != commandId) continue;
    if (row.orientation >= 0 && row.orientation != landscape) continue;
    if (row.unit >= 0 && row.unit != unit) continue;
    for (int i = 0; i < 8; ++i) TextToObcd(row.text[i], &(record.*kViewWindowFields[i]));
    if (!IsViewWindowXLog()) RecentreViewRange(record.xmin, record.xmax, record.xdot, ViewWindowXHalfSpan());
    // A row can opt out of recentring and keep its y bounds exactly as written.
    if (!IsViewWindowYLog() && row.recentreY)
      RecentreViewRange(record.ymin, record.ymax, record.ydot, ViewWindowYHalfSpan(false));
    return;
  }
}

// The loop does not stop at a match, so the last row for the unit would win if there were several.
void LoadTThetaPreset(ViewWindowRecord& record) {
  const int unit = PresetUnit();
  for (const TThetaPresetRow& row : kTThetaPresets) {
    if (row.unit != unit) continue;
    TextToObcd(row.text[0], &record.tmin);
    TextToObcd(row.text[1], &record.tmax);
    TextToObcd(row.text[2], &record.tstep);
  }
}

uint32_t KeepOriginalViewWindow(const ViewWindowRecord& record, bool toLogForm) {
  Keep(g_original, record);
  // Only the kept copy is converted, going by the flags Keep has just stored; the caller's record
  // stays in plain values. Bounds 1 and 1000 are kept as 0 and 3.
  if (toLogForm) {
    BcdEngineModeScope builtin;
    if (g_original.xLog) {
      g_original.record.xmin = ViewLog10(g_original.record.xmin);
      g_original.record.xmax = ViewLog10(g_original.record.xmax);
    }
    if (g_original.yLog) {
      g_original.record.ymin = ViewLog10(g_original.record.ymin);
      g_original.record.ymax = ViewLog10(g_original.record.ymax);
    }
  }
  g_previous.present = false;
  return 0;
}

uint32_t RestoreOriginalViewWindow(ViewWindowRecord& out) { return Restore(g_original, out); }

uint32_t KeepPreviousViewWindow(const ViewWindowRecord& record) {
  Keep(g_previous, record);
  return 0;
}

uint32_t RestorePreviousViewWindow(ViewWindowRecord& out) { return Restore(g_previous, out); }

void ForgetKeptViewWindows() {
  // Clearing the marks is enough, because Restore looks at them before it touches the stored
  // record.
  g_original.present = false;
  g_previous.present = false;
}

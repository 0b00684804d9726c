/*
 * Holds the area threshold in one process-wide variable and moves the axes kind to and from its
 * stored item, swapping bytes both ways.
 */
#include "plot/charts/data/chart_environment.h"

#include "sheet/model/picture_plot/picture_plot_mode.h"
#include "storage/files/memory_image_order.h"
#include "storage/memory/item_services.h"

namespace {

int32_t g_areaThreshold = 2;

}  // namespace

int32_t SpreadGraphAreaThreshold() { return g_areaThreshold; }
void SetSpreadGraphAreaThreshold(int32_t threshold) { g_areaThreshold = threshold; }

bool ChartPicturePlotWindowExists() { return SheetPicturePlotWindowOpen(); }

bool ReadPicturePlotAxesKind(uint32_t* kind) {
  uint32_t stored = 0;
  // A result of 0 means success; on failure *kind keeps its old value.
  if (McsReadIntegerVariable("@APLWORK", "@PPMODE", &stored) != 0) return false;
  *kind = SwapBytes32(stored);
  return true;
}

// Returns the write's own result code, not a bool.
int32_t WritePicturePlotAxesKind(uint32_t kind) {
  const uint32_t stored = SwapBytes32(kind);
  return McsWriteIntegerVariable("@APLWORK", "@PPMODE", &stored);
}

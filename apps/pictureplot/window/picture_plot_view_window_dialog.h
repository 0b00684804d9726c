// The view window of Picture Plot's graph windows: PPViewWindowDialog
// ("View Window", under "Picture Plot"), four number fields whose prompts
// follow the window's axes (x-y, t-x, t-y), and the plot area in pixels
// that the view-window record's dot sizes refer to.
#pragma once

#include <cstdint>

#include "geometry/math/obcd_rect.h"
#include "plot/framework/geometry_view_window_dialog.h"
#include "plot/graphwindow/view_window_record.h"

// The plot area of a graph window on the LCD: left, right, top, bottom,
// width and height (2, 310, 0, 424 or 208, 308, 424 or 208 on 320 × 528).
struct PicturePlotPlotArea {
  int16_t left = 0;
  int16_t right = 0;
  int16_t top = 0;
  int16_t bottom = 0;
  int16_t width = 0;
  int16_t height = 0;
};

// The area for the tall layout (a graph window alone on the screen) or the
// short one (beside the sheet) on the present LCD.
PicturePlotPlotArea PicturePlotPlotAreaFor(bool tall);

// The view-window record after the world rectangle changed: its limits,
// the dots over the plot area, and (with ownerRecord) the owner's copy in
// the short form, the record itself kept in the window's layout.
void SyncViewWindowRecord(ViewWindowRecord& record, const OBCDRect& world, const PicturePlotPlotArea& area, bool tall,
                          ViewWindowRecord* ownerRecord);

// The dialog over the caller's four numbers (kind 0 x-y: xmin, xmax, ymin,
// ymax; 1 t-x: tmin, tmax, xmin, xmax; 2 t-y: tmin, tmax, ymin, ymax), each
// shown rounded to 4 digits. OK refuses a reversed interval (407) and a
// first interval narrower than 1E-4 (410) and keeps the dialog open;
// otherwise it writes the typed numbers back. Default (1034) fills the
// fields from the initial preset laid out for the tall or the short area.
class PPViewWindowDialog : public GeometryViewWindowDialog {
 public:
  PPViewWindowDialog(int32_t kind, OBCD* a, OBCD* b, OBCD* c, OBCD* d, bool tall);

  int32_t HandleMessage(const PegMessage& message) override;

  QVOBCDEdit* Field(int32_t i) const;
  int32_t Kind() const { return kind_; }

 private:
  int32_t kind_;
  uint32_t tall_;
};

// The prompts of the kind's four fields (message ids).
const uint32_t (&PPViewWindowPrompts(int32_t kind))[4];

// The coordinate label beside the cursor, and the dotted auxiliary lines
// from the current point to the axes.
#include <algorithm>

#include "guikit/core/kit_globals.h"
#include "guikit/screen/peg_font.h"
#include "guikit/screen/peg_screen.h"
#include "numbers/obcd_values.h"
#include "plot/graphwindow/graph_bitmap_window.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/graph_window.h"
#include "plot/graphwindow/engine/graph_window_access.h"
#include "plot/graphwindow/overlays/graph_overlays.h"
#include "storage/objects/qv_string.h"
#include "system/setup_flags.h"

namespace {

// Places the label and the two auxiliary lines for the engine's current point.
// ShowPointCoordinates formats the coordinates to size the label, and the label formats them again
// from its own copy of the point when it draws. For the lines, two span methods turn the point and
// the zero of the other axis into screen positions or report failure, and PlaceAuxiliaryLines then
// shows both lines or removes both.
constexpr uint8_t kLabelFont = 32;
// The cursor reaches 9 columns to each side of its point, so 19 / 2 + 1 = 10 starts the label in
// the first column to the right of it.
constexpr int16_t kLabelGap = kGraphCursorWidth / 2 + 1;

}  // namespace

std::string PointCoordinateText(const GraphPointState& point) {
  QVString text;
  FormatCoordinatePair(&text, point.x, point.y);
  return text.Text();
}

int16_t PointCoordinateWidth(const GraphPointState& point) {
  PegScreen* screen = PegGetScreen();
  const std::string text = PointCoordinateText(point);
  // Without a screen the width is 0.
  return screen != nullptr ? screen->TextWidth(text.c_str(), PegGetFont(kLabelFont)) : 0;
}

GraphIntersectionVariable::GraphIntersectionVariable(const PegRect& rect, const GraphPointState& point)
    : GraphOverlay(rect), point_(point) {}

void GraphIntersectionVariable::Draw() {
  // A label whose corner is at (0, 0) counts as parked and is not drawn.
  if (IsParked() || hidden_ != 0 || usesBitmap_ != 0 || drawsText_ == 0) return;
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  const std::string text = PointCoordinateText(point_);
  screen->BeginDraw(this);
  // The clip is narrowed to the label's own rectangle for the text and restored before drawing
  // ends.
  const PegRect saved = clip;
  clip = clip & outer;
  DrawText(PegPackPoint(outer.left, outer.top), text.c_str(), PegColor{0x0000, 0xFFFF, 0}, PegGetFont(kLabelFont), -1);
  clip = saved;
  screen->EndDraw();
}

void GraphPlotEngine::ShowPointCoordinates() {
  GraphBitmapWindow* bitmap = window_ != nullptr ? window_->BitmapWindow() : nullptr;
  // The window test comes first through bitmap, which is null when there is no window, so
  // WindowKind is not called on a null pointer.
  if (bitmap == nullptr || point_ == nullptr || window_->WindowKind() == kSequenceGraphVariant ||
      shell::GetSetupFlag(14) != 1)
    return;
  const int16_t width = PointCoordinateWidth(*point_);
  const PegFont* font = PegGetFont(kLabelFont);
  const int16_t height = font != nullptr ? static_cast<int16_t>(font->height) : 12;
  // A new label is made each time, sized for the present text, so the one in the slot has to go
  // first.
  RemoveOverlay(GraphWindow::kOverlayLabel);
  // Beside the cursor, half the label's height below the point's row; at
  // the window's corner while the point lies outside.
  int left = bitmap->outer.left + 2, top = bitmap->outer.top + 2;
  if (point_->outsideCode == 0) {
    // With the bitmap window at column 0 and the point at column 100, the label starts at 110; a
    // width of 60 ends it at 169, as both edges are included.
    left = bitmap->outer.left + point_->column + kLabelGap;
    top = bitmap->outer.top + point_->row + height / 2;
  }
  auto* label = new GraphIntersectionVariable(PegRect::Make(left, top, left + width - 1, top + height - 1), *point_);
  window_->SetOverlay(GraphWindow::kOverlayLabel, label);
  bitmap->AddChild(label, false);
  label->Draw();
}

void GraphPlotEngine::RemoveCoordinateLabel() { RemoveOverlay(GraphWindow::kOverlayLabel); }

// Gives the ends of the line between the y axis and the point, and its row, in screen coordinates.
// The outputs are written only on success.
bool GraphPlotEngine::HorizontalAuxiliarySpan(int32_t* from, int32_t* to, int32_t* row) const {
  GraphBitmapWindow* bitmap = window_ != nullptr ? window_->BitmapWindow() : nullptr;
  if (point_ == nullptr || bitmap == nullptr) return false;
  int32_t pointRow = 0, pointColumn = 0, axisColumn = 0;
  // The point's row must be in view, while its column may lie outside and is clamped below.
  if (WorldToPixelY(&pointRow, point_->y) != kOutsideNone) return false;
  const bool xLog = (axisFlags_ & kAxisXLog) != 0;
  // The y axis stands at x = 0. A logarithmic scale has no place for zero, so there a not-finite
  // code is accepted and the left edge stands in for the axis.
  const uint32_t axisCode = WorldToPixelXWithMargin(&axisColumn, ObcdZero());
  if (axisCode == kOutsideXNotFinite && !xLog) return false;
  const uint32_t pointCode = WorldToPixelXWithMargin(&pointColumn, point_->x);
  // A column past a side is moved to that edge of the plot area, so the line runs up to the
  // border; other codes leave the column as it was computed.
  auto clamp = [&](int32_t* c, uint32_t code) {
    if (code == kOutsideRight) *c = area_.right;
    else if (code == kOutsideLeft || (code == kOutsideXNotFinite && xLog)) *c = area_.left;
  };
  clamp(&axisColumn, xLog ? kOutsideLeft : axisCode);
  // An axis at column 80 and a point at 200 give 80 to 200; a point at 30 gives 30 to 80, since
  // the smaller column is taken as the start.
  clamp(&pointColumn, pointCode);
  *from = std::min(axisColumn, pointColumn) + bitmap->outer.left;
  *to = std::max(axisColumn, pointColumn) + bitmap->outer.left;
  *row = pointRow + bitmap->outer.top + 1;
  return true;
}

// The horizontal span with the axes exchanged: the column must be in view and the rows are
// clamped. Rows grow downwards, so the bottom edge stands in for the x axis on a logarithmic
// scale.
bool GraphPlotEngine::VerticalAuxiliarySpan(int32_t* from, int32_t* to, int32_t* column) const {
  GraphBitmapWindow* bitmap = window_ != nullptr ? window_->BitmapWindow() : nullptr;
  if (point_ == nullptr || bitmap == nullptr) return false;
  int32_t pointColumn = 0, pointRow = 0, axisRow = 0;
  if (WorldToPixelX(&pointColumn, point_->x) != kOutsideNone) return false;
  const bool yLog = (axisFlags_ & kAxisYLog) != 0;
  const uint32_t axisCode = WorldToPixelYWithMargin(&axisRow, ObcdZero());
  if (axisCode == kOutsideYNotFinite && !yLog) return false;
  const uint32_t pointCode = WorldToPixelYWithMargin(&pointRow, point_->y);
  auto clamp = [&](int32_t* r, uint32_t code) {
    if (code == kOutsideAbove) *r = area_.top;
    else if (code == kOutsideBelow || (code == kOutsideYNotFinite && yLog)) *r = area_.bottom;
  };
  clamp(&axisRow, yLog ? kOutsideBelow : axisCode);
  clamp(&pointRow, pointCode);
  *from = std::min(axisRow, pointRow) + bitmap->outer.top + 1;
  *to = std::max(axisRow, pointRow) + bitmap->outer.top + 1;
  *column = pointColumn + bitmap->outer.left;
  return true;
}

void GraphPlotEngine::PlaceAuxiliaryLines() {
  GraphBitmapWindow* bitmap = window_ != nullptr ? window_->BitmapWindow() : nullptr;
  if (bitmap == nullptr || (axisFlags_ & kAxisShown) == 0 || window_->WindowKind() == kSequenceGraphVariant) return;
  int32_t h0 = 0, h1 = 0, row = 0, v0 = 0, v1 = 0, column = 0;
  // If either span fails both lines are removed, so a single line is not left behind at an old
  // point.
  if (!HorizontalAuxiliarySpan(&h0, &h1, &row) || !VerticalAuxiliarySpan(&v0, &v1, &column)) {
    RemoveAuxiliaryLines();
    return;
  }
  // Rectangle edges are inclusive, so equal rows or equal columns make a line one pixel thick.
  const PegRect rects[2] = {PegRect::Make(h0, row, h1, row), PegRect::Make(column, v0, column, v1)};
  for (int i = 0; i < 2; ++i) {
    const int slot = i == 0 ? GraphWindow::kOverlayLineH : GraphWindow::kOverlayLineV;
    PegThing* line = window_->Overlay(slot);
    // Lines already in their slots are kept and just moved, which makes repeated calls cheap while
    // the point travels.
    if (line == nullptr) {
      line = new GraphAuxiliaryLine(rects[i], i == 1);
      window_->SetOverlay(slot, line);
      bitmap->AddChild(line, false);
    }
    line->Resize(rects[i]);
  }
  // The cursor stays in front of the lines.
  if (PegThing* cursor = window_->Overlay(GraphWindow::kOverlayCursor)) {
    // The same cursor object is put back, so the pointer in its slot stays valid.
    bitmap->RemoveChild(cursor, false);
    bitmap->AddChildToEnd(cursor, false);
  }
  bitmap->Draw();
}

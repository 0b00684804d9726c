// The result marks drawn again into layer 4 of the bitmap window (after a
// resize, a turn or a change of the marks): for each mark inside the view a
// circular marker, solid or a ring for a boundary that is not included, with
// setup byte 16 the dotted guide lines to the axes, and its coordinate
// label.
#include <utility>

#include "guikit/core/kit_globals.h"
#include "guikit/screen/peg_screen.h"
#include "plot/graphwindow/graph_bitmap_window.h"
#include "plot/graphwindow/engine/graph_layer_pixels.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/engine/graph_point_state.h"
#include "plot/graphwindow/graph_window.h"
#include "plot/graphwindow/overlays/graph_overlays.h"
#include "system/setup_flags.h"

namespace {

constexpr uint16_t kMarkOutline = 0xF986, kMarkFill = 0xFFFE, kGuideDot = 0x0000;
constexpr uint32_t kSkipX = kOutsideRight | kOutsideLeft | kOutsideXNotFinite;
constexpr int kMarkSize = 9;

// Dots of a guide line on every index divisible by 3 between a and b.
template <typename Put>
void GuideDots(int32_t a, int32_t b, Put put) {
  if (a > b) std::swap(a, b);
  for (int32_t i = a; i <= b; ++i)
    if (i % 3 == 0) put(i);
}

}  // namespace

void GraphWindow::DrawResultMarks() {
  GraphPlotEngine* engine = Engine();
  GraphBitmapWindow* bitmap = BitmapWindow();
  if (engine == nullptr || bitmap == nullptr || !bitmap->HasLayers() || engine->ResultMarkCount() == 0) return;
  bitmap->ClearLayer(GraphBitmapWindow::kLayer4);
  bitmap->ClearLayer(GraphBitmapWindow::kLayerE);
  bitmap->SetShown(GraphBitmapWindow::kShownE, true);
  uint8_t* layer = bitmap->LayerBytes(GraphBitmapWindow::kLayer4);
  const int32_t shift = IsFullHeight() ? 0 : HalfLayoutRowOffset();
  const bool guides = shell::GetSetupFlag(16) != 0;
  for (int32_t i = 0; i < engine->ResultMarkCount(); ++i) {
    const GraphPlotEngine::ResultMark* mark = engine->ResultMarkAt(i);
    int32_t column = 0, row = 0;
    const uint32_t xCode = engine->WorldToPixelX(&column, mark->point.x);
    const uint32_t yCode = engine->WorldToPixelY(&row, mark->point.y);
    if ((xCode & kSkipX) != 0 || yCode != kOutsideNone) continue;
    GraphPlotEngine::AxisPlace axis = engine->AxisPosition();
    row += shift;
    axis.row += shift;
    if (guides) {
      GuideDots(axis.column, column, [&](int32_t c) { WriteLayerPixel(c, row, layer, kGuideDot); });
      GuideDots(axis.row, row, [&](int32_t r) { WriteLayerPixel(column, r, layer, kGuideDot); });
    }
    const char* pattern = mark->placement == 1 ? "markSolid" : "markRing";
    for (int y = 0; y < kMarkSize; ++y)
      for (int x = 0; x < kMarkSize; ++x) {
        const char p = OverlayArtworkPixel(pattern, x, y);
        if (p == '.') continue;
        WriteLayerPixel(column - kMarkSize / 2 + x, row - kMarkSize / 2 + y, layer, p == '#' ? kMarkOutline : kMarkFill);
      }
    // Its own label, or its coordinates, placed one pixel further from the
    // point.
    if (mark->label.empty()) DrawPointLabel(mark->point.x, mark->point.y, kGuideDot, 1);
    else DrawResultMarkLabel(static_cast<uint32_t>(i), true);
  }
  bitmap->Draw();
}

// The web trace of a recursion graph: from the first term, each EXE draws
// the next segment of the cobweb, up to the graph (odd presses) and across
// to the line y = x (even presses), in magenta into the graph layer.
#include "guikit/core/peg_message.h"
#include "numbers/obcd.h"
#include "plot/graphwindow/engine/bresenham_walk.h"
#include "plot/graphwindow/graph_bitmap_window.h"
#include "plot/graphwindow/engine/graph_layer_pixels.h"
#include "plot/graphwindow/engine/graph_numeric_guards.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/engine/graph_point_state.h"
#include "plot/graphwindow/graph_window.h"
#include "plot/graphwindow/point/sequence_function_slot.h"
#include "system/messages.h"
#include "system/setup_flags.h"
#include "system/system_settings.h"

namespace {

constexpr uint16_t kWebKeyExe = 13, kWebKeyEsc = 27, kWebKeyRefresh = 602, kWebKeyUp = 606, kWebKeyDown = 607;
constexpr uint16_t kWebColour = 0xF99B;
constexpr uint32_t kLeaveFunction = 2;

// The first term's system variable of a slot: a0, b0, c0, or a1, b1, c1
// when the recursion starts from term 1 (setup byte 30 is 1 or 3).
void FirstTermToken(int32_t slot, char token[3]) {
  // Setup value 1 or 3 gives 1, anything else 0; this picks the second of a slot's two adjacent
  // variables.
  const uint8_t startsAtOne = shell::GetSetupFlag(30) == 1 || shell::GetSetupFlag(30) == 3 ? 1 : 0;
  token[0] = static_cast<char>(0xE4);
  // Slots lie three codes apart: slot 2 with a start at term 1 gives 0x49 + 6 + 1 = 0x50. A
  // negative slot counts as slot 0.
  token[1] = static_cast<char>(0x49 + 3 * (slot < 0 ? 0 : slot) + startsAtOne);
  token[2] = 0;
}

}  // namespace

// Converts the point's world coordinates to pixels and records why it cannot be placed. A y that
// is not finite leaves the old row in place, and likewise x the old column.
void GraphPlotEngine::PlaceWebPoint(bool columnToo) {
  GraphPointState& p = *point_;
  uint32_t code = kOutsideYNotFinite;
  if (IsFiniteValue(p.y)) code = WorldToPixelY(&p.row, p.y);
  if (columnToo) {
    const uint32_t columnCode = IsFiniteValue(p.x) ? WorldToPixelX(&p.column, p.x) : kOutsideXNotFinite;
    // A problem with y takes precedence; the column's code is kept only when the row had none.
    if (columnCode != 0 && code == 0) code = columnCode;
  }
  p.outsideCode = static_cast<int32_t>(code);
}

// Puts the point at (first term, 0) on the x axis with the counter at 0, so the first EXE counts
// as odd and draws up to the graph.
uint32_t GraphPlotEngine::StartWebTrace() {
  if (point_ == nullptr || Graph(point_->graph) == nullptr) return kLeaveFunction;
  GraphPointState& p = *point_;
  const PlotGraphRecord* g = Graph(p.graph);
  p.derivativeShown = 0;
  p.graphFlags = g->typeFlags;
  p.displayKind = g->displayKind;
  char token[3];
  FirstTermToken(SequenceFunctionSlot(p.graph), token);
  // A first term that cannot be read or is not finite becomes 0, so the trace can still begin.
  OBCD start{};
  if (shell::ReadSystemValue(token, start.b) != 0 || !IsFiniteValue(start)) BcdSetZero(&start);
  p.x = start;
  BcdSetZero(&p.y);
  PlaceWebPoint(true);
  ShowGraphCursor(0);
  webCounter_ = 0;
  return 0;
}

// Relies on the caller having already advanced webCounter_, whose parity picks the segment. With
// first term 1 and a graph value of 3 there, press one goes from (1, 0) to (1, 3) and press two to
// (3, 3); press three evaluates at x = 3.
uint32_t GraphPlotEngine::StepWebTrace() {
  if (point_ == nullptr) return kLeaveFunction;
  GraphPointState& p = *point_;
  PlotGraphRecord* g = MutableGraph(p.graph);
  if (g == nullptr) return kLeaveFunction;
  // Saved before PlaceWebPoint overwrites them, as the segment starts at the old pixel.
  const int32_t column0 = p.column, row0 = p.row;
  if (webCounter_ % 2 == 1) {
    OBCD y{};
    // Evaluated into a local, so a failure leaves the point's y unchanged and draws nothing.
    if (uint32_t code = EvaluateGraphAt(*g, &y, p.x, p.element, 0, p.graph + 1)) {
      shell::ShowErrorBox(static_cast<int32_t>(code), 0);
      return kLeaveFunction;
    }
    p.y = y;
  } else {
    p.x = p.y;
  }
  PlaceWebPoint(true);
  GraphBitmapWindow* bitmap = window_ != nullptr ? window_->BitmapWindow() : nullptr;
  if (bitmap != nullptr) {
    uint8_t* layer = bitmap->LayerBytes(GraphBitmapWindow::kLayer0);
    // Both ends of the segment need the same row offset when the window is not at full height.
    const int32_t shift = WindowFullHeight() ? 0 : HalfLayoutRowOffset();
    WriteLayerPixel(column0, row0 + shift, layer, kWebColour);
    WalkBresenham(column0, row0 + shift, p.column, p.row + shift, [&](int32_t x, int32_t y) {
      WriteLayerPixel(x, y, layer, kWebColour);
      return true;
    });
    bitmap->Draw();
  }
  ShowGraphCursor(0);
  return 0;
}

uint32_t GraphPlotEngine::HandleWebTraceKey(uint16_t key) {
  if (point_ == nullptr) return kLeaveFunction;
  switch (key) {
    case kWebKeyExe:
      ++webCounter_;
      return StepWebTrace();
    case kWebKeyUp:
    case kWebKeyDown: {
      const int32_t from = point_->graph;
      // Bounded by the number of graphs, so the search ends even if no other web graph exists.
      for (int32_t i = 0; i < graphCount_; ++i) {
        StepGraphSelection(key);
        if ((graphs_[point_->graph]->typeFlags & kGraphWeb) != 0) break;
      }
      // Back on the same graph, the trace continues with its point and counter untouched.
      if (point_->graph == from) return 0;
      return StartWebTrace();
    }
    case kWebKeyRefresh: {
      // Odd: the point stands on the graph, its y evaluated again.
      if (webCounter_ % 2 == 1) {
        PlotGraphRecord* g = MutableGraph(point_->graph);
        OBCD y{};
        // If the evaluation fails here the old y stays, with no error box.
        if (g != nullptr && EvaluateGraphAt(*g, &y, point_->x, point_->element, 0, point_->graph + 1) == 0) point_->y = y;
        PlaceWebPoint(false);
      } else {
        PlaceWebPoint(true);
      }
      ShowGraphCursor(0);
      return 0;
    }
    case kWebKeyEsc:
      webCounter_ = 0;
      if (window_ != nullptr) window_->ClearTextLine();
      return kLeaveFunction;
    default:
      webCounter_ = 0;
      return 0;
  }
}

// The display operations of the analyses: the bound lines of the integral
// commands, the column marker, a stored bitmap drawn into a layer and the
// derivative values of one column for the differential-calculus module.
#include <string>

#include "algebra/core/entries/expressions/qv_expression.h"
#include "algebra/core/output/number_text.h"
#include "framework/dialogs/input_text_evaluation.h"
#include "framework/clipboard/qv_bitmap.h"
#include "guikit/screen/peg_bitmap.h"
#include "plot/graphwindow/graph_bitmap_window.h"
#include "plot/graphwindow/engine/graph_layer_pixels.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/engine/graph_point_state.h"
#include "plot/graphwindow/graph_window.h"
#include "plot/graphwindow/point/diff_calc_graph_module.h"
#include "storage/objects/qv_string.h"
#include "system/setup_flags.h"

namespace {

// Writes analysis graphics straight into the layer bitmaps of a graph window and passes function
// and derivative values to the module found through the hook. The column marker and the bound
// lines share one target bitmap and the ThickColumn helper. Nothing here asks for a redraw, so
// changed pixels reach the display only when a caller sees to it. The module is looked up anew for
// each column, so a newly installed hook takes effect at the next call.
constexpr uint16_t kMarkerOrange = 0xFD40, kBoundGreen = 0x0660;
constexpr uint32_t kAnalysisTarget = 3;

DiffCalcGraphModuleHook g_moduleHook = nullptr;

// A vertical line three columns wide (c - 1 to c + 1) over the rows the
// test accepts.
template <typename Rows>
void ThickColumn(uint8_t* layer, int32_t column, int32_t lastRow, uint16_t colour, Rows accept) {
  // lastRow is included, so a caller passes the index of the last row and not the number of rows.
  for (int32_t r = 0; r <= lastRow; ++r)
    if (accept(r))
      for (int32_t c = column - 1; c <= column + 1; ++c) WriteLayerPixel(c, r, layer, colour);
}

}  // namespace

void SetDiffCalcGraphModuleHook(DiffCalcGraphModuleHook hook) { g_moduleHook = hook; }

IADiffCalcGraphModule* DiffCalcGraphModuleOf(GraphWindow* window) {
  return g_moduleHook != nullptr ? g_moduleHook(window) : nullptr;
}

void GraphPlotEngine::DrawColumnMarker(int32_t column) {
  GraphBitmapWindow* bitmap = window_ != nullptr ? window_->BitmapWindow() : nullptr;
  PegBitmap* target = bitmap != nullptr ? bitmap->TargetBitmap(kAnalysisTarget) : nullptr;
  if (target == nullptr) return;
  ThickColumn(target->data, column, GraphLayerHeight(), kMarkerOrange, [](int32_t) { return true; });
}

void GraphPlotEngine::DrawBoundLines(const OBCD& x) {
  GraphBitmapWindow* bitmap = window_ != nullptr ? window_->BitmapWindow() : nullptr;
  PegBitmap* target = bitmap != nullptr ? bitmap->TargetBitmap(kAnalysisTarget) : nullptr;
  if (target == nullptr) return;
  // ClearLayer takes an index while the target is known only as a bitmap, so the layer is found by
  // comparing pointers. Clearing it removes the lines of the previous position.
  for (int layer = 0; layer < GraphBitmapWindow::kLayerCount; ++layer)
    if (bitmap->LayerBitmap(layer) == target) bitmap->ClearLayer(layer);
  int32_t column = 0;
  WorldToPixelX(&column, x);
  // Four rows drawn, five left out.
  ThickColumn(target->data, column, GraphLayerHeight() - 1, kBoundGreen, [](int32_t r) { return r % 9 < 4; });
  // The clearing above also removed the line of the bound already fixed, so it is drawn again,
  // solid to tell it from the dashed moving one. It is centred one column to the left: a kept
  // bound at column 100 covers columns 98 to 100.
  if (boundMarking_) {
    int32_t kept = 0;
    WorldToPixelX(&kept, keptBound_);
    ThickColumn(target->data, kept - 1, GraphLayerHeight(), kBoundGreen, [](int32_t) { return true; });
  }
}

bool DrawStoredBitmap(GraphWindow* window, int layer, const char* name, const char* folder) {
  GraphBitmapWindow* bitmap = window != nullptr ? window->BitmapWindow() : nullptr;
  uint8_t* pixels = bitmap != nullptr ? bitmap->LayerBytes(layer) : nullptr;
  if (pixels == nullptr) return false;
  QVBitmap stored;
  // From here on only ink pixels are written, so the bitmap is laid over what the layer already
  // holds, starting at its top left corner.
  if (!stored.LoadFromItem(name, folder) || stored.IsEmpty()) return false;
  // A clear bit is ink, a set one the white ground.
  for (int32_t y = 0; y < stored.Height(); ++y)
    for (int32_t x = 0; x < stored.Width(); ++x)
      if (!stored.GetPixel(x, y)) WriteLayerPixel(x, y, pixels, kGraphBlack);
  return true;
}

uint32_t GraphPlotEngine::DerivativeAtColumnByAlgebra(int32_t column) {
  IADiffCalcGraphModule* module = DiffCalcGraphModuleOf(window_);
  if (module == nullptr) return 0;
  OBCD x{};
  PixelToWorldX(&x, static_cast<uint16_t>(column));
  char xText[64] = {};
  ObcdToTextFormatted(&x, xText, 30, 2, 9);
  std::string f = module->FunctionText();
  const uint32_t bits = module->DisplayBits();
  // Each round evaluates f if its bit is asked for and then replaces f by its derivative. The
  // derivative is needed even when its own bit is clear: with bits 5 the first derivative is
  // formed but not evaluated, because the second is made from it.
  for (uint32_t bit : {1u, 2u, 4u}) {
    if ((bits & bit) != 0) {
      // The column's x goes in as a condition: f = "x^2" at x = 3 becomes approx(x^2|x=3).
      const QVExpression expression(("approx(" + f + "|x=" + xText + ")").c_str(), 0);
      QVString text;
      int32_t status = 0;
      expression.GetText(&text, &status);
      OBCD value{};
      // A value that cannot be evaluated adds no point, and the loop goes on to the next
      // derivative.
      if (EvaluateInputText(text.Text(), &value, 0) == 0) module->AddPoint(x, value, bit);
    }
    // The second derivative is the last one wanted, so no third is worked out.
    if (bit == 4) break;
    // The next derivative, found in radians.
    const uint8_t unit = shell::GetSetupFlag(2);
    shell::SetSetupFlag(2, 1);
    const QVExpression derivative(("diff(" + f + ")").c_str(), 0);
    QVString text;
    int32_t status = 0;
    derivative.GetText(&text, &status);
    // The user's unit has to be back before the next round, since approx( is meant to run under
    // the user's own setting.
    shell::SetSetupFlag(2, unit);
    f = text.Text();
  }
  return 0;
}

/*
 * Reads and writes single pixels in the graph layer buffers and tells which graph colour lies
 * under a point. Both point queries find the graph window through the main frame, refuse points
 * outside the plot, move half-height rows down into the full layers and take the first non-white
 * pixel in a fixed layer order. The override colour is state of this file: once set it stays in
 * force until a negative value is set.
 */
#include "plot/graphwindow/engine/graph_layer_pixels.h"

#include "framework/qv_main_frame.h"
#include "framework/qv_module_window.h"
#include "numbers/obcd_values.h"
#include "platform/host_display.h"
#include "plot/graphwindow/graph_app_services.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/engine/graph_window_access.h"
#include "system/setup_flags.h"

namespace {

int32_t g_overrideColour = -1;

constexpr uint16_t kCursorColours[8] = {kGraphBlack, kGraphBlue,    kGraphGreen,  kGraphCyan,
                                        kGraphRed,   kGraphMagenta, kGraphYellow, kGraphWhite};

// The frame's graph window: its active window, else its other one, when it
// is a graph window; with its engine.
GraphPlotEngine* ShownGraphEngine(QVModuleWindow** window) {
  QVMainFrame* frame = GetMainFrame();
  if (frame == nullptr) return nullptr;
  QVModuleWindow* w = frame->ActiveWindow();
  if (w == nullptr || w->type_code != kGraphWindowKind) w = frame->GetOtherWindow(w);
  if (w == nullptr || w->type_code != kGraphWindowKind) return nullptr;
  *window = w;
  return GraphWindowEngine(w);
}

// The first drawn pixel among the layers, as a colour index.
int32_t IndexInLayers(const GraphPlotEngine& engine, int32_t column, int32_t row, const int (&layers)[5]) {
  // List order decides which graph wins where layers overlap. The search ends at the first
  // non-white pixel even when its colour is not one of the seven indexed ones; the answer is then
  // 0.
  for (int layer : layers) {
    const uint16_t pixel = ReadLayerPixel(column, row, GraphWindowLayer(engine.Window(), layer));
    if (pixel != kGraphWhite) return static_cast<int32_t>(ColorToColorIndex(pixel));
  }
  return 0;
}

}  // namespace

int32_t GraphLayerWidth() { return platform::LcdWidth() - 9; }
int32_t GraphLayerHeight() { return platform::LcdHeight() - 127; }

uint16_t ReadLayerPixel(int32_t column, int32_t row, const uint8_t* buffer) {
  // Only the index is tested, not the column: with a width of 311, column 311 of row 0 is column 0
  // of row 1. Callers must keep the column in range themselves.
  const int64_t index = int64_t{GraphLayerWidth()} * row + column;
  if (buffer == nullptr || index < 0 || index * 2 >= int64_t{GraphLayerHeight()} * GraphLayerWidth() * 2)
    return kGraphWhite;
  return static_cast<uint16_t>(buffer[index * 2] | buffer[index * 2 + 1] << 8);
}

void WriteLayerPixel(int32_t column, int32_t row, uint8_t* buffer, uint16_t colour) {
  const int64_t index = int64_t{GraphLayerWidth()} * row + column;
  if (buffer == nullptr || index < 0 || index * 2 >= int64_t{GraphLayerHeight()} * GraphLayerWidth() * 2) return;
  buffer[index * 2] = static_cast<uint8_t>(colour & 0xFF);
  buffer[index * 2 + 1] = static_cast<uint8_t>(colour >> 8);
}

void SetGraphCursorOverrideColor(int32_t colour) { g_overrideColour = colour; }

uint16_t GetGraphCursorColor() {
  if (g_overrideColour >= 0) return static_cast<uint16_t>(g_overrideColour);
  const uint8_t setting = shell::GetSetupFlag(52);
  return setting < 8 ? kCursorColours[setting] : uint16_t{kGraphGreen};
}

uint32_t ColorToColorIndex(uint16_t colour) {
  switch (colour) {
    case kGraphBlack: return 1;
    case kGraphBlue: return 2;
    case kGraphRed: return 3;
    case kGraphMagenta: return 4;
    case kGraphGreen: return 5;
    case kGraphCyan: return 6;
    case kGraphYellow: return 7;
    default: return 0;
  }
}

int32_t HalfLayoutRowOffset() {
  const int32_t h = platform::LcdHeight();
  // With an LCD height of 528: (400 - 184) / 2 = 108.
  return (((h - 128) & ~1) - (((h - 107) / 2 - 25) & ~1)) / 2;
}

int32_t ColorIndexAtScreenPoint(int32_t column, int32_t row) {
  QVModuleWindow* window = nullptr;
  GraphPlotEngine* engine = ShownGraphEngine(&window);
  if (engine == nullptr) return -1;
  const PlotArea& a = engine->Area();
  if (row < a.top + 1 || row > a.bottom + 1 || column < a.left - 1 || column > a.right - 1) return -2;
  // Layer row r of a half-height window is shown at r + 1 less the offset, so the way back adds
  // the offset less 1: with 108, row 50 reads layer row 157.
  if (!GraphWindowIsFullHeight(engine->Window())) row += HalfLayoutRowOffset() - 1;
  return IndexInLayers(*engine, column + 1, row, {4, 0, 2, 7, 1});
}

int32_t ColorIndexAtWorldPoint(OBCD& x, OBCD& y) {
  QVModuleWindow* window = nullptr;
  GraphPlotEngine* engine = ShownGraphEngine(&window);
  if (engine == nullptr) return -1;
  const ViewWindowRecord& v = engine->ViewWindow();
  const bool xLog = (engine->AxisFlags() & kAxisXLog) != 0, yLog = (engine->AxisFlags() & kAxisYLog) != 0;
  const OBCD xSaved = x, ySaved = y;
  {
    // On a logarithmic axis the view limits are exponents, so 1000 is compared as 3. The caller's
    // values are put back afterwards, because the pixel conversion takes the unconverted ones.
    BcdEngineModeScope builtin;
    if (xLog) x = ObcdLog10(x);
    if (yLog) y = ObcdLog10(y);
  }
  const bool outside = ObcdLess(x, v.xmin) || ObcdGreater(x, v.xmax) || ObcdLess(y, v.ymin) || ObcdGreater(y, v.ymax);
  x = xSaved;
  y = ySaved;
  if (outside) return -2;
  int32_t column = 0, row = 0;
  engine->WorldToPixelX(&column, x);
  engine->WorldToPixelY(&row, y);
  if (!GraphWindowIsFullHeight(engine->Window())) row += HalfLayoutRowOffset();
  // Layer 2 comes last here but third in the screen query, so the two can answer differently where
  // it overlaps layer 7 or 1.
  return IndexInLayers(*engine, column, row, {4, 0, 7, 1, 2});
}

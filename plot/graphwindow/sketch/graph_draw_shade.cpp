#include "plot/graphwindow/sketch/graph_draw_shade.h"

#include <algorithm>
#include <vector>

#include "algebra/core/input/tokeniser.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "guikit/screen/peg_bitmap.h"
#include "plot/graphwindow/graph_app_services.h"
#include "system/messages.h"
#include "numbers/obcd_text.h"
#include "plot/graphwindow/graph_bitmap_window.h"
#include "plot/graphwindow/engine/graph_layer_pixels.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/graph_window.h"
#include "plot/graphwindow/engine/graph_window_access.h"
#include "plot/graphwindow/point/graph_point_evaluation.h"

namespace {

constexpr uint32_t kTokenBuffer = 2048;
constexpr uint32_t kShadeLayer = 7;
constexpr int32_t kShadeStripWidth = 24;
constexpr uint32_t kInvalidSyntax = 2;
constexpr uint32_t kDialogOk = 1002;
constexpr int32_t kTooManyPlots = 149;
constexpr uint16_t kShadeFunctionType = 3199;
constexpr int32_t kLastFunction = 100;

bool Tokens(const std::string& text, std::string* out) {
  return TokeniseTextToString(text.c_str(), out) == 0 && out->size() < kTokenBuffer;
}

// The first free function number from the current sheet on; 0 when none.
int32_t FreeFunctionNumber() {
  std::string text, second;
  GraphFunctionInfo info{};
  for (int32_t n = GetCurrentGraphSheet() * kGraphsPerSheet + 1; n <= kLastFunction; ++n)
    if (!FindGraphFunctionByNumber(n, &text, &second, &info)) return n;
  return 0;
}

void SetRun(ShadePreview& p, int row, int first, int last) {
  for (int c = first; c <= last; ++c) p[row * kShadePreviewStride + c / 8] |= static_cast<uint8_t>(0x80 >> (c % 8));
}

// The row of a function's value, clamped: false for an undefined value.
bool ValueRow(GraphPlotEngine& engine, const std::string& tokens, const OBCD& x, int32_t* row, uint32_t* code,
              uint32_t* failure) {
  OBCD value{};
  *failure = EvaluateGraphText(tokens, "x", x, 0, &value);
  if (*failure != 0) return false;
  *code = engine.WorldToPixelY(row, value);
  return (*code & kOutsideYNotFinite) == 0;
}

}  // namespace

std::string BuildShadeText(const std::string& lower, const std::string& upper, const std::string& xMin,
                           const std::string& xMax) {
  std::string text = "{";
  if (!lower.empty()) text += lower + ",";
  if (!upper.empty()) text += upper + "}";
  if (!xMin.empty()) {
    text += "|" + xMin + "<x";
    if (!xMax.empty()) text += "<" + xMax;
  }
  return text.size() == 1 ? std::string() : text;
}

ShadePreview ShadeLineStylePreview(int32_t style) {
  ShadePreview p{};
  const int right = style == 6 ? 63 : 65;  // the thin preview's frame sits two columns further left
  for (int row : {0, 1, 7, 8}) {
    SetRun(p, row, 0, 2);
    SetRun(p, row, right, right + 2);
  }
  for (int row = 2; row <= 6; ++row) {
    SetRun(p, row, 0, 1);
    SetRun(p, row, right + 1, right + 2);
  }
  switch (style) {
    case 1:
      for (int row = 2; row <= 6; ++row) SetRun(p, row, 4, 63);
      break;
    case 2: {
      static const int kDashes[][2] = {{4, 8}, {13, 19}, {24, 30}, {35, 41}, {46, 52}, {58, 63}};
      for (int row = 3; row <= 5; ++row)
        for (const auto& dash : kDashes) SetRun(p, row, dash[0], dash[1]);
      break;
    }
    case 5:
      for (int row = 3; row <= 5; ++row)
        for (int start = 5; start <= 59; start += 6) SetRun(p, row, start, start + 2);
      break;
    case 6: SetRun(p, 4, 4, 61); break;
    default:
      for (int row = 3; row <= 5; ++row) SetRun(p, row, 4, 63);
  }
  return p;
}

PegBitmap* SelectShadeLineStyle(int32_t style, uint16_t colour) {
  // The five kinds: thick, broken, dotted, thin and normal.
  struct Kept {
    ShadePreview rows{};
    PegBitmap bitmap{};
  };
  static Kept kept[5];
  const int kind = style == 1 ? 0 : style == 2 ? 1 : style == 5 ? 2 : style == 6 ? 3 : 4;
  Kept& k = kept[kind];
  if (k.bitmap.data == nullptr) {
    k.rows = ShadeLineStylePreview(style);
    k.bitmap.flags = 0;
    k.bitmap.bits_per_pixel = 1;
    k.bitmap.width = kShadePreviewWidth;
    k.bitmap.height = kShadePreviewHeight;
    k.bitmap.data = k.rows.data();
  }
  k.bitmap.transparent = colour;
  return &k.bitmap;
}

bool ShadePreviewPixel(const ShadePreview& preview, int column, int row) {
  if (column < 0 || column >= kShadePreviewWidth || row < 0 || row >= kShadePreviewHeight) return false;
  return (preview[row * kShadePreviewStride + column / 8] & (0x80 >> (column % 8))) != 0;
}

uint32_t DrawShadeForProgram(GraphWindow& window, const std::string& lower, const std::string& upper,
                             const std::string& xMin, const std::string& xMax, uint16_t colour) {
  std::string lowTokens, highTokens;
  if (!Tokens(lower, &lowTokens) || !Tokens(upper, &highTokens)) return kInvalidSyntax;
  OBCD low{}, high{};
  if (!xMin.empty() && !BcdFromText(xMin, &low)) return kInvalidSyntax;
  if (!xMax.empty() && !BcdFromText(xMax, &high)) return kInvalidSyntax;
  return DrawShadeBetween(window, lowTokens, highTokens, xMin.empty() ? nullptr : &low,
                          xMax.empty() ? nullptr : &high, colour);
}

uint32_t DrawShadeBetween(GraphWindow& window, const std::string& lowTokens, const std::string& highTokens,
                          const OBCD* xMin, const OBCD* xMax, uint16_t colour) {
  GraphPlotEngine* engine = window.Engine();
  if (engine == nullptr) return kInvalidSyntax;
  const uint32_t code = FillShadeColumns(*engine, lowTokens, highTokens, xMin, xMax, colour, false, kShadeFillSolid);
  // The Draw Shade layer is composed from now on.
  if (GraphBitmapWindow* bitmap = window.BitmapWindow()) {
    bitmap->SetShown(GraphBitmapWindow::kShown7, true);
    bitmap->Draw();
  }
  return code;
}

uint32_t FillShadeColumns(GraphPlotEngine& engineRef, const std::string& lowTokens, const std::string& highTokens,
                          const OBCD* xMin, const OBCD* xMax, uint16_t colour, bool layerMapping,
                          int32_t fillStyle) {
  GraphPlotEngine* engine = &engineRef;
  const PlotArea area = engine->Area();  // the plot rows, before the switch to the layers
  int32_t first = area.left, last = area.right;
  // The interval's ends as columns: wholly left or right of the view draws
  // nothing; an end beyond an edge starts or stops at that edge.
  if (xMax != nullptr) {
    const uint32_t code = engine->WorldToPixelX(&last, *xMax);
    if ((code & kOutsideLeft) != 0) return 0;
    if (code != 0) last = area.right;
  }
  if (xMin != nullptr) {
    const uint32_t code = engine->WorldToPixelX(&first, *xMin);
    if ((code & kOutsideRight) != 0) return 0;
    if (code != 0) first = area.left;
  }
  // After a sideways scroll only the strip of new columns is filled, as
  // the curves are swept.
  if ((engine->DrawingFlags() & kDrawStrip) != 0) {
    if ((engine->DrawingFlags() & kDrawStripRight) != 0) first = std::max(first, area.right - kShadeStripWidth);
    else last = std::min(last, area.left + kShadeStripWidth);
  }
  // The columns' spans found in plot rows first, then written into the
  // Draw Shade layer with the plot area switched to the layers.
  struct Span {
    int32_t column, top, bottom;
  };
  std::vector<Span> spans;
  uint32_t failure = 0;
  for (int32_t column = first; column <= last && failure == 0; ++column) {
    OBCD x{};
    engine->PixelToWorldX(&x, static_cast<uint16_t>(column));
    int32_t lowRow = 0, highRow = 0;
    uint32_t lowCode = 0, highCode = 0;
    const bool low = ValueRow(*engine, lowTokens, x, &lowRow, &lowCode, &failure);
    const bool high = low && ValueRow(*engine, highTokens, x, &highRow, &highCode, &failure);
    // The kernel's heap is dropped after every column, as the sweeps do, so
    // that a long fill never runs out of it.
    CasHeapReset();
    if (!low || !high) continue;
    // Rows grow downwards: the lower curve below the upper one on the
    // screen, each clamped to the edge it lies beyond.
    if ((lowCode & kOutsideAbove) != 0 || (highCode & kOutsideBelow) != 0) continue;
    if ((lowCode & kOutsideBelow) != 0) lowRow = area.bottom;
    if ((highCode & kOutsideAbove) != 0) highRow = area.top;
    if (lowRow > highRow) spans.push_back(Span{column, highRow, lowRow});
  }
  if (failure != 0) return failure;
  // Outside a redraw the rows move into the layers (by the half-height
  // offset) with the plot area switched to them for the writing.
  const bool full = GraphWindowIsFullHeight(engine->Window());
  const int32_t offset = layerMapping || full ? 0 : HalfLayoutRowOffset();
  const uint32_t target = engine->DrawTarget();
  if (!layerMapping) engine->SetPlotArea(true);
  engine->SetDrawTarget(kShadeLayer);
  for (const Span& span : spans)
    for (int32_t row = span.top; row <= span.bottom; ++row)
      if (fillStyle != kShadeFillCheckerboard || ((span.column + row + offset) & 1) != 0)
        engine->PlotPixel(span.column, row + offset, colour);
  engine->SetDrawTarget(target);
  if (!layerMapping) engine->SetPlotArea(full);
  return failure;
}

uint32_t RunDrawShadeCommand(GraphWindow& window) {
  std::string texts[4];
  int8_t style = 0;
  uint16_t colour = kGraphBlue;
  for (;;) {
    if (RunDrawShadeDialog(texts, &style, &colour) != kDialogOk) return 1;
    // Both texts checked before anything is stored, so a pop-up opened
    // again after an error leaves no function behind.
    std::string tokens;
    if (!texts[0].empty() && Tokens(texts[0], &tokens) && Tokens(texts[1], &tokens)) break;
    shell::ShowErrorBox(static_cast<int32_t>(kInvalidSyntax), 0);
  }
  const int32_t number = FreeFunctionNumber();
  if (number == 0) {
    shell::ShowErrorBox(kTooManyPlots, 0);
    return static_cast<uint32_t>(kTooManyPlots);
  }
  const std::string text = BuildShadeText(texts[0], texts[1], texts[2], texts[3]);
  if (const int32_t code = StoreGraphFunctionText(number, kShadeFunctionType, text.c_str(), nullptr, colour, 1)) {
    shell::ShowErrorBox(code, 0);
    return static_cast<uint32_t>(code);
  }
  NotifyGraphFunctionsChanged(1);
  const uint32_t code = DrawShadeForProgram(window, texts[0], texts[1], texts[2], texts[3], colour);
  if (code != 0) {
    shell::ShowErrorBox(static_cast<int32_t>(code), 0);
    return code;
  }
  window.SetLastDrawCommand(kCmdDrawSheet);
  return 0;
}

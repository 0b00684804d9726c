// The Draw Shade graphs of the graph table (type 3199, flags 0xA008: the
// text "{lower,upper}|xmin<x<xmax"): both curves drawn as a list function of
// x, the region between them filled column by column into the Draw Shade
// layer over the interval, on every redraw of the graphs.
#include <string>
#include <vector>

#include "algebra/core/input/input_preparation.h"
#include "numbers/obcd_values.h"
#include "plot/graphwindow/graph_bitmap_window.h"
#include "plot/graphwindow/engine/graph_data_graphs.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/graph_window.h"
#include "plot/graphwindow/engine/plot_graph_record.h"
#include "plot/graphwindow/point/graph_point_evaluation.h"
#include "plot/graphwindow/sketch/graph_draw_shade.h"

namespace {

constexpr uint32_t kShadeSyntax = 2;
constexpr uint32_t kListFunctionOfX = 0x2108;

// The parts of a shade text split at the separators outside brackets
// (two-byte tokens stepped over whole).
std::vector<std::string> SplitOutside(const std::string& text, char separator) {
  std::vector<std::string> parts(1);
  int depth = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (CasIsTokenLead(static_cast<uint8_t>(c)) && i + 1 < text.size()) {
      parts.back() += text.substr(i, 2);
      ++i;
      continue;
    }
    if (c == '(' || c == '{' || c == '[') ++depth;
    if (c == ')' || c == '}' || c == ']') --depth;
    if (c == separator && depth == 0) {
      parts.emplace_back();
      continue;
    }
    parts.back() += c;
  }
  return parts;
}

struct ShadeParts {
  std::string list, lower, upper, xMin, xMax;
};

bool ParseShadeText(const std::string& text, ShadeParts* out) {
  const std::vector<std::string> halves = SplitOutside(text, '|');
  if (halves.size() > 2) return false;
  out->list = halves[0];
  const std::string& list = out->list;
  if (list.size() < 5 || list.front() != '{' || list.back() != '}') return false;
  const std::vector<std::string> curves = SplitOutside(list.substr(1, list.size() - 2), ',');
  if (curves.size() != 2 || curves[0].empty() || curves[1].empty()) return false;
  out->lower = curves[0];
  out->upper = curves[1];
  if (halves.size() == 1) return true;
  // "xmin<x" or "xmin<x<xmax".
  const std::vector<std::string> bounds = SplitOutside(halves[1], '<');
  if (bounds.size() < 2 || bounds.size() > 3 || bounds[1] != "x" || bounds[0].empty()) return false;
  out->xMin = bounds[0];
  if (bounds.size() == 3) {
    if (bounds[2].empty()) return false;
    out->xMax = bounds[2];
  }
  return true;
}

uint32_t Bound(const std::string& tokens, OBCD* out) {
  return EvaluateGraphText(tokens, "x", ObcdZero(), 0, out);
}

}  // namespace

uint32_t PlotTwoValuedGraph(GraphPlotEngine& engine, int32_t graph) {
  PlotGraphRecord* record = engine.MutableGraph(graph);
  if (record == nullptr) return 0;
  ShadeParts parts;
  if (!ParseShadeText(record->text, &parts)) return kShadeSyntax;
  // The two curves: the record swapped for its list for the sweep.
  const std::string text = record->text;
  const uint32_t flags = record->typeFlags;
  record->text = parts.list;
  record->typeFlags = kListFunctionOfX;
  uint32_t code = engine.PlotYFunction(graph);
  record = engine.MutableGraph(graph);
  if (record != nullptr) {
    record->text = text;
    record->typeFlags = flags;
  }
  if (code != 0 || (engine.DrawingFlags() & kDrawMeasuring) != 0) return code;
  OBCD low{}, high{};
  if (!parts.xMin.empty() && (code = Bound(parts.xMin, &low)) != 0) return code;
  if (!parts.xMax.empty() && (code = Bound(parts.xMax, &high)) != 0) return code;
  code = FillShadeColumns(engine, parts.lower, parts.upper, parts.xMin.empty() ? nullptr : &low,
                          parts.xMax.empty() ? nullptr : &high, record != nullptr ? record->colour : 0, true,
                          kShadeFillSolid);
  if (GraphWindow* window = engine.Window())
    if (GraphBitmapWindow* bitmap = window->BitmapWindow()) bitmap->SetShown(GraphBitmapWindow::kShown7, true);
  return code;
}

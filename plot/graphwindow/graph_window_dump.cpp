#include "plot/graphwindow/graph_window_dump.h"

#include <cstdlib>
#include <memory>

#include "framework/controls/qv_resizable_line_edit.h"
#include "guikit/widgets/sliders/qv_float_slider_window.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "mathml/unicode_converter.h"
#include "numbers/obcd_text.h"
#include "numbers/obcd_values.h"
#include "plot/graphwindow/cursor/graph_cursor_modes.h"
#include "plot/graphwindow/graph_bitmap_window.h"
#include "plot/graphwindow/engine/graph_layer_pixels.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/engine/graph_point_state.h"
#include "plot/graphwindow/point/graph_analysis_ops.h"
#include "plot/graphwindow/point/graph_point_evaluation.h"
#include "plot/graphwindow/graph_window.h"
#include "plot/graphwindow/engine/graph_window_access.h"
#include "plot/graphwindow/picture/graph_picture.h"
#include "plot/graphwindow/sketch/graph_draw_shade.h"
#include "plot/graphwindow/sketch/graph_sketch_draws.h"
#include "plot/graphwindow/variants/graph_window_variants.h"
#include "storage/flash/flash_text.h"
#include "storage/objects/qv_string.h"

GraphWindow* GraphWindowHolding(PegThing* thing) {
  for (PegThing* t = thing; t != nullptr; t = t->parent)
    if (t->type_code == kGraphWindowKind) return static_cast<GraphWindow*>(t);
  return nullptr;
}

namespace {

// A field's calculator text as the dump prints it: UTF-8, \xHH for a
// character without a Unicode value.
std::string Shown(const char* text) { return Utf8FromCalcTextEscaped(text != nullptr ? text : ""); }

}  // namespace

void DumpGraphWindow(const GraphWindow& window, std::FILE* out) {
  const GraphPlotEngine* engine = window.Engine();
  std::fprintf(out, "graph kind=%u state=%d layout=%s draw=%u graphs=%d\n", window.WindowKind(), window.StateCode(),
               window.IsFullHeight() ? "full" : "half", window.LastDrawCommand(),
               engine != nullptr ? engine->GraphCount() : 0);
  ViewWindowRecord record;
  LoadViewWindowVariables(record);
  std::string line = "view";
  for (auto field : kViewWindowFields) {
    char text[48];
    BcdToText(&(record.*field), text, sizeof text);
    line += std::string(" ") + text;
  }
  std::fprintf(out, "%s\n", line.c_str());
  for (int32_t i = 0; engine != nullptr && i < engine->GraphCount(); ++i) {
    const PlotGraphRecord* g = engine->Graph(i);
    std::fprintf(out, "record %d 0x%X 0x%04X\n", g->number, g->typeFlags, g->colour);
  }
  DumpStatGraphRecords(window, out);
  if (const GraphPointState* point = engine != nullptr ? engine->Point() : nullptr) {
    char x[48], y[48];
    BcdToText(&point->x, x, sizeof x);
    BcdToText(&point->y, y, sizeof y);
    std::fprintf(out, "point %s %s\n", x, y);
    std::fprintf(out, "cursor %d %d\n", point->column, point->row);
    // The graph pair being chosen (G-Solve, Inverse): index and element of
    // the first and the candidate second graph.
    if (window.StateCode() == kStateSelecting)
      std::fprintf(out, "selection %d %d %d %d\n", point->selection[0], point->selection[1], point->selection[2],
                   point->selection[3]);
  }
  std::fprintf(out, "marks %d\n", engine != nullptr ? engine->ResultMarkCount() : 0);
  if (engine != nullptr) {
    char area[48];
    BcdToText(&engine->AreaValue(), area, sizeof area);
    std::fprintf(out, "area %s\n", area);
  }
  // The sketch prompt field (0), the value fields (1 to 4, the fourth the
  // wide one with a command's title) and the title boxes that are shown.
  const PegPrompt* fields[5] = {window.ExtraField(), window.ValueField(0), window.ValueField(1), window.ValueField(2),
                                window.ValueField(3)};
  for (int i = 0; i < 5; ++i)
    if (fields[i] != nullptr)
      std::fprintf(out, "field %d %s\n", i, Shown(fields[i]->DataGet()).c_str());
  for (int i = 0; i < 2; ++i)
    if (const PegPrompt* box = window.TitleBox(i))
      std::fprintf(out, "title %s\n", Shown(box->DataGet()).c_str());
  // The conics graph window: its enabled G-Solve items by command.
  if (const auto* conics = dynamic_cast<const ConicsGraphWindow*>(&window)) {
    std::string gsolve = "gsolve";
    for (uint32_t command : conics->EnabledGSolveCommands()) gsolve += " " + std::to_string(command);
    std::fprintf(out, "%s\n", gsolve.c_str());
  }
  // Dynamic Graph's two values while it runs, Modify's selection.
  if (window.StateCode() == 29 && engine != nullptr && engine->Point() != nullptr) {
    char w[48], h[48];
    BcdToText(&engine->Point()->x, w, sizeof w);
    BcdToText(&engine->Point()->y, h, sizeof h);
    std::fprintf(out, "dynamic W=%s H=%s\n", w, h);
  }
  if (window.StateCode() == 30 && window.TextLine() != nullptr) {
    QVResizableLineEdit* line = window.TextLine();
    const bool selected = line->HasSelection() != 0;
    std::fprintf(out, "modify %d %d\n", selected ? line->GetSelectionStart() : 0,
                 selected ? line->GetSelectionEnd() : 0);
  }
  // The prompt label at the bottom-left of the plot area ("Lower", "Upper"
  // while an integral's bounds are traced).
  if (const PegPrompt* prompt = window.ExtraField(); prompt != nullptr && prompt->DataGet() != nullptr && *prompt->DataGet())
    std::fprintf(out, "prompt %s\n", Shown(prompt->DataGet()).c_str());
  QVString text;
  if (window.TextLine() != nullptr) window.TextLine()->GetText(text);
  std::fprintf(out, "text %s\n", Shown(text.Text()).c_str());
  // The background picture while one is shown: its path and fade level.
  if (window.HasPicture()) {
    std::string path;
    NarrowText(window.PicturePath().c_str(), window.PicturePath().size() + 1, path);
    std::fprintf(out, "picture %s %u\n", path.c_str(), window.FadeLevel());
  }
  // The Fade I/O slider while it is open in the toolbar: the fade level.
  if (window.FadeSlider() != nullptr) std::fprintf(out, "fadeslider %u\n", window.FadeLevel());
  // The Dynamic Graph slider rows while its window is shown.
  if (const QVFloatSliderWindowMain* sliders = window.SliderWindow(); sliders != nullptr && sliders->IsShown())
    sliders->DumpRows(out);
}

bool DumpGraphLayerPixel(const GraphWindow& window, const std::string& layer, int column, int row, std::FILE* out) {
  int index = -1;
  if (layer.size() == 1 && layer[0] >= '0' && layer[0] <= '7') index = layer[0] - '0';
  else if (layer == "E") index = GraphBitmapWindow::kLayerE;
  else if (layer == "blink") index = GraphBitmapWindow::kLayerBlink;
  const GraphBitmapWindow* bitmap = window.BitmapWindow();
  if (index < 0 || bitmap == nullptr) return false;
  std::fprintf(out, "pixel %s %d %d 0x%04X\n", layer.c_str(), column, row,
               ReadLayerPixel(column, row, bitmap->LayerBytes(index)));
  return true;
}

namespace {

bool ReadNumber(const std::string& word, OBCD* out) { return BcdFromText(word, out); }

bool ReadColour(const std::string& word, uint16_t* colour) {
  char* end = nullptr;
  const unsigned long value = std::strtoul(word.c_str(), &end, 0);
  if (word.empty() || *end != 0 || value > 0xFFFF) return false;
  *colour = static_cast<uint16_t>(value);
  return true;
}

// The sketches as the entry dialogs' OK runs them (reported outside), and
// the Program's Plot: "line X1 Y1 X2 Y2 C", "circle X Y R C", "vertical X C",
// "horizontal Y C", "distance X1 Y1 X2 Y2", "plot X Y C", and Draw Shade
// "shade LOWER UPPER XMIN XMAX"; false when the
// line is none of them.
bool RunSketchEngineLine(GraphWindow& window, const std::vector<std::string>& args, std::FILE* out) {
  OBCD v[4]{};
  uint16_t colour = 0;
  auto numbers = [&](size_t count) {
    for (size_t i = 0; i < count; ++i)
      if (!ReadNumber(args[i + 1], &v[i])) return false;
    return true;
  };
  auto sketch = [&](size_t count, bool coloured) {
    return args.size() == count + 1 + (coloured ? 1 : 0) && numbers(count) &&
           (!coloured || ReadColour(args[count + 1], &colour));
  };
  uint32_t code = 0;
  if (args[0] == "line" && sketch(4, true)) code = SketchLineAt(v[0], v[1], v[2], v[3], window, colour, true, false, false);
  else if (args[0] == "circle" && sketch(3, true)) code = SketchCircleAt(v[0], v[1], v[2], window, colour, true);
  else if (args[0] == "vertical" && sketch(1, true)) code = SketchVerticalAt(v[0], window, colour, true);
  else if (args[0] == "horizontal" && sketch(1, true)) code = SketchHorizontalAt(v[0], window, colour, true);
  else if (args[0] == "distance" && sketch(4, false)) code = SketchDistanceAt(v[0], v[1], v[2], v[3], window);
  else if (args[0] == "plot" && sketch(2, true)) code = ProgramPlot(v[0], v[1], colour, window);
  else if (args[0] == "shade" && args.size() == 5)
    code = DrawShadeForProgram(window, args[1], args[2], args[3], args[4], GetGraphCursorColor());
  else return false;
  std::fprintf(out, "code=%u\n", code);
  return true;
}

bool ReadGraph(const GraphPlotEngine& engine, const std::string& word, int32_t* index) {
  char* end = nullptr;
  const long n = std::strtol(word.c_str(), &end, 10);
  if (word.empty() || *end != 0 || n < 1 || n > engine.GraphCount()) return false;
  *index = static_cast<int32_t>(n - 1);
  return true;
}

// An integral command with both bounds handed over as its bound selection
// hands them: typed bounds as the point's last result and search position
// in the second-bound state, picked roots or intersections through
// FinishIntegral; the command's title shown after a finished integral.
uint32_t RunIntegralCommand(GraphPlotEngine& engine, uint32_t command, int32_t graph, const OBCD& lower,
                            const OBCD& upper) {
  const PlotGraphRecord* record = engine.Graph(graph);
  auto point = std::make_unique<GraphPointState>();
  point->command = command == 3069 ? 3071 : command == 3074 ? 3076 : command;
  point->graph = point->analysedGraph = graph;
  point->graphFlags = record->typeFlags;
  point->displayKind = record->displayKind;
  if (command == 3216) point->secondGraph = engine.NextFunctionOfX(graph);
  if (command == 3216 && point->secondGraph < 0) return 1;
  point->rate1 = lower;
  point->rate2 = upper;
  engine.SetPoint(std::move(point));
  uint32_t code = 0;
  if (command == 3213 || command == 3216) {
    const int32_t kind = command == 3216 ? 2 : 1;
    engine.FinishIntegral(lower, kind);
    code = engine.FinishIntegral(upper, kind);
  } else {
    code = engine.ShadeAndIntegrate(graph);
  }
  if (code == 5) engine.ShowCommandTitle(command);
  return code;
}

}  // namespace

bool RunGraphEngineLine(GraphWindow& window, const std::vector<std::string>& args, std::FILE* out) {
  GraphPlotEngine* engine = window.Engine();
  if (engine == nullptr || args.empty()) return false;
  // A conic equation drawn, and the Program's picture commands (the name
  // in the root folder).
  if (args[0] == "conic" && args.size() >= 2) {
    std::string text = args[1];
    for (size_t i = 2; i < args.size(); ++i) text += " " + args[i];
    std::fprintf(out, "code=%u\n", window.DrawConicGraph(text.c_str()));
    return true;
  }
  if ((args[0] == "storepict" || args[0] == "rclpict") && args.size() == 2) {
    const uint32_t code = args[0] == "storepict"
                              ? static_cast<uint32_t>(StorePictureForProgram("", args[1].c_str(), &window))
                              : LoadGraphPictureForProgram("", args[1].c_str(), &window);
    std::fprintf(out, "code=%u\n", code);
    return true;
  }
  if (args[0] == "clearpict" && args.size() == 1) {
    ClearGraphPictureForProgram();
    std::fprintf(out, "code=0\n");
    return true;
  }
  if (RunSketchEngineLine(window, args, out)) return true;
  int32_t graph = 0;
  OBCD x{}, y{};
  if (args[0] == "eval" && args.size() == 3 && ReadGraph(*engine, args[1], &graph) && ReadNumber(args[2], &x)) {
    OBCD value{};
    const uint32_t code = engine->EvaluateGraphAt(*engine->MutableGraph(graph), &value, x, 0, 0, 0);
    char text[48];
    BcdToText(&value, text, sizeof text);
    std::fprintf(out, "code=%u value=%s\n", code, text);
    return true;
  }
  if (args[0] == "first" && args.size() == 2 && ReadGraph(*engine, args[1], &graph)) {
    PegPoint pixel{};
    uint32_t outside = 0;
    const int32_t code = engine->FindFirstVisiblePoint(&pixel, &outside, graph, 0);
    std::fprintf(out, "code=%d column=%d row=%d outside=%u\n", code, pixel.x, pixel.y, outside);
    return true;
  }
  if (args[0] == "point" && args.size() == 3 && ReadGraph(*engine, args[1], &graph) && ReadNumber(args[2], &x)) {
    std::fprintf(out, "code=%u\n", engine->StartPointAt(graph, x));
    return true;
  }
  if (args[0] == "curve" && args.size() == 3 && ReadGraph(*engine, args[1], &graph) && ReadNumber(args[2], &x)) {
    OBCD r{};
    const OBCD t = x;
    const uint32_t code = EvaluateRecordCurvePoint(*engine->Graph(graph), t, 0, &x, &y, &r);
    char xt[48], yt[48];
    BcdToText(&x, xt, sizeof xt);
    BcdToText(&y, yt, sizeof yt);
    std::fprintf(out, "code=%u x=%s y=%s\n", code, xt, yt);
    return true;
  }
  if (args[0] == "slope" && args.size() == 3 && ReadGraph(*engine, args[1], &graph) && ReadNumber(args[2], &x)) {
    uint32_t code = engine->StartPointAt(graph, x);
    GraphPointState* point = engine->Point();
    if (code == 0 && point != nullptr) {
      const uint32_t flags = engine->Graph(graph)->typeFlags;
      code = (flags & kGraphParametric) != 0 ? engine->SlopeOfParametricCurveAt(*point, graph, point->element)
             : (flags & kGraphPolar) != 0    ? engine->SlopeOfPolarCurveAt(*point, graph, point->element)
                                             : engine->SlopeOfFunctionAt(*point, graph, point->element);
    }
    char text[48] = "undef";
    if (code == 0 && point != nullptr) BcdToText(&point->slope, text, sizeof text);
    std::fprintf(out, "code=%u slope=%s\n", code, text);
    return true;
  }
  if (args[0] == "integral" && args.size() == 4 && ReadGraph(*engine, args[1], &graph) && ReadNumber(args[2], &x) &&
      ReadNumber(args[3], &y)) {
    OBCD value{};
    const uint32_t code = IntegrateNumerically(engine->Graph(graph)->text, x, y, &value);
    char text[48];
    BcdToText(&value, text, sizeof text);
    std::fprintf(out, "code=%u value=%s\n", code, text);
    return true;
  }
  if (args[0] == "integral" && args.size() == 5 && ReadGraph(*engine, args[2], &graph) && ReadNumber(args[3], &x) &&
      ReadNumber(args[4], &y)) {
    char* end = nullptr;
    const long command = std::strtol(args[1].c_str(), &end, 10);
    if (*end != 0 || (command != 3069 && command != 3074 && command != 3213 && command != 3216)) return false;
    std::fprintf(out, "code=%u\n", RunIntegralCommand(*engine, static_cast<uint32_t>(command), graph, x, y));
    return true;
  }
  if (args[0] == "solve" && (args.size() == 3 || args.size() == 4) && ReadGraph(*engine, args[2], &graph)) {
    char* end = nullptr;
    const long command = std::strtol(args[1].c_str(), &end, 10);
    long key = 0;
    if (*end != 0) return false;
    if (args.size() == 4) {
      key = std::strtol(args[3].c_str(), &end, 10);
      if (*end != 0 || (key != 608 && key != 609)) return false;
    }
    std::fprintf(out, "code=%u\n", engine->RunGSolveStep(static_cast<uint32_t>(command), graph,
                                                         static_cast<uint16_t>(key), ObcdZero()));
    return true;
  }
  int32_t second = 0;
  if (args[0] == "area" && args.size() == 5 && ReadGraph(*engine, args[1], &graph) &&
      ReadGraph(*engine, args[2], &second) && ReadNumber(args[3], &x) && ReadNumber(args[4], &y)) {
    std::fprintf(out, "code=%u\n", engine->ShowIntegralResult(x, y, graph, second));
    return true;
  }
  if (args[0] == "mark" && args.size() == 3 && ReadNumber(args[1], &x) && ReadNumber(args[2], &y)) {
    GraphPointState mark = engine->Point() != nullptr ? *engine->Point() : GraphPointState{};
    mark.x = x;
    mark.y = y;
    const uint32_t code = engine->WorldToPixelX(&mark.column, x) | engine->WorldToPixelY(&mark.row, y);
    mark.outsideCode = static_cast<int32_t>(code);
    std::fprintf(out, "code=%d\n", engine->AddResultMark(mark));
    return true;
  }
  return false;
}

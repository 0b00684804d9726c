// The conic analysis of the conics graph window: a G-Solve command starts
// it on the first conic record (its point state holds the command, the
// record, the current result in chosen and the number of results in
// secondElement); the left and right keys step through the results, each
// step computing the whole command again; EXE keeps a point as a result
// mark. Points go to xc and yc with the cursor, values to the first value
// field, lines are sketched with their text in the message line, and the
// asymptotes get their box.
#include <memory>
#include <string>

#include "framework/controls/qv_resizable_line_edit.h"
#include "numbers/obcd.h"
#include "numbers/obcd_text.h"
#include "numbers/obcd_values.h"
#include "numbers/rounding.h"
#include "algebra/core/output/number_text.h"
#include "plot/graphwindow/graph_app_services.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/engine/graph_point_state.h"
#include "plot/graphwindow/point/graph_point_evaluation.h"
#include "plot/graphwindow/sketch/graph_sketch_draws.h"
#include "plot/graphwindow/variants/conics_graph_services.h"
#include "plot/graphwindow/variants/graph_window_variants.h"
#include "system/busy_state.h"
#include "system/messages.h"

namespace {

constexpr uint16_t kConicsKeyRefresh = 602, kConicsKeyExe = 13, kConicsKeyClearAnalysis = 27, kConicsKeyLeft = 608, kConicsKeyRight = 609;
constexpr uint32_t kConicsYCal = 3066, kConicsXCal = 3067;
constexpr int32_t kConicsAnalysisNotFound = 21;
constexpr int32_t kEnterValue = 86, kXValue = 157, kYValue = 158;
constexpr int kValueDigits = 9;
// The single value field (field A alone).
constexpr uint16_t kValueFieldKind = 18;
// The asymptote box: its horizontal and vertical edges (kinds 11 and 12)
// and the edges of the turned hyperbola's box.
constexpr uint16_t kBoxColourAcross = 0x8410, kBoxColourUp = 0x4208, kBoxColourTurned = 0xF81F;

bool IsValueOrLineCommand(uint32_t c) { return c == 3078 || c == 3079 || c == 3080 || c == 3082 || c == 3083 || c == 3084; }

const char* ValueName(uint32_t c) { return c == 3078 ? "e=" : c == 3080 ? "r=" : "L="; }

std::string ConicValueText(const OBCD& value) {
  OBCD v = value;
  if (BcdClassify(&v) == kBcdClassFinite) BcdRoundSignificant(&v, kValueDigits);
  char text[64] = {};
  ObcdToTextNormal(&v, text, 1);
  return text;
}

void DrawAsymptoteBox(GraphWindow& window, const ConicAnalysisAnswer& a) {
  GraphPlotEngine& engine = *window.Engine();
  if (a.boxX.size() != 4 || a.boxY.size() != 4) return;
  auto outside = [&](int i) {
    int32_t column = 0, row = 0;
    return (engine.WorldToPixelX(&column, a.boxX[i]) | engine.WorldToPixelY(&row, a.boxY[i])) != 0;
  };
  if (a.boxWhole) {
    for (int i = 0; i < 4; ++i)
      if (outside(i)) return;
  }
  for (int i = 0; i < 4; ++i) {
    const int j = (i + 1) % 4;
    if (!a.boxWhole && (outside(i) || outside(j))) continue;
    const uint16_t colour = !a.boxWhole ? kBoxColourTurned : i % 2 == 0 ? kBoxColourAcross : kBoxColourUp;
    SketchLineAt(a.boxX[i], a.boxY[i], a.boxX[j], a.boxY[j], window, colour, false, false, false);
  }
}

void ShowConicPoint(GraphWindow& window, GraphPointState& point) {
  GraphPlotEngine& engine = *window.Engine();
  int32_t column = 0, row = 0;
  const uint32_t codes = engine.WorldToPixelX(&column, point.x) | engine.WorldToPixelY(&row, point.y);
  point.column = column;
  point.row = row;
  point.outsideCode = static_cast<int32_t>(codes);
  engine.ShowGraphCursor(0);
  engine.PlaceAuxiliaryLines();
  engine.ShowPointCoordinates();
}

// The command computed for the current result and shown: 0, 1 after a
// failed classification, 2 after "Not Found".
int32_t ComputeConicResult(GraphWindow& window, uint16_t colour) {
  GraphPlotEngine& engine = *window.Engine();
  GraphPointState& point = *engine.Point();
  shell::BusyBegin();
  const OBCD typed = point.command == kConicsYCal ? point.x : point.y;
  const bool cal = point.command == kConicsYCal || point.command == kConicsXCal;
  const ViewWindowRecord& view = engine.ViewWindow();
  ConicAnalysisAnswer answer;
  const int32_t code = ConicsServices().compute(window.ConicEquation(), point.command, static_cast<int32_t>(point.chosen),
                                                cal ? &typed : nullptr, view.xmin, view.xmax, &answer);
  if (code == kConicsAnalysisNotFound) {
    shell::ShowErrorBox(kConicsAnalysisNotFound, 0);
    return 2;
  }
  if (code != 0) {
    shell::ShowErrorBox(code, 0);
    return 1;
  }
  point.secondElement = answer.count;
  const bool coordinates = (engine.AxisFlags() & kAxisCoordinates) != 0;
  if (answer.kind == ConicAnalysisAnswer::kPoint) {
    point.x = answer.x;
    point.y = answer.y;
    WriteCursorVariable(kCursorX, point.x);
    WriteCursorVariable(kCursorY, point.y);
    engine.ShowAnalysisResult(point);
    ShowConicPoint(window, point);
    return 0;
  }
  if ((engine.AxisFlags() & kAxisFormula) != 0) engine.ShowGraphFormula(point.graph);
  if (answer.kind == ConicAnalysisAnswer::kValue) {
    point.x = answer.x;
    if (coordinates) {
      GraphPointState shown = point;
      shown.displayKind = kValueFieldKind;
      engine.CreateValueFields(shown);
      window.ShowValueField(0, PegRect{}, (ValueName(point.command) + ConicValueText(point.x)).c_str(), kGraphValueFieldId);
    }
    engine.ShowCommandTitle(point.command);
    return 0;
  }
  for (const ConicAnalysisLine& line : answer.lines) {
    if (line.type == 520) SketchVerticalAt(line.first, window, colour, false);
    else SketchLineAt(view.xmin, line.first, view.xmax, line.second, window, colour, false, false, false);
  }
  DrawAsymptoteBox(window, answer);
  if (coordinates && window.TextLine() != nullptr) {
    window.TextLine()->SetText(answer.text.c_str());
    window.TextLine()->Invalidate();
    window.TextLine()->Draw();
  }
  engine.ShowCommandTitle(point.command);
  return 0;
}

}  // namespace

int32_t ConicsAnalysis(GraphWindow& window, uint32_t command, uint16_t key, uint16_t colour) {
  GraphPlotEngine* engine = window.Engine();
  if (engine == nullptr) return 2;
  if (command != 0) {
    int32_t conic = -1;
    for (int32_t i = 0; i < engine->GraphCount() && conic < 0; ++i)
      if ((engine->Graph(i)->typeFlags & kGraphConic) != 0) conic = i;
    // No conic drawn (the menu offers nothing then): the analysis ends.
    if (conic < 0) return 2;
    const PlotGraphRecord* record = engine->Graph(conic);
    auto point = std::make_unique<GraphPointState>();
    point->command = command;
    point->graph = point->analysedGraph = conic;
    point->graphFlags = record->typeFlags;
    point->displayKind = record->displayKind;
    point->chosen = 0;
    point->secondElement = 1;
    if (command == kConicsYCal || command == kConicsXCal) {
      OBCD value = ObcdFromInt(0);
      const std::string title = shell::MessageTextOr(kEnterValue, "Enter Value");
      const std::string label = shell::MessageTextOr(command == kConicsYCal ? kXValue : kYValue,
                                                     command == kConicsYCal ? "x-value:" : "y-value:");
      if (RunGraphInputNumbers(title.c_str(), label.c_str(), &value, nullptr, nullptr, 0, 0, 0) != kButtonOk) return 2;
      (command == kConicsYCal ? point->x : point->y) = value;
    }
    engine->SetPoint(std::move(point));
    return ComputeConicResult(window, colour);
  }
  GraphPointState* point = engine->Point();
  if (point == nullptr) return 0;
  switch (key) {
    case kConicsKeyRefresh:
      if (point->secondElement != 0) ShowConicPoint(window, *point);
      return 0;
    case kConicsKeyExe:
      if (!IsValueOrLineCommand(point->command) && engine->AddResultMark(*point) == 0) window.DrawResultMarks();
      return 0;
    case kConicsKeyClearAnalysis:
      return 2;
    case kConicsKeyLeft:
    case kConicsKeyRight: {
      const int32_t count = point->secondElement;
      if (count <= 0) return 0;
      int32_t index = static_cast<int32_t>(point->chosen) + (key == kConicsKeyRight ? 1 : -1);
      if (index < 0) index = count - 1;
      if (index >= count) index = 0;
      point->chosen = static_cast<uint32_t>(index);
      return ComputeConicResult(window, colour);
    }
    default:
      return 0;
  }
}

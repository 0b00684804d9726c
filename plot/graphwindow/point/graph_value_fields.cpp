// The value fields of a trace or G-Solve point along the bottom of the plot
// area: which of the four fields A to D a point gets, their labels by the
// point's display kind, the result display with the command's title, and
// the stepping of the analysed graph through the graphs a command accepts.
#include <string>

#include "algebra/core/output/number_text.h"
#include "numbers/obcd.h"
#include "numbers/rounding.h"
#include "plot/graphwindow/graph_bitmap_window.h"
#include "plot/graphwindow/engine/graph_numeric_guards.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/engine/graph_point_state.h"
#include "plot/graphwindow/graph_window.h"
#include "plot/graphwindow/engine/graph_window_access.h"
#include "plot/graphwindow/point/graph_analysis_ops.h"
#include "system/messages.h"

namespace {

constexpr uint16_t kFieldIdA = 2500, kFieldIdB = 2501;
// The slots form two rows: A and B at the bottom, left and right, with C above A and D above B.
constexpr int kFieldA = 0, kFieldB = 1, kFieldC = 2, kFieldD = 3;
constexpr int kCoordinateDigits = 9, kDerivativeDigits = 6, kIntegralDigits = 10, kBoundDigits = 6;
constexpr int32_t kMsgIntegral = 667, kMsgLower = 866, kMsgUpper = 867;
const char kTheta[] = "\xED\x6E";

// The number with the digits given, as the fields show it.
std::string FieldNumber(const OBCD& value, int digits) {
  // Rounding works on a copy, so the point keeps its full precision: 2/3 with six digits shows as
  // 0.666667 while the stored value is unchanged. Numbers that are not finite go to the text
  // conversion unrounded.
  OBCD v = value;
  if (IsFiniteValue(v)) BcdRoundSignificant(&v, static_cast<uint16_t>(digits));
  char text[64] = {};
  ObcdToTextNormal(&v, text, 1);
  return text;
}

// The G-Solve commands whose result is a point.
bool IsPointCommand(uint32_t c) {
  // ShowAnalysisResult gives value fields to these commands only; the others get just their title
  // and, if set, the formula.
  return (c >= 3060 && c <= 3064) || c == 3066 || c == 3067 || c == 3072 || c == 3077 || c == 3081 || c == 3085 ||
         c == 3086 || c == 3205 || c == 3206 || (c >= 3213 && c <= 3218);
}

}  // namespace

// Lays out the empty fields for the point's display kind. It has to run before the labels are set,
// because SetValueField drops a text whose field doesn't exist.
void GraphPlotEngine::CreateValueFields(const GraphPointState& point) {
  GraphBitmapWindow* bitmap = window_ != nullptr ? window_->BitmapWindow() : nullptr;
  if (bitmap == nullptr) return;
  RemoveValueFields();
  const PegRect& b = bitmap->outer;
  const int middle = (b.left + b.right) / 2;
  const bool wide = point.displayKind == 22;
  const bool integralState = point.command == 3215 || point.command == 3218;
  // For a bitmap with left 0, right 159 and bottom 200, the middle is 79: A spans 1 to 79 and 185
  // to 200, B starts at 93, or at 115 for commands 3215 and 3218. A wide A takes the full width,
  // and the kind that uses it has no B.
  const PegRect a = PegRect::Make(b.left + 1, b.bottom - 15, wide ? b.right : middle, b.bottom);
  const PegRect bRect = PegRect::Make(middle + (integralState ? 36 : 14), b.bottom - 15, b.right, b.bottom);
  // Moving a field up by 17 sets the second row just above the first: a field from 185 to 200
  // becomes one from 168 to 183.
  auto up = [](PegRect r) {
    r.top = static_cast<int16_t>(r.top - 17);
    r.bottom = static_cast<int16_t>(r.bottom - 17);
    return r;
  };
  const bool derivative = point.derivativeShown != 0;
  // A and B are the default, and the switch adds or removes fields. These choices must agree with
  // the slots SetValueFieldLabels fills for the same kind, derivative setting and command; a label
  // for a field not chosen here would silently not appear.
  bool fields[4] = {true, true, false, false};
  switch (point.displayKind) {
    case 1:
    case 4:
      if (derivative) fields[point.command == kCmdRoot ? kFieldC : kFieldD] = true;
      else if (point.command == 3231) fields[kFieldD] = true;
      break;
    case 2: fields[kFieldC] = fields[kFieldD] = derivative; break;
    case 3:
    case 20: fields[kFieldC] = true, fields[kFieldD] = derivative; break;
    case 18:
    // These kinds show a single value, so only A is made.
    case 19: fields[kFieldB] = false; break;
    case 21: fields[kFieldC] = fields[kFieldD] = true; break;
    case 22: fields[kFieldB] = false, fields[kFieldC] = fields[kFieldD] = true; break;
    default: break;
  }
  const PegRect rects[4] = {a, bRect, up(a), up(bRect)};
  for (int i = 0; i < 4; ++i)
    if (fields[i] && window_->ValueField(i) == nullptr)
      window_->ShowValueField(i, rects[i], "", i == kFieldB && integralState ? kFieldIdB : kFieldIdA);
}

void GraphPlotEngine::SetValueField(int slot, const std::string& label, const OBCD& value, int digits) {
  // A missing window or field is no error: the text is dropped. This lets the label code set a
  // fixed group of fields without asking which ones exist.
  if (window_ == nullptr || window_->ValueField(slot) == nullptr) return;
  const std::string text = label + FieldNumber(value, digits);
  // The field is already there, so an empty rectangle is passed instead of a position.
  window_->ShowValueField(slot, PegRect{}, text.c_str(), kFieldIdA);
}

void GraphPlotEngine::SetIntegralFields(const char* name, const OBCD& value, const OBCD* area) {
  SetValueField(kFieldA, std::string(name) + "=", value, kIntegralDigits);
  // A null area leaves field B as it is, for an integral that has only one value to show.
  if (area != nullptr) SetValueField(kFieldB, "=", *area, kIntegralDigits);
}

void GraphPlotEngine::SetBoundFields(const OBCD& lower, const OBCD& upper) {
  // C and D must exist for the bounds to appear, as they do for display kinds 21 and 22.
  SetValueField(kFieldC, shell::MessageTextOr(kMsgLower, "Lower="), lower, kBoundDigits);
  SetValueField(kFieldD, shell::MessageTextOr(kMsgUpper, "Upper="), upper, kBoundDigits);
}

void GraphPlotEngine::ShowXYValueFields(const OBCD& x, const OBCD& y) {
  SetValueField(kFieldA, "xc=", x, kCoordinateDigits);
  SetValueField(kFieldB, "yc=", y, kCoordinateDigits);
}

// Fills the fields made by CreateValueFields. The slot of a quantity depends on the display kind,
// so the same slot can show t, a derivative or a coordinate.
void GraphPlotEngine::SetValueFieldLabels(const GraphPointState& point) {
  const bool derivative = point.derivativeShown != 0;
  switch (point.displayKind) {
    case 1:
    case 4:
    case 20: {
      if (point.displayKind == 20) SetValueField(kFieldC, "tc=", point.t, kCoordinateDigits);
      // The derivative in the fourth field; under Root, whose title takes
      // the fourth, in the third.
      if (derivative || point.command == 3231)
        SetValueField(point.command == kCmdRoot ? kFieldC : kFieldD, point.displayKind == 1 ? "dy/dx=" : "m=",
                      point.slope, kDerivativeDigits);
      // The relation of an inequality traced (3008) shows in the labels.
      std::string xLabel = "xc=", yLabel = "yc=";
      // The mask keeps the bits that tell the four relations apart. Flags 0x1A0 give 0xA0, so the
      // label ends in EE 12; without a known relation it ends in an equals sign.
      const uint32_t relation = point.graphFlags & 0xB0;
      auto relationText = [&](const char* name) -> std::string {
        switch (relation) {
          case 0x80: return std::string(name) + "<";
          case 0x90: return std::string(name) + ">";
          case 0xA0: return std::string(name) + "\xEE\x12";
          case 0xB0: return std::string(name) + "\xEE\x13";
          default: return std::string(name) + "=";
        }
      };
      // Bit 0x200 together with 0x80 puts the relation on x, bit 0x100 together with 0x80 puts it
      // on y. Tracing with flags 0x1A0 thus changes the y label and leaves xc= alone.
      if (point.command == 3008 && (point.graphFlags & 0x280) == 0x280) xLabel = relationText("xc");
      // Command 3063 takes the relation whatever the other bits say, while 3205 accepts only 0x90
      // and 0xB0, and 3206 only 0x80 and 0xA0. In the other cases y keeps its equals sign.
      if ((point.command == 3008 && (point.graphFlags & 0x180) == 0x180) || point.command == 3063 ||
          (point.command == 3205 && (relation == 0xB0 || relation == 0x90)) ||
          (point.command == 3206 && (relation == 0xA0 || relation == 0x80)))
        yLabel = relationText("yc");
      SetValueField(kFieldA, xLabel, point.x, kCoordinateDigits);
      SetValueField(kFieldB, yLabel, point.y, kCoordinateDigits);
      break;
    }
    case 2:
      if (derivative) {
        SetValueField(kFieldC, std::string("dr/d") + kTheta + "=", point.rate1, kDerivativeDigits);
        SetValueField(kFieldD, "dy/dx=", point.slope, kDerivativeDigits);
      }
      SetValueField(kFieldA, "rc=", point.value, kCoordinateDigits);
      SetValueField(kFieldB, std::string(kTheta) + "c=", point.t, kCoordinateDigits);
      break;
    case 3:
      // With derivatives, t and the three rates fill all four fields, so x and y are not shown;
      // without them t moves to C, and A and B show the coordinates.
      if (derivative) {
        SetValueField(kFieldA, "tc=", point.t, kCoordinateDigits);
        SetValueField(kFieldB, "dy/dx=", point.slope, kDerivativeDigits);
        SetValueField(kFieldC, "dx/dt=", point.rate1, kDerivativeDigits);
        SetValueField(kFieldD, "dy/dt=", point.rate2, kDerivativeDigits);
      } else {
        SetValueField(kFieldC, "tc=", point.t, kCoordinateDigits);
        ShowXYValueFields(point.x, point.y);
      }
      break;
    case 17:
      SetValueField(kFieldA, "xc=", point.x, kCoordinateDigits);
      SetValueField(kFieldB, "Fc=", point.y, kCoordinateDigits);
      break;
    // Kinds 18 and 19 also end here; they have no B, so their y value is dropped by SetValueField.
    default: ShowXYValueFields(point.x, point.y); break;
  }
}

void GraphPlotEngine::ShowAnalysisResult(const GraphPointState& point) {
  // The analysed graph on line 1, an intersection's other graph on line 2.
  if ((axisFlags_ & kAxisFormula) != 0) {
    // Only these commands have a second graph to name; for the others -1 is passed in its place.
    const bool pair = point.command == kCmdIntersection || (point.command >= 3216 && point.command <= 3218);
    ShowGraphFormula(point.analysedGraph, pair ? point.secondGraph : -1);
  }
  if ((axisFlags_ & kAxisCoordinates) != 0 && IsPointCommand(point.command)) {
    CreateValueFields(point);
    // In a conics window the point always shows as plain xc and yc, whatever its display kind.
    if (window_ != nullptr && window_->WindowKind() == kConicsGraphVariant) ShowXYValueFields(point.x, point.y);
    else SetValueFieldLabels(point);
  }
  // The title is shown for every command, even with formulas and coordinates both switched off.
  ShowCommandTitle(point.command);
}

int32_t GraphPlotEngine::SelectNextGraph(uint16_t key) {
  if (point_ == nullptr) return 0;
  const uint32_t c = point_->command;
  // These commands keep their graph, so the key does nothing; 3022 and 3023 do so only once chosen
  // is set.
  if (c == 3070 || c == 3071 || c == 3075 || c == 3076 || ((c == 3022 || c == 3023) && point_->chosen != 0)) return 0;
  int32_t result = 0;
  const int32_t start = point_->graph, startElement = point_->element;
  // The walk ends at the first eligible graph or when it is back at the starting graph and
  // element. The count is a last limit for a walk that meets neither.
  for (int32_t guard = 0; guard < 4 * kMaxDrawnGraphs * 256; ++guard) {
    result = StepGraphSelection(key);
    if (IsEligibleGraph(point_->graph)) break;
    if (point_->graph == start && point_->element == startElement) break;
  }
  // The analysed graph follows the selection however the loop ended, so the two stay in step.
  point_->analysedGraph = point_->graph;
  point_->analysedElement = point_->element;
  if (CountEligibleGraphs() > 1) RemoveTitleBoxes();
  return result;
}

uint32_t GraphPlotEngine::ShowIntegralResult(const OBCD& lower, const OBCD& upper, int32_t graph, int32_t second) {
  // With coordinates switched off this is a success without any integration, and areaValue_ keeps
  // its earlier value.
  if ((axisFlags_ & kAxisCoordinates) == 0) return 0;
  const PlotGraphRecord* f = Graph(graph);
  const PlotGraphRecord* g = Graph(second);
  if (f == nullptr || g == nullptr) return 1;
  // A copy is changed, so display kind 21 is used for the layout only and the current point keeps
  // its own kind.
  GraphPointState fields = point_ != nullptr ? *point_ : GraphPointState{};
  fields.displayKind = 21;
  CreateValueFields(fields);
  OBCD integral{}, area{};
  // The fields already exist at this point, so an error in either integral returns with them still
  // empty.
  if (uint32_t code = IntegrateDifference(f->text, g->text, lower, upper, &integral)) return code;
  if (uint32_t code = IntegrateAbsoluteDifference(f->text, g->text, lower, upper, &area)) return code;
  // Stored only after both integrals succeeded. The signed integral goes to A and the area to B: f
  // = x and g = 0 from -1 to 1 show 0 and 1.
  areaValue_ = area;
  SetIntegralFields(shell::MessageTextOr(kMsgIntegral), integral, &areaValue_);
  SetBoundFields(lower, upper);
  if (window_ != nullptr) {
    window_->ClearTextLine();
    if (window_->BitmapWindow() != nullptr) window_->BitmapWindow()->Draw();
  }
  PlaceAreaSymbol();
  return 0;
}

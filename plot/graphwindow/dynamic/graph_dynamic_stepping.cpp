/*
 * Steps one or two named variables through their set ranges and draws the graphs, or the conic in
 * the conics window, again at each value. StartDynamicGraph checks the ranges, stores the start
 * values and leaves a GraphPointState in the engine; DynamicGraphKey then moves that point's x (W)
 * or y (H) with the arrow keys. The drawing picks a value up from the variable stored in the
 * current folder, so each new value is stored before the graphs are drawn. The ranges and names
 * are not cached: they are read again from system storage at each key.
 */
#include "plot/graphwindow/dynamic/graph_dynamic_stepping.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "algebra/core/entries/value_substitution.h"
#include "guikit/widgets/sliders/qv_float_slider_window.h"
#include "numbers/obcd.h"
#include "numbers/obcd_values.h"
#include "platform/break_poll.h"
#include "plot/graphwindow/conics/graph_stored_conic.h"
#include "plot/graphwindow/graph_bitmap_window.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/engine/graph_point_state.h"
#include "plot/graphwindow/graph_window.h"
#include "plot/graphwindow/engine/graph_window_access.h"
#include "framework/controls/qv_resizable_line_edit.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"
#include "storage/memory/settings_records.h"
#include "system/messages.h"
#include "system/setup_flags.h"
#include "system/system_settings.h"
#include "algebra/core/output/number_text.h"

namespace {

constexpr uint32_t kInvalidRange = 28, kRefused = 24;
constexpr uint32_t kDynamicCommand = 3089;
constexpr uint16_t kKeyUp = 606, kKeyDown = 607, kKeyLeft = 608, kKeyRight = 609;
constexpr uint32_t kGraphFunctionSetup = 13;
constexpr int32_t kMaxSteps = 32766;
constexpr uint32_t kModifyNameSize = 12;
constexpr const char* kModifyList = "Modify";
// Indexes into DynamicGraphRanges::value and kDynamicRangeTokens alike, so the two must keep this
// order: W's start, end and step, then H's.
enum { kWStart, kWEnd, kWStep, kHStart, kHEnd, kHStep };

// Setup byte 13 (Graph Function) off and the kernel's substitution on for
// the scope's lifetime; both restored on every exit.
class DynamicDrawingScope {
 public:
  // The old byte is saved before the body clears it. Copying is deleted because a second object
  // would restore the byte a second time, possibly after someone else had set it.
  DynamicDrawingScope() : setup_(shell::GetSetupFlag(kGraphFunctionSetup)) {
    shell::SetSetupFlag(kGraphFunctionSetup, 0);
  }
  ~DynamicDrawingScope() { shell::SetSetupFlag(kGraphFunctionSetup, setup_); }
  DynamicDrawingScope(const DynamicDrawingScope&) = delete;
  DynamicDrawingScope& operator=(const DynamicDrawingScope&) = delete;

 private:
  uint8_t setup_;
  CasValueSubstitutionScope substitution_;
};

// Whether (end - start) / |step| fits the step count.
bool RangeFits(const OBCD& start, const OBCD& end, const OBCD& step) {
  // The end must lie strictly above the start, and a zero step is turned away before the division.
  // From 1 to 3 by -0.5 gives 2 / 0.5 = 4 steps and fits; the quotient is not rounded, so 32766.5
  // would not.
  if (!ObcdGreater(end, start) || ObcdEqual(step, 0)) return false;
  const OBCD steps = ObcdDivide(ObcdMinus(end, start), ObcdAbs(step));
  return BcdClassify(&steps) == kBcdClassFinite && !ObcdGreater(steps, kMaxSteps);
}

// The item of that name in the current folder replaced by a number
// variable holding the value.
void StoreVariable(const std::string& name, const OBCD& value) {
  // Deleting first lets an item of another type give way to the number. The codes of the calls are
  // not looked at, and an empty name stores nothing.
  if (name.empty()) return;
  char folder[9] = {};
  McsGetCurrentFolder(folder, nullptr, nullptr);
  McsDeleteItem(folder, name.c_str());
  McsCreateNumberVariable(folder, name.c_str(), &value);
}

// An existing item of the name may be overwritten only when the user says
// so; false when refused.
bool MayOverwrite(const std::string& name) {
  char folder[9] = {};
  McsGetCurrentFolder(folder, nullptr, nullptr);
  // A nonzero code means no such item was found, so there is nothing to ask about.
  if (McsFindItem(folder, name.c_str(), nullptr, nullptr, nullptr, nullptr) != 0) return true;
  const std::string text = "This variable or folder already exists.\r\rOverwrite it?\r" + name;
  return shell::AnswerConfirms(shell::ShowMessageBox("WARNING!", text.c_str(), shell::kBoxStyleQuestion));
}

std::string ValueText(const std::string& name, const OBCD& value) {
  char text[64] = {};
  ObcdToTextFormatted(&value, text, 10, 2, 0);
  return name + "=" + text;
}

// The two value prompts at the bottom of the graph bitmap: W left of the
// middle, H right of it.
void ShowDynamicValues(GraphWindow& window, const GraphPointState& point) {
  GraphBitmapWindow* bitmap = window.BitmapWindow();
  if (bitmap == nullptr) return;
  const PegRect& r = bitmap->client;
  // With a client area from 0 to 300 the middle is 150: W's field spans 1 to 150 and H's 164 to
  // 300, both in the bottom 15 rows.
  const int16_t middle = static_cast<int16_t>((r.left + r.right) / 2);
  const int16_t top = static_cast<int16_t>(r.bottom - 15);
  window.ShowValueField(0, PegRect::Make(static_cast<int16_t>(r.left + 1), top, middle, r.bottom),
                        ValueText(DynamicGraphVariableName(0), point.x).c_str(), kGraphValueFieldId);
  window.ShowValueField(1, PegRect::Make(static_cast<int16_t>(middle + 14), top, r.right, r.bottom),
                        ValueText(DynamicGraphVariableName(1), point.y).c_str(), kGraphValueFieldId);
}

// The slider window hidden after a failed drawing.
void HideSliders(GraphWindow& window) {
  if (QVFloatSliderWindowMain* sliders = window.SliderWindow(); sliders != nullptr && sliders->IsShown())
    sliders->SetShown(false);
}

// The graphs (or the conic) drawn with the current values: 0 or the code.
uint32_t DrawWithCurrentValues(GraphPlotEngine& engine, uint32_t windowCommand) {
  // The values must already be in their variables. The scope lasts until the return, so setup byte
  // 13 is back before a caller shows an error or redraws.
  GraphWindow* window = engine.Window();
  DynamicDrawingScope scope;
  engine.ClearResultMarks();
  if (window != nullptr) RefreshSliderRows(*window);
  if (windowCommand == kConicsGraphVariant && window != nullptr) return DrawConicAgain(*window);
  return engine.RedrawGraphWindow();
}

}  // namespace

void RefreshSliderRows(GraphWindow& window) {
  if (QVFloatSliderWindowMain* sliders = window.SliderWindow()) sliders->RefreshRows();
}

uint32_t DrawConicAgain(GraphWindow& window) {
  GraphPlotEngine* engine = window.Engine();
  // With the slider window, its equation with the sliders' values.
  if (engine != nullptr && !engine->SliderExpression().empty())
    return DrawModifiedConic(window, engine->SliderExpression());
  // The local string keeps the text alive while the graph list is cleared and the conic drawn from
  // its pointer.
  const std::string equation = window.ConicEquation();
  if (engine != nullptr) engine->ClearDrawnGraphs();
  return window.DrawConicGraph(equation.c_str());
}

void ReadDynamicGraphRanges(DynamicGraphRanges* ranges) {
  // A value that can't be read counts as 0. If all six fail, the end is not above the start and
  // StartDynamicGraph refuses the range.
  for (int i = 0; i < 6; ++i)
    if (shell::ReadSystemValue(kDynamicRangeTokens[i], ranges->value[i].b) != 0) ranges->value[i] = ObcdFromInt(0);
}

std::string DynamicGraphVariableName(uint32_t element) {
  // Elements are 12 bytes, with one more here for a terminator; the name is then cut to 8
  // characters. If the list can't be read, element 0 is "a" and any other "b".
  char name[kModifyNameSize + 1] = {};
  uint8_t type = 0;
  if (McsReadListElement("system", kModifyList, kModifyNameSize, element, &type, name) != 0)
    return element == 0 ? "a" : "b";
  name[8] = 0;
  return name;
}

int32_t WriteDynamicGraphVariableName(uint32_t element, const std::string& name) {
  uint16_t count = 0;
  // A missing list, or one with fewer than two elements, is built anew with "a" and "b", so that
  // the element not being written also has a name. A longer list is kept as it is.
  if (McsGetListSize("system", kModifyList, nullptr, nullptr, nullptr, &count) != 0 || count < 2) {
    McsDeleteItem("system", kModifyList);
    if (int32_t code = McsCreateList("system", kModifyList, kModifyNameSize, 2, kElementString)) return code;
    for (uint32_t i = 0; i < 2; ++i) {
      const char fresh[kModifyNameSize] = {static_cast<char>('a' + i)};
      if (int32_t code = McsWriteListElement("system", kModifyList, kModifyNameSize, i, kElementString, fresh))
        return code;
    }
  }
  // At most 8 bytes are copied into the zeroed 12, so the stored name is always followed by zeros.
  char bytes[kModifyNameSize] = {};
  std::memcpy(bytes, name.c_str(), std::min<size_t>(name.size(), 8));
  return McsWriteListElement("system", kModifyList, kModifyNameSize, element, kElementString, bytes);
}

bool IsDynamicGraphAuto() { return ReadSettingsRecordElement("Graph2D", 1) != 0; }

// Returns 0 when drawn. Codes 28 and those of the drawing have been shown in an error box; 38 (a
// bad variable name) and 24 (overwriting refused) are returned without one. With oneVariable, H's
// range and name are not checked and W's variable is replaced without asking.
uint32_t StartDynamicGraph(GraphPlotEngine& engine, uint32_t windowCommand, bool oneVariable) {
  GraphWindow* window = engine.Window();
  DynamicGraphRanges r;
  ReadDynamicGraphRanges(&r);
  OBCD* v = r.value;
  if (!RangeFits(v[kWStart], v[kWEnd], v[kWStep]) ||
      (!oneVariable && !RangeFits(v[kHStart], v[kHEnd], v[kHStep]))) {
    shell::ShowErrorBox(static_cast<int32_t>(kInvalidRange), 0);
    return kInvalidRange;
  }
  // Both ends lie above their starts here: a negative step points away.
  for (int step : {kWStep, kHStep}) {
    if (!ObcdLess(v[step], 0)) continue;
    v[step] = ObcdNegate(v[step]);
    // Written back because DynamicGraphKey reads the ranges afresh and takes a positive step as
    // forward: -0.5 is stored as 0.5.
    shell::WriteSystemValue(kDynamicRangeTokens[step], v[step].b);
  }
  // Both names are settled before anything is stored, so a refusal of the second leaves the first
  // variable untouched.
  const std::string names[2] = {DynamicGraphVariableName(0), DynamicGraphVariableName(1)};
  for (int i = 0; i < (oneVariable ? 1 : 2); ++i) {
    if (shell::CheckVariableName(names[i].c_str()) != 0) return 38;
    if (!oneVariable && !MayOverwrite(names[i])) return kRefused;
  }
  auto point = std::make_unique<GraphPointState>();
  point->command = kDynamicCommand;
  point->x = v[kWStart];
  point->y = v[kHStart];
  StoreVariable(names[0], point->x);
  if (!oneVariable) StoreVariable(names[1], point->y);
  engine.SetPoint(std::move(point));
  uint32_t code = 0;
  {
    // The inner block ends the scope before the failure path, whose redraw runs with the setup
    // byte restored.
    DynamicDrawingScope scope;
    if (window != nullptr) RefreshSliderRows(*window);
    code = windowCommand == kConicsGraphVariant && window != nullptr ? DrawConicAgain(*window)
                                                                     : engine.DrawSheetGraphs();
  }
  if (code != 0) {
    if (window != nullptr) HideSliders(*window);
    shell::ShowErrorBox(static_cast<int32_t>(code), 0);
    // Dropping the point makes later arrow keys do nothing. The variables stored above keep their
    // start values.
    engine.SetPoint(nullptr);
    engine.RedrawGraphWindow();
    return code;
  }
  if (window != nullptr) ShowDynamicValues(*window, *engine.Point());
  return 0;
}

// Returns 2 when dynamic graphing ends (Esc or a failed drawing), otherwise 0, also for keys it
// does not use. Without the automatic setting a key draws once; with it the loop runs back and
// forth until n or a Break stops it.
uint32_t DynamicGraphKey(GraphPlotEngine& engine, uint16_t key, uint32_t windowCommand) {
  GraphWindow* window = engine.Window();
  GraphPointState* point = engine.Point();
  if (key == kKeyEsc) {
    if (window != nullptr && window->TextLine() != nullptr) window->TextLine()->SetText("");
    return 2;
  }
  // The range test relies on the four arrow codes being consecutive, 606 to 609.
  if (key < kKeyUp || key > kKeyRight || point == nullptr) return 0;
  DynamicGraphRanges r;
  ReadDynamicGraphRanges(&r);
  const OBCD* v = r.value;
  const bool automatic = IsDynamicGraphAuto();
  const bool vertical = key == kKeyUp || key == kKeyDown;
  const bool forward = key == kKeyUp || key == kKeyRight;
  // A reference into the point, so the value fields and the next key see the stepped value.
  OBCD& value = vertical ? point->y : point->x;
  const OBCD& start = v[vertical ? kHStart : kWStart];
  const OBCD& end = v[vertical ? kHEnd : kWEnd];
  // The animation's sign changes stay local to this call.
  OBCD step = v[vertical ? kHStep : kWStep];
  if (!forward) step = ObcdNegate(step);
  const std::string name = DynamicGraphVariableName(vertical ? 1 : 0);
  // Counts arrivals past the end the key points to; the turn at the other end is not counted.
  // Forward keys begin at 1 and stop after drawing with n = 4, the third arrival. Backward keys
  // begin at 0 and stop at the fourth.
  int32_t n = 0;
  for (;;) {
    // The first right key after the start draws with the start value.
    const bool stepNow = !(key == kKeyRight && point->dynamicStarted == 0);
    point->dynamicStarted = key == kKeyRight ? 1 : point->dynamicStarted;
    if (stepNow) {
      if (forward && n == 0) n = 1;
      value = ObcdPlus(value, step);
      const bool pastEnd = ObcdGreater(value, end), pastStart = ObcdLess(value, start);
      if (forward ? pastEnd : pastStart) {
        ++n;
        // The fourth arrival at the start ends a backward run at once, without storing or drawing
        // again.
        if (!forward && n > 3) {
          value = start;
          return 0;
        }
        if (!automatic) {
          // A single step wraps round: from 1 to 3 by 1, right at 3 gives 4 and so 1, left at 1
          // gives 0 and so 3.
          value = forward ? start : end;
        } else {
          // The animation turns back and holds the limit for one more drawing: 1, 2, 3, then 4 is
          // past the end, so 3 again, 2, 1.
          step = ObcdNegate(step);
          value = forward ? end : start;
        }
      } else if (automatic && (forward ? pastStart : pastEnd)) {
        // The return leg has passed the opposite limit: it is clamped there and the step regains
        // the key's own direction.
        step = ObcdNegate(step);
        value = forward ? start : end;
      }
      StoreVariable(name, value);
    } else {
      n = 1;
    }
    uint32_t code = 0;
    if (window != nullptr) window->SetDrawingFlag(true);
    code = DrawWithCurrentValues(engine, windowCommand);
    if (window != nullptr) window->SetDrawingFlag(false);
    if (code != 0) {
      shell::ShowErrorBox(static_cast<int32_t>(code), 0);
      if (window != nullptr) HideSliders(*window);
      engine.RedrawGraphWindow();
      return 2;
    }
    if (window != nullptr) {
      ShowDynamicValues(*window, *point);
      window->Invalidate();
      window->Draw();
    }
    if (!automatic || n >= 4) return 0;
    // Break ends the animation; the variables keep their values.
    if (platform::PollCalculationBreak() != 0) return 0;
  }
}

// Returns 0 when drawn and 2 after a failure, whatever the code was. The closing redraw runs
// outside the drawing scope.
uint32_t RedrawForDynamicGraph(GraphPlotEngine& engine, uint32_t windowCommand) {
  const uint32_t code = DrawWithCurrentValues(engine, windowCommand);
  if (code == 0) return 0;
  // The conics window reports only a Break.
  if (windowCommand != kConicsGraphVariant || code == 1) shell::ShowErrorBox(static_cast<int32_t>(code), 0);
  engine.RedrawGraphWindow();
  return 2;
}

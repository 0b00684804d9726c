// NumSolveWindow: the Numeric Solver's module window (window 217, kind
// 217). An "Equation:" prompt and a 2D input line; after EXE one line per
// variable of the equation (a radio button choosing the unknown, its value
// field and a lock glyph for a locked variable), then the "Lower=" and
// "Upper=" bound lines. Execute solves for the chosen variable between the
// bounds, from its current value, with the statistics engine's bounded
// solver; the tools menu sets the convergence criterion, resets the bounds
// and clears a-z; the status bar shows and switches the angle unit and
// Real/Cplx and shows the criterion.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/qv_module_window.h"
#include "guikit/widgets/text/peg_string.h"
#include "guikit/widgets/windows/status_bar.h"
#include "matheditor/math_line_containers.h"
#include "numbers/engine/bcd_records.h"

class PegPrompt;
class PegRadioButton;

constexpr uint8_t kNumSolveWindowKind = 217;
constexpr uint16_t kNumSolveInputId = 3000;
constexpr uint16_t kNumSolveValueId = 3001;
constexpr uint16_t kLowerLineKey = 3002;
constexpr uint16_t kUpperLineKey = 3003;

// Where the user left a value line's caret (a byte index) or selection.
struct NumSolveLineCaret {
  bool kept = false;
  std::string text;
  int16_t caret = 0;
  bool selected = false;
  int16_t selStart = 0;
  int16_t selEnd = 0;
};

// A value field: an editable one-line string that knows its line (1 to n
// a variable, 3002 the lower and 3003 the upper bound). When the focus
// leaves it for another window (a dialog, the graph, Main) it keeps where
// the user left its caret, and takes that back with the focus instead of
// the whole text selected.
class NumSolveString : public PegString {
 public:
  NumSolveString(const PegRect& rect, const char* text);
  ~NumSolveString() override = default;
  int32_t HandleMessage(const PegMessage& message) override;
  // The caret and selection as they stand.
  NumSolveLineCaret CaretNow();
  // Taken back at the next gain of the focus: the same caret or selection
  // in the same text, the caret after a text that changed.
  void KeepForFocus(const NumSolveLineCaret& kept) { kept_ = kept; }
  uint16_t lineKey = 0;
  // The text the list put in the line (its value when built or stored).
  std::string shown;

 private:
  void TakeBackCaret();
  NumSolveLineCaret kept_;
  bool movingWithin_ = false;
};

// The input line: the tab-arrow line container whose math window's EXE
// and focus gain reach the window as signals 8 and 1 of id 3000.
class NumSolveInputLine : public TabArrowMathWindowQV {
 public:
  explicit NumSolveInputLine(const PegRect& rect);
  int32_t HandleMessage(const PegMessage& message) override;
  // The content as linear text.
  std::string LinearText() const;
};

// The status bar: angle unit (field 2), Real/Cplx (3), the criterion (4);
// a tap on 2 or 3 switches its setting.
class NumericSolverStatusBar : public PegButtonStatusBar {
 public:
  NumericSolverStatusBar();
  int32_t HandleMessage(const PegMessage& message) override;
  // Fields 2 and 3 from the setup; field 4 when a criterion is given.
  void Refresh(const OBCD* convergence);
};

class NumSolveWindow : public QVModuleWindow {
 public:
  // The module window on rect with no opener and no document.
  NumSolveWindow(const PegRect& rect, QVMainFrame* frame);
  ~NumSolveWindow() override;

  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;
  PegStatusBar* CreateStatusBar() override;
  void FillStatusBar(PegStatusBar*) override {}
  void FillToolbar() override;
  void SetupToolbar() override;
  const PegMenuDescription* GetMenuDescription() override;

  void BuildVariableList(bool reportErrors, bool relayout);
  void ClearVariableList();
  int32_t StoreEquation();
  int32_t StoreLineValue(NumSolveString* line);
  int32_t StoreAllLines();
  // 1 when the user asked to continue an unconverged search, else 0.
  int32_t Solve();
  void RefreshStatusBar();

  NumSolveInputLine* InputLine() const { return input_; }
  const OBCD& Convergence() const { return convergence_; }
  // The radio buttons and value fields in creation order.
  std::vector<PegRadioButton*> RadioButtons() const;
  std::vector<NumSolveString*> ValueLines() const;
  // True when a lock glyph stands on the variable line's row.
  bool LineLocked(const NumSolveString* line) const;

 private:
  std::vector<PegThing*> CreationOrder() const;
  NumSolveString* LineOfKey(uint16_t key) const;
  int32_t BuildList(bool relayout);
  void Relayout();
  void FocusWindow();
  void FocusInput();
  void EquationEntered();
  void MoveLine(NumSolveString* from, int direction);
  void ExecuteSolve();
  void ClearAll();
  void ClearLetters();
  void ChangeConvergence();
  void ParentResized();
  // The value line holding the focus, null when none does.
  NumSolveString* FocusedLine() const;
  // Gives the keys that reach the window itself to a line.
  bool PassKeyToLine(const PegMessage& message);

  // The line the user left, kept across a rebuild of the list: the line of
  // the same key takes the focus back with its caret.
  struct LeftLine {
    uint16_t key = 0;
    NumSolveLineCaret caret;
    bool edited = false;
  };
  static LeftLine LeftOf(NumSolveString* line);

  OBCD convergence_;
  LeftLine left_;
  // Set while a rebuild after a change elsewhere keeps typed text.
  bool keepTyped_ = false;
  PegPrompt* prompt_ = nullptr;
  NumSolveInputLine* input_ = nullptr;
  char remembered_[9] = {};
  uint32_t firstFocus_ = 1;
};

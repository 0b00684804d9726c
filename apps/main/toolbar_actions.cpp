// The toolbar buttons that execute or convert one line: Standard/Decimal
// toggle (2413), execution in the setup's mode (2415), simplify (2416) and
// the entry shown unevaluated (2404); and the execution of a line after an
// Interactive dialog inserted its command.
#include <string>

#include "algebra/core/runtime/kernel_flags.h"
#include "apps/main/runcas_module_window.h"
#include "framework/draw_bracket.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/presentation_manager.h"
#include "mathobjects/interchange/result_math_objects.h"

void RUNCASModuleWindow::ExecuteAfterInteractive(PegThing* innerWindow) {
  WorksheafMathWindowQV* line = PrepareAnswerFor(innerWindow);
  if (line != nullptr) {
    line->ResetDecimalOverride();
    if (ExecuteEntry(line)) FocusLineAfterCommand(LineAfter(LineAfter(line)));
  }
  RedrawAll();
}

// The line's own override is dropped first, because it would otherwise win over the setup's mode.
bool RUNCASModuleWindow::ExecuteWithSettingMode(WorksheafMathWindowQV* line) {
  line->ResetDecimalOverride();
  return ExecuteEntry(line);
}

// The focus normally sits on the inner math window, so its parent is taken as the line. IndexOf
// then rejects a line window that is not in this work area. Callers must expect null.
WorksheafMathWindowQV* RUNCASModuleWindow::ToolbarTarget() {
  PegPresentationManager* manager = PegGetPresentationManager();
  PegThing* focus = manager != nullptr ? manager->GetFocus() : nullptr;
  if (focus == nullptr) return nullptr;
  if (focus->type_code == kTypeInnerMathWindow) focus = focus->parent;
  if (focus == nullptr || focus->type_code != kTypeLineWindow || IndexOf(focus) < 0) return nullptr;
  auto* line = static_cast<WorksheafMathWindowQV*>(focus);
  // A result line stands for its entry.
  return IsResultLine(line) ? LineBefore(line) : line;
}

// The layout is settled before the focus moves, and the bracket holds the drawing together until
// the end.
void RUNCASModuleWindow::AfterToolbarAction(WorksheafMathWindowQV* target) {
  DrawBracket bracket(this);
  Relayout();
  Resize(outer);
  FocusLineAfterCommand(LineAfter(LineAfter(target)));
  Invalidate();
  Draw();
}

void RUNCASModuleWindow::RunToolbarAction(uint16_t button) {
  WorksheafMathWindowQV* target = ToolbarTarget();
  if (target == nullptr) return;
  MathWindowQV* inner = target->GetInnerWindow();
  bool done = false;
  switch (button) {
    case 2413:
      PrepareAnswerFor(inner);
      target->ToggleDecimalOverride();
      done = ExecuteEntry(target);
      if (done) RefreshStatusBar();
      break;
    case 2415:
      PrepareAnswerFor(inner);
      done = ExecuteWithSettingMode(target);
      break;
    case 2416: {
      {
        // This scope ends the bracket before ExecuteEntry runs.
        DrawBracket bracket(this);
        // Read before the insertions, which would make the content non-empty. "x+1" becomes
        // "simplify(x+1)", and an empty line becomes "simplify(ans)".
        const bool empty = inner->IsContentEmpty();
        PrepareAnswerFor(inner);
        inner->SetCursorAt(0, 1);
        inner->InsertText(QVString("simplify("));
        if (empty) inner->InsertText(QVString("ans"));
        inner->PlaceCursorAtEnd();
        inner->InsertText(QVString(")"));
      }
      done = ExecuteEntry(target);
      break;
    }
    default: return;
  }
  // When execution fails, layout and focus stay as they are.
  if (done) AfterToolbarAction(target);
}

// Parses the entry's linear text into a math object and shows that as the result line, without
// calling ExecuteEntry.
void RUNCASModuleWindow::ShowEntryUnevaluated() {
  WorksheafMathWindowQV* line = FocusedLine();
  if (line == nullptr) return;
  DrawBracket bracket(this);
  line->ResetDecimalOverride();
  WorksheafMathWindowQV* focusAfter = LineAfter(line);
  MathWindowQV* inner = line->GetInnerWindow();
  QVString linear;
  inner->CopyLinearText(linear, true);
  if (!IsResultLine(line) && linear.Text()[0] != '\0') {
    inner->SetCursorAt(0, 1);
    std::string text = linear.Text();
    // The copied text can carry selection marks, which must not reach the parser: "1+select(2)"
    // becomes "1+2".
    StripSelectWrappers(text);
    CasSetApproxFlag(0);
    LMORef object;
    LinearTextToMathObject(object, QVString(text.c_str()), 0, 0, 1, nullptr, nullptr);
    const auto length = static_cast<uint32_t>(text.size());
    WorksheafMathWindowQV* after = LineAfter(line);
    // Tested before any line changes, so a refusal leaves the history as it was.
    if (object.Object() != nullptr && CheckHistoryMemory(length, length, after, object)) {
      if (after != nullptr && IsResultLine(after)) {
        ReplaceLineContent(after, object, 3);
        if (focusIndex_ < lineCount_ - 1) focusAfter = LineAfter(after);
      } else {
        AddLine(object, 1, 3);
        // The count is checked before the new empty entry line is added, so that line is not part
        // of it.
        if (lineCount_ > kMaxWorkAreaLines) DeleteOldestPair();
        AddLine(EmptyLineContent(), 0, 0);
      }
    }
  }
  FocusLineAfterCommand(focusAfter);
  RedrawAll();
}

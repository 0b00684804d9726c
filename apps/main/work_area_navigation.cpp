// Moving between the lines of the work area: Up and Down handed up by a
// line's inner window at its edge, and the pen (a tap focuses the line
// under it, a release over another line drops what is dragged there).
#include "apps/main/runcas_module_window.h"

#include "framework/draw_bracket.h"
#include "framework/clipboard/qv_clipboard.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/presentation_manager.h"

void RUNCASModuleWindow::MoveFocus(bool down) {
  WorksheafMathWindowQV* focused = FocusedLine();
  if (focused == nullptr) return;
  WorksheafMathWindowQV* target = down ? LineAfter(focused) : LineBefore(focused);
  if (target == nullptr) return;
  DrawBracket bracket(this);
  SetFocusLine(target);
  if (!down && target->GetInnerWindow()->SelectionShown != 0) {
    // Going up onto a result line that shows its selection already: that
    // line was just visited, step on to the entry above it.
    target = LineBefore(target);
    if (target == nullptr) return;
    SetFocusLine(target);
  }
  MathWindowQV* inner = target->GetInnerWindow();
  inner->SetCursorAt(0, 1);
  bool select = true;
  if (down) {
    QVString text;
    inner->CopyLinearText(text, true);
    select = text.Text()[0] != '\0';
  }
  if (select) inner->MoveCursorToEnd();
  // Focused again to bring it into view; a window that has the focus
  // already is not focused anew, which would put its caret back in place
  // of the selection.
  PegPresentationManager* manager = PegGetPresentationManager();
  if (manager != nullptr && manager->GetFocus() == inner) {
    ScrollFocusedLineIntoView();
  } else {
    SetFocusLine(target);
  }
  RedrawAll();
}

void RUNCASModuleWindow::DropAt(const PegMessage& message) {
  const PegPoint point = PegUnpackPoint(message.Point());
  WorksheafMathWindowQV* line = LineAtY(point.y);
  if (line == nullptr) return;
  MathWindowQV* inner = InnerWindowOf(line);
  PegPresentationManager* manager = PegGetPresentationManager();
  PegThing* focus = manager != nullptr ? manager->GetFocus() : nullptr;
  if (inner != nullptr && focus != nullptr && focus != inner) {
    // Ask the window the drag started in for what it drags.
    QVClipboard* dragged = nullptr;
    PegMessage query(kMsgMathDragQuery, focus, this);
    query.SetPointer(&dragged);
    focus->HandleMessage(query);
    if (dragged != nullptr) {
      if (dragged->HasFormat(1) || dragged->HasFormat(0)) {
        inner->Drop(QVPoint(static_cast<int16_t>(point.x - inner->client.left),
                            static_cast<int16_t>(point.y - inner->client.top)));
      }
      delete dragged;
    }
  }
  SetFocusLine(line);
}

// Template commands in a math editor window: a command id 3862-3918 builds
// its template, which is wrapped around the selection or put at the caret
// as one undoable change.
#include "framework/draw_bracket.h"
#include "matheditor/math_modes.h"
#include "matheditor/math_tree_walks.h"
#include "matheditor/math_window.h"
#include "mathobjects/math_dispatch.h"
#include "mathobjects/two_d/math_templates.h"

// ---- templates ---------------------------------------------------------------------------------

int32_t MathWindowQV::OnCommand(TZEvent* event) {
  const int32_t command = event->data;
  if (command < kCmdFirstTemplate || command > kCmdLastTemplate) return 0;
  std::unique_ptr<MathObjectTemplate> made = MakeMathTemplate(static_cast<uint16_t>(command));
  if (!made) return 0;
  InsertTemplate(*made);
  return 1;
}

void MathWindowQV::InsertTemplate(MathObjectTemplate& tmpl) {
  if (IsReadOnly()) return;
  const MathPosition before = Caret;
  {
    DrawBracket bracket(this);
    InvalidateClientArea(Content->Box);
    SaveUndoState();
    if (SelectionShown)
      DrawSelection(true, false);
    else if (CaretShown)
      HideCaret();
    bool wrapped = false;
    if (!ApplyMathTemplate(tmpl, Content, Caret, CaretShown, Selection, SelectionShown, &wrapped)) return;
    // A template wrapped around the selection leaves the select mode on.
    if (wrapped) SetCurrentMode(new MathSelectModeQV(this, 0));
    SelectionEnd = Caret;
    FontCleanup(Content.Get(), (Options & kMathKeepRunFonts) == 0);
  }
  if (RollBackIfOverLimit() || RollBackIfTooLarge(true)) return;
  DrawBracket bracket(this);
  RelayoutContent();
  LinearMathObject* holder = FindParentObject(Content.Get(), Caret.object.Get());
  if (parent != nullptr && holder != nullptr) {
    PegMessage m(kMsgTemplateInserted, parent, this);
    PegRect box = holder->Box;
    box.Shift(client.left, client.top);
    m.SetRect(box);
    parent->HandleMessage(m);
  }
  SetCaretLine();
  if (!(Caret == before)) NotifyCaretMoved(0);
  Invalidate();
  Draw();
}


// MathStateQV: the editing state record of a math editor window.
#include "matheditor/math_state.h"

#include "framework/draw_bracket.h"
#include "matheditor/math_window.h"

// Empties the record or puts it back into the window of its stored mode; a cleared record has no
// mode, so Restore then returns without touching a window.
void MathStateQV::Clear() {
  Mode.Release();
  Content.Release();
  Caret.Clear();
  Selection.Clear();
  StateFlags = 0;
}

void MathStateQV::Restore() {
  if (Mode.Get() == nullptr) return;
  auto* window = dynamic_cast<MathWindowQV*>(Mode->GetWindow());
  if (window == nullptr) return;
  DrawBracket bracket(window);
  window->Invalidate();
  window->RestoreState(*this, true, false);
  window->Draw();
}

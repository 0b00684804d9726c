/*
 * Turns a focused editor's caret and selection end into object numbers with indices, and turns
 * them back on restore. NumberOf and FindPosition are the two directions, and both must count
 * through the tree in the same way.
 */
#include "matheditor/math_input_state.h"

#include <algorithm>

#include "guikit/core/kit_globals.h"
#include "guikit/screen/peg_screen.h"
#include "matheditor/math_modes.h"
#include "matheditor/math_window.h"
#include "mathobjects/lmo_functionals.h"

namespace {

// The object numbered n in the window's tree at index (limited to its
// length); the end of the root when that object is gone.
MathPosition FindPosition(MathWindowQV* window, uint32_t n, uint16_t index) {
  LinearMathObject* root = window->Content.Get();
  LinearMathObject* object = ObjectAtIndex(root, static_cast<int32_t>(n));
  if (object == nullptr) return MathPosition(window->Content, root->Length);
  return MathPosition(LMORef(object), std::min<uint16_t>(index, object->Length));
}

uint32_t NumberOf(MathWindowQV* window, const MathPosition& pos) {
  // An object that is not in the tree is stored as 0xFFFFFFFF, which the cast in FindPosition
  // turns back into -1.
  const int32_t n = IndexOfObject(window->Content.Get(), pos.object.Get());
  return n < 0 ? 0xFFFFFFFFu : static_cast<uint32_t>(n);
}

}  // namespace

MathInputStateQV::MathInputStateQV(MathWindowQV* window) {
  // Window stays null here, and Restore tests for that.
  if (window == nullptr || !window->HasFocus()) return;
  Window = window;
  CaretObject = NumberOf(window, window->Caret);
  CaretIndex = window->Caret.index;
  EndObject = NumberOf(window, window->SelectionEnd);
  EndIndex = window->SelectionEnd.index;
  HasSelection = window->SelectionShown;
  TextStyle = window->TextStyle();
}

PegInputState* MathInputStateQV::Clone() {
  auto* copy = new MathInputStateQV();
  copy->Window = Window;
  copy->CaretObject = CaretObject;
  copy->CaretIndex = CaretIndex;
  copy->EndObject = EndObject;
  copy->EndIndex = EndIndex;
  copy->HasSelection = HasSelection;
  copy->TextStyle = TextStyle;
  return copy;
}

void MathInputStateQV::Restore() {
  MathWindowQV* w = Window;
  if (w == nullptr || !w->HasFocus()) return;
  const MathPosition caret = FindPosition(w, CaretObject, CaretIndex);
  // The caret comes first because the selection is extended from it.
  w->SetCursor(caret);
  w->NotifyCaretMoved(0);
  if (HasSelection != 0) {
    const MathPosition end = FindPosition(w, EndObject, EndIndex);
    // Equal ends or an empty content would give a selection of nothing, so the caret is left
    // alone.
    if (!(end == caret) && w->Content->Length != 0) w->ExtendSelectionTo(end);
  }
  // Set after the caret moves, so the saved style is the one that stands.
  w->SetTextStyle(TextStyle);
  w->Invalidate();
  w->Draw();
}

void SaveMathInputState(MathWindowQV* window, const PegMessage& message) {
  MathInputStateQV state(window);
  SetHeldInputState(message.Pointer<PegModalOwner*>(), state);
}

// Stand-in for the pointer work of the math editor's interaction modes (pen
// selection, dragging, dropping, auto-scroll, the saved input state) until
// the edit states and interaction modes land. A press places the caret, a
// drag with the pen extends the selection; keys and characters go to the
// window's key tables as in the real modes. Nothing is dragged between
// windows and nothing scrolls by itself.
#include "guikit/core/presentation_manager.h"
#include "guikit/core/kit_globals.h"
#include "matheditor/math_modes.h"
#include "matheditor/math_window.h"

// Turns pen events into caret placement and selection changes on the window, with Pressed as the
// shared state: a press sets it, moves extend the selection only while it is set, and the release
// clears it. The extend mode runs the same handlers first and then queues a plain select mode
// through pendingMode once no selection is shown.
MathSelectModeQV::MathSelectModeQV(MathWindowQV* window, uint8_t pressed) : TZWMode(window), Pressed(pressed) {}

MathSelectModeQV::~MathSelectModeQV() = default;

MathWindowQV* MathSelectModeQV::Window() { return static_cast<MathWindowQV*>(GetWindow()); }

void MathSelectModeQV::OnPointerDown(TZEvent* event) {
  MathWindowQV* w = Window();
  MathPosition at;
  w->Content->PositionAtPoint(at, event->point);
  // When no object answers at the point, the caret goes to position 0 of the content, so SetCursor
  // is not handed a position without an object.
  if (at.object.Raw() == nullptr) at = MathPosition(w->Content, 0);
  w->SetCursor(at);
  w->NotifyCaretMoved(1);
  Pressed = 1;
}

void MathSelectModeQV::OnPointerMove(TZEvent* event) {
  if (Pressed) Window()->ExtendSelectionToPoint(event->point);
}

void MathSelectModeQV::OnPointerUp(TZEvent* event) {
  // A mode built with pressed 0 ignores a release until it has seen a press of its own.
  if (!Pressed) return;
  MathWindowQV* w = Window();
  w->ExtendSelectionToPoint(event->point);
  if (w->SelectionShown) w->NotifySelectionMoved(0);
  Pressed = 0;
}

void MathSelectModeQV::OnPointerEnter(TZEvent*) {}

void MathSelectModeQV::OnPointerLeave(TZEvent*) {}

int32_t MathSelectModeQV::OnChar(TZEvent* event) { return Window()->SelectModeChar(event); }

int32_t MathSelectModeQV::OnKey(TZEvent* event) { return Window()->SelectModeKey(event, Pressed != 0); }

MathExtendSelectionModeQV::MathExtendSelectionModeQV(MathWindowQV* window) : MathSelectModeQV(window, 0) {}

void MathExtendSelectionModeQV::FallBack(uint8_t pressed) {
  MathWindowQV* w = Window();
  if (w->SelectionShown) return;
  // The pen state goes along: with 1 the new mode keeps extending on the next move, with 0 it
  // ignores moves until a press.
  auto* next = new MathSelectModeQV(w, pressed);
  w->pendingMode.Assign(next);
}

void MathExtendSelectionModeQV::OnPointerDown(TZEvent* event) {
  MathSelectModeQV::OnPointerDown(event);
  FallBack(1);
}

void MathExtendSelectionModeQV::OnPointerUp(TZEvent* event) {
  MathSelectModeQV::OnPointerUp(event);
  FallBack(0);
}

void MathExtendSelectionModeQV::OnPointerMove(TZEvent* event) {
  MathSelectModeQV::OnPointerMove(event);
  FallBack(Pressed);
}

int32_t MathExtendSelectionModeQV::OnChar(TZEvent* event) {
  // The answer is kept because the selection can be tested only after the character has been
  // handled.
  const int32_t answer = Window()->SelectModeChar(event);
  FallBack(0);
  return answer;
}

int32_t MathExtendSelectionModeQV::OnKey(TZEvent* event) {
  const int32_t answer = Window()->ExtendModeKey(event);
  FallBack(0);
  return answer;
}

MathDragAndDropModeQV::MathDragAndDropModeQV(MathWindowQV* window) : TZWMode(window) {}

MathDragAndDropModeQV::~MathDragAndDropModeQV() = default;

MathWaitForDropModeQV::MathWaitForDropModeQV(MathWindowQV* window, uint8_t flag) : TZWMode(window), Flag(flag) {}

MathWaitForDropModeQV::~MathWaitForDropModeQV() = default;

void SaveMathInputState(MathWindowQV*, const PegMessage&) {}

void AnswerDragQuery(TZWMode*, const PegMessage&) {}

void MathWindowQV::DragFeedback(const QVPoint&) {}

bool MathWindowQV::AutoScrollTest(const QVPoint&, bool) { return false; }

void MathWindowQV::StartAutoScroll(int, bool) {}

void MathWindowQV::StopAutoScroll() {}

void MathWindowQV::AutoScrollStep() {}

bool MathWindowQV::FetchDraggedObject(LMORef&) { return false; }

void MathWindowQV::ReleaseAllCaptures() {
  // Captures are given back one by one, stopping as soon as another object is on top, so a capture
  // held elsewhere stays untouched.
  if (PegPresentationManager* manager = PegGetPresentationManager()) {
    while ((status & kStatusHasCapture) != 0 && manager->CaptureTop() == this) ReleasePointer();
  }
}

void MathWindowQV::Drop(const QVPoint&) {
  if (IsReadOnly()) HideCaretAndSelection();
  // Queued for read-only windows too.
  pendingMode.Assign(new MathSelectModeQV(this, 0));
}

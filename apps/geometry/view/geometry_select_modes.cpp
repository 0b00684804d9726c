/*
 * Turns pointer events in a drawing window into selections, drags, picks for constructions and
 * drops, while changes to the drawing itself go through the host. A gesture runs press, move,
 * release, and the pressed flags make stray moves and releases harmless. One mode gives way to
 * another either through the window's pendingMode or through the host's RestoreToolMode and
 * SelectTool. Outlines are inverted lines, so the state that says one is on screen must stay in
 * step with what was drawn.
 */
#include "apps/geometry/view/geometry_select_modes.h"

#include <cstdlib>

#include "geometry/objects/gobject.h"
#include "geometry/objects/gpoint.h"
#include "geometry/objects/type_codes.h"
#include "guikit/core/peg_thing.h"
#include "numbers/obcd_values.h"

namespace geomapp {
namespace {

// The kind masks of the picking modes and their prompts.
constexpr uint32_t kAxisMask = 12;
constexpr uint32_t kVectorMask = 64;
constexpr uint32_t kPointMask = 2;
constexpr uint32_t kCurveMask = 48;
// 511 has the nine lowest bits set, so it includes the masks above (2, 12, 48 and 64).
constexpr uint32_t kAllPickKinds = 511;
constexpr uint32_t kSelectAxisPrompt = 1386;
constexpr uint32_t kSelectVectorPrompt = 1382;
constexpr uint32_t kDilationCentrePrompt = 1384;
constexpr uint32_t kRotationCentrePrompt = 1383;
constexpr uint32_t kCurvePrompt = 1385;
// The value dialogs' titles and prompts.
constexpr uint32_t kDilationTitle = 1166;
constexpr uint32_t kScalePrompt = 1381;
constexpr uint32_t kRotationTitle = 1192;
constexpr uint32_t kAnglePrompt = 230;
constexpr uint32_t kButtonOk = 1002;
constexpr uint32_t kRadians = 1;
constexpr uint32_t kGrads = 2;

// Each axis is tested alone, not the distance: from (10,10) a pen at (11,11) has not moved, at
// (12,10) it has.
bool MovedEnough(const QVPoint& a, const QVPoint& b) {
  return std::abs(a.x - b.x) >= kDragThreshold || std::abs(a.y - b.y) >= kDragThreshold;
}

// A point the picking mode found, or none.
gobject* PickedPoint(gobject* object) {
  // Anything but a plain point counts as no point, which makes CentreFor create one.
  return object != nullptr && object->GetTypeCode() == gtype::kPoint ? object : nullptr;
}

}  // namespace

bool IsUsableTransformValue(const OBCD& value) { return ObcdIsFiniteBelow1e7(value) && !ObcdIsNearlyZero(value); }

// Any unit other than 1 or 2 is taken as degrees.
OBCD AngleToRadians(const OBCD& angle, uint32_t unit) {
  if (unit == kRadians) return angle;
  return unit == kGrads ? ObcdGradToRad(angle) : ObcdDegToRad(angle);
}

// ---- the base ---------------------------------------------------------------------------

bool GeometryModuleMode::WindowOwnsPointer() {
  TZWindowWithPMode* window = GetWindow();
  return window != nullptr && window->IsPointerOwner();
}

// Erasing works only with the rectangle that was drawn, so callers invert the old one before they
// assign or shift rect.
void GeometryModuleMode::InvertOutline(const QVCompactRect& r) {
  TZWindowWithPMode* window = GetWindow();
  if (window == nullptr) return;
  // Four feedback lines; each corner lies on two and keeps its pixel.
  window->DrawLine(QVSegment(PegPackPoint(r.left, r.top), PegPackPoint(r.right, r.top)), false);
  window->DrawLine(QVSegment(PegPackPoint(r.right, r.bottom), PegPackPoint(r.right, r.top)), false);
  window->DrawLine(QVSegment(PegPackPoint(r.left, r.bottom), PegPackPoint(r.right, r.bottom)), false);
  window->DrawLine(QVSegment(PegPackPoint(r.left, r.bottom), PegPackPoint(r.left, r.top)), false);
}

// ---- SelectObjectMode -------------------------------------------------------------------

TZWMode* SelectObjectMode::MakeDragMode(const QVCompactRect& r) {
  // Both results derive from GeometryDragMode; the cast in OnPointerDown relies on that.
  if (plus != 0) return new GeometryDragPlusMode(GetWindow(), host, r);
  return new GeometryDragMode(GetWindow(), host, r);
}

void SelectObjectMode::OnPointerDown(TZEvent* event) {
  TZWindowWithPMode* window = GetWindow();
  // A new press: a gesture that left the window has ended elsewhere (its
  // release went to another window or to none).
  if (pressed != 0) {
    if (rectShown != 0) InvertOutline(rect);
    rectShown = 0;
    pressed = 0;
  }
  if (window == nullptr) return;
  host->ClearStatusField1();
  pressed = 1;
  // Ownership is tested later by OnPointerEnter and GetDragData to tell whether the gesture still
  // belongs to this window.
  window->SetPointerOwner();
  host->ClearSnapCandidates();
  last = event->point;
  gobject* found = nullptr;
  // True only for an object already selected. A press on an unselected object or on empty ground
  // just waits for the release, which commits the pick.
  if (host->PickAt(event->point, false, &found)) {
    rect = host->GetSelectionScreenRect();
    // This outline stays on screen when the drag mode takes over with the same rect; the first
    // move there inverts it away before drawing the shifted one.
    InvertOutline(rect);
    rectShown = 1;
    // The drag mode takes this press itself.
    auto* drag = static_cast<GeometryDragMode*>(MakeDragMode(rect));
    // The drag mode must be pending before the event is sent again, or this mode would receive its
    // own press a second time.
    window->pendingMode.Assign(drag);
    window->HandleEvent(event);
  }
}

void SelectObjectMode::OnPointerMove(TZEvent* event) {
  if (pressed == 0 || !MovedEnough(event->point, last)) return;
  // Updated only once the threshold is passed, so slow movement adds up: from x = 10, a move to 11
  // is ignored and leaves last at 10, and the next to 12 counts.
  last = event->point;
  gobject* found = nullptr;
  const bool onSelection = host->PickAt(event->point, false, &found);
  // rect is fetched only when the outline appears, so the later erase uses the same corners.
  if (onSelection && rectShown == 0) {
    rect = host->GetSelectionScreenRect();
    InvertOutline(rect);
    rectShown = 1;
  } else if (!onSelection && rectShown != 0) {
    InvertOutline(rect);
    rectShown = 0;
  }
}

void SelectObjectMode::OnPointerUp(TZEvent* event) {
  if (pressed == 0) return;
  pressed = 0;
  if (rectShown != 0) {
    InvertOutline(rect);
    rectShown = 0;
  }
  gobject* found = nullptr;
  // Commit is true here only: moves merely highlight a candidate, while the release changes the
  // selection.
  const bool wasSelected = host->PickAt(event->point, true, &found);
  if (wasSelected && GetWindow() != nullptr) {
    rect = host->GetSelectionScreenRect();
    GetWindow()->pendingMode.Assign(MakeDragMode(rect));
  }
  host->RefreshView();
  host->ShowSelectionStatus();
}

// Leave events arrive here too. A press that still owns the pointer then ends as a release at the
// event's point; with no press, OnPointerUp returns at once.
void SelectObjectMode::OnPointerEnter(TZEvent* event) {
  // Back after a drag and drop that ended elsewhere: nothing to end.
  if (pressed != 0 && !WindowOwnsPointer()) {
    pressed = 0;
    return;
  }
  OnPointerUp(event);
}

void SelectObjectMode::GetDragData(PegClipboard*& out) {
  // Besides a press made here, pressed may have been set by GeometryDragMode::OnPointerLeave,
  // which installs this mode in mid-gesture. If either test fails, out is left as it was.
  if (pressed != 0 && WindowOwnsPointer()) host->MakeDragData(out);
}

// ---- SelectDeselectMode -----------------------------------------------------------------

void SelectDeselectMode::OnPointerDown(TZEvent* event) {
  if (pressed != 0 || GetWindow() == nullptr) return;
  host->ClearStatusField1();
  pressed = 1;
  host->ClearSnapCandidates();
  last = event->point;
  gobject* found = nullptr;
  // At most one of the two candidates is set, and it decides what the release does. With nothing
  // under the pen both are null and the selection stays as it is.
  if (host->PickAt(event->point, false, &found)) {
    toDeselect = found;
    toSelect = nullptr;
  } else {
    toDeselect = nullptr;
    toSelect = found;
  }
}

void SelectDeselectMode::OnPointerMove(TZEvent* event) {
  if (pressed == 0 || !MovedEnough(event->point, last)) return;
  last = event->point;
  gobject* found = nullptr;
  const bool selected = host->PickAt(event->point, false, &found);
  // A move within the same selected object falls through both branches and keeps the candidate.
  if (selected && found != toDeselect) {
    if (toDeselect != nullptr) host->SetObjectHighlight(toDeselect, false);
    host->SetObjectHighlight(found, true);
    toDeselect = found;
    toSelect = nullptr;
  } else if (!selected) {
    if (toDeselect != nullptr) host->SetObjectHighlight(toDeselect, false);
    toDeselect = nullptr;
    toSelect = found;
  }
}

void SelectDeselectMode::OnPointerUp(TZEvent*) {
  if (pressed == 0) return;
  pressed = 0;
  // No new pick is made: the release acts on the candidate of the press or of the last move that
  // passed the threshold.
  if (toDeselect != nullptr) {
    host->SetObjectSelected(toDeselect, false);
    host->RefreshView();
  } else if (toSelect != nullptr) {
    host->SetObjectSelected(toSelect, true);
    host->RefreshView();
  }
  toDeselect = toSelect = nullptr;
  host->ShowSelectionStatus();
}

// ---- SelectSingleObjectMode and the picking modes ---------------------------------------

gobject* SelectSingleObjectMode::PickWithMask(const QVPoint& at) {
  // The filter is state of the host that the other modes' picks share, so it is opened to every
  // kind again before returning; otherwise a later tap could select only this mode's kinds.
  host->SetPickFilter(mask);
  gobject* found = nullptr;
  host->PickAt(at, false, &found);
  host->SetPickFilter(kAllPickKinds);
  return found;
}

void SelectSingleObjectMode::OnPointerDown(TZEvent* event) {
  if (pressed != 0) return;
  pressed = 1;
  host->ClearSnapCandidates();
  // The pick is made for its highlight; the object that counts is picked again at the release.
  PickWithMask(event->point);
}

void SelectSingleObjectMode::OnPointerMove(TZEvent* event) {
  if (pressed != 0) PickWithMask(event->point);
}

void SelectSingleObjectMode::OnPointerUp(TZEvent* event) {
  if (pressed == 0) return;
  pressed = 0;
  gobject* found = PickWithMask(event->point);
  // The mode may be replaced by what the pick does: it stays alive until
  // this handler returns (the window holds it).
  OnObjectPicked(event->point, found);
  // Runs after a miss or a cancelled dialog as well, so the mode serves a single tap.
  host->RestoreToolMode();
}

gobject* SelectSingleObjectMode::CentreFor(const QVPoint& at, gobject* picked) {
  host->BusyBegin();
  if (gobject* point = PickedPoint(picked)) {
    host->PrepareDocumentEdit();
    return point;
  }
  // May give null, which both callers test. Without commit, the new point is not refreshed and
  // recorded on its own ahead of the image built on it.
  return host->CreatePointAtTap(at, false);
}

CreateReflectionMode::CreateReflectionMode(TZWindowWithPMode* window, GeometrySelectHost* host)
    : SelectSingleObjectMode(window, host, kAxisMask) {
  // Shown by this constructor only; Clone goes through the copy constructor and does not prompt
  // again.
  host->ShowPrompt(kSelectAxisPrompt);
}

void CreateReflectionMode::OnObjectPicked(const QVPoint&, gobject* object) {
  host->ClearStatusField1();
  if (object != nullptr) host->CreateReflection(object);
}

CreateTranslationMode::CreateTranslationMode(TZWindowWithPMode* window, GeometrySelectHost* host)
    : SelectSingleObjectMode(window, host, kVectorMask) {
  host->ShowPrompt(kSelectVectorPrompt);
}

void CreateTranslationMode::OnObjectPicked(const QVPoint&, gobject* object) {
  host->ClearStatusField1();
  if (object != nullptr) host->CreateTranslation(object);
}

CreateDilatationMode::CreateDilatationMode(TZWindowWithPMode* window, GeometrySelectHost* host)
    : SelectSingleObjectMode(window, host, kPointMask) {
  host->ShowPrompt(kDilationCentrePrompt);
}

void CreateDilatationMode::OnObjectPicked(const QVPoint& at, gobject* object) {
  host->ClearStatusField1();
  // The dialog opens with 1/2 = 0.5.
  OBCD factor = ObcdDivideByInt(ObcdFromInt(1), 2);
  // The value is settled before CentreFor runs, so a cancelled or unusable entry leaves no stray
  // centre point in the drawing.
  if (host->AskValue(kDilationTitle, kScalePrompt, &factor) != kButtonOk || !IsUsableTransformValue(factor)) return;
  if (gobject* centre = CentreFor(at, object)) host->CreateDilation(centre, factor);
}

CreateRotationMode::CreateRotationMode(TZWindowWithPMode* window, GeometrySelectHost* host)
    : SelectSingleObjectMode(window, host, kPointMask) {
  host->ShowPrompt(kRotationCentrePrompt);
}

void CreateRotationMode::OnObjectPicked(const QVPoint& at, gobject* object) {
  host->ClearStatusField1();
  const uint32_t unit = host->MeasureAngleUnit();
  // The proposed angle is a right angle in the current unit: half pi, 100 grads or 90 degrees.
  OBCD angle = unit == kRadians ? ObcdHalfPiValue() : ObcdFromInt(unit == kGrads ? 100 : 90);
  if (host->AskValue(kRotationTitle, kAnglePrompt, &angle) != kButtonOk || !ObcdIsFiniteBelow1e7(angle)) return;
  const OBCD radians = AngleToRadians(angle, unit);
  // Zero is tested after the conversion, because the size in radians is what matters: 1e-9 degrees
  // is about 1.7e-11 radians and makes nothing, though the typed number is above 1e-10.
  if (ObcdIsNearlyZero(radians)) return;
  if (gobject* centre = CentreFor(at, object)) host->CreateRotation(centre, radians);
}

CreateCurveTangentMode::CreateCurveTangentMode(TZWindowWithPMode* window, GeometrySelectHost* host)
    : SelectSingleObjectMode(window, host, kCurveMask) {
  host->ShowPrompt(kCurvePrompt);
}

void CreateCurveTangentMode::OnObjectPicked(const QVPoint& at, gobject* object) {
  host->ClearStatusField1();
  // The tap point goes along with the curve, since it says where the tangent touches.
  if (object != nullptr) host->CreateTangentAt(object, at);
}

// ---- the drag modes ---------------------------------------------------------------------

void GeometryDragMode::OnPointerDown(TZEvent* event) {
  pressed = 1;
  // pressPoint stays fixed for the whole drag; currentPoint follows the pen and marks where the
  // outline was last drawn.
  pressPoint = currentPoint = event->point;
}

void GeometryDragMode::OnPointerMove(TZEvent* event) {
  if (pressed == 0) return;
  releasePoint = event->point;
  if (releasePoint.x != currentPoint.x || releasePoint.y != currentPoint.y) {
    // Erase, shift, redraw, in that order. The shift is the step since the last move: with the pen
    // going from x = 50 to 53, left goes from 20 to 23.
    InvertOutline(rect);
    const int32_t dx = releasePoint.x - currentPoint.x;
    const int32_t dy = releasePoint.y - currentPoint.y;
    rect.SetClamped(rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy);
    InvertOutline(rect);
    currentPoint = releasePoint;
  }
  // The preview takes the whole way from the press, not the last step.
  host->PreviewSelectionMove(event->point.x - pressPoint.x, event->point.y - pressPoint.y);
}

void GeometryDragMode::OnPointerUp(TZEvent* event) {
  if (pressed == 0) return;
  pressed = 0;
  // The outline goes before FinishDrag, which may change the drawing beneath it and replace this
  // mode.
  InvertOutline(rect);
  releasePoint = event->point;
  FinishDrag();
}

void GeometryDragMode::FinishDrag() {
  // A release where the press was, or less than 2 pixels from it, moves
  // nothing and records no undo.
  if (MovedEnough(releasePoint, pressPoint)) host->MoveSelection(pressPoint, releasePoint);
  host->ShowSelectionStatus();
  host->RestoreToolMode();
}

void GeometryDragMode::OnPointerLeave(TZEvent*) {
  TZWindowWithPMode* window = GetWindow();
  // leftWindow lets the hand-over happen once per drag.
  if (pressed == 0 || leftWindow != 0 || window == nullptr) return;
  InvertOutline(rect);
  // The tool's mode follows, still pressed: it hands the selection to the
  // window where the pen is lifted.
  auto* select = new SelectObjectMode(window, host, false);
  // Without this the new mode would refuse the other window's request in GetDragData.
  select->pressed = 1;
  window->pendingMode.Assign(select);
  leftWindow = 1;
  host->ShowSelectionStatus();
}

void GeometryDragMode::GetDragData(PegClipboard*& out) {
  if (leftWindow != 0) host->MakeDragData(out);
}

void GeometryDragPlusMode::FinishDrag() {
  if (MovedEnough(releasePoint, pressPoint))
    host->TranslateSelectionByPixels(releasePoint.x - pressPoint.x, releasePoint.y - pressPoint.y);
  // Goes back to the plus tool even when the pen hardly moved and no copy was made.
  host->SelectTool(kSelectPlusTool);
  leftWindow = 0;
}

// Leaving cancels a plus drag: no copy is made, and as leftWindow stays 0, GetDragData offers
// nothing to another window.
void GeometryDragPlusMode::OnPointerLeave(TZEvent*) {
  if (pressed == 0) return;
  pressed = 0;
  InvertOutline(rect);
  host->SelectTool(kSelectPlusTool);
}

// ---- GeometryWaitForDropMode ------------------------------------------------------------

void GeometryWaitForDropMode::OnPointerEnter(TZEvent*) {
  // The host call is a toggle, so highlight must record its state; a second enter without this
  // test would switch the frame off.
  if (highlight == 0 && host->CanAcceptDrop()) {
    host->ToggleDropHighlight();
    highlight = 1;
  }
}

void GeometryWaitForDropMode::OnPointerLeave(TZEvent*) {
  if (highlight != 0) {
    host->ToggleDropHighlight();
    highlight = 0;
  }
  // A press that leaves the window no longer counts as begun inside, so a release after coming
  // back is treated as a drop.
  pressedInside = 0;
}

void GeometryWaitForDropMode::OnPointerUp(TZEvent* event) {
  // The release of a press made in this window is an ordinary tap, not the end of a foreign drag,
  // and is swallowed.
  if (pressedInside != 0) {
    pressedInside = 0;
    return;
  }
  // The frame is restored before the drop changes the drawing.
  if (highlight != 0) {
    host->ToggleDropHighlight();
    highlight = 0;
  }
  host->DropAt(event->point);
  pressedInside = 0;
  host->FocusModuleWindow();
}

}  // namespace geomapp

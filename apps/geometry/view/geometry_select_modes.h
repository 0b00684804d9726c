// The interaction modes of a Geometry drawing window that work on what is
// drawn: tap to select (a point wins over a line under the pen), toggle one
// object, drag the selection with a rectangle outline, pick the one object a
// transformation or a tangent needs, and accept objects dropped from
// another window. They call up to the module window through
// GeometrySelectHost, which the window implements.
//
// A press on a selected object makes a drag mode pending and hands the same
// press to it; the drag's end restores the tool's mode; leaving the window
// during a drag makes a pressed SelectObjectMode pending, which then answers
// the other window's data request with the selection.
#pragma once

#include <cstdint>

#include "apps/geometry/view/geometry_modes.h"
#include "framework/qv_geometry.h"
#include "numbers/engine/bcd_records.h"

class PegClipboard;
class gobject;
class gpoint;

namespace geomapp {

// What the selection, drag and picking modes ask of the module window.
class GeometrySelectHost : public GeometryModeHost {
 public:
  // The object under the window point within the 6-pixel square, made the
  // highlighted candidate; answers whether it is selected already. With
  // commit the object joins the selection (none under the point clears it)
  // and the selection is made anew.
  virtual bool PickAt(const QVPoint& at, bool commit, gobject** found) = 0;
  // The kinds PickAt may find (511 every kind).
  virtual void SetPickFilter(uint32_t mask) = 0;
  // The selected objects' rectangle in the drawing's client coordinates.
  virtual QVCompactRect GetSelectionScreenRect() = 0;
  virtual void ShowSelectionStatus() = 0;
  virtual void RefreshView() = 0;
  virtual void RestoreToolMode() = 0;
  virtual void SelectTool(uint16_t tool) = 0;
  // The object's selected bit set or cleared, the selection made anew.
  virtual void SetObjectSelected(gobject* object, bool selected) = 0;
  // The object's candidate highlight on or off.
  virtual void SetObjectHighlight(gobject* object, bool on) = 0;
  virtual void ClearSnapCandidates() = 0;
  virtual void ShowPrompt(uint32_t message) = 0;
  virtual void ClearStatusField1() = 0;
  // The selection moved by the world offset between two window points; by
  // a copy shifted by the pixels; the displacement shown while dragging.
  virtual void MoveSelection(const QVPoint& from, const QVPoint& to) = 0;
  virtual void TranslateSelectionByPixels(int32_t dx, int32_t dy) = 0;
  virtual void PreviewSelectionMove(int32_t dx, int32_t dy) = 0;
  // The selection as the data of a drag (an old clipboard in out deleted).
  virtual void MakeDragData(PegClipboard*& out) = 0;
  // The current drag source offers data that can be dropped here.
  virtual bool CanAcceptDrop() = 0;
  virtual void ToggleDropHighlight() = 0;
  virtual void DropAt(const QVPoint& at) = 0;
  virtual void FocusModuleWindow() = 0;
  // The one-value dialog: 1002 when confirmed, the value edited.
  virtual uint32_t AskValue(uint32_t title, uint32_t prompt, OBCD* value) = 0;
  // The Geometry Format's measure and function angle units (0 degrees,
  // 1 radians, 2 grads: the kernel's codes).
  virtual uint32_t MeasureAngleUnit() const = 0;
  virtual uint32_t FunctionAngleUnit() const = 0;
  virtual void BusyBegin() = 0;
  // A point at the window point (found or made, as the Point tool does);
  // with commit the drawing is refreshed and the undo record made current.
  virtual gpoint* CreatePointAtTap(const QVPoint& at, bool commit) = 0;
  // The tangent to the curve at the window point.
  virtual void CreateTangentAt(gobject* curve, const QVPoint& at) = 0;
  // The images of the selection: in the axis, by the vector, about the
  // centre by the factor or by the angle in radians.
  virtual void CreateReflection(gobject* axis) = 0;
  virtual void CreateTranslation(gobject* vector) = 0;
  virtual void CreateDilation(gobject* centre, const OBCD& factor) = 0;
  virtual void CreateRotation(gobject* centre, const OBCD& radians) = 0;
};

// The base of these modes: the module window they call.
class GeometryModuleMode : public TZWMode {
 public:
  GeometryModuleMode(TZWindowWithPMode* window, GeometrySelectHost* host) : TZWMode(window), host(host) {}
  // The window owns the pointer (a gesture started in it goes on).
  bool WindowOwnsPointer();
  // The rectangle's outline inverted (drawn twice it is gone).
  void InvertOutline(const QVCompactRect& rect);

  GeometrySelectHost* host;
};

// A pointer movement of less than this in both directions is jitter.
constexpr int32_t kDragThreshold = 2;

// SelectObjectMode: a tap selects the object under the pen (nothing there
// clears the selection); a press on a selected object drags the selection.
// plus: the drag makes a shifted copy instead (GeometryDragPlusMode).
class SelectObjectMode : public GeometryModuleMode {
 public:
  SelectObjectMode(TZWindowWithPMode* window, GeometrySelectHost* host, bool plus)
      : GeometryModuleMode(window, host), plus(plus ? 1 : 0) {}
  TZWMode* Clone() override { return new SelectObjectMode(*this); }
  void OnPointerDown(TZEvent* event) override;
  void OnPointerMove(TZEvent* event) override;
  void OnPointerUp(TZEvent* event) override;
  void OnPointerEnter(TZEvent* event) override;
  void OnPointerLeave(TZEvent* event) override { OnPointerEnter(event); }
  void GetDragData(PegClipboard*& out) override;
  // A new drag mode over the rectangle (plus or not).
  TZWMode* MakeDragMode(const QVCompactRect& rect);

  QVCompactRect rect{};
  uint8_t rectShown = 0;
  uint32_t pressed = 0;
  uint8_t plus;
  QVPoint last;
};

// SelectDeselectMode: one tap toggles one object; the rest of the
// selection stays.
class SelectDeselectMode : public SelectObjectMode {
 public:
  SelectDeselectMode(TZWindowWithPMode* window, GeometrySelectHost* host) : SelectObjectMode(window, host, false) {}
  TZWMode* Clone() override { return new SelectDeselectMode(*this); }
  void OnPointerDown(TZEvent* event) override;
  void OnPointerMove(TZEvent* event) override;
  void OnPointerUp(TZEvent* event) override;
  void OnPointerEnter(TZEvent*) override {}
  void OnPointerLeave(TZEvent*) override {}

  gobject* toDeselect = nullptr;
  gobject* toSelect = nullptr;
};

// SelectSingleObjectMode: one tap picks one object of the kind mask; the
// tool's mode follows.
class SelectSingleObjectMode : public GeometryModuleMode {
 public:
  SelectSingleObjectMode(TZWindowWithPMode* window, GeometrySelectHost* host, uint32_t mask)
      : GeometryModuleMode(window, host), mask(mask) {}
  void OnPointerDown(TZEvent* event) override;
  void OnPointerMove(TZEvent* event) override;
  void OnPointerUp(TZEvent* event) override;
  // object: the picked one, or null.
  virtual void OnObjectPicked(const QVPoint& at, gobject* object) = 0;
  gobject* PickWithMask(const QVPoint& at);
  // The centre of a dilation or rotation: the picked point, else a new
  // point at the tap.
  gobject* CentreFor(const QVPoint& at, gobject* picked);

  uint32_t pressed = 0;
  uint32_t mask;
};

// The picking modes of the transformations and of Tangent to Curve; each
// shows its prompt in status field 1 when made.
class CreateReflectionMode : public SelectSingleObjectMode {
 public:
  CreateReflectionMode(TZWindowWithPMode* window, GeometrySelectHost* host);
  TZWMode* Clone() override { return new CreateReflectionMode(*this); }
  void OnObjectPicked(const QVPoint& at, gobject* object) override;
};

class CreateTranslationMode : public SelectSingleObjectMode {
 public:
  CreateTranslationMode(TZWindowWithPMode* window, GeometrySelectHost* host);
  TZWMode* Clone() override { return new CreateTranslationMode(*this); }
  void OnObjectPicked(const QVPoint& at, gobject* object) override;
};

// Asks the scale; the centre is the picked point or a new one at the tap.
class CreateDilatationMode : public SelectSingleObjectMode {
 public:
  CreateDilatationMode(TZWindowWithPMode* window, GeometrySelectHost* host);
  TZWMode* Clone() override { return new CreateDilatationMode(*this); }
  void OnObjectPicked(const QVPoint& at, gobject* object) override;
};

// Asks the angle in the measure-angle unit; the centre as for the dilation.
class CreateRotationMode : public SelectSingleObjectMode {
 public:
  CreateRotationMode(TZWindowWithPMode* window, GeometrySelectHost* host);
  TZWMode* Clone() override { return new CreateRotationMode(*this); }
  void OnObjectPicked(const QVPoint& at, gobject* object) override;
};

class CreateCurveTangentMode : public SelectSingleObjectMode {
 public:
  CreateCurveTangentMode(TZWindowWithPMode* window, GeometrySelectHost* host);
  TZWMode* Clone() override { return new CreateCurveTangentMode(*this); }
  void OnObjectPicked(const QVPoint& at, gobject* object) override;
};

// GeometryDragMode: the selection's rectangle follows the pen; the release
// moves the selection by the pen's way (nothing when it ends less than 2
// pixels from where it began). Leaving the window turns the drag into a drag and drop.
class GeometryDragMode : public GeometryModuleMode {
 public:
  GeometryDragMode(TZWindowWithPMode* window, GeometrySelectHost* host, const QVCompactRect& rect)
      : GeometryModuleMode(window, host), rect(rect) {}
  TZWMode* Clone() override { return new GeometryDragMode(*this); }
  void OnPointerDown(TZEvent* event) override;
  void OnPointerMove(TZEvent* event) override;
  void OnPointerUp(TZEvent* event) override;
  void OnPointerLeave(TZEvent* event) override;
  void GetDragData(PegClipboard*& out) override;
  virtual void FinishDrag();

  uint32_t pressed = 0;
  QVPoint pressPoint;
  QVPoint currentPoint;
  QVPoint releasePoint;
  QVCompactRect rect;
  uint8_t leftWindow = 0;
};

// GeometryDragPlusMode: the release adds a copy of the selection shifted by
// the pen's way; the plus tool follows.
class GeometryDragPlusMode : public GeometryDragMode {
 public:
  using GeometryDragMode::GeometryDragMode;
  TZWMode* Clone() override { return new GeometryDragPlusMode(*this); }
  void FinishDrag() override;
  void OnPointerLeave(TZEvent* event) override;
};

// GeometryWaitForDropMode: the gestures of a drag that started in another
// window: the frame is highlighted while droppable data is over the
// drawing, and a release there drops it.
class GeometryWaitForDropMode : public GeometryModuleMode {
 public:
  GeometryWaitForDropMode(TZWindowWithPMode* window, GeometrySelectHost* host, uint16_t pressedInside)
      : GeometryModuleMode(window, host), pressedInside(pressedInside) {}
  TZWMode* Clone() override { return new GeometryWaitForDropMode(*this); }
  void OnPointerDown(TZEvent*) override { pressedInside = 1; }
  void OnPointerEnter(TZEvent* event) override;
  void OnPointerLeave(TZEvent* event) override;
  void OnPointerUp(TZEvent* event) override;

  uint16_t pressedInside;
  uint8_t highlight = 0;
};

// The tool installed after a plus drag.
constexpr uint16_t kSelectPlusTool = 2113;

// The values a dilation or rotation dialog may give: a finite number below
// 10^7 in magnitude; nearly zero (below 1e-10) makes nothing either.
bool IsUsableTransformValue(const OBCD& value);
// The angle in the unit (0 degrees, 1 radians, 2 grads) in radians.
OBCD AngleToRadians(const OBCD& angle, uint32_t unit);

}  // namespace geomapp

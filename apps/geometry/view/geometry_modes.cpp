#include "apps/geometry/view/geometry_modes.h"

#include "system/busy_state.h"

namespace geomapp {

void DoubleSnappablePointMode::OnPointerDown(TZEvent* event) {
  if (dragging != 0) return;
  if (phase == -1) phase = 0;
  else if (phase == 0) phase = 1;
  else phase = 0;
  TZWRubberBandMode::OnPointerDown(event);
}

void DoubleSnappablePointMode::OnPointerUp(TZEvent* event) {
  if (dragging == 0) return;
  TZWRubberBandMode::OnPointerUp(event);
  if (host != nullptr) host->ClearPointerStatus();
  if (phase == 0) {
    firstPoint = current;
  } else if (phase == 1) {
    if (Complete(firstPoint, event->point)) phase = -1;
  }
}

void DoubleSnappablePointMode::OnPointerLeave(TZEvent* event) {
  if (dragging != 0) TZWRubberBandMode::OnPointerUp(event);
  phase = -1;
}

bool DoubleSnappablePointMode::Complete(const QVPoint&, const QVPoint&) { return true; }

void CreateLineMode::OnPointerDown(TZEvent* event) {
  if (dragging == 0 && host != nullptr) host->PrepareDocumentEdit();
  DoubleSnappablePointMode::OnPointerDown(event);
}

bool CreateLineMode::Complete(const QVPoint& first, const QVPoint& second) {
  shell::BusyBegin();
  if (host != nullptr) host->CreateTwoPointObject(first, second, typeCode);
  return true;
}

}  // namespace geomapp

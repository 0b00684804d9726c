// The Modify and Select pen modes of the field graph: picking a condition
// at pen-down, the move threshold, adding or moving at pen-up, and Modify's
// request for Select after every stroke.
#include "plot/fieldgraph/field_flow_modes.h"

#include <cstdlib>

#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_screen.h"
#include "plot/fieldgraph/field_graph_window.h"
#include "plot/fieldgraph/graph_cursor.h"
#include "plot/framework/tz_world_window.h"

namespace {

// The event's client point as a screen pixel of the window.
QVPoint ScreenPixel(const VFieldGraphWindow* w, const TZEvent* event) {
  // Coordinates beyond 16 bits are clamped, so a point far outside does not wrap to the opposite
  // side.
  return QVPoint(QVClamp16(event->point.x + w->client.left), QVClamp16(event->point.y + w->client.top));
}

}  // namespace

VFieldAddFlowMode::VFieldAddFlowMode(VFieldGraphWindow* window) : VFieldPointMode(window) {
  if (window == nullptr) return;
  PegScreen* screen = PegGetScreen();
  if (screen != nullptr) screen->BeginDraw(window);
  // The base constructor has already set up the blinking cursor, which this mode does not use
  // between strokes.
  DropCursor();
  if (VFieldGraph* g = window->FieldGraph()) g->SetGraphStatusText("");
  window->Draw();
  if (screen != nullptr) screen->EndDraw();
}

VFieldAddFlowMode::~VFieldAddFlowMode() {
  if (VFieldGraphWindow* w = FieldWindow()) w->EndICEditing();
}

// The flag decides the kind, so VFieldEditFlowMode needs no override of its own.
int32_t VFieldAddFlowMode::Kind() { return selectOnly != 0 ? kFieldModeSelect : kFieldModeModify; }

void VFieldAddFlowMode::OnPointerDown(TZEvent* event) {
  VFieldGraphWindow* w = FieldWindow();
  if (w == nullptr || w->World() == nullptr) return;
  pixel = ScreenPixel(w, event);
  world = w->World()->ScreenToWorld(pixel);
  icIndex = w->FindICAt(pixel);
  // With nothing picked the stroke counts as moved at once, so a simple tap adds a condition.
  moved = icIndex < 0 ? 1 : 0;
  if (icIndex >= 0) {
    world = w->ICStart(icIndex);
    const QVPoint start = w->World()->WorldToScreen(world);
    grabOffset = QVPoint(QVClamp16(start.x - pixel.x), QVClamp16(start.y - pixel.y));
  } else {
    grabOffset = QVPoint(0, 0);
  }
  // pressed stays 0 here, so the following move and up events are ignored.
  if (selectOnly != 0 && icIndex < 0) return;
  pressed = 1;
  cursor = new VPointCursor(pixel.x, pixel.y);
  w->AddChild(cursor, true);
  UpdateStatusText(false);
  PegPresentationManager* manager = PegGetPresentationManager();
  if (manager != nullptr && manager->CaptureTop() != w) w->CapturePointer();
  // Handles the pen-down point as a first move, which places the cursor when a new point is being
  // set.
  OnPointerMove(event);
}

void VFieldAddFlowMode::OnPointerMove(TZEvent* event) {
  VFieldGraphWindow* w = FieldWindow();
  if (pressed == 0 || w == nullptr || w->World() == nullptr) return;
  const QVPoint pen = ScreenPixel(w, event);
  // Until the threshold is passed this is the distance from the picked start point to the pen.
  // Start at 100 and pen down at 102 give an offset of -2; a pen at 104 gives -2 + 102 - 104 = -4,
  // which counts as a move.
  const int32_t dx = QVClamp16(grabOffset.x + pixel.x - pen.x), dy = QVClamp16(grabOffset.y + pixel.y - pen.y);
  if (std::abs(dx) > 3 || std::abs(dy) > 3) moved = 1;
  if (moved != 0) {
    pixel = pen;
    world = w->World()->ScreenToWorld(pixel);
    MoveCursor();
  }
}

void VFieldAddFlowMode::OnPointerUp(TZEvent* event) {
  VFieldGraphWindow* w = FieldWindow();
  if (w == nullptr || pressed == 0) return;
  DropCursor();
  // Released first: adding may queue messages that redraw the window.
  w->ReleasePointer();
  pressed = 0;
  // A tap on a condition that never passed the threshold leaves it where it was.
  if (moved != 0 && w->World() != nullptr) {
    pixel = ScreenPixel(w, event);
    world = w->World()->ScreenToWorld(pixel);
    const PegRect& o = w->outer;
    if (pixel.x >= o.left - 3 && pixel.x <= o.right + 3 && pixel.y >= o.top - 3 && pixel.y <= o.bottom + 3) {
      if (icIndex < 0) {
        w->AddICAt(pixel, true);
        w->FindICAt(pixel);
      } else {
        w->MoveICTo(icIndex, world);
      }
    }
  }
  if (selectOnly == 0) {
    // Sent after every Modify stroke, even one that changed nothing. Queued, the switch waits
    // until this method has returned.
    if (PegMessageQueue* queue = PegGetMessageQueue())
      queue->Push(PegMessage(PegSignalType(kFieldModeSelect, kSignalClicked), w, nullptr));
  }
}

TZWMode* NewFieldSelectMode(VFieldGraphWindow* window) { return new VFieldEditFlowMode(window); }

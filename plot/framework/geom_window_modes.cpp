// The GeomWindow's zoom-box, pan and annotation modes.
#include "plot/framework/geom_window_modes.h"

#include <cstdlib>

#include "guikit/core/kit_globals.h"
#include "guikit/screen/peg_screen.h"
#include "plot/framework/geom_window.h"
#include "plot/framework/graphs/graph.h"
#include "plot/framework/tz_world_window.h"
#include "system/busy_state.h"

namespace {

// Null when the mode's window is not a GeomWindow or there is none, so the handlers test the
// result before they use it.
GeomWindow* GeomOf(TZWMode& mode) { return dynamic_cast<GeomWindow*>(mode.GetWindow()); }

// Compared with right - left and bottom - top: a drag from 10 to 12 gives 2 and is ignored, one
// from 10 to 13 gives 3 and zooms.
constexpr int16_t kSmallestBox = 3;

}  // namespace

void GraphZoomBoxMode::OnPointerUp(TZEvent* event) {
  TZWRubberRectangleMode::OnPointerUp(event);
  GeomWindow* w = GeomOf(*this);
  if (w == nullptr || event->kind != kTZPointerUp) return;
  // The corners are sorted so that a drag in any direction gives a proper rectangle: anchor (50,
  // 40) and current (20, 70) become left 20, top 40, right 50, bottom 70.
  QVRect box(anchor.x < current.x ? anchor.x : current.x, anchor.y < current.y ? anchor.y : current.y,
             anchor.x < current.x ? current.x : anchor.x, anchor.y < current.y ? current.y : anchor.y);
  // The band's points count from the client corner, ShowScreenRect takes screen pixels.
  box.Offset(PegPackPoint(w->client.left, w->client.top));
  if (box.right - box.left < kSmallestBox || box.bottom - box.top < kSmallestBox) return;
  shell::BusyBegin();
  w->ShowScreenRect(box);
  w->NotifyViewChanged();
}

int32_t GraphZoomBoxMode::OnKey(TZEvent* event) {
  switch (event->data) {
    case 43:
    case 45:
    case 61:
    case 120:
      // Calling the base's handler by name skips this class's OnPointerUp, and with it the zoom.
      TZWRubberRectangleMode::OnPointerUp(event);
      return 1;
    default: return 0;
  }
}

void GraphPanMode::OnPointerDown(TZEvent* event) {
  lastPoint = event->point;
  dragging = 1;
}

void GraphPanMode::OnPointerUp(TZEvent*) { dragging = 0; }

void GraphPanMode::OnPointerMove(TZEvent* event) {
  GeomWindow* w = GeomOf(*this);
  if (dragging == 0 || w == nullptr) return;
  // Last point minus new point: a pen that moves 5 pixels right gives d.x = -5, the view moves
  // left and the picture follows the pen.
  const QVPoint d(QVClamp16(lastPoint.x - event->point.x), QVClamp16(lastPoint.y - event->point.y));
  // Returning before lastPoint is updated keeps the small move: two moves of 1 pixel the same way
  // give 1, then 2, and the second one scrolls.
  if (std::abs(d.x) <= 1 && std::abs(d.y) <= 1) return;
  shell::BusyBegin();
  w->ScrollBy(d);
  lastPoint = event->point;
  w->NotifyViewChanged();
}

GeomWindow* GraphAnnotateMode::Geom() { return GeomOf(*this); }

void GraphAnnotateMode::OnPointerDown(TZEvent* event) {
  GeomWindow* w = Geom();
  Graph* g = w != nullptr ? w->GetGraph() : nullptr;
  if (g == nullptr) return;
  PegScreen* screen = PegGetScreen();
  // The picture without the mark, kept as the background the mark moves on.
  g->flags = static_cast<uint16_t>(g->flags & ~kGraphShowMark);
  if (screen != nullptr) screen->Invalidate(w->client);
  w->Invalidate();
  w->Draw();
  g->flags |= kGraphShowMark;
  // The mark's flag comes back only after the drawing above, so that drawing is free of the mark;
  // the Draw below then runs with the flag set.
  TZWRubberBandMode::OnPointerDown(event);
  if (screen != nullptr) screen->Invalidate(w->client);
  w->Draw();
}

void GraphAnnotateMode::ShowFeedback() {
  GeomWindow* w = Geom();
  Graph* g = w != nullptr ? w->GetGraph() : nullptr;
  PegScreen* screen = PegGetScreen();
  if (g == nullptr || screen == nullptr) return;
  // From client to screen coordinates, which ScreenToWorld expects.
  const QVPoint at(QVClamp16(current.x + w->client.left), QVClamp16(current.y + w->client.top));
  g->markedPoint = w->World()->ScreenToWorld(at);
  g->flags |= kGraphHasMark;
  // The raw pen position is stored first, then snapped; the label's rectangle must be asked for
  // after that, since it belongs to the snapped point.
  g->SnapMarkedPoint();
  QVRect label = g->MarkedPointLabelRect(*w->World());
  PegRect area = PegRect::Make(label.left, label.top, label.right, label.bottom);
  // The capture must come before DrawMark, or HideFeedback would put back a picture that already
  // holds the mark.
  screen->CaptureRect(&labelBackground, area);
  screen->Invalidate(area);
  DrawMark(3);
}

void GraphAnnotateMode::HideFeedback() {
  GeomWindow* w = Geom();
  PegScreen* screen = PegGetScreen();
  // Before the first successful capture there is nothing to put back.
  if (w == nullptr || screen == nullptr || labelBackground.valid == 0) return;
  screen->BeginDraw(w);
  screen->DrawBitmapRecord(w, &labelBackground, false);
  screen->EndDraw();
}

void GraphAnnotateMode::DrawMark(uint32_t parts) {
  GeomWindow* w = Geom();
  PegScreen* screen = PegGetScreen();
  if (w == nullptr || w->GetGraph() == nullptr || screen == nullptr) return;
  screen->BeginDraw(w);
  w->GetGraph()->DrawMarkedPoint(*w->World(), parts);
  screen->EndDraw();
}

// The field modes' arrow keys and the Pan mode's drag.
#include "plot/fieldgraph/field_modes.h"

#include <cstdlib>

#include "guikit/core/kit_globals.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_screen.h"

namespace {

constexpr uint16_t kKeyUp = 606, kKeyDown = 607, kKeyLeft = 608, kKeyRight = 609;

// Clears the flag however the handler leaves.
struct BusyFlag {
  explicit BusyFlag(uint8_t& f) : flag(f) { flag = 1; }
  ~BusyFlag() { flag = 0; }
  uint8_t& flag;
};

}  // namespace

VFieldGraphWindow* VFieldMode::FieldWindow() { return static_cast<VFieldGraphWindow*>(GetWindow()); }

int32_t VFieldMode::OnKey(TZEvent* event) {
  // A key that arrives while another is still being handled is swallowed.
  if (busy != 0) return 0;
  BusyFlag hold(busy);
  const int32_t kind = Kind();
  // The step depends on the mode's kind: 1018 moves by 1 both ways, 915 by 1 up or down and 2
  // sideways, other kinds by 2 both ways.
  const int32_t vertical = kind == 1018 || kind == 915 ? 1 : 2;
  const int32_t horizontal = kind == 1018 ? 1 : 2;
  int32_t dx = 0, dy = 0;
  switch (event->data) {
    case kKeyUp: dy = vertical; break;
    case kKeyDown: dy = -vertical; break;
    case kKeyLeft: dx = -horizontal; break;
    case kKeyRight: dx = horizontal; break;
    default: break;
  }
  if ((dx != 0 || dy != 0) && MoveBy(dx, dy)) return 0;
  VFieldGraphWindow* w = FieldWindow();
  // Reached by other keys, and by arrows that MoveBy turns down. The call names GeomWindow because
  // the window's own OnKeyEvent hands keys to the current mode, which would lead back here.
  return w != nullptr ? w->GeomWindow::OnKeyEvent(event) : 0;
}

bool VFieldMode::MoveBy(int32_t dx, int32_t dy) {
  // One step is 20 pixels, and screen y runs downwards: up with dy = 2 scrolls by (0, -40). The
  // result is true even without a window, so the arrow key counts as used.
  if (VFieldGraphWindow* w = FieldWindow()) w->ScrollBy(QVPoint(QVClamp16(20 * dx), QVClamp16(-20 * dy)));
  return true;
}

void VFieldPanMode::OnPointerDown(TZEvent* event) {
  VFieldGraphWindow* w = FieldWindow();
  if (w == nullptr) return;
  // Stays the press point for the whole drag; moves and the release are measured from it.
  pixel = event->point;
  pressed = 1;
  PegPresentationManager* manager = PegGetPresentationManager();
  // Captures only when this window is not already on top of the capture stack, so that it isn't
  // entered twice.
  if (manager != nullptr && manager->CaptureTop() != w) w->CapturePointer();
  if (PegScreen* screen = PegGetScreen()) {
    PegRect area = PegRect::Make(w->client.left + 8, w->client.top + 8, w->client.right - 8, w->client.bottom - 8);
    screen->CaptureRect(&picture, area);
  }
}

void VFieldPanMode::OnPointerMove(TZEvent* event) {
  VFieldGraphWindow* w = FieldWindow();
  PegScreen* screen = PegGetScreen();
  if (pressed == 0 || w == nullptr || screen == nullptr) return;
  // The whole shift since the press, not since the last move, so rounding or skipped moves cannot
  // add up.
  const int32_t dx = QVClamp16(event->point.x - pixel.x), dy = QVClamp16(event->point.y - pixel.y);
  if (std::abs(dx) <= 1 && std::abs(dy) <= 1) return;
  screen->BeginDraw(w);
  screen->Invalidate(w->client);
  w->ClearClient();
  if (picture.valid != 0) {
    // Drawn shifted, then put back where it was captured.
    const PegRect at = picture.rect;
    // The record is drawn at its own rectangle, so that is shifted for the drawing; without
    // putting it back, the next move would shift it again.
    picture.rect = PegRect::Make(QVClamp16(at.left + dx), QVClamp16(at.top + dy), QVClamp16(at.right + dx),
                                 QVClamp16(at.bottom + dy));
    screen->DrawBitmapRecord(w, &picture, false);
    picture.rect = at;
  }
  const PegRect frame = PegRect::Make(QVClamp16(w->client.left + dx), QVClamp16(w->client.top + dy),
                                      QVClamp16(w->client.right + dx), QVClamp16(w->client.bottom + dy));
  screen->Rectangle(w, frame, PegColor{0x0000, 0x0000, 0}, 1);
  screen->EndDraw();
}

void VFieldPanMode::OnPointerUp(TZEvent* event) {
  VFieldGraphWindow* w = FieldWindow();
  if (pressed == 0 || w == nullptr) return;
  w->ReleasePointer();
  pressed = 0;
  // Press minus release, the reverse of the move's shift: dragging 30 pixels right scrolls by -30,
  // so the graph follows the pointer.
  const int32_t vx = QVClamp16(pixel.x - event->point.x), vy = QVClamp16(pixel.y - event->point.y);
  if (std::abs(vx) > 1 || std::abs(vy) > 1) {
    // Must precede the scroll, or the previous view would be the panned one.
    w->RememberPreviousView();
    w->ScrollBy(QVPoint(static_cast<int16_t>(vx), static_cast<int16_t>(vy)));
    pixel = event->point;
    w->NotifyViewChanged();
  } else if (!w->RestoreBackground()) {
    // No pan: the kept picture covers the drag again (drawn anew without one).
    w->Invalidate();
    w->Draw();
  }
  // Both outcomes end here; the next press captures a new picture.
  picture.Release();
}

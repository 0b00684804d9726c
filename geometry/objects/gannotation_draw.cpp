// The drawing of text annotations: the shown text at its anchor with its
// white edges, the box it covers, the frame of a marked annotation and the
// handle icons (a pin for a text pinned to the screen, a free anchor
// otherwise), both 24 × 24 pictures of our own painted in code.
#include <cstdlib>

#include "framework/file_list/file_list_artwork.h"
#include "framework/canvas/tz_window.h"
#include "geometry/objects/gannotation.h"
#include "guikit/core/kit_globals.h"
#include "guikit/screen/peg_screen.h"
#include "numbers/obcd_values.h"
#include "plot/framework/plot_numbers.h"
#include "plot/framework/tz_world_window.h"

namespace {

constexpr int kHandleSize = 24;
constexpr uint16_t kWhite = 0xFFFF;
constexpr uint16_t kInk = 0x0000;
constexpr uint16_t kPinHead = 0xF800;
constexpr uint16_t kAnchorInk = 0x001F;

// The pinned state: a round red head on a short bar, the needle below.
uint16_t PinPixel(int x, int y) {
  const int dx = x - 12, dy = y - 7;
  const int d2 = dx * dx + dy * dy;
  if (d2 <= 16) return kPinHead;
  if (d2 <= 25) return kInk;
  if (y >= 12 && y <= 13 && x >= 7 && x <= 17) return kInk;
  if (y > 13 && y <= 22 && x >= 11 && x <= 12) return kInk;
  return kTransparentColor;
}

// The free state: a small ring with four arrows, the text can be moved.
uint16_t FreeAnchorPixel(int x, int y) {
  const int dx = x - 12, dy = y - 12;
  const int d2 = dx * dx + dy * dy;
  if (d2 >= 5 && d2 <= 10) return kAnchorInk;
  const int ax = std::abs(dx), ay = std::abs(dy);
  // The shafts along both axes outside the ring, and the arrow heads.
  if ((ax == 0 && ay >= 4 && ay <= 10) || (ay == 0 && ax >= 4 && ax <= 10)) return kAnchorInk;
  if (ay >= 8 && ay <= 10 && ax <= 10 - ay + 1 && ax <= 2) return kAnchorInk;
  if (ax >= 8 && ax <= 10 && ay <= 10 - ax + 1 && ay <= 2) return kAnchorInk;
  return kTransparentColor;
}

const PegBitmap* HandleIcon(bool pinned) {
  static const PaintedPicture pin = PaintPicture(kHandleSize, kHandleSize, PinPixel);
  static const PaintedPicture free = PaintPicture(kHandleSize, kHandleSize, FreeAnchorPixel);
  return pinned ? &pin.bitmap : &free.bitmap;
}

}  // namespace

void gannotation::FollowScreenAnchor(TZWorldWindow* view) {
  if (!screenAnchored) return;
  const OBCDPoint p = view->ScreenToWorld(screenPosition);
  geometry.SetPoint(p.x, p.y);
  SetChangeState(gengine::kAdded);
}

void gannotation::Draw(TZWorldWindow* view) { DrawText(view, IsMarked(), attrA); }

void gannotation::DrawText(TZWorldWindow* view, bool marked, uint16_t colour) {
  if (view == nullptr || !IsDefined() || !IsShown()) return;
  const QVString shown = GetShownText();
  int32_t w = 0, h = 0;
  MeasureText(shown, &w, &h, nullptr);
  FollowScreenAnchor(view);
  const OBCDPoint anchor = GetPoint();
  const QVPoint p = view->WorldToScreen(anchor);
  view->DrawLabel(anchor, shown, kLabelBelowRight, 0, colour, 0, 0);
  if (view->canvas != nullptr) view->canvas->LineWidth = 1;
  const int16_t bottom = QVClamp16(static_cast<int32_t>(p.y) + h);
  const int16_t right = QVClamp16(static_cast<int32_t>(p.x) + w);
  view->DrawScreenSegmentPoints(QVPoint(p.x, bottom), QVPoint(right, bottom), kWhite);
  view->DrawScreenSegmentPoints(QVPoint(p.x, p.y), QVPoint(p.x, bottom), kWhite);
  QVRect box;
  box.Set(p.x, p.y, right, bottom);
  textBox = view->ScreenRectToWorld(box);
  if (marked) DrawHandle(view);
}

void gannotation::DrawHandle(TZWorldWindow* view) {
  if (view == nullptr || view->canvas == nullptr) return;
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  const QVPoint p = view->WorldToScreen(GetPoint());
  const PegBitmap* icon = HandleIcon(screenAnchored != 0);
  int32_t w = 0, h = 0;
  MeasureText(QVString("X"), &w, &h, nullptr);
  int32_t dy = (static_cast<int32_t>(icon->height) - h) / 2;
  const int32_t dx = icon->width + 1;
  // A formula's first line sits lower than a text's.
  if (GetTypeCode() == 59) dy -= 5;
  screen->BeginDraw(view->canvas);
  screen->Bitmap(view->canvas, PegPoint{QVClamp16(p.x - dx), QVClamp16(p.y - dy)}, icon, false, kRopCopy);
  screen->EndDraw();
}

void gannotation::DrawMarked(TZWorldWindow* view, bool highlight) {
  if (view == nullptr || view->canvas == nullptr) return;
  QVRect r = view->WorldRectToScreen(textBox);
  if (r.left == r.right && r.top == r.bottom) return;
  TZWindow* canvas = view->canvas;
  const QVRect local(QVClamp16(r.left - canvas->client.left), QVClamp16(r.top - canvas->client.top),
                     QVClamp16(r.right - canvas->client.left), QVClamp16(r.bottom - canvas->client.top));
  PegScreen* screen = PegGetScreen();
  if (!highlight && screen != nullptr) screen->BeginDraw(canvas);
  canvas->FrameRectColoured(local, attrA);
  if (!highlight && screen != nullptr) screen->EndDraw();
  DrawHandle(view);
}

bool gannotation::CoversRectCentre(const OBCDRect& rect, int32_t) {
  const OBCDPoint centre(ObcdMultiply(ObcdPlus(rect.xmin, rect.xmax), PlotHalf()),
                         ObcdMultiply(ObcdPlus(rect.ymin, rect.ymax), PlotHalf()));
  return textBox.Contains(centre);
}

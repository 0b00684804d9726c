// The rectangle, square, ellipse and circle modes.
#include <algorithm>
#include <cstdlib>

#include "apps/more/bitmapeditor/bitmap_editor_mode.h"
#include "numbers/arithmetic.h"
#include "numbers/obcd_values.h"
#include "numbers/rounding.h"

namespace {


bool Distinct(const QVPoint& a, const QVPoint& b) { return a.x != b.x || a.y != b.y; }

}  // namespace

// Keeps f and pulls m in to the shorter of the two distances, each axis keeping its direction.
// From (10,10) to (30,4) the distances are 20 and -6, so the side is 6 and the result (16,4).
QVPoint ConstrainSquare(const QVPoint& f, const QVPoint& m) {
  const int32_t dx = m.x - f.x;
  const int32_t dy = m.y - f.y;
  const int32_t side = std::min(std::abs(dx), std::abs(dy));
  return QVPoint(I16(f.x + (dx < 0 ? -side : side)), I16(f.y + (dy < 0 ? -side : side)));
}

// The diagonal of a w by h box, cut to a whole number: 3 by 4 gives 5, 2 by 2 gives 2.
int32_t CircleRadius(int32_t w, int32_t h) {
  OBCD sum = ObcdFromInt(w * w + h * h);
  OBCD root = ObcdSqrt(sum);
  BcdIntPart(&root);
  return ObcdToIntClamped(root);
}

// ---- Rectangle and Square ---------------------------------------------------------------------

BitmapEditorRectMode::~BitmapEditorRectMode() { CommitShape(); }

void BitmapEditorRectMode::DrawFeedback() {
  if (placed == 0 || !Distinct(p1, p2)) return;
  const PegRect bounds = Bounds();
  PegColor colours = Colours();
  if (colours.flags & kColorFill) {
    View()->FillRectPattern(QVPoint(bounds.left, bounds.top), QVPoint(bounds.right, bounds.bottom), Pattern(),
                            LineWidth());
  }
  // The pattern has filled the inside already; without the flag DrawRectangle adds just the
  // outline and leaves the pattern visible.
  colours.flags = 0;
  View()->DrawRectangle(bounds, colours, LineWidth());
}

QVPoint BitmapEditorSquareMode::SetPoint(TZEvent* event) {
  const QVPoint p = BitmapEditorMode::SetPoint(event);
  if (dragging == 0 || placed != 2) return p;
  // The end not being dragged is the fixed corner. The constrained point is written back over the
  // dragged end, because the base call worked with the unconstrained one.
  const QVPoint constrained = ConstrainSquare(grabFirst != 0 ? p2 : p1, p);
  (grabFirst != 0 ? p1 : p2) = constrained;
  return constrained;
}

// ---- Ellipse ------------------------------------------------------------------------------------

BitmapEditorEllipseMode::~BitmapEditorEllipseMode() { CommitShape(); }

PegRect BitmapEditorEllipseMode::Bounds() {
  PegRect r = BitmapEditorMode::Bounds();
  // An even height grows by one row at the bottom, so 10 becomes 11 and the ellipse has a middle
  // row.
  if (r.Height() % 2 == 0) r.bottom = I16(r.bottom + 1);
  return r;
}

void BitmapEditorEllipseMode::DrawFeedback() {
  if (placed == 0 || !Distinct(p1, p2)) return;
  View()->DrawEllipse(Bounds(), Colours(), LineWidth());
}

// ---- Circle -------------------------------------------------------------------------------------

BitmapEditorCircleMode::~BitmapEditorCircleMode() { CommitShape(); }

int32_t BitmapEditorCircleMode::Radius() const {
  // p1 is the centre. The + 1 counts both end pixels: (10,10) to (13,14) makes 4 by 5, whose
  // diagonal of 6.4 gives radius 6.
  return CircleRadius(std::abs(p2.x - p1.x) + 1, std::abs(p2.y - p1.y) + 1);
}

PegRect BitmapEditorCircleMode::Bounds() {
  return PegRect::Make(p1.x, p1.y, p1.x, p1.y).Expand(I16(Radius()));
}

void BitmapEditorCircleMode::DrawFeedback() {
  if (placed == 0 || !Distinct(p1, p2)) return;
  View()->DrawCircle(p1, Radius(), Colours(), LineWidth());
}

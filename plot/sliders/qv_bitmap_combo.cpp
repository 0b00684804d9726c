// QVBitmapCombo: the owned bitmap list, the redraw of the parent when the
// selection changes, and the selected item's bitmap drawn on the parent.
#include "plot/sliders/qv_bitmap_combo.h"

#include "guikit/core/kit_globals.h"
#include "guikit/screen/peg_screen.h"

QVBitmapCombo::QVBitmapCombo(const PegRect& rect, uint16_t idValue, uint16_t styleValue)
    : PegComboBox(rect, idValue, styleValue) {}

void QVBitmapCombo::SetBitmapPosition(uint16_t x, uint16_t y) {
  bitmapX_ = x;
  bitmapY_ = y;
}

void QVBitmapCombo::SetBitmaps(const PegBitmap* const* bitmaps) {
  bitmaps_.clear();
  // A null array, or one whose first entry is null, leaves the list empty, and Draw then shows the
  // combo box alone.
  for (const PegBitmap* const* b = bitmaps; b != nullptr && *b != nullptr; ++b) bitmaps_.push_back(*b);
}

void QVBitmapCombo::SetItemsWithBitmaps(const uint16_t* ids, const PegBitmap* const* bitmaps) {
  FillFromStringIds(ids);
  SetBitmaps(bitmaps);
}

// The index can be negative with nothing selected, or lie past a bitmap list shorter than the item
// list; both give null instead of an access outside the vector.
const PegBitmap* QVBitmapCombo::SelectedBitmap() {
  const int32_t index = GetSelectedIndex();
  if (index < 0 || index >= static_cast<int32_t>(bitmaps_.size())) return nullptr;
  return bitmaps_[static_cast<size_t>(index)];
}

int32_t QVBitmapCombo::HandleMessage(const PegMessage& message) {
  // The index is read before the base class acts and compared afterwards, so a change is noticed
  // whichever message caused it.
  const int32_t before = GetSelectedIndex();
  const int32_t result = PegComboBox::HandleMessage(message);
  if (!bitmaps_.empty() && GetSelectedIndex() != before && parent != nullptr && parent->IsVisible()) {
    if (PegScreen* screen = PegGetScreen()) {
      screen->Invalidate(parent->outer);
      screen->BeginDraw(parent);
      parent->Draw();
      screen->EndDraw();
    }
  }
  return result;
}

void QVBitmapCombo::Draw() {
  PegComboBox::Draw();
  const PegBitmap* bitmap = bitmaps_.empty() ? nullptr : SelectedBitmap();
  PegScreen* screen = PegGetScreen();
  if (bitmap == nullptr || screen == nullptr || parent == nullptr) return;
  // The parent, not the combo box, is the drawing object, because the bitmap's place may lie
  // outside the combo box's own rectangle.
  screen->BeginDraw(parent);
  screen->Bitmap(parent, PegPoint{static_cast<int16_t>(bitmapX_), static_cast<int16_t>(bitmapY_)}, bitmap, false,
                 kRopCopy);
  screen->EndDraw();
}

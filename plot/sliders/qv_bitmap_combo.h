// QVBitmapCombo: a combo box whose items each have a bitmap; the bitmap of
// the selected item is drawn on the combo box's parent at a fixed place
// (the setup dialogs' preview of the chosen setting).
#pragma once

#include <cstdint>
#include <vector>

#include "guikit/widgets/lists/combo_box.h"

struct PegBitmap;

class QVBitmapCombo : public PegComboBox {
 public:
  QVBitmapCombo(const PegRect& rect, uint16_t id, uint16_t style);
  ~QVBitmapCombo() override = default;

  // A changed selection redraws the parent's area, so the new bitmap shows.
  int32_t HandleMessage(const PegMessage& message) override;
  // The combo box, then the selected item's bitmap on the parent.
  void Draw() override;

  // Where the bitmap goes, in screen coordinates.
  void SetBitmapPosition(uint16_t x, uint16_t y);
  // One bitmap an item, in item order; the list ends at a null entry and is
  // copied (the bitmaps are not).
  void SetBitmaps(const PegBitmap* const* bitmaps);
  // The items from message ids (zero-terminated), then their bitmaps.
  void SetItemsWithBitmaps(const uint16_t* ids, const PegBitmap* const* bitmaps);
  uint16_t BitmapX() const { return bitmapX_; }
  uint16_t BitmapY() const { return bitmapY_; }

 private:
  // The bitmap of the selected item, or null.
  const PegBitmap* SelectedBitmap();
  std::vector<const PegBitmap*> bitmaps_;
  uint16_t bitmapX_ = 0;
  uint16_t bitmapY_ = 0;
};

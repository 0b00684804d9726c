// The Select mode: a rubber band lifts a rectangle of the picture into a
// floating selection (its area left white), which the pen or the cursor
// keys move, codes 8 and 600 delete, and a tap outside, a mode change, Undo
// or the end of the mode drops back into the picture.
#pragma once

#include "apps/more/bitmapeditor/bitmap_editor_mode.h"
#include "framework/clipboard/qv_bitmap.h"

class BitmapEditorSelectMode : public BitmapEditorRectMode {
 public:
  // Starts with the picture copied into the preview.
  explicit BitmapEditorSelectMode(BitmapEditorWindow* view);
  BitmapEditorSelectMode(const BitmapEditorSelectMode& other);
  // A floating selection is dropped into the picture, after an undo record.
  ~BitmapEditorSelectMode() override;

  int32_t Kind() override { return kBitmapModeSelect; }
  TZWMode* Clone() override { return new BitmapEditorSelectMode(*this); }
  void OnPointerDown(TZEvent* event) override;
  void OnPointerMove(TZEvent* event) override;
  void OnPointerUp(TZEvent* event) override;
  int32_t HandleCode(TZEvent* event) override;
  void DrawFeedback() override;
  void EndAction() override;
  void Refresh() override;
  PegRect Bounds() override;

  bool Floats() const { return !selection.IsEmpty(); }
  void MoveSelection(int32_t dx, int32_t dy);
  // Takes the pixels as the floating selection with its top-left corner at
  // the point (a paste).
  void Float(const QVBitmap& pixels, const QVPoint& corner);

  QVBitmapSelection selection;

 private:
  void Delete();
  PegRect dragStart_{};
};

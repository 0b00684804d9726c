// The bitmap editor's New and Resize: the size dialog, a new white picture,
// or the picture resized keeping its top-left part (new areas white).
#include <algorithm>

#include "apps/more/bitmapeditor/bitmap_editor_module.h"
#include "apps/more/bitmapeditor/bitmap_size_dialog.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_screen.h"
#include "system/messages.h"

namespace {

enum : uint32_t {
  kMessageResizeBitmap = 1693,
  kMessageNewBitmap = 1694,
};
constexpr int32_t kScrollBarAllowance = 24;

// Draws the editor again once a dialog over it has gone.
void RedrawAfterDialog(PegThing* editor) {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  screen->BeginDraw(editor);
  editor->Invalidate();
  if (PegPresentationManager* manager = PegGetPresentationManager()) manager->Draw();
  screen->EndDraw();
}

}  // namespace

// Builds the result in a second bitmap, so a failed allocation returns false with the original
// untouched. Going from 10 by 8 to 6 by 12 copies 6 by 8 pixels; the rest stays white.
bool ResizeKeepingContent(QVBitmap& bitmap, int32_t width, int32_t height) {
  QVBitmap resized;
  if (!CreateWhitePicture(resized, width, height)) return false;
  const int32_t w = std::min(width, bitmap.Width());
  const int32_t h = std::min(height, bitmap.Height());
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x)
      if (bitmap.GetPixel(x, y)) resized.SetPixel(x, y, true);
  // Hands the record over instead of copying it, after the last read of the old pixels.
  bitmap.Adopt(resized.Detach());
  return true;
}

void BitmapEditorModule::NewPicture() {
  if (shell::ConfirmClearAll() != kButtonOk) return;
  // The client area leaves out the scroll bars, so their room is added back to the proposed size:
  // 296 with a vertical bar becomes 320.
  int32_t width = client.Width() + (VScrollBar() != nullptr ? kScrollBarAllowance : 0);
  int32_t height = client.Height() + (HScrollBar() != nullptr ? kScrollBarAllowance : 0);
  const bool confirmed = RunBitmapSizeDialog(kMessageNewBitmap, width, height);
  if (confirmed) {
    // The running edit and its mode end while the old picture is still there, so nothing of them
    // is drawn into the new one.
    view_->EndModeEdit();
    view_->SetModeById(kBitmapModePencil);
    SyncToolbar();
    CreateWhitePicture(picture_, width, height);
    view_->Relayout();
    if (direct_ == 0) {
      folderName_.Assign("");
      itemName_.Assign("");
      UpdateTitle();
    }
  }
  RedrawAfterDialog(this);
}

void BitmapEditorModule::ResizePicture() {
  // An empty picture has no size to propose, so the view's own is offered.
  int32_t width = picture_.IsEmpty() ? view_->outer.Width() : picture_.Width();
  int32_t height = picture_.IsEmpty() ? view_->outer.Height() : picture_.Height();
  if (RunBitmapSizeDialog(kMessageResizeBitmap, width, height)) {
    view_->EndModeEdit();
    // Taken after the edit has ended and before the resize, so that undo brings back the old size
    // with any dropped selection in it.
    view_->MakeUndoRecord();
    ResizeKeepingContent(picture_, width, height);
    view_->EndModeEdit();
    view_->Relayout();
    // Draw prefers a filled preview to the picture, so one of the old size would hide the result.
    view_->FreePreview();
    UpdateTitle();
  }
  RedrawAfterDialog(this);
}

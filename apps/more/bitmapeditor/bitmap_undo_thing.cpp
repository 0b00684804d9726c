#include "apps/more/bitmapeditor/bitmap_undo_thing.h"

#include "apps/more/bitmapeditor/bitmap_editor_window.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"

BitmapUndoThing::BitmapUndoThing(BitmapEditorWindow* view, QVBitmap* picture) : view_(view), picture_(picture) {
  if (picture != nullptr && !picture->IsEmpty()) Adopt(picture->Clone());
}

BitmapUndoThing::~BitmapUndoThing() { Clear(); }

void BitmapUndoThing::Undo() {
  if (view_ == nullptr || picture_ == nullptr) return;
  // A pending shape is committed (or a selection dropped) first.
  view_->SetModeById(view_->CurrentModeId());
  PegBitmap* saved = Detach();
  Adopt(picture_->Detach());
  picture_->Adopt(saved);
  // The fresh mode starts from the exchanged picture.
  view_->SetModeById(view_->CurrentModeId());
  if (PegMessageQueue* queue = PegGetMessageQueue()) {
    PegMessage refresh(PegSignalType(kBitmapRefreshId, kSignalClicked));
    queue->PushOrUpdate(refresh);
  }
}

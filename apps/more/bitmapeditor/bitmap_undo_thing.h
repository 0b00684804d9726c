// The bitmap editor's one level of undo: a full copy of the picture made
// before a change. Its Undo exchanges the picture's pixels with the copy, so
// that the next Undo/Redo exchanges them back.
#pragma once

#include "framework/clipboard/qv_bitmap.h"
#include "framework/documents/qv_undo_thing.h"

class BitmapEditorWindow;

// Signal of the refresh the module answers after an exchange.
constexpr uint16_t kBitmapRefreshId = 2302;

class BitmapUndoThing : public QVUndoThing, public QVBitmap {
 public:
  // The saved pixels are a copy of the picture's (none without a picture).
  BitmapUndoThing(BitmapEditorWindow* view, QVBitmap* picture);
  ~BitmapUndoThing() override;

  // Ends the mode's pending work, exchanges the pixels, installs a fresh mode
  // of the same kind and queues the module's refresh (signal 2302).
  void Undo() override;
  bool IsOwnedElsewhere() const override { return false; }
  void OnDiscard() override { Clear(); }

 private:
  BitmapEditorWindow* view_;
  QVBitmap* picture_;
};

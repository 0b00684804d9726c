// The application frame's side of the clipboards: the kit's clipboard object
// with its export to the host and the import of newer host text, and the
// text dropped on the calculator's window.
#include "framework/qv_main_frame.h"

#include <new>

#include "framework/clipboard/qv_clipboard.h"
#include "framework/clipboard/qv_win_clipboard.h"
#include "guikit/core/kit_clipboard.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/presentation_manager.h"

void QVMainFrame::SetClipboardContents(PegClipboard* clipboard) {
  if (PegPresentationManager* manager = PegGetPresentationManager()) {
    manager->SetClipboard(clipboard, true);
  } else {
    delete clipboard;
  }
}

PegClipboard* QVMainFrame::GetClipboardContents() { return ClipboardForPaste(); }

void QVMainFrame::HandleDroppedFiles(const char* text) {
  if (dropHandler_ == nullptr) dropHandler_ = new (std::nothrow) PegWindowsDropHandler;
  if (dropHandler_ == nullptr) return;
  if (dropHandler_->parent != this) {
    dropHandler_->AddStatus(kStatusVisible);
    AddChild(dropHandler_, false);
  }
  dropHandler_->SetText(text);
}

void QVMainFrame::RemoveDropHandler() {
  if (dropHandler_ == nullptr) return;
  if (dropHandler_->parent == this) RemoveChild(dropHandler_, false);
  dropHandler_->RemoveStatus(kStatusVisible | kStatusSelectable);
}

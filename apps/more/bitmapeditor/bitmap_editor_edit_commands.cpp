// The bitmap editor's Cut, Copy and Paste through the calculator's
// clipboard, and the edits of a floating selection: Invert Colors, the two
// flips and Rotate 180 degrees.
#include "apps/more/bitmapeditor/bitmap_editor_module.h"
#include "apps/more/bitmapeditor/bitmap_editor_select_mode.h"
#include "framework/clipboard/qv_clipboard.h"
#include "framework/qv_main_frame.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/presentation_manager.h"

namespace {

// A drag holds the pointer capture: the clipboard commands wait for it.
bool CaptureHeld() {
  // Without a presentation manager no capture counts as held.
  PegPresentationManager* manager = PegGetPresentationManager();
  return manager != nullptr && manager->CaptureCount() != 0;
}

// Null unless the view is in select mode, so callers must check the result.
BitmapEditorSelectMode* SelectModeOf(BitmapEditorWindow* view) {
  if (view->CurrentModeId() != kBitmapModeSelect) return nullptr;
  return dynamic_cast<BitmapEditorSelectMode*>(view->CurrentMode());
}

}  // namespace

// Leaves a floating selection alone; otherwise the whole picture becomes the selection. The
// running edit is ended first, so that SelectAll does not start with a shape still pending.
void BitmapEditorModule::EnsureSelection() {
  BitmapEditorSelectMode* select = SelectModeOf(view_);
  if (select != nullptr && select->Floats()) return;
  view_->EndModeEdit();
  view_->SelectAll();
  SyncToolbar();
}

void BitmapEditorModule::Copy() {
  QVMainFrame* frame = GetMainFrame();
  if (frame == nullptr) return;
  if (CaptureHeld()) {
    // During a drag Copy hands the frame a null clipboard, while Cut and Paste leave it untouched.
    frame->SetClipboardContents(nullptr);
    return;
  }
  EnsureSelection();
  BitmapEditorSelectMode* select = SelectModeOf(view_);
  if (select == nullptr || !select->Floats()) return;
  frame->SetClipboardContents(new QVBitmapClipboard(select->selection));
}

void BitmapEditorModule::Cut() {
  if (CaptureHeld()) return;
  EnsureSelection();
  BitmapEditorSelectMode* select = SelectModeOf(view_);
  if (select == nullptr) return;
  // Copy has to come before the delete code, which acts on the same selection. Its own
  // EnsureSelection finds the selection floating and changes nothing.
  Copy();
  TZEvent del{kTZKey, 8, QVPoint()};
  select->HandleCode(&del);
}

void BitmapEditorModule::Paste() {
  QVMainFrame* frame = GetMainFrame();
  if (frame == nullptr || CaptureHeld()) return;
  auto* clipboard = dynamic_cast<QVClipboard*>(frame->GetClipboardContents());
  if (clipboard == nullptr || !clipboard->HasFormat(kClipBitmap)) return;
  QVBitmap pixels;
  clipboard->GetData(&pixels, kClipBitmap);
  // Every refusal comes before EndModeEdit, so a failed paste leaves the current edit as it was.
  if (pixels.IsEmpty()) return;
  // The pasted picture's top-left corner is the picture point shown at the
  // editor's client top-left corner.
  const QVPoint corner = view_->ScreenToPicture(QVPoint(client.left, client.top));
  view_->EndModeEdit();
  auto* select = new BitmapEditorSelectMode(view_);
  select->Float(pixels, corner);
  view_->currentMode.Release();
  view_->SetMode(select);
  // The undo record is taken before the pasted pixels are drawn, and DrawShape(1) puts them into
  // the preview, not the picture.
  view_->MakeUndoRecord();
  view_->CopyPictureToPreview();
  select->DrawShape(1, true);
  SyncToolbar();
  UpdateTitle();
  SyncMenuChecks();
  PostRedraw();
}

void BitmapEditorModule::EditSelection(uint16_t command) {
  QVBitmapSelection* selection = view_->CurrentSelection();
  if (selection == nullptr || selection->IsEmpty()) return;
  switch (command) {
    case kBitmapInvert:
      selection->Invert();
      break;
    case kBitmapFlipVertical:
      selection->FlipVertical();
      break;
    case kBitmapFlipHorizontal:
      selection->FlipHorizontal();
      break;
    case kBitmapRotate180:
      // Two flips make the half turn: in a 4 x 3 selection pixel (0,0) goes to (0,2), then to
      // (3,2). Either order gives the same result.
      selection->FlipVertical();
      selection->FlipHorizontal();
      break;
    default:
      // Other commands leave without a redraw.
      return;
  }
  view_->RequestRedraw();
}

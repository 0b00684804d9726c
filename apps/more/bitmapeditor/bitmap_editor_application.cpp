/*
 * Ties the bitmap editor to the shell: a factory function registered for its window kind opens or
 * reuses the editor, and a text dump reports the state of the active one. The dump finds the
 * editor through the main frame, reads its view, options and picture, and writes nothing when
 * another window is active. Registration has to run before the shell can create the window by its
 * kind.
 */
#include "apps/more/bitmapeditor/bitmap_editor_application.h"

#include <bit>

#include "apps/more/bitmapeditor/bitmap_editor_module.h"
#include "framework/qv_main_frame.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "guikit/widgets/windows/status_bar.h"
#include "mathml/unicode_converter.h"
#include "system/applications.h"

namespace {

// An editor that is already open is returned again, and activated only when focus is asked for, so
// this path never makes a second one.
QVModuleWindow* CreateBitmapEditor(uint16_t, QVMainFrame* frame, bool focus, intptr_t) {
  if (frame == nullptr) return nullptr;
  if (QVModuleWindow* shown = frame->FindWindowByKind(kBitmapEditorKind)) {
    if (focus) frame->ActivateWindow(shown, true);
    return shown;
  }
  // Beside the active window, in the slot the frame gives a second window.
  return new BitmapEditorModule(frame->GetSplitRect(frame->ActiveWindow()), frame, true);
}

}  // namespace

void RegisterBitmapEditor() { shell::RegisterModuleWindow(kBitmapEditorKind, CreateBitmapEditor); }

BitmapEditorModule* ActiveBitmapEditor() {
  QVMainFrame* frame = GetMainFrame();
  QVModuleWindow* active = frame != nullptr ? frame->ActiveWindow() : nullptr;
  // The kind is compared before the cast; a null frame or no active window also ends here.
  if (active == nullptr || active->type_code != kBitmapEditorKind) return nullptr;
  return dynamic_cast<BitmapEditorModule*>(active);
}

// Counts the set bits row by row; a picture without a record or data counts as 0.
int32_t CountBlackPixels(const BitmapEditorModule& editor) {
  const PegBitmap* record = const_cast<BitmapEditorModule&>(editor).Picture().Record();
  if (record == nullptr || record->data == nullptr) return 0;
  const uint32_t row = MonochromeRowBytes(*record);
  const uint32_t whole = record->width / 8u;
  // Masks the pixels used in a partly filled last byte. A width of 19 gives 2 whole bytes and 3
  // pixels over: 0xFF00 >> 3 is 0x1FE0, cut to 0xE0, the top three bits.
  const uint8_t tail = static_cast<uint8_t>(0xFF00 >> (record->width % 8));
  int32_t count = 0;
  for (uint32_t y = 0; y < record->height; ++y) {
    const uint8_t* bytes = record->data + y * row;
    for (uint32_t i = 0; i < whole; ++i) count += std::popcount(bytes[i]);
    // A width divisible by 8 has no partial byte, so bytes[whole] would lie beyond the row's
    // pixels.
    if (record->width % 8 != 0) count += std::popcount(static_cast<uint8_t>(bytes[whole] & tail));
  }
  return count;
}

bool DumpBitmapEditor(std::FILE* out) {
  BitmapEditorModule* editor = ActiveBitmapEditor();
  if (editor == nullptr) return false;
  BitmapEditorWindow* view = editor->View();
  std::fprintf(out, "bitmap mode=%d zoom=%d colour=%u width=%u fill=%u opaque=%u toolbar=%u client=%dx%d\n",
               static_cast<int>(view->CurrentModeId()), static_cast<int>(view->ZoomFactor()),
               static_cast<unsigned>(view->ColourId()), static_cast<unsigned>(view->PenWidth()),
               static_cast<unsigned>(view->FillId()), static_cast<unsigned>(editor->Options().drawOpaque),
               static_cast<unsigned>(editor->FloatingToolbar().IsShown() ? 1 : 0), editor->client.Width(),
               editor->client.Height());
  // The title as the status bar shows it, else as it would show it.
  PegPrompt* field = editor->StatusBar() != nullptr ? editor->StatusBar()->FindField(1) : nullptr;
  // Stays null without a status bar, without field 1 or without text in it; the title is then
  // built afresh.
  const char* shown = field != nullptr ? field->DataGet() : nullptr;
  QVString title;
  if (shown == nullptr) editor->BuildTitle(title);
  std::fprintf(out, "title %s\n", Utf8FromCalcTextEscaped(shown != nullptr ? shown : title.Text()).c_str());
  std::fprintf(out, "picture %dx%d black=%d\n", editor->Picture().Width(), editor->Picture().Height(),
               static_cast<int>(CountBlackPixels(*editor)));
  if (const QVBitmapSelection* selection = view->CurrentSelection(); selection != nullptr && !selection->IsEmpty()) {
    const PegRect& r = selection->Rect();
    std::fprintf(out, "selection %d %d %d %d\n", r.left, r.top, r.right, r.bottom);
  }
  return true;
}

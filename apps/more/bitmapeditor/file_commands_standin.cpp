// Stands in for the bitmap editor's picture-file, size and selection
// commands until they are built with the Select mode: New, Open, Save and
// the storage dialog, Resize, Cut, Copy, Paste and the edits of a floating
// selection (Invert Colors, the flips and Rotate 180 degrees). Each does
// nothing for now.
#include "apps/more/bitmapeditor/bitmap_editor_module.h"

void BitmapEditorModule::Cut() {}
void BitmapEditorModule::Copy() {}
void BitmapEditorModule::Paste() {}
void BitmapEditorModule::NewPicture() {}
void BitmapEditorModule::ResizePicture() {}
void BitmapEditorModule::FileDialog(int32_t) {}
void BitmapEditorModule::EditSelection(uint16_t) {}

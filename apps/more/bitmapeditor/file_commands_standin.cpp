// Stands in for the bitmap editor's picture-file and size commands until
// they are built with the size dialog and the storage dialog: New, Open,
// Save and the storage dialog's third mode, and Resize. Each does nothing
// for now.
#include "apps/more/bitmapeditor/bitmap_editor_module.h"

void BitmapEditorModule::NewPicture() {}
void BitmapEditorModule::ResizePicture() {}
void BitmapEditorModule::FileDialog(int32_t) {}

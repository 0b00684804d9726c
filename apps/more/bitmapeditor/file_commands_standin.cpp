// Stands in for the bitmap editor's File Open and Save (and the storage
// dialog's third mode) until the storage dialog they run is built: the
// picture stays in the work copy. Does nothing for now.
#include "apps/more/bitmapeditor/bitmap_editor_module.h"

void BitmapEditorModule::FileDialog(int32_t) {}

// What the editors of the graph applications share about the notebook that
// fills them: finding it among the window's children (by the kit's notebook
// type) and resizing the window with the notebook over its whole rectangle.
#pragma once

#include "guikit/core/peg_rect.h"

class PegNotebook;
class PegWindow;

namespace graphtable {

// The window's child of the kit's notebook type, or null.
PegNotebook* FindNotebookChild(const PegWindow* window);
// The window is resized as a window; its notebook then gets the window's
// client rectangle.
void ResizeEditorWithNotebook(PegWindow* window, const PegRect& rect);

}  // namespace graphtable

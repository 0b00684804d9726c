// What the editors of the graph applications share about the notebook that
// fills them: finding it among the window's children (by the kit's notebook
// type) and, after the window was resized, giving it the client area.
#pragma once

class PegNotebook;
class PegWindow;

namespace graphtable {

// The window's child of the kit's notebook type, or null.
PegNotebook* FindNotebookChild(const PegWindow* window);
// The window's notebook gets the window's client rectangle (after the
// window itself was resized).
void FitNotebookToClient(PegWindow* window);

}  // namespace graphtable

// What the editors of the graph applications share about the notebook that
// fills them: finding it among the window's children (by the kit's notebook
// type) and, after the window was resized, giving it the client area.
#pragma once

#include <vector>

class MathWindowQV;
class PegNotebook;
class PegThing;
class PegWindow;

namespace graphtable {

// The math window that holds the input focus, or null.
MathWindowQV* FocusedMathWindow();
// The window's child of the kit's notebook type, or null.
PegNotebook* FindNotebookChild(const PegWindow* window);
// The window's notebook gets the window's client rectangle (after the
// window itself was resized).
void FitNotebookToClient(PegWindow* window);
// The lines of a notebook's page client, top to bottom: every line below
// from (all of them when from is null, starting where the first one is)
// is placed one pixel under the one above it; the client's automatic scroll
// bar follows.
void RestackLineWindows(PegThing* client, const std::vector<PegThing*>& lines, const PegThing* from);
// When the focused math window inside the page client is not wholly shown,
// the client scrolls: with alignTop (or for a window taller than the client
// area, or one above it) its top to the area's top, else its bottom to the
// area's bottom; the scroll bar follows and the client is redrawn.
void ScrollFocusedFieldIntoView(PegThing* client, bool alignTop);

}  // namespace graphtable

// What the editors of the graph applications share about the notebook that
// fills them: finding it among the window's children (by the kit's notebook
// type) and, after the window was resized, giving it the client area.
#pragma once

#include <vector>

#include "platform/break_poll.h"
#include "system/messages.h"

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
// After the focused field of client took a key: the field is scrolled into
// view, or, when it is taller than the view, its caret, where the keys go.
void ShowTypedFocusedField(PegThing* client);

// Stores the edited lines of a notebook in order through store(line), which
// answers true on a failure; lines nobody edited keep what is stored. With
// stopOnError a Break shows its box, and the first failure ends the walk.
// True when a line failed (or the walk was broken off).
template <class Line, class Store>
bool StoreEditedLines(const std::vector<Line*>& lines, bool stopOnError, Store store) {
  bool failed = false;
  for (Line* line : lines) {
    if (stopOnError && platform::PollCalculationBreak() != 0) {
      shell::ShowErrorBox(1, 0);
      return true;
    }
    if (!line->IsEdited()) continue;
    if (store(line)) {
      if (stopOnError) return true;
      failed = true;
    }
  }
  return failed;
}

}  // namespace graphtable

// The tab row of a page module that is a table window (the Deriv and D
// Trace pages): the notebook of the pages across the table's top, showing
// the page's own window, with the table's rows below it.
#pragma once

#include <cstdint>

#include "guikit/core/peg_rect.h"

class QVMainFrame;
class QVModuleWindow;

namespace graphtable {
class TableWindow;
}

namespace diffcalc {

class IADiffCalcBaseWindow;
class IADiffCalcDocument;
class IADiffCalcNoteBook;

// The rectangle of a tab row `height` pixels high at the top of the table's
// client area (where the page's window goes too).
PegRect TablePageTop(const graphtable::TableWindow& table, int16_t height);

// The notebook over that rectangle, added to the table, showing `page` as
// its page `index` (white, taking no focus, scrolling vertically when it
// overflows); the table's rows then start below it.
IADiffCalcNoteBook* AttachTablePageNotebook(graphtable::TableWindow& table, QVModuleWindow* opener,
                                            IADiffCalcDocument* document, QVMainFrame* frame,
                                            IADiffCalcBaseWindow* page, uint8_t index, int16_t height);

}  // namespace diffcalc

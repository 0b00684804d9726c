/*
 * Lays the notebook over the top strip of the table's client area, makes the page's window one of
 * its clients, and starts the table's rows below it by the same height.
 */
#include "apps/diffeq/calculus/table_page_notebook.h"

#include "apps/diffeq/calculus/diffcalc_base_window.h"
#include "apps/diffeq/calculus/diffcalc_notebook.h"
#include "guikit/core/peg_thing.h"
#include "guikit/core/peg_window.h"
#include "plot/table/table_window.h"

namespace diffcalc {

namespace {

constexpr uint16_t kPageBackground = 0xFFFF;

}  // namespace

PegRect TablePageTop(const graphtable::TableWindow& table, int16_t height) {
  PegRect top = table.client;
  top.bottom = static_cast<int16_t>(top.top + height);
  return top;
}

IADiffCalcNoteBook* AttachTablePageNotebook(graphtable::TableWindow& table, QVModuleWindow* opener,
                                            IADiffCalcDocument* document, QVMainFrame* frame,
                                            IADiffCalcBaseWindow* page, uint8_t index, int16_t height) {
  auto* notebook = new IADiffCalcNoteBook(TablePageTop(table, height), opener, document, frame, 1);
  page->RemoveStatus(kStatusAcceptsFocus);
  page->SetScrollMode(kScrollVAuto);
  page->colors[0] = kPageBackground;
  notebook->SetPageClient(index, page);
  table.AddChild(notebook, false);
  table.SetTopOffset(static_cast<uint16_t>(height));
  // The rectangle is the table's own, so its size does not change. The call follows SetTopOffset
  // so that the layout runs again with the notebook's height taken off.
  table.Resize(table.outer);
  return notebook;
}

}  // namespace diffcalc

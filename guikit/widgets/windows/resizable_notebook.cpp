/*
 * Lays the tabs out again after each resize or move, and refits the current page after a resize.
 */
#include "guikit/widgets/windows/resizable_notebook.h"

void PegResizableNotebook::Resize(const PegRect& rect) {
  PegWindow::Resize(rect);
  LayoutTabs();
  if (PegThing* page = GetPageClient(CurrentPage()); page != nullptr) page->Resize(page_area_);
}

void PegResizableNotebook::Shift(int16_t dx, int16_t dy) {
  PegThing::Shift(dx, dy);
  LayoutTabs();
}

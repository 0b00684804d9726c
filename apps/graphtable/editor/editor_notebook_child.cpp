#include "apps/graphtable/editor/editor_notebook_child.h"

#include "guikit/core/peg_window.h"
#include "guikit/widgets/windows/notebook.h"

namespace graphtable {

PegNotebook* FindNotebookChild(const PegWindow* window) {
  if (window == nullptr) return nullptr;
  for (PegThing* c = window->first_child; c != nullptr; c = c->next)
    if (c->type_code == kTypeNotebook) return static_cast<PegNotebook*>(c);
  return nullptr;
}

void FitNotebookToClient(PegWindow* window) {
  if (PegNotebook* book = FindNotebookChild(window)) book->Resize(window->client);
}

}  // namespace graphtable

// Stand-in for opening the Differential Equation Graph's editors (the
// equation, initial-condition and graph-object editors beside the graph).
// Until the editor windows land only the kind asked for is remembered as
// the document's current editor; no window opens.
#include "apps/diffeq/fieldgraph/field_module_window.h"

void VFieldModuleWindow::OpenEditorOnce(int32_t kind, bool, int32_t) {
  if (openingEditor != 0 || kind < 0 || kind > 2) return;
  if (VFieldDocument* doc = FieldDocument()) doc->SetCurrentEditor(kind);
}

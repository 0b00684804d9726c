// Opening the Differential Equation Graph's editors beside the graph, or in
// the place of the editor that switches to another page.
#include "apps/diffeq/fieldgraph/document/graph_object_document.h"
#include "apps/diffeq/fieldgraph/editors/equation_editor_window.h"
#include "apps/diffeq/fieldgraph/field_module_window.h"
#include "framework/draw_bracket.h"
#include "framework/framework_services.h"
#include "framework/qv_main_frame.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"

namespace {

// Opens one of the three editors on a field document and places it in the main frame, either over
// the window that asked or beside it. Checks come first, so a refused request leaves the
// document's current editor unchanged. The editor is then built for a chosen rectangle, put into a
// slot and, if asked, moved to a row.
constexpr uint64_t kEditorHeapNeeded = 20480;

// Kind 0 edits the document itself, while kinds 1 and 2 get a new view document over the same
// graph. Other kinds give null.
QVEquationEditorWindow* MakeEditor(const PegRect& rect, QVModuleWindow* opener, VFieldDocument* document, int32_t kind,
                                   QVMainFrame* frame) {
  switch (kind) {
    case 0: {
      VFieldGraph* g = document->GetGraph();
      return new VFieldEditorWindow(rect, opener, document, frame, g != nullptr && g->GetKind() != 0);
    }
    case 1: return new VFieldICEditorWindow(rect, opener, new VFieldICDocument(document), frame);
    case 2: return new GGraphEditorWindow(rect, opener, new GObListDocument(document), frame);
    default: return nullptr;
  }
}

}  // namespace

void VFieldModuleWindow::OpenEditor(QVModuleWindow* window, VFieldDocument* document, int32_t kind, bool focus,
                                    bool inPlace, int32_t row) {
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->DispatchPending();
  QVMainFrame* frame = GetMainFrame();
  // Without a main frame the window's own parent is tried, and replacing in place is given up.
  if (frame == nullptr) {
    inPlace = false;
    if (window != nullptr && window->parent != nullptr && window->parent->type_code == kTypeMainFrame)
      frame = dynamic_cast<QVMainFrame*>(window->parent);
  }
  if (window == nullptr || document == nullptr || frame == nullptr) return;
  if (!CheckHeapAvailableAndRecover(kEditorHeapNeeded, 1, 0)) return;
  DrawBracket bracket(frame);
  // Must precede MakeEditor: BuildContent picks the notebook page from the current editor.
  document->SetCurrentEditor(kind);
  QVModuleWindow* other = frame->GetOtherWindow(window);
  // In place the window's own rectangle is used, else that of the visible other window, else a
  // split beside the asking window.
  PegRect rect = inPlace                                   ? window->outer
                 : other != nullptr && other->IsVisible() ? other->outer
                                                          : frame->GetSplitRect(window);
  // An editor that replaces another takes over its opener, so that no chain
  // of editors keeps one another alive.
  QVEquationEditorWindow* editor = MakeEditor(rect, inPlace ? window->Opener() : window, document, kind, frame);
  if (editor == nullptr) return;
  if (inPlace) {
    frame->ReplaceInSlot(window, editor, focus, true);
  } else {
    if (window->IsVisible()) {
      window->Invalidate();
      frame->Redraw();
    }
    // A hidden equation editor in the other slot is replaced there; otherwise the frame chooses
    // the place.
    if (other != nullptr && other->type_code == kEquationEditorWindowKind && !other->IsVisible())
      frame->ReplaceInSlot(other, editor, focus, true);
    else
      frame->ReplaceWindow(window, editor, focus);
  }
  // Row 0 means no particular row was asked for.
  if (row != 0 && (editor->status & kStatusCurrent) != 0) editor->FocusRow(row);
}

// OpenEditor runs the message queue, which may bring a second request; the flag drops it while the
// first is under way.
void VFieldModuleWindow::OpenEditorOnce(int32_t kind, bool focus, int32_t row) {
  if (openingEditor != 0) return;
  openingEditor = 1;
  OpenEditor(this, FieldDocument(), kind, focus, false, row);
  openingEditor = 0;
}

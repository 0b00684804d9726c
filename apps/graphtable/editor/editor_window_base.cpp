/*
 * Handles resizing, focus and rebuilding for an editor window around its one notebook child. The
 * notebook is looked up among the children at each use, so no pointer here goes stale when it is
 * rebuilt. GetFocusTarget chooses where the focus lands, and FocusItself suspends that choice for
 * one SetFocus call. ReplaceNotebook depends on the derived BuildNotebook to add the new notebook.
 */
#include "apps/graphtable/editor/editor_window_base.h"

#include "apps/graphtable/editor/editor_notebook_child.h"
#include "framework/framework_services.h"
#include "framework/qv_main_frame.h"
#include "framework/qv_window.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "matheditor/math_window.h"
#include "plot/table/graph_status_bar.h"
#include "system/applications.h"
#include "system/messages.h"
#include "system/system_settings.h"

namespace graphtable {

// The derived constructor has to call BuildNotebook, because a virtual call made from here would
// not reach its override.
EditorWindowBase::EditorWindowBase(const PegRect& rect, QVModuleWindow* opener, QVDocument* document,
                                   QVMainFrame* frame, uint8_t kind)
    : QVModuleWindow(rect, opener, document, frame) {
  type_code = kind;
  shell::TestAndClearChangeFlag(kind);
}

void EditorWindowBase::Resize(const PegRect& rect) {
  QVModuleWindow::Resize(rect);
  FitNotebookToClient(this);
}

PegStatusBar* EditorWindowBase::CreateStatusBar() { return new GraphStatusBar(0); }

PegThing* EditorWindowBase::GetFocusTarget() {
  PegNotebook* book = FindNotebookChild(this);
  if (focusItself_ != 0 || book == nullptr) return nullptr;
  // The field the user left (for a graph, table or dialog) takes the focus
  // back, its caret where it was.
  if (PegThing* left = RememberedFocus(); left != nullptr && book->IsAncestorOf(left)) return left;
  return book->GetFocusTarget();
}

void EditorWindowBase::FocusItself() {
  // While the flag is up GetFocusTarget answers null, so no field is offered during SetFocus;
  // lowering it at once lets the next focus change pick a field again.
  focusItself_ = 1;
  if (PegPresentationManager* manager = PegGetPresentationManager()) manager->SetFocus(this);
  focusItself_ = 0;
}

PegThing* EditorWindowBase::NewSharedClient(const PegRect& area, uint16_t style) {
  auto* shared = new QVWindow(area, style);
  shared->RemoveStatus(kStatusAcceptsFocus);
  shared->SetScrollMode(kScrollVAuto);
  return shared;
}

void EditorWindowBase::ReplaceNotebook() {
  // The old notebook goes first: FindNotebookChild returns the first match, so one left behind
  // could be found instead of the new one.
  if (PegNotebook* book = FindNotebookChild(this)) Destroy(book, false);
  BuildNotebook();
  Invalidate();
  Draw();
}

void EditorWindowBase::ForwardToNotebook(const PegMessage& message) {
  if (PegNotebook* book = FindNotebookChild(this)) {
    // The target is changed in a copy, since the caller's message is const and keeps its own
    // address.
    PegMessage forward = message;
    forward.target = book;
    book->HandleMessage(forward);
  }
}

void EditorWindowBase::UpdateStatusBarFields() {
  if (auto* bar = dynamic_cast<GraphStatusBar*>(StatusBar())) bar->UpdateFields();
}

bool EditorWindowBase::ConfirmClearSheet() {
  return shell::ShowMessageBox(shell::MessageTextOr(758, "Clear Sheet"), shell::MessageTextOr(161, "Are you sure?"),
                               0x424) == kButtonOk;
}

void EditorWindowBase::ClearFocusedField(MathWindowQV* focus) {
  if (focus == nullptr) return;
  PegMessage clear(kMsgClearKey, focus, this);
  focus->HandleMessage(clear);
}

void PostCommandSignal(uint16_t id, PegThing* target, PegThing* source) {
  PegMessage signal(PegSignalType(id, kSignalClicked), target, source);
  signal.iData = id;
  // The signal is queued, so the target handles it after the current handler has returned.
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->Push(signal);
}

void FocusActiveModuleWindow(bool editorItself) {
  QVMainFrame* frame = GetMainFrame();
  QVModuleWindow* active = frame != nullptr ? frame->ActiveWindow() : nullptr;
  auto* editor = editorItself ? dynamic_cast<EditorWindowBase*>(active) : nullptr;
  if (editor != nullptr) {
    editor->FocusItself();
  } else if (PegPresentationManager* manager = PegGetPresentationManager(); manager != nullptr && active != nullptr) {
    manager->SetFocus(active);
  }
}

}  // namespace graphtable

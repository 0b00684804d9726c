/*
 * Opens the function editor for the Statistics application and runs its Draw command.
 * CreateStatEditor brings a shown editor forward or makes a new one; after that, HandleMessage
 * picks out the Draw and list buttons and leaves other messages to GraphEditorWindow. Draw first
 * has the notebook store its lines, then chooses between the statistics graph window and the
 * ordinary graph window.
 */
#include "apps/graphtable/editor/stat_editor_window.h"

#include "apps/graphtable/editor/editor_commands.h"
#include "apps/graphtable/editor/generated/stat_editor_menus.h"
#include "apps/graphtable/editor/graph_notebook.h"
#include "framework/controls/qv_drop_down_button.h"
#include "framework/qv_main_frame.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/presentation_manager.h"
#include "plot/graphwindow/variants/stat_graph_services.h"
#include "system/applications.h"
#include "system/window_kinds.h"

namespace graphtable {

StatEditorWindow::~StatEditorWindow() = default;

const PegMenuDescription* StatEditorWindow::GetMenuDescription() { return kStatEditorMenusDescription; }

void StatEditorWindow::FillToolbar() {
  PegThing* toolbar = Toolbar();
  // The Draw button marks a filled toolbar: once it is there, a further call returns here and adds
  // no second set of buttons.
  if (toolbar == nullptr || toolbar->FindChildById(kCmdStatEditorDraw, false) != nullptr) return;
  AppendToolButton(kCmdStatEditorDraw, "GRPH");
  AppendToolButton(kListEditorWindowKind, "LIST");
  AppendTypeDropDown(2, 1, 1);
  AppendToolButton(kCmdViewWindow, "VIEW");
}

// StoreAllLines answers true when storing failed, the reverse of this method's own result.
bool StatEditorWindow::DrawFunctionsAndGraphs() {
  // A refused line is reported by the notebook (or the store was broken
  // off): Draw ends there.
  if (Notebook() == nullptr || Notebook()->StoreAllLines(true, false)) return false;
  StatGraphRecords records = nullptr;
  if (StatServices().prepareStatGraphsQuietly(&records)) {
    // The record set travels to the new window as the integer argument, so the creator behind this
    // kind has to cast it back to StatGraphRecords.
    shell::CreateModuleWindow(kStatGraphDrawSecondKind, nullptr, true, reinterpret_cast<intptr_t>(records));
  } else {
    shell::CreateModuleWindow(kCmdDraw, nullptr, true, 0);
  }
  return true;
}

int32_t StatEditorWindow::HandleMessage(const PegMessage& message) {
  if (message.type == Clicked(kCmdStatEditorDraw)) {
    DrawFunctionsAndGraphs();
    return 0;
  }
  if (message.type == Clicked(kListEditorWindowKind)) {
    // The list button brings the Statistics list editor back in front.
    shell::CreateModuleWindow(kListEditorWindowKind, GetMainFrame(), true, 0);
    return 0;
  }
  return GraphEditorWindow::HandleMessage(message);
}

QVModuleWindow* CreateStatEditor(uint16_t, QVMainFrame* frame, bool focus, intptr_t) {
  if (frame == nullptr) frame = GetMainFrame();
  if (frame == nullptr) return nullptr;
  QVModuleWindow* active = frame->ActiveWindow();
  // A missing second window needs no test of its own, since dynamic_cast of a null pointer gives
  // null and the loop goes on.
  for (QVModuleWindow* shown : {active, frame->GetOtherWindow(active)}) {
    if (auto* editor = dynamic_cast<StatEditorWindow*>(shown)) {
      frame->ActivateWindow(editor, focus);
      return editor;
    }
  }
  auto* window = new StatEditorWindow(QVMainFrame::ModuleArea(), nullptr, nullptr, frame);
  frame->ShowPrimaryWindow(window, true);
  // The first line takes the typing, as when Graph & Table starts.
  PegPresentationManager* manager = PegGetPresentationManager();
  if (focus && manager != nullptr) {
    PegThing* target = window->GetFocusTarget();
    manager->SetFocus(target != nullptr ? target : window);
  }
  return window;
}

}  // namespace graphtable

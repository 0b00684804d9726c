/*
 * Supplies the Sequence part of a hosted work area: a guest object with the menus, toolbar,
 * commands and entry rewriting, and the function that opens or finds the window. The work area
 * calls the guest's overrides; the guest keeps no state except a pointer to its drop-down. The
 * display choice itself lives in the stored settings, so the drop-down is set from there whenever
 * the toolbar is filled or the window becomes active.
 */
#include "apps/graphtable/sequence/sequence_run_window.h"

#include <memory>
#include <string>

#include "apps/graphtable/records/graph_settings_records.h"
#include "apps/graphtable/sequence/generated/sequence_run_menus.h"
#include "apps/graphtable/sequence/recursion_table_window.h"
#include "apps/graphtable/sequence/sequence_editor_window.h"
#include "apps/graphtable/sequence/sequence_references.h"
#include "apps/graphtable/sequence/sequence_toolbar.h"
#include "framework/framework_services.h"
#include "framework/hosted_work_area.h"
#include "framework/controls/qv_drop_down_button.h"
#include "framework/qv_main_frame.h"
#include "framework/qv_window.h"
#include "framework/window_dumps.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/widgets/buttons/bitmap_button.h"
#include "system/applications.h"
#include "apps/graphtable/editor/editor_commands.h"

namespace graphtable {

namespace {

constexpr uint16_t kCmdViewWindow = 1905;
// The menu commands that insert a sequence name, a start-value name, Σ or
// rSolve at the caret.
constexpr uint16_t kCmdFirstInsertion = 3159, kCmdLastInsertion = 3182;

class SequenceRunGuest : public WorkAreaGuest {
 public:
  uint8_t Kind() const override { return kSequenceRunWindowKind; }
  const char* HistoryFolder() const override { return "system"; }
  const char* HistoryItem() const override { return "seq_hist"; }
  const PegMenuDescription* MenuDescription() override { return kSequenceRunMenusDescription; }

  void FillToolbar(QVModuleWindow* area) override {
    PegThing* toolbar = area->Toolbar();
    // A repeated call finds the drop-down still on this toolbar and adds nothing, which prevents a
    // second set of buttons. On a different toolbar all the buttons are made anew.
    if (toolbar == nullptr || (displayDropDown_ != nullptr && toolbar->IsAncestorOf(displayDropDown_))) return;
    PegRect rect = GetToolbarButtonRect();
    displayDropDown_ = new QVDropDownButton(rect, SequenceDisplayItems(), kSequenceDisplayCount, 1,
                                            kDropDownColumns, kToolButtonStyle);
    displayDropDown_->SelectItem(GetSequenceDisplayChoice());
    AppendToolbarButton(toolbar, displayDropDown_);
    AppendToolbarButton(toolbar, LabelledToolButton(kSeqCmdEditor, "SEQ"));
    AppendToolbarButton(toolbar, LabelledToolButton(kCmdViewWindow, "VWIN"));
    AppendToolbarButton(toolbar, LabelledToolButton(kSeqCmdTableInput, "RNG"));
  }

  // The pointer must be cleared when the toolbar goes away, since OnActivate and AfterClearAll use
  // it whenever it is not null.
  void ForgetToolbar() override { displayDropDown_ = nullptr; }

  void OnActivate(QVModuleWindow*) override {
    // The choice may have been changed while another window was active.
    if (displayDropDown_ != nullptr) displayDropDown_->SelectItem(GetSequenceDisplayChoice());
  }

  bool HandleCommand(QVModuleWindow*, uint16_t command) override {
    if (command >= kCmdFirstInsertion && command <= kCmdLastInsertion) {
      InsertMenuItemText(kSequenceRunMenusDescription, command);
      return true;
    }
    // The distance from the first display command is the choice: 3106 - 3104 stores 2. It is
    // stored before the window is created, so it is already in place when that window starts up.
    if (command >= kSeqCmdDisplayFirst && command <= kSeqCmdDisplayLast) {
      SetSequenceDisplayChoice(command - kSeqCmdDisplayFirst);
      shell::CreateModuleWindow(command, nullptr, true, 0);
      return true;
    }
    if (command == kSeqCmdTableInput || command == kSeqCmdEditor) {
      shell::CreateModuleWindow(command, nullptr, true, 0);
      return true;
    }
    // False passes the command back to the work area; the VWIN button's command takes this way.
    return false;
  }

  // Both the stored choice and the drop-down go back to the first item, so they cannot disagree.
  void AfterClearAll(QVModuleWindow*) override {
    SetSequenceDisplayChoice(0);
    if (displayDropDown_ != nullptr) displayDropDown_->SelectItem(0);
  }

  std::string RewriteEntry(const std::string& text) override { return ExpandSequenceReferences(text); }

 private:
  QVDropDownButton* displayDropDown_ = nullptr;
};

}  // namespace

// Keeps to one RUN window per frame: a second request activates the one already open and returns
// it. Null means there is no frame or the work area could not be made.
QVModuleWindow* CreateSequenceRunWindow(uint16_t, QVMainFrame* frame, bool focus, intptr_t) {
  if (frame == nullptr) frame = GetMainFrame();
  if (frame == nullptr) return nullptr;
  if (QVModuleWindow* shown = frame->FindWindowByKind(kSequenceRunWindowKind)) {
    frame->ActivateWindow(shown, focus);
    return shown;
  }
  // The guest's ownership moves into the work area here, so this function keeps no pointer to it.
  QVModuleWindow* area = HostedWorkArea().create(QVMainFrame::ModuleArea(), frame, std::make_unique<SequenceRunGuest>());
  if (area == nullptr) return nullptr;
  frame->ShowPrimaryWindow(area, true);
  frame->ActivateWindow(area, focus);
  // The entry line at the end takes the keys.
  PegPresentationManager* manager = PegGetPresentationManager();
  if (focus && manager != nullptr && area->GetFocusTarget() != nullptr) manager->SetFocus(area->GetFocusTarget());
  return area;
}

bool DumpSequenceRunWindow(std::FILE* out) {
  QVMainFrame* frame = GetMainFrame();
  QVModuleWindow* active = frame != nullptr ? frame->ActiveWindow() : nullptr;
  // The null test has to come before type_code is read. With a popup on top, the work area's text
  // would not match what the screen shows.
  if (active == nullptr || active->type_code != kSequenceRunWindowKind || PopupCoversFrame()) return false;
  return HostedWorkArea().dump(active, out);
}

}  // namespace graphtable

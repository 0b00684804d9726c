// Notebooks of an older layout: after a load during which the embedded-data
// readers met data in an older layout, the notebook asks once whether to
// convert it; on Yes every application strip is opened once (and closed
// again), so that its application rewrites its data in the current layout.
// The user saves the notebook afterwards.
#include "apps/main/notebook/worksheaf_module_window.h"

#include <string>

#include "apps/main/notebook/mcs_reference.h"
#include "apps/main/notebook/worksheaf_container.h"
#include "framework/qv_main_frame.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/widgets/windows/title_bar.h"
#include "system/messages.h"

namespace {

constexpr char kConvertTitle[] = "Old Beta File Format";
constexpr char kConvertText[] =
    "This file contains an older format.\nDo you want to convert this file?\nIf you answer YES, every strip will be "
    "opened and then closed.\nYou should then resave the file afterwards.\nBe sure to save a copy of the old file "
    "as a backup.";
// Yes, No and Cancel in a thin frame.
constexpr uint16_t kConvertBoxStyle = 0x04C2;
constexpr uint16_t kConvertTitleStyle = 8320;
constexpr char kConvertingTitle[] = "Converting...";

// Matches every queued message.
class PurgeAllMessageVisitor : public PegMessageVisitor {
 public:
  bool Test(const PegMessage&) override { return true; }
};

void PurgeAll(PegMessageQueue* queue) {
  if (queue == nullptr) return;
  PurgeAllMessageVisitor all;
  queue->PurgeMatching(all);
}

}  // namespace

void WorksheafModuleWindow::AskConvertOldNotebook() {
  if (!NotebookOldFormatSeen() || NotebookOldFormatAsked()) return;
  NotebookOldFormatAsked() = true;
  if (shell::ShowMessageBox(kConvertTitle, kConvertText, kConvertBoxStyle) != kButtonYes) return;
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->Push(PegMessage(kMsgConvertOldNotebook, this, this));
}

void WorksheafModuleWindow::ConvertOldNotebook() {
  PegMessageQueue* queue = PegGetMessageQueue();
  if (!IsVisible()) {
    // Later, once the notebook is shown.
    if (queue != nullptr) {
      queue->PurgeType(kMsgConvertOldNotebook);
      queue->Push(PegMessage(kMsgConvertOldNotebook, this, this));
    }
    return;
  }
  PegPresentationManager* manager = PegGetPresentationManager();
  if (manager != nullptr && !IsAncestorOf(manager->GetFocus()) && manager->GetFocus() != this) {
    manager->SetFocus(this);
    if (queue != nullptr) queue->DispatchPending();
  }
  CloseOtherWindows();
  if (queue != nullptr) queue->DispatchPending();
  QVMainFrame* frame = Frame();
  PegTitle* title = nullptr;
  if (frame != nullptr) {
    title = new PegTitle(kConvertingTitle, kConvertTitleStyle);
    frame->AddChild(title, true);
  }
  const std::vector<PegThing*> strips = Notebook()->strips;
  const size_t n = strips.size();
  ++convertRuns_;
  for (size_t i = 0; i < n; ++i) {
    PegThing* strip = strips[i];
    if (Notebook()->IndexOf(strip) < 0 || strip->type_code != kStripApplication) continue;
    if (queue != nullptr) queue->DispatchPending();
    PurgeAll(queue);
    FocusStrip(strip, true);
    if (queue != nullptr) {
      PegMessage open(PegSignalType(kCmdOpenStrip, 8), this, strip);
      queue->Push(open);
      queue->DispatchPending();
    }
    PurgeAll(queue);
    SetProgress(static_cast<int>(100 * (i + 1) / n));
  }
  if (title != nullptr) {
    if (queue != nullptr) queue->PurgeObject(title);
    if (title->parent != nullptr) title->parent->RemoveChild(title, true);
    delete title;
  }
  CloseOtherWindows();
  if (queue != nullptr) queue->DispatchPending();
  PurgeAll(queue);
}

#include "apps/statistics/probability/prob_application.h"

#include <string>

#include "apps/statistics/probability/prob_input_popup.h"
#include "apps/statistics/probability/prob_window.h"
#include "framework/qv_main_frame.h"
#include "framework/window_dumps.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/screen/peg_text_thing.h"
#include "guikit/widgets/buttons/option_buttons.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "guikit/widgets/text/peg_string.h"
#include "guikit/widgets/windows/title_bar.h"
#include "mathml/unicode_converter.h"
#include "system/applications.h"

namespace {

QVModuleWindow* CreateProbabilityWindow(uint16_t, QVMainFrame* frame, bool focus, intptr_t) {
  if (frame == nullptr) return nullptr;
  if (QVModuleWindow* shown = frame->FindWindowByKind(kProbabilityWindowKind)) return shown;
  auto* window = new ProbabilityWindow(QVMainFrame::ModuleArea(), frame, "", "");
  frame->ShowPrimaryWindow(window, focus);
  // The first experiment is set up over the window already shown.
  if (!window->Loaded()) window->AddExperiment();
  return window;
}

// A notebook strip's experiments: loaded from the strip's item, written back
// into it when the notebook pauses or closes the window. A new strip (its
// item does not load) starts with the setup dialog, as the application does,
// once the notebook has shown the window: the window is sent its ADD
// command through the queue. A cancelled dialog leaves the strip empty.
QVModuleWindow* CreateStripProbabilityWindow(uint16_t, const PegRect& rect, QVMainFrame* frame, const char* folder,
                                             const char* item) {
  auto* window = new ProbabilityWindow(rect, frame, folder, item);
  if (!window->Loaded())
    if (PegMessageQueue* queue = PegGetMessageQueue())
      queue->Push(PegMessage(PegSignalType(kProbCmdAdd, kSignalClicked), window, window));
  return window;
}

ProbabilityWindow* ActiveProbabilityWindow() {
  QVMainFrame* frame = GetMainFrame();
  QVModuleWindow* active = frame != nullptr ? frame->ActiveWindow() : nullptr;
  if (active == nullptr || active->type_code != kProbabilityWindowKind) return nullptr;
  return static_cast<ProbabilityWindow*>(active);
}

// UTF-8 with line breaks written as \r.
std::string Shown(const std::string& text) {
  std::string out;
  for (char c : Utf8FromCalcText(text.c_str())) {
    if (c == '\r') {
      out += "\\r";
    } else if (c != '\n') {
      out += c;
    }
  }
  return out;
}

}  // namespace

void RegisterProbabilityApplication() {
  shell::RegisterModuleWindow(kProbabilityWindowKind, CreateProbabilityWindow);
  shell::RegisterStripWindow(kProbabilityWindowKind, CreateStripProbabilityWindow);
  RegisterWindowDump(kProbabilityWindowKind, DumpProbabilityWindow);
  RegisterDialogDump(DumpProbabilityInputPopup);
}

bool DumpProbabilityWindow(std::FILE* out) {
  ProbabilityWindow* window = ActiveProbabilityWindow();
  if (window == nullptr || PopupCoversFrame()) return false;
  std::fprintf(out, "probability count=%u mode=%u title=%s\n", window->Count(), window->DisplayMode(),
               Shown(window->Title()).c_str());
  int k = 0;
  for (ProbabilityEntry* entry : window->Entries()) {
    std::fprintf(out, "entry %d %c %u %d %s\n", ++k, entry->IsText() ? '[' : 'R', entry->Flag(),
                 window->IsAttached(entry) ? 1 : 0, Shown(entry->LinearText(false)).c_str());
  }
  return true;
}

bool DumpProbabilityInputPopup(PegThing* thing, std::FILE* out) {
  auto* dialog = dynamic_cast<ProbabilityInputPopup*>(thing);
  if (dialog == nullptr) return false;
  auto* bar = dynamic_cast<PegTextThing*>(dialog->TitleBar());
  const char* title = bar != nullptr ? bar->DataGet() : nullptr;
  std::fprintf(out, "dialog %s\n", Shown(title != nullptr ? title : "").c_str());
  // The fields shown (the other layout's are detached), by id.
  for (uint16_t id = kProbDiceTrialsId; id < kProbReplaceYesId; ++id)
    if (auto* field = dynamic_cast<PegString*>(dialog->FindChildById(id, false)))
      std::fprintf(out, "field %u %s\n", id, Shown(field->DataGet() != nullptr ? field->DataGet() : "").c_str());
  for (uint16_t id = kProbRadioOneDie; id <= kProbRadioContainer; ++id)
    if (auto* radio = dynamic_cast<PegRadioButton*>(dialog->FindChildById(id, false)))
      std::fprintf(out, "radio %u %s\n", id, radio->IsSelected() ? "on" : "off");
  for (uint16_t id : {kProbReplaceYesId, kProbReplaceNoId})
    if (auto* box = dynamic_cast<PegCheckBox*>(dialog->FindChildById(id, false)))
      std::fprintf(out, "check %u %s\n", id, box->IsChecked() ? "on" : "off");
  return true;
}

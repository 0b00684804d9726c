/*
 * Puts the Communication window on screen by two routes: LaunchCommunicationApplication builds a
 * full-screen frame with the window as its base, while CreateLinkWindow adds the window to a frame
 * that already exists. RegisterCommunicationApplication hands both routes and the dumps to their
 * registries, so it has to run before these can find them. The window's button reaches
 * HandleMessage as a click signal and ends in a message box.
 */
#include "apps/program/link/link_main_module.h"

#include <string>

#include "apps/program/link/link_dialog.h"
#include "apps/program/link/link_texts.h"
#include "framework/qv_main_frame.h"
#include "framework/window_dumps.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/buttons/text_button.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "platform/host_display.h"
#include "system/applications.h"
#include "system/messages.h"
#include "guikit/core/kit_globals.h"

namespace {

// The application's name from its icon caption, whose lines ("Commu-",
// "nication") are joined.
std::string OneLineCaption(const char* caption) {
  // A carriage return after a hyphen removes the hyphen, another one becomes a space:
  // "Commu-\rnication" gives "Communication", "Data\rLink" would give "Data Link".
  std::string text;
  for (const char* p = caption; *p != 0; ++p) {
    if (*p != '\r') {
      text += *p;
    } else if (!text.empty() && text.back() == '-') {
      text.pop_back();
    } else {
      text += ' ';
    }
  }
  return text;
}

QVModuleWindow* CreateLinkWindow(uint16_t, QVMainFrame* frame, bool focus, intptr_t) {
  if (frame == nullptr) return nullptr;
  // A window of this kind already in the frame is returned as it is; no second one is made and
  // focus is not applied to it.
  if (QVModuleWindow* shown = frame->FindWindowByKind(kLinkWindowKind)) return shown;
  auto* window = new LinkMainModule(QVMainFrame::ModuleArea(), frame);
  frame->ShowPrimaryWindow(window, focus);
  return window;
}

}  // namespace

LinkMainModule::LinkMainModule(const PegRect& rect, QVMainFrame* frame)
    : QVModuleWindow(rect, nullptr, nullptr, frame) {
  // DumpCommunicationWindow recognises the window by this code, and CreateLinkWindow searches the
  // frame for the same kind.
  type_code = kLinkWindowKind;
  const PegRect c = client;
  // The joined caption is a temporary string that dies at the end of this statement, so the prompt
  // needs kPromptCopyText to keep its own text.
  AddChild(new PegPrompt(PegRect::Make(c.left + 11, c.top + 11, c.right - 11, c.top + 31),
                         OneLineCaption(link_texts::Text(link_texts::kCommunication)).c_str(), 0,
                         0x40 | kPromptCopyText, PegPromptLook::Shadowed()),
           false);
  AddChild(new PegTextButton(PegRect::Make(c.left + 21, c.top + 45, c.right - 25, c.top + 79),
                             link_texts::Text(link_texts::kSelectData), kLinkCmdSelectData, 0x8080, 0xFFFF),
           false);
}

int32_t LinkMainModule::HandleMessage(const PegMessage& message) {
  // Other messages, including other signals of the same button, go on to the base window.
  if (message.type == PegSignalType(kLinkCmdSelectData, kSignalClicked)) {
    // Nothing to link with: the selection dialog stays closed.
    shell::ShowMessageBox(link_texts::Text(link_texts::kUnavailable), link_texts::Text(link_texts::kUnavailable),
                          shell::kBoxStyleError);
    return 0;
  }
  return QVModuleWindow::HandleMessage(message);
}

void LaunchCommunicationApplication(PegPresentationManager* manager) {
  // Rectangle edges are inclusive, hence the width and height less one. The window is shown and
  // made the base before the manager receives the frame.
  auto* frame = new QVMainFrame(PegRect::Make(0, 0, platform::LcdWidth() - 1, platform::LcdHeight() - 1));
  auto* window = new LinkMainModule(QVMainFrame::ModuleArea(), frame);
  frame->ShowPrimaryWindow(window, false);
  frame->SetBaseWindow(window);
  manager->AddChild(frame, false);
  // The frame opened a drawing bracket; the window is shown now.
  if (PegScreen* screen = PegGetScreen()) screen->EndDraw();
}

bool DumpCommunicationWindow(std::FILE* out) {
  QVMainFrame* frame = GetMainFrame();
  QVModuleWindow* active = frame != nullptr ? frame->ActiveWindow() : nullptr;
  if (active == nullptr || active->type_code != kLinkWindowKind) return false;
  std::fprintf(out, "communication\n");
  return true;
}

void RegisterCommunicationApplication() {
  shell::RegisterApplication(kCommunicationApplicationIndex, LaunchCommunicationApplication);
  shell::RegisterModuleWindow(kLinkWindowKind, CreateLinkWindow);
  RegisterWindowDump(kLinkWindowKind, DumpCommunicationWindow);
  RegisterLinkDialogDump();
}

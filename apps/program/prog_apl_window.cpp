/*
 * Routes the Program frame's commands: HandleMessage looks up the loader afresh for each message,
 * then acts itself, passes the message to the loader or leaves it to QVMainFrame. The menu bar
 * joins the shared application menu to a submenu whose command ids come back here as clicked
 * signals. Several branches depend on whether the loader exists and is the active window.
 */
#include "apps/program/prog_apl_window.h"

#include "apps/program/prog_console.h"
#include "apps/program/prog_loader.h"
#include "apps/program/prog_text_out.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/widgets/windows/peg_message_window.h"
#include "system/applications.h"
#include "system/busy_state.h"
#include "system/window_kinds.h"

namespace {

enum : int32_t {
  kMsgLoaderTitle = 27,
  kMsgTextFileContents = 34,
  kMsgOpenEditor = 910,
  kMsgMain = 2752,
  kMsgProgram = 2760,
};


const PegMenuDescription kProgramWindowsMenu[] = {
    {"", kMsgLoaderTitle, kCmdProgShowLoader, kMenuEnabled, nullptr},
    {"", kMsgOpenEditor, kCmdProgOpenEditor, kMenuEnabled, nullptr},
    {"", kMsgTextFileContents, kCmdProgLastText, kMenuEnabled, nullptr},
    {"", kMsgMain, kCmdProgMainWorkArea, kMenuEnabled, nullptr},
    {nullptr, -1, 0, 0, nullptr},
};

// True while a message window runs: the resume waits for it.
bool MessageWindowOpen() {
  PegPresentationManager* manager = PegGetPresentationManager();
  if (manager == nullptr) return false;
  // Looks at the manager's direct children only; a message window nested inside another window
  // does not count.
  for (PegThing* c = manager->first_child; c != nullptr; c = c->next)
    if (dynamic_cast<PegMessageWindow*>(c) != nullptr) return true;
  return false;
}

void SendToLoader(ProgLoader* loader, uint16_t type, uint16_t data) {
  PegMessage message(type, loader);
  message.iData = data;
  loader->HandleMessage(message);
}

}  // namespace

const PegMenuDescription* ProgAplWindow::GetMenuBarDescription() {
  // The application menu every frame shows, then the Program windows.
  static PegMenuDescription bar[] = {
      DefaultFrameMenuDescription()[0],
      {nullptr, kMsgProgram, 0, kMenuEnabled, kProgramWindowsMenu},
      {nullptr, -1, 0, 0, nullptr},
  };
  // The bar is static because the caller gets a bare pointer. Its first entry is copied from the
  // default menu on the first call and kept from then on.
  return bar;
}

int32_t ProgAplWindow::HandleMessage(const PegMessage& message) {
  const uint16_t type = message.type;
  ProgLoader* loader = FindProgLoader();
  if (type == kMsgProgResume) {
    if (loader != nullptr && shell::GetProgPausedFlag() != 0 && !MessageWindowOpen()) return loader->HandleMessage(message);
    return QVMainFrame::HandleMessage(message);
  }
  if (type == PegSignalType(kCmdProgShowLoader, kSignalClicked)) {
    QVModuleWindow* active = ActiveWindow();
    // Nothing is opened here: closing the window that is active uncovers the loader. With no
    // loader, or with the loader already active, the command is still consumed.
    if (loader != nullptr && active != nullptr && active != loader) CloseModuleWindow(active);
    return 0;
  }
  if (type == PegSignalType(kCmdProgLastText, kSignalClicked)) {
    OpenProgTextOut("@APLWORK", kProgTextCopyName);
    return 0;
  }
  if (type == PegSignalType(kCmdProgOpenEditor, kSignalClicked) && loader != nullptr &&
      ActiveWindow() != loader) {
    // The editor opens from the loader.
    SendToLoader(loader, type, kCmdProgOpenEditor);
    return 0;
  }
  // A missing loader counts as not active, so the console can be shown without one, while the
  // editor command above needs the loader.
  if (type == PegSignalType(kCmdProgConsole, kSignalClicked) && (loader == nullptr || ActiveWindow() != loader)) {
    ProgConsoleShow();
    return 0;
  }
  if (type == PegSignalType(kCmdProgMainWorkArea, kSignalClicked) && (loader == nullptr || ActiveWindow() != loader)) {
    shell::CreateModuleWindow(kWorkAreaWindowKind, this, true, 0);
    return 0;
  }
  return QVMainFrame::HandleMessage(message);
}

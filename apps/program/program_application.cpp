/*
 * Connects the Program application with the launcher, the window factory, the interpreter and the
 * screen dump. Registration only hands over callbacks; launching starts the kernel, installs the
 * interpreter's hooks and then builds the frame with the loader in it. The factory functions for
 * the text window and the console use the same openers as the interpreter and then look the window
 * up by its id. The dump picks its form by the type code of the active window.
 */
#include "apps/program/program_application.h"

#include <cstring>
#include <string>

#include "apps/program/editor/prog_editor_window.h"
#include "apps/program/interpreter/prog_app_hooks.h"
#include "apps/program/interpreter/prog_io_hooks.h"
#include "apps/program/lists/prog_combo_boxes.h"
#include "apps/program/prog_apl_window.h"
#include "apps/program/prog_console.h"
#include "apps/program/prog_loader.h"
#include "apps/program/prog_message_dialogs.h"
#include "apps/program/prog_text_out.h"
#include "framework/window_dumps.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/text/peg_string.h"
#include "guikit/widgets/text/text_box.h"
#include "mathml/unicode_converter.h"
#include "platform/host_display.h"
#include "system/applications.h"
#include "system/busy_state.h"
#include "system/kernel_start.h"

namespace {

// A frame holds one loader: one that is already there is returned as it is, and focus then has no
// effect.
QVModuleWindow* CreateLoader(uint16_t, QVMainFrame* frame, bool focus, intptr_t) {
  if (frame == nullptr) return nullptr;
  if (QVModuleWindow* shown = frame->FindWindowByKind(kProgramLoaderWindowKind)) return shown;
  auto* loader = new ProgLoader(QVMainFrame::ModuleArea(), frame);
  frame->ShowPrimaryWindow(loader, focus);
  return loader;
}

QVModuleWindow* CreateTextWindow(uint16_t, QVMainFrame* frame, bool, intptr_t) {
  if (frame == nullptr) return nullptr;
  // The opener returns a status and not the window, hence the search afterwards. It works on the
  // main frame, so frame has to be that one for the search to find the window.
  OpenProgTextOut("@APLWORK", kProgTextCopyName);
  return frame->FindWindowByKind(kProgTextWindowId);
}

// A null text counts as empty, so callers can pass the result of DataGet() straight in.
std::string Shown(const char* text) { return Utf8FromCalcText(text != nullptr ? text : ""); }

// An empty line between two breaks is printed, but a break at the very end adds none: "a", CR LF,
// CR LF, "b", CR gives "| a", "| " and "| b".
void DumpLines(std::FILE* out, const char* text) {
  // One line per line of the text, split at CR and LF.
  std::string line;
  for (const char* p = text != nullptr ? text : ""; ; ++p) {
    if (*p == 0 || *p == '\r' || *p == '\n') {
      if (*p != 0 || !line.empty()) std::fprintf(out, "| %s\n", Shown(line.c_str()).c_str());
      line.clear();
      if (*p == 0) break;
      // CR LF is one break: p moves onto the LF here and the loop's own step passes it.
      if (*p == '\r' && p[1] == '\n') ++p;
      continue;
    }
    line += *p;
  }
}

// A null box still gives the heading and the line end, so the dump keeps its number of lines.
void DumpItems(std::FILE* out, const char* head, PegComboBox* box) {
  std::fprintf(out, "%s", head);
  for (PegThing* c = box != nullptr ? box->first_child : nullptr; c != nullptr; c = c->next) {
    // The cast below relies on this test: children that are not list items, or not prompts, are
    // passed over.
    if (!PegList::IsItem(c) || c->type_code != kTypePrompt) continue;
    std::fprintf(out, " %s", Shown(static_cast<PegPrompt*>(c)->DataGet()).c_str());
  }
  std::fprintf(out, "\n");
}

QVModuleWindow* CreateConsole(uint16_t, QVMainFrame* frame, bool, intptr_t) {
  if (frame == nullptr) return nullptr;
  ProgConsoleShow();
  return frame->FindWindowByKind(kProgConsoleWindowId);
}

// The entries are matched by position, so their order must follow the members of ProgIoHooks.
// Installing passes on the table's address, which is why it has static storage.
const prog::ProgIoHooks kProgramIoHooks{ProgConsoleShow, ProgConsoleClear, ProgConsolePrint, ProgConsoleLocate,
                                        RunMsgOUT,       RunProgDispNatural, RunMsgIN,      RunMsgINFunction};

}  // namespace

void InstallProgramApplicationHooks() {
  prog::SetProgTextOutHook(OpenProgTextOut);
  prog::SetProgIoHooks(&kProgramIoHooks);
}

void LaunchProgramApplication(PegPresentationManager* manager) {
  shell::StartAlgebraKernel();
  InstallProgramApplicationHooks();
  // The right and bottom edges belong to the rectangle: a width of 320 gives 0..319.
  auto* frame = new ProgAplWindow(PegRect::Make(0, 0, platform::LcdWidth() - 1, platform::LcdHeight() - 1));
  auto* loader = new ProgLoader(QVMainFrame::ModuleArea(), frame);
  frame->ShowPrimaryWindow(loader, false);
  frame->SetBaseWindow(loader);
  manager->AddChild(frame, false);
  // The frame opened a drawing bracket; the loader is shown now.
  if (PegScreen* screen = PegGetScreen()) screen->EndDraw();
  // The focus comes last, when the frame with the loader in it is already a child of the manager;
  // ShowPrimaryWindow above was told not to set it.
  if (loader->ParamField() != nullptr) manager->SetFocus(loader->ParamField());
}

void RegisterProgramApplication() {
  shell::RegisterApplication(kProgramApplicationIndex, LaunchProgramApplication);
  shell::RegisterModuleWindow(kProgramLoaderWindowKind, CreateLoader);
  shell::RegisterModuleWindow(kProgTextWindowId, CreateTextWindow);
  // The editor gets only a dump here and no factory function, unlike the other three windows.
  RegisterWindowDump(kProgEditorWindowId, DumpProgEditor);
  shell::RegisterModuleWindow(kProgConsoleWindowId, CreateConsole);
}

bool DumpProgramWindow(std::FILE* out) {
  QVMainFrame* frame = GetMainFrame();
  QVModuleWindow* active = frame != nullptr ? frame->ActiveWindow() : nullptr;
  if (active == nullptr) return false;
  // The casts in this function rest on the type code alone, so a window class must not reuse one
  // of these codes.
  if (active->type_code == kProgramLoaderWindowKind) {
    auto* loader = static_cast<ProgLoader*>(active);
    const char* param = loader->ParamField() != nullptr ? loader->ParamField()->DataGet() : "";
    std::fprintf(out, "loader folder=%s program=%s param=%s paused=%u\n",
                 Shown(loader->FolderCombo()->ShownText()).c_str(), Shown(loader->FileCombo()->ShownText()).c_str(),
                 Shown(param).c_str(), shell::GetProgPausedFlag() != 0 ? 1u : 0u);
    DumpItems(out, "folders", loader->FolderCombo());
    DumpItems(out, "programs", loader->FileCombo());
    return true;
  }
  if (active->type_code == kProgTextWindowId) {
    auto* window = static_cast<ProgTextOut*>(active);
    std::fprintf(out, "textwindow %s\n", Shown(window->StatusText()).c_str());
    // A text window without a box gives its heading line only.
    if (window->TextBox() != nullptr) DumpLines(out, window->TextBox()->DataGet());
    return true;
  }
  if (active->type_code == kProgConsoleWindowId) {
    static_cast<ProgTxtWindow*>(active)->Dump(out);
    return true;
  }
  return false;
}

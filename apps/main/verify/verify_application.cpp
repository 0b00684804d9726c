// The window factory's Verify window (kind 230) and its text form for
// headless checks.
#include <cstdio>

#include "apps/main/verify/verify_module_window.h"
#include "framework/qv_main_frame.h"
#include "framework/window_dumps.h"
#include "guikit/widgets/windows/status_bar.h"
#include "mathml/unicode_converter.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/widgets/windows/peg_message_window.h"
#include "guikit/widgets/windows/peg_dialog.h"
#include "system/applications.h"

namespace {

// A window with empty folder and item names: it keeps its lines in no item.
QVModuleWindow* CreateVerifyWindow(uint16_t, QVMainFrame* frame, bool focus, intptr_t) {
  if (frame == nullptr) return nullptr;
  if (QVModuleWindow* shown = frame->FindWindowByKind(kVerifyWindowKind)) {
    frame->ActivateWindow(shown, focus);
    return shown;
  }
  return new VERIFYModuleWindow(frame->GetSplitRect(frame->ActiveWindow()), frame, "", "");
}

// A box or dialog in front of the frame is what the screen shows: the dump
// leaves it to the screen's own form.
bool WindowInFrontOfFrame() {
  PegPresentationManager* manager = PegGetPresentationManager();
  for (PegThing* c = manager != nullptr ? manager->first_child : nullptr; c != nullptr; c = c->next) {
    if (dynamic_cast<QVMainFrame*>(c) != nullptr) return false;
    if (dynamic_cast<PegMessageWindow*>(c) != nullptr || dynamic_cast<PegDialog*>(c) != nullptr) return true;
  }
  return false;
}

}  // namespace

void RegisterVerifyWindow() {
  shell::RegisterModuleWindow(kVerifyWindowKind, CreateVerifyWindow);
  RegisterWindowDump(kVerifyWindowKind, DumpVerifyWindow);
}

VERIFYModuleWindow* ActiveVerifyWindow() {
  QVMainFrame* frame = GetMainFrame();
  QVModuleWindow* active = frame != nullptr ? frame->ActiveWindow() : nullptr;
  if (active == nullptr || active->type_code != kVerifyWindowKind) return nullptr;
  return static_cast<VERIFYModuleWindow*>(active);
}

bool DumpVerifyWindow(std::FILE* out) {
  VERIFYModuleWindow* window = ActiveVerifyWindow();
  if (window == nullptr || WindowInFrontOfFrame()) return false;
  std::fprintf(out, "verify mode=%u scope=%u\n", static_cast<unsigned>(window->Mode()),
               static_cast<unsigned>(window->Scope()));
  for (PegThing* line : window->Lines()) {
    std::fprintf(out, "%c %s\n", static_cast<char>(line->type_code),
                 Utf8FromCalcTextEscaped(VERIFYModuleWindow::LineText(line).c_str()).c_str());
  }
  PegStatusBar* bar = window->StatusBar();
  PegPrompt* field = bar != nullptr ? bar->FindField(1) : nullptr;
  const char* text = field != nullptr ? field->DataGet() : nullptr;
  std::fprintf(out, "status %s\n", Utf8FromCalcTextEscaped(text != nullptr ? text : "").c_str());
  return true;
}

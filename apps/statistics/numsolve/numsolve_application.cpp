/*
 * Hooks the numeric solver into the system and writes its state out as text.
 * RegisterNumSolveApplication files the launcher, two window factories and the dump; the launcher
 * builds a frame with its own solver window, while the factories put one into an existing frame or
 * a notebook strip. The dump works on the main frame's active window only, and reads the shown
 * widgets, not the solver's data.
 */
#include "apps/statistics/numsolve/numsolve_application.h"

#include <string>

#include "apps/statistics/numsolve/numsolve_window.h"
#include "framework/window_dumps.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/buttons/option_buttons.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "guikit/widgets/windows/peg_dialog.h"
#include "guikit/widgets/windows/peg_message_window.h"
#include "mathml/unicode_converter.h"
#include "platform/host_display.h"
#include "system/applications.h"
#include "system/kernel_start.h"

namespace {

QVModuleWindow* CreateNumSolveWindow(uint16_t, QVMainFrame* frame, bool focus, intptr_t) {
  if (frame == nullptr) return nullptr;
  // A frame holds one solver window on this route: if it exists already it is returned as it is,
  // and focus is not applied to it.
  if (QVModuleWindow* shown = frame->FindWindowByKind(kNumSolveWindowKind)) return shown;
  auto* window = new NumSolveWindow(QVMainFrame::ModuleArea(), frame);
  frame->ShowPrimaryWindow(window, focus);
  return window;
}

// A notebook strip's Numeric Solver: the equation and the settings live in
// "system", which the strip's settings image brings along.
QVModuleWindow* CreateStripNumSolveWindow(uint16_t, const PegRect& rect, QVMainFrame* frame, const char*,
                                          const char*) {
  // The window is only built here, with the strip's own rectangle; unlike the factory above, this
  // one neither looks for an existing window nor shows the new one.
  return new NumSolveWindow(rect, frame);
}

NumSolveWindow* ActiveNumSolveWindow() {
  QVMainFrame* frame = GetMainFrame();
  QVModuleWindow* active = frame != nullptr ? frame->ActiveWindow() : nullptr;
  // The kind check is what justifies the static_cast below, so no other window class may use
  // kNumSolveWindowKind.
  if (active == nullptr || active->type_code != kNumSolveWindowKind) return nullptr;
  return static_cast<NumSolveWindow*>(active);
}

// The dash keeps an empty value visible as a word of its own, so the values after it in a dump
// line keep their places.
std::string ShownOrDash(const char* text) {
  const std::string out = Utf8FromCalcText(text != nullptr ? text : "");
  return out.empty() ? "-" : out;
}

std::string FocusName(NumSolveWindow* window) {
  PegPresentationManager* manager = PegGetPresentationManager();
  PegThing* focus = manager != nullptr ? manager->PeekFocus() : nullptr;
  if (focus == nullptr) return "none";
  if (focus == window) return "window";
  // The equation may be edited by a child of the input line, so focus anywhere beneath it counts
  // as "equation".
  if (window->InputLine()->IsAncestorOf(focus) || focus == window->InputLine()) return "equation";
  if (auto* line = dynamic_cast<NumSolveString*>(focus)) {
    // The two bounds are value lines as well, told apart by reserved keys; any other key is a
    // variable's, so key 3 gives "var 3".
    if (line->lineKey == kLowerLineKey) return "Lower";
    if (line->lineKey == kUpperLineKey) return "Upper";
    return "var " + std::to_string(line->lineKey);
  }
  return "other";
}

}  // namespace

NumSolveAplWindow::NumSolveAplWindow(const PegRect& rect) : QVMainFrame(rect) {
  window_ = new NumSolveWindow(QVMainFrame::ModuleArea(), this);
  // Shown without focus, because the frame is not yet attached to the manager;
  // LaunchNumSolveApplication sets the focus once it is.
  ShowPrimaryWindow(window_, false);
  SetBaseWindow(window_);
}

void LaunchNumSolveApplication(PegPresentationManager* manager) {
  shell::StartAlgebraKernel();
  // The corners are inclusive, hence the - 1: a width of 320 pixels would give a right edge of
  // 319.
  auto* frame = new NumSolveAplWindow(PegRect::Make(0, 0, platform::LcdWidth() - 1, platform::LcdHeight() - 1));
  manager->AddChild(frame, false);
  // The frame opened a drawing bracket; the window is shown now.
  if (PegScreen* screen = PegGetScreen()) screen->EndDraw();
  NumSolveWindow* window = frame->Window();
  PegThing* target = window->GetFocusTarget();
  // Focus comes last, after the frame is attached, and falls back to the window itself when it
  // names no target.
  manager->SetFocus(target != nullptr ? target : window);
}

void RegisterNumSolveApplication() {
  shell::RegisterApplication(kNumSolveApplicationIndex, LaunchNumSolveApplication);
  shell::RegisterModuleWindow(kNumSolveWindowKind, CreateNumSolveWindow);
  shell::RegisterStripWindow(kNumSolveWindowKind, CreateStripNumSolveWindow);
  RegisterWindowDump(kNumSolveWindowKind, DumpNumSolveWindow);
}

bool DumpNumSolveWindow(std::FILE* out) {
  NumSolveWindow* window = ActiveNumSolveWindow();
  // Nothing has been written up to here, so false means that the dump has no output at all.
  if (window == nullptr || PopupCoversFrame()) return false;
  char conv[64] = {};
  if (PegStatusBar* bar = window->StatusBar()) {
    if (PegPrompt* field = bar->FindField(4)) std::snprintf(conv, sizeof conv, "%s", field->DataGet());
  }
  std::fprintf(out, "numsolve conv=%s\n", ShownOrDash(conv).c_str());
  // The temporary strings behind both c_str() calls live until the whole statement ends, so they
  // can be passed on directly.
  std::fprintf(out, "equation %s\n", ShownOrDash(window->InputLine()->LinearText().c_str()).c_str());
  const std::vector<PegRadioButton*> radios = window->RadioButtons();
  for (NumSolveString* line : window->ValueLines()) {
    if (line->lineKey == kLowerLineKey || line->lineKey == kUpperLineKey) {
      // Bounds have no radio button, so they get a shorter line and skip the lookup below.
      std::fprintf(out, "bound %s %s\n", line->lineKey == kLowerLineKey ? "Lower" : "Upper",
                   ShownOrDash(line->DataGet()).c_str());
      continue;
    }
    PegRadioButton* radio = nullptr;
    // A variable's line and its radio button are separate widgets, linked only by the button's id
    // being equal to lineKey.
    for (PegRadioButton* r : radios)
      if (r->id == line->lineKey) radio = r;
    std::string name = radio != nullptr && radio->DataGet() != nullptr ? Utf8FromCalcText(radio->DataGet()) : "";
    // The button's label carries the equals sign, so "x=" is written as "x".
    if (!name.empty() && name.back() == '=') name.pop_back();
    // The two closing flags are 1 when the variable's radio button is selected and when its line
    // is locked.
    std::fprintf(out, "var %u %s %s %d %d\n", line->lineKey, name.c_str(), ShownOrDash(line->DataGet()).c_str(),
                 radio != nullptr && radio->IsSelected() ? 1 : 0, window->LineLocked(line) ? 1 : 0);
  }
  std::string fields[3];
  if (PegStatusBar* bar = window->StatusBar()) {
    for (int i = 0; i < 3; ++i) {
      // Fields 2, 3 and 4 are read; field 4 is also the conv value in the first line of the dump.
      PegPrompt* field = bar->FindField(static_cast<uint16_t>(2 + i));
      fields[i] = ShownOrDash(field != nullptr ? field->DataGet() : "");
    }
  }
  std::fprintf(out, "status %s %s %s\n", fields[0].c_str(), fields[1].c_str(), fields[2].c_str());
  std::fprintf(out, "focus %s\n", FocusName(window).c_str());
  return true;
}

#include "apps/main/main_application.h"

#include "algebra/core/runtime/output_buffer.h"
#include "algebra/core/variables/variable_images.h"
#include "apps/main/hosted_runcas_window.h"
#include "apps/main/main_status_bar.h"
#include "apps/main/runcas_module_window.h"
#include "apps/main/verify/verify_module_window.h"
#include "system/kernel_start.h"
#include "framework/qv_main_frame.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_screen.h"
#include "mathml/unicode_converter.h"
#include "platform/host_arena.h"
#include "platform/host_display.h"
#include "storage/memory/main_memory.h"
#include "system/applications.h"
#include "system/window_kinds.h"

#include <string>
#include <vector>

namespace {

QVModuleWindow* CreateWorkArea(uint16_t, QVMainFrame* frame, bool focus, intptr_t) {
  // A caller without its frame (another application's MAIN button) means
  // the frame on the screen.
  if (frame == nullptr) frame = GetMainFrame();
  if (frame == nullptr) return nullptr;
  if (QVModuleWindow* shown = frame->FindWindowByKind(kWorkAreaWindowKind)) return shown;
  auto* area = new RUNCASModuleWindow(QVMainFrame::ModuleArea(), frame, nullptr, nullptr);
  frame->ShowPrimaryWindow(area, focus);
  // Opened with the focus, the work area takes it on its entry line, as when
  // Main starts: typed keys and the tool bar's buttons act on that line.
  if (focus && area->IsVisible()) area->SetFocusLine(area->Lines().back());
  return area;
}

// A work area on a notebook strip's history item (the strip names it in
// "@REV1"/"@RUNCAS" as well).
QVModuleWindow* CreateStripWorkArea(uint16_t, const PegRect& rect, QVMainFrame* frame, const char* folder,
                                    const char* item) {
  return new RUNCASModuleWindow(rect, frame, folder, item);
}

// A Verify window keeping its lines in a notebook strip's record.
QVModuleWindow* CreateStripVerifyWindow(uint16_t, const PegRect& rect, QVMainFrame* frame, const char* folder,
                                        const char* item) {
  return new VERIFYModuleWindow(rect, frame, folder, item);
}

}  // namespace

bool StartMainKernel() { return shell::StartAlgebraKernel(); }

void LaunchMainApplication(PegPresentationManager* manager) {
  StartMainKernel();
  auto* frame = new QVMainFrame(PegRect::Make(0, 0, platform::LcdWidth() - 1, platform::LcdHeight() - 1));
  auto* area = new RUNCASModuleWindow(QVMainFrame::ModuleArea(), frame, nullptr, nullptr);
  frame->ShowPrimaryWindow(area, false);
  frame->SetBaseWindow(area);
  manager->AddChild(frame, false);
  // The frame opened a drawing bracket; the work area is shown now.
  if (PegScreen* screen = PegGetScreen()) screen->EndDraw();
  area->SetFocusLine(area->Lines().back());
}

void RegisterMainApplication() {
  shell::RegisterApplication(kMainApplicationIndex, LaunchMainApplication);
  shell::RegisterModuleWindow(kWorkAreaWindowKind, CreateWorkArea);
  RegisterVerifyWindow();
  shell::RegisterStripWindow(kWorkAreaWindowKind, CreateStripWorkArea);
  shell::RegisterStripWindow(kVerifyWindowKind, CreateStripVerifyWindow);
  InstallHostedWorkArea();
}

RUNCASModuleWindow* ActiveWorkArea() {
  QVMainFrame* frame = GetMainFrame();
  QVModuleWindow* active = frame != nullptr ? frame->ActiveWindow() : nullptr;
  if (active == nullptr || active->type_code != kWorkAreaWindowKind) return nullptr;
  return static_cast<RUNCASModuleWindow*>(active);
}

bool DumpWorkArea(std::FILE* out) {
  RUNCASModuleWindow* area = ActiveWorkArea();
  return area != nullptr && DumpWorkAreaOf(area, out);
}

bool DumpWorkAreaOf(RUNCASModuleWindow* area, std::FILE* out) {
  for (WorksheafMathWindowQV* line : area->Lines()) {
    QVString text;
    line->GetInnerWindow()->CopyLinearText(text, false);
    std::fprintf(out, "%c %u %s\n", RUNCASModuleWindow::IsResultLine(line) ? 'R' : 'E',
                 static_cast<unsigned>(line->DecimalOverride()), Utf8FromCalcTextEscaped(text.Text()).c_str());
  }
  std::vector<char> answer(kCasAnswerTextLimit + 1);
  if (CasReadAnswerText(answer.data()) != 0) answer[0] = '\0';
  std::fprintf(out, "answer %s\n", Utf8FromCalcTextEscaped(answer.data()).c_str());
  // The four fields of the status bar, as shown.
  std::fprintf(out, "status");
  for (uint16_t id = kStatusFieldMode; id <= kStatusFieldAngle; ++id) {
    PegPrompt* field = area->StatusBar() != nullptr ? area->StatusBar()->FindField(id) : nullptr;
    const char* text = field != nullptr ? field->DataGet() : nullptr;
    std::fprintf(out, " %s", text != nullptr ? text : "");
  }
  std::fprintf(out, "\n");
  return true;
}

/*
 * Builds the frame with its document and equation module, registers the launcher and the dump
 * functions, and prints the Function page's state as text lines. A launch starts the kernel,
 * constructs the frame, hands it to the presentation manager and then focuses the first row. A
 * dump looks the module up again through the main frame on each call, so it holds no pointer
 * between calls.
 */
#include "apps/diffeq/calculus/diffcalc_application.h"

#include <string>

#include "apps/diffeq/calculus/deriv/diffcalc_predicted_dialog.h"
#include "apps/diffeq/calculus/diffcalc_document.h"
#include "apps/diffeq/calculus/diffcalc_edit_box.h"
#include "apps/diffeq/calculus/diffcalc_equation_module.h"
#include "apps/diffeq/calculus/diffcalc_equation_window.h"
#include "apps/diffeq/calculus/diffcalc_notebook.h"
#include "apps/diffeq/calculus/diffcalc_pages.h"
#include "apps/diffeq/calculus/diffcalc_status_bar.h"
#include "apps/diffeq/calculus/page_modules.h"
#include "framework/window_dumps.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "mathml/unicode_converter.h"
#include "platform/host_display.h"
#include "system/applications.h"
#include "system/kernel_start.h"

namespace diffcalc {

namespace {

// Null without a main frame, without a window of this kind, or when the window found has another
// class; the cast passes a null pointer through.
IADiffCalcEquationModule* ActiveEquationModule() {
  QVMainFrame* frame = GetMainFrame();
  // The active window, or on a page the window beside the graph view.
  QVModuleWindow* module = frame != nullptr ? frame->FindWindowByKind(kEquationModuleKind) : nullptr;
  return dynamic_cast<IADiffCalcEquationModule*>(module);
}

// A null text becomes an empty one, so callers may pass a widget's text unchecked.
std::string Shown(const char* text) { return Utf8FromCalcTextEscaped(text != nullptr ? text : ""); }

}  // namespace

IADiffCalcApp::IADiffCalcApp(const PegRect& rect) : QVMainFrame(rect) {
  // The document comes first because the module's constructor takes it.
  auto* document = new IADiffCalcDocument(this);
  module_ = new IADiffCalcEquationModule(QVMainFrame::ModuleArea(), nullptr, document, this);
  SetBaseWindow(module_);
  ShowPrimaryWindow(module_, false);
}

void LaunchDiffCalcApplication(PegPresentationManager* manager) {
  // Started before the frame, whose constructor already creates the equation module.
  shell::StartAlgebraKernel();
  // The corners are inclusive: a display 320 pixels wide gives a right edge of 319.
  auto* frame = new IADiffCalcApp(PegRect::Make(0, 0, platform::LcdWidth() - 1, platform::LcdHeight() - 1));
  manager->AddChild(frame, false);
  // The frame opened a drawing bracket; the module is shown now.
  if (PegScreen* screen = PegGetScreen()) screen->EndDraw();
  IADiffCalcEquationWindow* equations = frame->EquationModule()->EquationWindow();
  // The focus is set only when the equation window hangs in a window tree; the caret goes to the
  // end of row 0.
  if (equations != nullptr && equations->parent != nullptr) equations->Row(0)->FocusEditor(true);
}

void RegisterDiffCalcApplication() {
  shell::RegisterApplication(kDiffCalcApplicationIndex, LaunchDiffCalcApplication);
  RegisterWindowDump(kEquationModuleKind, DumpDiffCalc);
  RegisterWindowDump(kTangentModuleKind, DumpTangentModule);
  RegisterWindowDump(kDerivativeModuleKind, DumpDerivativeModule);
  RegisterWindowDump(kTraceModuleKind, DumpDerivativeTraceModule);
  RegisterDialogDump(DumpPredictedFunctionDialog);
  RegisterGraphModuleDump();
}

bool DumpDiffCalc(std::FILE* out) {
  IADiffCalcEquationModule* module = ActiveEquationModule();
  // Tested before the first line is written, so a false answer leaves the output untouched. A
  // popup over the frame also counts as nothing to dump.
  if (module == nullptr || PopupCoversFrame() || module->Notebook() == nullptr) return false;
  IADiffCalcNoteBook* book = module->Notebook();
  DumpPageLine(*book, out);
  IADiffCalcEquationWindow* equations = module->EquationWindow();
  // Rows and focus belong to the Function page; on another page the page line and the status line
  // are still written.
  if (book->CurrentPage() == kFunctionPage && equations != nullptr) {
    for (int i = 0; i < kEquationRows; ++i) {
      IADiffCalc2DEditBox* row = equations->Row(i);
      // The separator shows whether the row is filled: a row holding x^2 prints like "row 0 y=
      // x^2", an empty one has ":" in place of "=".
      const char* separator = row->Separator()->DataGet();
      std::fprintf(out, "row %d y%s %s\n", i, Shown(separator).c_str(), Shown(row->Text().c_str()).c_str());
    }
    std::fprintf(out, "focus %d\n", equations->FocusedRow());
  }
  DumpStatusLine(module, out);
  return true;
}

void DumpPageLine(const IADiffCalcNoteBook& book, std::FILE* out) {
  std::fprintf(out, "diffcalc page=%u first=%u\n", book.CurrentPage(), book.FirstVisibleTab());
}

// With no status bar, or one of another class, the line is still printed with two empty fields.
void DumpStatusLine(QVModuleWindow* module, std::FILE* out) {
  auto* bar = dynamic_cast<IADiffCalcStatusBar*>(module->StatusBar());
  std::fprintf(out, "status %s %s\n", bar != nullptr ? Shown(bar->FieldText(kAngleField)).c_str() : "",
               bar != nullptr ? Shown(bar->FieldText(kComplexField)).c_str() : "");
}

}  // namespace diffcalc

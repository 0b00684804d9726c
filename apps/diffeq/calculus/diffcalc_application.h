// The interactive differential calculus's place in the system: its frame
// IADiffCalcApp, made by the launcher for application index 9 ("DIFFCALC")
// with the document and the equation module as its base window, and the
// Function page's dump for `qvprobe screen` (tools/qvprobe/README.md).
#pragma once

#include <cstdio>

#include "framework/qv_main_frame.h"

class PegPresentationManager;

namespace diffcalc {

class IADiffCalcEquationModule;
class IADiffCalcNoteBook;

inline constexpr int kDiffCalcApplicationIndex = 9;

class IADiffCalcApp : public QVMainFrame {
 public:
  explicit IADiffCalcApp(const PegRect& rect);

  IADiffCalcEquationModule* EquationModule() const { return module_; }

 private:
  IADiffCalcEquationModule* module_ = nullptr;
};

void LaunchDiffCalcApplication(PegPresentationManager* manager);
// Registers the application with the launcher and the dump of kind 199.
void RegisterDiffCalcApplication();
// "diffcalc page=P first=F", on page 0 the rows, the focused row and the
// status bar; false when the active window is not the equation module.
bool DumpDiffCalc(std::FILE* out);
// The dump lines every page module shares: the notebook's page and first tab,
// and the status bar's modes.
void DumpPageLine(const IADiffCalcNoteBook& book, std::FILE* out);
void DumpStatusLine(QVModuleWindow* module, std::FILE* out);
// "tangent mode=M active=A tangent=T" (the three buttons' entries), then
// "value I rw|ro TEXT" for the eight boxes; false without the tangent module.
bool DumpTangentModule(std::FILE* out);
bool DumpDerivativeModule(std::FILE* out);
// The D Trace page: the page line, the table window's lines and `curveset B`.
bool DumpDerivativeTraceModule(std::FILE* out);

}  // namespace diffcalc

// IADiffCalcEquationModule: the Function page's module window (kind 199),
// the application frame's base window for the whole run. It carries the page
// notebook with the equation window as the client of page 0, the View Window
// toolbar button, the Edit menu with Clear All and the status bar with the
// angle-unit and complex-mode buttons.
#pragma once

#include <cstdint>

#include "framework/qv_module_window.h"

namespace diffcalc {

class IADiffCalcDocument;
class IADiffCalcEquationWindow;
class IADiffCalcNoteBook;

class IADiffCalcEquationModule : public QVModuleWindow {
 public:
  IADiffCalcEquationModule(const PegRect& rect, QVModuleWindow* opener, IADiffCalcDocument* document,
                           QVMainFrame* frame);

  int32_t HandleMessage(const PegMessage& message) override;
  void Resize(const PegRect& rect) override;
  PegStatusBar* CreateStatusBar() override;
  void FillStatusBar(PegStatusBar*) override {}
  void FillToolbar() override;
  void SetupToolbar() override;
  const PegMenuDescription* GetMenuDescription() override;

  IADiffCalcNoteBook* Notebook() const { return notebook_; }
  // The equation window (the client of page 0).
  IADiffCalcEquationWindow* EquationWindow() const { return equations_; }
  IADiffCalcDocument* CalcDocument() const { return document_; }

 private:
  void RefreshStatusBar();

  IADiffCalcDocument* document_ = nullptr;
  IADiffCalcNoteBook* notebook_ = nullptr;
  IADiffCalcEquationWindow* equations_ = nullptr;
};

}  // namespace diffcalc

// StatWizardPanel: the statistics wizard's module window (kind 242),
// opened by window ids 3200 (Test), 3201 (Interval), 3202 (Distribution)
// and 3211 (Inv. Distribution). It leads through the start panel, the
// argument panel and the result panel with "Next >>" and "<< Back", keeps
// the later panels when going back (an argument panel keeps its values as
// long as the same calculation and input are chosen), and shows the
// current field's help in a help box while Help is checked.
#pragma once

#include <cstdint>
#include <memory>

#include "apps/statistics/wizard/sw_arg_panel.h"
#include "apps/statistics/wizard/sw_output_panel.h"
#include "apps/statistics/wizard/sw_result_panel.h"
#include "apps/statistics/wizard/sw_start_panel.h"
#include "framework/qv_module_window.h"
#include "sheet/edit/sw_spreadsheet_services.h"

class PegCheckBox;
class PegTextBox;
class PegTextButton;

inline constexpr uint8_t kStatWizardWindowKind = 242;
inline constexpr uint16_t kStatWizardTestId = 3200;
inline constexpr uint16_t kStatWizardIntervalId = 3201;
inline constexpr uint16_t kStatWizardDistributionId = 3202;
inline constexpr uint16_t kStatWizardInvDistributionId = 3211;
// The window argument of a wizard the Spreadsheet opens.
inline constexpr intptr_t kStatWizardFromSheet = kWizardFromSheetArgument;
inline constexpr uint16_t kSWBackId = 503;
inline constexpr uint16_t kSWNextId = 502;
inline constexpr uint16_t kSWHelpId = 546;

enum StatWizardStep : int { kStepStart = 1, kStepArguments = 2, kStepSecondPage = 3, kStepResults = 4, kStepOutput = 5 };
inline constexpr uint16_t kSWCloseId = 501;
inline constexpr uint16_t kSWOutputId = 2001;
inline constexpr uint16_t kSWPasteId = 2002;

class StatWizardPanel : public QVModuleWindow {
 public:
  // mode: the first calculation type, 0 to 3.
  // fromSpreadsheet: opened by the Spreadsheet, the start panel offers the
  // sheet's cells as the input (561).
  StatWizardPanel(const PegRect& rect, QVMainFrame* frame, int mode, bool fromSpreadsheet = false);
  ~StatWizardPanel() override;
  int32_t HandleMessage(const PegMessage& message) override;
  void Resize(const PegRect& rect) override;
  // A tap on the wizard's own background gives the page's field the focus.
  int RedirectsFocus() override { return 1; }

  int Step() const { return step_; }
  int Calculation() const { return calc_; }
  int InputMode() const { return input_; }
  bool HelpShown() const { return helpShown_; }
  SWPanel* CurrentPanel() const { return current_; }
  SWStartPanel* StartPanel() const { return start_; }
  SWArgPanel* ArgumentPanel() const { return arguments_; }
  SWResultPanel* ResultPanel() const { return results_; }
  SWOutputPanel* OutputPanel() const { return output_.get(); }
  const char* HelpText() const;
  // The current page's first field (or choice) takes the focus.
  void FocusPage();

  void Next();
  void Back();
  void ShowHelp();
  void HideHelp();

 private:
  bool fromSpreadsheet_ = false;
  void ShowPanel(SWPanel* panel, int step);
  void KeepPageFocus();
  void GoToArguments();
  void Calculate();
  // The graph button (3097) on the toolbar while a result with a
  // distribution graph is shown.
  void ShowGraphButton(bool shown);
  // The output step (kStepOutput): the spreadsheet cells of the results
  // (only while a spreadsheet window is open).
  void GoToOutput();
  void BackFromOutput();
  void DrawGraph();
  void RefreshHelp();
  void Redraw();
  void Layout();
  void AddButton(PegThing* button);
  void RemoveButton(PegThing* button);
  PegRect PanelRect() const;

  int step_ = kStepStart;
  bool helpShown_ = false;
  SWStartPanel* start_ = nullptr;
  SWArgPanel* arguments_ = nullptr;
  SWResultPanel* results_ = nullptr;
  SWPanel* current_ = nullptr;
  int calc_ = 0;
  int input_ = 44;
  int16_t reserved_ = 50;
  PegTextButton* back_ = nullptr;
  PegTextButton* next_ = nullptr;
  PegCheckBox* helpCheck_ = nullptr;
  PegTextBox* helpBox_ = nullptr;
  PegTextButton* outputButton_ = nullptr;
  PegTextButton* pasteButton_ = nullptr;
  PegTextButton* closeButton_ = nullptr;
  std::unique_ptr<SWOutputPanel> output_;
  bool helpBeforeOutput_ = false;
};

// Registers the four window ids with the window factory and the dump of
// kind 242.
void RegisterStatWizard();
// The `dump` text of the active wizard window; false when it is not one.
bool DumpStatWizard(std::FILE* out);

// SWDispStatWindow: the statistics result window. It shows the results of
// one calculation (one- or two-variable statistics, a regression, a test,
// an interval or a distribution) with the rows of the "Stat Calculation"
// dialog, laid out by a SWDispStatBuilder, and with the y=a·x+b / y=a+b·x
// selector for the linear regression. Window 3208 only shows them; 3210
// adds an output pane ("Output>>") whose Paste writes labels, results and
// residuals into the open spreadsheet, and a Link box; 3227 to 3229 (kind
// 246) close with OK.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "framework/qv_module_window.h"
#include "statistics/commands/app_services.h"

class PegCheckBox;
class PegComboBox;
class PegTextButton;
class SWDispStatBuilder;
class SWLabeledTextbox;

// Only the first 124 bytes of a regression's result area are kept.
inline constexpr int kDispStatShownAreaSize = 124;

enum : uint16_t {
  kDispStatPasteId = 501,
  kDispStatOutputId = 502,
  kDispStatCloseId = 503,
  kDispStatLabelsId = 504,
  kDispStatResultsId = 505,
  kDispStatResidualsId = 506,
  kDispStatBackId = 507,
  kDispStatLinkId = 508,
  kDispStatFormId = 509,
  kDispStatSheetButtonId = 2630,
};

class SWDispStatWindow : public QVModuleWindow {
 public:
  SWDispStatWindow(const PegRect& rect, QVMainFrame* frame, uint16_t windowId);
  ~SWDispStatWindow() override;
  int32_t HandleMessage(const PegMessage& message) override;
  void Resize(const PegRect& rect) override;
  void FillToolbar() override;

  // Openers: the rows of a collected request, or of a regression's result
  // area in one of the two linear forms.
  void ShowRequest(const StatCalcSetup& request, bool closeFlag);
  void ShowRegression(const uint8_t* area, int16_t type);
  // The Picture Plot layouts: a regression in form 0 to 2 with the
  // copy-formula row.
  void ShowRequestForm(const StatCalcSetup& request, int32_t form, bool closeFlag);
  void ShowRegressionForm(const uint8_t* area, int16_t type, int32_t form);
  void SetLinkState(bool on);
  // No statistics shown (the rows gone, the buttons kept).
  void ClearDisplay();

  // The builder's row operations.
  void AddTextLine(const char* text, bool raised = false);
  bool AddFormSelector();
  // Beside the title line, with the items of the form.
  bool AddFormSelector(int32_t form);
  void AddCopyFormulaSelector();
  void AddResultRow(const char* label, const char* value, int relation);

  // What the window shows, for the dump.
  struct Line {
    char kind;  // 'l' text line, 'f' form selector, 'r' result row
    std::string label, relation, value;
  };
  const std::vector<Line>& Lines() const { return lines_; }
  uint16_t WindowId() const { return windowId_; }
  int16_t CalculationType() const { return type_; }
  bool Linked() const { return link_ != 0; }
  bool OutputShown() const { return outputPane_ != nullptr && outputPane_->parent == this; }
  bool HasLinkBox() const;
  bool HasResiduals() const;
  // The output rows: check box id, on, field text.
  struct OutputRow {
    uint16_t id;
    bool on;
    std::string field;
  };
  std::vector<OutputRow> OutputRows() const;
  const SWDispStatBuilder* Builder() const { return builder_.get(); }
  PegComboBox* FormSelector() const { return formSelector_; }
  PegComboBox* CopyFormulaSelector() const { return copyFormulaSelector_; }
  int32_t CopyFormula() const { return copyFormula_; }

 private:
  void BuildOutputPane();
  // Scrolls the result pane by rows (negative: up), at most to its ends.
  void ScrollRows(int16_t rows);
  void FinishLayout();
  // The rows end inside the pane's view: with its vertical bar shown they
  // end left of it, so that no row runs under the bar.
  void FitRowsToPane();
  void ClearRows();
  // No rows, a fresh builder, the first row at the top: before a show.
  void ResetContent();
  void Paste();
  void SwitchForm();
  void ShowOutput(bool on);

  uint16_t windowId_;
  PegWindow* resultPane_ = nullptr;
  PegWindow* outputPane_ = nullptr;
  // The output pane's rows (Output:, Labels, Results, Residuals): they
  // scroll above the pane's buttons where the pane is short (landscape).
  PegWindow* outputRows_ = nullptr;
  int16_t layoutY_ = 0;
  uint8_t withOutput_ = 0;
  uint8_t link_ = 1;
  std::unique_ptr<SWDispStatBuilder> builder_;
  PegComboBox* formSelector_ = nullptr;
  uint8_t shownArea_[kStatResultAreaSize] = {};
  int16_t type_ = 3;
  int16_t startY_ = 0;
  uint8_t labelsOn_ = 1, resultsOn_ = 1, residualsOn_ = 0;
  PegComboBox* copyFormulaSelector_ = nullptr;
  int32_t copyFormula_ = 0;
  int32_t form_ = 0;
  SWLabeledTextbox* labelsField_ = nullptr;
  SWLabeledTextbox* resultsField_ = nullptr;
  SWLabeledTextbox* residualsField_ = nullptr;
  PegCheckBox* labelsBox_ = nullptr;
  PegCheckBox* resultsBox_ = nullptr;
  PegCheckBox* residualsBox_ = nullptr;
  PegCheckBox* linkBox_ = nullptr;
  PegTextButton* pasteButton_ = nullptr;
  PegTextButton* closeButton_ = nullptr;
  PegTextButton* outputButton_ = nullptr;
  PegTextButton* backButton_ = nullptr;
  PegTextButton* resultClose_ = nullptr;
  std::vector<PegThing*> rowThings_;
  std::vector<Line> lines_;
};

// Opens window 3208 with the collected record (DispStat of a program): 0
// (nothing is shown without a frame).
int32_t OpenDispStatWindow(const StatCalcSetup& record);
// Registers the window ids 3208, 3210 and 3227 to 3229, the dump of both
// kinds, and the statistics graph window's DispStat: the last results
// collected and shown in the window it opens.
void RegisterDispStatWindow();
bool DumpDispStatWindow(std::FILE* out);

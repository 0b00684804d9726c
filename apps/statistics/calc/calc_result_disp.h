// The "Stat Calculation" result dialog: one row per result of a list
// calculation (a label and a value in the current Number Format), under the
// calculation's title and its regression formula, or the selector between
// the two linear forms y=a·x+b and y=a+b·x. Picture Plot's kind shows a
// regression in the form of its view and copies the fitted formula into
// the "py n" chosen under "Copy Formula:" when OK is pressed.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "framework/dialogs/qv_dialog.h"
#include "guikit/widgets/lists/combo_box.h"
#include "guikit/widgets/text/text_box.h"
#include "sheet/edit/sheet_stat_result_services.h"
#include "statistics/commands/app_services.h"

// Kinds of the dialog (its type code): built by itself, or the dialog's own.
inline constexpr uint8_t kCalcResultKindPlain = 97;
inline constexpr uint8_t kCalcResultKindDialog = 151;
// The statistics result window's builder: the frame and rows become that
// window's controls.
inline constexpr uint8_t kCalcResultKindBuilder = 98;
inline constexpr uint8_t kCalcResultKindPicturePlot = kSheetStatFormWindowKind;
inline constexpr uint16_t kCalcFormSelectorId = 509;
inline constexpr uint16_t kCalcCopyFormulaId = 510;
inline constexpr uint16_t kCalcResultOkId = 1002;

// What the dialog shows, as the dump lists it.
struct CalcResultRow {
  std::string label;
  std::string relation;
  std::string value;
};

class CalcResultDisp : public QVDialog {
 public:
  // One-variable results: the mode rows' failure becomes the build error
  // and is shown at once.
  static CalcResultDisp* OneVariable(int16_t x, int16_t y, const uint8_t* area);
  static CalcResultDisp* TwoVariable(int16_t x, int16_t y, const uint8_t* area);
  static CalcResultDisp* Regression(int16_t x, int16_t y, const uint8_t* area, int16_t type);
  // Picture Plot's kind: a regression (types 3 to 14) in the form of its
  // view (0 y against x, 1 x against t, 2 y against t).
  static CalcResultDisp* RegressionForm(int16_t x, int16_t y, const uint8_t* area, int16_t type, int32_t form);
  // The layout of the request's type (nothing for a type without one).
  static CalcResultDisp* FromRequest(int16_t x, int16_t y, const StatCalcSetup* request, bool closeFlag);

  // Forgets the form selector in the shared state when it is this dialog's.
  ~CalcResultDisp() override;

  int32_t HandleMessage(const PegMessage& message) override;
  // Refuses to run (and destroys itself) when the build failed.
  uint16_t Execute() override;

  uint32_t BuildError() const { return buildError_; }
  const std::string& TitleText() const { return title_; }
  const std::string& SubtitleText() const { return subtitle_; }
  // The form selector's shown item; empty without one.
  std::string FormText() const;
  // The copy-formula selector's shown item; empty without one.
  std::string CopyFormulaText() const;
  // Picture Plot's kind: the fit of the shown result into the chosen "py n"
  // (none for "Off"); 0 in every case.
  int32_t ApplyCopyFormula(const StatCalcSetup& request);
  const std::vector<CalcResultRow>& Rows() const { return rows_; }

  // The layouts.
  int32_t ShowOneVariable(int16_t x, int16_t y, const uint8_t* area);
  void ShowTwoVariable(int16_t x, int16_t y, const uint8_t* area);
  void ShowRegression(int16_t x, int16_t y, const uint8_t* area, int16_t type);
  // The layout of any calculation type (nothing for a type without one):
  // the frame and the rows of its table; the mode rows' code.
  int32_t ShowLayout(int16_t x, int16_t y, const uint8_t* area, int16_t type);

  // The layout of a collected request (types 1 and 2 through their own
  // layouts): the mode rows' code.
  int32_t BuildFromRequest(const StatCalcSetup* request, bool closeFlag);
  // The same with the regressions in a form of the Picture Plot layouts (0
  // y against x, 1 x against t, 2 y against t) and the copy-formula row.
  int32_t BuildFromRequestForm(const StatCalcSetup* request, bool closeFlag, int32_t form);
  void ShowRegressionForm(int16_t x, int16_t y, const uint8_t* area, int16_t type, int32_t form);

  // Rows (relation 0 "=", 1 not equal, 2 ">", 3 "<", 4 nothing); the
  // builder turns them into rows of its window.
  virtual void AddTextRow(const char* label, const char* value, bool first, int relation);
  bool AddValueRow(const char* label, const OBCD& value, bool first, int relation);
  int32_t AddModeRows(const char* label, uint16_t token, bool first, int relation);

 protected:
  explicit CalcResultDisp(uint8_t kind);
  // The title, and the subtitle or the linear form selector.
  virtual void BuildFrame(int16_t x, int16_t y, const char* title, const char* subtitle);
  // The frame of a form: the title and the form's formula (or the linear
  // form selector); the dialog shows the formula as its subtitle.
  virtual void BuildFrameForm(int16_t x, int16_t y, const char* title, int32_t form, const char* formula);
  // The prompt and selector ("Off", "py1" to "py5") of the graph function
  // a fit is copied to.
  virtual void AddCopyFormulaRow(int16_t x, int16_t y, const char* prompt);

 private:
  void ClearContent();
  // The frame with "Data=List" or "Data=Variable" under the title.
  void BuildFrameWithData(int16_t x, int16_t y, int32_t title, const char* fallback, bool variableData);

  PegWindow* pane_ = nullptr;
  PegTextBox* labelBox_ = nullptr;
  PegTextBox* valueBox_ = nullptr;
  PegRect labelRect_{};
  PegRect valueRect_{};
  uint32_t buildError_ = 0;
  uint8_t closeFlag_ = 0;
  std::vector<PegThing*> content_;
  std::string title_;
  std::string subtitle_;
  std::vector<CalcResultRow> rows_;
  // The form of the layout being built (-1: the plain layouts).
  int32_t buildForm_ = -1;
  // Picture Plot's kind: its form and the type last shown.
  int32_t form_ = 0;
  int16_t shownType_ = 0;
  // The form of the frame being built by BuildFrameForm (-1: BuildFrame's).
  int32_t frameForm_ = -1;
};

// The state all result dialogs share (one is open at a time): the linear
// form shown (0, 3 or 14), the regression result area on show and the form
// selector. The statistics reset clears it.
struct CalcResultState {
  uint16_t formType = 0;
  uint8_t area[kStatResultAreaSize] = {};
  bool areaShown = false;
  PegComboBox* formSelector = nullptr;
  PegComboBox* copyFormulaSelector = nullptr;
};
CalcResultState& CalcResultModuleState();
void ClearCalcResultState();

// The number format of the result rows from the Number Format setting:
// Fix -> 0, Sci -> 1, Normal 1 -> 2, Normal 2 -> 3; digits setup byte 1.
struct CalcNumberFormat {
  uint16_t format;
  uint16_t digits;
};
CalcNumberFormat CalcResultNumberFormat();
// The value as a row shows it (width 9); empty for an error value.
std::string CalcResultValueText(const OBCD& value);

// A regression result as Picture Plot shows it with DispStat on: the last
// calculation's results collected into the dialog of Picture Plot's kind in
// the form, run modally (nothing without results).
void ShowPicturePlotRegressionResult(int16_t type, int32_t form);

// The dump of a result dialog on top; false for another window.
bool DumpCalcResultDisp(PegThing* window, std::FILE* out);

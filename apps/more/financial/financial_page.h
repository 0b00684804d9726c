// The base of the Financial application's sixteen pages: a title, then a
// column of rows, each a label and a one-line numeric edit (edit id 3100 +
// field, label button 3200 + field for a field that can be computed). The
// values live in the attached calculation of the current history node; the
// edits hold only display text. Pressing a field's label, "=" in its edit
// or the status bar's "Solve" while it has the focus computes that field
// through the page's Solve.
#pragma once

#include <cstdint>

#include "apps/more/financial/financial_calculation.h"
#include "apps/more/financial/financial_tables.h"
#include "framework/dialogs/qv_validating_edits.h"
#include "guikit/core/peg_window.h"

class FinancialDocument;
class FinancialPage;

// What a page reaches of its module window: the help box with its notebook
// page, the status fields, and whether the window is the frame's active
// view (commits validate only there).
class FinancialPageHost {
 public:
  virtual ~FinancialPageHost() = default;
  // The help box shows the message (0: empty); with raise the notebook
  // shows its Help page raised. A field's help (not raised) tells of the
  // field given, else of the one holding the focus now.
  virtual void ShowHelpText(uint32_t messageId, bool raise, const PegThing* field) = 0;
  // Status field 2200 + position shows the text.
  virtual void SetStatusText(int position, const char* text) = 0;
  virtual bool IsActiveView() = 0;
};

// Ids of a page's children.
constexpr uint16_t kFieldEditBase = 3100;
constexpr uint16_t kFieldLabelBase = 3200;
constexpr uint16_t kStatusFieldBase = 2200;

// Messages between the pages, the format window and the module window.
constexpr uint16_t kMsgFinancialFormatShown = 16384;    // iData: a format index to show
constexpr uint16_t kMsgFinancialFormatChanged = 16385;  // iData: a format index changed

// Help texts the pages show.
constexpr uint32_t kMsgRequiredFields = 1886;
constexpr uint32_t kMsgCorrectInput = 1885;
constexpr uint32_t kMsgSolveText = 2178;

struct SolveStatus {
  uint32_t showMessage = 1;
  FinancialPage* page = nullptr;
  uint32_t message = kMsgRequiredFields;
};

class FinancialPage : public PegWindow {
 public:
  FinancialPage(FinancialDocument* document, const PegRect& rect, int titleIndex);
  ~FinancialPage() override = default;

  int32_t HandleMessage(const PegMessage& message) override;
  void Resize(const PegRect& rect) override;
  PegThing* GetFocusTarget() override;

  // Computes field into result; nonzero when solved.
  virtual int Solve(SolveStatus& status, uint32_t field, OBCD* result) = 0;
  virtual void ClearFields();
  virtual void ShowValues();
  virtual const FinancialFieldRow* GetFieldTable() { return FinancialFieldTable(pageIndex_); }
  virtual const FinancialFormatRow* GetFormatTable() { return FinancialFormatTable(pageIndex_); }
  void ClearFieldTexts();

  // The calculation's tables are built from the page's when still empty.
  void Attach(FinancialCalculation* calculation);
  FinancialCalculation* Calculation() const { return calculation_; }
  FinancialDocument* Document() const { return document_; }
  int PageIndex() const { return pageIndex_; }
  uint16_t LayoutPosition() const { return layout_; }

  // Rows.
  void AddField(uint32_t field, bool computable, bool integer);
  void AddFieldsFromTable();
  PegThing* AddPrompt(const char* text, uint16_t id);
  // A label button without an edit (id 3200 + field); the layout position
  // advances by its height + 5.
  PegThing* AddLabelButton(uint32_t field);
  void SetFieldRange(uint32_t field, int32_t minimum, int32_t maximum);
  QVOBCDEdit* FieldEdit(uint32_t field);
  bool HasFieldEdit(uint16_t childId);
  // The row of a field in the page's table, null when none.
  const FinancialFieldRow* FieldRow(uint32_t field);
  void SetLayoutPosition(uint16_t y) { layout_ = y; }

  // Values of the attached calculation.
  const OBCD* GetValues(uint32_t field) const;
  uint32_t GetValueCount(uint32_t field) const;
  void ClearValue(uint32_t field);
  int32_t GetFormat(uint32_t format) const;

  // For Solve: the committed value of a field, or null (missing, or after
  // an invalid text, which also clears the status' show-message flag).
  const OBCD* GetFieldValue(SolveStatus& status, uint32_t field);
  // The three parts of a date (month, day, year ids): 1 when all are
  // present, each truncated to an integer (saturating).
  int GetDate(SolveStatus& status, uint32_t monthId, uint32_t dayId, uint32_t yearId, int& month, int& day,
              int& year);
  int CommitField(uint32_t field);
  void CommitAllFields();
  int AcceptEdit(uint32_t field);
  void StoreAndShow(uint32_t field, const OBCD& value, bool focus);
  static void FormatValue(const OBCD& value, char* text);

  // The control of a field that takes the focus: its edit, or where the
  // field has none the row's own control (Cash Flow's list button).
  virtual PegThing* FieldFocus(uint32_t field) { return FieldEdit(field); }
  // What takes the focus when the page is shown: its first field's control
  // (the menu page: its first choice).
  virtual PegThing* FirstFocus();
  void FocusFirst();
  void FocusField(uint32_t field);
  // Scrolls the field's row (its label and control) into the page's view.
  void ScrollFieldIntoView(uint32_t field);
  void FocusPreviousField(uint32_t field);
  void FocusNextField(uint32_t field);
  // Solves the field as its label does: stores and shows the result, or
  // shows the status' message in the raised help page.
  int SolveField(uint32_t field);

  void ShowAllFormatStatus();
  void ShowFormatStatus(uint32_t format);
  void ToggleFormat(int position);
  void AdoptGlobalFormats();

  // Focus, cursor and EXE signals of an edit come to the page.
  static void ListenToEdit(PegThing* edit);
  // A control of the page that takes the focus and is no field's edit
  // (Cash Flow's list button) tells the page when it does.
  static void ListenToFocus(PegThing* control);
  // The label prompt of a field (its table row's label) at the layout
  // position.
  PegThing* AddLabel(uint32_t field);

  // True when the input focus is one of the page's field edits.
  bool HoldsFocusedEdit();

  // The message id last shown in the help box by this page (0 none).
  uint32_t LastHelpMessage() const { return lastHelp_; }

 protected:
  FinancialPageHost* Host() const;
  void ShowHelp(uint32_t messageId, bool raise, const PegThing* field = nullptr);
  // The status-field text of a format row for the snapshot's value.
  const char* FormatStatusText(const FinancialFormatRow& row) const;
  int FieldOfChild(uint16_t childId, uint16_t base);

  FinancialDocument* document_;
  FinancialCalculation* calculation_ = nullptr;
  uint16_t layout_ = 0;
  int pageIndex_;
  uint32_t lastHelp_ = 0;
};

// The computable fields' edits: "=" is the label's click.
class SolveQVOBCDEdit : public QVOBCDEdit {
 public:
  using QVOBCDEdit::QVOBCDEdit;
  int32_t HandleMessage(const PegMessage& message) override;
};

class SolveQVIntEdit : public QVIntEdit {
 public:
  using QVIntEdit::QVIntEdit;
  int32_t HandleMessage(const PegMessage& message) override;
};

// The text of a message in the current language ("" when it has none).
const char* FinancialText(uint32_t messageId);

// An engine call that failed (a nonzero code or an error value): the
// status takes the calculator message of the error and true is answered;
// nothing is stored then.
bool FinancialEngineFailed(SolveStatus& status, uint16_t code, const OBCD& result);
// The end of a Solve that called the engine: 0 after a failure (its message
// in the status), else the show-message flag cleared and 1.
int FinancialSolved(SolveStatus& status, uint16_t code, const OBCD& result);

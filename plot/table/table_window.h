// TableWindow (window id and kind 205): the numeric table of the Graph &
// Table application beside the editor — the stored table "FResult" shown
// in a scrolling grid (TableScrollWindow) with a cell cursor on the arrow
// keys, the value line along the bottom with the cursor cell's value in
// full, and the title line with the function of the cursor's column. It
// builds the table from the editor's selected functions and the table
// input, recomputes a row from a typed variable value, adds, inserts and
// deletes rows, stores a column into a list and links the graph window's
// cursor to the table.
//
// The thirteen operations after QVModuleWindow's are the interface the
// other tables (the recursion table, the summary table, the derivative
// modules) replace; their order is fixed.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "framework/qv_module_window.h"
#include "numbers/engine/bcd_records.h"
#include "plot/graphwindow/engine/graph_window_access.h"
#include "plot/table/function_table.h"

class QVMainFrame;
class PegPrompt;
class QVResizableLineEdit;

namespace graphtable {

class TableScrollWindow;

class TableWindow : public QVModuleWindow {
 public:
  // The window of the kind (its type code; for the differential calculus's
  // pages also its id) laid out and stored as the variant says.
  TableWindow(const PegRect& rect, QVModuleWindow* opener, QVDocument* document, QVMainFrame* frame,
              uint32_t windowKind, TableVariant variant);
  ~TableWindow() override;

  int32_t HandleMessage(const PegMessage& message) override;
  uint8_t FrameTraits() const override;
  void Resize(const PegRect& rect) override;
  void OnActivate() override;
  void OnActivationLost() override;
  PegStatusBar* CreateStatusBar() override;
  void FillToolbar() override;
  const PegMenuDescription* GetMenuDescription() override;

  // The thirteen table operations, in their fixed order.
  virtual int32_t CollectFunctions();
  virtual int32_t DisplayToDataColumn(int32_t dataColumn);
  virtual int32_t DataToDisplayColumn(int32_t functionIndex);
  virtual void BuildColumnHeaders(int32_t dataColumn, uint16_t colour);
  virtual void BuildParametricHeaders(int32_t dataColumn, std::string* out);
  virtual int32_t ColumnsPerFunction(uint32_t flags, uint32_t derivative);
  virtual int32_t GetTableSize(int32_t* rows, int32_t* columns);
  virtual void FormatCell();
  virtual int32_t LoadInputList();
  virtual int32_t FocusCell(const PegMessage& key);
  virtual void MoveCursor(uint16_t key, int32_t rows, int32_t columns);
  virtual void Relayout();
  virtual void DeleteTable();

  // The build of the editor's Table command (3102) and of ReTable: 0, or 1
  // after the error box.
  int32_t Build();
  // T-Fact: Add (3116), Insert (3117), Delete (3118).
  void EditRow(uint16_t command);
  // Table to List into folder\name: 0, or 1 after Break or a failed store.
  int32_t StoreColumnToList(const char* folder, const char* name);
  // The graph's traced point (3186): x appended as the last row.
  void AddGraphPoint(const OBCD& x, uint32_t flags);
  // The row of the cursor recomputed at a typed value.
  void EnterVariableValue(const OBCD& value);
  // A dropped text as a new unnumbered function: 0 or the error code.
  int32_t DropFunction(const std::string& tokens);

  void ClearFunctions();
  void AddFunction(const PlotGraphRecord& record);
  int32_t ReadCell(int32_t row, int32_t column, OBCD* out);
  void SetTopOffset(uint16_t offset) { topOffset_ = offset; }

  // The graph window beside the table.
  void NotifyGraphLink(uint16_t functionIndex, uint16_t row, uint16_t cancel);
  void CancelGraphFunctionMode();
  void RefreshGraphLink();
  void GrowTablePlotRows();
  void UpdateWindowMenu();

  // The view the grid reads and its bars move.
  int32_t shownColumns = 2, shownRows = 5;
  int32_t cellWidth = 44, cellHeight = 18;
  int32_t topRow = 1, firstColumn = 1, cursorColumn = 1, cursorRow = 1;
  int32_t tableRows = 1, tableColumns = 1;
  int32_t onVariableColumn = 1;

  uint32_t WindowKind() const { return windowKind_; }
  uint32_t TableState() const { return tableState_; }
  uint8_t BuiltWithDerivative() const { return builtWithDerivative_; }
  const FunctionTable& Table() const { return table_; }
  TableScrollWindow* Grid() const { return scrollWindow_; }
  QVResizableLineEdit* ValueLine() const { return valueLine_; }
  int32_t GraphRowOffset() const { return graphRowOffset_; }
  // `table ID rows=R columns=C top=T first=F cursor=COL,ROW var=V state=S`,
  // `header H0|H1|…`, one `row N C0|C1|…` a shown row, `value`, `title`.
  void Dump(std::FILE* out) const;

 protected:
  // For the tables that build their own matrix (the derivative module):
  // the table record, the built state and the focus-lost flag.
  FunctionTable& MutableTable() { return table_; }
  void MarkBuilt();
  void ClearFocusLost() { unfocused_ = 0; }

 private:
  // The recursion table replaces the function collection and the headers
  // over the same table state.
  friend class RecursionTableWindow;
  void ResetView();
  void ShowCellValue();
  bool HasFunctions() const { return !table_.functions.empty(); }
  void FollowSettingsChange(uint16_t command);
  void ClickCell(uint16_t id, PegThing* cell);
  void FocusCursorCell(PegPrompt* cell);
  PegPrompt* CursorCell() const;
  void OpenTableToList();
  void AskVariableValue(uint16_t key);
  void RefreshIfTableGone();
  bool DropFromOtherWindow();
  std::string CellText(int32_t row, int32_t column, bool* left) const;

  uint16_t topOffset_ = 0;
  uint32_t windowKind_;
  TableVariant variant_;
  uint32_t windowId_ = kTableWindowKind;
  QVResizableLineEdit* valueLine_ = nullptr;
  uint16_t displayFlags_ = 0;
  uint32_t tableState_ = 0;
  TableScrollWindow* scrollWindow_ = nullptr;
  uint8_t builtWithDerivative_ = 0;
  uint8_t moduleTitleFlags_ = 0;
  FunctionTable table_;
  uint16_t cellDigits_ = 9;
  int32_t unfocused_ = 1;
  int32_t graphRowOffset_ = 5;
  uint8_t rotationPending_ = 0;
  // A rebuild that failed while the window was resized: shown by the next
  // FormatCell.
  int32_t pendingError_ = 0;
  // The grid's prompts by screen column: the header, then the shown rows.
  std::vector<std::vector<PegPrompt*>> columns_;
};

// The window factory's entry for ids 205 and 3102 (the editor's Table
// command, which the new or shown window then runs) and the dump of kind 205.
QVModuleWindow* CreateTableWindow(uint16_t id, QVMainFrame* frame, bool focus, intptr_t data);
bool DumpTableWindow(std::FILE* out);

}  // namespace graphtable

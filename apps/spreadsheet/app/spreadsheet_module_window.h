// SpreadSheetModuleWindow: the Spreadsheet's module window (kind 228). It
// holds the cell grid and, in the bottom 25 rows, the entry line; fills the
// toolbar with its twelve buttons and describes the menu bar; keeps the
// status bar, the entry line, the toolbar buttons and the menu marks in step
// with the current cell; runs the entry states (typing in the entry line,
// an entry held while a dialog has the focus, pointing at cells from a
// formula); and keeps the sheet in a main-memory item between runs
// ("SSSave" in "system" for the application's own window, the strip's item
// for a notebook strip's).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/qv_module_window.h"
#include "sheet/edit/sheet_statistics.h"
#include "sheet/edit/spreadsheet_edit.h"
#include "sheet/grid/grid_edit_host.h"
#include "sheet/model/cell_address.h"
#include "sheet/model/charts/sheet_graph_undo.h"
#include "sheet/model/ranges/traverse_visitors.h"

class QVAlphaToolbar;
class QVDropDownButton;
class QVMainFrame;
class QVMultiButton;
class QVReadFile;
class QVSpreadSheetDocument;
class QVSpreadSheetEdit;
class QVWriteFile;
class SpreadSheetWindow;

// The sheet item: its type and the names the application's window keeps it
// under between runs (and while it loads).
inline constexpr uint8_t kSheetItemType = 78;
inline constexpr const char* kSheetItemName = "SSSave";
inline constexpr const char* kSheetLoadName = "SSLoad";
inline constexpr const char* kSheetFolderName = "system";
inline constexpr const char* kOldSheetFolderName = "SheetSys";

class SpreadSheetModuleWindow : public QVModuleWindow,
                                public SheetGridEditHost,
                                public SheetGraphUndoWindow,
                                public SheetStatisticsWindow {
 public:
  // The application's window (document null: a new sheet of 1 x 1).
  SpreadSheetModuleWindow(const PegRect& rect, QVSpreadSheetDocument* document, QVMainFrame* frame,
                          bool persistent);
  // A window on a sheet item of its own (a notebook strip's); a new empty
  // sheet, loaded from the item when it exists. Without either name the
  // item is "SSSave" in "system".
  SpreadSheetModuleWindow(const PegRect& rect, QVMainFrame* frame, const char* folder, const char* item,
                          bool persistent);
  ~SpreadSheetModuleWindow() override;
  SpreadSheetModuleWindow(const SpreadSheetModuleWindow&) = delete;
  SpreadSheetModuleWindow& operator=(const SpreadSheetModuleWindow&) = delete;

  int32_t HandleMessage(const PegMessage& message) override;
  void Resize(const PegRect& rect) override;
  PegThing* CreateToolbar() override;
  PegStatusBar* CreateStatusBar() override;
  void FillToolbar() override;
  void Refresh() override;
  void SetDocument(QVDocument* document) override;
  const PegMenuDescription* GetMenuDescription() override;
  void DetachFromFrame() override;
  void SetupToolbar() override;

  SpreadSheetWindow* Grid() const { return grid_; }
  QVSpreadSheetEdit* Entry() const { return entry_; }
  QVSpreadSheetDocument* Sheet() const;
  // The entry line's field, and whether it holds typed text (the grid's
  // text echo types into it).
  QVSpreadString* EntryString() override;
  bool EntryHasText() const;
  // The cell the rest of the application sees: the held cell while an
  // entry is held, else the grid's current cell.
  CellAddress CurrentCell() const;

  void UpdateStatus(bool force);
  void SyncToolbar(CellAddress cell);
  void UpdateMenuStates() override;
  // The chart undo record's window: the sheet, the settings and the series
  // setting handed back by an undo.
  QVSpreadSheetDocument* GraphUndoSheet() override { return Sheet(); }
  void RestoreChartSettings(const CalcGraphSettingsRef& settings, uint32_t counter) override;
  void ApplySeriesSetting(bool byRows) override;
  void EnterEntry() override;
  void LeaveEntry() override;
  // Stores the entry line's text into the current cell: true when nothing
  // blocks it, false when the text cannot be stored (the entry stays open
  // with the caret at the error).
  bool CommitEntry(bool refocus) override;
  bool EntryActiveOrHeld() override { return entryActive_ != 0 || entryHeld_ != 0; }
  bool EntryCanPoint() override;
  void ShowCurrentCell() override;
  void HoldEntry();
  void RestoreEntry();
  void ResetEditing();
  void ResetForDocument();
  void GoToCell(CellAddress cell);

  // The sheet item protocol. A kept sheet that main memory has no room to
  // read stays stored under its own name: LoadStartupSheet says
  // "Insufficient Memory" and SaveState never writes over it.
  int32_t SaveState();
  void WriteSheet(QVWriteFile& file);
  void ReadSheet(QVReadFile& file);
  void LoadStartupSheet();

  bool EntryActive() const { return entryActive_ != 0; }
  bool EntryHeld() const { return entryHeld_ != 0; }
  bool Persistent() const { return persistent_ != 0; }
  bool Closed() const { return closed_ != 0; }
  const std::string& SheetItemName() const { return sheetItem_; }
  const std::string& SheetFolderName() const { return sheetFolder_; }
  uint8_t MemoryWarning() const { return memoryWarning_; }
  QVAlphaToolbar* AlphaToolbar() const;
  // The search state kept between searches (Search Again goes on from it).
  std::unique_ptr<QVSheetFindCellVisitor>& SearchState() { return search_; }
  // The status bar's field 1 as last written.
  const std::string& StatusText() const { return statusText_; }

  // The files and data exchange (spreadsheet_file_commands.cpp): the File
  // dialog (0 Open, 1 Save, 2 both), New, Import and Export of variables,
  // the CSV commands, the statistics of a range with the result that
  // follows the sheet, and the wizards' ranges.
  void FileDialog(int32_t mode);
  void NewSheet();
  void ImportVariable();
  void ExportVariable();
  void OpenCsv();
  void SaveCsv();
  void CsvFormat();
  // File > Recalculate (and a changed setup): every cell computed again,
  // the grid redrawn with the new values.
  void RecalculateAll();
  int32_t ExportToStatLists(const SheetRange& range, int32_t type);
  void RunCalcCommand(int32_t type);
  void RefreshLinkedStatResult(bool force);
  void DispStat(uint16_t windowId);
  SheetRange GetSelectionForWizard() const;
  SheetRange GetPreviousRangeForWizard() const;
  const std::string& FileName() const { return fileName_; }
  const std::string& FileFolder() const { return fileFolder_; }
  int32_t StatType() const { return statType_; }
  const SheetRange& StatRange() const { return statRange_; }
  // The chart-type drop-down stores the selection as the statistics range.
  void SetStatRange(const SheetRange& range) { statRange_ = range; }
  uint8_t StatLink() const { return statLink_; }
  void SetStatLink(uint8_t on) { statLink_ = on; }
  // The charts' "DispStat", shared with the chart windows beside the sheet
  // (1 at construction); a chart's regression whose results were shown
  // becomes the last statistics calculation, over the chart's cells.
  uint8_t ShowStatistics() const override { return showStatistics_; }
  void SetShowStatistics(uint8_t on) override { showStatistics_ = on; }
  void SetLastStatCalculation(int32_t type) override;

 private:
  void Construct(const PegRect& rect);
  void MigrateOldSheet();
  void LayoutChildren();
  void SetCommandListEnabled(bool enabled);
  // Message 49 from the entry field towards the grid: 0 lets the focus go.
  int32_t HandleFocusLeaveQuery();
  void FocusEntryField();
  void ShowMemoryWarning(uint8_t warning);
  bool FrameShowsMe() const;
  void ToggleCellViewer();

  std::unique_ptr<QVSheetFindCellVisitor> search_;
  std::string sheetItem_;
  std::string sheetFolder_;
  std::string fileName_;
  std::string fileFolder_;
  SpreadSheetWindow* grid_ = nullptr;
  QVSpreadSheetEdit* entry_ = nullptr;
  QVMultiButton* boldButton_ = nullptr;
  QVMultiButton* decimalButton_ = nullptr;
  QVMultiButton* evaluationButton_ = nullptr;
  QVDropDownButton* justificationButton_ = nullptr;
  QVDropDownButton* chartButton_ = nullptr;
  QVDropDownButton* searchButton_ = nullptr;
  QVDropDownButton* sortButton_ = nullptr;
  uint8_t persistent_ = 0;
  uint8_t closed_ = 0;
  // The kept sheet could not be read for lack of room and stays stored.
  bool keptSheetUnread_ = false;
  uint8_t entryActive_ = 0;
  uint8_t entryHeld_ = 0;
  std::string heldText_;
  uint32_t heldCaret_ = 0;
  CellAddress heldCell_{1, 1};
  SheetRange shownSelection_{};
  bool selectionShown_ = false;
  uint8_t memoryWarning_ = 0;
  std::string statusText_;
  // The last statistics calculation: its range, its type (0 before any) and
  // whether the result window beside follows the sheet.
  SheetRange statRange_{};
  int32_t statType_ = 0;
  uint8_t statLink_ = 1;
  uint8_t showStatistics_ = 1;
};

// While an entry is being stored (CommitEntry): set on entry, cleared on
// every way out.
bool SheetBusyStoring();

// Folder apps/pictureplot: the Picture Plot application. Its module window
// (window kind 244) holds the x, y, t sheet with its one-line cell editor,
// the time settings, the view window and the background-picture state, and
// keeps all of it in the main-memory document "PictSave" between runs. It
// calls the sheet layers (sheet/model, sheet/grid, sheet/edit), the chart
// data (plot/charts/data), the View Window record (plot/graphwindow), the
// framework and the shell.
//
// PicturePlotModuleWindow: the sheet grid over the module area above a
// 24-pixel cell editor; the menu bar Graph, Edit, File; the graph button;
// the commands that plot the sheet's points and set the times; the
// document's writer and reader (picture_plot_document.cpp).
#pragma once

#include <cstdint>
#include <string>

#include "apps/pictureplot/picture_plot_document_format.h"
#include "apps/pictureplot/picture_plot_window_kinds.h"
#include "framework/qv_module_window.h"
#include "geometry/math/obcd_rect.h"
#include "numbers/engine/bcd_records.h"
#include "plot/graphwindow/view_window_record.h"
#include "sheet/grid/grid_edit_host.h"
#include "sheet/grid/spreadsheet_window.h"
#include "sheet/model/cell_address.h"
#include "sheet/model/charts/chart_settings.h"
#include "sheet/model/charts/sheet_graph_undo.h"

class QVMainFrame;
class QVReadFile;
class QVSpreadSheetDocument;
class QVSpreadSheetEdit;
class QVWriteFile;
struct StatCalcSetup;

inline constexpr int32_t kPicturePlotDefaultRows = 50;
inline constexpr uint16_t kPicturePlotDefaultColour = 0xF99B;
// OpenGraphWindow's flag: the x-y graph window does not post the first
// frame of an animated picture (its caller loads the picture itself).
inline constexpr uint32_t kOpenWithoutFirstFrame = 1;
// OpenGraphWindow's flag: the reopened x-y graph window takes the focus (a
// command of the graph window reopens it); without it the sheet keeps it.
inline constexpr uint32_t kOpenFocused = 2;
// The picture path buffer, in 16-bit characters.
inline constexpr uint32_t kPicturePathCapacity = 265;
inline constexpr int16_t kPicturePlotEditHeight = 24;

// The stored document's item type, default names and the name it has while
// it is read.
inline constexpr uint8_t kPictDocumentType = 78;
inline constexpr const char* kPictSaveName = "PictSave";
inline constexpr const char* kPictSaveFolder = "system";
inline constexpr const char* kPictLoadName = "PPLoad";
inline constexpr const char* kPictOldFolder = "PictSys";

// Picture Plot's commands.
enum : uint16_t {
  kCmdPictTimeSetting = 3018,
  kCmdPictTransformTX = 3017,
  kCmdPictTransformTY = 3016,
  kCmdPictOpenGraph = 2655,
  kCmdPictOpenGraphKey = 243,
  kCmdPictPlot = 2255,
  kCmdPictTakeRangeAndPlot = 2633,
  kCmdPictClearAll = 1031,
  kCmdPictExport = 2638,
  kCmdPictImport = 2636,
  kCmdPictOpenSheet = 3023,
  kCmdPictSaveSheet = 3024,
  kCmdPictSheetDialog = 1046,
  kCmdPictOpenPicture = 3000,
  kCmdPictSavePicture = 3001,
  kCmdPictNew = 1039,
  kCmdPictGraphClear = 1914,
  kCmdPictSheet = 244,
  kCmdPictDispStat = 1300,
  kCmdPictRegressionFirst = 1312,
  kCmdPictRegressionLast = 1324,
  kCmdPictReplot = 2657,
  kCmdPictCut = 1026,
  kCmdPictCopy = 1027,
  kCmdPictPaste = 1028,
  kCmdPictNumberFormat = 2623,
  kCmdPictOptions = 2627,
  kCmdPictViewWindow = 1905,
  kCmdPictSheetDialogKey = 1038,
  kCmdPictPlotStatistics = 2640,
};
// The notebook strip's kit message: take the data range and plot.
inline constexpr uint16_t kMsgPictStripPlot = 0xA518;

// The sheet commands disabled while the cell editor is being typed into.
inline constexpr uint16_t kPictEditingDisabledCommands[] = {2601, 2602, 2603, 2604, 2605, 2606, 2607, 2608,
                                                             2609, 2611, 2623, 2624, 2625, 2628, 2629, 2630,
                                                             1029, 1030, 2633, 2638, 2636, 2639, 2653, 2654};
bool PictCommandDisabledWhileEditing(uint16_t command);
// The range Style colours: whole rows narrowed to x and y, a range past
// column B ended there, whole columns narrowed to the rows 1 to rowCount.
SheetRange PictStyleRange(SheetRange selection, int32_t rows);

class PicturePlotModuleWindow : public QVModuleWindow, public SheetGridEditHost, public SheetGridHost,
                                public SheetGraphUndoWindow {
 public:
  // The application's window: with no document an empty 1 x 1 sheet; with
  // loadSaved the document "PictSave" in "system" (a document left in
  // "PictSys" moved there first) is read now and written at close.
  PicturePlotModuleWindow(const PegRect& rect, QVSpreadSheetDocument* document, QVMainFrame* frame, bool loadSaved_);
  // A window on a document item of its own (the notebook strip's, the graph
  // windows'); null names give "PictSave" in "system".
  PicturePlotModuleWindow(const PegRect& rect, QVMainFrame* frame, const char* folder, const char* item,
                          bool loadSaved_);
  ~PicturePlotModuleWindow() override;
  PicturePlotModuleWindow(const PicturePlotModuleWindow&) = delete;
  PicturePlotModuleWindow& operator=(const PicturePlotModuleWindow&) = delete;

  int32_t HandleMessage(const PegMessage& message) override;
  void Resize(const PegRect& rect) override;
  PegStatusBar* CreateStatusBar() override;
  void FillToolbar() override;
  void Refresh() override;
  void SetDocument(QVDocument* document) override;
  const PegMenuDescription* GetMenuDescription() override;

  void SetDocumentNames(const char* folder, const char* item);

  // The state New, Clear All and opening a picture start from.
  void ResetPicturePlotState();
  // The axes kind, written to "@PPMODE" with every change.
  void StoreAxesKind(int32_t kind);
  // A copy of the sheet as the work document, its data range by axes kind
  // (0 x-y over A1:B(rows), 1 t-x and 2 t-y with the t column exchanged in),
  // the chart settings over it with the sheet's chart undo record. False
  // (and "Invalid Selection" shown) when the range is not a valid selection.
  bool RebuildPlotData(int32_t kind);
  // The work document takes the sheet's cells again, in the arrangement of
  // the axes kind it was made for (the chart settings stay): what the graph
  // reads follows every change of the sheet, typed, cleared, dragged or
  // undone.
  void UpdateWorkDocument();
  // Opens the x-y graph window (kind 0) or the t-x/t-y window; flags 0,
  // kOpenWithoutFirstFrame and kOpenFocused.
  void OpenGraphWindow(int32_t kind, uint32_t flags);
  // kOpenFocused when the open x-y graph window holds the input focus (the
  // command came from it), else 0.
  uint32_t GraphFocusFlag() const;
  // Writes t = start + (r - 1) * step into C1:C(rows) as typed cells.
  void FillTimeColumn();
  // The Time Setting command: 1002 when the times were taken.
  uint16_t TimeSettingCommand();

  // The background picture (background_picture.cpp). OpenPicture: 0 read,
  // 1 cancelled or declined, 32 unreadable; the command handles its result.
  int32_t OpenPicture();
  void OpenPictureCommand();
  // Save (command 3001): the plot saved as a picture carrying the document;
  // 0 (also when the file screen was left), or the error code shown.
  int32_t SavePicture();
  // At construction: the stored picture's sizes and blocks (none when the
  // file is gone or its sizes are not valid).
  void ReadPictureState();
  void FreePictureBuffers();
  // "PICT_FLD" and "PICT_FIL" rewritten (an error shown, the picture kept).
  void StorePictureReference(const std::string& folder, const std::string& file);

  // The two ways of clearing and the graph windows' question
  // (picture_plot_clearing.cpp). ClearAll: New (reason 0) and a picture
  // that cannot be read again (reason 8). ClearSheet: Clear All, the
  // picture kept; true when it cleared.
  void ClearAll(int32_t reason);
  bool ClearSheet();
  bool ConfirmClear(int32_t reason);
  // Whether anything would be lost: the sheet's data (checked afresh), the
  // picture, the x-y graph window's points, a graph formula variable.
  bool HoldsAnything(bool withPicture, bool withFormulas);

  // The stored document (picture_plot_document.cpp).
  void WriteDocument(QVWriteFile& file, bool plain);
  // Reads a document (or a plain sheet) into the window: 0, or the file's
  // error (shown).
  int32_t SpreadSheetFactory(QVReadFile& file, bool plain);
  // Writes the document to its item when it changed: 0, or the writer's
  // error. Nothing is written while the kept document stays unread.
  int32_t SaveDocument();
  // The pending file, else the kept document ("PPLoad" while it is read).
  // One that main memory has no room to read stays under its own name:
  // "Insufficient Memory" is said and the window never saves over it.
  void RestoreDocument();
  // The Open and Save Spreadsheet dialog in mode 0, 1 or 2: 0 done, 1
  // cancelled or failed.
  int32_t OpenSpreadsheetDialog(uint32_t mode);
  // The number of the last row, counted down from the row count, whose x
  // and y cells both hold a value (0 when none).
  uint32_t CountPlottedRows() const;
  // The last row, counted down from the row count, whose x or y cell holds
  // a value.
  int32_t LastFilledRow() const;

  // SheetGridEditHost: the cell editor.
  QVPegString* EntryString() override;
  void EnterEntry() override;
  void LeaveEntry() override;
  bool CommitEntry(bool refocus) override;
  bool EntryActiveOrHeld() override { return editing_ != 0; }
  bool EntryCanPoint() override;
  void ShowCurrentCell() override;
  // SheetGridHost: the table's rows.
  int16_t GridRowLimit() const override { return static_cast<int16_t>(rowCount_); }
  bool GridHostBusy() const override { return closing_ != 0; }
  int32_t GridDataRows() const override { return LastFilledRow(); }
  // SheetGraphUndoWindow: the chart's undo record works on the work document.
  QVSpreadSheetDocument* GraphUndoSheet() override;
  void RestoreChartSettings(const CalcGraphSettingsRef& settings, uint32_t counter) override;
  void ApplySeriesSetting(bool) override {}
  void UpdateMenuStates() override {}

  SpreadSheetWindow* Grid() const { return sheetWindow_; }
  QVSpreadSheetEdit* Entry() const { return editLine_; }
  QVSpreadSheetDocument* Sheet() const;
  QVSpreadSheetDocument* WorkDocument() const { return workDocument_; }
  const CalcGraphSettingsRef& PlotSettings() const { return plotSettings_; }
  // The picture path as calculator text (empty without a picture).
  std::string PicturePathText() const;
  void SetPicturePathText(const std::string& text);

  // The state the graph windows, the strip and the dumps read and set.
  const std::string& DocumentItemName() const { return documentItemName_; }
  const std::string& DocumentFolderName() const { return documentFolderName_; }
  uint8_t Closing() const { return closing_; }
  uint8_t Editing() const { return editing_; }
  void SetEditing(uint8_t value) { editing_ = value; }
  uint8_t RangeSelecting() const { return rangeSelecting_; }
  void SetRangeSelecting(uint8_t value) { rangeSelecting_ = value; }
  const std::string& SavedEditText() const { return savedEditText_; }
  const SheetRange& StatisticsRange() const { return statisticsRange_; }
  void SetStatisticsRange(const SheetRange& value) { statisticsRange_ = value; }
  uint32_t StatisticsType() const { return statisticsType_; }
  void SetStatisticsType(uint32_t value) { statisticsType_ = value; }
  uint32_t StatisticsFollow() const { return statisticsFollow_; }
  uint8_t DispStat() const { return dispStat_; }
  void SetDispStat(uint8_t value) { dispStat_ = value; }
  int32_t GraphWorkState() const { return graphWorkState_; }
  void SetGraphWorkState(int32_t value) { graphWorkState_ = value; }
  int32_t RowCount() const { return rowCount_; }
  void SetRowCount(int32_t value) { rowCount_ = value; }
  const OBCD& TimeStart() const { return timeStart_; }
  void SetTimeStart(const OBCD& value) { timeStart_ = value; }
  const OBCD& TimeStep() const { return timeStep_; }
  void SetTimeStep(const OBCD& value) { timeStep_ = value; }
  int32_t AxesKind() const { return axesKind_; }
  void SetAxesKind(int32_t value) { axesKind_ = value; }
  uint32_t GeometryDisplaySetting() const { return geometryDisplaySetting_; }
  void SetGeometryDisplaySetting(uint32_t value) { geometryDisplaySetting_ = value; }
  uint32_t PlottedRows() const { return plottedRows_; }
  void SetPlottedRows(uint32_t value) { plottedRows_ = value; }
  uint32_t Animated() const { return animated_; }
  void SetAnimated(uint32_t value) { animated_ = value; }
  uint8_t* PictureImage() const { return pictureImage_; }
  uint32_t FadeLevel() const { return fadeLevel_; }
  void SetFadeLevel(uint32_t value) { fadeLevel_ = value; }
  uint16_t PlotColour() const { return plotColour_; }
  void SetPlotColour(uint16_t value) { plotColour_ = value; }
  // The view-window record, which the graph windows' View Window edits.
  ViewWindowRecord& ViewWindow() { return viewWindow_; }
  const ViewWindowRecord& ViewWindow() const { return viewWindow_; }
  int32_t FrameCount() const { return frameCount_; }
  void SetFrameCount(int32_t value) { frameCount_ = value; }
  uint8_t PicturePresent() const { return picturePresent_; }
  void SetPicturePresent(uint8_t value) { picturePresent_ = value; }
  uint8_t BuffersAllocated() const { return buffersAllocated_; }
  uint8_t ClearRequested() const { return clearRequested_; }
  void SetClearRequested(uint8_t value) { clearRequested_ = value; }
  uint8_t UndoRequested() const { return undoRequested_; }
  void SetUndoRequested(uint8_t value) { undoRequested_ = value; }
  QVModuleWindow* XYGraphWindow() const { return xyGraphWindow_; }
  void SetXYGraphWindow(QVModuleWindow* value) { xyGraphWindow_ = value; }
  QVModuleWindow* TXTYWindow() const { return txtyWindow_; }
  void SetTXTYWindow(QVModuleWindow* value) { txtyWindow_ = value; }

 private:
  // The fields, in the order the later windows expect them.
  std::string spreadsheetItemName_;
  std::string spreadsheetFolderName_;
  std::string documentItemName_;
  std::string documentFolderName_;
  SpreadSheetWindow* sheetWindow_ = nullptr;
  QVSpreadSheetEdit* editLine_ = nullptr;
  uint8_t loadSaved_ = 0;
  uint8_t closing_ = 0;
  // The kept document could not be read for lack of room and stays stored.
  bool keptDocumentUnread_ = false;
  uint8_t editing_ = 0;
  uint8_t rangeSelecting_ = 0;
  std::string savedEditText_;
  uint32_t savedEditCaret_ = 0;
  CellAddress pickedAnchor_{1, 1};
  SheetRange pickedRange_{};
  SheetRange statisticsRange_{};
  uint32_t statisticsType_ = 0;
  uint32_t statisticsFollow_ = 1;
  uint8_t dispStat_ = 1;
  int32_t graphWorkState_ = 0;
  int32_t rowCount_ = kPicturePlotDefaultRows;
  OBCD timeStart_{};
  OBCD timeStep_{};
  int32_t axesKind_ = 0;
  uint16_t picturePath_[kPicturePathCapacity] = {};
  uint32_t geometryDisplaySetting_ = 2;
  uint32_t plottedRows_ = 0;
  uint32_t animated_ = 0;
  uint8_t* pictureHeader_ = nullptr;
  uint8_t* pictureBlock232_ = nullptr;
  uint8_t* pictureData_ = nullptr;
  uint8_t* pictureImage_ = nullptr;
  uint32_t pictureImageSize_ = 0;
  uint32_t fadeLevel_ = 0;
  uint16_t plotColour_ = kPicturePlotDefaultColour;
  ViewWindowRecord viewWindow_{};
  uint16_t pictureFormat_ = 0;
  uint8_t embedWrite_ = 0;
  uint8_t embedRead_ = 0;
  uint32_t embeddedSize_ = 0;
  int32_t frameCount_ = 0;
  uint8_t picturePresent_ = 0;
  uint8_t buffersAllocated_ = 0;
  uint8_t clearRequested_ = 0;
  uint8_t undoRequested_ = 0;
  QVSpreadSheetDocument* workDocument_ = nullptr;
  CalcGraphSettingsRef plotSettings_;
  QVModuleWindow* xyGraphWindow_ = nullptr;
  QVModuleWindow* txtyWindow_ = nullptr;

  void Construct(const PegRect& rect);
  // Steps shared by OpenPicture and ReadPictureState: the sizes read and the
  // blocks allocated; 0 or 32.
  int32_t SizePicture(const std::u16string& path);
  int32_t ReadEmbeddedSheet(const std::string& fileName);
  void ForwardGraphCommand(uint16_t command);
  // The sheet commands and the focus and notice messages
  // (picture_plot_sheet_commands.cpp): true when handled, with the answer.
  bool HandleSheetMessage(const PegMessage& message, int32_t* result);
  void SetEditingCommandsEnabled(bool enabled);
  // Cells written below the table's rows dropped, the t column refilled.
  void KeepWithinTable();
  // Editing and range picking ended, the selection kind plain, the editor
  // showing the current cell.
  void ResetWindowState();
  void RestoreEditLine();
  void FillSequenceCommand();
  void StyleCommand();
  void ImportCommand();
  // Cut, copy and paste of cells (messages 33 to 35, the Edit menu's 1026
  // to 1028): true when handled here.
  bool ClipboardCommand(uint16_t type);
  // Command 2640 and the display that follows the sheet
  // (picture_plot_statistics.cpp).
  void PlotStatistics();
  void FollowStatistics();
  void MoveOldDocument();
  void LayoutChildren();
  void SelectDataRange();
  // Commands 2255, 2633 and the strip's 0xA518: the chart over
  // A1:B(rows) and the x-y graph window.
  void PlotSheet();
  void OpenGraphByWorkState();
  void ForgetWorkDocument();
  void CopySheetIntoWorkDocument(const QVSpreadSheetDocument& sheet, int32_t kind);
  void ReadStoredFunctions(StoredFunction (&functions)[5]) const;
  void RestoreStoredFunctions(const StoredFunction (&functions)[5]) const;
  void TrimPlainSheet();

  QVDocumentRef workDocumentRef_;
  int32_t workDocumentKind_ = 0;
};

// The Picture Plot window of the frame's active view, or null.
PicturePlotModuleWindow* ActivePicturePlotWindow();

// The t of a row as its cell text: start + (row - 1) * step in decimal
// arithmetic, with all its 15 digits.
std::string PictTimeText(const OBCD& start, const OBCD& step, int32_t row);

// The y range of the record given the height of the short (split) or the
// tall layout, its centre kept; with recomputeYDot the y dot is first
// taken from the present range over the other layout's rows.
void CentreYRange(ViewWindowRecord& record, bool toShort, bool recomputeYDot);

// Whether a graph window of the outer height is tall (alone on the screen):
// at least (LCD height − 107) / 2 + 69 pixels, 279 on the 528-pixel LCD.
bool IsTallPicturePlotWindow(int32_t outerHeight);
// Whether the graph's drawing area takes the world rectangle: wider and
// higher than 1E-6, narrower than 1000000, and lower than 1000000 when tall
// or 490566 when short.
bool PicturePlotWorldRectAllowed(const OBCDRect& r, bool tall);

// The graph formula variable "py" + index (1 to 5) of "system": 1 with its
// display text and attributes, 0 when it is missing or damaged (then the
// text is empty and the attributes {0, the index's default colour}).
int32_t ReadStoredFunction(int32_t index, StoredFunction* out);

// The folder part of a picture path ("\\fls0\" + folder + "\" + file)
// below the drive, one trailing "\" dropped: empty for the root, for a path
// off the drive and for a folder that no longer exists.
std::string NormaliseStorageFolder(const std::string& path);

// The statistics of the type (1 one-variable, 2 two-variable, 3 to 13 the
// regressions) over the sheet's range, through the three lists "SprdXLST",
// "SprdYLST" and "SprdFREQ" of "system" (gone afterwards): 0 or the code.
int32_t ComputePicturePlotStatistics(QVSpreadSheetDocument& sheet, const SheetRange& range, int32_t type,
                                     StatCalcSetup* results);

// The document's byte count in a picture's data block ("0100", a 32-bit
// count, the document): the big-endian count when it fits the block less 8,
// else the count in memory order when that fits, else 0 (no sheet).
uint32_t EmbeddedSheetCount(const uint8_t* block, uint32_t blockSize);

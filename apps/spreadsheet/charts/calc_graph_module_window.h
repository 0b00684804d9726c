// CalcGraphModuleWindow: the Spreadsheet's chart window (kind 227), a module
// window beside the sheet showing one chart of the sheet's chart settings
// record in a CalcGraphGeomWindow. It is its own undo record (one step of
// kind 0-5: nothing, the chart object, the curve list, the series
// orientation, the bin width, the outlier display), keeps the record up to
// date after every change (view, axes, type, series, curves), so that the
// chart comes back the same when it is opened again or the sheet is read
// back, and has the Edit, View, Type and Calc menus and a toolbar of view
// tools, chart types, regressions and Toggle Axes; the chart types leave the
// toolbar (and "Type" is disabled) while the sheet is not on screen.
// Building charts and changing their types is chart_building.cpp; the
// Calc commands chart_commands.cpp; the pointer modes chart_modes.h, their
// side of the window chart_mode_host.cpp.
#pragma once

#include <cstdint>
#include <string>

#include "apps/spreadsheet/charts/calc_graph_geom_window.h"
#include "framework/qv_geometry.h"
#include "framework/qv_module_window.h"
#include "numbers/engine/bcd_records.h"
#include "framework/documents/qv_undo_thing.h"
#include "geometry/objects/gob_list.h"
#include "plot/charts/modes/chart_pointer_modes.h"
#include "sheet/model/charts/chart_settings.h"

class CalcGraph;
class PegClipboard;
class CalcGraphData;
class PegBitmapButton;
class QVDropDownButton;
class QVMainFrame;

// Posted to a chart window just opened: it becomes the active window.
inline constexpr uint16_t kMsgChartTakeFocus = 3852;

// Undo kinds.
enum : int32_t {
  kChartUndoNone = 0,
  kChartUndoChart = 1,
  kChartUndoCurves = 2,
  kChartUndoOrientation = 3,
  kChartUndoBins = 4,
  kChartUndoOutliers = 5,
};

class CalcGraphModuleWindow : public QVModuleWindow, public QVUndoThing, public ChartModeHost {
 public:
  CalcGraphModuleWindow(const PegRect& rect, QVMainFrame* frame, QVDocument* document);
  ~CalcGraphModuleWindow() override;
  CalcGraphModuleWindow(const CalcGraphModuleWindow&) = delete;
  CalcGraphModuleWindow& operator=(const CalcGraphModuleWindow&) = delete;

  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;
  void Resize(const PegRect& rect) override;
  PegStatusBar* CreateStatusBar() override;
  void FillToolbar() override;
  void Refresh() override;
  const PegMenuDescription* GetMenuDescription() override;

  // The undo record's side.
  void Undo() override;
  bool IsOwnedElsewhere() const override { return true; }
  void OnDiscard() override {}
  void MakeCurrent() override;

  // ---- chart building (chart_building.cpp) ----
  // Shows the record: fresh views fit the data on the next draw.
  void SetChartState(const CalcGraphSettingsRef& settings, bool freshView, bool applyFlagsAlways,
                     bool checkColourLink);
  // A chart of the type over the data, the curve list its owner.
  CalcGraph* BuildChart(CalcGraphData* data, int32_t type);
  // The chart type commands 2252-2267; false for other ids.
  bool ChangeChartType(uint16_t command);
  void SetMarkersOrLines(bool lines, bool on);
  void SetSeriesInRows(bool rows);
  void MakeSeriesLineOrColumn(bool column);

  // ---- the window's operations ----
  void StoreViewIntoState(CalcGraphSettings* settings);
  void StoreView() { StoreViewIntoState(settings_.Get()); }
  void BeginOperation(int32_t kind);
  void Redraw();
  void UpdateMenus();
  void SyncChartTypeDropDown();
  void SelectTool();
  void ShowSelectionText();
  void SetStatusText(const std::string& text);
  void ClearAll();
  void DeleteSelection();
  void CopySelection(bool cut);
  void ToggleAxes();
  void ZoomToFit();
  // ---- the Calc commands (chart_commands.cpp) ----
  // The regression and Bin Width commands (on a click) and Show Outliers
  // (ticked or unticked): true when the id is one of them.
  bool RunChartCommand(uint16_t command, uint8_t signal);
  // Model 1 to 12 fitted to the selected or only series.
  void RegressionCommand(int32_t model);
  void ApplyShowOutliers(bool on);
  void BinWidthCommand();
  // The dialog on the four values in true units; true on OK.
  bool RunBinWidthDialog(OBCD& start, OBCD& width, OBCD& dataMin, OBCD& dataMax);
  // ---- picking, dragging and dropping (chart_mode_host.cpp) ----
  // The chart's pick within the pick tolerance of the position (client
  // coordinates of the geometry window); the chart's selection follows a
  // hit, and with select also a miss. True on a hit.
  bool PickObjectAt(const QVPoint& position, bool select);
  // The selection's outline relative to the geometry window (at least 2
  // pixels each way), else the window's own rectangle.
  QVRect GetSelectionPixelRect();
  // The selected point's coordinate moved by the pixels and rounded to the
  // short value within one pixel; change: from the old coordinate.
  OBCD PixelToWorldX(int32_t dx, OBCD& change);
  OBCD PixelToWorldY(int32_t dy, OBCD& change);
  // The position a drag by the pixels gives, in status field 1.
  void ShowDragValue(int32_t dx, int32_t dy);
  // The selected value moved in the sheet (with an undo record there).
  void ApplyDrag(int32_t dx, int32_t dy) override;
  // A text (a leading "=" dropped) that is a function of x becomes a
  // curve in the chart's units; false when nothing was added.
  bool PasteObject(const PegClipboard* clipboard);
  bool CanDrop();
  bool DropAt(const QVPoint& position);
  void ToggleDropHighlight() override;
  // ChartModeHost: the operations above under the modes' names; a release
  // that reaches the drag mode without its press brings the select tool
  // back.
  bool PickAt(const QVPoint& point, bool select) override { return PickObjectAt(point, select); }
  QVRect SelectionPixelRect() override { return GetSelectionPixelRect(); }
  void UpdateStatusLabel(bool) override { ShowSelectionText(); }
  void ResetSelectMode(bool) override { SelectTool(); }
  void ShowDragStatus(int32_t dx, int32_t dy) override { ShowDragValue(dx, dy); }
  uint16_t DragDirections() override;
  PegClipboard* MakeSelectionClipboard() override;
  bool CanAcceptDrop() override { return CanDrop(); }
  void AcceptDrop(const QVPoint& point) override { DropAt(point); }
  void ClearStatusText() override { SetStatusText(""); }
  int32_t SelectModeKind() override;
  bool ResetsSelectModeOnStrayRelease() override { return true; }
  // The colour of the selected curve, series or point (one per series but
  // on pie and scatter charts), with an undo record of the sheet.
  void StyleCommand();
  // "Color Settings" on the colour; true on OK with the choice in it.
  bool ShowColorDialog(uint16_t& colour);
  // The View Window loop: the dialog until a view is accepted or cancelled.
  void ViewWindowCommand();

  CalcGraphGeomWindow* Geom() const { return geom_; }
  CalcGraph* Chart() const;
  const CalcGraphSettingsRef& Settings() const { return settings_; }
  gob_list& Curves() { return curves_; }
  int32_t UndoKind() const { return undoKind_; }
  bool ChartTypeToolsHidden() const { return typeToolsHidden_ != 0; }
  bool ViewResetPending() const { return viewResetPending_ != 0; }
  const std::string& StatusText() const { return statusText_; }
  QVDropDownButton* ChartTypeButton() const { return chartTypeButton_; }
  QVDropDownButton* RegressionButton() const { return regressionButton_; }
  bool ShowStatistics() const { return showStatistics_ != 0; }

 private:
  // FinishTypeChange: the new chart shown with the axes setting.
  void FinishTypeChange(CalcGraph* chart, bool clear, uint32_t axes);
  void ShowChart(CalcGraph* chart);
  bool SheetOnScreen() const;
  // A series selected, the only series, or a scatter over areas apart.
  bool HasRegressionTarget();
  void RebuildCurves();
  void RestoreColumnSeries();
  void UndoChart();
  void DropDownSync(uint16_t command);
  void NotifySheetMenus();
  void UpdateToolbarForScreen();

  CalcGraphGeomWindow* geom_ = nullptr;
  CalcGraph* savedChart_ = nullptr;
  gob_list curves_;
  int32_t undoKind_ = kChartUndoNone;
  uint8_t viewResetPending_ = 0;
  uint8_t statusTextShown_ = 0;
  QVDropDownButton* viewButton_ = nullptr;
  QVDropDownButton* chartTypeButton_ = nullptr;
  QVDropDownButton* regressionButton_ = nullptr;
  PegBitmapButton* axesButton_ = nullptr;
  int32_t pickTolerance_ = 6;
  CalcGraphSettingsRef settings_;
  CalcGraphSettingsRef savedSettings_;
  uint8_t showStatistics_ = 1;
  uint8_t typeToolsHidden_ = 0;
  std::string statusText_;
};

// The chart window beside the sheet window (the frame's other window of it)
// or the active one, else null.
CalcGraphModuleWindow* FindChartWindow(QVMainFrame* frame);
// Registers the dump of kind 227.
void RegisterChartWindowDump();

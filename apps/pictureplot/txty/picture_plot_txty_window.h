// Folder apps/pictureplot/txty: Picture Plot's t-x and t-y window (kind
// 243, told apart from the x-y graph window by its class), which plots the
// x or the y of every point of the main window's sheet against its time.
// Points are picked and dragged (the new value lands in the sheet, where
// Undo undoes it), functions are pasted or dropped in, the regressions fit
// the selected series, and the view commands work as in the other plotting
// windows. It calls the main window (its owner, kind 244), the graphs of
// apps/pictureplot/graph, the drawing area and status bar of
// apps/pictureplot/window and the modes of apps/pictureplot/modes.
//
// PicturePlotTXTYWindow: the window; its commands are in
// picture_plot_txty_commands.cpp, its dump in picture_plot_txty_dump.cpp.
#pragma once

#include <cstdint>
#include <string>

#include "apps/pictureplot/modes/picture_plot_modes.h"
#include "apps/pictureplot/picture_plot_window_kinds.h"
#include "framework/qv_module_window.h"
#include "framework/documents/qv_undo_thing.h"
#include "geometry/objects/gob_list.h"
#include "sheet/model/charts/chart_settings.h"

class CalcGraph;
class Graph;
class PegBitmapButton;
class PegClipboard;
class PPCalcGraph;
class PicturePlotGeomWindow;
class PicturePlotModuleWindow;
class QVDropDownButton;
class QVMainFrame;
class VFieldGraphWindow;

// The view a t-x/t-y window plots.
inline constexpr int32_t kPicturePlotAxisTX = 1;
inline constexpr int32_t kPicturePlotAxisTY = 2;

class PicturePlotTXTYWindow : public QVModuleWindow, public QVUndoThing, public PicturePlotModeHost {
 public:
  // Called by the main window only; RestoreView follows at once.
  PicturePlotTXTYWindow(QVMainFrame* frame, PicturePlotModuleWindow* mainWindow, int32_t axisMode,
                        const PegRect& rect, QVDocument* document);
  ~PicturePlotTXTYWindow() override;
  PicturePlotTXTYWindow(const PicturePlotTXTYWindow&) = delete;
  PicturePlotTXTYWindow& operator=(const PicturePlotTXTYWindow&) = delete;

  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;
  void Resize(const PegRect& rect) override;
  PegStatusBar* CreateStatusBar() override;
  void FillToolbar() override;
  // The tool bar goes with the frame's slot: its buttons are forgotten.
  void DetachFromFrame() override;
  void Refresh() override;
  const PegMenuDescription* GetMenuDescription() override;

  // The undo record: the curves of the last fit, deletion or paste.
  void Undo() override;
  bool IsOwnedElsewhere() const override { return true; }
  void OnDiscard() override {}
  void MakeCurrent() override;

  // The graph over the chart data of the view record; nothing without a
  // main window.
  void RestoreView(const CalcGraphSettingsRef& viewRecord);
  void SaveViewSettings();
  // Ends a running trace, then the drawing area's graph.
  PPCalcGraph* GetGraph();
  void ClearSelection();
  void Redraw();

  // PicturePlotModeHost.
  bool PickAt(const QVPoint& point, bool select) override;
  QVRect SelectionPixelRect() override;
  void UpdateStatusLabel(bool force) override;
  void ResetSelectMode(bool syncButtons) override;
  void ShowDragStatus(int32_t dx, int32_t dy) override;
  void ApplyDrag(int32_t dx, int32_t dy) override;
  uint16_t DragDirections() override;
  PegClipboard* MakeSelectionClipboard() override;
  bool CanAcceptDrop() override;
  void AcceptDrop(const QVPoint& point) override;
  void ToggleDropHighlight() override;
  void ClearStatusText() override { SetStatusText(""); }
  TZWMode* TraceMode() override { return tracing != 0 ? traceMode : nullptr; }

  // ---- the commands (picture_plot_txty_commands.cpp) ----
  // A command signal of the menus or the toolbar: true when handled.
  bool HandleCommand(uint16_t command, uint8_t signal);
  void ToggleAxes();
  void FitRegression(int32_t code);
  void DeleteSelection();
  void CopySelection();
  void PasteFunction(const PegClipboard* object);
  void ColorAllPoints(uint16_t colour);
  void StartTrace();

  void SetStatusText(const char* text);
  // Field 1 of the status bar (the trace mode writes there itself); the
  // last text set without a status bar.
  std::string StatusText() const;
  PicturePlotGeomWindow* DrawingArea() const { return drawingArea; }
  PicturePlotModuleWindow* MainWindow() const { return mainWindow; }
  void ForgetMainWindow() { mainWindow = nullptr; }
  gob_list& Objects() { return objects; }
  int32_t AxisMode() const { return axisMode; }
  bool Tracing() const { return tracing != 0; }
  int32_t ToolState() const { return toolState; }
  uint8_t DispStat() const { return dispStat; }
  // While tracing: the chart graph put aside and the auxiliary window.
  Graph* SavedGraph() const { return savedGraph; }
  VFieldGraphWindow* TraceWindow() const { return traceWindow; }

  uint8_t fitPending = 0;

 private:
  // The model of a regression command, 0 for another command.
  static int32_t RegressionCode(uint16_t command);
  void ShowNoSheet();
  void UpdateDispStatMark();
  void StoreLastView();
  void EndTrace();
  void BeginUndoStep();
  void ViewWindowCommand();
  // Whether a regression has a series to fit.
  bool FitMayRun();
  void StyleCommand();
  void SheetCommand();
  void SetToolState(int32_t state);

  PicturePlotGeomWindow* drawingArea = nullptr;
  Graph* savedGraph = nullptr;
  gob_list objects;
  uint8_t hintShown = 0;
  QVDropDownButton* pickerButton = nullptr;
  QVDropDownButton* regressionButton = nullptr;
  PegBitmapButton* graphButton = nullptr;
  PegBitmapButton* sheetButton = nullptr;
  PegBitmapButton* traceButton = nullptr;
  PegBitmapButton* axesButton = nullptr;
  PegBitmapButton* toTYButton = nullptr;
  PegBitmapButton* toTXButton = nullptr;
  int32_t pickRadius = 6;
  CalcGraphSettingsRef viewSettings;
  uint8_t dispStat = 1;
  std::string saveItemName;
  std::string saveFolderName;
  uint8_t closing = 0;
  OBCD lastView[4]{};
  PicturePlotModuleWindow* mainWindow = nullptr;
  uint8_t tracing = 0;
  TZWMode* traceMode = nullptr;
  VFieldGraphWindow* traceWindow = nullptr;
  int32_t axisMode = kPicturePlotAxisTX;
  int32_t toolState = 0;
  uint8_t showLabel = 1;
  std::string statusText_;
};

// Opens the t-x (axis mode 1) or t-y (2) window of the main window beside
// its sheet, an open graph window closed first.
void OpenPicturePlotTXTYWindow(PicturePlotModuleWindow* mainWindow, int32_t axisMode);
// Registers the dumps of kind 243 (the t-x/t-y window's, else the x-y
// graph window's).
void RegisterPicturePlotTXTYDump();

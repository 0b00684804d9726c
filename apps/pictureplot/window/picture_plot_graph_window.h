// PicturePlotGraphModuleWindow: Picture Plot's x-y graph window (kind 243),
// opened by the module window (its owner, kind 244) beside or instead of
// the sheet. The plotted rows are drawn over the background picture in a
// PicturePlotGeomWindow with the fitted and formula curves, the window
// keeps its own view-window record (the owner's short form converted for
// its height), has the toolbar of work state 0, the File, Edit, View and
// Graph menus and a PicturePlotStatusBar naming the view or the selection,
// and is its own undo record. Every message and every drawing runs under
// PicturePlotColourScope.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "apps/pictureplot/picture_plot_window_kinds.h"
#include "apps/pictureplot/window/picture_plot_geom_window.h"
#include "apps/pictureplot/window/picture_plot_view_window_dialog.h"
#include "framework/qv_module_window.h"
#include "framework/documents/qv_undo_thing.h"
#include "geometry/objects/geometry_selection.h"
#include "geometry/objects/gob_list.h"
#include "plot/graphwindow/view_window_record.h"
#include "sheet/model/charts/chart_settings.h"

class CalcGraphData;
class CalcGraphDataRef;
class PegClipboard;
class gfunction;
class Graph;
class PegBitmapButton;
class PPCalcGraph;
class PicturePlotGraphAnalysis;
class PicturePlotModuleWindow;
class QVDropDownButton;
class QVFloatSliderWindowMain;
class QVMainFrame;
class QVSliderWindow;
class QVString;
class VFieldGraphWindow;
class VFieldTraceMode;
struct PegBitmap;
struct PictureViewWindow;

// Loads the first frame of an animated picture.
inline constexpr uint16_t kMsgPicturePlotFirstFrame = 3919;

// Undo kinds.
enum : int32_t {
  kPPUndoNone = 0,
  kPPUndoRebuilt = 1,
  kPPUndoCurves = 2,
  kPPUndoFade = 6,
};

class PicturePlotGraphModuleWindow : public QVModuleWindow, public QVUndoThing {
 public:
  // owner may be null (or a window of another kind: then there is none).
  PicturePlotGraphModuleWindow(QVMainFrame* frame, QVModuleWindow* owner, bool noFirstFrame, const PegRect& rect,
                               QVDocument* document);
  ~PicturePlotGraphModuleWindow() override;
  PicturePlotGraphModuleWindow(const PicturePlotGraphModuleWindow&) = delete;
  PicturePlotGraphModuleWindow& operator=(const PicturePlotGraphModuleWindow&) = delete;

  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;
  void Resize(const PegRect& rect) override;
  PegStatusBar* CreateStatusBar() override;
  void FillToolbar() override;
  // The tool-bar buttons and the fade slider go with the frame's bars: the
  // window forgets them.
  void DetachFromFrame() override;
  void Refresh() override;
  const PegMenuDescription* GetMenuDescription() override;

  // The undo record.
  void Undo() override;
  bool IsOwnedElsewhere() const override { return true; }
  void OnDiscard() override {}
  void MakeCurrent() override;

  // ---- the graph (the data services) ----
  // A scatter graph over data of more than one series (x first), else a
  // graph of the one column; over the window's object list.
  Graph* CreateGraph(CalcGraphData* data);
  void RestoreRegressions(const CalcGraphSettings& settings);
  // The graph built again from the record; fromOwner takes the owner's
  // axes setting and plot colour, else the record's view and curves.
  void RebuildPlot(const CalcGraphSettingsRef& settings, bool fromOwner, bool dropCurves);
  void SaveViewToChartSettings(CalcGraphSettings* settings);
  void SnapshotView(Graph* graph);
  // The world rectangle into the view-window record (and the owner's).
  void SyncViewWindow();

  // ---- the operations ----
  void RedrawGraph();
  void RefreshStatusText(bool enable);
  void SetStatusText(const char* text);
  void ResetToSelectMode(bool forceSelectTool);
  void ClearSelection();
  int32_t RemoveCursor();
  Graph* CurrentGraph();
  void SetPlotColour(uint16_t colour);
  // The notice of the last fit's data ("Insufficient Data", "Values ≤ 0
  // ignored") into out, which stays as it is when there is none; a notice
  // marks the status bar as showing it.
  void GetRegressionNotice(QVString* out);
  bool NoticeShown() const { return noticeShown_ != 0; }
  // The slider window starts to work on this window: the cursor goes.
  int32_t CancelFunctionMode() { return RemoveCursor(); }
  // Kind 3 empties A1:B(row count) of the owner's sheet, any other kind the
  // whole sheet and its chart record (in the sheet and the work copy the
  // graph reads); then the sheet is recalculated, shown again and its t
  // column filled.
  int32_t ClearSheetData(int32_t kind);
  // A regression command: model 1 to 12 fitted, then the select tool.
  void RegressionCommand(int32_t model);
  // The next of the five axes settings, kept in the owner.
  void ToggleAxes();
  // Zoom In (3012) and Zoom Out (3013) as the + and - keys.
  void ZoomCommand(bool in);

  // ---- the background picture (picture_plot_graph_picture.cpp) ----
  // The owner's picture, or the frame the work state shows, read at the
  // fade level and stretched to (LCD width - 9) x (LCD height - 127) in the
  // LCD-only window modes; then the window is laid out again. False, and no
  // picture, when it cannot be read.
  bool LoadPicture(uint32_t fadeLevel, bool fitView);
  // Message 3919: the current frame shown (the first after construction).
  void LoadFrame();

  // ---- work states and playback (picture_plot_graph_playback.cpp) ----
  // The toolbar of the owner's work state (0: the tools, 1 manual: previous,
  // stop, next; 1 automatic: none; 2 and 3: view, Plot, Toggle Axes,
  // previous, next), and exactly its buttons removed again.
  void BuildToolbar();
  void RemoveToolbar();
  // The menu commands enabled for the work state.
  void UpdateMenuStates();
  // Play Auto (3003) and Play Manual (3004): playback from frame 0.
  void Play(bool automatic);
  // Edit Plot (3008): the plot edited frame by frame.
  void EditPlot();
  void PreviousFrame();
  void NextFrame();
  // Stop (3021): back to work state 0 with every row plotted again.
  void LeaveWorkState();
  int32_t LoopCounter() const { return loopCounter_; }
  bool ManualPlay() const { return manualPlay_ != 0; }
  // The command ids of the toolbar's buttons, in order.
  std::vector<uint16_t> ToolbarCommands() const;
  // Plot (2655): the plot tool, which writes each tap into the sheet.
  void PlotCommand();
  // The world point of the screen point into the next free row of the
  // sheet (the frame's row while a frame is edited), each coordinate
  // rounded to 4 digits; then the next frame of an animated picture.
  void PlotPointAt(const QVPoint& screen);

  // ---- events, keys and commands (picture_plot_graph_events.cpp,
  // picture_plot_graph_commands.cpp) ----
  // The window events, framework messages and keys the window handles
  // itself, then its commands: true with *result when handled (false lets
  // the message go on, in the end to the base handler).
  bool HandleWindowEvent(const PegMessage& message, int32_t* result);
  bool HandleCommand(const PegMessage& message, int32_t* result);
  // Closing (messages 6, 44, 3881): playback or plot editing ended with
  // every row plotted and no curves, the picture and the slider window
  // gone, the view kept.
  void PrepareClose();
  // Message 3841 with data 1907: the initial view and axes.
  void ResetView();
  // Clear All (1914); dataWord 8 clears without asking.
  void ClearAllCommand(uint16_t dataWord);
  // The sheet-window button (2656): the sheet shown beside the graph, or,
  // without one, a sheet window made again from the kept document.
  void SheetWindowCommand();
  // Whether there is an owner; without one "ERROR!" / "The operation cannot
  // be performed because there is no sheet." is shown.
  bool NeedOwner();
  // The owner's Clear All of an animated picture replots from the sheet's
  // side: the graph is drawn once that is done.
  bool RedrawAfterOwnerPlot() const { return redrawAfterOwnerPlot_ != 0; }
  void OwnerPlotDone();
  bool Closing() const { return closing_ != 0; }

  // ---- Fade I/O (picture_plot_graph_fade.cpp) ----
  // The fade slider in the toolbar at the owner's level, the page switch
  // locked.
  void OpenFadeSlider();
  // The slider gone and the page switch unlocked; with apply the stored
  // level is shown.
  void CloseFadeSlider(bool apply);
  // Command 2100: the picture shown at the slider's level.
  void FadeValueCommand(uint32_t level);
  // Command 777: the level kept as an undoable change.
  void CommitFadeLevel();
  void UndoFadeLevel();
  QVSliderWindow* FadeSlider() const { return fadeSlider_; }

  // ---- Trace (picture_plot_graph_trace.cpp) ----
  // The view frozen and an empty trace graph shown in the drawing area
  // until CurrentGraph gives the window's graph back.
  void TraceCommand();
  bool TemporaryGraph() const { return temporaryGraph_ != 0; }
  VFieldGraphWindow* TraceWindow() const { return traceWindow_; }
  VFieldTraceMode* TraceMode() const { return traceMode_; }

  // ---- the view window (picture_plot_view_window_dialog.cpp) ----
  // The View Window command: the dialog on the record's four limits, the
  // world rectangle set from them ("Invalid View Window Value" when the
  // drawing area refuses it), then SyncViewWindow.
  void EditViewWindow();
  // The plot area of the tall or the short layout.
  void LayoutPlotArea(bool tall);
  const PicturePlotPlotArea& PlotArea() const { return plotArea_; }

  // ---- pointer services (picture_plot_graph_pointer.cpp), called by the
  // pointer modes; points are relative to the drawing area's client ----
  // The world rectangle of the pick tolerance around the world point.
  OBCDRect PickRectAround(const OBCDPoint& p);
  // The graph element under the pen becomes the window's selection (and
  // the graph's with alsoGraphSelection); the status shows "x,y:(…,…)".
  void SelectAtPoint(const QVPoint& point, bool alsoGraphSelection);
  // The selection's outline relative to the drawing area (at least 2
  // pixels each way), else the drawing area's client rectangle.
  void GetSelectionScreenRect(PegRect& out);
  // The selected point's coordinate moved by the pixels, snapped to the
  // short value within one pixel, less the coordinate.
  OBCD HorizontalDragOffset(int32_t n);
  OBCD VerticalDragOffset(int32_t n);
  // The moved point's text in the status ("Cannot modify formula" for a
  // point that cannot move).
  void PreviewDrag(int32_t dx, int32_t dy);
  // The point moved into its cells (nothing during playback).
  void ApplyDrag(int32_t dx, int32_t dy);
  GeometrySelection* Selection() const { return selection_.Get(); }

  // ---- drops ----
  bool CanAcceptDrop();
  bool DropAt(const QVPoint& position);
  void ToggleDropHighlight();

  // ---- data services (picture_plot_graph_data.cpp) ----
  // The Edit commands (copy, paste, delete), View Window, Scatter, Style
  // and message 3849 (the view kept in step); false for other messages.
  bool HandleServiceMessage(const PegMessage& message);
  // The undoable-change bracket before a change of kind (kPPUndo…).
  void BeginUndoableChange(int32_t kind);
  void CopySelection();
  // Every curve removed for good (no undo step).
  void ClearCurves();
  void DeleteSelection();
  // A function text becomes a curve (undoable); false for anything else.
  bool PasteObject(const PegClipboard* clipboard);
  void Paste();
  // The drop-down shows the item of the command; false when it has none.
  bool SelectToolbarItem(QVDropDownButton* dropDown, uint16_t command);
  // 0 select, 1 plot, other trace: the latches of the tool buttons.
  void SetToolState(int32_t state);
  void UpdateDispStatCheck();
  CalcGraphDataRef& GetChartData(CalcGraphDataRef& out);
  void RebuildScatterGraph();
  void FinishGraphRebuild();
  // Model 1 to 12 fitted to the regression series (undoable).
  void FitRegression(int32_t model);
  // The curve of stored function number (1 to 5) in its colour.
  void AddFormulaCurve(const gfunction* function, uint16_t colour, int32_t number);
  // The colour of the selected curve or of the points (Style).
  void EditStyle();
  QVDropDownButton* ViewButton() const { return viewButton_; }
  QVDropDownButton* RegressionButton() const { return regressionButton_; }
  PegBitmapButton* ToolButton(int32_t i) const { return i >= 0 && i < 7 ? buttons_[i] : nullptr; }

  PicturePlotGeomWindow* Geom() const { return geom_; }
  PPCalcGraph* PPGraph() const;
  PicturePlotModuleWindow* Owner() const { return owner_; }
  void ForgetOwner() { owner_ = nullptr; }
  PegBitmap* BackgroundBitmap() const { return backgroundBitmap_; }
  // The picture (or frame) shown behind the graph; the window owns it and
  // destroys the one it had.
  void SetBackgroundBitmap(PegBitmap* bitmap);
  // The floating slider window of "Dynamic", or null.
  QVFloatSliderWindowMain* SliderWindow() const;
  // The slider window given to the window (which deletes it at its end).
  void SetSliderWindow(QVFloatSliderWindowMain* sliders);
  // G-Solve, the variable sliders and the Graph Editor
  // (picture_plot_graph_analysis.h).
  PicturePlotGraphAnalysis* Analysis() const { return analysis_.get(); }
  gob_list& Objects() { return objects_; }
  const ViewWindowRecord& ViewWindow() const { return viewWindow_; }
  int32_t UndoKind() const { return undoKind_; }
  int32_t FrameCounter() const { return frameCounter_; }
  // The sheet row of the graph's point 0 (1, or the frame's row while a
  // frame shows its point alone).
  int32_t FirstPlottedRow() const {
    return settings_ && settings_->definition.dataRange.row1 > 0 ? settings_->definition.dataRange.row1 : 1;
  }
  int32_t PlotIndex() const { return plotIndex_; }
  int32_t ToolState() const { return toolState_; }
  int32_t AnalysisState() const { return analysisState_; }
  bool Tall() const { return tall_ != 0; }
  uint8_t DispStat() const { return dispStat_; }
  void SetDispStat(uint8_t on) { dispStat_ = on; }
  const std::string& StatusText() const { return statusText_; }
  // How many first-frame messages the window posted.
  int32_t FirstFramePosts() const { return firstFramePosts_; }

 private:
  friend class PicturePlotGraphAnalysis;
  uint32_t AxesSetting() const;
  int32_t OwnerWorkState() const;
  int32_t AxesKind() const;

  PicturePlotGeomWindow* geom_ = nullptr;
  Graph* undoGraph_ = nullptr;
  Graph* keptGraph_ = nullptr;
  gob_list objects_;
  int32_t undoKind_ = kPPUndoNone;
  std::string sheetItemName_;
  std::string sheetFolderName_;
  QVDropDownButton* viewButton_ = nullptr;
  QVDropDownButton* regressionButton_ = nullptr;
  PegBitmapButton* buttons_[7] = {};
  // What BuildToolbar made for the current work state.
  std::vector<PegThing*> toolbarButtons_;
  int32_t pickTolerance_ = 6;
  GeometrySelectionRef selection_;
  PicturePlotPlotArea plotArea_{};
  CalcGraphSettingsRef settings_;
  uint8_t dispStat_ = 1;
  uint8_t closing_ = 0;
  PegBitmap* backgroundBitmap_ = nullptr;
  ViewWindowRecord viewWindow_{};
  int32_t frameCounter_ = 0;
  int32_t loopCounter_ = 0;
  int32_t plotIndex_ = 0;
  uint32_t manualPlay_ = 1;
  int32_t furthestRow_ = 0;
  PicturePlotModuleWindow* owner_ = nullptr;
  uint8_t temporaryGraph_ = 0;
  int32_t toolState_ = 0;
  PegThing* cursorOverlay_ = nullptr;
  uint8_t tall_ = 0;
  int32_t analysisState_ = 0;
  uint8_t statusEnabled_ = 1;
  uint8_t noticeShown_ = 0;
  int32_t savedFrame_ = 0;
  int32_t firstFramePosts_ = 0;
  std::string statusText_;
  // The timer of automatic playback between two frames.
  uint8_t playbackWaiting_ = 0;
  // The width of the last picture read, before stretching.
  int32_t pictureWidth_ = 0;
  // The frame the work state shows (-1 for a still picture), the plot
  // index following the plotted rows in work states 0 and 2.
  int32_t PictureFrameToShow();
  // That frame read at the level and stretched; null when unreadable. With
  // stored, the picture's View Window and axis flags too.
  PegBitmap* ReadPicture(uint32_t fadeLevel, PictureViewWindow* stored);
  // The view-window record from the picture's own, its dot sizes kept.
  void FitViewToPicture(const PictureViewWindow& stored);
  // Resize: the picture read again for a new LCD size.
  void ReloadPictureForSize();
  // A picture that cannot be read any more: the picture, its stored
  // reference (when it names it), the owner's path and picture blocks
  // dropped; the points kept.
  void DropVanishedPicture();
  // Resize: a G-Solve cursor placed again.
  void FollowCursorAtResize();
  // The status "t=…  n/N" of the frame edited.
  void ShowFrameStatus();
  // After LoadFrame: the next step of automatic playback.
  void AdvancePlayback();
  // The chart settings over rows first to last of columns A and B.
  void PlotRows(int32_t first, int32_t last);
  // Back from the plot tool to the select tool in work state 0.
  void EndPlotting();
  std::unique_ptr<PicturePlotGraphAnalysis> analysis_;
  // Fade I/O: the slider and the toolbar panel it hid.
  QVSliderWindow* fadeSlider_ = nullptr;
  uint32_t savedToolbarValue_ = 0;
  uint8_t redrawAfterOwnerPlot_ = 0;
  // Trace: the window over the trace graph (outside the window tree) and
  // its mode.
  VFieldGraphWindow* traceWindow_ = nullptr;
  VFieldTraceMode* traceMode_ = nullptr;
  // The keys and window events (picture_plot_graph_events.cpp).
  bool HandleKey(const PegMessage& message, int32_t* result);
  void DropTraceWindow();
};

// The status of plot editing: "t=" and the time, blanks to the width,
// "n/N" (frame 1 of 9 gets 49 blanks).
std::string PicturePlotFrameStatusText(const std::string& time, int32_t frame, int32_t frames);

// The graph window's module window is gone: the graph window keeps
// working without it.
void ForgetPicturePlotGraphOwner(QVModuleWindow* graphWindow);
// Registers the dumps of kind 243.
void RegisterPicturePlotGraphDump();
// The graph window's dumps (false without an x-y graph window).
bool DumpPicturePlotGraphWindowText(std::FILE* out);
bool DumpPicturePlotGraphWindowWords(const std::vector<std::string>& words, std::FILE* out);

// GraphWindow: the module window of the function-graph applications (window
// id 204). It owns the bitmap window with the graph layers, the text line
// below it and the plot engine, keeps the state code of the current
// interactive function and lays out its children when it is resized.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/qv_module_window.h"
#include "guikit/core/peg_rect.h"
#include "guikit/screen/peg_bitmap.h"
#include "numbers/engine/bcd_records.h"
#include "plot/graphwindow/view_window_record.h"

class GraphBitmapWindow;
class GraphGestureBuffers;
class GraphPlotEngine;
class QVMainFrame;
class QVResizableLineEdit;
class PegMenuButton;
class PegPrompt;
class PegThing;
class QVFloatSliderWindowMain;

constexpr uint16_t kGraphTextLineId = 2600;
constexpr uint16_t kGraphValueFieldId = 2500;  // the value fields and title boxes
constexpr uint16_t kCmdCls = 3013;
constexpr uint16_t kCmdReDraw = 3014;
constexpr uint16_t kCmdDrawSheet = 3097;

class GraphWindow : public QVModuleWindow {
 public:
  // The per-state hook of a message: 1 lets the ordinary handling go on, 0
  // hands the message to the module window's base handler.
  using StateHook = uint32_t (GraphWindow::*)(int32_t state, uint16_t type, const PegMessage& message);

  GraphWindow(const PegRect& rect, QVMainFrame* frame, uint8_t drawOnly);
  ~GraphWindow() override;

  int32_t HandleMessage(const PegMessage& message) override;
  uint8_t FrameTraits() const override;
  void Resize(const PegRect& rect) override;
  void OnActivate() override;
  void OnDeactivate();
  void OnActivationLost() override { OnDeactivate(); }
  PegStatusBar* CreateStatusBar() override;
  // The menu bar: the tools menu, Analysis, Zoom and Edit.
  const PegMenuDescription* GetMenuDescription() override;
  // The toolbar: the editor, Dynamic Graph, the table, View Window, Zoom
  // Box, Zoom Auto, Trace, Root, Max, Min, the range and the recursion table.
  void FillToolbar() override;
  // The menu items follow the drawn graphs, the logarithmic axes, the View
  // Window state flag and the background picture.
  virtual void UpdateMenus();
  // The drawn graphs with a flag of include and none of exclude.
  int32_t CountGraphKinds(uint32_t include, uint32_t exclude) const;
  // The status bar follows them once the graph status bar is built.
  virtual void RefreshStatusBar() {}
  // The toolbar's mode control shows the running function: Pan selects
  // entry 1, leaving the function entry 0. Only the statistics graph window
  // has one.
  virtual void SelectModeEntry(int32_t) {}
  // The graph definitions changed in the frame's other window.
  void SetDefinitionsChanged(bool on) { definitionsChanged_ = on ? 1 : 0; }

  // Draws the selected functions of the current sheet (3097) or redraws the
  // table (3014); the code of the last one is kept. A command pending for
  // 3097 (Dynamic Graph, also when the stored slider record says a slider
  // window was open) runs in place of the drawing.
  void RunDrawCommand(uint16_t command);
  // The command that the next 3097 runs in place of its drawing (the
  // editor's Dynamic Graph opening the window); 0 for none.
  void SetPendingCommand(uint16_t command) { pendingCommand_ = command; }
  // Zoom In and Out by the zoom factors, the Zoom menu's other commands
  // (3039 to 3051); an error is shown and the window drawn again.
  void RunZoomCommand(uint16_t command);
  static bool IsZoomCommand(uint16_t command);
  // The background and the graphs of the table drawn again, the text line
  // emptied.
  void Refresh() override;
  // A system command finished (type 3841): after the setup and format
  // dialogs, the Variable Manager and the View Window dialog a ReDraw is
  // posted; graphs drawn from a table or a sequence go after Clear All.
  void HandleSystemCommandFinished(uint16_t command);
  // The background picture dropped: its main-memory items deleted, the
  // bitmap window's picture gone, "Clear Picture" and "Fade I/O" disabled.
  void ClearGraphPicture();
  bool PictureLoaded() const { return pictureLoaded_ != 0; }
  // Sketch Cls (3013): the last drawing again, or ReDraw, or the graphs
  // cleared.
  uint32_t RunCls(const PegMessage& message);
  // Edit > Clear All, confirmed: no graphs, the Initial View Window with
  // linear axes, blue as the current colour.
  void RunClearAll();
  // Zoom Factor (3036): the two factors asked for and stored.
  void RunZoomFactor();
  // An expression dropped on the inactive window (pointer up): drawn as a
  // function of x (an equation through its explicit form); false when no
  // expression was dropped.
  bool HandleDrop();
  // Trace, the G-Solve analyses, the sketch commands and Modify.
  void RunInteractiveFunction(uint16_t command);
  // A table window's Link (3009, 3010 for a sequence table, 3011 for the
  // summary table): the trace of the table's graphs started (a sequence's
  // graph drawn first), then the table asked to send its cursor's row.
  void RunTableLink(uint16_t command);
  // Ends the interactive function: its overlays and point state go, at most
  // 30 drawn graphs remain, the state becomes 1 (0 for a draw-only view);
  // 0 or the code of the View Window reload.
  uint32_t CancelFunctionMode(bool redraw, bool removeAllOverlays, bool hideSlider, bool keepStatisticsSelection);
  // A key (type 31) in state 0: the zoom keys and "x" (1); 0 for any other
  // key or state.
  int32_t HandleGraphKey(const PegMessage& message);
  // A key (type 31), or the table link, in the running interactive
  // function: the slider window shown (or the key 44) makes the state 38
  // first, then the state decides what the key does; false when the key
  // goes on to the module window.
  bool HandleFunctionKey(const PegMessage& message);
  // The answer of a key in the cursor, selection or result states (5, 6,
  // 7) carried out: 5 in state 5 ends the function with its result kept on
  // the graph, 2 leaves it, 3 redraws first; the window drawn again.
  void FinishCursorModeKey(int32_t state, uint32_t result);
  // The choice of the graph was abandoned: leaving removes its fields too.
  void SetAnalysisAbandoned() { analysisAbandoned_ = 1; }
  uint32_t LastDrawCode() const { return lastDrawCode_; }
  // The pointer messages: a drag pans the plain view (states 1 and 2), the
  // zoom box is chosen by a drag in state 3 and 4, the sketches take their
  // points, a tap on the trace cursor moves it (state 5), the pen hovering
  // over a draw-only view shows the target cursor (state 0); every other
  // message goes to the module window.
  int32_t HandlePointer(const PegMessage& message);
  // Zoom Box (3035): the running function left, "Box" shown, state 3.
  void RunZoomBox();
  // Pan (3012): the prelude, "Pan" shown where the window prompts for it
  // (not in the statistics graph window), state 1 (a drag pans).
  void RunPan();
  // What Zoom Box, Pan and the sketch commands run first: the slider
  // closed, the text line and the value fields emptied and, when leave on
  // view change is set, the function left; false when leaving failed (its
  // error shown).
  bool RunSketchPrelude();
  // The pointer points of a figure being sketched, and the sketch text of
  // Sketch Text (at most 100 bytes).
  void SetPointerStart(const PegPoint& point) { pointerStart_ = point; }
  void SetPointerCurrent(const PegPoint& point) { pointerCurrent_ = point; }
  std::string& SketchText() { return sketchText_; }
  // The release of a drag in the plain view: a drag of 10 pixels or more in
  // either direction pans the View Window by the pixels dragged (a refused
  // pan keeps the old one), a shorter one only empties the text line; state
  // 1 after either (0 for a draw-only view).
  void FinishDrag(const PegMessage& message, const PegPoint& point);
  // The kit messages of the window (types 4, 17, 23, 66, 70, 72) and the
  // signals of its children (777, 2100, 2500, 2501, 2600); false for any
  // other message.
  bool HandleKitMessage(const PegMessage& message, int32_t* result);
  // The draw and window commands sent by the other windows (3090, 3187,
  // 3190/3191, 3005, 3102, 3103); false for any other message.
  bool HandleOtherWindowCommand(const PegMessage& message);
  // The statistics, conics, table, sequence and built-in draws, Draw Shade
  // and the picture commands (graph_later_commands.h).
  void RunLaterCommand(uint16_t command);

  // The value fields, the sketch prompt field and the two title boxes over
  // the bottom and the top of the bitmap window: made on first use, their
  // text (and a title box's colour) replaced after that.
  void ShowWideValueText(const char* text);
  void ShowExtraFieldText(const char* text);
  void ShowTitleText(const char* text, uint16_t colour);
  void ShowSecondTitleText(const char* text, uint16_t colour);
  // Value field slot (0 to 3) made over the rectangle on first use with the
  // id, its text replaced after that.
  void ShowValueField(int slot, const PegRect& rect, const char* text, uint16_t id);
  void RemoveValueFields();
  // The value fields and the sketch name field that exist placed again in
  // the bottom rows of the bitmap window (after a resize).
  void LayOutValueFields();
  void RemoveTitleBoxes();
  PegPrompt* ValueField(int slot) const { return slot >= 0 && slot < 4 ? valueFields_[slot] : nullptr; }
  PegPrompt* ExtraField() const { return extraField_; }
  PegPrompt* TitleBox(int slot) const { return slot >= 0 && slot < 2 ? titleBoxes_[slot] : nullptr; }
  // The overlays over the bitmap window (overlays/graph_overlays.h), one a
  // slot: a child of the bitmap window or null.
  enum OverlaySlot : int {
    kOverlayCursor, kOverlayPointer, kOverlayLabel, kOverlayLineH, kOverlayLineV,
    kOverlayBlink, kOverlayPan, kOverlayArea, kOverlayLeading, kOverlaySlotCount
  };
  PegThing* Overlay(int slot) const { return slot >= 0 && slot < kOverlaySlotCount ? overlays_[slot] : nullptr; }
  void SetOverlay(int slot, PegThing* thing) {
    if (slot >= 0 && slot < kOverlaySlotCount) overlays_[slot] = thing;
  }
  // Where a point's coordinate label goes: the offsets of the best of six
  // places right and left of the point (the fewest drawn pixels under it,
  // kept away from the y axis when it fits, ties to the lower number); the
  // size measured in font 32 unless given. 0.
  uint32_t PlaceResultLabel(const OBCD& x, const OBCD& y, int32_t* dx, int32_t* dy, uint16_t width, uint16_t height,
                            bool sizeGiven);
  // The point's coordinate label drawn into the marks' layer: placed (the
  // gap added to its left) when placeOrGap is not 0, else 5 right of and
  // above the point.
  void DrawPointLabel(const OBCD& x, const OBCD& y, uint16_t colour, uint8_t placeOrGap);
  // A kept result mark's own label in its colour, placed (one further from
  // the point) or not; nothing for a mark without one or outside the view.
  void DrawResultMarkLabel(uint32_t index, bool place);
  // The engine's result marks drawn again into layer 4 (layers 4 and E made
  // white first, E shown); nothing without marks.
  void DrawResultMarks();
  // The text line emptied and drawn.
  void ClearTextLine();
  void ShowTextLineText(const char* text);
  // The Fade I/O slider removed, the toolbar's value restored and the
  // bitmap window made the focus target.
  void CloseFadeSlider();
  // Fade I/O (3222): unless it is open, the fade level read from "SLDR_VAR"
  // and a percentage slider (id 2100, 0 to 100 in steps of 5) shown in the
  // toolbar in place of its buttons, whose shown panel is kept for
  // CloseFadeSlider.
  void OpenFadeSlider();
  PegThing* FadeSlider() const { return fadeSlider_; }
  // The Dynamic Graph slider window closed (the graph window takes the
  // focus): told that its owner closes it and, unless its settings dialog
  // runs, deleted.
  void CloseSliderWindow(bool giveFocus);
  // Dynamic Graph (3226): a slider window for the free variables of the
  // selected functions, shown over the window (state 38), the graphs drawn.
  void RunDynamicGraph();
  // A key while the slider window is shown or with the key 44 (either
  // makes the state 38), or in state 38: handed to it, the graphs drawn
  // again when it took the key; false in any other state.
  bool HandleSliderKey(const PegMessage& message);
  QVFloatSliderWindowMain* SliderWindow() const { return sliderWindow_; }
  // Modify (3007): the first y = f(x) graph's equation in the text line,
  // state 30 (graph_dynamic_window.cpp).
  void RunModify();
  // Dynamic Graph's dialog (3089): on OK the variables step with the keys
  // (state 29).
  void RunDynamicGraphDialog();
  // A key in state 29 (Dynamic Graph) or 30 (Modify); false in any other
  // state.
  bool HandleDynamicModifyKey(const PegMessage& message);
  // The slider window's Auto Play: its row's variable (element 0 of
  // "Modify", its range in GconWStart ... GconWStep) animated back and
  // forth through Dynamic Graph, the slider window shown again after.
  void RunSliderAutoPlay();
  // Set while the window draws (the engine's own drawing passes).
  void SetDrawingFlag(bool on) { drawing_ = on ? 1 : 0; }
  // Whether the pointer moved 10 pixels or more in either direction since
  // the press.
  bool IsDragBeyondThreshold() const;
  // In Trace: whether the pen (a screen point, whose column less 4 is the
  // plot's column, clamped into the plot area) lies within 10 columns of
  // the trace cursor's column x; x less the pen's column is kept as the
  // trace pointer offset.
  bool HitsTraceCursorColumn(const PegPoint& pen, int32_t x, int32_t y);
  int32_t TracePointerOffset() const { return tracePointerOffset_; }
  // The cursor tap of Trace: with it enabled a press on the trace cursor's
  // column and the release after it move the cursor to the release column
  // (only the differential-calculus graph module enables it). Tapped: the
  // last press in state 5 hit the cursor's column.
  void SetCursorTapEnabled(bool on) { cursorTapEnabled_ = on ? 1 : 0; }
  bool CursorTapEnabled() const { return cursorTapEnabled_ != 0; }
  bool CursorTapped() const { return cursorTapped_ != 0; }
  // Whether a pan, a zoom box or a two-finger zoom leaves the running
  // function first (set unless a module clears it for its own trace).
  void SetLeaveOnViewChange(bool on) { leaveOnViewChange_ = on ? 1 : 0; }
  // The hover target cursor of a draw-only view: drawn where the pen hovers
  // while the status bar reads out the pointer, over a saved copy of the
  // pixels under it that is written back when the pen moves on or leaves.
  bool HoverCursorShown() const { return hoverCursorShown_ != 0; }
  // The screen was drawn over the hover cursor: its saved pixels are stale
  // and are dropped without being written back.
  void ForgetHoverCursor();
  // The two-finger zoom: the gesture buffers begin with the message's
  // touch rectangle and distance, state 39; 0.
  uint32_t BeginGestureZoom(const PegMessage& message);
  // Whether the gesture still moves enough to zoom: the latch set by a
  // measure past 35 holds for 5 more polls.
  uint32_t PollGestureLatch();
  // A touch event of a running gesture: the buffers track it and, unless
  // the latch holds, the preview shows the captured plot scaled. 0.
  uint32_t OnGestureStep(const PegMessage& message);
  // A finished pinch: the view zoomed about the gesture's centre by the
  // ratio of the last distance to the first, and re-plotted. 0.
  uint32_t OnGestureEnd();
  // The hooks of a gesture start in states 1 and 2: 0 when the gesture was
  // accepted and begun (the message then goes on to the module window), 1
  // otherwise.
  uint32_t CheckPointerRect(int32_t state, uint16_t type, const PegMessage& message);
  uint32_t CheckPointerRectFromDrag(int32_t state, uint16_t type, const PegMessage& message);
  GraphGestureBuffers* Gestures() const { return gestures_.get(); }
  uint8_t ParentResized() const { return parentResized_; }
  uint8_t RedrawAfterTurn() const { return redrawAfterTurn_; }

  // Whether every child was made (the layers need 14 bitmaps and a pool).
  bool IsComplete() const;
  bool IsDrawOnlyView() const;
  bool IsFullHeight() const { return fullHeight_ != 0; }
  // A background picture is shown.
  bool HasPicture() const { return pictureLoaded_ != 0; }
  int32_t StateCode() const { return state_; }
  void SetStateCode(int32_t state) { state_ = state; }
  uint32_t WindowKind() const { return windowKind_; }
  uint16_t LastDrawCommand() const { return lastDrawCommand_; }
  // The background picture (picture/graph_picture.h): its path on the flash
  // drive ("\\fls0\..."), fade level and the View Window it carries.
  void SetPictureLoaded(bool on) { pictureLoaded_ = on ? 1 : 0; }
  const std::u16string& PicturePath() const { return picturePath_; }
  void SetPicturePath(const std::u16string& path) { picturePath_ = path; }
  uint32_t FadeLevel() const { return fadeLevel_; }
  void SetFadeLevel(uint32_t level) { fadeLevel_ = level; }
  struct PictureView {
    ViewWindowRecord record{};
    bool present = false, xLog = false, yLog = false;
  };
  PictureView& PictureViewWindow() { return pictureView_; }
  const PictureView& PictureViewWindow() const { return pictureView_; }
  // Adds the conic (calculator text) and draws it; 0, else 1 with every
  // drawn graph gone.
  uint32_t DrawConicGraph(const char* equation);
  // Dynamic Graph's conic: the equation with the sliders' values added and
  // drawn as DrawConicGraph does, but kept out of ConicEquation and without
  // error boxes; a degenerate conic draws the view empty (0). 1 after a
  // Break, with every drawn graph gone.
  uint32_t DrawConicWithValues(const char* equation);
  // The equation of the last conic drawn (the conic analysis starts from it).
  const std::string& ConicEquation() const { return conicEquation_; }
  void SetLastDrawCommand(uint16_t command) { lastDrawCommand_ = command; }
  bool IsInactive() const { return inactive_ != 0; }
  bool IsDrawing() const { return drawing_ != 0; }
  PegPoint PointerStart() const { return pointerStart_; }
  PegPoint PointerCurrent() const { return pointerCurrent_; }
  GraphBitmapWindow* BitmapWindow() const { return bitmap_; }
  GraphPlotEngine* Engine() const { return engine_.get(); }
  QVResizableLineEdit* TextLine() const { return textLine_; }
  // The quiet-drawing flag: set while the window draws beside another
  // application's window during a turn of the screen.
  void SetQuietDrawing(bool on) { quietDrawing_ = on; }
  bool IsQuietDrawing() const { return quietDrawing_; }
  // Whether columns left..right and layer rows top..bottom lie in the plot
  // area (the rows of a half-height window moved by D - 1 first).
  bool IsRectInPlotArea(int32_t left, int32_t right, int32_t top, int32_t bottom) const;
  // Pixels drawn in layers 0, 1 or 2 within the rectangle (right and bottom
  // excluded); -1 outside the plot area.
  int32_t CountInkPixels(int32_t left, int32_t right, int32_t top, int32_t bottom) const;
  // The hook of a state and message type (the default for every pair
  // without one of its own).
  StateHook HookFor(int32_t state, uint16_t type) const;

  // The process-wide flag set by every construction and cleared when a
  // graph window is first shown.
  static bool FirstLayoutPending();
  static void SetFirstLayoutPending(bool pending);

 protected:
  uint32_t windowKind_ = 204;
  int32_t state_ = 1;
  uint8_t panPrompt_ = 1;
  // A text dropped from another window is taken (1); a subclass that takes
  // none sets 0.
  uint8_t takesDrops_ = 1;

 private:
  // A label text of the given size drawn beside a point as DrawPointLabel does.
  void DrawLabelNear(const OBCD& x, const OBCD& y, const std::string& text, int32_t width, int32_t height,
                     uint16_t colour, uint8_t placeOrGap);
  uint32_t DefaultHook(int32_t, uint16_t, const PegMessage&) { return 1; }
  uint32_t RememberPress(int32_t, uint16_t, const PegMessage& message);
  uint32_t GestureHook(int32_t state, uint16_t type, const PegMessage& message);
  uint32_t StartGesture(uint8_t fromDrag, const PegMessage& message);
  uint32_t PressAfterGesture(int32_t, uint16_t, const PegMessage&);
  void LeaveTwoPointSketch();
  // A pointer move: the hover target cursor drawn at the pen (state 0, the
  // status bar in its pointer layout and no pending change of the graph
  // definitions), else a shown one removed.
  void TrackHoverCursor(const PegPoint& screenPoint);
  // The saved pixels under the hover cursor written back, the cursor gone.
  void RemoveHoverCursor();
  // A release counts inside the bitmap window (less two columns at the left
  // and a row at the top and the bottom outside state 0).
  bool ReleaseCounts(const PegPoint& screenPoint) const;
  // The press and release of the cursor tap in state 5.
  void PressOnTraceCursor(const PegPoint& point);
  void ReleaseTraceCursorTap(const PegMessage& message);
  PegRect BitmapRect() const;
  void FinishViewChange(uint32_t code);
  void ScrollByKey(uint16_t key);
  void ShowTitleBox(int slot, const char* text, uint16_t colour);
  void EnableForGraphKinds(PegMenuButton* menu, int32_t message, uint32_t include, uint32_t exclude);
  void DeleteSliderWindow();
  // The conic just added (added false: none) coloured and the window drawn.
  uint32_t DrawAddedConic(bool added);

  uint32_t firstShowPending_ = 1;
  uint32_t fullHeight_ = 0;
  QVResizableLineEdit* textLine_ = nullptr;
  GraphBitmapWindow* bitmap_ = nullptr;
  std::unique_ptr<GraphPlotEngine> engine_;
  PegPoint pointerStart_{}, pointerCurrent_{};
  uint16_t lastDrawCommand_ = 0;
  uint32_t hoverCursorShown_ = 0;
  PegCapture hoverBackground_;
  uint8_t zoomBoxPrompt_ = 1;
  uint8_t leaveOnZoomIn_ = 1, leaveOnZoomOut_ = 1, leaveOnViewChange_ = 1;
  uint8_t cursorTapEnabled_ = 0, cursorTapped_ = 0;
  int32_t tracePointerOffset_ = 0;
  uint32_t inactive_ = 1;
  uint8_t pictureLoaded_ = 0;
  uint32_t fadeLevel_ = 0;
  std::u16string picturePath_;
  PictureView pictureView_;
  uint8_t parentResized_ = 0;
  uint8_t gestureFromDrag_ = 0;
  uint8_t landscapeLayout_ = 0;
  uint16_t plotAreaHeight_ = 0;
  int32_t gesturePhase_ = 0;
  uint16_t gestureValues_[4] = {0, 35, 5, 0};
  uint8_t constructing_ = 1;
  uint8_t analysisAbandoned_ = 0;
  uint8_t drawing_ = 0;
  uint8_t drawOnly_ = 0;
  uint8_t redrawAfterTurn_ = 0;
  uint16_t pendingCommand_ = 0;
  uint8_t definitionsChanged_ = 0;
  uint16_t gestureDistanceLimit_ = 617;
  bool quietDrawing_ = false;
  uint32_t lastDrawCode_ = 0;
  std::string sketchText_;
  std::unique_ptr<GraphGestureBuffers> gestures_;
  PegPrompt* valueFields_[4] = {nullptr, nullptr, nullptr, nullptr};
  PegPrompt* extraField_ = nullptr;
  PegPrompt* titleBoxes_[2] = {nullptr, nullptr};
  PegThing* fadeSlider_ = nullptr;
  PegThing* overlays_[kOverlaySlotCount] = {};
  uint32_t savedToolbarValue_ = 0;
  uint8_t valueFieldLayout_ = 0, extraFieldPlacement_ = 0;
  uint8_t sliderShown_ = 0;
  QVFloatSliderWindowMain* sliderWindow_ = nullptr;
  std::string conicEquation_;
};

// Tells the graph window of the application frame (its active window, else
// its other one) that Clear All ran (the notification 3841 with 1914).
void PostClearAllToGraphWindow();
// The byte the frame's active table window, else the one beside it, keeps
// for drawing its table graph, as the application answers; 0 without one.
uint8_t GetTableWindowPlotStyle();

// "(x,y)", each number in the normal form fitted to six characters: the coordinate
// text of the graph window's labels.
class QVString;
void FormatCoordinatePair(QVString* out, const OBCD& x, const OBCD& y);

// Folder apps/geometry/window: the Geometry application's window, with its
// measurement box in measurement/, its commands in commands/ and its
// dialogs in dialogs/. It calls the drawing (apps/geometry/document), its
// view (apps/geometry/view), the plot framework's drawing window and the
// framework's frame and dumps.
//
// GeometryModuleWindow: the window of one drawing, its GeomWindow showing
// the drawing through a GeometryView; GeometryAplWindow: the application's
// frame; the registration at table index 7 ("GEOM") with window id 206.
// The window opens the drawing, shows it, draws by its menus' and toolbar's
// tools and keeps it in "GSave" while the application is not running.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "framework/qv_main_frame.h"
#include "framework/qv_module_window.h"
#include "framework/documents/qv_undo_thing.h"
#include "apps/geometry/view/geometry_select_modes.h"
#include "apps/geometry/view/geometry_special_shape_mode.h"
#include "apps/geometry/window/geometry_view_commands.h"
#include "apps/geometry/window/measurement/geometry_measurement_panel.h"
#include "framework/dialogs/qv_auto_fit_dialog.h"
#include "geometry/math/obcd_point.h"
#include "geometry/math/obcd_rect.h"
#include "mathobjects/linear_math_object.h"
#include "numbers/obcd.h"
#include "storage/objects/qv_string.h"

class GeomWindow;
class gobject;
class PegBitmapButton;
class PegMessage;
class QVToggleButton;
class GeometrySelection;
class PegPresentationManager;
class PegScrollBar;
class QVDropDownButton;
class QVToolbarScroll;
class SimpleDataSet;
class QVOBCDEdit;
class PegStatusBar;
class TZWMode;
class gtransform;
struct OBCDTransform;
class QVReadFile;
class QVWriteFile;

namespace geomapp {

class GMExpressionString;
class GeomTableDocument;
class GeomTableModuleWindow;
class GeometryAnimationList;
class GMTextKey;
class GeometryDocument;
class GeometryView;
struct GeometryStyle;

constexpr int kGeometryApplicationIndex = 7;
// The Select tool, current when the window opens.
constexpr uint16_t kSelectTool = 2114;
// Where the drawing is kept while the application is not running.
inline constexpr const char* kStateItemName = "GSave";
inline constexpr const char* kStateLoadName = "GLoad";
inline constexpr const char* kStateFolderName = "system";
constexpr uint8_t kStateItemType = 84;

// Two screen points of a drag with their world positions.
struct TwoPointDrag {
  QVPoint screenA;
  QVPoint screenB;
  OBCDPoint worldA;
  OBCDPoint worldB;
  int32_t extra = 0;
};

// The window is also the application's undo record: undo and redo swap the
// drawing with its undo point.
class GeometryModuleWindow : public QVModuleWindow,
                             public GeometrySelectHost,
                             public QVUndoThing,
                             public SpecialShapeHost {
 public:
  // keepState: the window keeps its drawing in "GSave" (a window inside a
  // Worksheaf strip keeps none).
  GeometryModuleWindow(const PegRect& rect, QVMainFrame* frame, bool keepState = true);
  ~GeometryModuleWindow() override;

  void Undo() override;
  bool IsOwnedElsewhere() const override { return true; }
  // The drawing takes a new undo point.
  void OnDiscard() override;
  void MakeCurrent() override;

  int32_t HandleMessage(const PegMessage& message) override;
  // The messages other than the tool and view commands
  // (geometry_window_messages.cpp): focus, the pointer entering and
  // leaving, timer ticks, keys, the save, close and delete requests, the
  // slider bar's notifications, drops and the frame's setup commands. True
  // when the message was taken, its result in *result.
  bool HandleTableMessage(const PegMessage& message, int32_t* result);
  // The frame's setup commands: Default Setup (1907), Basic Format (1911),
  // Geometry Format (1953).
  void RunSetupCommand(uint32_t id);
  // The gesture of the current mode dropped with its feedback hidden (the
  // pointer released): before another mode, at a focus loss.
  void EndGesture();
  // The Edit menu's items enabled by the selection (geometry_edit_menu.cpp).
  void UpdateEditMenu();
  // ---- animations (geometry_animation_commands.cpp) ----
  // The Animate commands, the step control and the table button; false
  // for any other message.
  bool HandleAnimationCommand(uint16_t type);
  // The selection's animation added (replace: in place of every other),
  // with the status "Animation added", "Need point and curve" or "Cannot
  // Add Animation".
  void AddOrReplaceAnimation(bool replace);
  // A run in the play mode (0 once, 1 repeat, 2 to and fro) on timer 1002.
  void PlayAnimation(int32_t mode);
  // A running animation stopped where it stands.
  void StopAnimation();
  // One frame of a running animation; Break stops it.
  void AnimationTick();
  // The list at the step control's position.
  void SeekAnimation();
  void DeselectAll();
  // The animation editor beside the drawing.
  void OpenAnimationEditor();
  // The frame's measurement table, or null.
  GeomTableModuleWindow* FindTableWindow() const;
  // The source's value at each position of one run of the list (played
  // once) into the column, headed by the source's name; a point's into
  // columns "x" and "y".
  void FillTableColumn(GeometryAnimationList& list, GeometrySelection& source, SimpleDataSet* column);
  void FillTablePointColumns(GeometryAnimationList& list, GeometrySelection& source, SimpleDataSet* x,
                             SimpleDataSet* y);
  // The selection's value (a number, or a point as x and y) over one run,
  // appended to the table as new columns; false when it has none.
  bool RecordSelectionOverRun(GeomTableDocument& table);
  // The table button: the selection's value over a run in the open table,
  // else in a new one beside the drawing.
  void AddSelectionToTable();
  // The table button shown while the drawing has an animation and the
  // animation controls are not shown.
  void UpdateTableButton();
  // ---- the animation controls (geometry_animation_toolbar.cpp) ----
  // "Animation UI" (2122): the controls shown, or the measurement box
  // back; false for any other message.
  bool HandleAnimationUiCommand(uint16_t type);
  void ShowAnimationToolbar();
  void HideAnimationToolbar();
  void DeleteAnimationControls();
  // Before the toolbar goes: the box or the controls not on it deleted.
  void DropOrphanToolbarControls();
  // The slider bar's settings between the records of "system" and the
  // drawing (geometry_slider_settings.cpp): the four kinds' ranges and the
  // slider information read (defaults where a record is missing), and
  // written back.
  void LoadSliderSettings(bool forgetBar);
  void StoreSliderSettings(uint32_t kind, bool force, bool reopen);
  // ---- the measurement slider (geometry_slider_commands.cpp) ----
  // The Slider menu's commands and the slider toggle; false for any other
  // message.
  bool HandleSliderCommand(uint16_t type);
  // Kind 0 (the toggle: the selection's kind), 2 angle, 3 supplementary
  // angle, 4 length, 5 radius.
  void RunSliderCommand(int32_t kind);
  // The bar closed (and deleted), opened again when a reopen is pending.
  void CloseSlider();
  // The Edit menu's part: with named objects selected, a bar the drawing
  // had open comes back (the toggle 2299 posted); with none, the bar (and
  // its run) closes.
  void SliderFollowsSelection(bool namedSelected);
  // With objects selected, a bar open for another kind than the
  // selection's closes.
  void CloseSliderOfAnotherKind();
  void EndSliderRun();
  // The bar taken off the screen and deleted.
  void DeleteSliderBar();
  // One step of a run on timer 1003; Break ends it with the "Break" box.
  void SliderTick();
  // The bar's value (automatic: one step of the run) applied to the selection.
  void SliderStep(bool automatic);
  // The drawing did not take the value: nothing selected, error 154.
  void SliderFailureSteps();
  // A new bar for the kind with the measurement box's value.
  void OpenSliderBar(uint32_t kind, bool reopen);
  void Resize(const PegRect& rect) override;
  void FillStatusBar(PegStatusBar* bar) override;
  const PegMenuDescription* GetMenuDescription() override;
  // The menus of the commands not built yet are shown disabled; the setup
  // takes the drawing's format while the window is active and gets its own
  // back when the window leaves the frame.
  void SetupToolbar() override;
  void DetachFromFrame() override;

  // The toolbar (object id 2121): two panels, the tools beside the
  // measurement box when both fit, else one of them and the tab button.
  PegThing* CreateToolbar() override;
  // The toolbar: the drop-downs of the tools, the basic objects, the
  // special polygons and the constructions, then the Toggle Axes button in
  // the first panel; the measurement box and its toggle in the second.
  void FillToolbar() override;
  QVDropDownButton* MakeViewDropDown(PegRect& rect);
  QVDropDownButton* MakeDrawDropDown(PegRect& rect);
  QVDropDownButton* MakeConstructDropDown(PegRect& rect);
  QVDropDownButton* MakePolygonDropDown(PegRect& rect);
  // Each drop-down that lists the command shows it.
  void ShowToolInDropDowns(uint16_t id);

  // The drawing drawn anew.
  void RefreshView();
  // The selection tool's mode (2112 select and deselect, else select);
  // RestoreToolMode installs the one of currentTool.
  void SelectTool(uint16_t tool);
  void RestoreToolMode();
  void ClearStatusField1();

  // The world lengths of the 6-pixel snap radius and of half a pixel.
  OBCD PickTolerance() const;
  OBCD SnapTolerance() const;
  // The drawing tools: the steps before each (busy, the status cleared),
  // then the tool's creation mode on the drawing window.
  void PrepareCreateTool();
  void InstallCreationMode(TZWMode* mode);
  void PrepareDocumentEdit() override {}
  // The snap candidates under the pen highlighted (the old ones no longer);
  // true when they changed and the drawing was drawn anew.
  bool UpdateSnapTarget(const QVPoint& at) override;
  bool ClearSnapHighlight() override;
  void RedrawDrawing() override;
  // After a change of the drawing: drawn anew, the window's undo record
  // made the frame's.
  void FinishEdit();
  gobject* CreateTwoPointObject(const QVPoint& first, const QVPoint& second, uint32_t typeCode) override;
  QVPoint WindowPointOf(const gpoint* point) const override;
  void CreateCircleFromPoints(const QVPoint& centre, const QVPoint& rim) override;
  void CreatePointAt(const QVPoint& at) override;
  void CreateArcFromPoints(const QVPoint& centre, const QVPoint& start, const QVPoint& end) override;
  void CreateCentralConicFromPoints(const QVPoint& first, const QVPoint& second, const QVPoint& third,
                                    uint32_t kind) override;
  OBCDPoint WorldPoint(const QVPoint& p) const override;
  QVPoint WindowPointAt(const OBCDPoint& p) const override;
  void CreateEllipseFromPoints(const QVPoint& centre, const QVPoint& vertex, const QVPoint& third) override;
  void ClearPointerStatus() override;
  // Status field 1: "Snap to Intersection", "Snap to NAME", or the place a
  // point would be made at.
  void ShowPointerStatus(const QVPoint& at) override;

  GeometryDocument* Drawing() const;
  GeomWindow* DrawingWindow() const { return drawingWindow_; }
  GeometryView* View() const;

  // The drawing written to "GSave" in "system" (type 84): the writer's
  // error code; while the kept drawing stays unread, the code of unsaved
  // changes once the drawing was changed.
  int32_t SaveModuleState();
  // The drawing of a pending file, else the kept one: "GSave" renamed
  // "GLoad", read and deleted, so that a kept state that cannot be read is
  // not offered again. One that main memory has no room to read stays
  // "GSave" (KeepUnreadState).
  void LoadModuleState();
  // Says "Insufficient Memory" and keeps the drawing from being saved over
  // the kept one; a drawing made after it leaves the exit warning.
  void KeepUnreadState(QVReadFile& file);
  // The drawing with its present axes and view, without its children.
  void WriteDocument(QVWriteFile& file);
  // The drawing written into the writer's item: a pass sizing it, a pass
  // filling it.
  void WriteItem(QVWriteFile& file);
  // A drawing read from the stream replaces the window's, its view shown;
  // a read that fails leaves the present drawing. Either way the frame is
  // told (message 3914 with the reader).
  void OpenFromReader(QVReadFile& file);
  void TellFrameOfReader(QVReadFile& file);
  // The reader's chain gains the factory of the module's own objects.
  void RegisterFactories(QVReadFile& file);

  // ---- selection, drag and drop (geometry_selection_services.cpp) ----
  bool PickAt(const QVPoint& at, bool commit, gobject** found) override;
  void SetPickFilter(uint32_t mask) override;
  QVCompactRect GetSelectionScreenRect() override;
  void ShowSelectionStatus() override;
  void SetObjectSelected(gobject* object, bool selected) override;
  void SetObjectHighlight(gobject* object, bool on) override;
  void ClearSnapCandidates() override;
  void ShowPrompt(uint32_t message) override;
  void MoveSelection(const QVPoint& from, const QVPoint& to) override;
  void TranslateSelectionByPixels(int32_t dx, int32_t dy) override;
  void PreviewSelectionMove(int32_t dx, int32_t dy) override;
  void MakeDragData(PegClipboard*& out) override;
  bool CanAcceptDrop() override;
  void ToggleDropHighlight() override;
  void DropAt(const QVPoint& at) override;
  void FocusModuleWindow() override;
  uint32_t AskValue(uint32_t title, uint32_t prompt, OBCD* value) override;
  uint32_t MeasureAngleUnit() const override;
  uint32_t FunctionAngleUnit() const override;
  void BusyBegin() override;
  gpoint* CreatePointAtTap(const QVPoint& at, bool commit) override;
  void CreateTangentAt(gobject* curve, const QVPoint& at) override;
  void CreateReflection(gobject* axis) override;
  void CreateTranslation(gobject* vector) override;
  void CreateDilation(gobject* centre, const OBCD& factor) override;
  void CreateRotation(gobject* centre, const OBCD& radians) override;
  // The world vector of (dx, dy) pixels (y grows downwards on the screen).
  OBCDPoint PixelVector(int32_t dx, int32_t dy) const;
  // After a change of the drawing: busy, redrawn, the change announced.
  void CommonRefresh();
  // The images of the selection under the transformation, solved.
  void ApplyImage(gtransform* transformation, gobject* reference);

  // ---- commands that work at once (geometry_construction_commands.cpp) ----
  // The selection tools, the constructions, Tangent to Curve, the function
  // tools and the regular n-gon; false for any other message.
  bool HandleDrawingCommand(uint16_t type);
  // A construction over the selection: its prompt, or the drawing redrawn;
  // the tool's mode follows either way.
  void RunConstruction(uint32_t (*construct)(GeometryDocument&));
  void RunCurveTangentTool();
  // Reflection, Rotation, Dilation and Translation: their picking modes;
  // false for any other message.
  bool HandleTransformCommand(uint16_t type);
  // ---- the transformation dialogs (geometry_transform_dialogs.cpp) ----
  // Translation: the vector dialog; OK maps the selection by the typed
  // vector, "Select Vector" (1006) lets the user pick a vector object.
  virtual void Translate();
  // General Transform: the map dialog; OK maps the selection by it.
  virtual void GeneralTransform();
  // The Translation (2129) and General Transform (2126) commands.
  bool RunTranslationCommand();
  bool RunGeneralTransformCommand();
  // The map dialog over the six values (shown when filled), the vector
  // dialog over the vector: the button that closed it, the values written
  // back on OK; a map that does not parse shows "Degenerate Transform" and
  // answers 1003, a vector that does not parse answers 1003.
  uint16_t EditGeneralTransform(OBCD (*values)[2][3], bool filled);
  uint16_t EditTranslation(OBCDPoint* vector, bool filled);
  void RunRegularPolygonTool();
  // The function dialog for the type; a new function checked (domain,
  // validity) and added; false when none was added.
  bool CreateFunction(uint32_t typeCode);
  virtual gobject* RunFunctionDialog(uint32_t typeCode);
  // The one-value dialog (the range when both limits are given): the button
  // that closed it, the value copied back on OK.
  virtual uint32_t NumberInputDialog(uint32_t title, uint32_t prompt, OBCD* value, const OBCD* minimum,
                                     const OBCD* maximum);
  // The regular n-gon's vertex count (3 to 20), or -1 when not confirmed.
  int32_t AskRegularPolygonSides();

  // ---- the Special Polygon tools (geometry_special_shape_commands.cpp) ----
  // The tools' commands but the regular n-gon (2119, asked first by
  // RunRegularPolygonTool); false for any other message.
  bool HandleSpecialShapeCommand(uint16_t type);
  // The shape mode of the command's generator (the n-gon's of the count);
  // the tool's mode again when there is none.
  void InstallSpecialShapeTool(uint16_t command, int32_t vertexCount);
  void DrawSpecialShape(SpecialShape& shape, const OBCDRect& world) override;

  // ---- supporting operations (geometry_window_support.cpp) ----
  // The caption before a measurement value of the command (a measurement
  // command or its menu item), ": " ended.
  QVString MeasurementCaption(uint16_t command) const;
  // The selection's measurement code (remembered by its class when asked),
  // 0 without a selection.
  uint16_t SelectionMeasurementCode(bool fromSelection) const;
  // The slider kind of the selection's code (2 angle, 3 supplementary
  // angle, 4 length, 5 radius, else 0); untouched without a selection.
  void SliderKindOfSelection(int32_t* kind) const;
  static uint16_t SliderKindToCode(int32_t kind);
  void PostMeasurementSignal(int32_t value);
  // The clicked signal of the command posted to this window.
  void PostClickToSelf(uint16_t id);
  // Message 73 with the flag to the slider bar, when there is one.
  void SendSliderBarMessage(int32_t flag);
  // The animation step control shows the list's position (reversed while
  // the list runs backwards) in 0 to the step count.
  void UpdateAnimationScroll();
  // The selected objects (with a polygon selection's polygon) moved to the
  // end (front) or the start of the list, keeping their order.
  void BringSelectionToFront(bool front);
  // The shown, defined texts, measurements and expressions drawn last.
  void BringTextToFront();
  // Copies of the selection on the calculator's clipboard.
  void CopySelection();
  // Each selected point traced (the traces before removed); the prompt
  // "Need point(s) selected" when none is a point.
  void TraceSelectedPoints();
  // The symbol and the label of the angle of two lines or segments, each
  // the other's partner: the symbol, or null (the prompt "Need 2 lines
  // selected" for another selection).
  gobject* MakeMeasurementPair(uint16_t kind);
  void PinSelection(bool pin, bool includeUnselected);
  void MoveSelectedTextBy(int32_t dx, int32_t dy);
  static QVString ExpressionObjectText(gobject* expression);
  TwoPointDrag MakeTwoPointDrag(const QVPoint& a, const QVPoint& b, int32_t extra) const;

  // ---- dialogs and placement (geometry_window_dialogs.cpp) ----
  // The style dialog over a style record (colour, line style, fill; only
  // the rows the level's objects take, StyleRowsGreyedForLevel), the colour
  // dialog over its colour: the
  // button that closed it, the record written back on OK.
  virtual uint32_t StyleDialog(GeometryStyle* style, uint32_t level, bool text);
  virtual uint32_t ColorDialog(GeometryStyle* style);
  // The text dialog over a copy of the math object: the button that closed
  // it; on OK the edited object replaces the given one.
  uint32_t TextEntryDialog(LMORef* math);
  // The shared number-format dialog over a kind and digits (-1 each: the
  // drawing's own setting, the list's "Default"): true when confirmed.
  bool RunNumberFormatDialog(int32_t* kind, int32_t* digits);
  // The world place of the first text row of the drawing that no shown
  // text covers (the last row when all are).
  OBCDPoint FindFreeTextPosition();
  // The slider's automatic steps: mode 2, timer 1003 every 9 ticks.
  void StartSliderTimer();

  // The input focus back from the measurement box to the window, else the
  // next focus refresh is skipped.
  void FocusDrawing();

  // ---- the Edit menu (geometry_edit_commands.cpp) ----
  // Its commands and the cut, copy, paste and delete messages; false for
  // any other message (and for those a focused text field takes).
  bool HandleEditCommand(const PegMessage& message);
  // The selected objects deleted (measurements with their angle partners).
  void DeleteSelected();
  // The frame's clipboard pasted one grid unit (or 10 pixels) right and down.
  void PasteFromFrameClipboard();
  void NumberFormat();
  // Each needs 17,408 free bytes of heap (the error shown otherwise).
  void ChangeDrawingOrder(bool front);
  void AllTextToFront();
  void ClearConstraints();
  // The style dialog over the selected objects (all when none is selected).
  void StyleCommand();

  // ---- the File menu (geometry_file_commands.cpp) ----
  // New, Clear All, Open and Save; false for any other message.
  bool HandleFileCommand(uint16_t type);
  // Every object, animation and trace removed, a temporary window beside
  // this one closed, the four slider records deleted.
  virtual void ClearAll();
  // The drawing window shows the present document through a new view; the
  // document's engine tells the window when it scales the figure.
  virtual void CreateView();
  // The view's corners mapped through the figure's transformation span the
  // new view.
  void FitViewToTransform(const OBCDTransform& transform);
  // The document's engine reports its figure transformations to the window.
  void InstallTransformHandler();
  void NewDrawing();
  void ClearAllCommand();
  void OpenDrawing();
  void SaveDrawing();
  // The temporary window beside this one (the animation editor, the
  // measurement table) closed; true when one was.
  bool CloseTemporaryWindow();

  uint16_t currentTool = kSelectTool;
  // The objects highlighted as snap targets.
  gobject* snapCandidates[2] = {nullptr, nullptr};
  uint8_t animationRunning = 0;
  // Set at the first focus gain, when the drawing's format went to the setup.
  uint8_t formatStored = 0;
  // The type code the toolbar's function item makes (17, 19 or 20).
  uint32_t lastFunctionType = 17;
  uint8_t dialogOpen = 0;
  // The last map dialog's map: the identity with a translation not zero.
  uint8_t translationOnly = 0;
  uint8_t styleDialogOpen = 0;
  uint8_t skipFocusRefresh = 0;
  // The measurement box's part: the box, its toggle and kind button, the
  // text keys and their commands.
  GeometryMeasurementPanel measurement{*this};
  // The view's part: zooming, panning, View Window, axes and grid.
  GeometryViewCommands viewCommands{*this};
  // The slider bar and the animation controls' step control (made by the
  // slider and animation commands), null while there are none.
  PegThing* sliderBar = nullptr;
  PegScrollBar* stepControl = nullptr;
  uint8_t animationControlsShown = 0;
  uint32_t sliderTimerMode = 0;
  uint32_t sliderAutoStep = 0;
  uint8_t sliderReopenPending = 0;
  uint8_t sliderReopening = 0;
  uint8_t noStateKeeping = 0;
  uint8_t stateSaveBlocked = 0;
  // The kept drawing stayed unread for lack of room.
  uint8_t keptStateUnread = 0;
  // The kept drawing was read (it stays stored until it is written again).
  uint8_t keptStateRead = 0;
  // The toolbar's drop-downs while the window has a toolbar, else null.
  QVDropDownButton* viewDropDown = nullptr;
  QVDropDownButton* drawDropDown = nullptr;
  QVDropDownButton* constructDropDown = nullptr;
  QVDropDownButton* polygonDropDown = nullptr;
  PegBitmapButton* axesButton = nullptr;
  // The measurement table's button, while it is shown.
  PegBitmapButton* tableButton = nullptr;
  // The animation controls, from their first showing.
  QVDropDownButton* animationDropDown = nullptr;
  PegBitmapButton* animationUiButton = nullptr;
  QVToolbarScroll* animationScroll = nullptr;

 private:
  GeomWindow* drawingWindow_ = nullptr;
  // The drawing's undo points this window has seen.
  uint32_t undoPointsSeen_ = 0;
};

// The one-value dialog of the window: a prompt row over a number field.
class GeometryNumberDialog : public QVAutoFitDialog {
 public:
  GeometryNumberDialog(uint32_t title, uint32_t prompt, const OBCD& value, const OBCD* minimum, const OBCD* maximum);
  QVOBCDEdit* edit = nullptr;
};

class GeometryAplWindow : public QVMainFrame {
 public:
  explicit GeometryAplWindow(const PegRect& rect);
  GeometryModuleWindow* Window() const { return window_; }

 private:
  GeometryModuleWindow* window_ = nullptr;
};

// The warning an Open shows before reading an item of the size: 2777 when
// it does not fit the free bytes, 2778 when less than 2,048 would be left,
// else 0.
uint32_t GeometryOpenMemoryWarning(uint32_t freeBytes, uint32_t itemSize);
// The error a Save of folder\item shows before writing: 39 for a path
// past 18 characters, else the item-path parser's code (0: none).
int32_t GeometrySavePathError(const char* folder, const char* item);

void LaunchGeometryApplication(PegPresentationManager* manager);
void RegisterGeometryApplication();
// The active drawing window's text form (tools/qvprobe/README.md): `geometry
// tool=T mode=CLASS axes=A grid=G`, `view x XMIN XMAX y YMIN YMAX`, `status
// TEXT`, the object lines, `toolbar V D P C` (the command each drop-down
// shows) and `panels first|second|both` (the toolbar's panels on the
// screen); false when another window is active or a box covers the frame.
bool DumpGeometryWindow(std::FILE* out);

}  // namespace geomapp

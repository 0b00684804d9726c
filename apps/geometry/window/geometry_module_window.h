// Folder apps/geometry/window: the Geometry application's window. It calls
// the drawing (apps/geometry/document), its view (apps/geometry/view), the
// plot framework's drawing window and the framework's frame and dumps.
//
// GeometryModuleWindow: the window of one drawing, its GeomWindow showing
// the drawing through a GeometryView; GeometryAplWindow: the application's
// frame; the registration at table index 7 ("GEOM") with window id 206.
// The window opens the drawing, shows it, draws by its menus' and toolbar's
// tools and keeps it in "GSave" while the application is not running.
#pragma once

#include <cstdint>
#include <cstdio>

#include "framework/qv_main_frame.h"
#include "framework/qv_module_window.h"
#include "framework/qv_undo_thing.h"
#include "apps/geometry/view/geometry_modes.h"
#include "geometry/math/obcd_point.h"
#include "numbers/obcd.h"

class GeomWindow;
class gobject;
class PegBitmapButton;
class PegPresentationManager;
class QVDropDownButton;
class PegStatusBar;
class TZWMode;
class QVReadFile;
class QVWriteFile;

namespace geomapp {

class GeometryDocument;
class GeometryView;

constexpr int kGeometryApplicationIndex = 7;
constexpr uint16_t kGeometryWindowId = 206;
constexpr uint8_t kGeometryWindowKind = 206;
// The Select tool, current when the window opens.
constexpr uint16_t kSelectTool = 2114;
// Where the drawing is kept while the application is not running.
inline constexpr const char* kStateItemName = "GSave";
inline constexpr const char* kStateLoadName = "GLoad";
inline constexpr const char* kStateFolderName = "system";
constexpr uint8_t kStateItemType = 84;

// The window is also the application's undo record: undo and redo swap the
// drawing with its undo point.
class GeometryModuleWindow : public QVModuleWindow, public GeometryModeHost, public QVUndoThing {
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
  // The drawing window takes the document's grid, axes and view.
  void ApplyDocumentViewSettings();
  // The grid's radio mark on the document's grid mode, and with apply the
  // mode given to the drawing and the setup as well.
  void SyncGridMenu(bool apply);
  // The gesture of the current mode dropped with its feedback hidden (the
  // pointer released): before another mode, at a focus loss.
  void EndGesture();
  // The Edit menu's items enabled by the selection (geometry_edit_menu.cpp).
  void UpdateEditMenu();
  // An animation run stopped (the timer's ticks then do nothing).
  void StopAnimation();
  // One frame of a running animation.
  void AnimationTick();
  // The slider bar's settings between the records of "system" and the
  // drawing (geometry_slider_settings.cpp): the four kinds' ranges and the
  // slider information read (defaults where a record is missing), and
  // written back.
  void LoadSliderSettings(bool forgetBar);
  void StoreSliderSettings(uint32_t kind, bool force, bool reopen);
  // The slider bar's notifications; the bar itself is not built yet.
  void CloseSlider();
  void Resize(const PegRect& rect) override;
  void FillStatusBar(PegStatusBar* bar) override;
  const PegMenuDescription* GetMenuDescription() override;
  // The menus of the commands not built yet are shown disabled; the setup
  // takes the drawing's format while the window is active and gets its own
  // back when the window leaves the frame.
  void SetupToolbar() override;
  void DetachFromFrame() override;

  // The toolbar: the drop-downs of the tools, the basic objects, the
  // special polygons and the constructions, then the Toggle Axes button.
  void FillToolbar() override;
  QVDropDownButton* MakeViewDropDown(PegRect& rect);
  QVDropDownButton* MakeDrawDropDown(PegRect& rect);
  QVDropDownButton* MakeConstructDropDown(PegRect& rect);
  QVDropDownButton* MakePolygonDropDown(PegRect& rect);

  // The view commands: Grid On (1), Off (2), Line (3) with their radio
  // mark, and Toggle Axes (the combined setting advanced by one of five).
  void SetGridMode(uint32_t mode);
  void ToggleAxes();
  // The drawing drawn anew.
  void RefreshView();
  // The view commands: one zoom step in (taken back when the drawing
  // overflows, the view kept otherwise), out (again while it overflows, at
  // most 1000 steps), the ranges that show every object, and the View
  // Window dialog's typed range (x from the dialog, y about the typed
  // centre at the present scale; a range the drawing refuses puts the old
  // one back).
  void ZoomIn();
  void ZoomOut();
  void ZoomToFit();
  void RunViewWindow();
  // The drawing's world rectangle kept as the document's view.
  void StoreViewRect();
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
  // error code.
  int32_t SaveModuleState();
  // The drawing of a pending file, else the kept one: "GSave" renamed
  // "GLoad", read and deleted, so that a kept state that cannot be read is
  // not offered again.
  void LoadModuleState();
  // The drawing with its present axes and view, without its children.
  void WriteDocument(QVWriteFile& file);
  // A drawing read from the stream replaces the window's, its view shown.
  void OpenFromReader(QVReadFile& file);
  // The reader's chain gains the factory of the module's own objects.
  void RegisterFactories(QVReadFile& file);

  uint16_t currentTool = kSelectTool;
  // The objects highlighted as snap targets.
  gobject* snapCandidates[2] = {nullptr, nullptr};
  uint8_t animationBarShown = 0;
  uint8_t animationRunning = 0;
  uint8_t styleDialogOpen = 0;
  uint8_t dialogOpen = 0;
  // The next focus gain skips its refresh (the window moved the focus).
  uint8_t skipFocusRefresh = 0;
  // Set at the first focus gain, when the drawing's format went to the setup.
  uint8_t formatStored = 0;
  uint16_t sliderTimerMode = 0;
  uint8_t noStateKeeping = 0;
  uint8_t stateSaveBlocked = 0;
  // The toolbar's drop-downs while the window has a toolbar, else null.
  QVDropDownButton* viewDropDown = nullptr;
  QVDropDownButton* drawDropDown = nullptr;
  QVDropDownButton* constructDropDown = nullptr;
  QVDropDownButton* polygonDropDown = nullptr;
  PegBitmapButton* axesButton = nullptr;

 private:
  GeomWindow* drawingWindow_ = nullptr;
};

class GeometryAplWindow : public QVMainFrame {
 public:
  explicit GeometryAplWindow(const PegRect& rect);
  GeometryModuleWindow* Window() const { return window_; }

 private:
  GeometryModuleWindow* window_ = nullptr;
};

void LaunchGeometryApplication(PegPresentationManager* manager);
void RegisterGeometryApplication();
// The active drawing window's text form (tools/qvprobe/README.md): `geometry
// tool=T mode=CLASS axes=A grid=G`, `view x XMIN XMAX y YMIN YMAX`, `status
// TEXT`, the object lines and `toolbar V D P C` (the command each drop-down
// shows); false when another window is active or a box covers the frame.
bool DumpGeometryWindow(std::FILE* out);

}  // namespace geomapp

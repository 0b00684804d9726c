#include "apps/geometry/window/geometry_module_window.h"
#include "apps/geometry/window/measurement/geometry_measurement_box.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>

#include "apps/geometry/document/geometry_document.h"
#include "apps/geometry/window/geometry_drawing_window.h"
#include "apps/geometry/view/edit_animation_window.h"
#include "apps/geometry/view/geom_table_window.h"
#include "apps/geometry/window/measurement/geometry_measurement_keys.h"
#include "apps/geometry/view/geometry_view.h"
#include "apps/geometry/window/geometry_hot_link.h"
#include "apps/geometry/window/generated/geometry_menus.h"
#include "apps/geometry/window/geometry_object_lines.h"
#include "framework/draw_bracket.h"
#include "framework/documents/kept_document_room.h"
#include "framework/documents/qv_document.h"
#include "geometry/objects/gobject.h"
#include "geometry/selection/geometry_object_selector.h"
#include "numbers/obcd_value_text.h"
#include "geometry/objects/gpoint.h"
#include "framework/framework_services.h"
#include "framework/controls/qv_drop_down_button.h"
#include "framework/documents/stream_object_makers.h"
#include "framework/controls/toolbar_label_picture.h"
#include "guikit/widgets/buttons/bitmap_button.h"
#include "framework/qv_geometry.h"
#include "framework/qv_main_frame.h"
#include "framework/controls/qv_tabbed_window.h"
#include "framework/qv_window.h"
#include "framework/window_dumps.h"
#include "guikit/core/destroy_processing.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/peg_message.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/sliders/qv_float_slider_window.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "guikit/widgets/windows/status_bar.h"
#include "mathml/unicode_converter.h"
#include "numbers/obcd_values.h"
#include "platform/host_display.h"
#include "storage/memory/local_levels.h"
#include "storage/memory/main_memory.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"
#include "system/messages.h"
#include "plot/framework/geom_window.h"
#include "plot/framework/geom_window_modes.h"
#include "plot/framework/geometry_view_window_dialog.h"
#include "plot/framework/tz_world_window.h"
#include "system/applications.h"
#include "system/busy_state.h"
#include "system/kernel_start.h"
#include "system/setup_flags.h"
#include "system/system_settings.h"
#include "system/window_kinds.h"

namespace geomapp {
namespace {

QVModuleWindow* CreateGeometryWindow(uint16_t, QVMainFrame* frame, bool focus, intptr_t) {
  if (frame == nullptr) return nullptr;
  if (QVModuleWindow* shown = frame->FindWindowByKind(kGeometryWindowKind)) return shown;
  auto* window = new GeometryModuleWindow(QVMainFrame::ModuleArea(), frame);
  frame->ShowPrimaryWindow(window, focus);
  return window;
}

GeometryModuleWindow* ActiveGeometryWindow() {
  QVMainFrame* frame = GetMainFrame();
  QVModuleWindow* active = frame != nullptr ? frame->ActiveWindow() : nullptr;
  if (active == nullptr || active->type_code != kGeometryWindowKind) return nullptr;
  return static_cast<GeometryModuleWindow*>(active);
}

// The menu commands the window answers; any other menu item is shown disabled.
constexpr uint16_t kBuiltCommands[] = {2201, 2203, 2204, 2207, 2210, 2211, 2214, 2218, 2220, 2221, 2278, 2037, 2040, 2114, 902, 914, 900, 901, 2134, 2016, 2142, 2143, 2144, 2047, 2049, 2050, 2051, 2028, 2048, 2027, 2038, 2030, 2031, 2032, 2033, 2112, 2113, 2034, 2135, 2136, 2137, 2019, 2020, 2021, 2022, 2024, 2025, 2026, 2125, 2126, 2127, 2128, 2129,
                                      2009, 2013, 2124, 2041, 2010, 2011, 2012, 2014, 2122,
                                      2299, 2300, 2301, 2302, 2303,
                                      // the Special Polygon tools
                                      2106, 2107, 2108, 2109, 2110, 2111, 2119, 2130, 2131, 2132};
// The File and Edit menus' commands.
constexpr uint16_t kFileAndEditCommands[] = {1039, 1040, 1041, 1914, 3846, 1026, 1027, 1028, 1029, 1030, 2036, 2017, 2138, 2105, 2098, 2099, 2101, 2104,
    2100, 2139, 2140, 2141};

// The tools that draw between two taps: Infinite Line, Line Segment, Ray,
// Vector.
struct LineTool {
  uint16_t command;
  uint32_t typeCode;
};
constexpr LineTool kLineTools[] = {{2047, 6}, {2049, 10}, {2051, 11}, {2050, 13}};
constexpr uint16_t kCircleTool = 2028;
// Select, select and deselect, and select after a keyboard move.
constexpr uint16_t kPointTool = 2048;
constexpr uint16_t kArcTool = 2027;
constexpr uint16_t kPolygonTool = 2038;
constexpr uint16_t kEllipseTool = 2030;
// Ellipse by its foci, Hyperbola and Parabola: conic kinds 0, 1 and 2.
constexpr uint16_t kConicTools = 2031;
constexpr int32_t kSnapRadius = 6;
constexpr uint32_t kSnapToMessage = 1195;
constexpr uint32_t kSnapToIntersectionMessage = 1196;
// The digits of the coordinates the status line shows.
constexpr int32_t kStatusDigits = 4;
constexpr uint16_t kGridCommands[] = {2143, 2144, 2142};  // modes 1, 2, 3

// The toolbar's entries: a command id and the label its picture shows.
struct ToolEntry {
  uint16_t id;
  const char* label;
};
constexpr ToolEntry kViewTools[] = {{2114, "SEL"}, {2112, "SEL+"}, {902, "ZBOX"}, {914, "PAN"},
                                    {900, "ZIN"},  {901, "ZOUT"}, {2134, "FIT"}};
constexpr ToolEntry kDrawTools[] = {{2048, "PT"},   {2049, "SEG"},  {2047, "LINE"}, {2051, "RAY"}, {2050, "VEC"},
                                    {2028, "CIRC"}, {2027, "ARC"},  {2030, "ELLA"}, {2031, "ELLF"}, {2032, "HYP"},
                                    {2033, "PARB"}, {2034, "FUNC"}, {2038, "POLY"}};
constexpr ToolEntry kPolygonTools[] = {{2132, "TRI"},  {2131, "ISO"},  {2130, "EQU"}, {2111, "TRAP"},
                                       {2106, "KITE"}, {2107, "PARA"}, {2108, "RECT"}, {2109, "RHOM"},
                                       {2110, "SQR"},  {2119, "NGON"}};
constexpr ToolEntry kConstructTools[] = {{2020, "PBIS"}, {2025, "PERP"}, {2022, "MID"}, {2021, "INT"},
                                         {2019, "ABIS"}, {2024, "PAR"},  {2026, "TAN"}, {2127, "REFL"},
                                         {2129, "TRNS"}, {2128, "ROT"},  {2125, "DIL"}, {2126, "GEN"}};
constexpr uint16_t kToggleAxesCommand = 2016;
// The toolbar's own object id.
constexpr uint16_t kToolbarId = 2121;
// The drop-downs' grid of two columns, and the toolbar buttons' style.
constexpr uint8_t kDropDownGridColumns = 2;
constexpr uint16_t kToolbarButtonStyle = 0x8000;
constexpr uint8_t kToolbarButtonType = 12;

// A drop-down's item table made once from its entries, ended by the empty
// row of no group command: each entry sends its own command.
template <size_t N>
const QVDropDownItem* DropDownItems(const ToolEntry (&entries)[N]) {
  static QVDropDownItem items[N + 1] = {};
  if (items[0].bitmap == nullptr) {
    for (size_t i = 0; i < N; ++i) items[i] = {ToolbarLabelPicture(entries[i].label), entries[i].id};
    items[N] = {nullptr, 0};
  }
  return items;
}

// A drop-down of the toolbar: a grid of two columns, the toolbar's style.
QVDropDownButton* MakeToolDropDown(PegRect& rect, const QVDropDownItem* items) {
  return new QVDropDownButton(rect, items, kDropDownGridColumns, 1, kDropDownColumns, kToolbarButtonStyle);
}

// A tool button in the toolbar's first panel.
void AppendToToolbar(PegThing* toolbar, PegThing* button) {
  if (auto* panels = dynamic_cast<QVResizableTabbedWindow*>(toolbar)) panels->AppendButtonTo(button, false, 0);
  else if (auto* bar = dynamic_cast<QVWindow*>(toolbar)) bar->AppendButton(button, false);
  else toolbar->AddChild(button, false);
}

bool IsBuilt(uint16_t id) {
  for (uint16_t built : kBuiltCommands)
    if (built == id) return true;
  for (uint16_t built : kFileAndEditCommands)
    if (built == id) return true;
  return false;
}

void DisableUnbuilt(GeometryModuleWindow* window, const PegMenuDescription* list) {
  for (const PegMenuDescription* e = list; e != nullptr && (e->id != 0 || e->style != 0); ++e) {
    if (e->submenu != nullptr) DisableUnbuilt(window, e->submenu);
    else if (e->id != 0 && !IsBuilt(e->id)) window->SetMenuItemEnabled(e->id, false);
  }
}

bool IsClick(uint16_t type, uint16_t id) { return type == PegSignalType(id, kSignalClicked); }

// The class of the drawing's pending, else current, mode; "-" for another.
const char* ModeClassName(GeomWindow* drawing) {
  TZWMode* mode = drawing->pendingMode.Get() != nullptr ? drawing->pendingMode.Get() : drawing->currentMode.Get();
  if (dynamic_cast<CreateLineMode*>(mode) != nullptr) return "CreateLineMode";
  if (dynamic_cast<CreateArcMode*>(mode) != nullptr) return "CreateArcMode";
  if (dynamic_cast<CreateEllipseMode*>(mode) != nullptr) return "CreateEllipseMode";
  if (dynamic_cast<CreateCentralConicMode*>(mode) != nullptr) return "CreateCentralConicMode";
  if (dynamic_cast<CreatePolygonMode*>(mode) != nullptr) return "CreatePolygonMode";
  if (dynamic_cast<CreateCircleMode*>(mode) != nullptr) return "CreateCircleMode";
  if (dynamic_cast<CreatePointMode*>(mode) != nullptr) return "CreatePointMode";
  if (dynamic_cast<SelectDeselectMode*>(mode) != nullptr) return "SelectDeselectMode";
  if (dynamic_cast<SelectObjectMode*>(mode) != nullptr) return "SelectObjectMode";
  if (dynamic_cast<GeometryDragPlusMode*>(mode) != nullptr) return "GeometryDragPlusMode";
  if (dynamic_cast<GeometryDragMode*>(mode) != nullptr) return "GeometryDragMode";
  if (dynamic_cast<CreateCurveTangentMode*>(mode) != nullptr) return "CreateCurveTangentMode";
  if (dynamic_cast<CreateTranslationMode*>(mode) != nullptr) return "CreateTranslationMode";
  if (dynamic_cast<GraphZoomBoxMode*>(mode) != nullptr) return "GraphZoomBoxMode";
  if (dynamic_cast<GraphPanMode*>(mode) != nullptr) return "GraphPanMode";
  if (dynamic_cast<GeometrySpecialShapeMode*>(mode) != nullptr) return "GeometrySpecialShapeMode";
  return "-";
}

}  // namespace

GeometryModuleWindow::GeometryModuleWindow(const PegRect& rect, QVMainFrame* frame, bool keepState)
    : QVModuleWindow(rect, nullptr, new GeometryDocument(), frame), noStateKeeping(keepState ? 0 : 1) {
  type_code = kGeometryWindowKind;
  drawingWindow_ = new GeometryDrawingWindow(client, this);
  auto* view = new GeometryView(&Drawing()->Objects());
  // A new drawing shows x from −5 to 5 about the origin, y at the same
  // scale.
  view->xRange = OBCDRange(ObcdFromInt(-5), ObcdFromInt(5));
  const OBCD halfHeight =
      ObcdDivideByInt(ObcdMultiply(ObcdFromInt(5), ObcdFromInt(client.Height())), client.Width());
  view->yRange = OBCDRange(ObcdNegate(halfHeight), halfHeight);
  drawingWindow_->SetGraph(view);
  drawingWindow_->ApplyAxesSetting();
  drawingWindow_->Invalidate();
  AddChild(drawingWindow_, false);
  InstallTransformHandler();
  RestoreToolMode();
}

GeometryModuleWindow::~GeometryModuleWindow() {
  DropOrphanToolbarControls();
  // The drawing may outlive the window (a notebook strip's).
  if (GeometryDocument* d = Drawing()) d->engine.SetListener(nullptr);
  QVMainFrame* frame = GetMainFrame();
  if (frame != nullptr && frame->UndoRecord() == static_cast<QVUndoThing*>(this)) frame->SetUndoRecord(nullptr);
}

void GeometryModuleWindow::Undo() {
  GeometryDocument& d = *Drawing();
  d.SwapUndo();
  d.NotifyChangedFrom(this);
  d.RebuildSelection();
  RefreshView();
  measurement.UpdateMeasurementKindButton();
  measurement.ShowSelectionValue(false);
  ShowSelectionStatus();
  d.NotifyChangedFrom(this);
}

void GeometryModuleWindow::OnDiscard() { Drawing()->SaveUndoPoint(); }

void GeometryModuleWindow::MakeCurrent() {
  QVMainFrame* frame = GetMainFrame();
  if (frame != nullptr && frame->UndoRecord() != static_cast<QVUndoThing*>(this)) QVUndoThing::MakeCurrent();
}

GeometryDocument* GeometryModuleWindow::Drawing() const { return static_cast<GeometryDocument*>(Document()); }

GeometryView* GeometryModuleWindow::View() const {
  return drawingWindow_ != nullptr ? static_cast<GeometryView*>(drawingWindow_->GetGraph()) : nullptr;
}

int32_t GeometryModuleWindow::HandleMessage(const PegMessage& message) {
  const uint16_t type = message.type;
  if (type == kMsgStartRun) {
    LoadModuleState();
    // The grid as the drawing keeps it, in the menu, the drawing and the
    // setup.
    viewCommands.SyncGridMenu(true);
    return 0;
  }
  int32_t result = 0;
  if (HandleTableMessage(message, &result)) return result;
  if (HandleFileCommand(type) || HandleEditCommand(message)) return 0;
  if (measurement.HandleMeasurementCommand(message)) return 0;
  // A tool chosen from a menu is the one its drop-down shows.
  if (const uint16_t id = PegSignalSource(type); id != 0 && IsClick(type, id)) ShowToolInDropDowns(id);
  if (viewCommands.HandleViewCommand(message)) return 0;
  if (IsClick(type, kPointTool)) {
    InstallCreationMode(new CreatePointMode(drawingWindow_, this));
    return 0;
  }
  for (uint32_t kind = 0; kind <= 2; ++kind) {
    if (IsClick(type, static_cast<uint16_t>(kConicTools + kind))) {
      InstallCreationMode(new CreateCentralConicMode(drawingWindow_, this, kind));
      return 0;
    }
  }
  if (IsClick(type, kEllipseTool)) {
    InstallCreationMode(new CreateEllipseMode(drawingWindow_, this));
    return 0;
  }
  if (IsClick(type, kPolygonTool)) {
    InstallCreationMode(new CreatePolygonMode(drawingWindow_, this));
    return 0;
  }
  if (IsClick(type, kArcTool)) {
    InstallCreationMode(new CreateArcMode(drawingWindow_, this));
    return 0;
  }
  if (IsClick(type, kCircleTool)) {
    InstallCreationMode(new CreateCircleMode(drawingWindow_, this));
    return 0;
  }
  for (const auto& tool : kLineTools) {
    if (IsClick(type, tool.command)) {
      InstallCreationMode(new CreateLineMode(drawingWindow_, this, tool.typeCode));
      return 0;
    }
  }
  if (HandleSpecialShapeCommand(type)) return 0;
  if (HandleDrawingCommand(type)) return 0;
  if (HandleAnimationCommand(type)) return 0;
  if (HandleAnimationUiCommand(type)) return 0;
  if (HandleSliderCommand(type)) return 0;
  if (IsClick(type, kSelectTool)) {
    currentTool = kSelectTool;
    ClearStatusField1();
    RestoreToolMode();
    return 0;
  }
  if (type == kMsgClose) {
    const int32_t code = SaveModuleState();
    shell::SetExitSaveError(static_cast<uint32_t>(code));
    // Saved at a close: not again while the window is taken down.
    if (code == 0) stateSaveBlocked = 1;
  }
  return QVModuleWindow::HandleMessage(message);
}

void GeometryModuleWindow::WriteDocument(QVWriteFile& file) {
  GeometryDocument& d = *Drawing();
  viewCommands.KeepViewRect();
  d.writeChildren = 0;
  d.Write(file);
  d.writeChildren = 1;
}

int32_t GeometryModuleWindow::SaveModuleState() {
  if (keptStateUnread != 0) return Drawing()->changedByUser != 0 ? kKeptDocumentUnsavedCode : 0;
  if (noStateKeeping != 0 || stateSaveBlocked != 0) return 0;
  QVWriteMCSFile file(kStateItemName, kStateFolderName, kStateItemType);
  WriteItem(file);
  return file.GetError();
}

void GeometryModuleWindow::WriteItem(QVWriteFile& file) {
  // The first pass sizes the item, the second fills it.
  WriteDocument(file);
  file.Open();
  if (file.IsWriterOpen()) {
    WriteDocument(file);
    file.CloseItem();
  }
}

void GeometryModuleWindow::OpenFromReader(QVReadFile& file) {
  RegisterFactories(file);
  if (file.IsOk() != 0 && file.ItemExists() != 0 && file.ReadU32() == GeometryDocument::kTypeId && file.IsOk() != 0) {
    // The drawing is read beside the present one, which stays when the
    // read fails.
    QVDocumentRef present(Drawing());
    auto* read = new GeometryDocument();
    QVDocumentRef hold(read);
    read->Read(file);
    if (file.IsOk() != 0) {
      EndGesture();
      // The setup's own format, kept while the window shows a drawing.
      read->savedFormatValid = Drawing()->savedFormatValid;
      std::copy(std::begin(Drawing()->savedFormat), std::end(Drawing()->savedFormat), std::begin(read->savedFormat));
      Drawing()->engine.SetListener(nullptr);
      SetDocument(read);
      CreateView();
      read->RebuildSelection();
      RefreshView();
      ShowSelectionStatus();
      UpdateEditMenu();
      TellFrameOfReader(file);
      return;
    }
  }
  CreateView();
  TellFrameOfReader(file);
}

void GeometryModuleWindow::TellFrameOfReader(QVReadFile& file) {
  // The frame hands the reader on to the other views of the drawing.
  QVMainFrame* frame = Frame();
  if (frame == nullptr) return;
  PegMessage report(kMsgForwardToOtherViews, frame, this);
  report.SetPointer(&file);
  frame->HandleMessage(report);
}



void GeometryModuleWindow::LoadModuleState() {
  if (noStateKeeping != 0) return;
  const char* pendingFolder = PegGetPendingFileFirst();
  const char* pendingItem = PegGetPendingFileSecond();
  if (pendingFolder != nullptr && pendingItem != nullptr) {
    QVReadMCSFile file(pendingItem, pendingFolder, kStateItemType);
    PegSetPendingFile(nullptr, nullptr);
    if (file.IsOk() && file.ItemExists() != 0) OpenFromReader(file);
    return;
  }
  // A kept drawing that could not be read, or that was read, is not tried
  // again at the next start of the message loop (a box's loop starts it
  // too).
  if (stateSaveBlocked != 0 || keptStateRead != 0 || McsItemExists(kStateFolderName, kStateItemName) == 0) return;
  // The rename copies the item: without room for the copy the drawing stays
  // kept under its own name, unread and never saved over.
  if (IsNoRoomCode(McsRenameItem(kStateFolderName, kStateItemName, kStateLoadName))) {
    QVReadMCSFile kept(kStateItemName, kStateFolderName, kStateItemType);
    KeepUnreadState(kept);
    return;
  }
  bool read = false;
  {
    QVReadMCSFile file(kStateLoadName, kStateFolderName, kStateItemType);
    if (file.ItemExists() != 0) OpenFromReader(file);
    read = file.IsOk() != 0;
  }
  // A drawing read goes back under its own name and stays kept until the
  // drawing that replaces it is written at close, so that leaving without
  // saving (no room for the new one) keeps the last one saved; a damaged
  // one is consumed.
  McsUnlockItem(kStateFolderName, kStateLoadName);
  if (read && McsRenameItem(kStateFolderName, kStateLoadName, kStateItemName) == kMcsOk) {
    keptStateRead = 1;
    return;
  }
  McsDeleteItem(kStateFolderName, kStateLoadName);
}

void GeometryModuleWindow::KeepUnreadState(QVReadFile& file) {
  stateSaveBlocked = 1;
  keptStateUnread = 1;
  Drawing()->changedByUser = 0;
  TellKeptDocumentNoRoom(file);
}

void GeometryModuleWindow::Resize(const PegRect& rect) {
  QVModuleWindow::Resize(rect);
  if (drawingWindow_ != nullptr) drawingWindow_->Resize(client);
}

void GeometryModuleWindow::FillStatusBar(PegStatusBar* bar) { QVModuleWindow::FillStatusBar(bar); }

QVDropDownButton* GeometryModuleWindow::MakeViewDropDown(PegRect& rect) {
  return MakeToolDropDown(rect, DropDownItems(kViewTools));
}

QVDropDownButton* GeometryModuleWindow::MakeDrawDropDown(PegRect& rect) {
  return MakeToolDropDown(rect, DropDownItems(kDrawTools));
}

QVDropDownButton* GeometryModuleWindow::MakeConstructDropDown(PegRect& rect) {
  return MakeToolDropDown(rect, DropDownItems(kConstructTools));
}

QVDropDownButton* GeometryModuleWindow::MakePolygonDropDown(PegRect& rect) {
  return MakeToolDropDown(rect, DropDownItems(kPolygonTools));
}

PegThing* GeometryModuleWindow::CreateToolbar() {
  const PegRect rect = Frame() != nullptr ? Frame()->ToolbarRect() : PegRect::Make(0, 28, 320, 63);
  auto* bar = new QVPanelGroupTabWindow(rect);
  // Its panel signals (second panel shown 9, first 10) reach the window.
  bar->id = kToolbarId;
  return bar;
}

void GeometryModuleWindow::FillToolbar() {
  PegThing* toolbar = Toolbar();
  if (toolbar == nullptr || (viewDropDown != nullptr && toolbar->IsAncestorOf(viewDropDown))) return;
  PegRect rect = GetToolbarButtonRect();
  viewDropDown = MakeViewDropDown(rect);
  rect = GetToolbarButtonRect();
  drawDropDown = MakeDrawDropDown(rect);
  rect = GetToolbarButtonRect();
  polygonDropDown = MakePolygonDropDown(rect);
  rect = GetToolbarButtonRect();
  constructDropDown = MakeConstructDropDown(rect);
  axesButton = new PegBitmapButton(GetToolbarButtonRect(), ToolbarLabelPicture("AXES"), kToggleAxesCommand,
                                   kToolbarButtonStyle, kToolbarButtonType, true);
  for (PegThing* button : {static_cast<PegThing*>(viewDropDown), static_cast<PegThing*>(drawDropDown),
                           static_cast<PegThing*>(polygonDropDown), static_cast<PegThing*>(constructDropDown),
                           static_cast<PegThing*>(axesButton)})
    AppendToToolbar(toolbar, button);
  measurement.AddMeasurementBox(measurement.MeasurementRow());
  // The new toolbar's kind button for the selection there is.
  measurement.SelectionRebuilt();
  UpdateTableButton();
}

void GeometryModuleWindow::DetachFromFrame() {
  DropOrphanToolbarControls();
  QVModuleWindow::DetachFromFrame();
  // The toolbar went with the frame's bars.
  viewDropDown = drawDropDown = constructDropDown = polygonDropDown = nullptr;
  axesButton = nullptr;
  tableButton = nullptr;
  measurement.ForgetMeasurementBox();
  Drawing()->RestoreSetupFormat();
}

const PegMenuDescription* GeometryModuleWindow::GetMenuDescription() { return kGeometryMenusDescription; }

void GeometryModuleWindow::SetupToolbar() {
  QVModuleWindow::SetupToolbar();
  // While the window is active the setup holds the drawing's format.
  Drawing()->SnapshotSetupFormat(false);
  Drawing()->StoreFormatToSetup();
  DisableUnbuilt(this, kGeometryMenusDescription);
  for (uint32_t mode = 1; mode <= 3; ++mode) MarkMenuItem(kGridCommands[mode - 1], Drawing()->gridMode == mode);
  // The items the selection governs, by its rules.
  UpdateEditMenu();
}

OBCD GeometryModuleWindow::PickTolerance() const {
  const OBCDRect& r = drawingWindow_->World()->worldRect;
  return ObcdDivideByInt(ObcdMultiply(ObcdFromInt(kSnapRadius), ObcdMinus(r.xmax, r.xmin)),
                         drawingWindow_->client.Width());
}

OBCD GeometryModuleWindow::SnapTolerance() const {
  const OBCDRect& r = drawingWindow_->World()->worldRect;
  return ObcdDivideByInt(ObcdMinus(r.xmax, r.xmin), 2 * drawingWindow_->client.Width());
}

void GeometryModuleWindow::PrepareCreateTool() {
  shell::BusyBegin();
  ClearStatusField1();
  StopAnimation();
  // A new figure starts with nothing selected.
  DeselectAll();
  RedrawDrawing();
  CloseSlider();
}

void GeometryModuleWindow::InstallCreationMode(TZWMode* mode) {
  PrepareCreateTool();
  EndGesture();
  drawingWindow_->SetMode(mode);
  // The tool moved the focus to the drawing: its focus gain refreshes nothing.
  skipFocusRefresh = 1;
}

void GeometryModuleWindow::EndGesture() {
  TZWModeRef hold;
  drawingWindow_->TakePendingMode(hold);
  if (auto* gesture = dynamic_cast<SnappablePointMode*>(hold.Get())) gesture->DropGesture();
  ClearSnapHighlight();
}

bool GeometryModuleWindow::UpdateSnapTarget(const QVPoint& at) {
  if (drawingWindow_->World() == nullptr) return false;
  gobject* first = nullptr;
  gobject* second = nullptr;
  const int32_t found = Drawing()->FindSnapCandidates(WorldPoint(at), PickTolerance(), &first, &second);
  if (found != geomsel::kPickTwo) second = nullptr;
  if (found != geomsel::kPickOne && found != geomsel::kPickPoint && found != geomsel::kPickTwo) first = nullptr;
  if (first == snapCandidates[0] && second == snapCandidates[1]) return false;
  ClearSnapHighlight();
  snapCandidates[0] = first;
  snapCandidates[1] = second;
  for (gobject* o : snapCandidates)
    if (o != nullptr) o->displayFlags |= gdisplay::kHighlight;
  return true;
}

bool GeometryModuleWindow::ClearSnapHighlight() {
  bool changed = false;
  const gob_list& objects = Drawing()->Objects();
  for (gobject*& o : snapCandidates) {
    // An object that left the drawing meanwhile is not touched.
    if (o != nullptr && objects.Contains(o)) o->displayFlags &= static_cast<uint16_t>(~gdisplay::kHighlight);
    changed = changed || o != nullptr;
    o = nullptr;
  }
  return changed;
}

void GeometryModuleWindow::RedrawDrawing() {
  drawingWindow_->Invalidate();
  drawingWindow_->Draw();
}

OBCDPoint GeometryModuleWindow::WorldPoint(const QVPoint& p) const {
  // The modes' points are in the drawing window's client coordinates.
  const PegRect& c = drawingWindow_->client;
  return drawingWindow_->World()->ScreenToWorld(QVPoint(QVClamp16(p.x + c.left), QVClamp16(p.y + c.top)));
}

void GeometryModuleWindow::CreatePointAt(const QVPoint& at) {
  if (drawingWindow_->World() == nullptr) return;
  Drawing()->CreatePointAt(WorldPoint(at), PickTolerance(), SnapTolerance());
  FinishEdit();
}

void GeometryModuleWindow::CreateArcFromPoints(const QVPoint& centre, const QVPoint& start, const QVPoint& end) {
  if (drawingWindow_->World() == nullptr) return;
  Drawing()->MakeArcThrough(WorldPoint(centre), WorldPoint(start), WorldPoint(end), PickTolerance(), SnapTolerance());
  FinishEdit();
}

void GeometryModuleWindow::CreateEllipseFromPoints(const QVPoint& centre, const QVPoint& vertex,
                                                   const QVPoint& third) {
  if (drawingWindow_->World() == nullptr) return;
  Drawing()->MakeEllipseThrough(WorldPoint(centre), WorldPoint(vertex), WorldPoint(third), PickTolerance(),
                                SnapTolerance());
  FinishEdit();
}

QVPoint GeometryModuleWindow::WindowPointAt(const OBCDPoint& p) const {
  const QVPoint shown = drawingWindow_->World()->WorldToScreen(p);
  const PegRect& c = drawingWindow_->client;
  return QVPoint(QVClamp16(shown.x - c.left), QVClamp16(shown.y - c.top));
}

void GeometryModuleWindow::CreateCentralConicFromPoints(const QVPoint& first, const QVPoint& second,
                                                        const QVPoint& third, uint32_t kind) {
  if (drawingWindow_->World() == nullptr) return;
  GeometryDocument& d = *Drawing();
  const OBCDPoint a = WorldPoint(first), b = WorldPoint(second), c = WorldPoint(third);
  if (kind == 2) d.MakeParabolaThrough(a, b, c, PickTolerance(), SnapTolerance());
  else d.MakeCentralConicThrough(a, b, c, kind, PickTolerance(), SnapTolerance());
  FinishEdit();
}

void GeometryModuleWindow::CreateCircleFromPoints(const QVPoint& centre, const QVPoint& rim) {
  if (drawingWindow_->World() == nullptr) return;
  Drawing()->MakeCircleThrough(WorldPoint(centre), WorldPoint(rim), PickTolerance(), SnapTolerance());
  FinishEdit();
}

gobject* GeometryModuleWindow::CreateTwoPointObject(const QVPoint& first, const QVPoint& second, uint32_t typeCode) {
  if (drawingWindow_->World() == nullptr) return nullptr;
  GeometryDocument& d = *Drawing();
  const OBCDPoint a = WorldPoint(first);
  const OBCDPoint b = WorldPoint(second);
  const OBCD pick = PickTolerance();
  const OBCD snap = SnapTolerance();
  gobject* made = nullptr;
  switch (typeCode) {
    case 6: made = d.MakeLineThrough(a, b, pick, snap); break;
    case 11: made = d.MakeRayBetween(a, b, pick, snap); break;
    case 13: made = d.MakeVectorBetween(a, b, pick, snap); break;
    default: made = d.MakeSegmentBetween(a, b, pick, snap); break;
  }
  FinishEdit();
  return made;
}

QVPoint GeometryModuleWindow::WindowPointOf(const gpoint* point) const { return WindowPointAt(point->Position()); }

void GeometryModuleWindow::ClearPointerStatus() { ClearStatusField1(); }

void GeometryModuleWindow::ShowPointerStatus(const QVPoint& at) {
  PegStatusBar* bar = StatusBar();
  if (bar == nullptr || drawingWindow_->World() == nullptr) return;
  gobject* first = nullptr;
  gobject* second = nullptr;
  const OBCDPoint place = WorldPoint(at);
  const int32_t found = Drawing()->FindSnapCandidates(place, PickTolerance(), &first, &second);
  std::string text;
  if (found == geomsel::kPickTwo) {
    text = shell::MessageTextOr(kSnapToIntersectionMessage, "Snap to Intersection");
  } else if (found == geomsel::kPickOne || found == geomsel::kPickPoint) {
    text = std::string(shell::MessageTextOr(kSnapToMessage, "Snap to")) + " " + first->GetName().Text();
  } else {
    // Where a point made here would go, as the grid puts it.
    const OBCDPoint snapped = Drawing()->SnapPosition(place, SnapTolerance());
    char x[kObcdTextSize] = {}, y[kObcdTextSize] = {};
    ObcdFormatRounded(snapped.x, x, kStatusDigits);
    ObcdFormatRounded(snapped.y, y, kStatusDigits);
    text = std::string("(") + x + ", " + y + ")";
  }
  bar->SetFieldText(1, text.c_str());
}

void GeometryModuleWindow::ClearStatusField1() {
  if (PegStatusBar* bar = StatusBar()) bar->SetFieldText(1, "");
}

void GeometryModuleWindow::ShowToolInDropDowns(uint16_t id) {
  for (QVDropDownButton* drop : {viewDropDown, drawDropDown, polygonDropDown, constructDropDown}) {
    if (drop == nullptr) continue;
    for (int32_t i = 0; i <= drop->LastIndex(); ++i)
      if (drop->Items()[i].id == id && i != drop->CurrentIndex()) drop->SelectItem(i);
  }
}

void GeometryModuleWindow::SelectTool(uint16_t tool) {
  // The tool that stays is the one the tools' drop-down shows again (a
  // one-shot command, Zoom In from the menu, showed its own meanwhile).
  ShowToolInDropDowns(tool);
  EndGesture();
  if (tool == 2112) drawingWindow_->SetMode(new SelectDeselectMode(drawingWindow_, this));
  else drawingWindow_->SetMode(new SelectObjectMode(drawingWindow_, this, tool == kSelectPlusTool));
}

void GeometryModuleWindow::RestoreToolMode() { SelectTool(currentTool); }






void GeometryModuleWindow::FinishEdit() {
  RefreshView();
  MakeCurrent();
}

void GeometryModuleWindow::RefreshView() {
  // An edit that took an undo point makes this window's Undo the one the
  // frame runs, whatever held it before: a drawing read from memory holds
  // none until then, and its first edit (a drag, a transformation) must
  // come undone as in a drawing made in the session.
  if (GeometryDocument* d = Drawing(); d != nullptr && d->undoPoints != undoPointsSeen_) {
    undoPointsSeen_ = d->undoPoints;
    QVMainFrame* frame = GetMainFrame();
    if (frame != nullptr && frame->UndoRecord() != static_cast<QVUndoThing*>(this)) QVUndoThing::MakeCurrent();
  }
  shell::BusyBegin();
  drawingWindow_->Invalidate();
  drawingWindow_->Draw();
  shell::TestAndClearChangeFlag(kGeometryWindowKind);
  UpdateEditMenu();
}



GeometryAplWindow::GeometryAplWindow(const PegRect& rect) : QVMainFrame(rect) {
  window_ = new GeometryModuleWindow(QVMainFrame::ModuleArea(), this);
  ShowPrimaryWindow(window_, false);
  SetBaseWindow(window_);
}

void LaunchGeometryApplication(PegPresentationManager* manager) {
  // Typed numbers (View Window, the measurement box) are read by the
  // algebra kernel.
  shell::StartAlgebraKernel();
  auto* frame = new GeometryAplWindow(PegRect::Make(0, 0, platform::LcdWidth() - 1, platform::LcdHeight() - 1));
  manager->AddChild(frame, false);
  // The frame opened a drawing bracket; the window is shown now.
  if (PegScreen* screen = PegGetScreen()) screen->EndDraw();
  manager->SetFocus(frame->Window()->DrawingWindow());
  // The kept drawing comes back once the window is up.
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->Push(PegMessage(kMsgStartRun, frame->Window()));
}

namespace {

// A notebook's geometry strip: the window on the strip's own drawing,
// which the notebook keeps in its stream (no "GSave").
QVModuleWindow* CreateGeometryStripWindow(uint16_t, const PegRect& rect, QVMainFrame* frame, QVDocument* document) {
  auto* drawing = dynamic_cast<GeometryDocument*>(document);
  if (drawing == nullptr) return nullptr;
  auto* window = new GeometryModuleWindow(rect, frame, false);
  window->SetDocument(drawing);
  window->CreateView();
  drawing->RebuildSelection();
  return window;
}

QVSequenceableObject* MakeGeometryDocument() { return new GeometryDocument(); }
QVSequenceableObject* MakeGeometryHotLinkClient() { return new QVHotLinkGeometryClient(); }

}  // namespace

void RegisterGeometryApplication() {
  shell::RegisterApplication(kGeometryApplicationIndex, LaunchGeometryApplication);
  shell::RegisterStripDocumentWindow(kGeometryWindowKind, CreateGeometryStripWindow);
  RegisterStreamObjectMaker(GeometryDocument::kTypeId, MakeGeometryDocument);
  RegisterStreamObjectMaker(kHotLinkGeometryClientCode, MakeGeometryHotLinkClient);
  shell::RegisterModuleWindow(kGeometryWindowKind, CreateGeometryWindow);
  RegisterWindowDump(kGeometryWindowKind, DumpGeometryWindow);
  RegisterWindowDump(EditAnimationWindow::kWindowKind, DumpEditAnimationWindow);
  RegisterWindowDump(GeomTableModuleWindow::kWindowKind, DumpGeomTableWindow);
}

bool DumpGeometryWindow(std::FILE* out) {
  GeometryModuleWindow* window = ActiveGeometryWindow();
  if (window == nullptr || PopupCoversFrame()) return false;
  GeometryDocument& d = *window->Drawing();
  const char* mode = ModeClassName(window->DrawingWindow());
  std::fprintf(out, "geometry tool=%u mode=%s axes=%u grid=%u\n", window->currentTool, mode, d.axesMode, d.gridMode);
  if (window->dialogOpen != 0) std::fprintf(out, "dialog open\n");
  if (TZWorldWindow* world = window->DrawingWindow()->World()) {
    const OBCDRect& r = world->worldRect;
    std::fprintf(out, "view x %s %s y %s %s\n", NumberText(r.xmin).c_str(), NumberText(r.xmax).c_str(),
                 NumberText(r.ymin).c_str(), NumberText(r.ymax).c_str());
  }
  const char* status = "";
  if (PegStatusBar* bar = window->StatusBar())
    if (PegPrompt* field = bar->FindField(1)) status = field->DataGet();
  std::fprintf(out, "status %s\n", status != nullptr ? status : "");
  if (GeometrySelection* s = d.selection.Get(); s != nullptr && window->measurement.Box() != nullptr)
    std::fprintf(out, "measure %d %d %s\n", static_cast<int>(s->valueIndex), window->measurement.MeasurementLocked() ? 1 : 0,
                 Utf8FromCalcText(window->measurement.MeasurementBoxText().Text()).c_str());
  // The part of the box's text its width shows, when that is not all of it.
  if (GMExpressionString* box = window->measurement.Box(); box != nullptr && d.selection.Get() != nullptr) {
    const std::string text = box->DataGet() != nullptr ? box->DataGet() : "";
    const int16_t first = box->FirstVisible();
    const int16_t last = box->LastVisibleIndex(first);
    if (!text.empty() && (first > 0 || last + 1 < static_cast<int>(text.size())) && first >= 0 && last >= first)
      std::fprintf(out, "shown %s\n", Utf8FromCalcText(text.substr(first, last - first + 1).c_str()).c_str());
  }
  for (const GMTextKey* key : window->measurement.textKeys)
    std::fprintf(out, "textkey %d %d %s\n", key->outer.left, key->outer.top, key->InsertText);
  for (gobject* o : ListedObjects(d)) std::fprintf(out, "%s\n", ObjectLine(d, o).c_str());
  // The command each toolbar drop-down shows: tools, basic objects,
  // special polygons, constructions.
  if (window->viewDropDown != nullptr)
    std::fprintf(out, "toolbar %u %u %u %u\n", window->viewDropDown->CurrentId(), window->drawDropDown->CurrentId(),
                 window->polygonDropDown->CurrentId(), window->constructDropDown->CurrentId());
  // Which of the toolbar's panels are on the screen: the tools (first), the
  // measurement box (second) or both side by side.
  if (auto* panels = dynamic_cast<const QVTabbedWindow*>(window->Toolbar())) {
    const bool first = panels->FirstPanel() != nullptr && panels->FirstPanel()->parent == panels;
    const bool second = panels->SecondPanel() != nullptr && panels->SecondPanel()->parent == panels;
    if (first || second) std::fprintf(out, "panels %s\n", first && second ? "both" : first ? "first" : "second");
  }
  // The measurement slider's row while its bar is shown.
  const auto* bar = dynamic_cast<const QVFloatSliderWindowMain*>(window->sliderBar);
  if (bar != nullptr && bar->IsShown()) bar->DumpRows(out);
  return true;
}

}  // namespace geomapp

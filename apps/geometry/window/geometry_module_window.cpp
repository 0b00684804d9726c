#include "apps/geometry/window/geometry_module_window.h"

#include <string>

#include "apps/geometry/document/geometry_document.h"
#include "apps/geometry/view/geometry_view.h"
#include "apps/geometry/window/generated/geometry_menus.h"
#include "apps/geometry/window/geometry_object_lines.h"
#include "framework/qv_geometry.h"
#include "framework/window_dumps.h"
#include "guikit/core/destroy_processing.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/peg_message.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "guikit/widgets/windows/status_bar.h"
#include "numbers/obcd_values.h"
#include "platform/host_display.h"
#include "storage/memory/local_levels.h"
#include "storage/memory/main_memory.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"
#include "system/messages.h"
#include "plot/framework/geom_window.h"
#include "plot/framework/tz_world_window.h"
#include "system/applications.h"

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

// The commands built so far; every other menu item is shown disabled.
constexpr uint16_t kBuiltCommands[] = {2114, 900, 901, 2016, 2142, 2143, 2144, 2047, 2049, 2050, 2051};

// The tools that draw between two taps: Infinite Line, Line Segment, Ray,
// Vector.
struct LineTool {
  uint16_t command;
  uint32_t typeCode;
};
constexpr LineTool kLineTools[] = {{2047, 6}, {2049, 10}, {2051, 11}, {2050, 13}};
constexpr int32_t kSnapRadius = 6;
constexpr uint16_t kGridCommands[] = {2143, 2144, 2142};  // modes 1, 2, 3

bool IsBuilt(uint16_t id) {
  for (uint16_t built : kBuiltCommands)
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

// A radio item of a menu signals that it was turned on.
constexpr uint8_t kSignalRadioOn = 11;

bool IsRadioChoice(uint16_t type, uint16_t id) {
  return IsClick(type, id) || type == PegSignalType(id, kSignalRadioOn);
}

}  // namespace

GeometryModuleWindow::GeometryModuleWindow(const PegRect& rect, QVMainFrame* frame, bool keepState)
    : QVModuleWindow(rect, nullptr, new GeometryDocument(), frame), noStateKeeping(keepState ? 0 : 1) {
  type_code = kGeometryWindowKind;
  drawingWindow_ = new GeomWindow(client, true, 0);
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
}

GeometryDocument* GeometryModuleWindow::Drawing() const { return static_cast<GeometryDocument*>(Document()); }

GeometryView* GeometryModuleWindow::View() const {
  return drawingWindow_ != nullptr ? static_cast<GeometryView*>(drawingWindow_->GetGraph()) : nullptr;
}

int32_t GeometryModuleWindow::HandleMessage(const PegMessage& message) {
  const uint16_t type = message.type;
  if (type == kMsgStartRun) {
    LoadModuleState();
    return 0;
  }
  for (uint32_t mode = 1; mode <= 3; ++mode) {
    if (IsRadioChoice(type, kGridCommands[mode - 1])) {
      SetGridMode(mode);
      return 0;
    }
  }
  if (IsClick(type, 2016)) {
    ToggleAxes();
    return 0;
  }
  if (IsClick(type, 900) || IsClick(type, 901)) {
    drawingWindow_->Zoom(IsClick(type, 900) ? -1 : 1);
    return 0;
  }
  for (const auto& tool : kLineTools) {
    if (IsClick(type, tool.command)) {
      PrepareCreateTool(tool.typeCode);
      return 0;
    }
  }
  if (IsClick(type, kSelectTool)) {
    currentTool = kSelectTool;
    return 0;
  }
  if (type == kMsgClose || type == kMsgCloseRequest || type == kMsgPause) {
    const int32_t code = SaveModuleState();
    shell::SetExitSaveError(static_cast<uint32_t>(code));
    // Saved at a close: not again while the window is taken down.
    if (code == 0 && type != kMsgPause) stateSaveBlocked = 1;
  }
  return QVModuleWindow::HandleMessage(message);
}

void GeometryModuleWindow::WriteDocument(QVWriteFile& file) {
  GeometryDocument& d = *Drawing();
  if (TZWorldWindow* world = drawingWindow_->World()) d.SetViewRect(world->worldRect);
  d.writeChildren = 0;
  d.Write(file);
  d.writeChildren = 1;
}

int32_t GeometryModuleWindow::SaveModuleState() {
  if (noStateKeeping != 0 || stateSaveBlocked != 0) return 0;
  QVWriteMCSFile file(kStateItemName, kStateFolderName, kStateItemType);
  WriteDocument(file);
  file.Open();
  if (file.IsWriterOpen()) {
    WriteDocument(file);
    file.CloseItem();
  }
  return file.GetError();
}

void GeometryModuleWindow::OpenFromReader(QVReadFile& file) {
  if (file.ReadU32() != GeometryDocument::kTypeId || !file.IsOk()) return;
  GeometryDocument& d = *Drawing();
  d.Read(file);
  if (GeometryView* view = View()) {
    OBCDRect r;
    d.GetViewRect(&r);
    if (r.valid != 0 && ObcdLess(r.xmin, r.xmax) != 0 && ObcdLess(r.ymin, r.ymax) != 0) {
      view->xRange = OBCDRange(r.xmin, r.xmax);
      view->yRange = OBCDRange(r.ymin, r.ymax);
    }
  }
  // The drawing's axes and grid as it kept them.
  drawingWindow_->axesSetting = d.axesMode;
  drawingWindow_->ApplyAxesSetting();
  SetGridMode(d.gridMode);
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
  if (McsItemExists(kStateFolderName, kStateItemName) == 0) return;
  McsRenameItem(kStateFolderName, kStateItemName, kStateLoadName);
  QVReadMCSFile file(kStateLoadName, kStateFolderName, kStateItemType);
  if (file.ItemExists() != 0) OpenFromReader(file);
  file.DeleteItem();
}

void GeometryModuleWindow::Resize(const PegRect& rect) {
  QVModuleWindow::Resize(rect);
  if (drawingWindow_ != nullptr) drawingWindow_->Resize(client);
}

void GeometryModuleWindow::FillStatusBar(PegStatusBar* bar) { QVModuleWindow::FillStatusBar(bar); }

void GeometryModuleWindow::DetachFromFrame() {
  QVModuleWindow::DetachFromFrame();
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

void GeometryModuleWindow::PrepareCreateTool(uint32_t typeCode) {
  drawingWindow_->SetMode(new CreateLineMode(drawingWindow_, this, typeCode));
}

void GeometryModuleWindow::CreateTwoPointObject(const QVPoint& first, const QVPoint& second, uint32_t typeCode) {
  TZWorldWindow* world = drawingWindow_->World();
  if (world == nullptr) return;
  GeometryDocument& d = *Drawing();
  // The modes' points are in the drawing window's client coordinates.
  const PegRect& c = drawingWindow_->client;
  auto onScreen = [&c](const QVPoint& p) { return QVPoint(QVClamp16(p.x + c.left), QVClamp16(p.y + c.top)); };
  const OBCDPoint a = world->ScreenToWorld(onScreen(first));
  const OBCDPoint b = world->ScreenToWorld(onScreen(second));
  const OBCD pick = PickTolerance();
  const OBCD snap = SnapTolerance();
  switch (typeCode) {
    case 6: d.MakeLineThrough(a, b, pick, snap); break;
    case 11: d.MakeRayBetween(a, b, pick, snap); break;
    case 13: d.MakeVectorBetween(a, b, pick, snap); break;
    default: d.MakeSegmentBetween(a, b, pick, snap); break;
  }
  RefreshView();
}

void GeometryModuleWindow::ClearPointerStatus() {
  if (PegStatusBar* bar = StatusBar()) bar->SetFieldText(1, "");
}

void GeometryModuleWindow::RefreshView() {
  drawingWindow_->Invalidate();
  drawingWindow_->Draw();
}

void GeometryModuleWindow::SetGridMode(uint32_t mode) {
  GeometryDocument& d = *Drawing();
  d.SetGridMode(mode);
  // The drawing's grid is the one the setup's Grid field asks for.
  d.SnapshotSetupFormat(false);
  d.StoreFormatToSetup();
  for (uint32_t m = 1; m <= 3; ++m) MarkMenuItem(kGridCommands[m - 1], m == mode);
  RefreshView();
}

void GeometryModuleWindow::ToggleAxes() {
  GeometryDocument& d = *Drawing();
  const uint32_t next = (d.ViewAxesSetting() + 1) % 5;
  d.axesMode = next;
  drawingWindow_->axesSetting = next;
  drawingWindow_->ApplyAxesSetting();
  // The settings past the two of the axes alone carry a grid with them.
  if (next == 4) SetGridMode(3);
  else if (next == 3) SetGridMode(1);
  else if (next == 0) SetGridMode(2);
  else RefreshView();
  d.StoreAxesToSetup();
}

GeometryAplWindow::GeometryAplWindow(const PegRect& rect) : QVMainFrame(rect) {
  window_ = new GeometryModuleWindow(QVMainFrame::ModuleArea(), this);
  ShowPrimaryWindow(window_, false);
  SetBaseWindow(window_);
}

void LaunchGeometryApplication(PegPresentationManager* manager) {
  auto* frame = new GeometryAplWindow(PegRect::Make(0, 0, platform::LcdWidth() - 1, platform::LcdHeight() - 1));
  manager->AddChild(frame, false);
  // The frame opened a drawing bracket; the window is shown now.
  if (PegScreen* screen = PegGetScreen()) screen->EndDraw();
  manager->SetFocus(frame->Window()->DrawingWindow());
  // The kept drawing comes back once the window is up.
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->Push(PegMessage(kMsgStartRun, frame->Window()));
}

void RegisterGeometryApplication() {
  shell::RegisterApplication(kGeometryApplicationIndex, LaunchGeometryApplication);
  shell::RegisterModuleWindow(kGeometryWindowId, CreateGeometryWindow);
  RegisterWindowDump(kGeometryWindowKind, DumpGeometryWindow);
}

bool DumpGeometryWindow(std::FILE* out) {
  GeometryModuleWindow* window = ActiveGeometryWindow();
  if (window == nullptr || PopupCoversFrame()) return false;
  GeometryDocument& d = *window->Drawing();
  const char* mode = "-";
  if (dynamic_cast<CreateLineMode*>(window->DrawingWindow()->currentMode.Get()) != nullptr) mode = "CreateLineMode";
  std::fprintf(out, "geometry tool=%u mode=%s axes=%u grid=%u\n", window->currentTool, mode, d.axesMode, d.gridMode);
  if (TZWorldWindow* world = window->DrawingWindow()->World()) {
    const OBCDRect& r = world->worldRect;
    std::fprintf(out, "view x %s %s y %s %s\n", NumberText(r.xmin).c_str(), NumberText(r.xmax).c_str(),
                 NumberText(r.ymin).c_str(), NumberText(r.ymax).c_str());
  }
  const char* status = "";
  if (PegStatusBar* bar = window->StatusBar())
    if (PegPrompt* field = bar->FindField(1)) status = field->DataGet();
  std::fprintf(out, "status %s\n", status != nullptr ? status : "");
  for (gobject* o : ListedObjects(d)) std::fprintf(out, "%s\n", ObjectLine(d, o).c_str());
  return true;
}

}  // namespace geomapp

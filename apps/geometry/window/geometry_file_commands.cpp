// The Geometry window's File menu: New, Clear All, Open and Save of
// drawings kept as main-memory items of type 84, and how a document is
// shown (ClearAll, CreateView).
#include <cstdint>
#include <cstring>
#include <string>

#include "algebra/core/entries/program/program_services.h"
#include "apps/geometry/document/geometry_document.h"
#include "apps/geometry/view/geometry_view.h"
#include "apps/geometry/window/geometry_module_window.h"
#include "framework/dialogs/files_screen.h"
#include "framework/qv_main_frame.h"
#include "framework/qv_module_window.h"
#include "geometry/math/obcd_transform.h"
#include "geometry/objects/application_services.h"
#include "guikit/core/peg_message.h"
#include "numbers/obcd_values.h"
#include "plot/framework/geom_window.h"
#include "plot/framework/tz_world_window.h"
#include "plot/sliders/slider_records.h"
#include "storage/hooks/exchange_export.h"
#include "storage/memory/main_memory.h"
#include "storage/objects/qv_string.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"
#include "system/busy_state.h"
#include "system/messages.h"
#include "system/system_settings.h"

namespace geomapp {
namespace {

// These ids are compared as clicked signals through IsFileClick, not as bare message types.
constexpr uint16_t kNewCommand = 1039;
constexpr uint16_t kOpenCommand = 1040;
constexpr uint16_t kSaveCommand = 1041;
constexpr uint16_t kClearAllCommand = 1914;
// The Files screen's title "Geometry", and its answers.
constexpr uint16_t kGeometryTitle = 9;
constexpr int32_t kFilesOpened = 1002;
constexpr int32_t kFilesSaved = 1006;
// The answer that confirms the "Clear All" question.
constexpr uint32_t kAnswerYes = 1002;
// "Name is up to 8 bytes.": a folder, a backslash and a name of at most 18.
constexpr int32_t kPathTooLongError = 39;
constexpr size_t kLongestPath = 18;
// The exchange layer's kind of an exported drawing.
constexpr uint32_t kExchangeItemTag = 0x5F4D4353;
// The memory warnings of an Open: "WARNING!" over 2777 (the drawing will
// not fit a save) or 2778 (main memory is low).
constexpr uint32_t kWarningTitle = 450;
constexpr uint32_t kBytesLowMargin = 2048;

// PegSignalType folds a control's id and its signal into one message type, so a single comparison
// tests both.
bool IsFileClick(uint16_t type, uint16_t id) { return type == PegSignalType(id, kSignalClicked); }

bool DrawingHasObjects(const GeometryDocument& d) { return d.engine.userObjects.Count() != 0; }

// The common test of New and Clear All: an empty drawing goes on, else
// only Yes to the question.
bool ClearAllConfirmed(const GeometryDocument& d) {
  // The || stops at an empty drawing, so the question box appears only when there are user objects
  // to lose.
  return !DrawingHasObjects(d) || shell::ConfirmClearAll() == kAnswerYes;
}

// Keeps the view in step when the engine scales the whole figure (a stated
// length): the window's FitViewToTransform.
class GeometryTransformHandler : public transform_event_handler {
 public:
  // The handler keeps the bare window pointer and does not own it, so the window must stay alive
  // for as long as the engine can call this listener.
  explicit GeometryTransformHandler(GeometryModuleWindow* window) : window_(window) {}
  void OnTransform(const OBCDTransform& transform) override { window_->FitViewToTransform(transform); }

 private:
  GeometryModuleWindow* window_;
};

}  // namespace

// Returns a message number, or 0 when there is room for the item plus the margin. With 5000 bytes
// free, an item of 3000 gives 2778, because 5000 - 2048 = 2952 is less than 3000; an item of 2900
// gives 0.
uint32_t GeometryOpenMemoryWarning(uint32_t freeBytes, uint32_t itemSize) {
  if (freeBytes < itemSize) return 2777;
  // The first test keeps the unsigned subtraction from wrapping round to a huge value when less
  // than the margin is free.
  if (freeBytes < kBytesLowMargin || freeBytes - kBytesLowMargin < itemSize) return 2778;
  return 0;
}

// Returns 0 for a usable path, else the code SaveDrawing shows. A folder of 8 and a name of 9
// characters make 18 with the backslash and pass; a name of 10 makes 19 and is refused.
int32_t GeometrySavePathError(const char* folder, const char* item) {
  const std::string path = std::string(folder) + "\\" + item;
  if (path.size() > kLongestPath) return kPathTooLongError;
  // The length test has to come first: each buffer holds the longest path and its terminator, so
  // either part fits however the path is split.
  char splitFolder[kLongestPath + 1] = {}, splitName[kLongestPath + 1] = {};
  return ProgSplitVariablePath(path.c_str(), static_cast<uint32_t>(path.size()), splitFolder, splitName);
}

bool GeometryModuleWindow::CloseTemporaryWindow() {
  QVMainFrame* frame = Frame();
  if (frame == nullptr) return false;
  QVModuleWindow* other = frame->GetOtherWindow(this);
  // Only a window flagged as dependent is closed; a full application in the other half of the
  // screen stays open.
  if (other == nullptr || (other->Flags() & QVModuleWindow::kFlagDependent) == 0) return false;
  // The frame can refuse to close the window; nothing is redrawn then and the caller gets false.
  if (frame->CloseModuleWindow(other) == 0) return false;
  frame->Invalidate();
  frame->Draw();
  return true;
}

// Asks no question and does not select the tool again: the commands that call it confirm
// beforehand and call SelectTool afterwards.
void GeometryModuleWindow::ClearAll() {
  GeometryDocument& d = *Drawing();
  d.Clear();
  UpdateTableButton();
  // The automatic names start again.
  d.nameGenerator.Reset();
  CloseTemporaryWindow();
  DeselectAll();
  RefreshView();
  // Sent only after this window has refreshed its own view and selection, with the window passed
  // as the origin of the change.
  d.NotifyChangedFrom(this);
  ClearStatusField1();
  if (animationControlsShown != 0) HideAnimationToolbar();
  measurement.UpdateMeasurementKindButton();
  measurement.ShowSelectionValue(false);
  // The slider starts again from its defaults.
  for (int n = 1; n <= GeometryDocument::kSliderKinds; ++n) {
    // Slider kinds count from 1, and each has its own record, whose name with its terminator must
    // fit these 9 bytes.
    char item[9];
    SliderRecordName(true, n, item);
    McsDeleteItem(kSliderFolder, item);
  }
}

// Shows the document in a fresh view. The document's format goes to the setup first, and its view
// settings are applied last, once the new view is in the window.
void GeometryModuleWindow::CreateView() {
  GeometryDocument& d = *Drawing();
  d.SnapshotSetupFormat(false);
  d.StoreFormatToSetup();
  InstallTransformHandler();
  ClearSnapHighlight();
  auto* view = new GeometryView(&d.Objects());
  // The ranges are copied while View() still gives the previous view; after SetGraph they could no
  // longer be read from it.
  view->xRange = View()->xRange;
  view->yRange = View()->yRange;
  drawingWindow_->SetGraph(view);
  viewCommands.ApplyDocumentViewSettings();
}

void GeometryModuleWindow::InstallTransformHandler() {
  Drawing()->engine.SetListener(new GeometryTransformHandler(this));
}

// Maps two opposite corners of the visible rectangle and makes the spanned rectangle the new view.
// Without a world window there is nothing to fit.
void GeometryModuleWindow::FitViewToTransform(const OBCDTransform& transform) {
  TZWorldWindow* world = drawingWindow_->World();
  if (world == nullptr) return;
  const OBCDRect& r = world->worldRect;
  const OBCDPoint a = OBCDTransform::ApplyToPoint(transform, OBCDPoint(r.xmin, r.ymin));
  const OBCDPoint b = OBCDTransform::ApplyToPoint(transform, OBCDPoint(r.xmax, r.ymax));
  // A transform with a negative factor swaps the corners, so each axis is ordered again: x from
  // -10 to 10 scaled by -2 gives 20 and -20, stored as -20 to 20.
  OBCDRect spanned(ObcdLess(a.x, b.x) != 0 ? a.x : b.x, ObcdLess(a.y, b.y) != 0 ? a.y : b.y,
                   ObcdLess(a.x, b.x) != 0 ? b.x : a.x, ObcdLess(a.y, b.y) != 0 ? b.y : a.y);
  spanned.valid = r.valid;
  drawingWindow_->SetViewRect(spanned);
  // Stored after the window has its new rectangle, so the stored view is the one shown.
  viewCommands.StoreViewRect();
}

void GeometryModuleWindow::NewDrawing() {
  StopAnimation();
  GeometryDocument& d = *Drawing();
  if (ClearAllConfirmed(d)) {
    shell::BusyBegin();
    ClearAll();
    shell::BusyBegin();
    // This is what sets New apart from Clear All, which keeps the document's settings. The view
    // settings are applied again afterwards because the reset changes their source.
    d.ResetToDefaults();
    viewCommands.ApplyDocumentViewSettings();
    RefreshView();
  }
  // Runs after a refusal too, so the current tool is selected again whatever the answer was.
  SelectTool(currentTool);
}

void GeometryModuleWindow::ClearAllCommand() {
  StopAnimation();
  if (ClearAllConfirmed(*Drawing())) {
    ClearAll();
    UpdateEditMenu();
  }
  SelectTool(currentTool);
}

void GeometryModuleWindow::OpenDrawing() {
  StopAnimation();
  QVString item(""), folder("");
  const int32_t answer = RunFilesScreen(item, folder, kFilesOpen, kStateItemType, nullptr, kGeometryTitle);
  const std::string name = item.Text(), place = folder.Text();
  if (answer != kFilesOpened || name.empty() || place.empty()) return;
  // Asked only once an item has been chosen, so leaving the Files screen never raises the
  // question. Any answer but Yes leaves the drawing as it is.
  if (DrawingHasObjects(*Drawing()) && shell::ConfirmClearAll() != kAnswerYes) return;
  CloseTemporaryWindow();
  QVReadMCSFile file(name.c_str(), place.c_str(), kStateItemType);
  if (file.ItemExists() != 0) {
    // A warning does not stop the Open; reading goes on after the box.
    if (const uint32_t warning = GeometryOpenMemoryWarning(McsGetFreeBytes(nullptr), file.GetSize()))
      shell::ShowMessageBox(shell::MessageTextOr(kWarningTitle, "WARNING!"), shell::MessageTextOr(warning),
                            shell::kBoxStyleError);
  }
  OpenFromReader(file);
  // A read error is reported but does not end the method: the steps below still bring the box, the
  // grid menu and the view in line with whatever was read.
  if (file.IsOk() == 0) file.ReportError();
  measurement.UpdateMeasurementKindButton();
  measurement.ShowSelectionValue(false);
  viewCommands.SyncGridMenu(true);
  RefreshView();
}

void GeometryModuleWindow::SaveDrawing() {
  StopAnimation();
  QVString item(""), folder("");
  const int32_t answer = RunFilesScreen(item, folder, kFilesSave, kStateItemType, nullptr, kGeometryTitle);
  const std::string name = item.Text(), place = folder.Text();
  if (answer != kFilesSaved || name.empty() || place.empty()) return;
  // Checked before the undo record is dropped and the file is opened, so a bad name changes
  // neither.
  if (const int32_t code = GeometrySavePathError(place.c_str(), name.c_str())) {
    shell::ShowErrorBox(code, 0);
    return;
  }
  QVMainFrame* frame = Frame();
  // The frame's undo record is given up before writing, but only if it belongs to this window;
  // another window's record is left alone.
  if (frame != nullptr && frame->UndoRecord() == static_cast<QVUndoThing*>(this)) frame->SetUndoRecord(nullptr);
  QVWriteMCSFile file(name.c_str(), place.c_str(), kStateItemType);
  WriteItem(file);
  // The export is made only from an item that was written without error.
  if (file.GetError() == 0) ExportToExchangeFile(name.c_str(), place.c_str(), kExchangeItemTag);
  else file.ReportError();
}

// True means the message was one of the four commands, even if the user then cancelled it. Types
// below the first signal are turned away before any id is compared.
bool GeometryModuleWindow::HandleFileCommand(uint16_t type) {
  if (type < kMsgFirstSignal) return false;
  if (IsFileClick(type, kNewCommand)) NewDrawing();
  else if (IsFileClick(type, kClearAllCommand)) ClearAllCommand();
  else if (IsFileClick(type, kOpenCommand)) OpenDrawing();
  else if (IsFileClick(type, kSaveCommand)) SaveDrawing();
  else return false;
  return true;
}

}  // namespace geomapp

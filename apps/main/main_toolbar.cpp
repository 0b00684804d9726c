// The Main work area's toolbar: four action buttons, the Base-N drop-down
// and the window drop-down (a portrait and a landscape one, the one that
// fits the screen on the toolbar); the Base-N mode kept in step with the
// focused line; the status bar refreshed from the setup and the Base-N mode;
// windows of other applications opened beside the work area.
#include <cstring>

#include "apps/main/main_status_bar.h"
#include "apps/main/toolbar_buttons.h"
#include "framework/controls/toolbar_label_picture.h"
#include "apps/main/runcas_module_window.h"
#include "apps/main/verify/verify_module_window.h"
#include "framework/animated_zoom_box.h"
#include "framework/draw_bracket.h"
#include "framework/controls/qv_drop_down_button.h"
#include "framework/qv_main_frame.h"
#include "framework/qv_window.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/widgets/buttons/bitmap_button.h"
#include "platform/host_display.h"
#include "system/applications.h"
#include "system/messages.h"
#include "system/window_kinds.h"

namespace {

// The zoom from the drop-down to the window's place; the box destroys itself
// when its animation ends.
void RunWindowZoomBox(const PegRect& from, const PegRect& to, uint32_t duration) {
  if (duration == 0 || PegGetPresentationManager() == nullptr || PegGetScreen() == nullptr) return;
  (new AnimatedZoomBox(from, to, duration))->Animate();
}

enum : uint16_t {
  kWindowMenuId = 2301,
  kBaseMenuId = 2302,
};

// The four action buttons, in toolbar order: Standard/Decimal of the line
// and execute, execute again, show unevaluated, simplify.
constexpr struct {
  uint16_t id;
  const char* label;
} kActionButtons[] = {{2413, "1.5"}, {2415, "EXE"}, {2404, "X=X"}, {2416, "SIMP"}};

constexpr uint16_t kToolButtonStyle = 0x8000;
constexpr uint8_t kToolButtonType = 12;
constexpr uint16_t kDropDownStyle = 0x8000;
constexpr uint32_t kZoomDuration = 125;
constexpr uint16_t kMsgStart = 52;
constexpr int32_t kErrorTitleMessage = 340;
constexpr const char* kWindowNotAvailableText = "This application is not available.";

// Base-N items (command ids) and the radix each sets, in drop-down order.
constexpr struct {
  uint16_t item;
  int32_t radix;
  uint8_t code;  // the line's decimal override
  const char* label;
} kBaseItems[] = {{0, 0, 0, "OFF"}, {5, 2, 5, "BIN"}, {6, 8, 6, "OCT"}, {4, 10, 4, "DEC"}, {7, 16, 7, "HEX"}};

// The window drop-downs' window ids, in order, with their labels.
constexpr struct {
  uint16_t id;
  const char* label;
} kPortraitWindows[] = {{204, "GRPH"}, {208, "Y="},  {207, "3D"},  {209, "3DED"}, {206, "GEO"},
                        {228, "SHT"},  {222, "CON"}, {211, "CNED"}, {212, "STAT"}, {235, "DE"},
                        {236, "FIN"},  {231, "PROB"}, {217, "SOLV"}, {210, "SEQ"}, {230, "VER"},
                        {232, "BMP"}};
constexpr uint16_t kLandscapeWindows[] = {204, 208, 222, 211};

constexpr size_t kBaseCount = sizeof kBaseItems / sizeof kBaseItems[0];
constexpr size_t kPortraitCount = sizeof kPortraitWindows / sizeof kPortraitWindows[0];
constexpr size_t kLandscapeCount = sizeof kLandscapeWindows / sizeof kLandscapeWindows[0];

const char* PortraitLabel(uint16_t id) {
  for (const auto& w : kPortraitWindows) {
    if (w.id == id) return w.label;
  }
  return "";
}

// The item tables end with a null bitmap carrying the button's widget id.
const QVDropDownItem* BaseItems() {
  static QVDropDownItem items[kBaseCount + 1];
  if (items[0].bitmap == nullptr) {
    for (size_t i = 0; i < kBaseCount; ++i) items[i] = {ToolbarLabelPicture(kBaseItems[i].label), kBaseItems[i].item};
    items[kBaseCount] = {nullptr, kBaseMenuId};
  }
  return items;
}

const QVDropDownItem* PortraitWindowItems() {
  static QVDropDownItem items[kPortraitCount + 1];
  if (items[0].bitmap == nullptr) {
    for (size_t i = 0; i < kPortraitCount; ++i)
      items[i] = {ToolbarLabelPicture(kPortraitWindows[i].label), kPortraitWindows[i].id};
    items[kPortraitCount] = {nullptr, kWindowMenuId};
  }
  return items;
}

const QVDropDownItem* LandscapeWindowItems() {
  static QVDropDownItem items[kLandscapeCount + 1];
  if (items[0].bitmap == nullptr) {
    for (size_t i = 0; i < kLandscapeCount; ++i)
      items[i] = {ToolbarLabelPicture(PortraitLabel(kLandscapeWindows[i])), kLandscapeWindows[i]};
    items[kLandscapeCount] = {nullptr, kWindowMenuId};
  }
  return items;
}

QVDropDownButton* NewDropDown(const QVDropDownItem* items, uint8_t columns) {
  PegRect rect = GetToolbarButtonRect();
  return new QVDropDownButton(rect, items, columns, 1, 1, kDropDownStyle);
}


// Takes a button off the toolbar (or its panel) with a redraw.
void RemoveFromToolbar(PegThing* button) {
  if (button == nullptr || button->parent == nullptr) return;
  button->parent->RemoveChild(button, true);
}


}  // namespace

void AppendToToolbar(PegThing* toolbar, PegThing* button, bool redraw) {
  if (auto* bar = dynamic_cast<QVWindow*>(toolbar)) {
    bar->AppendButton(button, redraw);
  } else if (toolbar != nullptr) {
    toolbar->AddChild(button, redraw);
  }
}

void DeleteLoose(QVDropDownButton*& button) {
  if (button != nullptr && button->parent == nullptr) {
    if (PegMessageQueue* queue = PegGetMessageQueue()) queue->PurgeObject(button);
    delete button;
  }
  button = nullptr;
}

// ---- toolbar and status bar ----------------------------------------------------------------

PegStatusBar* RUNCASModuleWindow::CreateStatusBar() { return new RUNCASButtonStatusBar; }

void RUNCASModuleWindow::FillToolbar() {
  PegThing* toolbar = Toolbar();
  // Already filled: the frame set the window up again without a new toolbar.
  if (toolbar == nullptr || (baseMenuButton_ != nullptr && toolbar->IsAncestorOf(baseMenuButton_))) return;
  DeleteLoose(windowMenuButton_);
  DeleteLoose(landscapeWindowMenuButton_);
  for (const auto& b : kActionButtons) {
    AppendToToolbar(toolbar,
                    new PegBitmapButton(GetToolbarButtonRect(), ToolbarLabelPicture(b.label), b.id, kToolButtonStyle,
                                        kToolButtonType, true),
                    false);
  }
  baseMenuButton_ = NewDropDown(BaseItems(), 1);
  AppendToToolbar(toolbar, baseMenuButton_, false);
  windowMenuButton_ = NewDropDown(PortraitWindowItems(), 3);
  landscapeWindowMenuButton_ = NewDropDown(LandscapeWindowItems(), 2);
  if (platform::IsLandscapeScreen()) {
    landscapeToolbar_ = 0xFFFF;
    AppendToToolbar(toolbar, landscapeWindowMenuButton_, false);
  } else {
    landscapeToolbar_ = 0;
    AppendToToolbar(toolbar, windowMenuButton_, false);
  }
  MainBaseNMode() = 0;
}

void RUNCASModuleWindow::SetupToolbar() {
  QVModuleWindow::SetupToolbar();
  RefreshStatusBar();
}

void RUNCASModuleWindow::ForgetDropDowns() {
  // The drop-downs on the toolbar go with it; the window drop-down that is
  // not on it is deleted here.
  DeleteLoose(windowMenuButton_);
  DeleteLoose(landscapeWindowMenuButton_);
  baseMenuButton_ = nullptr;
}

void RUNCASModuleWindow::DetachFromFrame() {
  ForgetDropDowns();
  QVModuleWindow::DetachFromFrame();
}

void RUNCASModuleWindow::MatchWindowMenuToOrientation() {
  PegThing* toolbar = Toolbar();
  if (toolbar == nullptr || windowMenuButton_ == nullptr || landscapeWindowMenuButton_ == nullptr) return;
  if (!platform::IsLandscapeScreen()) {
    if (landscapeToolbar_ != 0xFFFF) return;
    RemoveFromToolbar(landscapeWindowMenuButton_);
    AppendToToolbar(toolbar, windowMenuButton_, true);
    landscapeToolbar_ = 0;
  } else {
    if (landscapeToolbar_ == 0xFFFF) return;
    RemoveFromToolbar(windowMenuButton_);
    AppendToToolbar(toolbar, landscapeWindowMenuButton_, true);
    landscapeToolbar_ = 0xFFFF;
  }
}

void RUNCASModuleWindow::ShowFirstDropDownItems() {
  for (QVDropDownButton* button : {windowMenuButton_, landscapeWindowMenuButton_, baseMenuButton_}) {
    if (button != nullptr) button->SelectItem(0);
  }
}

void RUNCASModuleWindow::RefreshStatusBar() {
  auto* bar = dynamic_cast<RUNCASButtonStatusBar*>(StatusBar());
  if (bar == nullptr) return;
  DrawBracket bracket(this);
  bar->Refresh();
  if (const char* name = BaseNModeName(static_cast<uint32_t>(MainBaseNMode()))) {
    bar->SetFieldText(kStatusFieldMode, name);
    bar->SetFieldText(kStatusFieldDecimal, "");
    bar->SetFieldText(kStatusFieldComplex, "");
    bar->SetFieldText(kStatusFieldAngle, "");
  }
}

void RUNCASModuleWindow::UpdateFocusedResultNumbers() {
  WorksheafMathWindowQV* line = FocusedLine();
  if (line == nullptr) return;
  // An entry line stands for its result below it.
  if (!line->IsResultMode()) line = LineAfter(line);
  if (line == nullptr || !line->IsResultMode()) return;
  if (line->GetInnerWindow()->UpdateNumberFields(true)) {
    ScrollFocusedLineIntoView();
    PostRedraw();
  }
}

// ---- Base-N mode ---------------------------------------------------------------------------

void RUNCASModuleWindow::ChooseBaseNItem(uint16_t itemId) {
  for (const auto& b : kBaseItems) {
    if (b.item == itemId) MainBaseNMode() = b.radix;
  }
  PegPresentationManager* manager = PegGetPresentationManager();
  StoreBaseModeInLine(manager != nullptr ? manager->GetFocus() : nullptr);
  RefreshStatusBar();
}

void RUNCASModuleWindow::StoreBaseModeInLine(PegThing* thing) {
  WorksheafMathWindowQV* line = LineOfWindow(thing);
  if (line == nullptr) return;
  for (const auto& b : kBaseItems) {
    if (b.radix == MainBaseNMode()) line->SetDecimalOverrideByte(b.code);
  }
  if (auto* bar = dynamic_cast<RUNCASButtonStatusBar*>(StatusBar())) bar->baseMode = static_cast<uint32_t>(MainBaseNMode());
}

void RUNCASModuleWindow::SyncBaseModeFromLine(PegThing* thing) {
  WorksheafMathWindowQV* line = LineOfWindow(thing);
  if (line == nullptr) return;
  const uint8_t code = line->DecimalOverride();
  int32_t item = -1;
  if (code <= 3) {
    MainBaseNMode() = 0;
    item = 0;
  } else {
    for (size_t i = 0; i < kBaseCount; ++i) {
      if (kBaseItems[i].code == code) {
        MainBaseNMode() = kBaseItems[i].radix;
        item = static_cast<int32_t>(i);
      }
    }
  }
  if (item >= 0 && baseMenuButton_ != nullptr) baseMenuButton_->SelectItem(item);
  if (auto* bar = dynamic_cast<RUNCASButtonStatusBar*>(StatusBar())) bar->baseMode = static_cast<uint32_t>(MainBaseNMode());
  if (windowMenuButton_ != nullptr) windowMenuButton_->SelectItem(windowMenuIndex_);
  // The landscape drop-down shows the same window when it offers it.
  if (platform::IsLandscapeScreen() && landscapeWindowMenuButton_ != nullptr && windowMenuIndex_ >= 0 &&
      static_cast<size_t>(windowMenuIndex_) < kPortraitCount) {
    const int32_t index = landscapeWindowMenuButton_->IndexOfId(kPortraitWindows[windowMenuIndex_].id);
    if (index >= 0) landscapeWindowMenuButton_->SelectItem(index);
  }
}

// ---- windows beside the work area ------------------------------------------------------------

int32_t RUNCASModuleWindow::WindowMenuIndex(uint16_t windowId) {
  for (size_t i = 0; i < kPortraitCount; ++i) {
    if (kPortraitWindows[i].id == windowId) return static_cast<int32_t>(i);
  }
  return -1;
}

int32_t RUNCASModuleWindow::OpenWindowFromMenu(uint16_t windowId) {
  QVMainFrame* frame = GetMainFrame();
  if (frame == nullptr || WindowMenuIndex(windowId) < 0) return 0;
  if (!shell::HasModuleWindow(windowId)) {
    // The application of the window is not in this build.
    shell::ShowMessageBox(shell::MessageTextOr(kErrorTitleMessage, "ERROR!"), kWindowNotAvailableText,
                          shell::kBoxStyleError);
    return 0;
  }
  QVModuleWindow* active = frame->ActiveWindow();
  const PegRect target = frame->GetSplitRect(active);
  QVDropDownButton* shown = landscapeToolbar_ == 0xFFFF ? landscapeWindowMenuButton_ : windowMenuButton_;
  const PegRect from = shown != nullptr ? shown->outer : target;
  const uint8_t kind = static_cast<uint8_t>(windowId);
  if (frame->HasWindowKind(kind)) {
    // The window factory brings the shown window forward.
    RunWindowZoomBox(from, target, kZoomDuration);
    shell::CreateModuleWindow(windowId, frame, true, 0);
    return 0;
  }
  if (windowId != kVerifyWindowKind) RunWindowZoomBox(from, target, kZoomDuration);
  // The window of an application that is not there is not made.
  QVModuleWindow* window = shell::CreateModuleWindow(windowId, frame, false, 0);
  if (window == nullptr) return 0;
  // A factory that placed its window itself has shown it already.
  if (window->parent == nullptr) {
    DrawBracket bracket(this);
    frame->ReplaceWindow(active, window, false);
  }
  if (PegPresentationManager* manager = PegGetPresentationManager()) manager->SetFocus(window);
  if (windowId == kGeometryWindowKind) {
    PegMessage start(kMsgStart, window);
    window->HandleMessage(start);
  }
  if (windowId == kVerifyWindowKind) {
    QVMainFrame::ShowSoftKeyboard();
    if (window->type_code == kVerifyWindowKind) static_cast<VERIFYModuleWindow*>(window)->FocusFirstLine();
    frame->Redraw();
  }
  return 0;
}

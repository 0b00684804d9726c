// The statistics graph window (window kind 3002): the statistics graphs of
// the Statistics application's settings, its calculations in the menu, and
// Cls redrawing the graphs.
#include "framework/framework_services.h"
#include "framework/qv_main_frame.h"
#include "framework/controls/qv_multi_button.h"
#include "framework/qv_window.h"
#include "framework/controls/toolbar_label_picture.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/widgets/buttons/bitmap_button.h"
#include "guikit/widgets/buttons/peg_button.h"
#include "guikit/widgets/menus/menu_bar.h"
#include "guikit/widgets/menus/menu_button.h"
#include "plot/graphwindow/generated/stat_graph_window_menus.h"
#include "plot/graphwindow/graph_app_services.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/engine/graph_window_access.h"
#include "plot/graphwindow/variants/graph_window_variants.h"
#include "plot/graphwindow/variants/stat_graph_services.h"
#include "system/applications.h"
#include "system/messages.h"
#include "system/setup_flags.h"
#include "system/window_kinds.h"

namespace {

constexpr uint16_t kStatToolStyle = 0x8000;
constexpr uint8_t kStatToolType = 12;
constexpr uint32_t kStatModeByte = 24, kLinearRegChoice = 51;
constexpr int32_t kAutoMessage = 114, kGraphFunctionMessage = 270, kZoomMenu = 682, kToolsMenu = 110;
constexpr int32_t kNoResult = 33;
// The check item's signals: ticked and unticked.
constexpr uint8_t kSignalTicked = 9, kSignalUnticked = 10;
constexpr struct {
  uint16_t id;
  const char* label;
} kStatButtons[] = {{kListEditorWindowKind, "EDIT"}, {kStatEditorWindowId, "GRED"}, {3092, "DRAW"},
                    {1905, "VIEW"}, {3008, "TRCE"}, {3094, "SET"}, {kWorkAreaWindowKind, "MAIN"},
                    {3035, "BOX"}, {3037, "IN"}, {3038, "OUT"}};

void Post(PegThing* window, uint16_t command) {
  if (PegMessageQueue* queue = PegGetMessageQueue()) {
    PegMessage message(PegSignalType(command, kSignalClicked), window, window);
    message.iData = command;
    queue->Push(message);
  }
}

PegMenuButton* MenuItem(PegMenuButton* menu, int32_t message) {
  return menu != nullptr ? menu->FindItemByText(shell::MessageTextOr(message)) : nullptr;
}

}  // namespace

StatGraphWindow::StatGraphWindow(const PegRect& rect, QVMainFrame* frame) : GraphWindow(rect, frame, 0) {
  windowKind_ = kStatisticsGraphVariant;
  state_ = 0;
  panPrompt_ = 0;
}

StatGraphWindow::~StatGraphWindow() {
  FreeSettings();
  FreeStatGraphRecords(records_);
}

void StatGraphWindow::TakeRecords(StatGraphRecords records) {
  if (records == records_) return;
  FreeStatGraphRecords(records_);
  records_ = records;
}

void StatGraphWindow::FreeSettings() {
  if (settings_ != nullptr) StatServices().freeStatGraphTable(settings_);
  settings_ = nullptr;
}

const PegMenuDescription* StatGraphWindow::GetMenuDescription() { return kStatGraphWindowMenusDescription; }

void StatGraphWindow::FillToolbar() {
  PegThing* toolbar = Toolbar();
  if (toolbar == nullptr || toolbar->FindChildById(kStatButtons[0].id, false) != nullptr) return;
  auto* bar = dynamic_cast<QVWindow*>(toolbar);
  auto append = [&](PegBitmapButton* button) {
    if (bar != nullptr) bar->AppendButton(button, false);
    else toolbar->AddChild(button, false);
  };
  for (const auto& b : kStatButtons)
    append(new PegBitmapButton(GetToolbarButtonRect(), ToolbarLabelPicture(b.label), b.id, kStatToolStyle,
                               kStatToolType, true));
  // Pan: one picture and command 3012 for both states.
  panStates_[0] = {ToolbarLabelPicture("PAN"), 3012};
  panStates_[1] = {ToolbarLabelPicture("PAN"), 3012};
  pan_ = new QVToggleButton(GetToolbarButtonRect(), panStates_, kStatToolStyle, true);
  append(pan_);
  // The mode button: setup byte 24 as 3095 or 3096.
  modeStates_[0] = {ToolbarLabelPicture("MOD1"), 3095};
  modeStates_[1] = {ToolbarLabelPicture("MOD2"), 3096};
  mode_ = new QVMultiButton(GetToolbarButtonRect(), modeStates_, kStatToolStyle, false);
  append(mode_);
}

void StatGraphWindow::SelectModeEntry(int32_t index) {
  if (pan_ == nullptr) return;
  const bool on = index != 0;
  if (pan_->Index() == index && pan_->IsLatched() == on) return;
  pan_->SetLatched(on);
  if (on) {
    pan_->style |= kButtonPressed;
  } else {
    pan_->style &= static_cast<uint16_t>(~kButtonPressed);
  }
  // Shows the entry and draws the button again.
  pan_->SetIndex(index);
}

void StatGraphWindow::SetupToolbar() {
  QVModuleWindow::SetupToolbar();
  UpdateMenus();
  if (mode_ != nullptr) mode_->SetIndex(shell::GetSetupFlag(kStatModeByte) != 0 ? 1 : 0);
}

void StatGraphWindow::RefreshStatusBar() {
  if (mode_ != nullptr) mode_->SetIndex(shell::GetSetupFlag(kStatModeByte) != 0 ? 1 : 0);
}

void StatGraphWindow::UpdateMenus() {
  GraphWindow::UpdateMenus();
  PegMenuBar* bar = MenuBar();
  if (bar == nullptr) return;
  if (PegMenuButton* item = MenuItem(bar->FindItemByText(shell::MessageTextOr(kZoomMenu)), kAutoMessage))
    item->SetEnabled(false);
  if (PegMenuButton* item = MenuItem(bar->FindItemByText(shell::MessageTextOr(kToolsMenu)), kGraphFunctionMessage))
    item->SetCheckedSilently(StatServices().isSecondStatGraphKind());
}

int32_t StatGraphWindow::RunStatDraw(uint16_t command, void* table) {
  if (command == 3209) {
    FreeSettings();
    settings_ = table;
  }
  SetGraphStatusPointerLayout(this, false);
  CancelFunctionMode(false, true, false, false);
  const StatGraphServices& s = StatServices();
  uint16_t draw = 3091;
  StatGraphRecords prepared = nullptr;
  if (settings_ != nullptr) {
    SetViewWindowStateFlag(0);
    // The draw takes over a copy of the prepared table (the table itself
    // is released with the draw).
    if (!s.prepareStatGraphsFromTable(settings_)) draw = 0;
    else CopyStatGraphSettings(static_cast<StatGraphSetting* const*>(settings_), &prepared);
    if (draw != 0 && prepared == nullptr) draw = 0;
  } else {
    s.clearStatResultVariables();
    if (!s.prepareStatGraphs(command == 3207, &prepared)) draw = 0;
    else if (s.isSecondStatGraphKind()) draw = 3093;
  }
  if (draw == 0) {
    // Nothing to draw: the graphs cleared and the window refreshed.
    FreeStatGraphRecords(prepared);
    TakeRecords(nullptr);
    if (Engine() != nullptr) Engine()->ClearDrawnGraphs();
    SetLastDrawCommand(0);
    Refresh();
    return 1;
  }
  if (prepared != nullptr) TakeRecords(prepared);
  PegMessage run(kMsgCommand, this, this);
  run.iData = draw;
  run.SetPointer(records_);
  return GraphWindow::HandleMessage(run);
}

int32_t StatGraphWindow::HandleMessage(const PegMessage& message) {
  const StatGraphServices& s = StatServices();
  if (message.type == kMsgCommand && message.iData >= 1904 && message.iData <= 1914) {
    // A system command finished: handled here, never passed on, so the
    // table and sequence clean-up of the graph window does not run.
    const uint16_t done = message.iData;
    if (done == 1907 || done == 1909 || done == 1910 || done == 1911) RefreshStatusBar();
    if (done == 1907 || done == 1909 || done == 1910 || done == 1911 || done == 1904 || done == 1905) {
      UpdateMenus();
      QVMainFrame* frame = Frame();
      PegMessageQueue* queue = PegGetMessageQueue();
      if (frame != nullptr && frame->ActiveWindow() == this && queue != nullptr && queue->IsEmpty()) Post(this, 3207);
    } else if (done == 1914) {
      CancelFunctionMode(false, true, false, false);
      ClearTextLine();
      SetLastDrawCommand(0);
      if (Engine() != nullptr) Engine()->ClearDrawnGraphs();
      Refresh();
    }
    return 0;
  }
  if (IsVariantCommand(message, 3094)) {
    if (s.setStatGraphs(3, 3) == kButtonOk) Post(this, kCmdCls);
    return 0;
  }
  if (IsVariantCommand(message, kCmdCls)) {
    Post(this, 3207);
    return 0;
  }
  if (IsVariantCommand(message, 3091) || IsVariantCommand(message, 3093)) {
    FreeSettings();
    // A command message carries the prepared records, which the window
    // takes over; a click (no records) draws the ones it holds.
    if (message.type == kMsgCommand)
      if (auto* records = message.Pointer<StatGraphSetting*>()) TakeRecords(records);
    return GraphWindow::HandleMessage(message);
  }
  if (IsVariantCommand(message, 3095) || IsVariantCommand(message, 3096)) {
    const bool second = IsVariantCommand(message, 3096);
    shell::SetSetupFlag(kStatModeByte, second ? 1 : 0);
    if (mode_ != nullptr) mode_->SetIndex(second ? 1 : 0);
    RefreshStatusBar();
    return RunStatDraw(3092, nullptr);
  }
  if (IsVariantCommand(message, 3092) || IsVariantCommand(message, 3207))
    return RunStatDraw(IsVariantCommand(message, 3207) ? 3207 : 3092, nullptr);
  if (message.type == kMsgCommand && message.iData == 3209) return RunStatDraw(3209, message.Pointer<void>());
  // The tool buttons that open a window carry its factory id as their
  // command. The list editor (EDIT) and the work area (MAIN) open in this
  // window's frame, the application's or the strip's: their factories make
  // nothing without one. The graph editor's factory takes the main frame.
  for (uint16_t id : {kStatEditorWindowId, uint16_t{kWorkAreaWindowKind}, uint16_t{kListEditorWindowKind}}) {
    if (!IsVariantCommand(message, id)) continue;
    shell::CreateModuleWindow(id, id == kStatEditorWindowId ? nullptr : Frame(), true, 0);
    return 0;
  }
  if (message.type == PegSignalType(1401, kSignalTicked) || message.type == PegSignalType(1401, kSignalUnticked)) {
    s.setStatGraphFunctionFlag(message.type == PegSignalType(1401, kSignalTicked) ? 1 : 0);
    return 0;
  }
  for (uint16_t id = 1301; id <= 1313; ++id) {
    if (!IsVariantCommand(message, id)) continue;
    // 13 for Logistic down to 3 for Linear (14 with the second Linear
    // form chosen), 2 and 1 for the two- and one-variable statistics.
    int32_t code = 1314 - id;
    if (id == 1311) code = shell::GetSetupFlag(kLinearRegChoice) == 1 ? 14 : 3;
    if (QVMainFrame::IsSoftKeyboardShown()) QVMainFrame::HideSoftKeyboard();
    s.setCalculation(3, 3, code);
    if (QVMainFrame::IsSoftKeyboardShown()) QVMainFrame::HideSoftKeyboard();
    return 0;
  }
  if (IsVariantCommand(message, 1300)) {
    if (!s.collectStatResults()) {
      shell::ShowErrorBox(kNoResult, 0);
      return 0;
    }
    if (QVModuleWindow* results = shell::CreateModuleWindow(kDispStatWindowId, nullptr, true, 0)) s.fillStatResultWindow(results);
    return 0;
  }
  if (message.type == PegSignalType(1914, kSignalClicked)) {
    s.clearStatGraphData();
    GraphWindow::HandleMessage(message);
    return 0;
  }
  return GraphWindow::HandleMessage(message);
}

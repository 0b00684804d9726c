// The conics graph window (variant word 3001): the Conics application's
// toolbar and menus, the G-Solve items of the drawn conic's kind, the
// G-Solve commands run as the conic analysis and a dropped text drawn as a
// conic.
#include <algorithm>
#include <string>

#include "algebra/core/runtime/kernel_modes.h"
#include "framework/qv_window.h"
#include "framework/controls/toolbar_label_picture.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/widgets/buttons/bitmap_button.h"
#include "guikit/widgets/menus/menu_bar.h"
#include "guikit/widgets/menus/menu_button.h"
#include "plot/graphwindow/generated/conics_graph_window_menus.h"
#include "plot/graphwindow/generated/conics_graph_window_numeric_menus.h"
#include "plot/graphwindow/graph_app_services.h"
#include "plot/graphwindow/graph_dropped_text.h"
#include "plot/graphwindow/engine/graph_layer_pixels.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/engine/graph_window_access.h"
#include "plot/graphwindow/variants/conics_graph_services.h"
#include "plot/graphwindow/variants/graph_window_variants.h"
#include "system/applications.h"
#include "system/messages.h"
#include "system/system_settings.h"

namespace {

constexpr uint16_t kConicsToolStyle = 0x8000;
constexpr uint8_t kConicsToolType = 12;
constexpr uint16_t kConicsOpenWindowById = 3512;
constexpr int32_t kConicsAnalysisMenu = 759, kConicsGSolveMenu = 706;
constexpr int32_t kConicsAnalysisState = 8;
constexpr uint16_t kConicsAnalysisColour = 0xF99B;
constexpr uint16_t kConicsKeyClear = 27;
constexpr struct {
  uint16_t id;
  const char* label;
} kConicsButtons[] = {{211, "EDIT"}, {3226, "DYN"}, {3225, "REDR"}, {1905, "VIEW"},
                      {3008, "TRCE"}, {3035, "BOX"}, {3039, "AUTO"}};
constexpr uint16_t kConicCommands[] = {3063, 3066, 3067, 3077, 3078, 3079, 3080,
                                       3081, 3082, 3083, 3084, 3085, 3086};

// The G-Solve command of a click; 0 for any other message.
uint16_t GSolveCommandOf(const PegMessage& message) {
  // Both forms of a command match here, the click signal and the notification, so a toolbar or
  // menu source needs no separate case.
  for (uint16_t id : kConicCommands)
    if (IsVariantCommand(message, id)) return id;
  return 0;
}

// The menus are found by their displayed text, so the menu description and the message table must
// give the same wording. The result is null when the bar, the analysis menu or the G-Solve entry
// is not found, and both callers test for that.
PegMenuButton* GSolveMenu(PegMenuBar* bar) {
  if (bar == nullptr) return nullptr;
  PegMenuButton* analysis = bar->FindItemByText(shell::MessageTextOr(kConicsAnalysisMenu));
  return analysis != nullptr ? analysis->FindItemByText(shell::MessageTextOr(kConicsGSolveMenu)) : nullptr;
}

}  // namespace

ConicsGraphWindow::ConicsGraphWindow(const PegRect& rect, QVMainFrame* frame) : GraphWindow(rect, frame, 0) {
  windowKind_ = kConicsGraphVariant;
}

// With symbolic calculation disabled the window gets the numeric menu set instead.
const PegMenuDescription* ConicsGraphWindow::GetMenuDescription() {
  return CasIsSymbolicDisabled() ? kConicsGraphWindowNumericMenusDescription : kConicsGraphWindowMenusDescription;
}

void ConicsGraphWindow::FillToolbar() {
  PegThing* toolbar = Toolbar();
  // The first button's id serves as the mark of a filled toolbar: a second call finds it and adds
  // nothing, so no button appears twice.
  if (toolbar == nullptr || toolbar->FindChildById(kConicsButtons[0].id, false) != nullptr) return;
  auto* bar = dynamic_cast<QVWindow*>(toolbar);
  for (const auto& b : kConicsButtons) {
    auto* button = new PegBitmapButton(GetToolbarButtonRect(), ToolbarLabelPicture(b.label), b.id, kConicsToolStyle,
                                       kConicsToolType, true);
    if (bar != nullptr) bar->AppendButton(button, false);
    else toolbar->AddChild(button, false);
  }
}

void ConicsGraphWindow::SetupToolbar() {
  QVModuleWindow::SetupToolbar();
  UpdateMenus();
}

int32_t ConicsGraphWindow::ConicKind() const {
  const GraphPlotEngine* engine = Engine();
  // The first record with the conic flag decides, even when more conics are drawn. ConicsAnalysis
  // picks its record the same way, so the enabled items fit the conic it will analyse.
  for (int32_t i = 0; engine != nullptr && i < engine->GraphCount(); ++i)
    if ((engine->Graph(i)->typeFlags & kGraphConic) != 0) return engine->Graph(i)->number;
  return 0;
}

void ConicsGraphWindow::UpdateMenus() {
  // The base class sets its state first; the G-Solve items are then set on top of it.
  GraphWindow::UpdateMenus();
  PegMenuButton* gsolve = GSolveMenu(MenuBar());
  if (gsolve == nullptr) return;
  const uint16_t mask = ConicsServices().gsolveMask(ConicKind());
  uint32_t command = 0;
  int32_t message = 0;
  // Bit i of the mask belongs to item i: a mask of 5 (binary 101) enables items 0 and 2 and
  // disables the others. An item whose text is not in the menu is skipped, but its bit is still
  // counted. With the default hooks the loop ends at bit 0 and leaves the menu alone.
  for (int32_t bit = 0; ConicsServices().gsolveItem(bit, &command, &message); ++bit)
    if (PegMenuButton* item = gsolve->FindItemByText(shell::MessageTextOr(message)))
      item->SetEnabled(((mask >> bit) & 1) != 0);
}

// The answer is read back from the menu items, not from the mask, so it shows the state the last
// UpdateMenus left. Sorting is needed because the hook's item order need not follow the command
// numbers.
std::vector<uint32_t> ConicsGraphWindow::EnabledGSolveCommands() const {
  std::vector<uint32_t> out;
  PegMenuButton* gsolve = GSolveMenu(const_cast<ConicsGraphWindow*>(this)->MenuBar());
  if (gsolve == nullptr) return out;
  uint32_t command = 0;
  int32_t message = 0;
  for (int32_t bit = 0; ConicsServices().gsolveItem(bit, &command, &message); ++bit)
    if (PegMenuButton* item = gsolve->FindItemByText(shell::MessageTextOr(message)); item != nullptr && item->IsEnabled())
      out.push_back(command);
  std::sort(out.begin(), out.end());
  return out;
}

int32_t ConicsGraphWindow::HandleMessage(const PegMessage& message) {
  if (message.type == kConicsOpenWindowById) {
    shell::CreateModuleWindow(message.iData, nullptr, true, 0);
    return 0;
  }
  // A pointer release while the window is inactive may be the end of a drag into it. If no dropped
  // text can be fetched, it is handled as an ordinary release.
  if (message.type == kMsgPointerUp && IsInactive()) {
    std::string text;
    if (!GetDroppedGraphText(&text)) return GraphWindow::HandleMessage(message);
    // A dropped text is drawn as a conic, "=0" added to an expression.
    const bool changed = shell::TestAndClearChangeFlag(kGraphWindowKind);
    if (PegPresentationManager* manager = PegGetPresentationManager()) manager->SetFocus(this);
    if (PegMessageQueue* queue = PegGetMessageQueue()) queue->PurgeObject(this);
    CancelFunctionMode(false, true, false, false);
    // The graphs are cleared first only when the change flag was set. A nonzero result from the
    // clearing gives up the drop, yet the message still counts as handled.
    if (changed) {
      PegMessage cls(PegSignalType(kCmdCls, kSignalClicked), this, this);
      cls.iData = kCmdCls;
      if (RunCls(cls) != 0) return 0;
    }
    // Any "=" in the text marks it as an equation and leaves it unchanged; "x^2+y^2-1" has none
    // and becomes "x^2+y^2-1=0".
    if (text.find('=') == std::string::npos) text += "=0";
    if (DrawConicGraph(text.c_str()) != 0) SetViewWindowStateFlag(0);
    // The drop may have changed which conic comes first, so the G-Solve items are set again for
    // its kind.
    UpdateMenus();
    return 0;
  }
  if (const uint16_t command = GSolveCommandOf(message)) {
    CloseSliderWindow(true);
    ClearTextLine();
    // A running trace or earlier analysis is ended before the new command sets its own point
    // state.
    CancelFunctionMode(false, true, false, false);
    if (Engine() != nullptr && Engine()->GraphCount() > 0) {
      // These three commands give lines, sketched in the graph cursor's colour. The analysis uses
      // the colour argument for line results only, so the fixed colour has no effect on a point or
      // a value.
      const bool line = command == 3079 || command == 3083 || command == 3084;
      const int32_t result = ConicsAnalysis(*this, command, 0, line ? GetGraphCursorColor() : kConicsAnalysisColour);
      // Only 2 leaves the mode. After 1 the error has been shown but the point state exists, so
      // state 8 is entered as after a success and the keys go to the analysis.
      if (result == 2) CancelFunctionMode(false, true, false, false);
      else SetStateCode(kConicsAnalysisState);
    }
    Invalidate();
    Draw();
    return 0;
  }
  if (message.type == kMsgKey && StateCode() == kConicsAnalysisState) {
    // The conic analysis takes every key; the clear key ends it.
    const auto key = static_cast<uint16_t>(message.iData);
    // ConicsAnalysis would also answer 2 to this key; catching it here clears the text line as
    // well.
    if (key == kConicsKeyClear) {
      ClearTextLine();
      CancelFunctionMode(false, true, false, false);
      return 0;
    }
    // Command 0 selects the key handling. The colour is the one the line commands start with, so
    // stepping to another line keeps it. A step that ends in "Not Found" returns 2 and leaves the
    // mode too.
    if (ConicsAnalysis(*this, 0, key, GetGraphCursorColor()) == 2) CancelFunctionMode(false, true, false, false);
    return 0;
  }
  return GraphWindow::HandleMessage(message);
}

// The graph window's menu bar (generated from data/graph_window_menus.tsv)
// and its state: items enabled by the kinds of the drawn graphs, the
// logarithmic axes, the View Window state flag and the background picture,
// the inequality mode checked; and its toolbar of twelve buttons (our own
// label pictures).
#include "framework/qv_window.h"
#include "framework/controls/toolbar_label_picture.h"
#include "guikit/widgets/buttons/bitmap_button.h"
#include "guikit/widgets/menus/menu_bar.h"
#include "guikit/widgets/menus/menu_button.h"
#include "platform/host_display.h"
#include "plot/graphwindow/generated/graph_window_menus.h"
#include "plot/graphwindow/graph_app_services.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/graph_window.h"
#include "system/messages.h"
#include "system/setup_flags.h"

namespace {

constexpr uint32_t kAllKinds = 0xFFFFFFFFu;
constexpr int32_t kMenuTools = 110, kMenuAnalysis = 759, kMenuZoom = 682, kMenuWindow = 1711;
constexpr int32_t kIntersection = 707, kIntegralIntersection = 2575;

constexpr uint16_t kToolButtonStyle = 0x8000;
constexpr uint8_t kToolButtonType = 12;

// The toolbar's buttons in their order: the command each sends and its label.
constexpr struct {
  uint16_t id;
  const char* label;
} kToolbarButtons[] = {{208, "EDIT"}, {3226, "DYN"},  {3102, "TABL"}, {1905, "VIEW"}, {3035, "BOX"}, {3039, "AUTO"},
                       {3008, "TRCE"}, {3060, "ROOT"}, {3061, "MAX"},  {3062, "MIN"},  {3005, "RNG"}, {3103, "REC"}};

PegMenuButton* Item(PegMenuButton* menu, int32_t message) {
  // A null menu gives null, so lookups nest without checks, as in Item(Item(menu, a), b): when a
  // submenu is absent, its items are simply passed over by EnableMenuItem.
  return menu != nullptr ? menu->FindItemByText(shell::MessageTextOr(message)) : nullptr;
}

void EnableMenuItem(PegMenuButton* menu, int32_t message, bool enable) {
  if (PegMenuButton* item = Item(menu, message)) item->SetEnabled(enable);
}

}  // namespace

const PegMenuDescription* GraphWindow::GetMenuDescription() { return kGraphWindowMenusDescription; }

void GraphWindow::FillToolbar() {
  PegThing* toolbar = Toolbar();
  // Already filled: the frame set the window up again without a new toolbar.
  if (toolbar == nullptr || toolbar->FindChildById(kToolbarButtons[0].id, false) != nullptr) return;
  for (const auto& b : kToolbarButtons) {
    auto* button = new PegBitmapButton(GetToolbarButtonRect(), ToolbarLabelPicture(b.label), b.id, kToolButtonStyle,
                                       kToolButtonType, true);
    // Toolbar() hands out a plain PegThing, so the cast decides: a QVWindow takes the button
    // through AppendButton, anything else as an ordinary child.
    if (auto* bar = dynamic_cast<QVWindow*>(toolbar)) bar->AppendButton(button, false);
    else toolbar->AddChild(button, false);
  }
}

// One bit shared with include is enough to count a graph, and one bit shared with exclude rules it
// out. With include 0x100 and exclude 0x800, flags 0x100 count and 0x900 do not. Flags of 0 never
// count, even for kAllKinds, and without an engine the result is 0.
int32_t GraphWindow::CountGraphKinds(uint32_t include, uint32_t exclude) const {
  int32_t n = 0;
  const GraphPlotEngine* engine = Engine();
  for (int32_t i = 0; engine != nullptr && i < engine->GraphCount(); ++i) {
    const uint32_t flags = engine->Graph(i)->typeFlags;
    if ((flags & include) != 0 && (flags & exclude) == 0) ++n;
  }
  return n;
}

void GraphWindow::EnableForGraphKinds(PegMenuButton* menu, int32_t message, uint32_t include, uint32_t exclude) {
  // An intersection needs two graphs that pass the masks. With a single graph of flags 0x100, item
  // 711 is enabled while 707, given the same masks, is disabled.
  const int32_t needed = message == kIntersection || message == kIntegralIntersection ? 2 : 1;
  EnableMenuItem(menu, message, CountGraphKinds(include, exclude) >= needed);
}

void GraphWindow::UpdateMenus() {
  PegMenuBar* bar = MenuBar();
  if (bar == nullptr) return;
  // Both are reduced to bool because logX == logY below compares them directly; two different
  // nonzero values must still count as alike.
  const bool logX = IsViewWindowXLog() != 0, logY = IsViewWindowYLog() != 0;
  const bool linear = !logX && !logY;
  if (PegMenuButton* zoom = bar->FindItemByText(shell::MessageTextOr(kMenuZoom))) {
    EnableForGraphKinds(zoom, 114, kAllKinds, 0);
    // Needs both axes of the same sort: enabled for two linear or two logarithmic axes, disabled
    // when just one is logarithmic.
    EnableMenuItem(zoom, 681, logX == logY);
    EnableMenuItem(zoom, 680, linear);
    EnableMenuItem(zoom, 677, linear);
    // Messages 685 to 691 are set in the zoom menu and in this submenu alike, so the two must be
    // kept in step.
    PegMenuButton* quick = Item(zoom, 1676);
    for (int32_t message = 685; message <= 691; ++message) {
      EnableMenuItem(zoom, message, linear);
      EnableMenuItem(quick, message, linear);
    }
  }
  if (PegMenuButton* analysis = bar->FindItemByText(shell::MessageTextOr(kMenuAnalysis))) {
    // Only the four top entries are disabled here; the items below them keep their last state
    // until a call with the flag at 0 works them out again.
    if (GetViewWindowStateFlag() != 0) {
      for (int32_t message : {674, 701, 706, 751}) EnableMenuItem(analysis, message, false);
    } else {
      EnableForGraphKinds(analysis, 674, kAllKinds, 0);
      EnableMenuItem(analysis, 701, true);
      PegMenuButton* sketch = Item(analysis, 701);
      EnableMenuItem(sketch, 698, linear);
      EnableMenuItem(sketch, 704, linear);
      // Either bit of 0x300 qualifies a graph, unless it also has one of 0x2000, 0x800 or 0x80.
      EnableForGraphKinds(sketch, 697, 0x300, 0x2880);
      EnableForGraphKinds(sketch, 702, kAllKinds, 0x18000);
      EnableForGraphKinds(sketch, 699, kAllKinds, 0x18000);
      EnableMenuItem(analysis, 706, true);
      PegMenuButton* solve = Item(analysis, 706);
      for (int32_t message : {711, 707, 708, 710, 1320, 1318, 714}) EnableForGraphKinds(solve, message, 0x100, 0x800);
      EnableForGraphKinds(Item(solve, 2684), 713, 0x500, 0x800);
      // Differs from 713 only by the excluded bit 1: a lone graph with flags 0x501 enables 713 but
      // not 712.
      EnableForGraphKinds(Item(solve, 2684), 712, 0x500, 0x801);
      EnableForGraphKinds(solve, 696, 0x100, 0x66800);
      EnableMenuItem(solve, 2751, linear);
      PegMenuButton* integral = Item(solve, 2751);
      for (int32_t message : {667, 2574, 2575}) {
        // A logarithmic axis overrides the graph kinds. On linear axes 667 and 2574 need one
        // matching graph, 2575 two.
        if (linear) EnableForGraphKinds(integral, message, 0x100, 0x22880);
        else EnableMenuItem(integral, message, false);
      }
      if (linear) EnableForGraphKinds(solve, 668, 0x100, 0x22880);
      else EnableMenuItem(solve, 668, false);
      // Excludes 0x4000 on top of the mask used for 668, so on linear axes a lone graph with flags
      // 0x4100 enables 668 and leaves this item disabled.
      EnableForGraphKinds(analysis, 751, 0x100, 0x26880);
    }
  }
  if (PegMenuButton* tools = bar->FindItemByText(shell::MessageTextOr(kMenuTools))) {
    EnableMenuItem(tools, 2587, pictureLoaded_ != 0);
    EnableMenuItem(tools, 2694, pictureLoaded_ != 0);
  }
  const uint16_t inequalityItem = shell::GetSetupFlag(33) != 0 ? 3191 : 3190;
  if (auto* item = dynamic_cast<PegMenuButton*>(bar->FindChildById(inequalityItem, true))) item->SetCheckedSilently(true);
  if (PegMenuButton* window = bar->FindItemByText(shell::MessageTextOr(kMenuWindow)))
    EnableMenuItem(window, 26, !platform::IsLandscapeScreen());
  bar->Invalidate();
  bar->Draw();
}

// The Main work area's menu bar: Edit, Action and Interactive. The Action
// menu is the math editors' (its clicks type commands at the caret); the
// Interactive menu's clicks go to its dispatcher; the Edit menu's to the
// module-window base and the work area.
#include "apps/main/generated/edit_menu.h"
#include "apps/main/generated/interactive_menu.h"
#include "apps/main/main_status_bar.h"
#include "apps/main/runcas_module_window.h"
#include "guikit/widgets/menus/menu_bar.h"
#include "guikit/widgets/menus/menu_button.h"
#include "matheditor/generated/action_menu.h"
#include "platform/host_display.h"

namespace {

enum : int32_t {
  kLabelEdit = 41,
  kLabelAction = 1243,
  kLabelInteractive = 1244,
  kLabelWindow = 1711,
  kLabelStatEditor = 26,
};

// Left to right on the bar.
const PegMenuDescription kMainMenuBarDescription[] = {
    {nullptr, kLabelEdit, 0, kMenuEnabled, kEditMenuDescription},
    {nullptr, kLabelAction, 0, kMenuEnabled, kActionMenuDescription},
    {nullptr, kLabelInteractive, 0, kMenuEnabled, kInteractiveMenuDescription},
    {nullptr, -1, 0, 0, nullptr},
};

}  // namespace

const PegMenuDescription* RUNCASModuleWindow::GetMenuDescription() { return kMainMenuBarDescription; }

void RUNCASModuleWindow::UpdateWindowMenu() {
  PegMenuBar* bar = MenuBar();
  PegMenuButton* window = bar != nullptr ? bar->FindItemByText(MainMessageText(kLabelWindow)) : nullptr;
  PegMenuButton* statEditor = window != nullptr ? window->FindItemByText(MainMessageText(kLabelStatEditor)) : nullptr;
  if (statEditor != nullptr) statEditor->SetEnabled(!platform::IsLandscapeScreen());
}

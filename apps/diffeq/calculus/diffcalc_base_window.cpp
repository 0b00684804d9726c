/*
 * Supplies the default scrolling and leave-page answers of a page window, which derived pages
 * steer through two protected flags or override.
 */
#include "apps/diffeq/calculus/diffcalc_base_window.h"

#include "matheditor/rows/field_focus.h"
#include "system/messages.h"

namespace diffcalc {

int32_t IADiffCalcBaseWindow::HandleMessage(const PegMessage& message) {
  if (message.type == rows::kMsgShowRectangle) {
    // Only a visible descendant can scroll the page; a request from elsewhere is still consumed.
    if (message.source != nullptr && IsAncestorOf(message.source) && message.source->IsVisible())
      ScrollIntoView(message.Rect());
    return 0;
  }
  return QVWindow::HandleMessage(message);
}

bool IADiffCalcBaseWindow::CanLeavePage(int16_t&) { return canLeave_ != 0; }

void IADiffCalcBaseWindow::OnLeaveRefused(int16_t) {}

uint16_t IADiffCalcBaseWindow::ReportLeaveRefusal() {
  if (reportRefusal_ == 0) return 0;
  const char* title = shell::MessageTextOr(kErrorTitleMessage, "ERROR!");
  return static_cast<uint16_t>(shell::ShowMessageBox(title, title, kRefusalBoxStyle));
}

}  // namespace diffcalc

#include "apps/diffeq/calculus/diffcalc_notebook.h"

#include "apps/diffeq/calculus/diffcalc_base_window.h"
#include "apps/diffeq/calculus/diffcalc_document.h"
#include "apps/diffeq/calculus/diffcalc_pages.h"
#include "guikit/core/kit_globals.h"
#include "guikit/widgets/buttons/spin_button.h"
#include "system/messages.h"

namespace diffcalc {

namespace {

constexpr uint16_t kNotebookStyle = 0x501;
constexpr uint8_t kPageCount = 4;
constexpr uint8_t kExtraTabWidth = 8;
constexpr uint16_t kNotebookColour = 0x633F;
constexpr int32_t kFirstTabMessage = 2808;
constexpr const char* kTabFallbacks[kPageCount] = {"Function", "Tangent", "Deriv", "D Trace"};

}  // namespace

IADiffCalcNoteBook::IADiffCalcNoteBook(const PegRect& rect, QVModuleWindow*, IADiffCalcDocument* document,
                                       QVMainFrame*, uint8_t)
    : PegResizableNotebook(rect, kNotebookStyle, kPageCount, kExtraTabWidth), document_(document) {
  id = kNotebookId;
  status = static_cast<uint16_t>((status & ~0x2C0) | kStatusStaysInFront);
  colors[0] = kNotebookColour;
  for (uint8_t page = 0; page < kPageCount; ++page)
    SetTabText(page, shell::MessageTextOr(kFirstTabMessage + page, kTabFallbacks[page]));
  if (document_ != nullptr) {
    SetCurrentPage(document_->GetPage());
    first_visible_tab_ = document_->GetFirstVisibleTab();
  }
}

IADiffCalcBaseWindow* IADiffCalcNoteBook::CurrentClient() const {
  return dynamic_cast<IADiffCalcBaseWindow*>(GetPageClient(CurrentPage()));
}

PegRect IADiffCalcNoteBook::TabRect(uint8_t page) const {
  if (page < FirstVisibleTab() || page >= PageCount() || TabWidth() <= 0) return PegRect::Make(0, 0, -1, -1);
  const int16_t left = static_cast<int16_t>(outer.left + (page - FirstVisibleTab()) * TabWidth());
  const int16_t right = static_cast<int16_t>(left + TabWidth() - 1);
  if (SpinButton() != nullptr && right >= SpinButton()->outer.left) return PegRect::Make(0, 0, -1, -1);
  return PegRect::Make(left, outer.top, right, static_cast<int16_t>(outer.top + TabHeight() + 2));
}

int IADiffCalcNoteBook::TabAt(uint32_t point) const {
  const PegPoint p = PegUnpackPoint(point);
  if (TabWidth() <= 0 || p.x < outer.left || p.y < outer.top || p.y >= outer.top + TabHeight() + 3) return -1;
  const int page = FirstVisibleTab() + (p.x - outer.left) / TabWidth();
  return page < PageCount() ? page : -1;
}

void IADiffCalcNoteBook::PageChanged(uint8_t before) {
  if (CurrentPage() == before) return;
  if (document_ != nullptr) {
    document_->SetPage(CurrentPage());
    document_->SetFirstVisibleTab(FirstVisibleTab());
  }
  // The page's window gets the focus the pen took; the page switch may close
  // the module of this notebook, so nothing of it is used afterwards.
  if (PegThing* client = GetPageClient(CurrentPage()); client != nullptr && client->parent == this) {
    PegThing* target = client->RedirectsFocus() != 0 ? client->GetFocusTarget() : nullptr;
    PegSetFocus(target != nullptr ? target : client);
  }
  ShowPage();
}

void IADiffCalcNoteBook::ReportRefusal() {
  IADiffCalcBaseWindow* client = CurrentClient();
  if (client == nullptr) return;
  client->ReportLeaveRefusal();
  client->OnLeaveRefused(refusedRow_);
}

int32_t IADiffCalcNoteBook::ScrollTabs(const PegMessage& message) {
  // The tabs shift by one and the page of the new first tab is selected;
  // when that is the page shown already they shift once more.
  const uint8_t before = CurrentPage();
  int32_t result = PegResizableNotebook::HandleMessage(message);
  if (CurrentPage() == before) result = PegResizableNotebook::HandleMessage(message);
  if (CurrentPage() != before) PageChanged(before);
  return result;
}

int32_t IADiffCalcNoteBook::HandleMessage(const PegMessage& message) {
  switch (message.type) {
    case kMsgShow:
      if (document_ != nullptr) SetCurrentPage(document_->GetPage());
      return PegResizableNotebook::HandleMessage(message);
    case kMsgPointerDown: {
      const int page = TabAt(message.Point());
      pointerOnOtherTab_ = page >= 0 && page != CurrentPage() ? 1 : 0;
      if (pointerOnOtherTab_ == 0) return 0;
      pageBefore_ = CurrentPage();
      // A page without a window of its own (not built yet) may be left.
      IADiffCalcBaseWindow* client = CurrentClient();
      leaveAllowed_ = client == nullptr || client->CanLeavePage(refusedRow_) ? 1 : 0;
      const int32_t result = leaveAllowed_ != 0 ? PegResizableNotebook::HandleMessage(message) : 0;
      // The release ends the switch wherever the pen is lifted (dragged up
      // over the menu bar, say): else the page shown never got the focus.
      CapturePointer();
      return result;
    }
    case kMsgPointerUp: {
      if (status & kStatusHasCapture) ReleasePointer();
      if (pointerOnOtherTab_ == 0) return 0;
      pointerOnOtherTab_ = 0;
      if (leaveAllowed_ != 0) {
        pageAfter_ = CurrentPage();
        PageChanged(pageBefore_);
      } else {
        ReportRefusal();
      }
      return 0;
    }
    default:
      break;
  }
  if (message.type == PegSignalType(kNotebookSpinId, 8)) {
    // Scrolling right selects the page of the new first tab: asked first.
    if (FirstVisibleTab() != 0) return PegResizableNotebook::HandleMessage(message);
    IADiffCalcBaseWindow* client = CurrentClient();
    if (client != nullptr && !client->CanLeavePage(refusedRow_)) {
      ReportRefusal();
      return 0;
    }
    return ScrollTabs(message);
  }
  if (message.type == PegSignalType(kNotebookSpinId, 9)) {
    // Scrolling left back towards the first tab never asks.
    if (FirstVisibleTab() == 0) return PegResizableNotebook::HandleMessage(message);
    return ScrollTabs(message);
  }
  if (message.type == PegSignalType(kNotebookId, kSignalClicked)) return 0;
  return PegResizableNotebook::HandleMessage(message);
}

}  // namespace diffcalc

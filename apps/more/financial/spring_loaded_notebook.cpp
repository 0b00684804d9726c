#include "apps/more/financial/spring_loaded_notebook.h"

#include <algorithm>

#include "guikit/core/kit_globals.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_screen.h"

namespace {

constexpr uint16_t kNotebookStyle = 0x0504;
constexpr uint8_t kExtraTabWidth = 8;
// The arrows: calculator characters 0xEE85 (up) and 0xEE87 (down).
constexpr char kArrowUp[] = "\xEE\x85";
constexpr char kArrowDown[] = "\xEE\x87";


}  // namespace

QVSpringLoadedNotebook::QVSpringLoadedNotebook(const PegRect& rect, uint8_t pageCount, uint16_t notebookId)
    : PegResizableNotebook(rect, kNotebookStyle, pageCount, kExtraTabWidth),
      raised_(pageCount, rect),
      labels_(pageCount) {
  id = notebookId;
  AddStatus(kStatusStaysInFront);
  PegRect collapsed = rect;
  const int height = rect.bottom - rect.top;
  collapsed.top = I16(rect.bottom - kTabRowHeight);
  collapsed.bottom = I16(collapsed.top + height);
  Resize(collapsed);
}

void QVSpringLoadedNotebook::SetPageRect(uint8_t page, const PegRect& rect) {
  if (page < raised_.size()) raised_[page] = rect;
}

void QVSpringLoadedNotebook::SetTabLabel(uint8_t page, const char* label) {
  if (page >= labels_.size()) return;
  std::string text = label != nullptr ? label : "";
  // A label that starts with an arrow-like two-byte character loses it.
  if (text.size() >= 2 && static_cast<uint8_t>(text[0]) == 0xEE) text.erase(0, 2);
  labels_[page] = text;
  RenewArrow(page, page == CurrentPage());
}

void QVSpringLoadedNotebook::RenewArrow(uint8_t page, bool on) {
  if (page >= labels_.size()) return;
  const std::string text = on ? std::string(collapsed_ ? kArrowUp : kArrowDown) + labels_[page] : labels_[page];
  SetTabText(page, text.c_str());
}

void QVSpringLoadedNotebook::ResizeParentAndRedraw(const PegRect& old) {
  if (parent != nullptr) parent->Resize(parent->outer);
  if (PegScreen* screen = PegGetScreen()) {
    screen->Invalidate(old);
    screen->Invalidate(outer);
  }
  if (parent != nullptr) {
    parent->PostRedraw();
  } else {
    PostRedraw();
  }
}

bool QVSpringLoadedNotebook::HoldsFocus() const {
  PegPresentationManager* manager = PegGetPresentationManager();
  return manager != nullptr && IsAncestorOf(manager->PeekFocus());
}

void QVSpringLoadedNotebook::KeepFocusShown(bool held) {
  // A page hidden by another tab, or lowered under the tab row, with the
  // focus in it (a Format box chosen): the keys typed next would go to a
  // box not shown, or nowhere when the page left the window; they go to
  // the window's own field instead.
  PegPresentationManager* manager = PegGetPresentationManager();
  if (!held || manager == nullptr || parent == nullptr) return;
  PegThing* focus = manager->PeekFocus();
  if (focus != nullptr && !(IsAncestorOf(focus) && (collapsed_ != 0 || !focus->IsVisible()))) return;
  if (PegThing* target = parent->GetFocusTarget(); target != nullptr && !IsAncestorOf(target))
    manager->SetFocus(target);
}

void QVSpringLoadedNotebook::SelectPage(uint8_t page) {
  if (page >= PageCount()) return;
  const bool held = HoldsFocus();
  const PegRect old = outer;
  RenewArrow(CurrentPage(), false);
  SetCurrentPage(page);
  PegRect r = raised_[page];
  // The page's rectangle was set for the window as it was built; it rises
  // from the window's client bottom as it is now, no higher than the client
  // (a window the soft keyboard shortened left a raised Format page below
  // its edge, tabs and all).
  if (parent != nullptr) {
    const PegRect& area = parent->client;
    const int height = std::min(r.bottom - r.top, area.bottom - area.top);
    r = PegRect::Make(area.left, I16(area.bottom - height), area.right, area.bottom);
  }
  if (collapsed_) {
    const int height = r.bottom - r.top;
    r.top = I16(r.bottom - kTabRowHeight);
    r.bottom = I16(r.top + height);
  }
  RenewArrow(page, true);
  Resize(r);
  ResizeParentAndRedraw(old);
  KeepFocusShown(held);
}

void QVSpringLoadedNotebook::Toggle() {
  const bool held = HoldsFocus();
  const PegRect old = outer;
  const int16_t d = I16(outer.bottom - outer.top - 25);
  PegRect r = outer;
  if (collapsed_) {
    r.top = I16(r.top - d);
    r.bottom = I16(r.bottom - d);
  } else {
    r.top = I16(r.top + d);
    r.bottom = I16(r.bottom + d);
  }
  collapsed_ = collapsed_ ? 0 : 1;
  RenewArrow(CurrentPage(), true);
  Resize(r);
  ResizeParentAndRedraw(old);
  KeepFocusShown(held);
}

void QVSpringLoadedNotebook::ShowPage(uint8_t page) {
  SelectPage(page);
  if (collapsed_) Toggle();
}

void QVSpringLoadedNotebook::ShowPageLowered(uint8_t page) {
  SelectPage(page);
  if (!collapsed_) Toggle();
}

int32_t QVSpringLoadedNotebook::HandleMessage(const PegMessage& message) {
  if (message.type == kMsgPointerDown) {
    const PegPoint p = PegUnpackPoint(message.Point());
    if (p.y >= PageArea().top) return 0;
    if (TabWidth() > 0 && p.x >= outer.left) {
      const int k = FirstVisibleTab() + (p.x - outer.left) / TabWidth();
      if (k < PageCount()) {
        if (k != CurrentPage()) {
          SelectPage(static_cast<uint8_t>(k));
          if (collapsed_) Toggle();
        } else {
          Toggle();
        }
        return PegWindow::HandleMessage(message);
      }
    }
    return PegResizableNotebook::HandleMessage(message);
  }
  if (message.type == kMsgKey) {
    // Left and Right turn the pages in the notebook base (a key a Format
    // box passes on); a page hidden so with the focus in it hands the keys
    // back as a tab does.
    const bool held = HoldsFocus();
    const int32_t result = PegResizableNotebook::HandleMessage(message);
    KeepFocusShown(held);
    return result;
  }
  if (message.type == kMsgParentResized && parent != nullptr) {
    for (PegRect& r : raised_) {
      const int16_t dy = I16(parent->client.bottom - r.bottom);
      r.top = I16(r.top + dy);
      r.bottom = I16(r.bottom + dy);
    }
  }
  return PegResizableNotebook::HandleMessage(message);
}

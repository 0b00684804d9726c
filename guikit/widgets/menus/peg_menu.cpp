/*
 * Builds pop-up menus from description tables, sizes and stacks their items, and runs them by
 * messages and keys. PopupAt measures the items, resizes the menu and hands it to the presentation
 * manager. The show message positions the items, and gaining the focus enters the first usable
 * one, which gives HandleKey a highlighted item to start from. Key moves reach the items as leave,
 * enter and pointer-down messages, so they run the items' own handlers. Losing the focus closes
 * the submenus before the menu leaves the tree.
 */
#include "guikit/widgets/menus/peg_menu.h"

#include <algorithm>
#include <cstring>

#include "guikit/core/kit_globals.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/core/shell_hooks.h"
#include "guikit/screen/peg_screen.h"
#include "platform/host_display.h"

namespace {

constexpr int kMaxMenuHeight = 528;

// The type code is checked before the cast; null and children of other types give null, which the
// loops below skip.
PegMenuButton* AsItem(PegThing* thing) { return IsMenuItem(thing) ? static_cast<PegMenuButton*>(thing) : nullptr; }

}  // namespace

PegMenu::PegMenu(const PegPlainMenuDescription* table, bool accepts_focus) : PegThing(0, kFramePlain) {
  Setup(accepts_focus);
  bool marks = false;
  for (const PegPlainMenuDescription* e = table; e != nullptr && !IsMenuTableEnd(*e); ++e) {
    marks = marks || (e->style & (kMenuCheckItem | kMenuRadioItem)) != 0;
    AddChildToEnd(new PegMenuButton(*e), false);
  }
  SetCheckRoomIfNeeded(marks);
}

PegMenu::PegMenu(const PegMenuDescription* table, bool accepts_focus, bool thin) : PegThing(0, kFramePlain) {
  Setup(accepts_focus);
  bool marks = false;
  int total = 5;
  for (const PegMenuDescription* e = table; e != nullptr && !IsMenuTableEnd(*e); ++e) {
    marks = marks || (e->style & (kMenuCheckItem | kMenuRadioItem)) != 0;
    PegMenuButton* item = thin ? new PegThinMenuButton(*e) : new PegMenuButton(*e, true);
    // total is the same sum MeasureSize makes, so it is the bottom the menu would get. With items
    // whose bottom is 21, 23 of them give 5 + 23 x 22 = 511; a 24th would give 533, above 528.
    // That item is not yet a child, so it is deleted here, and the rest of the table is left out.
    total += item->GetMinSize(kTypeMenu).bottom + 1;
    if (total > kMaxMenuHeight) {
      delete item;
      break;
    }
    AddChildToEnd(item, false);
  }
  SetCheckRoomIfNeeded(marks);
}

void PegMenu::Setup(bool accepts_focus) {
  type_code = kTypeMenu;
  outer = clip = PegRect::Make(0, 0, 100, 20);
  client = PegRect::Make(1, 1, 100 - 1 - 2, 20 - 1 - 6);
  colors[0] = 0xFFFF;
  status |= kStatusViewportOwner | kStatusNonClient | kStatusMovable | kStatusSizeable | kStatusStaysInFront |
            kStatusPopup;
  if (!accepts_focus) status &= static_cast<uint16_t>(~kStatusAcceptsFocus);
}

// One check or radio item in the table gives the room to all items of the menu, not just to the
// marked ones.
void PegMenu::SetCheckRoomIfNeeded(bool needed) {
  if (!needed) return;
  for (PegThing* c = first_child; c != nullptr; c = c->next) {
    if (PegMenuButton* item = AsItem(c)) item->SetCheckRoom(true);
  }
}

PegMenu::~PegMenu() {
  // The slot is cleared only while it still points here; a slot that has since been given another
  // menu keeps it.
  if (keeper_ != nullptr && *keeper_ == this) *keeper_ = nullptr;
  keeper_ = nullptr;
  parent_item_ = nullptr;
}

PegMenuButton* PegMenu::FirstItem() const { return AsItem(first_child); }

void PegMenu::RemoveFromParent(bool redraw) {
  if (parent != nullptr) parent->RemoveChild(this, redraw);
}

PegRect PegMenu::MeasureSize() {
  int widest = 0;
  int height = 0;
  bool any_submenu = false;
  for (PegThing* c = first_child; c != nullptr; c = c->next) {
    PegMenuButton* item = AsItem(c);
    if (item == nullptr) continue;
    const PegRect r = item->GetMinSize(kTypeMenu);
    widest = std::max<int>(widest, r.right);
    height += r.bottom - r.top + 1;
    any_submenu = any_submenu || item->HasSubmenu();
  }
  // Two items of 20 rows give height 40 and a bottom of 45: the frame takes rows 0 and 41, the
  // items rows 1 to 40 and the shadow rows 42 to 45, matching Draw.
  return PegRect::Make(0, 0, widest + (any_submenu ? 12 : 3), height + 5);
}

void PegMenu::PositionItems() {
  int top = client.top;
  for (PegThing* c = first_child; c != nullptr; c = c->next) {
    PegMenuButton* item = AsItem(c);
    if (item == nullptr) continue;
    const PegRect size = item->GetMinSize(kTypeMenu);
    item->SendResizeMessage(PegRect::Make(client.left, top, client.right, top + (size.bottom - size.top)));
    // The next top is read back from the item, so the resize must have taken effect when
    // SendResizeMessage returns.
    top = item->outer.bottom + 1;
  }
}

void PegMenu::SetOwner(PegThing* owner) {
  for (PegThing* c = first_child; c != nullptr; c = c->next) {
    if (PegMenuButton* item = AsItem(c)) item->SetOwner(owner);
  }
}

PegMenuButton* PegFindMenuItemByText(PegThing* container, const char* text) {
  if (container == nullptr || text == nullptr) return nullptr;
  for (PegThing* c = container->first_child; c != nullptr; c = c->next) {
    PegMenuButton* item = AsItem(c);
    // An item without text is skipped together with its submenu. The comparison is exact, and the
    // first match in depth-first order wins.
    if (item == nullptr || item->DataGet() == nullptr) continue;
    if (std::strcmp(item->DataGet(), text) == 0) return item;
    if (!item->IsThin() && item->Submenu() != nullptr) {
      if (PegMenuButton* found = PegFindMenuItemByText(item->Submenu(), text)) return found;
    }
  }
  return nullptr;
}

PegMenuButton* PegMenu::FindItemByText(const char* text) { return PegFindMenuItemByText(this, text); }

void PegMenu::PopupAt(int16_t x, int16_t y) {
  PegPresentationManager* manager = PegGetPresentationManager();
  // A menu that is already shown has a parent, so a second call changes nothing. Size and place
  // are set before the menu is added.
  if (parent != nullptr || manager == nullptr) return;
  PegRect r = MeasureSize();
  r.MoveTo(x, y);
  SendResizeMessage(r);
  manager->AddChild(this, true);
  manager->SetTemporaryFocus(this);
}

void PegMenu::Draw() {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr || !IsVisible()) return;
  screen->BeginDraw(this);
  const int L = outer.left, T = outer.top, R = outer.right, B = outer.bottom;
  auto line = [&](int x1, int y1, int x2, int y2, uint16_t c) {
    screen->Line(this, I16(x1), I16(y1), I16(x2), I16(y2), PegColor{c, c, 0}, 1);
  };
  line(L + 1, B - 3, R, B - 3, 0x7BCF);
  line(L + 2, B - 2, R, B - 2, 0x9CD3);
  line(L + 3, B - 1, R, B - 1, 0xCE59);
  line(L + 4, B, R, B, 0xEF5D);
  line(R - 1, T + 1, R - 1, B - 1, 0xCE59);
  line(R, T + 2, R, B, 0xEF5D);
  // The box stops 2 columns and 4 rows short of outer, which leaves the shadow lines above
  // visible.
  screen->Rectangle(this, PegRect::Make(L, T, R - 2, B - 4), PegColor{0x8410, 0xFFFF, kColorFill}, 1);
  DrawChildren();
  screen->EndDraw();
}

// ---- keys and item walks ------------------------------------------------------------------

bool PegIsSelectableItem(PegMenuButton* item) {
  return item != nullptr && !item->IsSeparator() && item->IsEnabled() && item->id != kMenuCloseButtonId;
}

PegMenuButton* PegPreviousSelectableItem(PegMenuButton* cur) {
  if (cur == nullptr) return nullptr;
  if (cur->prev != nullptr) {
    for (PegThing* c = cur->prev; c != nullptr; c = c->prev) {
      if (PegIsSelectableItem(AsItem(c))) return AsItem(c);
    }
    return nullptr;
  }
  // This walk can come back to cur itself: a first item that is the only selectable one is its own
  // predecessor, while PegNextSelectableItem stops before cur and gives null.
  for (PegThing* c = cur->parent != nullptr ? cur->parent->LastChild() : nullptr; c != nullptr; c = c->prev) {
    if (PegIsSelectableItem(AsItem(c))) return AsItem(c);
  }
  return nullptr;
}

PegMenuButton* PegNextSelectableItem(PegMenuButton* cur) {
  if (cur == nullptr) return nullptr;
  for (PegThing* c = cur->next; c != nullptr; c = c->next) {
    if (PegIsSelectableItem(AsItem(c))) return AsItem(c);
  }
  for (PegThing* c = cur->parent != nullptr ? cur->parent->first_child : nullptr; c != nullptr && c != cur;
       c = c->next) {
    if (PegIsSelectableItem(AsItem(c))) return AsItem(c);
  }
  return nullptr;
}

PegMenuButton* PegParentItemOf(PegMenuButton* item) {
  if (item == nullptr || item->parent == nullptr || item->parent->type_code != kTypeMenu) return nullptr;
  PegMenuButton* owner = static_cast<PegMenu*>(item->parent)->ParentItem();
  return owner != nullptr && owner->IsSubmenuOpen() ? owner : nullptr;
}

void PegSendLeave(PegThing* item) {
  if (item != nullptr) item->HandleMessage(PegMessage(kMsgPointerLeave, item));
}

void PegSendEnter(PegThing* item) {
  if (item != nullptr) item->HandleMessage(PegMessage(kMsgPointerEnter, item));
}

void PegMenu::HandleKey(int16_t key) {
  // The highlighted item may lie in an open submenu, so cur need not be a child of this menu. With
  // nothing highlighted, every key is ignored, Esc included.
  PegMenuButton* cur = PegDeepestHighlightedItem(this);
  if (cur == nullptr) return;
  PegPresentationManager* manager = PegGetPresentationManager();
  switch (key) {
    case kKeyEsc: {
      PegScreen* screen = PegGetScreen();
      const bool bracket = kit_shell::PreviousApplicationWasMenu() && screen != nullptr;
      if (bracket) screen->BeginDraw(this);
      PegSendLeave(cur);
      // cur is still read after this, so taking the menu out of the tree must not destroy its
      // items.
      RemoveFromParent(true);
      if (cur->Owner() != nullptr && manager != nullptr) manager->RestoreSavedFocus();
      if (bracket) screen->EndDraw();
      return;
    }
    case kKeyEnter: {
      PegMessage down(kMsgPointerDown, cur);
      down.SetPoint(cur->outer.left, cur->outer.top);
      cur->HandleMessage(down);
      return;
    }
    case 606:
    case 607: {
      PegMenuButton* to = key == 606 ? PegPreviousSelectableItem(cur) : PegNextSelectableItem(cur);
      if (to == nullptr) return;
      PegSendLeave(cur);
      PegSendEnter(to);
      return;
    }
    case 608: {
      PegMenuButton* up = PegParentItemOf(cur);
      if (up == nullptr) return;
      PegSendLeave(cur);
      PegSendEnter(up);
      PegMessage down(kMsgPointerDown, up);
      down.SetPoint(up->outer.left, up->outer.top);
      up->HandleMessage(down);
      return;
    }
    case 609: {
      // Steps into a submenu that is already open; it opens none itself.
      if (!cur->IsSubmenuOpen() || cur->Submenu() == nullptr) return;
      PegMenuButton* first = cur->Submenu()->FirstItem();
      PegSendLeave(cur);
      if (first != nullptr) {
        PegSendEnter(first);
        first->MarkHighlighted();
      }
      return;
    }
    default: return;
  }
}

int32_t PegMenu::HandleMessage(const PegMessage& message) {
  switch (message.type) {
    case kMsgClose:
    case kMsgLoseFocus:
      PegThing::HandleMessage(message);
      // Submenus are shown as top-level things of their own, not as children of this menu, so each
      // has to be closed explicitly.
      for (PegThing* c = first_child; c != nullptr; c = c->next) {
        if (PegMenuButton* item = AsItem(c)) item->CloseSubmenu();
      }
      RemoveFromParent(!kit_shell::PreviousApplicationWasMenu());
      return 0;
    case kMsgShow:
      PositionItems();
      PegThing::HandleMessage(message);
      return 0;
    case kMsgGainFocus:
      PegThing::HandleMessage(message);
      for (PegThing* c = first_child; c != nullptr; c = c->next) {
        PegMenuButton* item = AsItem(c);
        if (item != nullptr && item->IsEnabled() && !item->IsSeparator()) {
          PegSendEnter(item);
          break;
        }
      }
      return 0;
    case kMsgParentResized:
      if (platform::IsLcdWindowMode() && parent != nullptr) {
        const PegRect& pc = parent->client;
        if (outer.right > pc.right) {
          PegRect r = outer;
          // The menu ends 2 pixels inside the parent's right edge: with pc.right 319 and a right
          // of 340 the shift is -23, giving 317. The bottom is tested only for a menu that was
          // moved this way.
          r.Shift(I16(pc.right - 2 - r.right), 0);
          if (r.bottom > pc.bottom) r.Shift(0, I16(pc.bottom - 23 - r.bottom));
          Resize(r);
        }
      }
      PositionItems();
      PegThing::HandleMessage(message);
      return 0;
    case kMsgKey: HandleKey(static_cast<int16_t>(message.iData)); return 0;
    case kMsgRotationError:
      if (kit_shell::PreviousApplicationWasMenu()) {
        PegMenuButton* first = FirstItem();
        if (first != nullptr && first->Owner() != nullptr) return first->Owner()->HandleMessage(message);
        return 0;
      }
      return PegThing::HandleMessage(message);
    default: return PegThing::HandleMessage(message);
  }
}

#include "guikit/widgets/menus/menu_bar.h"

#include <algorithm>

#include "guikit/core/kit_globals.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_font.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/menus/menu_close_button.h"
#include "guikit/widgets/menus/peg_menu.h"

namespace {


PegMenuButton* AsItem(PegThing* thing) { return IsMenuItem(thing) ? static_cast<PegMenuButton*>(thing) : nullptr; }

}  // namespace

int PegMenuBar::HeightOf(uint8_t type) {
  switch (type) {
    case kTypeMenuBarTool: return 32;
    case kTypeMenuBarSmall: return 18;
    default: return 28;
  }
}

PegMenuBar::PegMenuBar(const PegMenuDescription* table, uint8_t type) : PegThing(0, kFramePlain) {
  Setup(type);
  for (const PegMenuDescription* e = table; e != nullptr && !IsMenuTableEnd(*e); ++e) {
    PegMenuButton* item;
    if (e->id == kMenuCloseButtonId) {
      item = new PegMenuCloseButton(*e);
    } else if (e->id == kMenuThinItemId) {
      item = new PegThinMenuButton(*e);
    } else {
      item = new PegMenuButton(*e, true);
    }
    item->SetFont(PegGetFont(2));
    AddChildToEnd(item, true);
  }
}

PegMenuBar::PegMenuBar(const PegPlainMenuDescription* table, uint8_t type) : PegThing(0, kFramePlain) {
  Setup(type);
  for (const PegPlainMenuDescription* e = table; e != nullptr && !IsMenuTableEnd(*e); ++e) {
    PegMenuButton* item = new PegMenuButton(*e);
    item->SetFont(PegGetFont(2));
    AddChildToEnd(item, true);
  }
}

void PegMenuBar::Setup(uint8_t type) {
  type_code = type;
  outer = client = clip = PegRect::Make(0, 0, 319, HeightOf(type) - 1);
  colors[0] = 0xFFFF;
  status |= kStatusNonClient | kStatusMovable | kStatusSizeable;
  style = static_cast<uint16_t>((style & 0xFFE4) | kFrameRaised);
  status |= kStatusStaysInFront | kStatusPopup;
  active_ = 0;
}

PegMenuButton* PegMenuBar::FirstItem() const { return AsItem(first_child); }

void PegMenuBar::PlaceAtParentTop() {
  if (parent == nullptr) return;
  PegRect r = parent->outer;
  for (PegThing* c = parent->first_child; c != nullptr; c = c->next) {
    if (c->type_code == 2) {
      r.top = I16(r.top + c->outer.Height());
      break;
    }
  }
  r.bottom = I16(r.top + HeightOf(type_code) - 1);
  SendResizeMessage(r);
}

void PegMenuBar::PositionItems() {
  const bool tool = type_code == kTypeMenuBarTool;
  int edge = outer.left + (tool ? 4 : 2);
  const int y = outer.top + (tool ? 5 : 2);
  for (PegThing* c = first_child; c != nullptr; c = c->next) {
    PegMenuButton* item = AsItem(c);
    if (item == nullptr) continue;
    if (item->id == kMenuCloseButtonId) {
      item->SendResizeMessage(PegRect::Make(outer.right - 2 - 23, outer.top + 2, outer.right - 2, outer.top + 25));
      continue;
    }
    const PegRect size = item->GetMinSize(kTypeMenuBar);
    const int left = edge + 1;
    const int right = std::min<int>(left + size.right + 1, client.right - 2);
    edge = right;
    const int bottom = item->IsPictureItem() ? y + 17 : y + size.bottom;
    item->SendResizeMessage(PegRect::Make(left, y, right, bottom));
  }
}

void PegMenuBar::Draw() {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr || !IsVisible()) return;
  screen->BeginDraw(this);
  const int L = outer.left, T = outer.top, R = outer.right, B = outer.bottom;
  if (type_code == kTypeMenuBarTool) {
    auto line = [&](int x1, int y1, int x2, int y2, uint16_t c) {
      screen->Line(this, I16(x1), I16(y1), I16(x2), I16(y2), PegColor{c, c, 0}, 1);
    };
    line(L, B - 1, R, B - 1, 0x8410);
    line(L, B, R, B, 0xEF5D);
    line(L, T, L, B, 0x5ACB);
    line(R, T, R, B, 0x5ACB);
  } else {
    screen->DrawTitleBarBackground(this, outer);
  }
  DrawChildren();
  screen->EndDraw();
}

PegMenuButton* PegMenuBar::FindItem(uint16_t wanted) { return AsItem(FindChildById(wanted, true)); }

void PegMenuBar::SetItemText(uint16_t wanted, const char* text) {
  if (PegMenuButton* item = FindItem(wanted)) item->SetText(text);
}

void PegMenuBar::SetItemEnabled(uint16_t wanted, bool on) {
  if (PegMenuButton* item = FindItem(wanted)) item->SetEnabled(on);
}

void PegMenuBar::SetItemChecked(uint16_t wanted, bool on) {
  if (PegMenuButton* item = FindItem(wanted)) item->SetCheckedSilently(on);
}

bool PegMenuBar::IsItemChecked(uint16_t wanted) {
  PegMenuButton* item = FindItem(wanted);
  return item != nullptr && item->IsChecked();
}

void PegMenuBar::SetItemDotted(uint16_t wanted, bool on) {
  if (PegMenuButton* item = FindItem(wanted)) item->SetDottedSilently(on);
}

PegMenuButton* PegMenuBar::FindItemByText(const char* text) { return PegFindMenuItemByText(this, text); }

PegMenuButton* PegMenuBar::BarItemAbove(PegMenuButton* item) {
  while (item != nullptr && item->parent != this) item = PegParentItemOf(item);
  return item;
}

void PegMenuBar::MoveHighlight(PegMenuButton* from, PegMenuButton* to) {
  if (to == nullptr) return;
  if (from != nullptr) PegSendLeave(from);
  PegSendEnter(to);
  to->MarkHighlighted();
}

void PegMenuBar::Open(PegMenuButton* item) {
  if (item != nullptr) item->Select();
}

PegMenuButton* PegMenuBar::DeepestOpenItem() {
  PegMenuButton* open = nullptr;
  for (PegThing* level = this; level != nullptr;) {
    PegMenuButton* found = nullptr;
    for (PegThing* c = level->first_child; c != nullptr; c = c->next) {
      PegMenuButton* item = AsItem(c);
      if (item != nullptr && item->IsSubmenuOpen()) {
        found = item;
        break;
      }
    }
    if (found == nullptr) break;
    open = found;
    level = found->Submenu();
  }
  return open;
}

void PegMenuBar::HandleKey(int16_t key) {
  // The leaves the keys send to the bar's titles as they move the highlight
  // are not the pen leaving the bar.
  struct KeysMoving {
    uint8_t& flag;
    uint8_t was;
    explicit KeysMoving(uint8_t& f) : flag(f), was(f) { flag = 1; }
    ~KeysMoving() { flag = was; }
  } keys_moving(keys_moving_);
  PegMenuButton* cur = PegDeepestHighlightedItem(this);
  if (cur == nullptr && key != kKeyEsc && key != 650) {
    // A pull-down stays open with nothing highlighted once the pen is lifted
    // off its items (on a disabled item, its frame or beside it): the keys
    // act on the item whose pull-down is open, which is drawn selected, so
    // Enter or an arrow goes into that pull-down instead of being dropped.
    cur = DeepestOpenItem();
    if (cur != nullptr) {
      PegSendEnter(cur);
      cur->MarkHighlighted();
    }
  }
  const bool in_bar = cur != nullptr && cur->parent == this;
  switch (key) {
    case 650:
      if (PegMenuButton* first = FirstItem()) {
        if (cur != nullptr) PegSendLeave(cur);
        PegSendEnter(first);
      }
      return;
    case kKeyEsc: {
      if (cur == nullptr) {
        PegMenuButton* open = DeepestOpenItem();
        if (open == nullptr) return;
        PegSendEnter(open);
        open->MarkHighlighted();
        open->CloseSubmenu();
        return;
      }
      if (cur->IsSubmenuOpen()) {
        cur->CloseSubmenu();
        return;
      }
      if (in_bar) {
        PegSendLeave(cur);
        if (PegPresentationManager* manager = PegGetPresentationManager()) manager->RestoreSavedFocus();
        return;
      }
      PegSendLeave(cur);
      if (PegMenuButton* up = PegParentItemOf(cur)) {
        // Enter before the close: entering an item of an active bar opens
        // its pull-down, which would undo the close.
        PegSendEnter(up);
        up->CloseSubmenu();
        up->MarkHighlighted();
      }
      return;
    }
    case kKeyEnter: {
      if (cur == nullptr) return;
      PegMessage release(kMsgPointerUp, cur);
      release.SetPoint(cur->outer.left, cur->outer.top);
      cur->HandleMessage(release);
      if (!cur->HasSubmenu()) return;
      if (in_bar && cur->IsSubmenuOpen()) {
        PegSendLeave(cur);
        if (cur->IsThin()) static_cast<PegThinMenuButton*>(cur)->BuildSubmenu();
        if (cur->Submenu() != nullptr) PegSendEnter(cur->Submenu()->FirstItem());
        return;
      }
      if (!cur->IsSubmenuOpen()) Open(cur);
      if (cur->IsSubmenuOpen() && cur->Submenu() != nullptr) MoveHighlight(cur, cur->Submenu()->FirstItem());
      return;
    }
    case 606:
      if (cur == nullptr || in_bar) return;
      cur->CloseSubmenu();
      MoveHighlight(cur, PegPreviousSelectableItem(cur));
      return;
    case 607:
      if (cur == nullptr) return;
      if (in_bar) {
        if (!cur->HasSubmenu()) return;
        if (!cur->IsSubmenuOpen()) Open(cur);
        if (cur->IsSubmenuOpen() && cur->Submenu() != nullptr) MoveHighlight(cur, cur->Submenu()->FirstItem());
        return;
      }
      {
        PegMenuButton* to = PegNextSelectableItem(cur);
        cur->CloseSubmenu();
        MoveHighlight(cur, to);
      }
      return;
    case 608: {
      if (cur == nullptr) return;
      if (in_bar) {
        PegMenuButton* to = PegPreviousSelectableItem(cur);
        Open(to);
        MoveHighlight(cur, to);
        return;
      }
      PegMenuButton* up = PegParentItemOf(cur);
      if (up == nullptr) return;
      MoveHighlight(cur, up);
      PegMenuButton* previous = up->parent == this ? PegPreviousSelectableItem(up) : nullptr;
      if (previous != nullptr && previous != up) {
        Open(previous);
        MoveHighlight(up, previous);
      } else {
        up->CloseSubmenu();
      }
      return;
    }
    case 609: {
      if (cur == nullptr) return;
      if (in_bar) {
        PegMenuButton* to = PegNextSelectableItem(cur);
        Open(to);
        MoveHighlight(cur, to);
        return;
      }
      if (cur->HasSubmenu()) {
        if (!cur->IsSubmenuOpen()) Open(cur);
        if (cur->Submenu() != nullptr) MoveHighlight(cur, cur->Submenu()->FirstItem());
        return;
      }
      PegMenuButton* above = BarItemAbove(cur);
      PegMenuButton* to = above != nullptr ? PegNextSelectableItem(above) : nullptr;
      if (to == nullptr) return;
      MoveHighlight(cur, to);
      Open(to);
      return;
    }
    default: return;
  }
}

int32_t PegMenuBar::HandleMessage(const PegMessage& message) {
  switch (message.type) {
    case kMsgShow:
      for (PegThing* c = first_child; c != nullptr; c = c->next) {
        if (PegMenuButton* item = AsItem(c)) item->SetOwner(parent);
      }
      PlaceAtParentTop();
      PositionItems();
      PegThing::HandleMessage(message);
      return 0;
    case kMsgPointerDown:
    case kMsgLoseFocus: {
      PegScreen* screen = PegGetScreen();
      if (screen != nullptr) screen->BeginDraw(this);
      PegThing::HandleMessage(message);
      SelectItem(nullptr);
      active_ = 0;
      PegSendLeave(PegDeepestHighlightedItem(this));
      if (screen != nullptr) screen->EndDraw();
      return 0;
    }
    case kMsgPointerUp:
      if (PegPresentationManager* manager = PegGetPresentationManager()) manager->RestoreSavedFocus();
      return 0;
    case kMsgPointerLeave: {
      // The pen left the bar with no pull-down open: nothing of the bar
      // takes the keys, so the focus goes back to the field it was taken
      // from (else the bar keeps the keys and drops them). The pen pressed
      // on the bar and dragged off it, or a title the keys highlighted left
      // by a pen pressed outside a modal window, which that window drops
      // but for the leave: the pen is up then.
      PegPresentationManager* manager = PegGetPresentationManager();
      if (manager == nullptr || keys_moving_ != 0 || !manager->HoldsTemporaryFocus(this) ||
          outer.ContainsPoint(manager->LastPointerPoint()))
        return PegThing::HandleMessage(message);
      for (PegThing* c = first_child; c != nullptr; c = c->next)
        if (PegMenuButton* item = AsItem(c); item != nullptr && item->IsSubmenuOpen())
          return PegThing::HandleMessage(message);
      manager->RestoreSavedFocus();
      return 0;
    }
    case kMsgParentResized:
      PlaceAtParentTop();
      PositionItems();
      PegThing::HandleMessage(message);
      return 0;
    case kMsgKey: HandleKey(static_cast<int16_t>(message.iData)); return 0;
    default: return PegThing::HandleMessage(message);
  }
}

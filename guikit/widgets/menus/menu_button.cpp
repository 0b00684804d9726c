#include "guikit/widgets/menus/menu_button.h"

#include <cstring>

#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/core/shell_hooks.h"
#include "guikit/screen/peg_font.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/menus/menu_bar.h"
#include "guikit/widgets/menus/peg_menu.h"
#include "guikit/widgets/artwork/widget_artwork.h"
#include "guikit/widgets/text/widget_text.h"
#include "platform/host_display.h"

namespace {

constexpr int kMarkWidth = 24;

}  // namespace

PegMenuButton::PegMenuButton(const PegMenuDescription& entry, bool build_submenu)
    : PegThing(PegRect::Make(0, 0, 100, 18), entry.id, entry.style),
      PegTextThing(WidgetMessageText(entry.catalogue_id, entry.text), entry.style & kMenuCopyText, 2) {
  Setup(entry.submenu != nullptr);
  if (entry.submenu != nullptr && build_submenu) AdoptSubmenu(new PegMenu(entry.submenu, false, false));
}

PegMenuButton::PegMenuButton(const PegPlainMenuDescription& entry)
    : PegThing(PegRect::Make(0, 0, 100, 18), entry.id, entry.style),
      PegTextThing(entry.text, entry.style & kMenuCopyText, 2) {
  Setup(entry.submenu != nullptr);
  if (entry.submenu != nullptr) AdoptSubmenu(new PegMenu(entry.submenu, false));
}

void PegMenuButton::Setup(bool has_submenu_table) {
  type_code = kTypeMenuButton;
  colors[0] = 0xFFFF;
  colors[1] = 0x0000;
  colors[2] = 0x5ACB;
  colors[3] = 0x0000;
  status |= kStatusNonClient | kStatusSizeable | kStatusStaysInFront | kStatusPopup;
  status &= static_cast<uint16_t>(~kStatusAcceptsFocus);
  signal_mask = 0;
  if (has_submenu_table) return;
  if (style & kMenuRadioItem) {
    signal_mask = 1u << 11;
  } else if (style & kMenuCheckItem) {
    signal_mask = (1u << 9) | (1u << 10);
  } else if (style & kMenuEnabled) {
    signal_mask = 1u << kSignalClicked;
  } else {
    status &= static_cast<uint16_t>(~kStatusSelectable);
  }
}

PegMenuButton::~PegMenuButton() {
  PegMenu* menu = ReleaseSubmenu();
  // A shown submenu is taken out of the manager's tree first, so that it is
  // deleted exactly once, here (or once its running handler returns).
  if (menu != nullptr) Destroy(menu, false);
}

void PegMenuButton::AdoptSubmenu(PegMenu* menu) {
  submenu_ = menu;
  if (menu != nullptr) {
    menu->SetKeeper(this, &submenu_);
    menu->SetOwner(owner_);
  }
}

PegMenu* PegMenuButton::ReleaseSubmenu() {
  PegMenu* menu = submenu_;
  submenu_ = nullptr;
  if (menu != nullptr) menu->SetKeeper(nullptr, nullptr);
  return menu;
}

bool PegMenuButton::IsPictureItem() const {
  const char* text = DataGet();
  return text != nullptr && static_cast<uint8_t>(text[0]) == 0xFF && static_cast<uint8_t>(text[1]) == 0xFF;
}

PegThing* PegMenuButton::FindChildById(uint16_t wanted, bool recursive) {
  if (submenu_ == nullptr || IsThin()) return nullptr;
  for (PegThing* c = submenu_->first_child; c != nullptr; c = c->next) {
    if (c->id == wanted) return c;
    if (recursive) {
      if (PegThing* found = c->FindChildById(wanted, true)) return found;
    }
  }
  return nullptr;
}

PegRect PegMenuButton::GetMinSize(uint8_t container_type) {
  int w = WidgetTextWidth(DataGet(), font_) + 8;
  if (container_type == kTypeMenu || (container_type == kTypeMenuBar && (style & kMenuRadioItem))) w += kMarkWidth;
  return PegRect::Make(0, 0, w, IsSeparator() ? 0 : 23);
}

void PegMenuButton::Redraw() {
  Invalidate();
  Draw();
}

void PegMenuButton::CloseSubmenu() {
  if (submenu_open_ == 0) return;
  submenu_open_ = 0;
  if (submenu_ != nullptr) submenu_->RemoveFromParent(true);
  Redraw();
}

void PegMenuButton::SendItemSignal(uint8_t signal) {
  if (id == 0 || ((signal_mask >> signal) & 1) == 0 || owner_ == nullptr) return;
  PegMessageQueue* queue = PegGetMessageQueue();
  if (queue == nullptr) return;
  PegMessage m(PegSignalType(id, signal), owner_, signal == kSignalClicked ? nullptr : this);
  m.iData = id;
  queue->Push(m);
}

void PegMenuButton::SetDotted(bool on) {
  if (on) ClearRadioGroup();
  if (on) {
    style |= kMenuDotted;
  } else {
    style &= static_cast<uint16_t>(~kMenuDotted);
  }
  SendItemSignal(on ? 11 : 12);
}

void PegMenuButton::SetChecked(bool on) {
  if (on) {
    style |= kMenuChecked;
  } else {
    style &= static_cast<uint16_t>(~kMenuChecked);
  }
  SendItemSignal(on ? 9 : 10);
}

void PegMenuButton::SetDottedSilently(bool on) {
  const uint16_t saved = signal_mask;
  signal_mask &= static_cast<uint16_t>(~((1u << 11) | (1u << 12)));
  SetDotted(on);
  signal_mask = saved;
}

void PegMenuButton::SetCheckedSilently(bool on) {
  const uint16_t saved = signal_mask;
  signal_mask &= static_cast<uint16_t>(~((1u << 9) | (1u << 10)));
  SetChecked(on);
  signal_mask = saved;
}

void PegMenuButton::SetEnabled(bool on) {
  if (on) {
    style |= kMenuEnabled;
    status |= kStatusSelectable;
  } else {
    style &= static_cast<uint16_t>(~kMenuEnabled);
    status &= static_cast<uint16_t>(~kStatusSelectable);
  }
}

void PegMenuButton::SetOwner(PegThing* owner) {
  owner_ = owner;
  if (submenu_ != nullptr) submenu_->SetOwner(owner);
}

void PegMenuButton::ClearRadioGroup() {
  if (parent == nullptr) return;
  PegThing* first = this;
  while (first->prev != nullptr && !(IsMenuItem(first) && static_cast<PegMenuButton*>(first)->IsSeparator()))
    first = first->prev;
  for (PegThing* c = first; c != nullptr; c = c->next) {
    if (c != first && IsMenuItem(c) && static_cast<PegMenuButton*>(c)->IsSeparator()) break;
    if (c != this && IsMenuItem(c)) static_cast<PegMenuButton*>(c)->SetDotted(false);
  }
}

void PegMenuButton::MarkHighlighted() {
  highlighted_ = 1;
  Redraw();
}

PegMenuButton* PegMenuButton::FindItemByText(const char* text) {
  if (IsThin() || submenu_ == nullptr) return nullptr;
  return submenu_->FindItemByText(text);
}

void PegMenuButton::Select() {
  if (InPopup()) {
    PegSelectMenuItemIn(parent, this);
    if (HasSubmenu() && submenu_open_ == 0) OpenSubmenu(false);
    return;
  }
  if (InMenuBar()) {
    PegMenuBar* bar = static_cast<PegMenuBar*>(parent);
    if (bar->IsActive() == 0) return;
    bar->SelectItem(this);
    if (HasSubmenu() && submenu_open_ == 0) OpenSubmenu(true);
  }
}

void PegMenuButton::OpenSubmenu(bool below) {
  PegPresentationManager* manager = PegGetPresentationManager();
  if (submenu_ == nullptr || manager == nullptr || submenu_->parent != nullptr) return;
  const PegRect screen = manager->client;
  PegRect r = submenu_->MeasureSize();
  const int w = r.Width(), h = r.Height();
  if (below) {
    r.MoveTo(outer.left, I16(outer.bottom + 2));
  } else {
    r.MoveTo(outer.right, I16(outer.top - 1));
  }
  if (r.bottom >= screen.bottom - 22) {
    if (below) {
      if (h - 1 < outer.top - 1) r.MoveTo(r.left, I16(outer.top - 2 - (h - 1)));
    } else {
      r.MoveTo(r.left, I16(screen.bottom - 23 - (h - 1)));
    }
  }
  if (r.right > screen.right) {
    if (below) {
      r.MoveTo(I16(screen.right - (w - 1)), r.top);
    } else {
      r.MoveTo(I16(outer.left - 3 - (w - 1)), r.top);
      if (r.left < screen.left) {
        if (w < screen.Width()) {
          r.MoveTo(I16(screen.right - w - 2), r.top);
        } else {
          r.left = I16(screen.left + 2);
          r.right = I16(screen.right - 2);
        }
      }
    }
  }
  submenu_->SendResizeMessage(r);
  manager->AddChild(submenu_, true);
  submenu_open_ = 1;
}

void PegMenuButton::Activate() {
  if (HasSubmenu() || owner_ == nullptr) return;
  if (IsEnabled()) {
    if (style & kMenuCheckItem) {
      SetChecked(!IsChecked());
    } else if (style & kMenuRadioItem) {
      ClearRadioGroup();
      SetDotted(true);
    } else if (id != 0) {
      if (PegMessageQueue* queue = PegGetMessageQueue()) {
        PegMessage m(PegSignalType(id, kSignalClicked), owner_, nullptr);
        m.iData = id;
        queue->Push(m);
      }
    }
  }
  if (PegPresentationManager* manager = PegGetPresentationManager()) manager->RestoreSavedFocus();
}

int32_t PegMenuButton::HandleMessage(const PegMessage& message) {
  switch (message.type) {
    case kMsgHide:
      PegThing::HandleMessage(message);
      highlighted_ = 0;
      CloseSubmenu();
      return 0;
    case kMsgPointerDown: {
      if (InMenuBar()) {
        PegMenuBar* bar = static_cast<PegMenuBar*>(parent);
        bar->SetActive(1);
        bar->SelectItem(this);
      } else if (InPopup()) {
        PegSelectMenuItemIn(parent, this);
      }
      highlighted_ = 1;
      Redraw();
      if (HasSubmenu()) {
        if (submenu_open_ == 0) {
          OpenSubmenu(InMenuBar());
        } else if (submenu_ != nullptr) {
          PegSelectMenuItemIn(submenu_, nullptr);
        }
        if (InPopup()) CapturePointer();
      }
      const PegPoint p = PegUnpackPoint(message.Point());
      if (kit_shell::PreviousApplicationWasMenu() && InPopup() && p.x < 0 && p.y < 0) Activate();
      return 0;
    }
    case kMsgPointerUp:
      if (status & kStatusHasCapture) ReleasePointer();
      if (highlighted_ == 0) return 0;
      if (!HasSubmenu()) {
        Activate();
      } else if (InPopup()) {
        PegSelectMenuItemIn(parent, this);
        Redraw();
        if (submenu_open_ == 0) {
          Select();
        } else if (submenu_ != nullptr) {
          PegSelectMenuItemIn(submenu_, nullptr);
        }
      }
      return 0;
    case kMsgPointerEnter:
      highlighted_ = 1;
      Redraw();
      if (InMenuBar()) Select();
      return 0;
    case kMsgPointerLeave:
      highlighted_ = 0;
      if (submenu_open_ == 0) Redraw();
      // A title pressed and dragged straight off the bar (a disabled title
      // or the close button, which open no pull-down) leaves the bar too:
      // the bar then gives the keys back to the field they were taken from.
      if (InMenuBar()) return parent->HandleMessage(message);
      return 0;
    case kMsgKey: return 0;
    default: return PegThing::HandleMessage(message);
  }
}

void PegMenuButton::Draw() {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr || !IsVisible()) return;
  screen->BeginDraw(this);
  const bool enabled = IsEnabled();
  const bool selected = (highlighted_ != 0 && enabled) || submenu_open_ != 0;
  const int L = outer.left, T = outer.top, R = outer.right, B = outer.bottom;
  auto line = [&](int x1, int y1, int x2, int y2, uint16_t c, int width = 1) {
    screen->Line(this, I16(x1), I16(y1), I16(x2), I16(y2), PegColor{c, c, 0}, I16(width));
  };
  if (IsSeparator()) {
    line(L, (T + B) / 2, R, (T + B) / 2, 0xB596);
  } else if (IsPictureItem()) {
    const PegRect saved = clip;
    clip.Intersect(outer);
    Bitmap(PegPoint{outer.left, outer.top}, ListPictureImage(), false, kRopCopy);
    clip = saved;
  } else {
    int32_t lcd_w = 0, lcd_h = 0;
    PegGetLcdSize(lcd_w, lcd_h);
    if (selected) {
      screen->DrawHighlightBar(this, outer);
    } else if (T == 2 && parent != nullptr) {
      screen->DrawTitleBarBackground(this, PegRect::Make(L, parent->outer.top, R, parent->outer.bottom));
    } else {
      screen->Rectangle(this, outer, PegColor{0xFFFF, 0xFFFF, kColorFill}, 0);
      if (parent != nullptr && T == parent->outer.top + 1) {
        line(L, T, R, T, 0xE71C, 3);
        line(L + 3, T + 1, R - 3, T + 1, 0xFFFF);
        line(L + 2, T + 2, R - 2, T + 2, 0xF79E);
        line(L, T + 3, R, T + 3, 0xEF7D);
        line(L, T + 4, R, T + 4, 0xF7BE);
      }
      if (B >= lcd_h - 1) line(L, B, R, B, 0x8410);
    }
    if (const char* text = DataGet()) {
      const int tw = WidgetTextWidth(text, font_);
      const int th = WidgetTextHeight(text, font_);
      const int y = client.top + (client.Height() - th) / 2 + 1;
      int x;
      if (InPopup()) {
        x = check_room_ != 0 ? L + 25 : client.left + 5;
      } else if (style & kMenuRadioItem) {
        x = L + 25;
      } else if (tw < outer.Width()) {
        x = L + (outer.Width() - tw) / 2;
      } else {
        x = L + 3;
      }
      const uint16_t colour = !enabled ? 0xE71C : (selected ? colors[3] : colors[2]);
      text_shadow = !selected && enabled ? 1 : 0;
      PegThing::DrawText(PegPackPoint(I16(x), I16(y)), text, PegColor{colour, 0xFFFF, 0}, font_, -1);
    }
  }
  if (InPopup() && HasSubmenu()) {
    PegBitmap* arrow = SubmenuArrowImage();
    const int x = R - arrow->width - 1;
    const int y = T + (outer.Height() - arrow->height) / 2;
    if (!selected) {
      arrow->transparent = 0xE71C;
      Bitmap(PegPoint{I16(x), I16(y + 2)}, arrow, false, kRopCopy);
      arrow->transparent = 0x5ACB;
    } else {
      arrow->transparent = 0x0000;
    }
    Bitmap(PegPoint{I16(x), I16(y)}, arrow, false, kRopCopy);
  } else if (style & (kMenuCheckItem | kMenuRadioItem)) {
    const bool radio = (style & kMenuRadioItem) != 0;
    const PegBitmap* mark = OptionMarkImage(radio ? OptionMark::kRadio : OptionMark::kCheck,
                                            radio ? IsDotted() : IsChecked(), enabled);
    Bitmap(PegPoint{I16(L + 1), I16(T + (outer.Height() - mark->height) / 2)}, mark, false, kRopCopy);
  }
  screen->EndDraw();
}

// ---- thin items ------------------------------------------------------------------------

PegThinMenuButton::PegThinMenuButton(const PegMenuDescription& entry)
    : PegMenuButton(entry, false), description_(entry.submenu) {
  type_code = kTypeThinMenuButton;
}

void PegThinMenuButton::BuildSubmenu() {
  if (description_ == nullptr || submenu_ != nullptr) return;
  AdoptSubmenu(new PegMenu(description_, false, true));
}

int32_t PegThinMenuButton::HandleMessage(const PegMessage& message) {
  if (message.type == kMsgPointerDown) BuildSubmenu();
  return PegMenuButton::HandleMessage(message);
}

void PegThinMenuButton::Select() {
  if (description_ == nullptr) return;
  BuildSubmenu();
  PegMenuButton::Select();
}

void PegThinMenuButton::CloseSubmenu() {
  if (submenu_open_ == 0) return;
  submenu_open_ = 0;
  PegMenu* menu = ReleaseSubmenu();
  if (menu != nullptr) {
    menu->RemoveFromParent(true);
    // Through the queue: an item of that very menu may be running a handler.
    menu->Destroy(menu);
  }
  Redraw();
}

// ---- containers -------------------------------------------------------------------------

void PegSelectMenuItemIn(PegThing* container, PegMenuButton* item) {
  if (container == nullptr) return;
  for (PegThing* c = container->first_child; c != nullptr; c = c->next) {
    if (c == item || !IsMenuItem(c)) continue;
    PegMenuButton* other = static_cast<PegMenuButton*>(c);
    other->CloseSubmenu();
    if (other->IsHighlighted()) {
      other->SetHighlighted(false);
      other->Invalidate();
      other->Draw();
    }
  }
}

PegMenuButton* PegDeepestHighlightedItem(PegThing* container) {
  if (container == nullptr) return nullptr;
  for (PegThing* c = container->first_child; c != nullptr; c = c->next) {
    if (!IsMenuItem(c)) continue;
    PegMenuButton* item = static_cast<PegMenuButton*>(c);
    PegMenuButton* inner =
        item->IsSubmenuOpen() && item->Submenu() != nullptr ? PegDeepestHighlightedItem(item->Submenu()) : nullptr;
    if (item->IsHighlighted()) return inner != nullptr ? inner : item;
    if (inner != nullptr) return inner;
  }
  return nullptr;
}

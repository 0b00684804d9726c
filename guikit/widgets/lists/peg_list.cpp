#include "guikit/widgets/lists/peg_list.h"

#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_font.h"
#include "guikit/widgets/lists/combo_box.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "guikit/widgets/lists/scroll_bars.h"
#include "guikit/widgets/text/widget_text.h"

namespace {


constexpr uint16_t kItemStyle = 0xA041;  // selectable, text copied, left-aligned, no frame

}  // namespace

PegList::PegList(const PegRect& rect, uint16_t id_value, uint16_t style_value) : PegWindow(rect, style_value) {
  id = id_value;
  type_code = kTypeList;
  signal_mask = 1u << 13;
  status |= kStatusWindowMark | kStatusKeepsFocus;
}

PegVertList::PegVertList(const PegRect& rect, uint16_t id_value, uint16_t style_value)
    : PegList(rect, id_value, style_value) {
  type_code = kTypeVertList;
}

// ---- items ---------------------------------------------------------------------------------

void PegVertList::PositionItems() {
  int top = client.top;
  bool first = true;
  for (PegThing* c = first_child; c != nullptr; c = c->next) {
    if (!IsItem(c)) continue;
    if (!first) top += spacing_ - 1;
    first = false;
    const int height = c->outer.Height();
    c->Resize(PegRect::Make(client.left, top, client.right, top + height - 1));
    c->signal_mask |= 1u << kSignalFocusGained;
    top = c->outer.bottom + 1;
  }
}

void PegVertList::GetVScrollInfo(PegScrollInfo& info) {
  PegWindow::GetVScrollInfo(info);
  info.step = 24;
}

PegThing* PegList::SetSelectedIndex(int16_t index) {
  if (index < 0) {
    selected_ = nullptr;
    return nullptr;
  }
  int i = 0;
  for (PegThing* c = first_child; c != nullptr; c = c->next) {
    if (!IsItem(c)) continue;
    if (i++ != index) continue;
    selected_ = c;
    if (IsVisible()) {
      ScrollToSelected(true);
      if (PegPresentationManager* manager = PegGetPresentationManager()) manager->SetFocus(c);
    }
    return c;
  }
  return nullptr;
}

void PegList::SetSelected(PegThing* item) {
  if (item == nullptr || item->parent != this) {
    selected_ = nullptr;
    return;
  }
  if (IsVisible()) {
    if (PegPresentationManager* manager = PegGetPresentationManager()) manager->SetFocus(item);
  } else {
    selected_ = item;
  }
}

int32_t PegList::IndexOf(PegThing* thing) {
  if (thing == nullptr) return -1;
  int i = 0;
  for (PegThing* c = first_child; c != nullptr; c = c->next, ++i) {
    if (c == thing) return i;
  }
  return -1;
}

int32_t PegList::GetSelectedIndex() {
  if (selected_ == nullptr) return -1;
  int i = 0;
  for (PegThing* c = first_child; c != nullptr; c = c->next) {
    if (!IsItem(c)) continue;
    if (c == selected_) return i;
    ++i;
  }
  return -1;
}

uint16_t PegList::Clear() {
  uint16_t walked = 0;
  PegPresentationManager* manager = PegGetPresentationManager();
  PegThing* c = first_child;
  while (c != nullptr) {
    PegThing* following = c->next;
    ++walked;
    if (IsItem(c)) {
      if (c == selected_) selected_ = nullptr;
      // A row holding the focus (or kept to get it back after a message
      // box) hands it to the list, which gives it to the row selected next.
      if (manager != nullptr) manager->HandOnFocus(c, this);
      PegWindow::RemoveChild(c, false);
      Destroy(c, false);
    }
    c = following;
  }
  CheckAutoScroll();
  return walked;
}

void PegList::AddItem(PegThing* child, bool redraw, bool to_end) {
  if (child == nullptr) return;
  if (!IsItem(child) || !IsVisible()) {
    if (to_end) {
      PegWindow::AddChildToEnd(child, redraw);
    } else {
      PegWindow::AddChild(child, redraw);
    }
    return;
  }
  if (child->parent == this && child->IsVisible()) return;
  if (to_end) {
    PegWindow::AddChildToEnd(child, false);
  } else {
    PegWindow::AddChild(child, false);
  }
  PositionItems();
  CheckAutoScroll();
  if (redraw) {
    Invalidate();
    Draw();
  }
}

void PegList::AddChild(PegThing* child, bool redraw) { AddItem(child, redraw, false); }
void PegList::AddChildToEnd(PegThing* child, bool redraw) { AddItem(child, redraw, true); }

PegThing* PegList::RemoveChild(PegThing* child, bool redraw) {
  if (child == nullptr || child->parent != this || !IsItem(child)) return PegWindow::RemoveChild(child, redraw);
  if (child == selected_) selected_ = nullptr;
  if (PegPresentationManager* manager = PegGetPresentationManager()) manager->HandOnFocus(child, this);
  if (!IsVisible()) return PegWindow::RemoveChild(child, redraw);
  PegThing* removed = PegWindow::RemoveChild(child, false);
  PositionItems();
  CheckAutoScroll();
  if (redraw) {
    Invalidate();
    Draw();
  }
  return removed;
}

void PegList::ScrollToSelected(bool redraw) {
  if (selected_ == nullptr) return;
  if (IsComboBox() && client.top >= outer.bottom) return;
  auto scrolled = [&](int16_t dy) {
    Scroll(0, dy, redraw);
    if (vscroll_ != nullptr) {
      vscroll_->Reset();
      if (redraw) {
        vscroll_->Invalidate();
        vscroll_->Draw();
      }
    }
  };
  if (selected_->outer.top < client.top) {
    scrolled(I16(client.top - selected_->outer.top));
  } else if (selected_->outer.bottom > client.bottom) {
    scrolled(I16(client.bottom - selected_->outer.bottom));
  }
}

void PegList::FillFromStringIds(const uint16_t* ids) {
  if (ids == nullptr) return;
  SetScrollMode(kScrollVAuto);
  uint16_t item_id = 1;
  for (const uint16_t* p = ids; *p != 0; ++p, ++item_id)
    AddChildToEnd(new PegComboBoxItemPrompt(0, 0, kit_shell::GetMessageText(*p), item_id, kItemStyle, nullptr),
                  true);
}

void PegList::FillFromTexts(const char* const* texts) {
  if (texts == nullptr) return;
  SetScrollMode(kScrollVAuto);
  uint16_t item_id = 1;
  for (const char* const* p = texts; *p != nullptr; ++p, ++item_id)
    AddChildToEnd(new PegComboBoxItemPrompt(0, 0, *p, item_id, kItemStyle, nullptr), true);
}

// ---- messages -----------------------------------------------------------------------------

void PegList::QueueSelectionSignal() {
  if (id == 0 || (signal_mask & (1u << 13)) == 0 || selected_ == nullptr) return;
  PegMessageQueue* queue = PegGetMessageQueue();
  if (queue == nullptr) return;
  PegMessage m(PegSignalType(id, 13), parent, this);
  m.iData = selected_->id;
  queue->Push(m);
}

void PegList::Page(int direction) {
  int sum = selected_->outer.Height();
  PegThing* candidate = selected_;
  PegThing* c = direction < 0 ? selected_->prev : selected_->next;
  while (sum < client.Height() && c != nullptr) {
    if (IsItem(c)) {
      candidate = c;
      sum += c->outer.Height() + spacing_;
    }
    c = direction < 0 ? c->prev : c->next;
  }
  SetSelected(candidate);
}

void PegList::Move(int direction) {
  PegThing* c = direction < 0 ? selected_->prev : selected_->next;
  while (c != nullptr && !IsItem(c)) c = direction < 0 ? c->prev : c->next;
  if (c == nullptr) {
    int children = 0;
    for (PegThing* t = first_child; t != nullptr; t = t->next) ++children;
    if ((style & kListWraps) == 0 || children < 2) return;
    c = direction < 0 ? LastChild() : first_child;
    while (c != nullptr && !IsItem(c)) c = direction < 0 ? c->prev : c->next;
    if (c == nullptr) return;
  }
  SetSelected(c);
}

int32_t PegList::HandleMessage(const PegMessage& message) {
  PegPresentationManager* manager = PegGetPresentationManager();
  if (message.type >= kMsgFirstSignal && message.type < kMsgFirstCommand) {
    uint16_t from = 0;
    uint8_t signal = 0;
    PegSignalSplit(static_cast<int16_t>(message.type), from, signal);
    if (signal != kSignalFocusGained) {
      if (parent != nullptr) {
        parent->HandleMessage(message);
        return 0;
      }
      return PegWindow::HandleMessage(message);
    }
    PegThing* source = message.source;
    if (source != selected_) {
      if (selected_ != nullptr && selected_->IsCurrent()) selected_->HandleMessage(PegMessage(kMsgLoseFocus, selected_));
      selected_ = source != nullptr && source->parent == this ? source : nullptr;
      if (selected_ != nullptr) {
        if (!IsComboBox()) ScrollToSelected(true);
        QueueSelectionSignal();
      }
    } else if (notify_pending_ != 0) {
      notify_pending_ = 0;
      QueueSelectionSignal();
    }
    return IsComboBox() ? 1 : 0;
  }
  switch (message.type) {
    case kMsgShow: {
      PositionItems();
      if (selected_ == nullptr) SetSelectedIndex(0);
      if (selected_ != nullptr) {
        ScrollToSelected(true);
        if (IsCurrent() && !selected_->IsCurrent() && manager != nullptr) manager->SetFocus(selected_);
      }
      PegWindow::HandleMessage(message);
      for (PegThing* c = first_child; c != nullptr; c = c->next) {
        if (c->type_code == kTypePrompt && IsItem(c) && c->outer.right != client.right) {
          PegRect r = c->outer;
          r.right = client.right;
          c->Resize(r);
        }
      }
      return 0;
    }
    case kMsgGainFocus:
      PegThing::HandleMessage(message);
      if (selected_ != nullptr && !selected_->IsCurrent()) {
        PegThing* current = nullptr;
        for (PegThing* c = first_child; c != nullptr && current == nullptr; c = c->next) {
          if (IsItem(c) && c->IsCurrent()) current = c;
        }
        if (current != nullptr) {
          selected_ = current;
          notify_pending_ = 1;
        } else if (manager != nullptr) {
          manager->SetFocus(selected_);
        }
      }
      return 0;
    case kMsgKey:
      if (selected_ != nullptr) {
        switch (message.iData) {
          case 604: Page(-1); return 0;
          case 605: Page(1); return 0;
          case 606: Move(-1); return 0;
          case 607: Move(1); return 0;
          default: break;
        }
      }
      return PegWindow::HandleMessage(message);
    default: return PegWindow::HandleMessage(message);
  }
}

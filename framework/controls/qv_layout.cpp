/*
 * Keeps kit objects in a linked list and passes them to and from the owner window as a group, with
 * placed_ telling which side must delete them.
 */
#include "framework/controls/qv_layout.h"

#include "guikit/core/peg_thing.h"

QVLayout::QVLayout(PegThing* owner) : owner_(owner) {}

QVLayout::~QVLayout() {
  while (items_ != nullptr) {
    Node* node = items_;
    items_ = node->next;
    // Placed items are the owner's children: the owner deletes them.
    if (placed_ == 0) delete node->item;
    delete node;
  }
}

void QVLayout::Add(PegThing* item) {
  if (item == nullptr) return;
  // Each item goes in front, so items added as A, B, C are placed as C, B, A.
  items_ = new Node{item, items_};
}

void QVLayout::Place(bool at_end, bool redraw) {
  if (placed_ != 0) return;
  for (Node* node = items_; node != nullptr; node = node->next) {
    if (owner_ == nullptr) break;
    if (at_end) {
      owner_->AddChildToEnd(node->item, redraw);
    } else {
      owner_->AddChild(node->item, redraw);
    }
  }
  placed_ = 1;
}

void QVLayout::Remove(bool redraw) {
  if (placed_ == 0) return;
  for (Node* node = items_; node != nullptr; node = node->next) {
    // An item whose parent is no longer the owner is skipped, so one moved elsewhere stays there.
    if (owner_ != nullptr && node->item->parent == owner_) owner_->RemoveChild(node->item, redraw);
  }
  placed_ = 0;
}

void QVLayout::Shift(int16_t dx, int16_t dy) {
  if (placed_ != 0) return;
  for (Node* node = items_; node != nullptr; node = node->next) {
    PegRect moved = node->item->outer;
    moved.Shift(dx, dy);
    node->item->Resize(moved);
  }
}

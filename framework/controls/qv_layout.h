// QVLayout: a set of kit objects that one owner window shows or hides
// together and moves as a block (the soft keyboards build their key groups
// with it). Not placed, the layout owns its items and can shift them; placed,
// the items are the owner's children and the owner deletes them.
#pragma once

#include <cstdint>

class PegThing;

class QVLayout {
 public:
  explicit QVLayout(PegThing* owner);
  // Frees the nodes; the items too while the layout is not placed.
  virtual ~QVLayout();
  QVLayout(const QVLayout&) = delete;
  QVLayout& operator=(const QVLayout&) = delete;

  // A null item is ignored; a new item goes to the head of the list.
  void Add(PegThing* item);
  // Gives every item to the owner (AddChildToEnd with at_end, else
  // AddChild); nothing when placed already.
  virtual void Place(bool at_end, bool redraw);
  // Takes every item from the owner; nothing when not placed.
  virtual void Remove(bool redraw);
  // Moves every item by (dx, dy), only while not placed.
  void Shift(int16_t dx, int16_t dy);

  bool IsPlaced() const { return placed_ != 0; }
  PegThing* Owner() const { return owner_; }

 private:
  struct Node {
    PegThing* item;
    Node* next;
  };

  PegThing* owner_;
  Node* items_ = nullptr;
  uint8_t placed_ = 0;
};

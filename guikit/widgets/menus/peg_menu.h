// Folder guikit/widgets/menus: menu descriptions and menu items, pop-up
// menus, the menu bar and its close button. They call the kit's core and
// screen, the buttons and the shared artwork.
//
// The vertical pop-up menu: the pull-down of a menu-bar item, the submenu of
// a pop-up item, or a free-standing menu popped up at a point. It stacks its
// items, draws a white box with a soft shadow, lives as a top-level child of
// the presentation manager while shown and closes when it loses the focus.
// A free-standing pop-up handles keys itself; pull-downs are driven by their
// menu bar.
#pragma once

#include <cstdint>

#include "guikit/core/peg_thing.h"
#include "guikit/widgets/menus/menu_button.h"

class PegMenu : public PegThing {
 public:
  PegMenu(const PegPlainMenuDescription* table, bool accepts_focus);
  PegMenu(const PegMenuDescription* table, bool accepts_focus, bool thin);
  ~PegMenu() override;

  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;
  virtual void HandleKey(int16_t key);

  // (0, 0, w, h) of the menu holding its items.
  PegRect MeasureSize();
  void PositionItems();
  void SetOwner(PegThing* owner);
  PegMenuButton* FindItemByText(const char* text);
  // Only without a parent: shown at (x, y) and given the input temporarily.
  void PopupAt(int16_t x, int16_t y);
  PegMenuButton* FirstItem() const;

  // The item that owns this menu as its submenu (null for others) and the
  // slot that keeps this menu; the slot is cleared when the menu is deleted.
  void SetKeeper(PegMenuButton* item, PegMenu** slot) {
    parent_item_ = item;
    keeper_ = slot;
  }
  PegMenuButton* ParentItem() const { return parent_item_; }

  // The menu's parent removes it from the tree (with or without redraw).
  void RemoveFromParent(bool redraw);

 private:
  void Setup(bool accepts_focus);
  void SetCheckRoomIfNeeded(bool needed);

  PegMenuButton* parent_item_ = nullptr;
  PegMenu** keeper_ = nullptr;
};

// Selectable items: not a separator, enabled, id other than 55.
bool PegIsSelectableItem(PegMenuButton* item);
// The previous selectable sibling of cur (none when all earlier siblings are
// not); for the first item the last selectable one.
PegMenuButton* PegPreviousSelectableItem(PegMenuButton* cur);
// The next selectable item after cur, wrapping to the first.
PegMenuButton* PegNextSelectableItem(PegMenuButton* cur);
// The item whose open submenu holds item, or null.
PegMenuButton* PegParentItemOf(PegMenuButton* item);
// Synchronous leave (19) and enter (18) messages.
void PegSendLeave(PegThing* item);
void PegSendEnter(PegThing* item);
// Finds an item by its text in the container's items, depth first through
// built submenus of items that are not thin.
PegMenuButton* PegFindMenuItemByText(PegThing* container, const char* text);

// The horizontal bar of menu items at the top of a decorated window, built
// from a description table. Its type code fixes its height and look (9: 28
// pixels on the title-bar background, 32: 32 pixels with frame lines, 37: 18
// pixels). It lays its items out left to right, opens their pull-downs on
// pointer and keyboard input and drives keyboard navigation through the bar
// and every pull-down and submenu opened from it.
#pragma once

#include <cstdint>

#include "guikit/core/peg_thing.h"
#include "guikit/widgets/menus/menu_button.h"

class PegMenuBar : public PegThing {
 public:
  PegMenuBar(const PegMenuDescription* table, uint8_t type);
  PegMenuBar(const PegPlainMenuDescription* table, uint8_t type);
  ~PegMenuBar() override = default;

  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;

  virtual void SetActive(int32_t on) { active_ = on != 0 ? 1 : 0; }
  virtual int32_t IsActive() { return active_; }
  virtual void SelectItem(PegMenuButton* item) { PegSelectMenuItemIn(this, item); }
  virtual void PlaceAtParentTop();
  virtual void PositionItems();
  virtual void HandleKey(int16_t key);

  void SetItemText(uint16_t id, const char* text);
  void SetItemEnabled(uint16_t id, bool on);
  void SetItemChecked(uint16_t id, bool on);
  // False when no item has the id.
  bool IsItemChecked(uint16_t id);
  void SetItemDotted(uint16_t id, bool on);
  PegMenuButton* FindItemByText(const char* text);

  // Height of a bar of the type code.
  static int HeightOf(uint8_t type);

 private:
  void Setup(uint8_t type);
  PegMenuButton* FindItem(uint16_t id);
  PegMenuButton* FirstItem() const;
  // The bar item above item (itself when it is in the bar).
  PegMenuButton* BarItemAbove(PegMenuButton* item);
  // Leave to from (when any), enter to, to marked highlighted.
  void MoveHighlight(PegMenuButton* from, PegMenuButton* to);
  // Opens an item's submenu through its Select.
  void Open(PegMenuButton* item);
  // The deepest item whose submenu is open (null when none is).
  PegMenuButton* DeepestOpenItem();

  uint32_t active_ = 0;
  // Set while the bar handles a key (its own leaves to the titles).
  uint8_t keys_moving_ = 0;
};

// The menu item: a text (or a fixed picture), a separator, a check item or a
// radio item, optionally carrying a submenu; on activation it tells its owner
// window through a queued signal. The thin item builds its submenu only when
// needed and destroys it when it closes.
#pragma once

#include <cstdint>

#include "guikit/core/peg_thing.h"
#include "guikit/screen/peg_text_thing.h"
#include "guikit/widgets/menus/menu_description.h"

class PegMenu;

// Object type codes of the menu family.
enum : uint8_t {
  kTypeMenu = 3,
  kTypeMenuBar = 9,
  kTypeMenuButton = 10,
  kTypeMenuBarTool = 32,
  kTypeThinMenuButton = 33,
  kTypeMenuBarSmall = 37,
};

inline bool IsMenuBarType(uint8_t code) {
  return code == kTypeMenuBar || code == kTypeMenuBarTool || code == kTypeMenuBarSmall;
}

class PegMenuButton : public PegThing, public PegTextThing {
 public:
  PegMenuButton(const PegMenuDescription& entry, bool build_submenu);
  explicit PegMenuButton(const PegPlainMenuDescription& entry);
  ~PegMenuButton() override;

  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;
  PegThing* FindChildById(uint16_t wanted, bool recursive = true) override;

  // (0, 0, width, height) of the item in a container of that type code.
  virtual PegRect GetMinSize(uint8_t container_type);
  virtual void CloseSubmenu();
  virtual void SetDotted(bool on);
  virtual void SetChecked(bool on);
  virtual void SetEnabled(bool on);
  virtual void SetOwner(PegThing* owner);
  virtual bool IsSeparator() { return (style & kMenuSeparator) != 0; }
  virtual bool IsChecked() { return (style & kMenuChecked) != 0; }
  virtual bool IsDotted() { return (style & kMenuDotted) != 0; }
  virtual void Select();
  virtual bool HasSubmenu() { return submenu_ != nullptr; }

  void OpenSubmenu(bool below);
  void Activate();
  void ClearRadioGroup();
  void SetDottedSilently(bool on);
  void SetCheckedSilently(bool on);
  void MarkHighlighted();
  PegMenuButton* FindItemByText(const char* text);

  PegMenu* Submenu() const { return submenu_; }
  PegThing* Owner() const { return owner_; }
  bool IsSubmenuOpen() const { return submenu_open_ != 0; }
  bool IsHighlighted() const { return highlighted_ != 0; }
  void SetHighlighted(bool on) { highlighted_ = on ? 1 : 0; }
  void SetCheckRoom(bool on) { check_room_ = on ? 1 : 0; }
  bool HasCheckRoom() const { return check_room_ != 0; }
  bool IsEnabled() const { return (style & kMenuEnabled) != 0; }
  bool IsThin() const { return type_code == kTypeThinMenuButton; }
  // Text beginning 0xFF 0xFF: the fixed list picture is shown instead.
  bool IsPictureItem() const;
  bool InMenuBar() const { return parent != nullptr && IsMenuBarType(parent->type_code); }
  bool InPopup() const { return parent != nullptr && parent->type_code == kTypeMenu; }

 protected:
  // Takes ownership of a submenu and becomes its keeper.
  void AdoptSubmenu(PegMenu* menu);
  // Forgets the submenu without deleting it.
  PegMenu* ReleaseSubmenu();
  // Sends a signal of this item to the owner (source null for 8).
  void SendItemSignal(uint8_t signal);
  void Redraw();

  PegMenu* submenu_ = nullptr;
  PegThing* owner_ = nullptr;
  uint32_t submenu_open_ = 0;
  uint32_t highlighted_ = 0;
  uint32_t check_room_ = 0;

 private:
  void Setup(bool has_submenu_table);
};

class PegThinMenuButton : public PegMenuButton {
 public:
  explicit PegThinMenuButton(const PegMenuDescription& entry);
  ~PegThinMenuButton() override = default;

  int32_t HandleMessage(const PegMessage& message) override;
  void Select() override;
  bool HasSubmenu() override { return description_ != nullptr; }
  void CloseSubmenu() override;
  void BuildSubmenu();

 private:
  const PegMenuDescription* description_ = nullptr;
};

// Un-highlights every item of the container but `item` and closes their
// submenus (null: all items).
void PegSelectMenuItemIn(PegThing* container, PegMenuButton* item);
// The deepest highlighted item reached from the container's items.
PegMenuButton* PegDeepestHighlightedItem(PegThing* container);
// Items of menus and bars, in child order.
inline bool IsMenuItem(const PegThing* thing) {
  return thing != nullptr && (thing->type_code == kTypeMenuButton || thing->type_code == kTypeThinMenuButton);
}

// Folder guikit/widgets/lists: scroll bars, lists and the combo box. They
// call the kit's core and screen, the buttons and the text widgets.
//
// Lists: a window whose children are its items (usually prompts), one of
// which is the selection. The vertical list stacks them, scrolls to keep the
// selection visible and moves it with the cursor and page keys; every item
// that takes the input focus becomes the selection, and a new selection is
// reported to the parent with signal 13. Non-client children (scroll bars,
// a combo box's own parts) are never items.
#pragma once

#include <cstdint>

#include "guikit/core/peg_window.h"

enum : uint8_t {
  kTypeList = 161,
  kTypeVertList = 162,
};

// List style bit: up and down wrap around at the ends.
constexpr uint16_t kListWraps = 0x2000;

class PegList : public PegWindow {
 public:
  ~PegList() override = default;

  int32_t HandleMessage(const PegMessage& message) override;
  void AddChild(PegThing* child, bool redraw = true) override;
  void AddChildToEnd(PegThing* child, bool redraw = true) override;
  PegThing* RemoveChild(PegThing* child, bool redraw = true) override;

  virtual PegThing* GetSelected() { return selected_; }
  virtual PegThing* SetSelectedIndex(int16_t index);
  virtual void SetSelected(PegThing* item);
  virtual int32_t IndexOf(PegThing* thing);
  virtual int32_t GetSelectedIndex();
  virtual uint16_t Clear();
  virtual void PositionItems() = 0;

  uint16_t GetSelectedId() const { return selected_ != nullptr ? selected_->id : 0; }
  void ScrollToSelected(bool redraw);
  // Appends combo-box item prompts with the texts of the message ids (zero-terminated).
  void FillFromStringIds(const uint16_t* ids);
  // Appends combo-box item prompts with the texts (null-terminated).
  void FillFromTexts(const char* const* texts);
  uint16_t Spacing() const { return spacing_; }
  static bool IsItem(const PegThing* thing) { return (thing->status & kStatusNonClient) == 0; }

 protected:
  PegList(const PegRect& rect, uint16_t id, uint16_t style);
  bool IsComboBox() const { return type_code == kTypeComboBox; }
  // The child change of AddChild and AddChildToEnd: to_end chooses the end.
  void AddItem(PegThing* child, bool redraw, bool to_end);
  void Page(int direction);
  void Move(int direction);
  void QueueSelectionSignal();

  PegThing* selected_ = nullptr;
  uint16_t spacing_ = 1;
  uint32_t notify_pending_ = 0;
};

class PegVertList : public PegList {
 public:
  PegVertList(const PegRect& rect, uint16_t id, uint16_t style);
  ~PegVertList() override = default;
  void PositionItems() override;
  void GetVScrollInfo(PegScrollInfo& info) override;
};

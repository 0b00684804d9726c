// The drop-down selection box of dialogs: closed it shows the selected item
// in a 26-pixel field with an open button at its right end; open it grows
// downwards into a framed list of items (upwards, above the field, when its
// window leaves more room there), captures the pointer, and closes
// again when an item is chosen, the button is pressed again, the pointer is
// pressed outside it, Enter takes the highlighted item or Escape is pressed,
// or it loses the focus. Selection, keys and signal 13 come from the
// vertical list it is.
#pragma once

#include <cstdint>

#include "guikit/widgets/buttons/bitmap_button.h"
#include "guikit/widgets/lists/peg_list.h"
#include "guikit/widgets/text/peg_prompt.h"

// The message that toggles a combo box: the click of id 1000.
constexpr uint16_t kComboToggle = PegSignalType(1000, 8);

// A list item: 24 pixels high, its text 10 pixels in from the left.
class PegComboBoxItemPrompt : public PegPrompt {
 public:
  PegComboBoxItemPrompt(int16_t x, int16_t y, const char* text, uint16_t id, uint16_t style, const PegFont* font);
  ~PegComboBoxItemPrompt() override = default;
  void Draw() override;
};

// The field showing the selected item.
class PegComboBoxPrompt : public PegPrompt {
 public:
  PegComboBoxPrompt(const PegRect& rect, const char* text, uint16_t id, uint16_t style);
  ~PegComboBoxPrompt() override = default;
  void Draw() override;
  void SetFocusLook(bool on) { focus_look_ = on ? 1 : 0; }
  bool HasFocusLook() const { return focus_look_ != 0; }

 private:
  void DrawNormalBackground();
  void DrawFocusedBackground();
  uint32_t focus_look_ = 0;
};

class PegComboBoxOpenButton : public PegBitmapButton {
 public:
  PegComboBoxOpenButton(const PegRect& rect, PegBitmap* bitmap, uint16_t id, uint16_t style, uint8_t type,
                        bool flag);
  ~PegComboBoxOpenButton() override = default;
  void Draw() override;
};

class PegComboBox : public PegVertList {
 public:
  PegComboBox(const PegRect& rect, uint16_t id, uint16_t style);
  ~PegComboBox() override = default;

  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;
  void AddChild(PegThing* child, bool redraw = true) override;
  void AddChildToEnd(PegThing* child, bool redraw = true) override;
  void Resize(const PegRect& rect) override;
  void DrawFrame(bool fill) override;
  uint16_t Clear() override;

  void FitDropHeight(bool extra_line);
  void CloseQuietly();
  bool IsOpen() const { return open_ != 0; }
  uint16_t OpenHeight() const { return open_height_; }
  PegComboBoxOpenButton* OpenButton() const { return button_; }
  PegComboBoxPrompt* Field() const { return field_; }

 private:
  void ClosedLayout();
  // The lowest row an open list may take: the bottom of the client area of
  // the top-level window holding the box, or of the screen.
  int OpenLimit() const;
  // The highest row a list opened upwards may take: the top of the client
  // area of the top-level window holding the box, or of the screen.
  int OpenTopLimit() const;
  // Opens the list above the field, from row top down to the field.
  void OpenUpwards(int top);
  // Back to the closed box from either way of opening.
  void ResizeClosed();
  void Toggle();
  void Close();
  void TakeSelectionIntoField();
  // Runs f with the automatic vertical scroll-bar bit cleared while closed.
  template <typename F>
  void WithoutAutoBarWhileClosed(F f);

  uint32_t pressed_ = 0;
  uint32_t pending_id_ = 0;
  uint16_t open_height_ = 0;
  uint16_t closed_height_ = 26;
  uint32_t open_ = 0;
  // Open above the field (the field and button stay at the bottom).
  uint32_t upwards_ = 0;
  PegComboBoxOpenButton* button_ = nullptr;
  PegComboBoxPrompt* field_ = nullptr;
};

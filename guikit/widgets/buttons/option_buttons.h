// The option controls of dialogs: a 24 x 24 mark followed by a label. A radio
// button is one of the group of radio buttons with the same parent, of which
// at most one is selected (signals 11 selected, 12 deselected); a check box
// toggles on its own (9 checked, 10 unchecked). Both answer the pointer
// (acting on release inside) and the Enter key.
#pragma once

#include <cstdint>

#include "guikit/screen/peg_text_thing.h"
#include "guikit/widgets/buttons/peg_button.h"
#include "guikit/widgets/artwork/widget_artwork.h"

// What radio buttons and check boxes share: the label, the text-shadow
// request and the drawing of mark and label.
class PegOptionButton : public PegButton, public PegTextThing {
 public:
  void Draw() override;
  int32_t HandleMessage(const PegMessage& message) override;
  void SetTextShadow(int32_t on) override { shadow_request_ = static_cast<uint32_t>(on); }

 protected:
  PegOptionButton(const PegRect& rect, const char* text, uint16_t id, uint16_t style, const PegFont* font,
                  uint32_t shadow, OptionMark mark, uint8_t type, uint8_t font_id, uint16_t mask);
  // The state change of a pointer release inside, or of Enter.
  virtual void Act() = 0;
  // Sets or clears the state bit with the signals `on_signal` / `off_signal`.
  void ChangeState(bool on, uint8_t on_signal, uint8_t off_signal);
  // The default size (x, y) for a label in the font.
  static int16_t LabelWidth(const char* text, const PegFont* font);

  uint32_t shadow_request_ = 0;
  OptionMark mark_;
};

class PegRadioButton : public PegOptionButton {
 public:
  PegRadioButton(const PegRect& rect, const char* text, uint16_t id, uint16_t style, const PegFont* font = nullptr,
                 uint32_t shadow = 0);
  PegRadioButton(int16_t x, int16_t y, const char* text, uint16_t id, uint16_t style,
                 const PegFont* font = nullptr, uint32_t shadow = 0);
  virtual void SetSelected(bool on);
  virtual bool IsSelected() { return (style & kButtonPressed) != 0; }
  void UnselectSiblings();

 protected:
  void Act() override;
};

class PegCheckBox : public PegOptionButton {
 public:
  PegCheckBox(const PegRect& rect, const char* text, uint16_t id, uint16_t style, const PegFont* font = nullptr,
              uint32_t shadow = 0);
  PegCheckBox(int16_t x, int16_t y, const char* text, uint16_t id, uint16_t style, const PegFont* font = nullptr,
              uint32_t shadow = 0);
  virtual void SetChecked(bool on);
  virtual bool IsChecked() { return (style & kButtonPressed) != 0; }

 protected:
  void Act() override;
};

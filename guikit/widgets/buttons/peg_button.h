// Folder guikit/widgets/buttons: the push button every other button derives
// from, text and picture buttons, radio buttons and check boxes, the title
// bar's close, system and tool-bar tab buttons, the standard button rows of
// dialogs and the spin buttons. They call the kit's core and screen and the
// shared artwork.
//
// The base of every pressable object: a three-dimensional face, following the
// pointer while it is held, the click signal (8) to the parent on release (or
// on the press), auto-repeat on a timer while held, enabling and disabling.
#pragma once

#include <cstdint>

#include "guikit/core/peg_thing.h"

// Button style bits.
enum : uint16_t {
  kButtonFlat = 0x0001,
  kButtonAutoRepeat = 0x0002,
  kButtonPressed = 0x0004,
  kButtonSignalOnPress = 0x0008,
  kButtonInsetEdges = 0x0010,
  kButtonTextRight = 0x0020,
  kButtonTextLeft = 0x0040,
  kButtonShownPressed = 0x0100,
  kButtonCopyText = 0x2000,
  kButtonNotDrawn = 0x4000,
  kButtonEnabled = 0x8000,
};

// Type codes of the buttons.
enum : uint8_t {
  kTypeButton = 5,
  kTypeTextButton = 11,
  kTypeBitmapButton = 12,
  kTypeRadioButton = 14,
  kTypeCheckBox = 15,
  kTypeToolbarButton = 30,
};

// The auto-repeat timer: first after 18 ticks (about 1 s), then every 9.
constexpr uint16_t kButtonRepeatTimer = 1;
constexpr uint32_t kButtonRepeatFirst = 18;
constexpr int32_t kButtonRepeatNext = 9;

class PegButton : public PegThing {
 public:
  PegButton(const PegRect& rect, uint16_t id, uint16_t style);
  PegButton(uint16_t id, uint16_t style);
  ~PegButton() override = default;

  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;
  void SetStyle(uint16_t value) override;

  void Enable();
  void Disable();
  bool IsPressed() const { return (style & kButtonPressed) != 0; }
  bool IsEnabled() const { return (style & kButtonEnabled) != 0; }

 protected:
  // Fills the outer rectangle with colour 0 and, unless flat, draws the
  // edges; the client rectangle becomes what lies inside them. The caller
  // holds a drawing bracket.
  void DrawButtonFace();
  // Sets or clears the pressed bit, then invalidates and draws.
  void ShowPressed(bool pressed);

 private:
  void Construct();
};

// Pairs of small arrow buttons that step something up or down. PegSpinButton
// steps a whole number shown by a text object (its target) between a minimum
// and a maximum and tells its parent (signal 8 up, 9 down); PegTabSpinButton
// has no target and only passes its two directions on (used to step through
// tabs), with arrows of its own kind that can be greyed at the range's ends.
// The arrows are auto-repeating bitmap buttons, so holding one keeps stepping.
#pragma once

#include <cstdint>

#include "guikit/widgets/buttons/bitmap_button.h"

class PegTextThing;

constexpr uint8_t kTypeSpinButton = 24;

// Arrow ids: upper and lower (vertical layout), left and right (horizontal).
enum : uint16_t {
  kSpinArrowUp = 1010,
  kSpinArrowDown = 1011,
  kSpinArrowLeft = 1012,
  kSpinArrowRight = 1013,
};

// Spin style bit: the vertical layout (else horizontal).
constexpr uint16_t kSpinVertical = 0x1000;
// Longest zero-padded text.
constexpr int16_t kSpinMaxDigits = 15;

class PegSpinButton : public PegThing {
 public:
  // target may be null; its owner (the object it is part of) is redrawn
  // after each step.
  PegSpinButton(const PegRect& rect, PegTextThing* target, int32_t minimum, int32_t maximum, int16_t step,
                uint16_t id, uint16_t style);
  ~PegSpinButton() override = default;

  int32_t HandleMessage(const PegMessage& message) override;

  // Direction 9 steps down, anything else up.
  void Step(uint8_t direction);
  // 0 = no zero padding; at most kSpinMaxDigits.
  void SetDigitCount(int16_t digits);
  int16_t DigitCount() const { return digits_; }
  PegTextThing* Target() const { return target_; }

 protected:
  // For the tab spin button: no target, no arrows yet.
  PegSpinButton(const PegRect& rect, uint16_t id, uint16_t style);
  void CreateArrows();

  PegTextThing* target_ = nullptr;
  int32_t minimum_ = 0;
  int32_t maximum_ = 0;
  int16_t step_ = 0;
  int16_t digits_ = 0;
};

// The text of value padded with zeros to digits characters (after a minus
// sign); digits is limited to kSpinMaxDigits.
void PegSpinText(int32_t value, int16_t digits, char* out, int size);
// The text read as a decimal integer: leading blanks and a sign allowed,
// reading stops at the first non-digit.
int32_t PegSpinValue(const char* text);

class PegArrowSpinButton : public PegBitmapButton {
 public:
  PegArrowSpinButton(const PegRect& rect, PegBitmap* glyph, uint16_t id, uint16_t style, uint8_t type,
                     bool highlight, int32_t greyed);
  void Draw() override;
  void DrawFace(PegRect rect, bool pressed);
  void SetGreyed(bool on) { greyed_ = on ? 1 : 0; }
  bool IsGreyed() const { return greyed_ != 0; }

 private:
  int32_t greyed_ = 0;
};

class PegTabSpinButton : public PegSpinButton {
 public:
  PegTabSpinButton(const PegRect& rect, uint16_t id, uint16_t style);
  PegArrowSpinButton* Arrow(uint16_t arrow_id);

 private:
  void CreateTabArrows();
};

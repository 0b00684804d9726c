// The framework's tab spin button: two arrow buttons that step a position
// between a minimum and a maximum (greying the arrow at each end of the
// range), optionally rewriting a number text, and tell the parent the
// direction (signal 8 up, 9 down). The column notebooks scroll their tabs
// with it.
#pragma once

#include <cstdint>

#include "guikit/core/peg_thing.h"

class PegTextThing;
class PegArrowSpinButton;

class QVTabSpinButton : public PegThing {
 public:
  QVTabSpinButton(const PegRect& rect, PegTextThing* number_text, int32_t minimum, int32_t maximum, int16_t step,
                  uint16_t id, uint16_t style);
  ~QVTabSpinButton() override = default;

  int32_t HandleMessage(const PegMessage& message) override;

  void SetRange(int32_t minimum, int32_t maximum, int16_t step);
  // Sets the position and renews the greyed arrows (no signal).
  void SetPosition(int16_t position);
  void SetDigitCount(int16_t digits);
  int16_t Position() const { return position_; }
  int32_t Maximum() const { return maximum_; }
  PegArrowSpinButton* DecrementButton() const { return decrement_; }
  PegArrowSpinButton* IncrementButton() const { return increment_; }

 private:
  void BuildArrows();
  void RenewGreyed();
  // Signal 8 steps up, 9 down.
  void Step(uint8_t signal);
  void RewriteNumber(uint8_t signal);

  PegTextThing* number_text_ = nullptr;
  int32_t minimum_ = 0;
  int32_t maximum_ = 0;
  int16_t step_ = 0;
  int16_t digits_ = 0;
  int16_t position_ = 0;
  PegArrowSpinButton* decrement_ = nullptr;
  PegArrowSpinButton* increment_ = nullptr;
};

/*
 * Joins two arrow buttons into a control that steps a position between two bounds and can also
 * rewrite a number held in a text. Arrow clicks reach HandleMessage, which rewrites the number
 * before it steps the position, so the new number is in place when Step signals. The two values
 * are kept apart: the number is parsed from its text at each click, while position_ alone decides
 * the greying and the signal.
 */
#include "framework/controls/qv_tab_spin_button.h"

#include <algorithm>

#include "storage/objects/calc_text.h"
#include "guikit/screen/peg_text_thing.h"
#include "guikit/widgets/buttons/spin_button.h"
#include "guikit/widgets/artwork/widget_artwork.h"

QVTabSpinButton::QVTabSpinButton(const PegRect& rect, PegTextThing* number_text, int32_t minimum, int32_t maximum,
                                 int16_t step, uint16_t spin_id, uint16_t spin_style)
    : PegThing(rect, spin_id, spin_style), number_text_(number_text), minimum_(minimum), maximum_(maximum),
      step_(step) {
  // The rewritten number must not point at a temporary: the text keeps its own copy.
  if (number_text_ != nullptr) number_text_->MakeOwnCopy();
  BuildArrows();
}

void QVTabSpinButton::BuildArrows() {
  client = outer;
  type_code = kTypeSpinButton;
  // The arrows stand side by side in both styles; the vertical style changes only their glyphs,
  // signals and style bits. The second starts at middle + 1 so that they share no column.
  const int middle = outer.left + outer.Width() / 2;
  const bool vertical = (style & kSpinVertical) != 0;
  const auto arrow_style = static_cast<uint16_t>((style & 0x8000) | (vertical ? 0x101A : 0x3));
  decrement_ = new PegArrowSpinButton(PegRect::Make(outer.left, outer.top, middle, outer.bottom),
                                      ScrollArrowGlyph(vertical ? 900 : 902), vertical ? kSpinArrowUp : kSpinArrowLeft, arrow_style,
                                      kTypeBitmapButton, true, 0);
  increment_ = new PegArrowSpinButton(PegRect::Make(middle + 1, outer.top, outer.right, outer.bottom),
                                      ScrollArrowGlyph(vertical ? 901 : 903), vertical ? kSpinArrowDown : kSpinArrowRight,
                                      arrow_style, kTypeBitmapButton, true, 0);
  signal_mask = 0x0300;
  for (PegArrowSpinButton* arrow : {decrement_, increment_}) {
    arrow->signal_mask = 0x0300;
    AddChild(arrow, false);
  }
  RenewGreyed();
}

// Only stores the values. The greying follows at the next SetPosition or successful step, so set
// the position after the range.
void QVTabSpinButton::SetRange(int32_t minimum, int32_t maximum, int16_t step) {
  minimum_ = minimum;
  maximum_ = maximum;
  step_ = step;
}

void QVTabSpinButton::SetDigitCount(int16_t digits) { digits_ = std::clamp<int16_t>(digits, 0, kSpinMaxDigits); }

void QVTabSpinButton::SetPosition(int16_t position) {
  position_ = position;
  RenewGreyed();
}

void QVTabSpinButton::RenewGreyed() {
  // The bounds are tested for equality, so a position outside the range greys neither arrow.
  if (decrement_ != nullptr) decrement_->SetGreyed(position_ == minimum_);
  if (increment_ != nullptr) increment_->SetGreyed(position_ == maximum_);
}

void QVTabSpinButton::RewriteNumber(uint8_t signal) {
  if (number_text_ == nullptr) return;
  // The sum is made in 64 bits so that a step near the 32-bit limits cannot overflow before the
  // clamp. With bounds 0 and 10 and step 3, "9" stepped up gives 12 and is written as 10.
  int64_t value = TextToInt(number_text_->DataGet() != nullptr ? number_text_->DataGet() : "0");
  value = signal == 9 ? value - step_ : value + step_;
  value = std::clamp<int64_t>(value, minimum_, maximum_);
  char text[40];
  PegSpinText(static_cast<int32_t>(value), digits_, text, sizeof text);
  number_text_->SetText(text);
  if (auto* owner = dynamic_cast<PegThing*>(number_text_); owner != nullptr && owner->IsVisible()) owner->Draw();
}

// The bound is tested before the step and the result is not clamped, so the range should be a
// whole number of steps: 0 to 6 by 3 visits 0, 3 and 6.
void QVTabSpinButton::Step(uint8_t signal) {
  const int16_t old = position_;
  if (signal == 9) {
    if (position_ > minimum_) position_ = static_cast<int16_t>(position_ - step_);
  } else if (position_ < maximum_) {
    position_ = static_cast<int16_t>(position_ + step_);
  }
  // At a bound nothing changed, so there is no redraw and no signal.
  if (position_ == old) return;
  RenewGreyed();
  if (IsVisible()) Draw();
  CheckSendSignal(signal);
}

int32_t QVTabSpinButton::HandleMessage(const PegMessage& message) {
  const uint16_t type = message.type;
  if (type == PegSignalType(kSpinArrowUp, kSignalClicked) || type == PegSignalType(kSpinArrowLeft, kSignalClicked)) {
    RewriteNumber(9);
    Step(9);
    return 0;
  }
  if (type == PegSignalType(kSpinArrowDown, kSignalClicked) ||
      type == PegSignalType(kSpinArrowRight, kSignalClicked)) {
    RewriteNumber(8);
    Step(8);
    return 0;
  }
  PegThing::HandleMessage(message);
  return 0;
}

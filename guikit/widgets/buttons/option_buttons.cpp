/*
 * Runs two kinds of marked option control on one shared base. A pointer release inside a captured
 * control, or Enter on an enabled one, reaches the virtual Act, which passes through SetSelected
 * or SetChecked to ChangeState; that flips kButtonPressed, redraws and sends the signal. This
 * style bit is the sole record of the state, and Draw, IsSelected and IsChecked read it back. The
 * constructors that take only a position hand the base a rectangle collapsed to a point and must
 * then set outer, client and clip themselves.
 */
#include "guikit/widgets/buttons/option_buttons.h"

#include <algorithm>

#include "guikit/core/kit_globals.h"
#include "guikit/screen/peg_font.h"
#include "guikit/widgets/text/widget_text.h"

namespace {

constexpr int kMarkSize = 24;

// Gives the font to measure with before the label is drawn. The id has to equal the font_id passed
// to the base constructor (4 for radio buttons, 5 for check boxes), or the computed width would
// not fit the drawn label.
const PegFont* FontOr(const PegFont* font, uint8_t id) { return font != nullptr ? font : PegGetFont(id); }

}  // namespace

PegOptionButton::PegOptionButton(const PegRect& rect, const char* text, uint16_t id_value, uint16_t style_value,
                                 const PegFont* font, uint32_t shadow, OptionMark mark, uint8_t type,
                                 uint8_t font_id, uint16_t mask)
    : PegButton(rect, id_value, style_value),
      PegTextThing(text, style_value & kButtonCopyText, font_id),
      shadow_request_(shadow),
      mark_(mark) {
  if (font != nullptr) font_ = font;
  // These replace the push-button values PegButton has just stored. UnselectSiblings depends on
  // type_code to recognise radio buttons.
  type_code = type;
  signal_mask = mask;
}

int16_t PegOptionButton::LabelWidth(const char* text, const PegFont* font) { return WidgetTextWidth(text, font); }

void PegOptionButton::Draw() {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  const bool enabled = IsEnabled();
  PegColor colour{colors[2], colors[0], 0};
  // A disabled control never shows the text shadow, but the request stays stored and takes effect
  // again once it is enabled.
  text_shadow = enabled && shadow_request_ != 0 ? 1 : 0;
  if (!enabled) colour.fore = 0xE71C;
  const PegBitmap* mark = OptionMarkImage(mark_, (style & kButtonPressed) != 0, enabled);
  screen->BeginDraw(this);
  // Mark and label share this middle line. With outer from 10 to 37 the centre is 23, so a mark 24
  // high starts at 11 and a label 12 high at 17.
  const int centre = (outer.top + outer.bottom) / 2;
  Bitmap(PegPoint{outer.left, I16(centre - mark->height / 2)}, mark, false, kRopCopy);
  if (const char* text = DataGet()) {
    // Measures a fixed letter and not the label, so labels in one font sit at the same height
    // whatever their text.
    const int16_t fh = WidgetTextHeight("A", font_);
    PegThing::DrawText(PegPackPoint(I16(outer.left + mark->width + 2), I16(centre - fh / 2)), text, colour, font_,
                       -1);
  }
  screen->EndDraw();
}

void PegOptionButton::ChangeState(bool on, uint8_t on_signal, uint8_t off_signal) {
  const bool set = (style & kButtonPressed) != 0;
  // Setting the state it already has draws nothing and sends nothing, so callers may repeat a call
  // freely.
  if (on == set) return;
  if (on) {
    style |= kButtonPressed;
  } else {
    style &= static_cast<uint16_t>(~kButtonPressed);
  }
  // A control that is not visible still changes its bit, but without a signal; code that sets
  // options before showing them must not wait for one.
  if (!IsVisible()) return;
  Invalidate();
  Draw();
  CheckSendSignal(on ? on_signal : off_signal);
}

int32_t PegOptionButton::HandleMessage(const PegMessage& message) {
  switch (message.type) {
    // Swallowed on purpose: PegButton would flip kButtonPressed as the pointer leaves and returns,
    // and here that bit holds the user's choice.
    case kMsgPointerMove:
    case kMsgPointerLeave: return 0;
    case kMsgPointerDown:
      if (IsEnabled()) CapturePointer();
      return 0;
    case kMsgPointerUp:
      // Capture is taken only by a press on an enabled control, so a release that began elsewhere
      // changes nothing.
      if (status & kStatusHasCapture) {
        if (outer.ContainsPoint(message.Point())) Act();
        ReleasePointer();
      }
      return 0;
    case kMsgKey:
      // Enter on a disabled control is not used up here and goes on to PegThing like other keys.
      if (message.iData == kKeyEnter && IsEnabled()) {
        Act();
        return 0;
      }
      PegThing::HandleMessage(message);
      return 0;
    case kMsgKey2:
      if (message.iData != kKeyEnter) PegThing::HandleMessage(message);
      return 0;
    default: return PegButton::HandleMessage(message);
  }
}

// ---- radio buttons ---------------------------------------------------------------

PegRadioButton::PegRadioButton(const PegRect& rect, const char* text, uint16_t id_value, uint16_t style_value,
                               const PegFont* font, uint32_t shadow)
    : PegOptionButton(rect, text, id_value, style_value, font, shadow, OptionMark::kRadio, kTypeRadioButton, 4,
                      1u << 11) {}

PegRadioButton::PegRadioButton(int16_t x, int16_t y, const char* text, uint16_t id_value, uint16_t style_value,
                               const PegFont* font, uint32_t shadow)
    : PegOptionButton(PegRect::Make(x, y, x, y), text, id_value, style_value, font, shadow, OptionMark::kRadio,
                      kTypeRadioButton, 4, 1u << 11) {
  const PegFont* f = FontOr(font, 4);
  // The taller of font and mark decides. A font 12 high gives 24 + 4 = 28, and a label 50 wide
  // puts the right edge at x + 78.
  const int h = std::max<int>(WidgetTextHeight("A", f), kMarkSize) + 4;
  const int right = WidgetHasText(text) ? x + LabelWidth(text, f) + kMarkSize + 4 : x + kMarkSize;
  outer = PegRect::Make(x, y, right, y + h);
  client = clip = outer;
}

void PegRadioButton::UnselectSiblings() {
  if (parent == nullptr) return;
  // The walk includes this button too, so calling it directly on a selected button clears that one
  // as well. SetSelected(false) never calls back here, so there is no recursion.
  for (PegThing* c = parent->first_child; c != nullptr; c = c->next) {
    if (c->type_code == kTypeRadioButton) static_cast<PegRadioButton*>(c)->SetSelected(false);
  }
}

void PegRadioButton::SetSelected(bool on) {
  // The others must be cleared before this one is set, otherwise the walk would clear it again.
  // The old button therefore changes state before the new one.
  if (on && !IsSelected()) UnselectSiblings();
  ChangeState(on, 11, 12);
}

void PegRadioButton::Act() {
  // Acting on a selected radio button does nothing; the user can leave it only by choosing
  // another.
  if (!IsSelected()) SetSelected(true);
}

// ---- check boxes --------------------------------------------------------------

PegCheckBox::PegCheckBox(const PegRect& rect, const char* text, uint16_t id_value, uint16_t style_value,
                         const PegFont* font, uint32_t shadow)
    : PegOptionButton(rect, text, id_value, style_value, font, shadow, OptionMark::kCheck, kTypeCheckBox, 5,
                      (1u << 9) | (1u << 10)) {}

PegCheckBox::PegCheckBox(int16_t x, int16_t y, const char* text, uint16_t id_value, uint16_t style_value,
                         const PegFont* font, uint32_t shadow)
    : PegOptionButton(PegRect::Make(x, y, x, y), text, id_value, style_value, font, shadow, OptionMark::kCheck,
                      kTypeCheckBox, 5, (1u << 9) | (1u << 10)) {
  const PegFont* f = FontOr(font, 5);
  outer = WidgetHasText(text) ? PegRect::Make(x, y, x + LabelWidth(text, f) + kMarkSize + 4, y + kMarkSize + 4)
                              : PegRect::Make(x, y, x + 3, y + 3);
  client = clip = outer;
}

void PegCheckBox::SetChecked(bool on) { ChangeState(on, 9, 10); }

void PegCheckBox::Act() { SetChecked(!IsChecked()); }

/*
 * Turns clicks on two child arrows into steps of a number, or into bare direction signals.
 * CreateArrows or CreateTabArrows adds the children, whose clicks arrive in
 * PegSpinButton::HandleMessage; it maps the arrow id to 8 or 9, calls Step and then sends that
 * number on as a signal. The current value is not stored: Step reads it from the target's text, so
 * text changed elsewhere is the starting point of the next step. The tab variant has no target, so
 * Step returns at once and just the signal is left.
 */
#include "guikit/widgets/buttons/spin_button.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "guikit/core/kit_globals.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/screen/peg_text_thing.h"
#include "guikit/widgets/artwork/widget_artwork.h"

namespace {


constexpr uint16_t kSpinSignals = 0x300;  // signals 8 and 9

}  // namespace

// ---- value text -------------------------------------------------------------------------------

int32_t PegSpinValue(const char* text) {
  // Null gives 0, and so does text without a leading number.
  if (text == nullptr) return 0;
  while (*text == ' ' || *text == '\t') ++text;
  bool negative = false;
  // Tests the sign and steps over it in one go. One sign is accepted: "+-5" stops at the minus and
  // gives 0.
  if (*text == '-' || *text == '+') negative = *text++ == '-';
  int64_t value = 0;
  for (; *text >= '0' && *text <= '9'; ++text) {
    // Capping at each digit keeps the product inside 64 bits however long the text is. The cap is
    // 2147483648, one above INT32_MAX, so that "-2147483648" still reaches INT32_MIN.
    value = std::min<int64_t>(value * 10 + (*text - '0'), int64_t{INT32_MAX} + 1);
  }
  // A positive number gives up that extra one: "99999999999" becomes 2147483647.
  value = negative ? -value : std::min<int64_t>(value, INT32_MAX);
  return static_cast<int32_t>(value);
}

void PegSpinText(int32_t value, int16_t digits, char* out, int size) {
  digits = std::clamp<int16_t>(digits, 0, kSpinMaxDigits);
  const bool negative = value < 0;
  // Widened before negating, since the positive counterpart of INT32_MIN does not fit in 32 bits.
  const int64_t magnitude = negative ? -static_cast<int64_t>(value) : value;
  char number[24];
  std::snprintf(number, sizeof number, "%lld", static_cast<long long>(magnitude));
  // The minus sign counts towards digits. For -42 with digits 5 the length is 3, so two zeros go
  // in and the text is "-0042". A number longer than digits is printed in full.
  const int length = static_cast<int>(std::strlen(number)) + (negative ? 1 : 0);
  const int zeros = std::max(0, digits - length);
  std::snprintf(out, static_cast<size_t>(size), "%s%.*s%s", negative ? "-" : "", zeros, "000000000000000", number);
}

// ---- spin button ------------------------------------------------------------------------------

PegSpinButton::PegSpinButton(const PegRect& rect, PegTextThing* target, int32_t minimum, int32_t maximum,
                             int16_t step, uint16_t spin_id, uint16_t spin_style)
    : PegThing(rect, spin_id, spin_style), target_(target), minimum_(minimum), maximum_(maximum), step_(step) {
  // Step later passes SetText a buffer on its own stack, so the target has to keep its text in
  // storage of its own before the first step.
  if (target_ != nullptr) target_->MakeOwnCopy();
  CreateArrows();
}

PegSpinButton::PegSpinButton(const PegRect& rect, uint16_t spin_id, uint16_t spin_style)
    : PegThing(rect, spin_id, spin_style) {
  client = outer;
  type_code = kTypeSpinButton;
  signal_mask = kSpinSignals;
}

void PegSpinButton::SetDigitCount(int16_t digits) { digits_ = std::clamp<int16_t>(digits, 0, kSpinMaxDigits); }

void PegSpinButton::CreateArrows() {
  client = outer;
  type_code = kTypeSpinButton;
  signal_mask = kSpinSignals;
  // Enabling is copied to the arrows once, here; the style of this object is not consulted again
  // for them.
  const uint16_t enabled = style & kButtonEnabled;
  PegBitmapButton* first;
  PegBitmapButton* second;
  if (style & kSpinVertical) {
    // For a top of 0 and a height of 20 the middle is 10: the upper arrow covers rows 0 to 10, the
    // lower one 11 to 19.
    const int middle = outer.top + outer.Height() / 2;
    // 0x1A combines kButtonAutoRepeat, kButtonSignalOnPress and kButtonInsetEdges.
    const auto arrow_style = static_cast<uint16_t>(enabled | 0x1A);
    first = new PegBitmapButton(PegRect::Make(outer.left, outer.top, outer.right, middle),
                                SpinArrowImage(kSpinArrowUp), kSpinArrowUp, arrow_style, kTypeBitmapButton, true);
    second = new PegBitmapButton(PegRect::Make(outer.left, middle + 1, outer.right, outer.bottom),
                                 SpinArrowImage(kSpinArrowDown), kSpinArrowDown, arrow_style, kTypeBitmapButton, true);
  } else {
    // 3 combines kButtonFlat and kButtonAutoRepeat.
    const auto arrow_style = static_cast<uint16_t>(enabled | 3);
    PegBitmap* left = SpinArrowImage(kSpinArrowLeft);
    PegBitmap* right = SpinArrowImage(kSpinArrowRight);
    // The images set the widths here, not outer.right. With both images 16 wide and left at 0, the
    // arrows cover columns 0 to 15 and 15 to 30, sharing column 15.
    const int left_right = outer.left + left->width - 1;
    first = new PegBitmapButton(PegRect::Make(outer.left, outer.top, left_right, outer.bottom), left, kSpinArrowLeft,
                                arrow_style, kTypeBitmapButton, true);
    second = new PegBitmapButton(PegRect::Make(left_right, outer.top, left_right + right->width - 1, outer.bottom),
                                 right, kSpinArrowRight, arrow_style, kTypeBitmapButton, true);
  }
  for (PegBitmapButton* arrow : {first, second}) {
    arrow->signal_mask = kSpinSignals;
    AddChild(arrow, false);
  }
}

void PegSpinButton::Step(uint8_t direction) {
  if (target_ == nullptr) return;
  // 64 bits keep the sum from overflowing when the value is near a 32-bit limit.
  int64_t value = PegSpinValue(target_->DataGet());
  value = direction == 9 ? value - step_ : value + step_;
  // A step past the end stops at it: 98 plus 5 with a maximum of 100 gives 100. A text that was
  // out of range is pulled back in too. The maximum is applied last and wins if the two limits
  // cross.
  value = std::min<int64_t>(std::max<int64_t>(value, minimum_), maximum_);
  char text[40];
  PegSpinText(static_cast<int32_t>(value), digits_, text, sizeof text);
  // The qualified name bypasses an override such as the one in PegTextButton, which would
  // invalidate on its own; redrawing is done below.
  target_->PegTextThing::SetText(text);
  // The target is only the text part of a widget, so the cast looks for the PegThing in the same
  // object. If there is none, the text changes without a redraw.
  if (auto* owner = dynamic_cast<PegThing*>(target_); owner != nullptr && owner->IsVisible()) {
    owner->Invalidate();
    owner->Draw();
  }
}

int32_t PegSpinButton::HandleMessage(const PegMessage& message) {
  const uint16_t type = message.type;
  if (type == PegSignalType(kSpinArrowUp, kSignalClicked) || type == PegSignalType(kSpinArrowRight, kSignalClicked)) {
    // Stepping comes before the signal, so the receiver can already read the new number. The
    // signal goes out even when the value was at its limit and did not move.
    Step(8);
    CheckSendSignal(8);
    return 0;
  }
  if (type == PegSignalType(kSpinArrowDown, kSignalClicked) || type == PegSignalType(kSpinArrowLeft, kSignalClicked)) {
    Step(9);
    CheckSendSignal(9);
    return 0;
  }
  PegThing::HandleMessage(message);
  return 0;
}

// ---- tab spin button --------------------------------------------------------------------------

PegTabSpinButton::PegTabSpinButton(const PegRect& rect, uint16_t spin_id, uint16_t spin_style)
    : PegSpinButton(rect, spin_id, spin_style) {
  CreateTabArrows();
}

void PegTabSpinButton::CreateTabArrows() {
  const uint16_t enabled = style & kButtonEnabled;
  PegArrowSpinButton* first;
  PegArrowSpinButton* second;
  if (style & kSpinVertical) {
    // With an odd height the upper arrow gets the extra row: a height of 21 from top 0 splits at
    // 10, giving rows 0 to 10 and 11 to 20.
    const int split = outer.top + (outer.Height() + 1) / 2 - 1;
    // kSpinVertical is handed down because PegArrowSpinButton::Draw chooses the kind of face by
    // it.
    const auto arrow_style = static_cast<uint16_t>(enabled | 0x1A | kSpinVertical);
    first = new PegArrowSpinButton(PegRect::Make(outer.left, outer.top, outer.right, split), ScrollArrowGlyph(900),
                                   kSpinArrowUp, arrow_style, kTypeBitmapButton, true, 0);
    second = new PegArrowSpinButton(PegRect::Make(outer.left, split + 1, outer.right, outer.bottom),
                                    ScrollArrowGlyph(901), kSpinArrowDown, arrow_style, kTypeBitmapButton, true, 0);
  } else {
    // The two arrows share the column at split: a width of 40 from left 0 gives 0 to 19 and 19 to
    // 39.
    const int split = outer.left + (outer.Width() + 1) / 2 - 1;
    const auto arrow_style = static_cast<uint16_t>(enabled | 3);
    first = new PegArrowSpinButton(PegRect::Make(outer.left, outer.top, split, outer.bottom), ScrollArrowGlyph(902),
                                   kSpinArrowLeft, arrow_style, kTypeBitmapButton, true, 0);
    second = new PegArrowSpinButton(PegRect::Make(split, outer.top, outer.right, outer.bottom), ScrollArrowGlyph(903),
                                    kSpinArrowRight, arrow_style, kTypeBitmapButton, true, 0);
  }
  for (PegArrowSpinButton* arrow : {first, second}) {
    arrow->signal_mask = kSpinSignals;
    AddChild(arrow, false);
  }
}

PegArrowSpinButton* PegTabSpinButton::Arrow(uint16_t arrow_id) {
  // Gives null when no child has this id or the child is of another class, so test the result.
  return dynamic_cast<PegArrowSpinButton*>(FindChildById(arrow_id, false));
}

// ---- arrow of the tab spin button -------------------------------------------------------------

PegArrowSpinButton::PegArrowSpinButton(const PegRect& rect, PegBitmap* glyph, uint16_t arrow_id,
                                       uint16_t arrow_style, uint8_t type, bool highlight, int32_t greyed)
    : PegBitmapButton(rect, glyph, arrow_id, arrow_style, type, highlight), greyed_(greyed) {}

// Paints from the outside in. Each fill covers the whole remaining middle, so only the rim of the
// earlier layer survives and the order of steps cannot be changed. The rectangle is a copy, shrunk
// along the way without touching the caller's.
void PegArrowSpinButton::DrawFace(PegRect rect, bool pressed) {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  if (pressed) {
    screen->DrawHighlightBar(this, rect);
    return;
  }
  const auto line = [&](int x1, int y1, int x2, int y2, uint16_t colour, int width = 1) {
    Line(I16(x1), I16(y1), I16(x2), I16(y2), PegColor{colour, colour, 0}, I16(width));
  };
  const auto fill = [&](const PegRect& r, uint16_t outline, uint16_t inside) {
    screen->Rectangle(this, r, PegColor{outline, inside, 1}, 1);
  };
  const auto pixel = [&](int x, int y, uint16_t colour) { screen->PutPixel(this, I16(x), I16(y), colour); };
  fill(rect, 0x8410, 0xFFFF);
  PegRect r = rect;
  r.ShrinkByOne();
  line(r.left, r.top, r.left, r.bottom, 0xE73C);
  line(r.right, r.top, r.right, r.bottom, 0xDEDB);
  line(r.left, r.top, r.right, r.top, 0xCE59);
  line(r.left, r.top + 1, r.right, r.top + 1, 0xDEDB);
  line(r.left, r.bottom, r.right, r.bottom, 0xD69A);
  r.top = I16(r.top + 1);
  r.ShrinkByOne();
  fill(r, 0xEF7D, 0xEF7D);
  line(r.left + 2, r.top, r.right - 1, r.top, 0xF7BE, 2);
  line(r.left + 2, r.top, r.right - 3, r.top, 0xFFFF);
  pixel(r.right, r.top, 0xDEDB);
  pixel(r.right, r.top + 1, 0xE73C);
  pixel(r.right - 1, r.top + 1, 0xE73C);
  // The top is cut further than the other sides, which leaves the rows just painted there visible
  // as a band.
  r.top = I16(r.top + 3);
  r.ShrinkByOne();
  line(r.left, r.top, r.right, r.top, 0xF79E);
  r.top = I16(r.top + 1);
  fill(r, 0xF7BE, 0xF7BE);
  line(r.left, r.top + 1, r.right, r.top + 1, 0xF7BE);
  r.ShrinkByOne();
  fill(r, 0xFFDF, 0xFFDF);
  line(r.left, r.top + 1, r.right, r.top + 1, 0xFFDF);
  pixel(r.left, r.top, 0xF7BE);
  pixel(r.right, r.top, 0xF7BE);
  r.top = I16(r.top + 1);
  r.ShrinkByOne();
  fill(r, 0xFFFF, 0xFFFF);
}

void PegArrowSpinButton::Draw() {
  if (style & kButtonNotDrawn) return;
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  screen->BeginDraw(this);
  if (IsLatched()) style |= kButtonPressed;
  // Greyed wins over pressed, so a greyed arrow is never drawn pushed in.
  const bool pressed = (style & (kButtonPressed | kButtonShownPressed)) != 0 && greyed_ == 0;
  screen->Rectangle(this, outer, PegColor{0x8410, 0x8410, 0}, 1);
  if (style & kSpinVertical) {
    DrawFace(client, pressed);
  } else {
    Bitmap(PegPoint{I16(client.left + 1), I16(client.top + 1)}, SpinFaceImage(pressed), false, kRopCopy);
  }
  // Narrowed so that a glyph larger than the client area cannot paint over the border; put back
  // before the children are drawn.
  const PegRect saved_clip = clip;
  clip.Intersect(client);
  if (bitmap_ != nullptr) {
    // The shift rounds down for a glyph larger than the area too: a difference of -3 gives -2,
    // where division would give -1.
    const int x = client.left + ((client.Width() - bitmap_->width) >> 1);
    const int y = client.top + ((client.Height() - bitmap_->height) >> 1);
    if (greyed_ != 0) {
      // The transparent colour is stored in the bitmap itself and stays there after drawing, so
      // each branch sets it before it draws.
      bitmap_->transparent = 0xE71C;
      Bitmap(PegPoint{I16(x), I16(y)}, bitmap_, false, kRopCopy);
    } else if (pressed) {
      bitmap_->transparent = 0x0000;
      Bitmap(PegPoint{I16(x), I16(y)}, bitmap_, false, kRopCopy);
    } else {
      // Two passes over one glyph: first two pixels lower with one colour left out, then in place
      // with another left out, on top of the first.
      bitmap_->transparent = 0xE71C;
      Bitmap(PegPoint{I16(x), I16(y + 2)}, bitmap_, false, kRopCopy);
      bitmap_->transparent = 0x5ACB;
      Bitmap(PegPoint{I16(x), I16(y)}, bitmap_, false, kRopCopy);
    }
  }
  Line(outer.left, outer.bottom, outer.right, outer.bottom, PegColor{0x8410, 0x8410, 0}, 1);
  clip = saved_clip;
  DrawChildren();
  screen->EndDraw();
}

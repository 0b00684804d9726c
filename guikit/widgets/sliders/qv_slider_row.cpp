/*
 * Draws the slider controls and turns arrow clicks and step keys into new values. A row steps the
 * knob inside its slider, keeps the value within the bounds and hands the slider a type 69 report.
 * The slider window watches reports of type 36 and 69 and rewrites its percentage read-out from
 * the value they carry. Integer reports hold the value itself, while a decimal report holds only a
 * key flag, so its receiver has to read the value from the knob. The draw methods paint the
 * background first and the children last, between one BeginDraw and its EndDraw.
 */
#include "guikit/widgets/sliders/qv_slider_row.h"

#include <cstdio>

#include "guikit/core/kit_globals.h"
#include "guikit/core/shell_hooks.h"
#include "guikit/screen/peg_font.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/artwork/widget_artwork.h"
#include "numbers/obcd_values.h"
#include "platform/host_display.h"

namespace {


// Without a screen nothing is drawn, so callers need no check of their own. Both ends are taken as
// int and narrowed to 16 bits here, which lets callers pass plain sums.
void HLine(PegThing* thing, int x1, int x2, int y, uint16_t c) {
  if (PegScreen* screen = PegGetScreen()) screen->Line(thing, I16(x1), I16(y), I16(x2), I16(y), PegColor{c, c, 0}, 1);
}

void VLine(PegThing* thing, int x, int y1, int y2, uint16_t c) {
  if (PegScreen* screen = PegGetScreen()) screen->Line(thing, I16(x), I16(y1), I16(x), I16(y2), PegColor{c, c, 0}, 1);
}

constexpr uint16_t kOkMessage = 93;
// The two ids must differ and fit in one byte: the decimal row puts its own id in the byte above
// them, and HandleMessage builds the signals it compares against from these same constants.
constexpr uint16_t kRowLeftArrowId = 2;
constexpr uint16_t kRowRightArrowId = 1;

}  // namespace

// ---- knob and track -----------------------------------------------------------

void QVSlideButton::Draw() {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  screen->BeginDraw(this);
  // The knob keeps its raised face even while dragged; the OK button passes its pressed state here
  // instead.
  QVDrawButtonFace(this, outer, false);
  screen->EndDraw();
}

QVSlider::QVSlider(const PegRect& rect, int16_t minimum, int16_t maximum, uint16_t id_value, uint16_t style_value,
                   int16_t tick, uint8_t gradient)
    : PegSlider(rect, minimum, maximum, id_value, style_value, tick), gradient_(gradient) {}

QVSlider::QVSlider(const PegRect& rect, const OBCD& minimum, const OBCD& maximum, uint16_t id_value,
                   uint16_t style_value, const OBCD& step, uint8_t gradient)
    : PegSlider(rect, minimum, maximum, id_value, style_value, step), gradient_(gradient) {}

void QVSlider::Draw() {
  // Both early returns come before BeginDraw, so a begun drawing is always ended.
  if (!IsVisible()) return;
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  screen->BeginDraw(this);
  const PegPoint corner{outer.left, outer.top};
  // The tool-bar id is tested first and therefore wins over the gradient setting.
  if (id == kSliderToolbarTrackId) {
    Bitmap(corner, ToolbarTrackMiddleImage(), false, kRopCopy);
  } else if (gradient_ != 0) {
    // One grey per column, from black at the left towards white.
    const int width = outer.Width();
    for (int x = 0; x < width; ++x) {
      // g is the six-bit green of an RGB565 colour, and half of it serves as the five-bit red and
      // blue. With width 200, column 100 gives g = 31 and red and blue 15, which is 0x7BEF. As x
      // stays below width, g ends at 62, just short of full white. An empty width skips the loop,
      // so the division never meets zero.
      const int g = 63 * x / width;
      VLine(this, outer.left + x, outer.top, outer.bottom, static_cast<uint16_t>((g / 2) << 11 | g << 5 | g / 2));
    }
  } else if (image_ != 0) {
    Bitmap(corner, SliderTrackImage(), false, kRopCopy);
  } else {
    screen->Rectangle(this, outer, PegColor{0xFFFF, 0xFFFF, kColorFill}, 0);
  }
  // The knob is a child, so it has to be painted after the track or the track would cover it.
  DrawChildren();
  screen->EndDraw();
}

// ---- read-out and OK button -----------------------------------------------------

void QVSliderPrompt::Draw() {
  if (parent == nullptr) return;
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  screen->BeginDraw(this);
  screen->Rectangle(this, outer, PegColor{0x8410, 0xFFFF, kColorFill}, 1);
  PegRect inner = outer;
  // The shading starts one pixel inside, which leaves the border line of the rectangle visible.
  inner.Shrink(1);
  HLine(this, inner.left, inner.right, inner.top, 0xEF3D);
  HLine(this, inner.left, inner.right, inner.top + 1, 0xEF7D);
  HLine(this, inner.left, inner.right, inner.top + 2, 0xF7BE);
  // Drawn after the three top lines, so the left shade also takes their first pixel.
  VLine(this, inner.left, inner.top, inner.bottom, 0xDEFB);
  const char* text = DataGet();
  if (text != nullptr && *text != '\0') {
    const PegFont* font = GetFont();
    const int w = screen->TextWidth(text, font);
    const int h = screen->TextHeight(text, font);
    const int y = client.top + (client.Height() - h) / 2;
    // Centred unless a style bit says otherwise; with both bits set, left wins. A client width of
    // 48 and a text of 20 start the text 14 pixels in.
    int x = client.left + (client.Width() - w) / 2;
    if (style & kPromptTextLeft) {
      x = client.left + 1;
    } else if (style & kPromptTextRight) {
      x = client.right - w - 1;
    }
    DrawText(PegPackPoint(I16(x), I16(y)), text, PegColor{0x0000, 0xFFFF, 0}, font, -1);
  }
  screen->EndDraw();
}

QVOkButton::QVOkButton(const PegRect& rect, uint16_t id_value, uint16_t style_value)
    : PegButton(rect, id_value, style_value), PegTextThing(1, 0) {
  // Entry 2 is the ink of the released button and entry 3 that of the pressed one; Draw picks
  // between them.
  colors[2] = 0x5ACB;
  colors[3] = 0x0000;
}

void QVOkButton::Draw() {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  const bool pressed = (style & (kButtonPressed | kButtonShownPressed)) != 0;
  screen->BeginDraw(this);
  QVDrawButtonFace(this, outer, pressed);
  // The caption is fetched again at each draw, so text set from outside is replaced here.
  SetText(kit_shell::GetMessageText(kOkMessage));
  const char* text = DataGet();
  if (text != nullptr && *text != '\0') {
    const PegFont* measure = PegGetFont(3);
    const int w = screen->TextWidth(text, measure);
    const int h = screen->TextHeight(text, measure);
    // The shadow goes away while the button is pressed, along with the change of ink.
    SetTextShadow(pressed ? 0 : 1);
    const uint16_t ink = pressed ? colors[3] : colors[2];
    DrawText(PegPackPoint(I16(client.left + (client.Width() - w) / 2), I16(client.top + (client.Height() - h) / 2)),
             text, PegColor{ink, 0xFFFF, 0}, GetFont(), -1);
  }
  screen->EndDraw();
}

// ---- row ------------------------------------------------------------------------

QVSliderScroll::QVSliderScroll(const PegRect& rect, int16_t minimum, int16_t maximum, uint16_t id_value,
                               uint16_t style_value, int16_t tick, uint8_t gradient)
    : PegThing(0, kFramePlain) {
  // The rectangle must be applied first, because the arrow and track places below are computed
  // from client.
  PegThing::Resize(rect);
  const PegRect arrow = PegRect::Make(client.left + 2, client.top + 2, client.left + 2 + 23, client.top + 2 + 27);
  // Edges are inclusive. The track stops 26 before the client's right edge, so the right arrow
  // covers client.right - 25 to client.right - 2: 24 pixels and the same inset of 2 as on the
  // left.
  const PegRect track = PegRect::Make(arrow.right + 1, arrow.top, client.right - 26, arrow.bottom);
  AddParts(arrow, track, new QVSlider(track, minimum, maximum, id_value, style_value, tick, gradient),
           kRowLeftArrowId, kRowRightArrowId);
}

QVSliderScroll::QVSliderScroll(const PegRect& rect, const OBCD& minimum, const OBCD& maximum, int16_t inset,
                               int16_t arrow_width, int16_t arrow_height, uint16_t id_value, uint16_t style_value,
                               const OBCD& step, uint8_t gradient)
    : PegThing(0, kFramePlain), row_id_(id_value), decimal_(1) {
  PegThing::Resize(rect);
  const PegRect arrow = PegRect::Make(client.left + inset, client.top + inset, client.left + inset + arrow_width - 1,
                                      client.top + inset + arrow_height - 1);
  // The same layout with variable sizes: the right arrow ends at client.right - inset. Inset 2 and
  // arrow width 24 give the integer row's 26.
  const PegRect track = PegRect::Make(arrow.right + 1, arrow.top, client.right - inset - arrow_width, arrow.bottom);
  AddParts(arrow, track, new QVSlider(track, minimum, maximum, id_value, style_value, step, gradient),
           static_cast<uint16_t>(id_value << 8 | kRowLeftArrowId),
           static_cast<uint16_t>(id_value << 8 | kRowRightArrowId));
}

// The slider must have been built with the same track rectangle, since the right arrow is placed
// from track and not from the slider.
void QVSliderScroll::AddParts(const PegRect& arrow, const PegRect& track, QVSlider* slider, uint16_t left_id,
                              uint16_t right_id) {
  left_ = new QVSliderArrowButton(arrow, ScrollArrowGlyph(kArrowLeftId), left_id, kButtonEnabled, kTypeBitmapButton,
                                  true);
  AddChild(left_, false);
  slider_ = slider;
  AddChild(slider_, false);
  const PegRect right = PegRect::Make(track.right + 1, arrow.top, track.right + arrow.Width(), arrow.bottom);
  right_ = new QVSliderArrowButton(right, ScrollArrowGlyph(kArrowRightId), right_id, kButtonEnabled,
                                   kTypeBitmapButton, true);
  AddChild(right_, false);
}

// At a bound the value stays put, but the report is still sent.
void QVSliderScroll::StepInteger(bool up) {
  PegSlideButton* knob = slider_->Knob();
  const int minimum = knob->Minimum(), maximum = knob->Maximum();
  int value = knob->Current();
  // The sum is made in int, so a step near the 16-bit limit can't wrap before it is clamped. With
  // bounds 0 and 100 and tick 30, a step up from 90 gives 120 and then 100.
  if (up && value < maximum) value += knob->Tick();
  if (!up && value > minimum) value -= knob->Tick();
  // Kept between the smaller and the larger bound.
  const int low = minimum < maximum ? minimum : maximum;
  const int high = minimum < maximum ? maximum : minimum;
  if (value < low) value = low;
  if (value > high) value = high;
  PegMessage report(kMsgSliderDone, slider_, this);
  report.iData = row_id_;
  report.SetWord(0, static_cast<uint32_t>(value));
  // The report goes out before the knob takes the value, so a receiver must use payload word 0;
  // the knob's Current() is still the old value at this point.
  slider_->HandleMessage(report);
  knob->SetCurrent(I16(value));
  knob->PositionFromValue(true);
}

// The two arrow codes change the value even when they come as keys. Codes 606 and 607 leave it as
// it is, so such a key proposes the current value and the report's code tells the receiver which
// way to go.
void QVSliderScroll::StepDecimal(uint16_t code, bool from_key) {
  PegSlideButton* knob = slider_->Knob();
  const OBCD& minimum = knob->DecimalMinimum();
  const OBCD& maximum = knob->DecimalMaximum();
  OBCD value = knob->DecimalCurrent();
  if (code == kSliderStepUpArrow || code == kSliderStepDownArrow) {
    // The test comes before the step and the clamp after it: with bounds 0 and 1 and step 0.3, 0.9
    // becomes 1.2 and then 1, and a further step up adds nothing.
    if (code == kSliderStepUpArrow && ObcdLess(value, maximum)) value += knob->DecimalStep();
    if (code == kSliderStepDownArrow && ObcdGreater(value, minimum)) value -= knob->DecimalStep();
    // Kept between the smaller and the larger bound.
    const bool reversed = ObcdLess(maximum, minimum) != 0;
    const OBCD& low = reversed ? maximum : minimum;
    const OBCD& high = reversed ? minimum : maximum;
    if (ObcdGreater(value, high)) value = high;
    if (ObcdLess(value, low)) value = low;
  }
  if (from_key) {
    // The knob stays where it is; the receiver of the report reads the proposal and decides what
    // becomes of it.
    knob->SetDecimalProposed(value);
  } else {
    // Unlike in the integer step, the knob is updated before the report, because the report
    // doesn't carry the value and a receiver has to find it in the knob.
    knob->SetDecimalCurrent(value);
    knob->PositionFromValue(true);
  }
  PegMessage report(kMsgSliderDone, slider_, this);
  // The range test relies on codes 606 to 609 being consecutive. Any other code is replaced by the
  // slider's reporting id.
  report.iData = code >= kSliderStepDownKey && code <= kSliderStepUpArrow ? code : slider_->ReportingId();
  report.SetWord(0, from_key ? 1u : 0u);
  slider_->HandleMessage(report);
}

// Sends no report and applies no bounds, so the caller passes a value already in range.
void QVSliderScroll::SetDecimalValue(const OBCD& value, bool redraw) {
  PegSlideButton* knob = slider_->Knob();
  knob->SetDecimalCurrent(value);
  knob->PositionFromValue(redraw);
}

int32_t QVSliderScroll::HandleMessage(const PegMessage& message) {
  // The decimal row's arrow ids carry the row's id in their high byte, so
  // only the low byte of a signal's type tells the arrows apart.
  const uint16_t left_signal = PegSignalType(kRowLeftArrowId, kSignalClicked);
  const uint16_t right_signal = PegSignalType(kRowRightArrowId, kSignalClicked);
  // An integer row's arrows have the plain ids 2 and 1, so there the whole type is compared.
  const uint16_t type = decimal_ != 0 ? static_cast<uint16_t>(message.type & 0xFF) : message.type;
  if (type == left_signal || type == right_signal) {
    if (decimal_ != 0) {
      StepDecimal(type == left_signal ? kSliderStepDownArrow : kSliderStepUpArrow, false);
    } else {
      StepInteger(type == right_signal);
    }
    return 0;
  }
  if (message.type == kMsgKey) {
    const uint16_t key = message.iData;
    const bool down = key == kSliderStepDownKey || key == kSliderStepDownArrow;
    const bool up = key == kSliderStepUpKey || key == kSliderStepUpArrow;
    if (down || up) {
      // Inside a floating slider window the key goes to the window before any step is made, and
      // its answer is returned; stepping here as well would handle the key twice.
      if (parent != nullptr && parent->type_code == kTypeFloatSliderWindow) return parent->HandleMessage(message);
      if (decimal_ != 0) {
        StepDecimal(key, true);
      } else {
        StepInteger(up);
      }
      return 0;
    }
  }
  return PegThing::HandleMessage(message);
}

void QVSliderScroll::Draw() {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  screen->BeginDraw(this);
  screen->Rectangle(this, outer, PegColor{0x8410, 0xFFDF, kColorFill}, 1);
  DrawChildren();
  screen->EndDraw();
}

// ---- window ---------------------------------------------------------------------

QVSliderWindow::QVSliderWindow(int16_t x, int16_t y, uint16_t id_value, int16_t value, int16_t minimum,
                               int16_t maximum, int16_t tick)
    : PegThing(0, kFramePlain) {
  // With inclusive edges the window is 24 pixels narrower than the display and 36 pixels high.
  PegThing::Resize(PegRect::Make(x, y, x + platform::LcdWidth() - 25, y + 35));
  const PegRect prompt = PegRect::Make(client.left + 2, client.top + 4, client.left + 2 + 47, client.top + 4 + 27);
  read_out_ = new QVSliderPrompt(prompt, "0 %", id_value, 0x2021);
  read_out_->SetTextShadowColor(0xE71C);
  AddChild(read_out_, false);
  // The row takes the width left over: 2 free pixels after the read-out, and 52 kept on the right
  // for a gap of 2, the 48-pixel button and a margin of 2.
  const PegRect row = PegRect::Make(prompt.right + 3, client.top + 2, client.right - 52, client.top + 2 + 31);
  row_ = new QVSliderScroll(row, minimum, maximum, id_value, 0x101, tick, 1);
  AddChild(row_, false);
  ok_ = new QVOkButton(PegRect::Make(row.right + 3, row.top, row.right + 3 + 47, row.top + 31), kSliderWindowOkId,
                       kButtonEnabled);
  AddChild(ok_, false);
  // Comes last because it uses both the row's knob and the read-out.
  SetValue(value, false);
}

void QVSliderWindow::ShowValue(int16_t value) {
  char text[16];
  // The longest text, "-32768 %", takes nine bytes with its terminator, so the buffer has room to
  // spare.
  std::snprintf(text, sizeof text, "%d %%", static_cast<int>(value));
  read_out_->SetText(text);
  read_out_->Invalidate();
  if (read_out_->IsVisible()) read_out_->Draw();
}

// Sets the knob directly, so no slider report is sent from here, and the value is not clamped. It
// also works without a screen, when only the drawing bracket is skipped.
void QVSliderWindow::SetValue(int16_t value, bool redraw) {
  PegScreen* screen = PegGetScreen();
  // The outer bracket makes the knob and the read-out one drawing step.
  if (screen != nullptr) screen->BeginDraw(this);
  PegSlideButton* knob = row_->Slider()->Knob();
  knob->SetCurrent(value);
  knob->PositionFromValue(redraw);
  ShowValue(value);
  if (screen != nullptr) screen->EndDraw();
}

int32_t QVSliderWindow::HandleMessage(const PegMessage& message) {
  if (message.type == kMsgSliderChanged || message.type == kMsgSliderDone) {
    // The cast back to 16 bits restores the sign: a step to -5 travels as 0xFFFFFFFB and shows as
    // -5 again. The message then still goes to the base class.
    ShowValue(static_cast<int16_t>(message.Word(0)));
  }
  return PegThing::HandleMessage(message);
}

void QVSliderWindow::Draw() {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  static constexpr uint16_t kTop[] = {0x4A8B, 0x4ACB, 0x5B0D, 0x638F, 0x7C52, 0x8CD4, 0x9536, 0x9D77};
  static constexpr uint16_t kBottom[] = {0xA5B8, 0xADF9, 0xBE39, 0xCE9B};
  screen->BeginDraw(this);
  screen->Rectangle(this, outer, PegColor{0x9DB8, 0x9DB8, kColorFill}, 0);
  for (int i = 0; i < 8; ++i) HLine(this, outer.left, outer.right, outer.top + i, kTop[i]);
  // The four shades end exactly on the bottom edge: i = 3 gives outer.bottom.
  for (int i = 0; i < 4; ++i) HLine(this, outer.left, outer.right, outer.bottom - 3 + i, kBottom[i]);
  DrawChildren();
  screen->EndDraw();
}

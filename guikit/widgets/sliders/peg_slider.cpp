/*
 * Turns pointer drags into a value between two bounds, kept as 16-bit integers or as decimals, and
 * draws the slider with its scale. The slider makes the knob as its child, and the knob holds the
 * current value. A press on the slider is replayed to the knob as a press and a move; the knob
 * converts its position to a value and reports to the slider by direct calls, which signals its
 * own parent. Conversions both ways use the track limits, so ComputeTrack has to run first, and it
 * needs the parent's client area.
 */
#include "guikit/widgets/sliders/peg_slider.h"

#include <cstdlib>
#include <cstring>

#include "guikit/core/kit_globals.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/sliders/qv_slider_row.h"
#include "numbers/obcd.h"
#include "numbers/obcd_values.h"
#include "numbers/rounding.h"

namespace {


bool IsFinite(const OBCD& x) { return BcdClassify(&x) == 4; }

// Works on its own copy, since BcdIntPart changes its argument in place.
OBCD Truncated(OBCD x) {
  BcdIntPart(&x);
  return x;
}

// value kept between the smaller and the larger of the two bounds.
OBCD ClampBetween(OBCD value, const OBCD& a, const OBCD& b) {
  const OBCD& low = ObcdLess(b, a) ? b : a;
  const OBCD& high = ObcdLess(b, a) ? a : b;
  if (ObcdLess(value, low)) value = low;
  if (ObcdGreater(value, high)) value = high;
  return value;
}

}  // namespace

// ---- knob -------------------------------------------------------------------

PegSlideButton::PegSlideButton(int16_t minimum, int16_t maximum, int16_t tick, uint16_t slider_style)
    : PegThing(0, slider_style), minimum_(minimum), maximum_(maximum), tick_(tick), current_(minimum) {
  status |= kStatusSelectable;
}

PegSlideButton::PegSlideButton(const OBCD& minimum, const OBCD& maximum, const OBCD& step, uint16_t slider_style)
    : PegThing(0, slider_style),
      minimum_(0),
      maximum_(0),
      tick_(0),
      current_(0),
      d_minimum_(minimum),
      d_maximum_(maximum),
      d_step_(step),
      d_current_(minimum),
      d_proposed_(minimum),
      decimal_(1) {
  status |= kStatusSelectable;
}

// Derived from the parent's client area on each call, so a resize can turn the slider. A square
// area, or no parent, counts as horizontal.
bool PegSlideButton::VerticalSlider() const {
  return parent != nullptr && parent->client.Width() < parent->client.Height();
}

int16_t PegSlideButton::KnobStart() const { return VerticalSlider() ? outer.top : outer.left; }

void PegSlideButton::ComputeTrack() {
  if (parent == nullptr) return;
  const PegRect& c = parent->client;
  if (VerticalSlider()) {
    // A vertical track starts 3 pixels before a margin of a sixteenth of the height, where
    // DrawScale starts its line. With top 10 and height 160 the start is 10 - 3 + 10 = 17.
    track_start_ = I16(c.top - 3 + (c.Height() >> 4));
    track_end_ = I16(c.bottom + 3 - (c.Height() >> 4));
  } else {
    track_start_ = c.left;
    track_end_ = c.right;
  }
}

void PegSlideButton::PlaceKnob() {
  if (parent == nullptr) return;
  ComputeTrack();
  const PegRect& c = parent->client;
  if (VerticalSlider()) {
    outer = PegRect::Make(c.left + c.Width() / 6 + 3, track_start_, c.right - 2, track_start_ + 7);
  } else {
    outer = PegRect::Make(track_start_, c.top, track_start_ + 23, c.bottom);
  }
  client = outer;
  clip = outer & parent->clip;
  // The knob stands at the track start here, and PositionFromValue moves it from there by a
  // difference. outer must therefore be set first, and client and clip are worked out again
  // afterwards from the final place.
  PositionFromValue(false);
  client = outer;
  clip = outer & parent->clip;
}

void PegSlideButton::PositionFromValue(bool redraw) {
  // 23 is the offset of the last column of a horizontal knob, so at the maximum its right edge
  // meets the track end.
  const int32_t travel = static_cast<int32_t>(track_end_) - track_start_ - 23;
  if (decimal_ != 0) {
    // pos = travel x f / 256 + start with f = (current - minimum) x 256 over
    // the range; a position that is no 32-bit integer counts as 0.
    OBCD f = ObcdTimesInt(ObcdMinus(d_current_, d_minimum_), 256);
    if (ObcdNotEqual(d_maximum_, d_minimum_)) f /= ObcdMinus(d_maximum_, d_minimum_);
    OBCD pos = Truncated(ObcdPlusInt(ObcdDivideByInt(ObcdTimesInt(f, travel), 256), track_start_));
    int32_t at = 0;
    if (BcdToInt32(&pos, &at) != 0) at = 0;
    MoveKnobTo(at, redraw);
    return;
  }
  // With equal bounds the fraction stays 0: the knob sits at the track start.
  int32_t f = (static_cast<int32_t>(current_) - minimum_) * 256;
  // f is the fraction of the range in 256ths. With bounds 0 and 100, current 50 and travel 200, f
  // is 128 and the offset is 200 x 128 / 256 = 100. Reversed bounds work too, as both differences
  // are then negative. The product is taken in 64 bits so that it cannot overflow.
  if (maximum_ != minimum_) f /= (static_cast<int32_t>(maximum_) - minimum_);
  MoveKnobTo(track_start_ + ((static_cast<int64_t>(travel) * f) >> 8), redraw);
}

void PegSlideButton::MoveKnobTo(int64_t pos, bool redraw) {
  // The knob never leaves the track, so a position beyond it moves the knob
  // to the track's end; keeping it there first keeps the step in 16 bits.
  if (pos < track_start_) pos = track_start_;
  if (pos > track_end_) pos = track_end_;
  if (pos == KnobStart()) return;
  MoveAlong(I16(pos - KnobStart()), redraw);
}

void PegSlideButton::MoveAlong(int16_t delta, bool redraw) {
  const bool vertical = VerticalSlider();
  const int start = vertical ? outer.top : outer.left;
  const int end = vertical ? outer.bottom : outer.right;
  int d = delta;
  // A step is cut so that the knob stops at the end of the track: with track end 200 and knob end
  // 190, a delta of 25 becomes 10. Backward steps are held at the track start in the same way.
  if (d < 1 && start + d < track_start_) d = track_start_ - start;
  if (d >= 1 && end + d > track_end_) d = track_end_ - end;
  if (d == 0) return;
  const int16_t dx = vertical ? 0 : I16(d);
  const int16_t dy = vertical ? I16(d) : 0;
  if (redraw) {
    PegRect r = outer;
    r.Shift(dx, dy);
    Resize(r);
    // Moving the knob uncovers the scale beneath it, so the whole slider is drawn again, or the
    // slider's parent when its style asks for that.
    PegThing* slider = parent;
    if (slider == nullptr) return;
    PegThing* target = (slider->style & kSliderRedrawParent) && slider->parent != nullptr ? slider->parent : slider;
    target->Invalidate();
    if (target->IsVisible()) target->Draw();
  } else {
    outer.Shift(dx, dy);
    client.Shift(dx, dy);
    clip = parent != nullptr ? outer & parent->clip : outer;
  }
}

void PegSlideButton::DragTo(uint32_t point) {
  if (parent == nullptr) return;
  const bool vertical = VerticalSlider();
  const PegPoint p = PegUnpackPoint(point);
  const PegPoint last = PegUnpackPoint(last_point_);
  // Without snapping the knob follows the pointer's movement, not its place. The value is then
  // read from where the knob really stopped, so a step cut at the track end gives a matching
  // value.
  if ((parent->style & kSliderSnap) == 0) {
    const int delta = vertical ? p.y - last.y : p.x - last.x;
    if (delta != 0) {
      MoveAlong(I16(delta), true);
      if (decimal_ != 0) {
        d_current_ = DecimalFromPosition(KnobStart(), false);
      } else {
        current_ = I16(IntegerFromPosition(KnobStart(), false));
      }
    }
    // Updated even when the knob could not follow, so after overshooting the end the knob moves
    // back as soon as the pointer turns round.
    last_point_ = point;
    return;
  }
  // Snap mode: the knob's centre would lie on the pointer; the value is the
  // nearest multiple of the unit and the knob is then placed from it.
  const int size = vertical ? outer.Height() : outer.Width();
  const int knob_start = (vertical ? p.y : p.x) - size / 2;
  last_point_ = point;
  bool changed = false;
  if (decimal_ != 0) {
    const OBCD value = DecimalFromPosition(knob_start, true);
    changed = ObcdNotEqualOrError(value, d_current_) != 0;
    if (changed) d_current_ = value;
  } else {
    const int32_t value = IntegerFromPosition(knob_start, true);
    changed = value != current_;
    if (changed) current_ = I16(value);
  }
  // The knob moves only when the value changes, so it jumps from one unit to the next, and small
  // pointer moves cause no redraw.
  if (changed) PositionFromValue(true);
}

int32_t PegSlideButton::IntegerFromPosition(int knob_start, bool snap) const {
  const int32_t range = static_cast<int32_t>(maximum_) - minimum_;
  if (!snap) {
    // A vertical knob ends 7 rows after its start, so at the end of its track the offset equals
    // span and the result is exactly maximum_.
    const int32_t span = static_cast<int32_t>(track_end_) - track_start_ - 7;
    return span != 0 ? minimum_ + (knob_start - track_start_) * range / span : minimum_;
  }
  // The nearest multiple of the unit, kept between the bounds; a zero unit
  // (no tick step, equal bounds) gives the minimum.
  const int32_t ticks = tick_ != 0 ? std::abs(range) / tick_ : 0;
  // The unit is the range split into whole ticks, so it can differ from tick_: bounds 0 and 100
  // with tick 30 give 3 ticks and a unit of 33. A tick larger than the range gives 0 ticks and the
  // whole range as unit.
  const int32_t unit = ticks != 0 ? range / ticks : range;
  const int32_t span = static_cast<int32_t>(track_end_) - track_start_ - 23;
  const int32_t raw = span != 0 ? (knob_start - track_start_) * range / span : 0;
  // Adding half a unit before the division rounds to the nearest. With minimum 0, unit 33 and raw
  // 45 this is (45 + 16) / 33 = 1, so the value is 33. Multiples count from zero, not from
  // minimum_, which is why the result is limited to the bounds afterwards.
  int32_t value = unit != 0 ? ((raw + std::abs(unit / 2) + minimum_) / unit) * unit : minimum_;
  const int32_t low = minimum_ < maximum_ ? minimum_ : maximum_;
  const int32_t high = minimum_ < maximum_ ? maximum_ : minimum_;
  if (value < low) value = low;
  if (value > high) value = high;
  return value;
}

OBCD PegSlideButton::DecimalFromPosition(int knob_start, bool snap) const {
  const OBCD range = ObcdMinus(d_maximum_, d_minimum_);
  const int32_t offset = knob_start - track_start_;
  if (!snap) {
    const int32_t span = static_cast<int32_t>(track_end_) - track_start_ - 7;
    return span != 0 ? ObcdPlus(d_minimum_, ObcdDivideByInt(ObcdIntTimes(offset, range), span)) : d_minimum_;
  }
  // unit = range / (|range| / step) where that is a finite number, else the
  // range; a unit of zero or no number gives the minimum.
  OBCD unit = range;
  // per_step is not truncated as in the integer form, so the unit comes out as the step itself
  // with the sign of the range.
  const OBCD per_step = ObcdDivide(ObcdAbs(range), d_step_);
  if (IsFinite(per_step) && !ObcdIsZero(per_step)) {
    const OBCD quotient = ObcdDivide(range, per_step);
    if (IsFinite(quotient)) unit = quotient;
  }
  if (!IsFinite(unit) || ObcdIsZero(unit)) return d_minimum_;
  const int32_t span = static_cast<int32_t>(track_end_) - track_start_ - 23;
  const OBCD raw = span != 0 ? ObcdDivideByInt(ObcdIntTimes(offset, range), span) : ObcdZero();
  // With bounds 0 and 1, step 0.25 and raw 0.4 this is (0.4 + 0.125) / 0.25 = 2.1, which truncates
  // to 2 units and gives 0.5.
  const OBCD units = ObcdDivide(ObcdPlus(ObcdPlus(raw, d_minimum_), ObcdAbs(ObcdDivideByInt(unit, 2))), unit);
  const OBCD value = ObcdMultiply(Truncated(units), unit);
  if (!IsFinite(value)) return d_minimum_;
  return ClampBetween(value, d_minimum_, d_maximum_);
}

// The distances are ignored: the knob's place follows from the parent's client area and the
// current value. PegSlider::Resize relies on this when it calls Shift(0, 0).
void PegSlideButton::Shift(int16_t, int16_t) { PlaceKnob(); }

int32_t PegSlideButton::HandleMessage(const PegMessage& message) {
  switch (message.type) {
    case kMsgHide: {
      const int32_t r = PegThing::HandleMessage(message);
      dragging_ = 0;
      return r;
    }
    case kMsgShow: {
      // The parent may have changed size since the last placement, so the knob is placed before
      // the base class handles the message.
      PlaceKnob();
      const int32_t r = PegThing::HandleMessage(message);
      dragging_ = 0;
      return r;
    }
    case kMsgPointerDown:
      // A second press during a drag is ignored. The track is computed afresh here because the
      // moves that follow convert positions with it, and last_point_ is the point the first move
      // is measured from.
      if (dragging_ == 0) {
        CapturePointer();
        ComputeTrack();
        dragging_ = 1;
        last_point_ = message.Point();
      }
      return 0;
    case kMsgPointerMove:
      if (dragging_ != 0) {
        // The decimal form reports a change of its decimal value; its report
        // carries no value (the receiver reads the knob's).
        const int16_t before = current_;
        const OBCD before_decimal = d_current_;
        DragTo(message.Point());
        const bool changed = decimal_ != 0 ? ObcdNotEqualOrError(d_current_, before_decimal) != 0 : current_ != before;
        if (changed && parent != nullptr) {
          PegMessage report(kMsgSliderChanged, parent, this);
          // Widening through int32_t keeps the sign: a current_ of -5 travels as 0xFFFFFFFB.
          report.SetWord(0, decimal_ != 0 ? 0u : static_cast<uint32_t>(static_cast<int32_t>(current_)));
          parent->HandleMessage(report);
        }
      }
      return 0;
    case kMsgPointerUp:
      if (dragging_ != 0) {
        ReleasePointer();
        // The drag is ended before the report goes out, so a handler that reaches the knob again
        // finds it idle. The report is sent even when the value did not change.
        dragging_ = 0;
        if (parent != nullptr) {
          PegMessage report(kMsgSliderDone, parent, this);
          report.iData = kSliderDragEnd;
          report.SetWord(0, decimal_ != 0 ? 0u : static_cast<uint32_t>(static_cast<int32_t>(current_)));
          parent->HandleMessage(report);
        }
      }
      return 0;
    case kMsgKey:
      return parent != nullptr ? parent->HandleMessage(message) : 0;
    default: return PegThing::HandleMessage(message);
  }
}

void PegSlideButton::Draw() {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  const int L = outer.left, T = outer.top, R = outer.right, B = outer.bottom;
  auto line = [&](int x1, int y1, int x2, int y2, uint16_t c, int width) {
    screen->Line(this, I16(x1), I16(y1), I16(x2), I16(y2), PegColor{c, c, 0}, I16(width));
  };
  screen->BeginDraw(this);
  screen->Rectangle(this, outer, PegColor{0x8410, 0x8410, 0}, 1);
  if (VerticalSlider()) {
    line(L + 1, T + 1, R - 1, T + 1, 0x8410, 1);
    line(L + 1, B - 1, R - 1, B - 1, 0x8410, 1);
    line(L + 1, T + 2, R - 1, T + 2, 0xFFFF, 1);
    line(L + 1, B - 2, R - 1, B - 2, 0xFFFF, 1);
    line(L + 1, T + 3, R - 1, T + 3, 0xFFFF, 2);
  } else {
    line(L + 1, T + 1, L + 1, B - 1, 0x8410, 1);
    line(R - 1, T + 1, R - 1, B - 1, 0x8410, 1);
    line(L + 2, T + 1, L + 2, B - 1, 0xFFFF, 1);
    line(R - 2, T + 1, R - 2, B - 1, 0xFFFF, 1);
    line(L + 3, T + 1, L + 3, B - 1, 0xFFFF, 2);
  }
  screen->EndDraw();
}

// ---- slider -----------------------------------------------------------------

PegSlider::PegSlider(const PegRect& rect, int16_t minimum, int16_t maximum, uint16_t id_value, uint16_t style_value,
                     int16_t tick)
    : PegThing(rect, id_value, style_value), minimum_(minimum), maximum_(maximum), tick_(tick) {
  Init(new QVSlideButton(minimum, maximum, tick, style_value));
}

PegSlider::PegSlider(const PegRect& rect, const OBCD& minimum, const OBCD& maximum, uint16_t id_value,
                     uint16_t style_value, const OBCD& step)
    : PegThing(rect, id_value, style_value), d_minimum_(minimum), d_maximum_(maximum), d_step_(step), decimal_(true) {
  Init(new QVSlideButton(minimum, maximum, step, style_value));
}

void PegSlider::Init(PegSlideButton* knob) {
  type_code = kTypeSlider;
  status |= 0x0208;
  signal_mask = 0x0200;
  colors[0] = 0xFFFF;
  colors[2] = 0x5ACB;
  UpdateClientRect();
  // The order matters: the client area must be up to date, and the knob must have its parent,
  // because PlaceKnob reads the parent's client area and does nothing without a parent.
  knob_ = knob;
  AddChild(knob_, false);
  knob_->PlaceKnob();
}

int PegSlider::TickCount() const {
  if (!decimal_) {
    const int range = std::abs(static_cast<int>(maximum_) - minimum_);
    // Both ends carry a tick, hence the + 1: range 100 with tick 25 gives 5. A tick of 0 or less
    // gives none.
    return tick_ > 0 ? range / tick_ + 1 : 0;
  }
  // |range| / step + 1 ticks, as many as a 16-bit scale could carry at most.
  const OBCD per_step = Truncated(ObcdDivide(ObcdAbs(ObcdMinus(d_maximum_, d_minimum_)), d_step_));
  if (!IsFinite(per_step) || ObcdIsNegative(per_step)) return 0;
  const int32_t n = ObcdToIntClamped(per_step);
  return n >= 65535 ? 65536 : n + 1;
}

void PegSlider::Resize(const PegRect& rect) {
  // The base class goes first, so that the knob is placed from the new client area.
  PegThing::Resize(rect);
  if (knob_ != nullptr) knob_->Shift(0, 0);
}

int32_t PegSlider::HandleMessage(const PegMessage& message) {
  switch (message.type) {
    case kMsgPointerDown: {
      if (knob_ == nullptr) return 0;
      // The knob is pressed at its own corner and then dragged to the pointer.
      PegMessage down(kMsgPointerDown, knob_, this);
      down.SetPoint(knob_->outer.left, knob_->outer.top);
      knob_->HandleMessage(down);
      // The move covers the distance from the knob's corner to the pointer, so without snapping
      // the corner lands on the pointer, as far as the track allows; with snapping the knob's
      // centre is used. The press also makes the knob capture the pointer, so the drag can go on
      // from there.
      PegMessage move(kMsgPointerMove, knob_, this);
      move.SetPoint(message.Point());
      knob_->HandleMessage(move);
      return 0;
    }
    case kMsgSliderChanged:
    case kMsgSliderDone: {
      // A slider with id 0 sends no signal. Otherwise the payload is copied whole, so the value
      // word of the knob's report reaches the parent.
      if (id != 0 && (signal_mask & 0x0200) != 0 && parent != nullptr) {
        PegMessage signal(PegSignalType(id, kSignalSliderValue), parent, this);
        signal.iData = id;
        std::memcpy(signal.payload, message.payload, sizeof signal.payload);
        parent->HandleMessage(signal);
      }
      // message is const, so a copy carries the slider's id in place of the kind of ending.
      PegMessage passed = message;
      if (message.iData == kSliderDragEnd || message.iData == kSliderStepDownArrow ||
          message.iData == kSliderStepUpArrow) {
        passed.iData = id;
        reporting_id_ = id;
      }
      return PegThing::HandleMessage(passed);
    }
    default: return PegThing::HandleMessage(message);
  }
}

void PegSlider::Draw() {
  if (!IsVisible()) return;
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  screen->BeginDraw(this);
  DrawStandardFrame(colors[0]);
  // A tick of -1 leaves out the scale and its line. The knob is a child, so it is painted after
  // the scale and lies over it.
  if (tick_ != -1) DrawScale();
  DrawChildren();
  screen->EndDraw();
}

void PegSlider::DrawScale() {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  const bool vertical = IsVertical();
  const int W = client.Width(), H = client.Height();
  const int n = TickCount();
  const int length = vertical ? H : W;
  const int origin = vertical ? client.top : client.left;
  // Positions are kept in eighths of a pixel to spread the rounding. The margin is a sixteenth of
  // the length at each end, which leaves seven eighths for span: length 160 from origin 0 with 5
  // ticks gives a step of 280 and ticks at 10, 45, 80, 115 and 150.
  int at8 = origin * 8 + length / 2;
  const int span = (4 * length - length / 2) * 2;
  const uint16_t ink = colors[2];
  int first = origin + length / 16;
  int last = (vertical ? client.bottom : client.right) - length / 16;
  // A single tick is not drawn, which also keeps the division by n - 1 away from zero.
  if (n > 1) {
    const int step = span / (n - 1);
    first = at8 / 8;
    for (int i = 0; i < n; ++i) {
      const int at = at8 / 8;
      if (vertical) {
        screen->Line(this, client.left, I16(at), I16(client.left + W / 6), I16(at), PegColor{ink, ink, 0}, 1);
      } else {
        screen->Line(this, I16(at), I16(client.bottom - H / 6), I16(at), client.bottom, PegColor{ink, ink, 0}, 1);
      }
      // The line below ends at the last tick really drawn, which rounding of step may leave short
      // of the margin.
      last = at;
      at8 += step;
    }
  }
  const int from = first - 3, to = last + 3;
  if (vertical) {
    // The three-pixel line runs midway between the inner ends of the ticks and the opposite side
    // of the client area, so it passes under the knob.
    const int x = (client.right + client.left + W / 6) / 2 - 1;
    for (int k = 0; k < 3; ++k) {
      const uint16_t c = k < 2 ? 0x8410 : 0xFFFF;
      screen->Line(this, I16(x + k), I16(from), I16(x + k), I16(to), PegColor{c, c, 0}, 1);
    }
  } else {
    const int y = (client.top + client.bottom - H / 6) / 2 - 1;
    for (int k = 0; k < 3; ++k) {
      const uint16_t c = k < 2 ? 0x8410 : 0xFFFF;
      screen->Line(this, I16(from), I16(y + k), I16(to), I16(y + k), PegColor{c, c, 0}, 1);
    }
  }
}

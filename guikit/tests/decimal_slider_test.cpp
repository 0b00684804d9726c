/*
 * Drives decimal sliders and slider rows with hand-made messages, then compares the knob's current
 * and proposed values, its place on the track and the messages logged by the window around it. Two
 * run structs build the widget tree on a running kit: the slider or row goes into a window and the
 * window goes under the manager. Steps and drags are handed straight to the widgets, so their
 * effects are checked at once, without a flush of the queue. Values go in as decimal text through
 * Num and are compared as decimals, so no binary rounding enters the checks.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "guikit/widgets/sliders/peg_slider.h"
#include "guikit/widgets/sliders/qv_float_slider_window.h"
#include "guikit/widgets/sliders/qv_slider_row.h"
#include "numbers/obcd_values.h"
#include "testing/bcd_literals.h"
#include "testing/kit_fixture.h"
#include "testing/kit_input.h"
#include "testing/recording_thing.h"

namespace {

using qvtest::KitRun;
using qvtest::MakeWindow;
using qvtest::Num;
using qvtest::RecordingWindow;
using qvtest::Send;
using qvtest::Text;

constexpr uint16_t kId = 7;
constexpr uint16_t kPlainSnap = 0x0101;

// A decimal slider (10,100)-(249,129) inside a shown window.
struct DecimalSliderRun {
  DecimalSliderRun(const char* minimum, const char* maximum, const char* step, uint16_t style) {
    // The kit member is declared first and is therefore running before this body creates any
    // widget. The slider joins the window before the window joins the manager, so the whole tree
    // comes under the manager in one step.
    window = MakeWindow(0, 0, 319, 400, kFramePlain);
    slider = new PegSlider(PegRect::Make(10, 100, 249, 129), Num(minimum), Num(maximum), kId, style, Num(step));
    window->AddChild(slider, false);
    run.manager().AddChild(window, false);
    knob = slider->Knob();
  }
  std::string Value() const { return Text(knob->DecimalCurrent()); }

  KitRun run;
  RecordingWindow* window = nullptr;
  PegSlider* slider = nullptr;
  PegSlideButton* knob = nullptr;
};

// A decimal row 0..1 in steps of 0.3 with id 3 inside a window of the given kind.
template <typename Parent>
struct DecimalRowRun {
  // The caller builds the parent as the constructor's argument, so it exists before the kit member
  // of this struct does. Everything else is created in the body, with the kit running.
  explicit DecimalRowRun(Parent* parent) : window(parent) {
    row = new QVSliderScroll(PegRect::Make(0, 100, 299, 131), Num("0"), Num("1"), 2, 24, 28, 3, kFramePlain,
                             Num("0.3"), 0);
    window->AddChild(row, false);
    run.manager().AddChild(window, false);
    knob = row->Slider()->Knob();
  }
  KitRun run;
  Parent* window;
  QVSliderScroll* row = nullptr;
  PegSlideButton* knob = nullptr;
};

bool Same(const OBCD& a, const char* b) { return ObcdEqual(a, Num(b)) != 0; }

TEST(DecimalSlider, ArrowStepsAreClampedToTheBounds) {
  struct Case {
    const char* from;
    bool up;
    const char* to;
  };
  // With a step of 0.3, 0.9 up would give 1.2 and stops at 1, and 0.1 down would give -0.2 and
  // stops at 0. 0.9 down gives 0.6, so a step counts from the value itself and not from a grid
  // that starts at the maximum.
  for (const Case& c : {Case{"0.9", true, "1"}, Case{"0.3", true, "0.6"}, Case{"1", true, "1"},
                        Case{"0.1", false, "0"}, Case{"0.9", false, "0.6"}}) {
    // A fresh run per case starts with an empty log, so the signal count of 1 below belongs to
    // this case alone. The case that starts at 1 must report as well, although its value cannot
    // rise.
    DecimalRowRun<RecordingWindow> r(MakeWindow(0, 0, 319, 400, kFramePlain));
    r.row->SetDecimalValue(Num(c.from), false);
    // The arrows' ids carry the row's id in their high byte.
    const uint16_t arrow_id = c.up ? r.row->RightArrow()->id : r.row->LeftArrow()->id;
    // For row id 3 this gives 3 * 256 + 1 = 0x301 for the right arrow and 0x302 for the left one.
    EXPECT_EQ(arrow_id, c.up ? 0x301 : 0x302);
    r.row->HandleMessage(PegMessage(PegSignalType(arrow_id, kSignalClicked), r.row));
    EXPECT_TRUE(Same(r.knob->DecimalCurrent(), c.to)) << c.from << " gave " << Text(r.knob->DecimalCurrent());
    // The step is reported with the slider's id and the arrow flag 0.
    const PegMessage& last = r.window->log.back();
    EXPECT_EQ(last.type, kMsgSliderDone);
    EXPECT_EQ(last.iData, 3);
    EXPECT_EQ(last.Word(0), 0u);
    EXPECT_EQ(r.window->Count(PegSignalType(3, kSignalSliderValue)), 1);
  }
  // At the maximum the knob ends the track.
  DecimalRowRun<RecordingWindow> r(MakeWindow(0, 0, 319, 400, kFramePlain));
  r.row->SetDecimalValue(Num("0.9"), false);
  r.row->HandleMessage(PegMessage(PegSignalType(0x301, kSignalClicked), r.row));
  EXPECT_EQ(r.knob->outer.right, r.knob->TrackEnd());
}

TEST(DecimalSlider, KeyStepsOnlyProposeTheValue) {
  DecimalRowRun<RecordingWindow> r(MakeWindow(0, 0, 319, 400, kFramePlain));
  r.row->SetDecimalValue(Num("0.3"), true);
  const PegRect before = r.knob->outer;
  PegMessage key(kMsgKey, r.row);
  key.SetKey(kSliderStepUpArrow);
  r.row->HandleMessage(key);
  // The key adds 0.3 to the current 0.3 and stores 0.6 as a proposal, while the current value and
  // the knob's rectangle stay as they were.
  EXPECT_TRUE(Same(r.knob->DecimalProposed(), "0.6"));
  EXPECT_TRUE(Same(r.knob->DecimalCurrent(), "0.3"));
  EXPECT_EQ(r.knob->outer, before);
  EXPECT_EQ(r.window->log.back().Word(0), 1u);  // the key flag
  // An up key (606/607) changes nothing but still reports with its code.
  key.SetKey(kSliderStepUpKey);
  r.row->HandleMessage(key);
  // The proposal falls back from 0.6 to 0.3, so a key's proposal starts from the current value and
  // does not build on the one before.
  EXPECT_TRUE(Same(r.knob->DecimalProposed(), "0.3"));
  EXPECT_EQ(r.window->log.back().iData, kSliderStepUpKey);
}

TEST(DecimalSlider, FloatingSliderWindowTakesTheStepKeys) {
  using Floating = qvtest::Recording<QVFloatSliderWindowMain>;
  DecimalRowRun<Floating> r(new Floating(PegRect::Make(0, 0, 319, 400), kFramePlain, 3));
  r.row->SetDecimalValue(Num("0.3"), false);
  PegMessage key(kMsgKey, r.row);
  key.SetKey(kSliderStepUpArrow);
  r.row->HandleMessage(key);
  // The row passes the key on to this kind of window and proposes nothing itself, unlike the row
  // in the test above.
  EXPECT_EQ(r.window->Count(kMsgKey), 1);
  EXPECT_TRUE(Same(r.knob->DecimalProposed(), "0"));  // untouched since construction
  EXPECT_TRUE(Same(r.knob->DecimalCurrent(), "0.3"));

  // The modes sit on both sides of the range's ends: 1 and 6 are just outside, 2 and 5 just
  // inside.
  for (uint16_t mode : {0, 1, 2, 5, 6}) {
    QVFloatSliderWindowMain w(PegRect::Make(0, 0, 99, 99), kFramePlain, mode);
    EXPECT_EQ(w.IsModeTwoToFive(), mode >= 2 && mode <= 5) << mode;
  }
}

TEST(DecimalSlider, SnapDragGivesMultiplesOfTheStep) {
  DecimalSliderRun s("0", "1", "0.25", kPlainSnap);
  // Each value reached, as a number of quarters (-1 for any other value).
  std::set<int> quarters;
  const char* const kQuarters[] = {"0", "0.25", "0.5", "0.75", "1"};
  // The knob is gripped 12 pixels in from its left edge. The moves then run from -20 to 319, past
  // both ends of the track 10..249, so the drag also has to stop at the bounds.
  Send(s.knob, kMsgPointerDown, s.knob->outer.left + 12, 110);
  for (int x = -20; x < 320; x += 3) {
    Send(s.knob, kMsgPointerMove, x, 110);
    int found = -1;
    // The quarters differ from one another, so at most one can match. A value off the grid leaves
    // -1 and fails the next check.
    for (int q = 0; q < 5; ++q) found = Same(s.knob->DecimalCurrent(), kQuarters[q]) ? q : found;
    EXPECT_NE(found, -1) << s.Value();
    quarters.insert(found);
  }
  EXPECT_EQ(quarters, (std::set<int>{0, 1, 2, 3, 4}));
  // The last move, to 319, lies beyond the track, so the knob must rest against the slider's right
  // edge.
  EXPECT_EQ(s.knob->outer.right, s.slider->client.right);
}

TEST(DecimalSlider, FreeDragValueAndKnobPosition) {
  // Track 10..249: a knob at 150 stands for 140 / 232 of the range.
  DecimalSliderRun s("0", "23.2", "1", kFramePlain);
  // The press goes to the slider and not to its knob. It alone moves the knob there and reports
  // the change: 23.2 * 140 / 232 = 14 exactly, so the result needs no tolerance.
  Send(s.slider, kMsgPointerDown, 150, 110);
  EXPECT_EQ(s.knob->outer.left, 150);
  EXPECT_TRUE(Same(s.knob->DecimalCurrent(), "14")) << s.Value();
  EXPECT_EQ(s.window->Count(kMsgSliderChanged), 1);
  EXPECT_EQ(s.window->Count(PegSignalType(kId, kSignalSliderValue)), 1);

  // The value places the knob: 0.5 of 0..1 is half the knob's travel.
  DecimalSliderRun t("0", "1", "0.1", kFramePlain);
  t.knob->SetDecimalCurrent(Num("0.5"));
  t.knob->PositionFromValue(false);
  // The knob's left edge can travel 249 - 10 - 23 = 216 pixels, so half the range puts it at 10 +
  // 108 = 118.
  EXPECT_EQ(t.knob->outer.left, 10 + (249 - 10 - 23) / 2);
  // A value beyond the maximum keeps the knob at the track's end; one whose
  // position is no 32-bit integer counts as position 0 (the track start).
  t.knob->SetDecimalCurrent(Num("2"));
  t.knob->PositionFromValue(false);
  EXPECT_EQ(t.knob->outer.right, t.knob->TrackEnd());
  t.knob->SetDecimalCurrent(Num("1E90"));
  t.knob->PositionFromValue(false);
  EXPECT_EQ(t.knob->outer.left, t.knob->TrackStart());
}

TEST(DecimalSlider, EqualReversedAndDegenerateBounds) {
  {
    // Equal bounds leave a range of 0.5 - 0.5 = 0, which must not upset the scaling: the drag to
    // 200 changes neither value nor knob.
    DecimalSliderRun s("0.5", "0.5", "0.1", kPlainSnap);
    EXPECT_EQ(s.knob->outer.left, s.knob->TrackStart());
    Send(s.knob, kMsgPointerDown, s.knob->outer.left, 110);
    Send(s.knob, kMsgPointerMove, 200, 110);
    EXPECT_TRUE(Same(s.knob->DecimalCurrent(), "0.5"));
    EXPECT_EQ(s.knob->outer.left, s.knob->TrackStart());
  }
  // The braces give both styles the type uint16_t, because the loop's list needs one common type.
  // With reversed bounds the test fixes no direction, just that the value stays within 0..1.
  for (uint16_t style : {kPlainSnap, uint16_t{kFramePlain}}) {
    DecimalSliderRun s("1", "0", "0.1", style);
    Send(s.knob, kMsgPointerDown, s.knob->outer.left, 110);
    for (int x : {400, 0, -50, 300, 120}) {
      Send(s.knob, kMsgPointerMove, x, 110);
      EXPECT_TRUE(ObcdGreaterOrEqual(s.knob->DecimalCurrent(), Num("0"))) << style << " " << x << " " << s.Value();
      EXPECT_TRUE(ObcdLessOrEqual(s.knob->DecimalCurrent(), Num("1"))) << style << " " << x << " " << s.Value();
    }
  }
  // A zero step in snap mode snaps to the whole range.
  DecimalSliderRun z("2", "3", "0", kPlainSnap);
  // The step becomes 3 - 2 = 1, so the drag can reach just the two bounds: 200 lies nearer the end
  // and gives 3, 40 lies nearer the start and gives 2.
  Send(z.knob, kMsgPointerDown, z.knob->outer.left, 110);
  Send(z.knob, kMsgPointerMove, 200, 110);
  EXPECT_TRUE(Same(z.knob->DecimalCurrent(), "3")) << z.Value();
  Send(z.knob, kMsgPointerMove, 40, 110);
  EXPECT_TRUE(Same(z.knob->DecimalCurrent(), "2")) << z.Value();
}

TEST(DecimalSlider, DragWithoutChangeSendsOnlyTheDragEnd) {
  DecimalSliderRun s("0", "1", "0.5", kPlainSnap);
  Send(s.knob, kMsgPointerDown, 22, 110);
  // One pixel is far too little to reach the next snap value, 0.5, so the move reports no change.
  // The release still sends its single message with the slider's id.
  Send(s.knob, kMsgPointerMove, 23, 110);
  EXPECT_EQ(s.window->Count(kMsgSliderChanged), 0);
  Send(s.knob, kMsgPointerUp, 23, 110);
  EXPECT_EQ(s.window->Count(kMsgSliderDone), 1);
  EXPECT_EQ(s.window->log.back().iData, kId);
}

TEST(DecimalSlider, ScaleTicksFromTheDecimalStep) {
  DecimalSliderRun s("0", "1", "0.1", kPlainSnap);
  // The knob is taken out before drawing so that it cannot cover any tick marks.
  s.slider->RemoveChild(s.knob, false);
  s.run.DrawAll();
  int ticks = 0;
  for (int x = 0; x < 320; ++x) ticks += s.run.Pixel(x, s.slider->client.bottom) == 0x5ACB ? 1 : 0;
  // A range of 1 in steps of 0.1 has 10 intervals and so 11 ticks, both ends included. The loop
  // counts pixels, so a tick must be one pixel wide in this row.
  EXPECT_EQ(ticks, 11);
  // The knob goes back into the slider so that the tree is whole again when the run ends.
  s.slider->AddChild(s.knob, false);
}

}  // namespace

#include <gtest/gtest.h>

#include <set>

#include "guikit/widgets/sliders/peg_slider.h"
#include "guikit/widgets/sliders/qv_slider_row.h"
#include "testing/kit_fixture.h"
#include "testing/kit_input.h"
#include "testing/recording_thing.h"

namespace {

using qvtest::KitRun;
using qvtest::MakeWindow;
using qvtest::RecordingWindow;
using qvtest::Send;

constexpr uint16_t kSliderId = 7;
constexpr uint16_t kSliderPlainSnap = 0x0101;  // plain frame, snap mode

// A horizontal slider (10,100)-(249,129) inside a shown window.
struct SliderRun {
  SliderRun(int16_t minimum, int16_t maximum, int16_t tick, uint16_t style) {
    window = MakeWindow(0, 0, 319, 400, kFramePlain);
    slider = new PegSlider(PegRect::Make(10, 100, 249, 129), minimum, maximum, kSliderId, style, tick);
    window->AddChild(slider, false);
    run.manager().AddChild(window, false);
    knob = slider->Knob();
  }
  int Reports(uint16_t type) const {
    int n = 0;
    for (const PegMessage& m : window->log) n += m.type == type ? 1 : 0;
    return n;
  }

  KitRun run;
  RecordingWindow* window = nullptr;
  PegSlider* slider = nullptr;
  PegSlideButton* knob = nullptr;
};

TEST(Slider, ScaleOfTwentyOneTicksAndSnappedValues) {
  SliderRun s(0, 100, 5, kSliderPlainSnap);
  // The scale alone: the knob is taken off while drawing.
  s.slider->RemoveChild(s.knob, false);
  s.run.DrawAll();
  int ticks = 0;
  for (int x = 0; x < 320; ++x) ticks += s.run.Pixel(x, s.slider->client.bottom) == 0x5ACB ? 1 : 0;
  EXPECT_EQ(ticks, 21);
  s.slider->AddChild(s.knob, false);
  s.knob->PlaceKnob();

  std::set<int> values;
  Send(s.knob, kMsgPointerDown, s.knob->outer.left + 12, 110);
  for (int x = 0; x < 320; x += 3) {
    Send(s.knob, kMsgPointerMove, x, 110);
    values.insert(s.knob->Current());
  }
  for (int v : values) EXPECT_EQ(v % 5, 0) << v;
  EXPECT_EQ(*values.begin(), 0);
  EXPECT_EQ(*values.rbegin(), 100);
  EXPECT_GT(values.size(), 15u);
  EXPECT_EQ(s.knob->outer.right, s.slider->client.right);  // at the maximum the knob ends the track
}

TEST(Slider, EqualAndReversedBounds) {
  {
    SliderRun s(50, 50, 5, kSliderPlainSnap);
    EXPECT_EQ(s.knob->outer.left, s.knob->TrackStart());
    Send(s.knob, kMsgPointerDown, s.knob->outer.left, 110);
    Send(s.knob, kMsgPointerMove, 200, 110);
    EXPECT_EQ(s.knob->Current(), 50);
    EXPECT_EQ(s.knob->outer.left, s.knob->TrackStart());
  }
  for (uint16_t style : {kSliderPlainSnap, uint16_t{kFramePlain}}) {
    SliderRun s(100, 0, 5, style);
    Send(s.knob, kMsgPointerDown, s.knob->outer.left, 110);
    for (int x : {400, 0, -50, 300, 120}) {
      Send(s.knob, kMsgPointerMove, x, 110);
      EXPECT_GE(s.knob->Current(), 0) << style << " " << x;
      EXPECT_LE(s.knob->Current(), 100) << style << " " << x;
    }
  }
}

TEST(Slider, PressOnTheTrackMovesTheKnobEdgeToThePointer) {
  SliderRun s(0, 100, 5, kFramePlain);
  ASSERT_EQ(s.knob->outer.left, 10);
  Send(s.slider, kMsgPointerDown, 150, 110);
  EXPECT_EQ(s.knob->outer.left, 150);
  EXPECT_EQ(s.knob->Current(), (150 - 10) * 100 / (249 - 10 - 7));
  EXPECT_TRUE(s.knob->IsDragging());
  EXPECT_EQ(s.Reports(kMsgSliderChanged), 1);
}

TEST(Slider, ReportsChangesWhileDraggingAndTheEndOfTheDrag) {
  SliderRun s(0, 100, 5, kSliderPlainSnap);
  const uint16_t signal = PegSignalType(kSliderId, kSignalSliderValue);
  Send(s.knob, kMsgPointerDown, 22, 110);
  Send(s.knob, kMsgPointerMove, 23, 110);  // still value 0
  EXPECT_EQ(s.Reports(kMsgSliderChanged), 0);
  EXPECT_EQ(s.Reports(signal), 0);
  Send(s.knob, kMsgPointerUp, 23, 110);
  ASSERT_EQ(s.Reports(kMsgSliderDone), 1);
  EXPECT_EQ(s.Reports(signal), 1);
  EXPECT_EQ(s.window->log.back().iData, kSliderId);  // the drag end carries the slider's id
  EXPECT_EQ(s.slider->ReportingId(), kSliderId);

  Send(s.knob, kMsgPointerDown, 22, 110);
  Send(s.knob, kMsgPointerMove, 140, 110);
  ASSERT_EQ(s.Reports(kMsgSliderChanged), 1);
  EXPECT_EQ(static_cast<int>(s.window->log.back().Word(0)), s.knob->Current());
  EXPECT_EQ(s.Reports(signal), 2);
}

TEST(Slider, ValueBeyondTheBoundsKeepsTheKnobOnTheTrack) {
  SliderRun s(0, 1, 1, kFramePlain);
  for (int16_t value : {int16_t{30000}, int16_t{-30000}}) {
    s.knob->SetCurrent(value);
    s.knob->PositionFromValue(false);
    EXPECT_GE(s.knob->outer.left, s.knob->TrackStart()) << value;
    EXPECT_LE(s.knob->outer.right, s.knob->TrackEnd()) << value;
    if (value > 0) {
      EXPECT_EQ(s.knob->outer.right, s.knob->TrackEnd());
    } else {
      EXPECT_EQ(s.knob->outer.left, s.knob->TrackStart());
    }
  }
}

TEST(Slider, KnobFaceAndVerticalGeometry) {
  SliderRun s(0, 10, -1, kFramePlain);
  s.run.DrawAll();
  const PegRect k = s.knob->outer;
  EXPECT_EQ(k.Width(), 24);
  EXPECT_EQ(k.Height(), s.slider->client.Height());
  EXPECT_EQ(s.run.Pixel(k.left, k.top), 0x8410);  // bevel outline
  EXPECT_EQ(s.run.Pixel(k.left + 4, k.top + 4), 0xF7BE);
  EXPECT_EQ(s.run.Pixel(k.left + 12, k.top + 12), 0xFFDF);

  PegSlider* v = new PegSlider(PegRect::Make(260, 20, 299, 339), 0, 10, 8, kFramePlain, 1);
  s.window->AddChild(v, false);
  v->Knob()->PlaceKnob();
  const PegRect c = v->client;
  EXPECT_EQ(v->Knob()->TrackStart(), c.top - 3 + c.Height() / 16);
  EXPECT_EQ(v->Knob()->outer, PegRect::Make(c.left + c.Width() / 6 + 3, v->Knob()->TrackStart(), c.right - 2,
                                            v->Knob()->TrackStart() + 7));
}

}  // namespace

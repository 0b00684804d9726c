#include <gtest/gtest.h>

#include <cstring>

#include "guikit/widgets/sliders/qv_slider_row.h"
#include "guikit/widgets/sliders/toolbar_scroll.h"
#include "testing/kit_fixture.h"
#include "testing/kit_input.h"
#include "testing/recording_thing.h"

namespace {

using qvtest::KitRun;
using qvtest::MakeWindow;
using qvtest::RecordingWindow;
using qvtest::Send;

uint16_t ImagePixel(const PegBitmap* b, int x, int y) { return b->Pixels16()[y * b->width + x]; }

TEST(ToolbarScroll, PanelHoldsItsBarInsetByTwo) {
  KitRun run;
  RecordingWindow* window = MakeWindow(0, 0, 319, 400, kFramePlain);
  auto* panel = new QVToolbarScroll(PegRect::Make(0, 0, 99, 31), PegScrollInfo{0, 100, 0, 1, 10}, 2015);
  window->AddChild(panel, false);
  run.manager().AddChild(window, false);
  QVToolbarHScroll* bar = panel->Bar();
  EXPECT_EQ(bar->outer, PegRect::Make(2, 2, 97, 29));
  EXPECT_EQ(bar->client, PegRect::Make(26, 2, 73, 29));
  EXPECT_EQ(bar->id, 2015);
  EXPECT_EQ(bar->LeftArrow()->outer, PegRect::Make(2, 2, 25, 29));
  EXPECT_EQ(bar->RightArrow()->outer, PegRect::Make(74, 2, 97, 29));
  ASSERT_NE(bar->Thumb(), nullptr);
  EXPECT_EQ(bar->Thumb()->parent, bar);
  run.DrawAll();
  EXPECT_EQ(run.Pixel(0, 0), 0x8410);  // panel outline
  EXPECT_EQ(run.Pixel(1, 1), 0xFFDF);  // panel fill
  // The right arrow steps the bar; the signal reaches the panel's parent.
  bar->HandleMessage(PegMessage(PegSignalType(kArrowRightId, kSignalClicked), bar));
  EXPECT_EQ(bar->ScrollInfo().current, 1);
}

TEST(ToolbarScroll, TrackPiecesCoverTheClientWidth) {
  for (int width : {20, 31}) {
    KitRun run;
    RecordingWindow* window = MakeWindow(0, 0, 319, 400, kFramePlain);
    auto* bar = new QVToolbarHScroll(PegRect::Make(0, 50, width + 47, 77), PegScrollInfo{0, 10, 0, 1, 10}, 5);
    window->AddChild(bar, false);
    run.manager().AddChild(window, false);
    ASSERT_EQ(bar->client.Width(), width);
    PegScreen* screen = PegGetScreen();
    screen->BeginDraw(bar);
    bar->DrawTrack(bar);
    screen->EndDraw();
    const int x = bar->client.left;
    for (int y : {0, 5, 20}) {
      for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(run.Pixel(x + i, 50 + y), ImagePixel(ToolbarTrackLeftImage(), i, y)) << width;
        EXPECT_EQ(run.Pixel(x + width - 10 + i, 50 + y), ImagePixel(ToolbarTrackRightImage(), i, y)) << width;
      }
      for (int i = 10; i < width - 10; ++i) {
        EXPECT_EQ(run.Pixel(x + i, 50 + y), ImagePixel(ToolbarTrackMiddleImage(), 0, y)) << width;
      }
    }
    EXPECT_EQ(run.Pixel(x + width, 50), 0xFFFF);  // nothing past the client (the right arrow is not drawn)
  }
}

TEST(ToolbarScroll, DraggingRightRepaintsOnlyTheUncoveredTrack) {
  KitRun run;
  RecordingWindow* window = MakeWindow(0, 0, 319, 400, kFramePlain);
  auto* bar = new QVToolbarHScroll(PegRect::Make(0, 50, 247, 77), PegScrollInfo{0, 100, 0, 1, 20}, 5);
  window->AddChild(bar, false);
  run.manager().AddChild(window, false);
  run.DrawAll();
  PegScrollButton* thumb = bar->Thumb();
  const PegRect before = thumb->outer;
  // Marks on the track on both sides of the thumb's new place.
  run.screen().PutPixelRaw(before.right + 45, 60, 0x1234, kRopCopy);
  run.screen().PutPixelRaw(before.left + 2, 60, 0x1234, kRopCopy);
  Send(thumb, kMsgPointerDown, before.left + 5, 60);
  Send(thumb, kMsgPointerMove, before.left + 45, 60);
  EXPECT_EQ(thumb->outer.left, before.left + 40);
  EXPECT_NE(run.Pixel(before.left + 2, 60), 0x1234);    // uncovered: repainted track
  EXPECT_EQ(run.Pixel(before.right + 45, 60), 0x1234);  // beyond the thumb: untouched
}

struct WindowRun {
  explicit WindowRun(int16_t value) {
    window = MakeWindow(0, 0, 319, 400, kFramePlain);
    slider_window = new QVSliderWindow(5, 100, 2100, value, 0, 100, 5);
    window->AddChild(slider_window, false);
    run.manager().AddChild(window, false);
  }
  const char* ReadOut() const { return slider_window->ReadOut()->DataGet(); }
  int16_t Value() const { return slider_window->Row()->Slider()->Knob()->Current(); }

  KitRun run;
  RecordingWindow* window = nullptr;
  QVSliderWindow* slider_window = nullptr;
};

TEST(SliderWindow, LayoutAndReadOut) {
  WindowRun w(37);
  QVSliderWindow* sw = w.slider_window;
  EXPECT_EQ(sw->outer, PegRect::Make(5, 100, 5 + 320 - 25, 135));
  EXPECT_EQ(sw->ReadOut()->outer, PegRect::Make(7, 104, 54, 131));
  EXPECT_EQ(sw->Row()->outer, PegRect::Make(57, 102, sw->client.right - 52, 133));
  EXPECT_EQ(sw->OkButton()->outer.left, sw->Row()->outer.right + 3);
  EXPECT_EQ(sw->OkButton()->id, kSliderWindowOkId);
  EXPECT_STREQ(w.ReadOut(), "37 %");
  EXPECT_EQ(w.Value(), 37);
  QVSliderScroll* row = sw->Row();
  EXPECT_EQ(row->LeftArrow()->outer, PegRect::Make(59, 104, 82, 131));
  EXPECT_EQ(row->Slider()->outer.left, 83);
  EXPECT_EQ(row->Slider()->outer.right, row->client.right - 26);
  EXPECT_EQ(row->RightArrow()->outer.left, row->Slider()->outer.right + 1);
  EXPECT_EQ(row->RightArrow()->outer.Width(), 24);
  w.run.DrawAll();
  EXPECT_EQ(w.run.Pixel(5, 100), 0x4A8B);  // shaded background rows
  EXPECT_EQ(w.run.Pixel(5, 135), 0xCE9B);
  EXPECT_EQ(w.run.Pixel(5, 120), 0x9DB8);
  EXPECT_EQ(w.run.Pixel(57, 102), 0x8410);  // row panel outline
}

TEST(SliderWindow, ArrowStepsAreClampedAndShown) {
  struct Case {
    int16_t from;
    bool up;
    int16_t to;
  };
  for (const Case& c : {Case{37, true, 42}, Case{98, true, 100}, Case{100, true, 100}, Case{3, false, 0},
                        Case{37, false, 32}}) {
    WindowRun w(c.from);
    QVSliderScroll* row = w.slider_window->Row();
    row->HandleMessage(PegMessage(PegSignalType(c.up ? 1 : 2, kSignalClicked), row));
    EXPECT_EQ(w.Value(), c.to) << c.from;
    char expected[16];
    std::snprintf(expected, sizeof expected, "%d %%", c.to);
    EXPECT_STREQ(w.ReadOut(), expected) << c.from;
    EXPECT_EQ(w.window->log.back().type, kMsgSliderDone);  // the report reaches the window's parent
    EXPECT_EQ(static_cast<int>(w.window->log.back().Word(0)), c.to);
  }
}

TEST(SliderWindow, ArrowSignalsAtReleaseWithoutRepeatAndKeysStep) {
  WindowRun w(37);
  QVSliderArrowButton* right = w.slider_window->Row()->RightArrow();
  const int x = right->outer.left + 5, y = right->outer.top + 5;
  Send(right, kMsgPointerDown, x, y);
  w.run.Flush();
  EXPECT_EQ(w.Value(), 37);
  Send(right, kMsgPointerUp, x, y);
  w.run.Flush();
  EXPECT_EQ(w.Value(), 42);
  EXPECT_EQ(right->style & kButtonAutoRepeat, 0);

  PegMessage key(kMsgKey, w.slider_window->Row());
  key.SetKey(kSliderStepDownKey);
  w.slider_window->Row()->HandleMessage(key);
  EXPECT_EQ(w.Value(), 37);
  EXPECT_STREQ(w.ReadOut(), "37 %");
}

TEST(SliderWindow, GradientTrackRunsFromBlackTowardsWhite) {
  KitRun run;
  RecordingWindow* window = MakeWindow(0, 0, 319, 400, kFramePlain);
  auto* slider = new QVSlider(PegRect::Make(100, 200, 163, 227), 0, 10, 9, kFramePlain, 1, 1);
  window->AddChild(slider, false);
  run.manager().AddChild(window, false);
  slider->Knob()->SetCurrent(10);  // the knob to the right end
  slider->Knob()->PlaceKnob();
  run.DrawAll();
  for (int x = 0; x < 40; ++x) {
    const int g = 63 * x / 64;
    EXPECT_EQ(run.Pixel(100 + x, 210), (g / 2) << 11 | g << 5 | g / 2) << x;
  }
  EXPECT_EQ(run.Pixel(100, 200), 0x0000);
}

}  // namespace

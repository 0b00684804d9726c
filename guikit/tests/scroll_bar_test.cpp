#include <gtest/gtest.h>

#include "guikit/widgets/lists/scroll_bars.h"
#include "platform/host_display.h"
#include "testing/kit_fixture.h"
#include "testing/kit_input.h"
#include "testing/recording_thing.h"

namespace {

using qvtest::KitRun;
using qvtest::MakeWindow;
using qvtest::RecordingWindow;
using qvtest::Send;

// A control bar of the given track length inside a shown window.
struct BarRun {
  explicit BarRun(bool vertical, int track, const PegScrollInfo& info, uint16_t id = 7) {
    window = MakeWindow(0, 0, 319, 400, kFramePlain);
    const PegRect r = vertical ? PegRect::Make(10, 10, 34, 10 + track + 49) : PegRect::Make(10, 10, 10 + track + 49, 34);
    bar = vertical ? static_cast<PegScrollBar*>(new PegVScroll(r, info, id))
                   : static_cast<PegScrollBar*>(new PegHScroll(r, info, id));
    window->AddChild(bar, false);
    run.manager().AddChild(window, false);
  }
  int ThumbLength() const { return bar->IsVertical() ? bar->Thumb()->outer.Height() : bar->Thumb()->outer.Width(); }

  KitRun run;
  RecordingWindow* window = nullptr;
  PegScrollBar* bar = nullptr;
};

TEST(ScrollBar, ThumbFillsTheTrackWhenEverythingIsVisible) {
  BarRun b(true, 200, PegScrollInfo{0, 100, 0, 1, 100});
  EXPECT_EQ(b.bar->Thumb()->outer, b.bar->client);
  Send(b.bar, kMsgPointerDown, 20, b.bar->client.bottom - 1);
  EXPECT_EQ(b.bar->ScrollInfo().current, 0);
}

TEST(ScrollBar, ThumbLengths) {
  struct Case {
    bool vertical;
    bool landscape;
    int track;
    PegScrollInfo info;
    int length;
  };
  const Case cases[] = {
      {true, false, 40, {0, 100, 0, 1, 10}, 14},  {true, true, 40, {0, 100, 0, 1, 10}, 10},
      {false, false, 40, {0, 100, 0, 1, 10}, 14}, {false, true, 40, {0, 100, 0, 1, 10}, 14},
      {true, false, 200, {0, 1000, 0, 1, 10}, 24}, {true, false, 200, {0, 100, 0, 1, 50}, 100},
  };
  for (const Case& c : cases) {
    BarRun b(c.vertical, c.track, c.info);
    if (c.landscape) platform::SetWindowMode(platform::kWindowModeLandscapeLcd);
    b.bar->PositionThumb();
    EXPECT_EQ(b.ThumbLength(), c.length) << c.vertical << c.landscape << c.track;
  }
}

TEST(ScrollBar, PagingNotifiesEvenWithoutAChange) {
  BarRun b(true, 200, PegScrollInfo{0, 100, 90, 1, 10});
  const uint16_t signal = PegSignalType(7, kSignalClicked);
  Send(b.bar, kMsgPointerDown, 20, b.bar->client.bottom);  // below the thumb at the end of the range
  ASSERT_EQ(b.window->Count(signal), 1);
  EXPECT_EQ(b.window->log.back().iData, 90);
  EXPECT_EQ(static_cast<int32_t>(b.window->log.back().Word(0)), 90);
  Send(b.bar, kMsgPointerDown, 20, b.bar->client.top);  // above: a page up
  EXPECT_EQ(b.bar->ScrollInfo().current, 80);
  // The arrows step.
  b.bar->HandleMessage(PegMessage(PegSignalType(kArrowUpId, kSignalClicked), b.bar));
  EXPECT_EQ(b.bar->ScrollInfo().current, 79);
}

TEST(ScrollBar, DraggingPastTheEndKeepsTheThumbLength) {
  BarRun b(true, 200, PegScrollInfo{0, 100, 0, 1, 20});
  PegScrollButton* thumb = b.bar->Thumb();
  const int length = b.ThumbLength();
  const int x = thumb->outer.left + 5, y = thumb->outer.top + 5;
  Send(thumb, kMsgPointerDown, x, y);
  Send(thumb, kMsgPointerMove, x, y + 500);
  EXPECT_EQ(thumb->outer.bottom, b.bar->client.bottom);
  EXPECT_EQ(b.ThumbLength(), length);
  Send(thumb, kMsgPointerUp, x, y + 500);  // the release always reports the drag
  EXPECT_EQ(b.bar->ScrollInfo().current, 80);
  EXPECT_EQ(b.window->Count(PegSignalType(7, kSignalClicked)), 1);
  Send(thumb, kMsgPointerDown, x, thumb->outer.top + 1);
  Send(thumb, kMsgPointerMove, x, -300);
  EXPECT_EQ(thumb->outer.top, b.bar->client.top);
  EXPECT_EQ(b.ThumbLength(), length);
  Send(thumb, kMsgPointerUp, x, -300);
  EXPECT_EQ(b.bar->ScrollInfo().current, 0);
}

TEST(ScrollBar, AThumbWithoutTravelLeavesTheValue) {
  // A press on a thumb as long as its track (everything visible, the value
  // left off the minimum by its owner) or longer (a bar squeezed below its
  // arrows' room) has no travel to map onto the range.
  struct Case {
    int track;
    PegScrollInfo info;
  };
  const Case cases[] = {{200, {0, 100, 20, 1, 100}}, {6, {1, 60, 1, 1, 2}}};
  for (const Case& c : cases) {
    BarRun b(true, c.track, c.info);
    platform::SetWindowMode(platform::kWindowModeLandscapeLcd);
    b.bar->PositionThumb();
    PegScrollButton* thumb = b.bar->Thumb();
    ASSERT_GE(b.ThumbLength(), b.bar->client.Height()) << c.track;
    const int x = thumb->outer.left + 5, y = thumb->outer.bottom - 2;
    Send(thumb, kMsgPointerDown, x, y);
    Send(thumb, kMsgPointerUp, x, y);
    EXPECT_EQ(b.bar->ScrollInfo().current, c.info.current) << c.track;
    EXPECT_EQ(b.window->Count(PegSignalType(7, kSignalClicked)), 0) << c.track;
  }
}

TEST(ScrollBar, IdZeroChangesSilently) {
  BarRun b(false, 200, PegScrollInfo{0, 100, 0, 5, 10}, 0);
  b.bar->HandleMessage(PegMessage(PegSignalType(kArrowRightId, kSignalClicked), b.bar));
  EXPECT_EQ(b.bar->ScrollInfo().current, 5);
  for (const PegMessage& m : b.window->log) EXPECT_LT(m.type, kMsgFirstSignal);
}

}  // namespace

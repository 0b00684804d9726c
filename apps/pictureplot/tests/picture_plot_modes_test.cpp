// Picture Plot's pointer modes against a recording window: the drag
// mode's press and release on one pixel, the hover threshold, a drag
// allowed only sideways, leaving during a drag, the drop mode's press,
// highlight and release, the plot mode's release and the trace hand-over.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "apps/pictureplot/modes/picture_plot_modes.h"
#include "apps/pictureplot/window/picture_plot_geom_window.h"
#include "framework/canvas/tz_window.h"
#include "testing/kit_fixture.h"

namespace {

// Records what the modes ask of their window.
class RecordingHost : public PicturePlotModeHost {
 public:
  // The pick is logged before the preset answer is returned, so picks.back() is the latest
  // request. onSelected alone decides whether a press counts as a hit on the selection; the point
  // is not examined.
  bool PickAt(const QVPoint& point, bool select) override {
    picks.push_back({point.x, point.y, select});
    return onSelected;
  }
  // Tests that drag press at (23, 33), which lies inside this rectangle.
  QVRect SelectionPixelRect() override { return QVRect(20, 30, 26, 36); }
  void UpdateStatusLabel(bool) override { ++labels; }
  void ResetSelectMode(bool) override { ++resets; }
  void ShowDragStatus(int32_t dx, int32_t dy) override { status.push_back({dx, dy}); }
  void ApplyDrag(int32_t dx, int32_t dy) override { applied.push_back({dx, dy}); }
  // The default of 3 allows both axes; the sideways test gives its drag mode 1 instead.
  uint16_t DragDirections() override { return directions; }
  PegClipboard* MakeSelectionClipboard() override { return nullptr; }
  bool CanAcceptDrop() override { return acceptable; }
  void AcceptDrop(const QVPoint&) override { ++drops; }
  void ToggleDropHighlight() override { ++highlightToggles; }
  void ClearStatusText() override {}
  TZWMode* TraceMode() override { return trace; }
  bool PlotPointAt(const QVPoint&) override {
    ++plots;
    return true;
  }

  struct Pick {
    int16_t x, y;
    bool select;
  };
  struct Delta {
    int32_t dx, dy;
  };
  std::vector<Pick> picks;
  std::vector<Delta> status, applied;
  bool onSelected = false;
  bool acceptable = false;
  uint16_t directions = 3;
  int32_t labels = 0, resets = 0, drops = 0, highlightToggles = 0, plots = 0;
  TZWMode* trace = nullptr;
};

// A mode that counts the presses it receives.
class CountingMode : public TZWMode {
 public:
  explicit CountingMode(TZWindowWithPMode* geom) : TZWMode(geom) {}
  // The press is only counted and not passed on to TZWMode, so a test sees exactly whether the
  // hand-over took place.
  void OnPointerDown(TZEvent*) override { ++presses; }
  TZWMode* Clone() override { return new CountingMode(*this); }
  int32_t presses = 0;
};

class PictModesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    run = std::make_unique<qvtest::KitRun>();
    geom = new PicturePlotGeomWindow(PegRect::Make(0, 300, 319, 480));
    run->manager().AddChild(geom, false);
  }
  // The order matters: the mode goes while its window and the host it points to still exist, the
  // window leaves the manager before it is deleted, and the kit run that owns the manager goes
  // last.
  void TearDown() override {
    geom->SetMode(nullptr);
    run->manager().RemoveChild(geom, false);
    delete geom;
    run.reset();
  }
  // Goes through the window's own dispatch, so a mode that replaces itself during one event has
  // its successor receive the next.
  void Send(int32_t kind, int16_t x, int16_t y) {
    TZEvent event;
    event.kind = kind;
    event.point = QVPoint(x, y);
    geom->HandleEvent(&event);
  }
  // For handlers called directly on a mode; the kind is left unset because no dispatch takes
  // place.
  static TZEvent At(int16_t x, int16_t y) {
    TZEvent event;
    event.point = QVPoint(x, y);
    return event;
  }

  std::unique_ptr<qvtest::KitRun> run;
  PicturePlotGeomWindow* geom = nullptr;
  RecordingHost host;
};

TEST_F(PictModesTest, ReleaseOnThePressedPixelSelectsWithoutMoving) {
  host.onSelected = true;
  geom->SetMode(new PicturePlotTXTYSelectMode(geom, &host));
  Send(kTZPointerDown, 23, 33);
  // A press that hits the selection has already swapped the select mode for the drag mode, so the
  // release below goes to the latter.
  ASSERT_EQ(geom->ModeKind(), PicturePlotTXTYDragMode::kKind);
  Send(kTZPointerUp, 23, 33);
  EXPECT_TRUE(host.applied.empty());
  ASSERT_FALSE(host.picks.empty());
  EXPECT_TRUE(host.picks.back().select);
  EXPECT_EQ(host.resets, 1);
  // A release elsewhere applies the whole offset.
  geom->SetMode(new PicturePlotTXTYSelectMode(geom, &host));
  Send(kTZPointerDown, 23, 33);
  Send(kTZPointerMove, 23, 20);
  Send(kTZPointerUp, 23, 13);
  ASSERT_EQ(host.applied.size(), 1u);
  EXPECT_EQ(host.applied[0].dx, 0);
  // The offset runs from the press, not from the last move: 13 - 33 = -20, whereas 13 - 20 would
  // give -7.
  EXPECT_EQ(host.applied[0].dy, -20);
}

TEST_F(PictModesTest, HoverNeedsMoreThanOnePixel) {
  geom->SetMode(new PicturePlotTXTYSelectMode(geom, &host));
  Send(kTZPointerDown, 50, 50);
  // The press may pick by itself, so the later checks compare against this count instead of zero.
  const size_t afterPress = host.picks.size();
  // One pixel off on both axes is still within the threshold.
  Send(kTZPointerMove, 51, 49);
  EXPECT_EQ(host.picks.size(), afterPress);
  // Two pixels from the press in x but only one from the previous move, so the distance must be
  // measured from the press.
  Send(kTZPointerMove, 52, 50);
  ASSERT_EQ(host.picks.size(), afterPress + 1);
  EXPECT_FALSE(host.picks.back().select);
  // A plain press selects on release.
  Send(kTZPointerUp, 52, 50);
  EXPECT_TRUE(host.picks.back().select);
  EXPECT_EQ(host.labels, 1);
}

TEST_F(PictModesTest, SidewaysOnlyDragKeepsTheRectangleButReportsTheVerticalTotal) {
  auto* drag = new PicturePlotTXTYDragMode(geom, QVRect(20, 30, 26, 36), &host, 1);
  geom->SetMode(drag);
  Send(kTZPointerDown, 23, 33);
  Send(kTZPointerMove, 23, 43);
  // The pointer went down 10 pixels, yet top stays 30 because the vertical axis is locked; the
  // status still reports the 10.
  EXPECT_EQ(drag->feedbackRect.top, 30);
  EXPECT_EQ(drag->feedbackRect.left, 20);
  ASSERT_FALSE(host.status.empty());
  EXPECT_EQ(host.status.back().dx, 0);
  EXPECT_EQ(host.status.back().dy, 10);
  Send(kTZPointerMove, 28, 43);
  // 28 - 23 = 5, so left goes from 20 to 25.
  EXPECT_EQ(drag->feedbackRect.left, 25);
  EXPECT_EQ(drag->feedbackRect.top, 30);
}

TEST_F(PictModesTest, LeavingTwiceMakesOnePressedSelectMode) {
  auto* drag = new PicturePlotTXTYDragMode(geom, QVRect(20, 30, 26, 36), &host, 3);
  geom->SetMode(drag);
  Send(kTZPointerDown, 23, 33);
  // x = 400 is beyond the window's right edge at 319.
  TZEvent leave = At(400, 33);
  drag->OnPointerLeave(&leave);
  // The successor waits in pendingMode while the drag mode stays current, which is why drag can
  // still be called below.
  auto* select = dynamic_cast<ChartSelectMode*>(geom->pendingMode.Get());
  ASSERT_NE(select, nullptr);
  EXPECT_EQ(select->pressed, 1);
  drag->OnPointerLeave(&leave);
  // The same pointer and a label count still at 1 show that the second leave built nothing new.
  EXPECT_EQ(geom->pendingMode.Get(), select);
  EXPECT_EQ(host.labels, 1);
}

TEST_F(PictModesTest, DropModeIgnoresItsOwnPressAndOffersNoHighlightForNothing) {
  auto* wait = new PicturePlotTXTYWaitForDropMode(geom, &host);
  geom->SetMode(wait);
  TZEvent at = At(10, 10);
  wait->OnPointerEnter(&at);
  EXPECT_EQ(host.highlightToggles, 0);
  // Since the highlight is a toggle, a leave without a highlighted enter must not call it, or it
  // would switch one on.
  wait->OnPointerLeave(&at);
  EXPECT_EQ(host.highlightToggles, 0);
  Send(kTZPointerDown, 10, 10);
  Send(kTZPointerUp, 10, 10);
  EXPECT_EQ(host.drops, 0);
  // A release of a press made elsewhere is a drop; the highlight goes first.
  host.acceptable = true;
  wait->OnPointerEnter(&at);
  EXPECT_EQ(host.highlightToggles, 1);
  Send(kTZPointerUp, 10, 10);
  // One toggle on enter and one on release leave the highlight off again.
  EXPECT_EQ(host.highlightToggles, 2);
  EXPECT_EQ(host.drops, 1);
}

TEST_F(PictModesTest, PlotModePlotsOnEmptySpaceOnlyAndIgnoresTheTrace) {
  // The trace mode on a view of its own.
  auto* traceArea = new PicturePlotGeomWindow(PegRect::Make(0, 300, 319, 480));
  // Owns the extra view, which is never added to the manager and so is not covered by TearDown.
  std::unique_ptr<PicturePlotGeomWindow> holdArea(traceArea);
  CountingMode* trace = new CountingMode(traceArea);
  traceArea->SetMode(trace);
  host.trace = trace;
  geom->SetMode(new PicturePlotGraphPlotMode(geom, nullptr));
  // The graph window's host is replaced by the recording one.
  static_cast<ChartSelectMode*>(geom->currentMode.Get())->window = &host;
  host.onSelected = true;
  Send(kTZPointerDown, 23, 33);
  Send(kTZPointerUp, 23, 33);
  // With the pick reporting a hit, the release selects instead of plotting.
  EXPECT_EQ(host.plots, 0);
  EXPECT_TRUE(host.picks.back().select);
  geom->SetMode(new PicturePlotGraphPlotMode(geom, nullptr));
  static_cast<ChartSelectMode*>(geom->currentMode.Get())->window = &host;
  host.onSelected = false;
  Send(kTZPointerDown, 100, 60);
  // The release is two pixels below the press and still plots a point.
  Send(kTZPointerUp, 100, 62);
  EXPECT_EQ(host.plots, 1);
  EXPECT_EQ(trace->presses, 0);
  // The select mode hands a press to the trace mode while tracing.
  geom->SetMode(new PicturePlotTXTYSelectMode(geom, &host));
  Send(kTZPointerDown, 100, 60);
  EXPECT_EQ(trace->presses, 1);
  const size_t picks = host.picks.size();
  Send(kTZPointerUp, 100, 60);
  // After the hand-over the release adds no pick, so the press no longer counts as the select
  // mode's own.
  EXPECT_EQ(host.picks.size(), picks);
  // Clears the mode while its view is alive; holdArea deletes the view when the test ends.
  traceArea->SetMode(nullptr);
}

}  // namespace

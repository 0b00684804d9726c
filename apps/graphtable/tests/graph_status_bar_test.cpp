// The graph status bar: its fields, clicks and layouts.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "algebra/core/output/error_text.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "apps/graphtable/tests/graph_table_fixture.h"
#include "framework/framework_services.h"
#include "framework/qv_main_frame.h"
#include "guikit/core/peg_window.h"
#include "plot/graphwindow/graph_app_services.h"
#include "plot/graphwindow/graph_bitmap_window.h"
#include "plot/graphwindow/graph_window.h"
#include "plot/graphwindow/variants/graph_window_variants.h"
#include "plot/table/graph_status_bar.h"
#include "system/setup_flags.h"
#include "testing/kit_fixture.h"
#include "testing/kit_input.h"

namespace graphtest {
namespace {

using namespace graphtable;

class StatusBarTest : public GraphTableTest {
 protected:
  void SetUp() override {
    GraphTableTest::SetUp();
    kit_ = std::make_unique<qvtest::KitRun>();
    window_ = new PegWindow(PegRect::Make(0, 0, 319, 400), 0);
    kit_->manager().AddChild(window_, false);
  }
  void TearDown() override {
    kit_->manager().RemoveChild(window_);
    delete window_;
    kit_.reset();
    GraphTableTest::TearDown();
  }
  GraphStatusBar* Bar(uint32_t statistics) {
    auto* bar = new GraphStatusBar(statistics);
    window_->AddChild(bar, false);
    return bar;
  }
  // Whether a setup-changed command is queued; the queue is emptied.
  bool SetupChangePosted() {
    bool found = false;
    for (const PegMessage* m = kit_->queue().Head(); m != nullptr; m = m->link)
      found = found || (m->type == kMsgCommand && m->iData == 1911);
    kit_->Flush();
    return found;
  }
  std::unique_ptr<qvtest::KitRun> kit_;
  PegWindow* window_ = nullptr;
};

TEST_F(StatusBarTest, AngleClicksCycleAndTellEveryWindow) {
  CasSetAngleUnit(1);
  GraphStatusBar* bar = Bar(0);
  EXPECT_STREQ(bar->FieldText(2), "Rad");
  EXPECT_STREQ(bar->FieldText(3), "Real");
  for (const char* expected : {"Deg", "Gra", "Rad"}) {
    bar->HandleMessage(PegMessage(PegSignalType(2, kSignalClicked), bar));
    EXPECT_STREQ(bar->FieldText(2), expected);
    EXPECT_TRUE(SetupChangePosted()) << expected;
  }
  // Complex mode toggles; a value other than 1 or 2 stays, the update runs.
  bar->HandleMessage(PegMessage(PegSignalType(3, kSignalClicked), bar));
  EXPECT_EQ(CasGetComplexMode(), 2);
  EXPECT_STREQ(bar->FieldText(3), "Cplx");
  EXPECT_TRUE(SetupChangePosted());
  CasSetComplexMode(3);
  bar->HandleMessage(PegMessage(PegSignalType(3, kSignalClicked), bar));
  EXPECT_EQ(CasGetComplexMode(), 3);
  EXPECT_STREQ(bar->FieldText(3), "Real");
  EXPECT_TRUE(SetupChangePosted());
  CasSetComplexMode(1);
}

TEST_F(StatusBarTest, LayoutsChangeOnlyFromTheirOwnState) {
  GraphStatusBar* bar = Bar(0);
  bar->RestoreSetupFields();
  EXPECT_EQ(bar->id, 0);
  EXPECT_NE(bar->FindField(2), nullptr);
  bar->EnterCoordinateLayout();
  bar->EnterCoordinateLayout();
  EXPECT_EQ(bar->id, kGraphStatusCoordinateId);
  EXPECT_EQ(bar->FindField(2), nullptr);
  ASSERT_NE(bar->FindField(5), nullptr);
  bar->ShowSliderField(true);
  EXPECT_EQ(bar->FindField(6), nullptr);
  bar->ShowRangeHint(true);
  EXPECT_STREQ(bar->FieldText(5), "{lower,upper}|L<x<R");
  bar->RestoreSetupFields();
  EXPECT_EQ(bar->id, 0);
  EXPECT_EQ(bar->FindField(5), nullptr);
  EXPECT_NE(bar->FindField(3), nullptr);
  bar->ShowSliderField(true);
  EXPECT_STREQ(bar->FieldText(6), "\xee\xc0");
  bar->ShowSliderField(false);
  EXPECT_STREQ(bar->FieldText(6), "");

  // The Statistics layout: "Auto" while setup byte 24 is 0, no complex field.
  GraphStatusBar* stat = Bar(1);
  EXPECT_EQ(stat->FindField(3), nullptr);
  EXPECT_STREQ(stat->FieldText(4), "Auto");
  shell::SetSetupFlag(24, 1);
  stat->UpdateFields();
  EXPECT_STREQ(stat->FieldText(4), "");
  shell::SetSetupFlag(24, 0);
}

// The graph window's status bar reads out the pointer while the pen is
// over a draw-only view or pressed in the plain view.
class GraphWindowStatusBar : public GraphTableTest {
 protected:
  void SetUp() override {
    GraphTableTest::SetUp();
    kit_ = std::make_unique<qvtest::KitRun>();
    frame_ = new QVMainFrame(PegRect::Make(0, 0, 319, 527));
    kit_->manager().AddChild(frame_, false);
    window_ = new GraphWindow(QVMainFrame::LowerHalf(), frame_, 0);
    frame_->ShowPrimaryWindow(window_, true);
    PegMessage show(kMsgShow, window_);
    window_->HandleMessage(show);
  }
  void TearDown() override {
    kit_.reset();
    GraphTableTest::TearDown();
  }
  uint16_t BarId() const { return window_->StatusBar() != nullptr ? window_->StatusBar()->id : 0xFFFF; }
  void Send(PegThing* to, uint16_t type, int16_t x, int16_t y) {
    PegMessage message(type, to);
    message.SetPoint(PegPackPoint(x, y));
    to->HandleMessage(message);
  }
  std::unique_ptr<qvtest::KitRun> kit_;
  QVMainFrame* frame_ = nullptr;
  GraphWindow* window_ = nullptr;
};

TEST_F(GraphWindowStatusBar, ThePointerLayoutFollowsThePen) {
  ASSERT_NE(dynamic_cast<GraphStatusBar*>(window_->StatusBar()), nullptr);
  GraphBitmapWindow* bitmap = window_->BitmapWindow();
  PegMessage gain(kMsgGainFocus, window_);
  window_->HandleMessage(gain);
  ASSERT_FALSE(window_->IsInactive());
  // Entering the plot area of the plain view (state 1) changes nothing.
  Send(bitmap, kMsgPointerEnter, 100, 400);
  EXPECT_EQ(BarId(), 0);
  // Over a draw-only view (state 0) it reads out until the pointer leaves.
  window_->SetStateCode(0);
  Send(bitmap, kMsgPointerEnter, 100, 400);
  EXPECT_EQ(BarId(), kGraphStatusCoordinateId);
  Send(bitmap, kMsgPointerLeave, 100, 400);
  EXPECT_EQ(BarId(), 0);
  EXPECT_NE(static_cast<GraphStatusBar*>(window_->StatusBar())->FindField(2), nullptr);
  // A press in the plain view starts a drag with the read-out; a release
  // that hardly moved keeps it until the next layout change.
  window_->SetStateCode(1);
  Send(window_, kMsgPointerDown, 100, 400);
  EXPECT_EQ(window_->StateCode(), 2);
  EXPECT_EQ(BarId(), kGraphStatusCoordinateId);
}

// Cls and the statistics graph window's draws bring the setup fields back
// from the read-out.
TEST_F(GraphWindowStatusBar, ClsAndTheStatisticsDrawsEndThePointerLayout) {
  SetGraphStatusPointerLayout(window_, true);
  ASSERT_EQ(BarId(), kGraphStatusCoordinateId);
  PegMessage cls(PegSignalType(kCmdCls, kSignalClicked), window_, window_);
  cls.iData = kCmdCls;
  window_->HandleMessage(cls);
  EXPECT_EQ(BarId(), 0);
  EXPECT_NE(static_cast<GraphStatusBar*>(window_->StatusBar())->FindField(2), nullptr);

  auto* stat = new StatGraphWindow(QVMainFrame::LowerHalf(), frame_);
  frame_->ShowSecondaryWindow(stat, true);
  PegMessage show(kMsgShow, stat);
  stat->HandleMessage(show);
  for (uint16_t command : {uint16_t{3092}, uint16_t{3207}}) {
    SetGraphStatusPointerLayout(stat, true);
    ASSERT_EQ(stat->StatusBar()->id, kGraphStatusCoordinateId);
    PegMessage draw(PegSignalType(command, kSignalClicked), stat, stat);
    draw.iData = command;
    stat->HandleMessage(draw);
    EXPECT_EQ(stat->StatusBar()->id, 0) << command;
  }
}

// The graph windows' status bar through the graph window's hook: the
// Statistics layout for the statistics graph window only.
TEST_F(StatusBarTest, TheStatisticsGraphWindowGetsTheStatisticsLayout) {
  const PegRect rect = PegRect::Make(0, 0, 319, 300);
  auto stat = std::make_unique<StatGraphWindow>(rect, nullptr);
  auto plain = std::make_unique<GraphWindow>(rect, nullptr, 0);
  std::unique_ptr<PegStatusBar> statBar(CreateGraphTableStatusBar(stat.get()));
  std::unique_ptr<PegStatusBar> plainBar(CreateGraphTableStatusBar(plain.get()));
  auto* s = dynamic_cast<GraphStatusBar*>(statBar.get());
  auto* p = dynamic_cast<GraphStatusBar*>(plainBar.get());
  ASSERT_NE(s, nullptr);
  ASSERT_NE(p, nullptr);
  EXPECT_NE(s->FindField(4), nullptr);
  EXPECT_EQ(s->FindField(3), nullptr);
  EXPECT_NE(p->FindField(3), nullptr);
  EXPECT_EQ(p->FindField(4), nullptr);
}

}  // namespace
}  // namespace graphtest

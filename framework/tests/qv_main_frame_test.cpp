// The application frame, its slots and layouts, and the module windows it
// shows: forwarding, closing, splitting, the keypad layouts, the menu's
// Close entry and the editor's clipboard commands.
#include "framework/qv_main_frame.h"

#include <gtest/gtest.h>

#include "framework/framework_services.h"
#include "framework/framework_shell_hooks.h"
#include "framework/controls/qv_keyboard_owner.h"
#include "framework/status_progress.h"
#include "guikit/core/destroy_processing.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/widgets/windows/qv_progress_bar.h"
#include "guikit/widgets/windows/status_bar.h"
#include "storage/hooks/shell_item_services.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/menus/menu_bar.h"
#include "guikit/widgets/menus/menu_description.h"
#include "platform/host_display.h"
#include "testing/kit_fixture.h"
#include "testing/kit_input.h"

namespace {

constexpr uint16_t kMsgBounce = 5000;
constexpr uint16_t kMsgCloseSelf = 5001;

class TestView : public QVModuleWindow {
 public:
  TestView(QVMainFrame* frame, QVModuleWindow* opener = nullptr, QVDocument* document = nullptr)
      : QVModuleWindow(QVMainFrame::ModuleArea(), opener, document, frame) {}
  int32_t HandleMessage(const PegMessage& message) override {
    switch (message.type) {
      case kMsgWindowClosing:
        ++closingAsked;
        if (PegScreen* screen = PegGetScreen()) closingNesting = screen->DrawNesting();
        return closingAnswer;
      case kMsgCloseRequest:
        if (PegScreen* screen = PegGetScreen()) closeRequestNesting = screen->DrawNesting();
        return QVModuleWindow::HandleMessage(message);
      case kMsgBounce:
        ++bounces;
        return parent != nullptr ? parent->HandleMessage(message) : 0;
      case kMsgCloseSelf:
        // Closes itself from its own handler.
        Frame()->CloseModuleWindow(this);
        return 0;
      case kMsgCommand:
        ++commands;
        if (QVModuleWindow* other = closeOnCommand) {
          closeOnCommand = nullptr;
          Frame()->CloseModuleWindow(other);
          // The queue runs on, as after a focus change: the closed window
          // is deleted before this handler returns.
          if (PegMessageQueue* queue = PegGetMessageQueue()) queue->DispatchPending();
        }
        return 0;
      default:
        return QVModuleWindow::HandleMessage(message);
    }
  }
  void Refresh() override { ++refreshes; }
  uint8_t FrameTraits() const override { return traits; }
  uint8_t traits = 0;
  int32_t closingAnswer = 0;
  int closeRequestNesting = -1;
  int closingAsked = 0;
  int closingNesting = -1;
  int bounces = 0;
  int refreshes = 0;
  int commands = 0;
  // Closed by this window's handling of a command.
  QVModuleWindow* closeOnCommand = nullptr;
};

class PlainDocument : public QVDocument {
 public:
  uint32_t TypeId() const override { return 330; }
  uint16_t Version() const override { return 1; }
};

class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    frame = new QVMainFrame(PegRect::Make(0, 0, 319, 527));
    run.manager().AddChild(frame, false);
    run.screen().EndDraw();
  }
  void TearDown() override {
    DeleteKeyboardOwner();
    DeleteKeyboardFactory();
  }
  TestView* View(QVModuleWindow* opener = nullptr) { return new TestView(frame, opener); }
  // The frame's usual start: the first window shown and made the base.
  TestView* StartWithBase() {
    TestView* base = View();
    frame->ShowPrimaryWindow(base, false);
    frame->SetBaseWindow(base);
    return base;
  }

  qvtest::KitRun run;
  QVMainFrame* frame = nullptr;
};

TEST_F(FrameTest, IsFoundAsTheMainFrame) {
  EXPECT_EQ(GetMainFrame(), frame);
  EXPECT_EQ(frame->type_code, kTypeMainFrame);
  EXPECT_EQ(frame->LayoutState(), 0);
}

TEST_F(FrameTest, UnhandledMessageBouncesOnceThroughTheActiveWindow) {
  TestView* view = StartWithBase();
  PegMessage message(kMsgBounce, frame);
  frame->HandleMessage(message);
  // The window passed it up; the frame gave it to its base handler then.
  EXPECT_EQ(view->bounces, 1);
}

TEST_F(FrameTest, CloseAnsweredNonzeroKeepsEveryWindow) {
  TestView* base = StartWithBase();
  TestView* second = View();
  frame->ReplaceWindow(base, second, true);
  ASSERT_EQ(frame->ActiveWindow(), second);
  second->closingAnswer = 1;
  frame->HandleMessage(PegMessage(kMsgFrameClose, frame));
  EXPECT_EQ(second->closingAsked, 1);
  EXPECT_EQ(frame->FirstWindow(), base);
  EXPECT_EQ(frame->SecondWindow(), second);
  EXPECT_EQ(frame->LayoutState(), 3);
  // Answered 0, the window closes and the base window fills the screen.
  second->closingAnswer = 0;
  frame->HandleMessage(PegMessage(kMsgFrameClose, frame));
  run.Flush();
  EXPECT_EQ(frame->SecondWindow(), nullptr);
  EXPECT_EQ(frame->ActiveWindow(), base);
  EXPECT_EQ(frame->LayoutState(), 1);
  EXPECT_TRUE(base->outer.Equals(QVMainFrame::ModuleArea()));
}

TEST_F(FrameTest, ReplaceWindowFromTheFirstOpensTheSecondSlotAndCloseRestoresTheBase) {
  TestView* base = StartWithBase();
  EXPECT_EQ(frame->CloseModuleWindow(base), 0);  // the base window is never closed
  TestView* second = View();
  frame->ReplaceWindow(base, second, true);
  EXPECT_EQ(frame->SecondWindow(), second);
  EXPECT_EQ(frame->LayoutState(), 3);
  EXPECT_TRUE(base->outer.Equals(QVMainFrame::UpperHalf()));
  EXPECT_TRUE(second->outer.Equals(QVMainFrame::LowerHalf()));
  // From the second window a new one replaces the first slot.
  TestView* third = View(second);
  frame->ReplaceWindow(second, third, true);
  EXPECT_EQ(frame->FirstWindow(), third);
  EXPECT_EQ(frame->ActiveWindow(), third);
  // Its opener is the window beside it, so on closing the base window takes
  // its place.
  EXPECT_EQ(frame->CloseModuleWindow(third), 1);
  run.Flush();
  EXPECT_EQ(frame->FirstWindow(), base);
  EXPECT_EQ(frame->ActiveWindow(), base);
}

TEST_F(FrameTest, SetPrimaryWindowIntoAnEmptyFrameShowsAndActivates) {
  TestView* view = View();
  frame->SetPrimaryWindow(view, false, false);
  EXPECT_EQ(frame->LayoutState(), 1);
  EXPECT_EQ(frame->ActiveWindow(), view);
  EXPECT_EQ(view->parent, frame);
  EXPECT_NE(view->MenuBar(), nullptr);
  EXPECT_EQ(frame->MenuBar(), view->MenuBar());
}

TEST_F(FrameTest, KeypadToggledTwiceReturnsToTheLayout) {
  TestView* base = StartWithBase();
  // One window: state 1 -> 2 -> 1.
  ToggleSoftKeyboard();
  EXPECT_EQ(frame->LayoutState(), 2);
  EXPECT_TRUE(base->outer.Equals(QVMainFrame::UpperHalf()));
  ToggleSoftKeyboard();
  EXPECT_EQ(frame->LayoutState(), 1);
  EXPECT_TRUE(base->outer.Equals(QVMainFrame::ModuleArea()));
  // Split view with the second window active: 3 -> 5 -> 3.
  TestView* second = View();
  frame->ReplaceWindow(base, second, true);
  ASSERT_EQ(frame->LayoutState(), 3);
  frame->HandleMessage(PegMessage(46, frame));
  EXPECT_EQ(frame->LayoutState(), 5);
  EXPECT_EQ(IsSoftKeyboardShown(), 1);
  EXPECT_EQ(base->parent, nullptr);
  frame->HandleMessage(PegMessage(46, frame));
  EXPECT_EQ(frame->LayoutState(), 3);
  EXPECT_TRUE(second->outer.Equals(QVMainFrame::LowerHalf()));
  EXPECT_EQ(base->parent, frame);
}

TEST_F(FrameTest, SplitJoinAndSwap) {
  TestView* base = StartWithBase();
  TestView* second = View();
  frame->ReplaceWindow(base, second, false);
  EXPECT_EQ(frame->LeaveSplit(), 1);
  EXPECT_EQ(frame->LayoutState(), 1);
  EXPECT_EQ(frame->EnterSplit(), 1);
  EXPECT_EQ(frame->LayoutState(), 3);
  EXPECT_EQ(frame->SwapWindows(), 1);
  EXPECT_EQ(frame->FirstWindow(), second);
  EXPECT_TRUE(second->outer.Equals(QVMainFrame::UpperHalf()));
  EXPECT_TRUE(base->outer.Equals(QVMainFrame::LowerHalf()));
}

TEST_F(FrameTest, AWindowClosingItselfFromItsOwnHandlerIsDestroyedAfterwards) {
  TestView* base = StartWithBase();
  TestView* second = View();
  frame->ReplaceWindow(base, second, true);
  PegMessage close(kMsgCloseSelf, second);
  run.queue().Push(close);
  run.Flush();
  EXPECT_EQ(frame->SecondWindow(), nullptr);
  EXPECT_EQ(frame->ActiveWindow(), base);
}

// An OK click that reaches a shown window unhandled makes the kit destroy
// it as it destroys a dialog: the frame's slots let go of it, and the
// frame's later broadcasts (a close request) reach only living windows.
TEST_F(FrameTest, AWindowTheKitDestroysLeavesTheFrameSlots) {
  TestView* base = StartWithBase();
  TestView* second = View();
  frame->ReplaceWindow(base, second, true);
  ASSERT_EQ(frame->ActiveWindow(), second);
  PegMessage ok(PegSignalType(kButtonOk, kSignalClicked), second);
  ok.iData = kButtonOk;
  run.queue().Push(ok);
  run.Flush();
  EXPECT_EQ(frame->SecondWindow(), nullptr);
  EXPECT_NE(frame->ActiveWindow(), second);
  EXPECT_EQ(frame->FirstWindow(), base);
  frame->HandleMessage(PegMessage(kMsgCloseRequest, frame));
  EXPECT_EQ(base->closingAsked, 0);
}

// A command the frame hands to its windows: the first one's handling
// closes the window of the other slot (the base window takes its place)
// and runs the queue, which deletes it; the frame reads that slot only when
// its turn comes. Reading both
// slots first handed the command to the deleted window.
TEST_F(FrameTest, ACommandSkipsTheWindowTheFirstOneClosed) {
  TestView* base = StartWithBase();
  TestView* second = View();
  frame->ReplaceWindow(base, second, true);
  TestView* first = View();
  frame->ReplaceWindow(second, first, true);
  ASSERT_EQ(frame->FirstWindow(), first);
  ASSERT_EQ(frame->SecondWindow(), second);
  first->closeOnCommand = second;
  PegMessage command(kMsgCommand, frame);
  command.iData = 1905;
  run.queue().Push(command);
  run.Flush();
  EXPECT_EQ(first->commands, 1);
  EXPECT_EQ(frame->FirstWindow(), first);
  EXPECT_EQ(frame->SecondWindow(), base);
  EXPECT_EQ(base->commands, 1);
}

TEST_F(FrameTest, DocumentChangesRefreshTheViewsTwentyTimesAtMost) {
  auto* document = new PlainDocument;
  auto* shown = new TestView(frame, nullptr, document);
  frame->ShowPrimaryWindow(shown, false);
  frame->SetBaseWindow(shown);
  auto* beside = new TestView(frame, nullptr, document);
  frame->ReplaceWindow(shown, beside, false);
  for (int i = 0; i < 21; ++i) document->NotifyChanged();
  EXPECT_EQ(shown->refreshes, 20);
  EXPECT_EQ(beside->refreshes, 20);
  // A change reported by one view refreshes the view beside it only.
  document->NotifyChangedFrom(beside);
  EXPECT_EQ(shown->refreshes, 21);
  EXPECT_EQ(beside->refreshes, 20);
}

TEST(FrameLayout, AreasInBothOrientations) {
  struct Case {
    int w, h;
    PegRect module, upper, lower;
  };
  const Case cases[] = {
      {320, 528, PegRect::Make(3, 69, 316, 495), PegRect::Make(3, 69, 316, 279), PegRect::Make(3, 285, 316, 495)},
      {528, 320, PegRect::Make(3, 69, 524, 287), PegRect::Make(3, 69, 524, 175), PegRect::Make(3, 181, 524, 287)},
  };
  for (const Case& c : cases) {
    qvtest::KitRun run(c.w, c.h);
    platform::LcdWidth() = c.w;
    platform::LcdHeight() = c.h;
    EXPECT_TRUE(QVMainFrame::ModuleArea().Equals(c.module)) << c.w;
    EXPECT_TRUE(QVMainFrame::UpperHalf().Equals(c.upper)) << c.w;
    EXPECT_TRUE(QVMainFrame::LowerHalf().Equals(c.lower)) << c.w;
  }
}

TEST_F(FrameTest, CloseIsDisabledWithoutBaseOrSecondWindow) {
  TestView* view = View();
  frame->ShowPrimaryWindow(view, false);
  ASSERT_EQ(frame->BaseWindow(), nullptr);
  view->HandleMessage(PegMessage(kMsgGainFocus, view));
  PegThing* close = view->MenuBar()->FindChildById(kMenuCloseButtonId, false);
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->style & kMenuEnabled, 0);
  frame->SetBaseWindow(view);
  TestView* second = View();
  frame->ReplaceWindow(view, second, false);
  second->HandleMessage(PegMessage(kMsgGainFocus, second));
  EXPECT_NE(second->MenuBar()->FindChildById(kMenuCloseButtonId, false)->style & kMenuEnabled, 0);
}

TEST_F(FrameTest, ClipboardCommandsGoToTheFocusedEditorUnlessSelfSent) {
  TestView* view = StartWithBase();
  auto* editor = new PegThing(PegRect::Make(10, 80, 100, 100), 0, 0);
  editor->type_code = 22;
  view->AddChild(editor, false);
  run.manager().SetFocus(editor);
  run.Flush();
  for (uint16_t type : {uint16_t{kMsgCut}, uint16_t{kMsgCopy}, uint16_t{kMsgPaste}}) {
    view->HandleMessage(PegMessage(type, view, frame));
    ASSERT_EQ(qvtest::CountQueued(run.queue(), type), 1) << type;
    EXPECT_EQ(run.queue().Head()->target, editor);
    EXPECT_EQ(run.queue().Head()->source, view);
    run.queue().PurgeType(type);
    // Sent by the window itself: dropped.
    EXPECT_EQ(view->HandleMessage(PegMessage(type, view, view)), 0);
    EXPECT_EQ(qvtest::CountQueued(run.queue(), type), 0) << type;
  }
  // The click of the standard Copy button goes as a copy message.
  view->HandleMessage(PegMessage(PegSignalType(1027, kSignalClicked), view, frame));
  EXPECT_EQ(qvtest::CountQueued(run.queue(), kMsgCopy), 1);
}

TEST_F(FrameTest, MenuBarMergesCloseOwnAndFrameEntries) {
  TestView* view = StartWithBase();
  PegMenuBar* bar = view->MenuBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_NE(bar->FindChildById(kMenuCloseButtonId, false), nullptr);
  EXPECT_NE(bar->FindChildById(kCmdApplicationMenu, false), nullptr);
  // A command of the application menu is found and clicked through it.
  EXPECT_NE(FindMenuPath(bar, 1904), nullptr);
}

}  // namespace

namespace {

// A floating panel that counts how often it is drawn.
class CountingPanel : public PegThing {
 public:
  CountingPanel() : PegThing(PegRect::Make(10, 100, 60, 150), 0, 0) {}
  void Draw() override { ++draws; }
  int draws = 0;
};

CountingPanel* g_panel = nullptr;
PegThing* PanelOf204(QVModuleWindow* window) { return window->type_code == 204 ? g_panel : nullptr; }

void NoRestart(PegPresentationManager*) {}

TEST_F(FrameTest, WindowsThatDrawWhileAskedAreAskedInsideADrawingBracket) {
  TestView* base = StartWithBase();
  for (uint8_t traits : {uint8_t{0}, uint8_t{kFrameDrawsWhileAsked}, uint8_t{kFrameTurns | kFrameDrawsWhileClosing}}) {
    TestView* view = View();
    view->traits = traits;
    frame->ReplaceWindow(base, view, true);
    view->closingAnswer = 1;
    frame->HandleMessage(PegMessage(kMsgFrameClose, frame));
    EXPECT_EQ(view->closingNesting, traits == kFrameDrawsWhileAsked ? 1 : 0) << int(traits);
    view->closingAnswer = 0;
    frame->HandleMessage(PegMessage(kMsgFrameClose, frame));
    run.Flush();
  }
  EXPECT_EQ(PegGetScreen()->DrawNesting(), 0);
}

// A close request reaches a window that draws while it closes inside a
// drawing bracket only over a base window that asks for it.
TEST_F(FrameTest, OverABaseThatAsksForItClosingWindowsDrawInABracket) {
  struct Case {
    uint8_t base, window;
    int nesting;
  } cases[] = {
      {kFrameBaseOfDrawnClosing, kFrameDrawsWhileClosing, 1},
      {kFrameBaseOfDrawnClosing, kFrameTurns, 0},
      {kFrameTurnsAsBase, kFrameDrawsWhileClosing, 0},
  };
  TestView* base = StartWithBase();
  for (const Case& c : cases) {
    base->traits = c.base;
    base->closeRequestNesting = -1;
    TestView* second = View();
    second->traits = c.window;
    frame->ReplaceWindow(base, second, true);
    frame->HandleMessage(PegMessage(kMsgCloseRequest, frame));
    EXPECT_EQ(second->closeRequestNesting, c.nesting) << int(c.base) << " " << int(c.window);
    EXPECT_EQ(base->closeRequestNesting, 0);
    EXPECT_EQ(frame->CloseModuleWindow(second), 1);
    run.Flush();
  }
}

// The screen may turn when the base window lets it and every window shown
// may stay.
TEST_F(FrameTest, TheScreenTurnsWhenTheBaseAndTheShownWindowsLetIt) {
  TestView* base = StartWithBase();
  base->traits = kFrameTurns;
  EXPECT_EQ(frame->SupportsLandscape(), 0);  // not a base that turns
  base->traits = kFrameTurns | kFrameTurnsAsBase;
  EXPECT_EQ(frame->SupportsLandscape(), 1);
  base->traits = kFrameTurnsAsBase;
  EXPECT_EQ(frame->SupportsLandscape(), 0);  // shown, it must turn too
  base->traits = kFrameTurns | kFrameTurnsAsBase;
  TestView* second = View();
  frame->ReplaceWindow(base, second, true);
  EXPECT_EQ(frame->SupportsLandscape(), 0);  // the active window stays upright
  second->traits = kFrameTurns;
  EXPECT_EQ(frame->SupportsLandscape(), 1);
  base->traits = kFrameTurnsAsBase;
  EXPECT_EQ(frame->SupportsLandscape(), 0);  // the window beside it stays upright
}

TEST_F(FrameTest, BusyClicksPendingFileAndKeypadForwarders) {
  TestView* view = StartWithBase();
  // Clicks 1027 and 1028 enter the busy state, then reach the window.
  for (uint16_t id : {uint16_t{1027}, uint16_t{1028}}) {
    IdleNotify();
    const uint32_t before = BusyPeriodCount();
    frame->HandleMessage(PegMessage(PegSignalType(id, kSignalClicked), frame));
    EXPECT_EQ(BusyPeriodCount(), before + 1) << id;
  }
  IdleNotify();
  // Click 1913 closes for a restart only while a file is pending.
  PegSetRestartCallback(NoRestart);
  frame->HandleMessage(PegMessage(PegSignalType(1913, kSignalClicked), frame));
  EXPECT_FALSE(PegIsRestartPending());
  PegSetPendingFile("main", "doc");
  frame->HandleMessage(PegMessage(PegSignalType(1913, kSignalClicked), frame));
  EXPECT_TRUE(PegIsRestartPending());
  PegResetRestartState();
  // The keypad services on the frame: hiding before use creates nothing.
  QVMainFrame::HideSoftKeyboard();
  EXPECT_EQ(GetKeyboardOwner(), nullptr);
  EXPECT_EQ(QVMainFrame::IsSoftKeyboardShown(), 0);
  QVMainFrame::ToggleSoftKeyboard();
  EXPECT_EQ(QVMainFrame::IsSoftKeyboardShown(), 1);
  EXPECT_EQ(QVMainFrame::GetCurrentKeypad(), GetCurrentKeypad());
  EXPECT_NE(view, nullptr);
}

TEST_F(FrameTest, ScrollingRedrawsTheFloatingPanelOfAWindow204) {
  TestView* base = StartWithBase();
  CountingPanel panel;
  g_panel = &panel;
  FrameworkHooks().FloatingPanelOf = PanelOf204;
  base->HandleMessage(PegMessage(kMsgScrollV, base));
  EXPECT_EQ(panel.draws, 0);
  base->type_code = 204;
  base->HandleMessage(PegMessage(kMsgScrollV, base));
  base->HandleMessage(PegMessage(kMsgScrollH, base));
  EXPECT_EQ(panel.draws, 2);
  ResetFrameworkHooks();
  g_panel = nullptr;
}

TEST_F(FrameTest, StatusProgressLiesOverTheStatusBar) {
  TestView* view = StartWithBase();
  ASSERT_NE(view->StatusBar(), nullptr);
  ShowStatusProgress();
  QVProgressBar* bar = GetStatusProgress();
  ASSERT_NE(bar, nullptr);
  const PegRect status = view->StatusBar()->outer;
  EXPECT_TRUE(bar->outer.Equals(PegRect::Make(status.left, status.top + 1, 320 - 51, status.bottom)));
  EXPECT_EQ(bar->parent, &run.manager());
  ShowStatusProgress();  // one bar at a time
  EXPECT_EQ(GetStatusProgress(), bar);
  SetStatusProgress(50);
  EXPECT_EQ(bar->Value(), 50);
  EXPECT_EQ(bar->BarRect().right, bar->client.left + 7 + (bar->client.Width() - 8) * 50 / 100);
  const void* shown = bar;
  HideStatusProgress();
  run.Flush();
  EXPECT_EQ(GetStatusProgress(), nullptr);
  for (PegThing* child = run.manager().first_child; child != nullptr; child = child->next)
    EXPECT_NE(static_cast<const void*>(child), shown);
}

}  // namespace

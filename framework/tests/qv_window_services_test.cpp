// The window base, the framework services, the tool bars and the soft
// keypad's owner.
#include <gtest/gtest.h>

#include "framework/framework_services.h"
#include "framework/framework_shell_hooks.h"
#include "guikit/core/shell_hooks.h"
#include "platform/host_display.h"
#include "framework/controls/qv_keyboard_owner.h"
#include "framework/controls/qv_keypad.h"
#include "framework/qv_main_frame.h"
#include "framework/controls/qv_tabbed_window.h"
#include "framework/qv_window.h"
#include "guikit/widgets/buttons/peg_button.h"
#include "guikit/widgets/buttons/title_buttons.h"
#include "storage/hooks/break_suppress.h"
#include "testing/kit_fixture.h"
#include "testing/kit_input.h"

namespace {

class PointerWindow : public QVWindow {
 public:
  using QVWindow::QVWindow;
  void OnPointerDown(uint32_t point) override { down = point; }
  uint32_t down = 0xFFFFFFFF;
};

PegBitmapButton* ToolButton(uint16_t id) {
  static PegBitmap picture{0, 1, 8, 8, 0, 0, nullptr};
  return new PegBitmapButton(PegRect::Make(0, 0, 10, 10), &picture, id, kButtonEnabled, kTypeBitmapButton, false);
}

TEST(QVWindow, PointerOperationsGetClientPoints) {
  qvtest::KitRun run;
  auto* window = new PointerWindow(PegRect::Make(3, 69, 316, 495), kFramePlain);
  run.manager().AddChild(window, false);
  window->HandleMessage(qvtest::Pointer(kMsgPointerDown, 100, 80, window));
  EXPECT_EQ(window->down, PegPackPoint(97, 11));
}

TEST(QVWindow, AppendedButtonsShareTheirBorderColumn) {
  qvtest::KitRun run;
  auto* bar = new QVWindow(PegRect::Make(0, 28, 320, 63), kFramePlain);
  run.manager().AddChild(bar, false);
  PegBitmapButton* buttons[3];
  for (int i = 0; i < 3; ++i) bar->AppendButton(buttons[i] = ToolButton(static_cast<uint16_t>(700 + i)), false);
  EXPECT_EQ(buttons[2]->type_code, kTypeToolbarButton);
  EXPECT_TRUE(buttons[0]->outer.Equals(PegRect::Make(0, 28, 41, 63)));
  EXPECT_EQ(buttons[2]->outer.left, 82);
  EXPECT_EQ(buttons[2]->outer.right, 123);
}

TEST(FrameworkServices, CommandsAreQueuedOnceAndOnlyAfterAcceptedDialogs) {
  qvtest::KitRun run;
  PostCommandMessage(1905);
  PostCommandMessage(1905);
  EXPECT_EQ(qvtest::CountQueued(run.queue(), kMsgCommand), 1);
  run.queue().PurgeType(kMsgCommand);
  const struct {
    uint16_t result;
    int posted;
  } cases[] = {{kButtonOk, 1}, {kButtonYes, 1}, {kButtonClosed, 0}, {kButtonCancel, 0},
               {kButtonAbort, 0}, {kButtonNo, 0}, {kButtonEsc, 0}};
  for (const auto& c : cases) {
    PostCommandAfterDialog(c.result, 1910);
    EXPECT_EQ(qvtest::CountQueued(run.queue(), kMsgCommand), c.posted) << c.result;
    run.queue().PurgeType(kMsgCommand);
  }
  RunDialogAndPostCommand(nullptr, 1910);
  EXPECT_EQ(qvtest::CountQueued(run.queue(), kMsgCommand), 0);
  PostErrorMessage(353);
  PostErrorMessage(353);
  EXPECT_EQ(qvtest::CountQueued(run.queue(), kMsgShowErrorMessage), 1);
}

TEST(FrameworkServices, ErrorCodesAsMessageIds) {
  const struct {
    int32_t code;
    int32_t id;
    bool file;
  } cases[] = {{0, 0, false},    {20, 353, false}, {200, 415, false}, {49, 388, false},
               {-48, 2315, true}, {-35, 386, true}, {20, 353, true}};
  for (const auto& c : cases) {
    EXPECT_EQ(c.file ? FileErrorToMessageId(c.code) : McsErrorToMessageId(c.code), c.id) << c.code;
  }
}

TEST(FrameworkServices, HeapCheckAndSelectCommands) {
  qvtest::KitRun run;
  EXPECT_TRUE(CheckHeapAvailableAndRecover(1000, 1, 1));
  EXPECT_FALSE(CheckHeapAvailableAndRecover(uint64_t{1} << 31, 1, 1));
  // Without a frame the recovery is posted with no target.
  EXPECT_EQ(qvtest::CountQueued(run.queue(), kMsgHeapError), 1);
  EXPECT_EQ(IsSelectCommand(PegMessage(PegSignalType(3862, 8))), 1);
  EXPECT_EQ(IsSelectCommand(PegMessage(PegSignalType(3881, 8))), 0);
  EXPECT_EQ(IsSelectCommand(PegMessage(PegSignalType(3913, 8))), 1);
}

TEST(FrameworkServices, ClampedClicksStayOnTheScreen) {
  qvtest::KitRun run;
  ClickClamped(PegRect::Make(0, 0, 1000, 1000), PegPoint{400, 600}, true);
  ASSERT_EQ(qvtest::CountQueued(run.queue(), kMsgPointerDown), 1);
  EXPECT_EQ(run.queue().Head()->Point(), PegPackPoint(319, 527));
  run.queue().PurgeType(kMsgPointerDown);
  run.queue().PurgeType(kMsgPointerUp);
  ClickClamped(PegRect::Make(10, 20, 30, 40), PegPoint{0, 100}, true);
  EXPECT_EQ(run.queue().Head()->Point(), PegPackPoint(10, 40));
}

TEST(FrameworkServices, BreakScopeRestoresThePreviousState) {
  EXPECT_EQ(IsBreakCheckSuppressed(), 0);
  {
    BreakSuppressScope outer;
    EXPECT_EQ(IsBreakCheckSuppressed(), 1);
    {
      BreakSuppressScope inner(0);
      EXPECT_EQ(inner.Saved(), 1);
      EXPECT_EQ(IsBreakCheckSuppressed(), 0);
    }
    EXPECT_EQ(IsBreakCheckSuppressed(), 1);
  }
  EXPECT_EQ(IsBreakCheckSuppressed(), 0);
}

TEST(TabbedToolBar, ButtonsFillTheFirstPanelThenTheSecond) {
  qvtest::KitRun run;
  auto* bar = new QVResizableTabbedWindow(PegRect::Make(0, 28, 320, 63));
  run.manager().AddChild(bar, false);
  EXPECT_EQ(bar->type_code, kTypeTabbedWindow);
  EXPECT_EQ(bar->TabButton()->outer.left, 296);
  PegBitmapButton* buttons[8];
  for (int i = 0; i < 8; ++i) bar->AppendButton(buttons[i] = ToolButton(static_cast<uint16_t>(700 + i)), false);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(buttons[i]->parent, bar->FirstPanel()) << i;
    EXPECT_EQ(buttons[i]->outer.left, 41 * i) << i;
  }
  EXPECT_EQ(buttons[7]->parent, bar->SecondPanel());
  EXPECT_EQ(buttons[7]->outer.left, 0);
  // The tab button shows the second page and back.
  bar->HandleMessage(PegMessage(PegSignalType(kTabButtonId, kSignalClicked), bar, bar->TabButton()));
  EXPECT_EQ(bar->ShownPanel(), 1);
  EXPECT_EQ(bar->SecondPanel()->parent, bar);
  EXPECT_EQ(bar->FirstPanel()->parent, nullptr);
  bar->TogglePanels();
  EXPECT_EQ(bar->ShownPanel(), 0);
}

TEST(TabbedToolBar, AnEmptySecondPanelDisablesTheTabButton) {
  qvtest::KitRun run;
  auto* bar = new QVResizableTabbedWindow(PegRect::Make(0, 28, 320, 63));
  run.manager().AddChild(bar, false);
  bar->AppendButton(ToolButton(700), false);
  bar->HandleMessage(PegMessage(kMsgShow, bar));
  EXPECT_EQ(bar->TabButton()->style & kButtonEnabled, 0);
  EXPECT_TRUE(bar->TabButton()->IsGreyed());
  EXPECT_EQ(bar->TabButton()->GetBitmap(), TabButtonBitmap(2));
  // A resize redistributes by room: a narrower bar sends buttons over.
  for (int i = 1; i < 5; ++i) bar->AppendButton(ToolButton(static_cast<uint16_t>(700 + i)), false);
  bar->SendResizeMessage(PegRect::Make(0, 28, 150, 63));
  EXPECT_NE(bar->SecondPanel()->first_child, nullptr);
  EXPECT_NE(bar->TabButton()->style & kButtonEnabled, 0);
}

class KeypadOwnerTest : public ::testing::Test {
 protected:
  // Starts without an owner or a factory, whatever ran before in this process.
  void SetUp() override {
    DeleteKeyboardOwner();
    DeleteKeyboardFactory();
  }
  void TearDown() override {
    DeleteKeyboardOwner();
    DeleteKeyboardFactory();
  }
  qvtest::KitRun run;
};

TEST_F(KeypadOwnerTest, HideBeforeUseCreatesNothing) {
  HideSoftKeyboard();
  EXPECT_EQ(GetKeyboardOwner(), nullptr);
  EXPECT_EQ(IsSoftKeyboardShown(), 0);
  ASSERT_NE(GetKeyboardOwner(), nullptr);
  EXPECT_EQ(GetKeypad(true)->id, 2000);
  EXPECT_EQ(GetKeypad(false)->id, 2001);
  EXPECT_TRUE(GetKeypadArea().Equals(PegRect::Make(2, 285, 317, 495)));
}

TEST_F(KeypadOwnerTest, ShowHideMarkAndFactoryChange) {
  ShowKeypadMarked(1);
  QVKeypad* keypad = GetCurrentKeypad();
  EXPECT_EQ(keypad->parent, &run.manager());
  EXPECT_NE(keypad->status & kStatusStaysInFront, 0);
  HideKeypadMarked(-1);
  EXPECT_EQ(keypad->parent, nullptr);
  EXPECT_EQ(keypad->status & kStatusStaysInFront, 0);
  QVKeyboardOwner* owner = GetKeyboardOwner();
  InstallKeyboardFactory(GetKeyboardFactory());  // the same factory: nothing changes
  EXPECT_EQ(GetKeyboardOwner(), owner);
  QVStandardKeyboardOwner::InstallFactory();
  EXPECT_EQ(GetKeyboardOwner(), nullptr);  // dropped with the old factory
  EXPECT_EQ(IsSoftKeyboardShown(), 0);
  EXPECT_NE(GetKeyboardOwner(), nullptr);
}

}  // namespace

namespace {

int g_setupDialogs = 0;
int g_rotationErrors = 0;

TEST(QVWindow, SetupCommandsRunTheirDialogsExceptRotatedFormats) {
  qvtest::KitRun run;
  auto* window = new QVWindow(PegRect::Make(3, 69, 316, 495), kFramePlain);
  run.manager().AddChild(window, false);
  g_setupDialogs = 0;
  g_rotationErrors = 0;
  FrameworkHooks().RunSetupDialog = [](uint16_t) -> uint16_t {
    ++g_setupDialogs;
    return kButtonOk;
  };
  KitHooks().ShowRotationError = [](int kind) -> uint32_t {
    g_rotationErrors += kind == 4 ? 1 : 100;
    return 0;
  };
  window->HandleMessage(PegMessage(PegSignalType(kCmdFinancialFormat, kSignalClicked), window));
  EXPECT_EQ(g_setupDialogs, 1);
  EXPECT_EQ(qvtest::CountQueued(run.queue(), kMsgCommand), 1);
  run.queue().PurgeType(kMsgCommand);
  platform::SetWindowMode(platform::kWindowModeLandscapeLcd);
  platform::LcdWidth() = 528;
  platform::LcdHeight() = 320;
  window->HandleMessage(PegMessage(PegSignalType(kCmdGeometryFormat, kSignalClicked), window));
  EXPECT_EQ(g_setupDialogs, 1);
  EXPECT_EQ(g_rotationErrors, 1);
  EXPECT_EQ(qvtest::CountQueued(run.queue(), kMsgCommand), 0);
  // A tabbed panel passes the commands on instead.
  auto* panel = new QVTabbedPanel(PegRect::Make(0, 28, 200, 63), kFrameThin);
  run.manager().AddChild(panel, false);
  panel->HandleMessage(PegMessage(PegSignalType(kCmdBasicFormat, kSignalClicked), panel));
  EXPECT_EQ(g_setupDialogs, 1);
  ResetFrameworkHooks();
  ResetKitHooks();
}

TEST(QVWindow, AutoScrollTimerAfterReleaseKillsItself) {
  qvtest::KitRun run;
  auto* window = new QVWindow(PegRect::Make(3, 69, 316, 495), kFramePlain);
  run.manager().AddChild(window, false);
  run.queue().SetTimer(window, kTimerAutoScroll, 1, 1);
  ASSERT_EQ(run.queue().TimerCount(), 1u);
  PegMessage timer(kMsgTimer, window);
  timer.iData = kTimerAutoScroll;
  window->HandleMessage(timer);
  EXPECT_EQ(run.queue().TimerCount(), 0u);
}

}  // namespace

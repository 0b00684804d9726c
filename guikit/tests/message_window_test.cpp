#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "guikit/core/shell_hooks.h"
#include "guikit/widgets/buttons/peg_button.h"
#include "guikit/widgets/windows/peg_message_window.h"
#include "guikit/widgets/buttons/text_button.h"
#include "testing/kit_fixture.h"
#include "testing/kit_input.h"
#include "testing/recording_thing.h"

namespace {

using qvtest::KitRun;

const char* EnglishCaption(uint32_t id) {
  switch (id) {
    case 93: return "OK";
    case 94: return "Cancel";
    case 98: return "Yes";
    case 99: return "No";
    case 340: return "ERROR!";
    default: return nullptr;
  }
}

struct MessageWindows : ::testing::Test {
  KitRun run;
  void SetUp() override { KitHooks().GetMessageText = EnglishCaption; }
  void TearDown() override { ResetKitHooks(); }

  // Captions of the text buttons, left to right.
  static std::vector<std::string> Buttons(PegThing* box) {
    std::vector<std::pair<int, std::string>> found;
    for (PegThing* c = box->first_child; c != nullptr; c = c->next) {
      if (c->type_code != kTypeTextButton) continue;
      found.emplace_back(c->outer.left, static_cast<PegTextButton*>(c)->DataGet());
    }
    std::sort(found.begin(), found.end());
    std::vector<std::string> out;
    for (auto& f : found) out.push_back(f.second);
    return out;
  }
};

TEST_F(MessageWindows, StandardButtonsByStyle) {
  PegMessageWindow* ok = new PegMessageWindow("Note", "Hello", 0x0022, 0, nullptr, nullptr);
  EXPECT_EQ(Buttons(ok), std::vector<std::string>{"OK"});
  PegThing* button = ok->FindChildById(kButtonOk);
  ASSERT_NE(button, nullptr);
  const int centre = (ok->client.left + ok->client.right) / 2;
  EXPECT_NEAR((button->outer.left + button->outer.right) / 2, centre, 1);
  EXPECT_EQ(button->outer.bottom, ok->client.bottom - 7);
  EXPECT_EQ(ok->outer.Width(), 315);
  EXPECT_EQ(ok->outer.bottom, 280);
  EXPECT_EQ(ok->outer.left, 3);
  delete ok;

  PegMessageWindow* three = new PegMessageWindow(nullptr, "Sure?", 0x0460, 0, nullptr, nullptr);
  EXPECT_EQ(Buttons(three), (std::vector<std::string>{"Yes", "OK", "Cancel"}));
  delete three;

  PegMessageWindow* four = new PegMessageWindow(nullptr, "Too many", 0x04E0, 0, nullptr, nullptr);
  EXPECT_TRUE(Buttons(four).empty());
  delete four;
}

TEST_F(MessageWindows, ModelessNoReportsItsSignalAndIsDestroyed) {
  auto* owner = new qvtest::Recording<PegThing>(PegRect::Make(0, 0, 9, 9), 0, 0);
  run.manager().AddChild(owner, false);
  PegMessageWindow* box = new PegMessageWindow(nullptr, "Save?", 0x00C0, 0, nullptr, owner);
  run.manager().AddChild(box, false);
  PegMessage click(PegSignalType(kButtonNo, kSignalClicked), box);
  click.iData = kButtonNo;
  EXPECT_EQ(box->HandleMessage(click), 0);
  ASSERT_EQ(owner->Count(kMsgMessageBoxClosed), 1);
  EXPECT_EQ(owner->log.back().iData, 16248);
  EXPECT_EQ(owner->log.back().source, box);
  EXPECT_EQ(box->parent, nullptr);
  run.Flush();
}

TEST_F(MessageWindows, BodyHeightFollowsTheLineCount) {
  PegMessageWindow* longer = new PegMessageWindow(nullptr, "Header", "1\n2\n3\n4\n5\n6\n7\n8", 0x0022, 0, nullptr,
                                                  nullptr, 0);
  EXPECT_EQ(longer->BodyHeight(), 97);
  ASSERT_NE(longer->BodyBox(), nullptr);
  EXPECT_EQ(longer->BodyBox()->style, 0x8442);
  EXPECT_NE(static_cast<PegWindow*>(longer->BodyBox())->VScrollBar(), nullptr);
  EXPECT_EQ(longer->outer.top, 280 - (18 + 112 + 97 + 12));
  delete longer;

  PegMessageWindow* shorter = new PegMessageWindow(nullptr, "Header", "1\n2\n3", 0x0022, 0, nullptr, nullptr, 0);
  EXPECT_EQ(shorter->BodyHeight(), 54);
  EXPECT_EQ(shorter->BodyBox()->style, 1089);
  EXPECT_EQ(static_cast<PegWindow*>(shorter->BodyBox())->VScrollBar(), nullptr);
  delete shorter;
}

TEST_F(MessageWindows, EnterPressesOkInAModalErrorBox) {
  PegMessage key(kMsgKey);
  key.SetKey(kKeyEnter);
  run.queue().Push(key);
  // The presentation manager's error box: header text, style 0x22, layout 0.
  auto* box = new PegMessageWindow("ERROR!", "Insufficient Memory", nullptr, 0x22, 0, nullptr, nullptr, 0);
  EXPECT_EQ(Buttons(box), std::vector<std::string>{"OK"});
  EXPECT_EQ(box->HeaderHeight(), 18);
  EXPECT_EQ(box->outer.top, 280 - 130);
  EXPECT_EQ(box->ExecuteModal(false, true), kButtonOk);
  EXPECT_FALSE(run.WatchdogFired());
  run.Flush();
}

// A modal box closed with its title bar's close button (Esc presses it)
// ends its run at once with Closed: the run does not go on waiting, taking
// the taps and keys meant for the windows below.
TEST_F(MessageWindows, TheCloseButtonEndsAModalRunAtOnce) {
  PegMessage key(kMsgKey);
  key.SetKey(kKeyEsc);
  run.queue().Push(key);
  auto* box = new PegMessageWindow("Clear All", "Are you sure?", nullptr, 0x22, 0, nullptr, nullptr, 0);
  EXPECT_EQ(Buttons(box), std::vector<std::string>{"OK"});
  EXPECT_EQ(box->ExecuteModal(false, true), kButtonClosed);
  EXPECT_FALSE(run.WatchdogFired());
  run.Flush();
}

}  // namespace

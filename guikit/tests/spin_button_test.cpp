#include <gtest/gtest.h>

#include <set>
#include <string>

#include "guikit/widgets/text/peg_string.h"
#include "guikit/widgets/buttons/spin_button.h"
#include "testing/kit_fixture.h"
#include "testing/kit_input.h"
#include "testing/recording_thing.h"

namespace {

using qvtest::KitRun;

class SpinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = qvtest::MakeWindow(0, 0, 319, 300, kFramePlain);
    window->signal_mask = 0xFFFF;
    run.manager().AddChild(window, false);
  }
  PegSpinButton* Spin(const char* text, int32_t minimum, int32_t maximum, int16_t step, uint16_t style = 0x8000) {
    field = new PegString(PegRect::Make(10, 10, 80, 35), text, 3, 0);
    window->AddChild(field, false);
    auto* spin = new PegSpinButton(PegRect::Make(90, 10, 140, 33), field, minimum, maximum, step, 4, style);
    spin->signal_mask = 0x300;
    window->AddChild(spin, false);
    return spin;
  }
  void Click(PegThing* spin, uint16_t arrow) { spin->HandleMessage(PegMessage(PegSignalType(arrow, kSignalClicked))); }
  std::string Text() const { return field->DataGet() != nullptr ? field->DataGet() : ""; }

  KitRun run;
  qvtest::RecordingWindow* window = nullptr;
  PegString* field = nullptr;
};

TEST_F(SpinTest, StepsClampAndPad) {
  struct Case {
    const char* start;
    uint16_t arrow;
    int16_t digits;
    const char* after;
  };
  const Case cases[] = {
      {"7", kSpinArrowRight, 0, "10"},  // clamped to the maximum
      {"3", kSpinArrowLeft, 0, "0"},    // clamped to the minimum
      {"3", kSpinArrowRight, 0, "8"},
      {"0", kSpinArrowRight, 3, "005"},
      {" +4x", kSpinArrowRight, 0, "9"},  // blanks and a sign, stops at a non-digit
      {"abc", kSpinArrowRight, 0, "5"},   // reads as 0
  };
  for (const Case& c : cases) {
    PegSpinButton* spin = Spin(c.start, 0, 10, 5);
    spin->SetDigitCount(c.digits);
    Click(spin, c.arrow);
    EXPECT_EQ(Text(), c.after) << c.start;
  }
  PegSpinButton* wide = Spin("1229", 0, 5000, 5);
  wide->SetDigitCount(3);
  Click(wide, kSpinArrowUp);
  EXPECT_EQ(Text(), "1234");
}

TEST_F(SpinTest, PaddedNegativeNumbersReadBack) {
  char text[40];
  PegSpinText(-5, 4, text, sizeof text);
  EXPECT_STREQ(text, "-005");
  EXPECT_EQ(PegSpinValue(text), -5);
  PegSpinText(7, 99, text, sizeof text);  // the digit count is limited to 15
  EXPECT_EQ(std::string(text).size(), 15u);
}

TEST_F(SpinTest, ArrowsSignalTheParent) {
  PegSpinButton* spin = Spin("5", 0, 10, 1);
  Click(spin, kSpinArrowUp);
  Click(spin, kSpinArrowDown);
  Click(spin, kSpinArrowLeft);
  EXPECT_EQ(qvtest::CountQueued(run.queue(), PegSignalType(4, 8)), 1);
  EXPECT_EQ(qvtest::CountQueued(run.queue(), PegSignalType(4, 9)), 2);
  EXPECT_EQ(Text(), "4");
}

TEST_F(SpinTest, LayoutOfTheArrows) {
  auto* vertical = new PegSpinButton(PegRect::Make(0, 0, 10, 21), nullptr, 0, 1, 1, 4, 0x8000 | kSpinVertical);
  window->AddChild(vertical, false);
  PegThing* up = vertical->FindChildById(kSpinArrowUp, false);
  PegThing* down = vertical->FindChildById(kSpinArrowDown, false);
  ASSERT_NE(up, nullptr);
  ASSERT_NE(down, nullptr);
  EXPECT_EQ(up->outer.bottom, 11);
  EXPECT_EQ(down->outer.top, 12);
  EXPECT_EQ(up->style, 0x8000 | 0x1A);
  auto* flat = new PegSpinButton(PegRect::Make(0, 0, 60, 23), nullptr, 0, 1, 1, 4, 0x8000);
  window->AddChild(flat, false);
  PegThing* left = flat->FindChildById(kSpinArrowLeft, false);
  PegThing* right = flat->FindChildById(kSpinArrowRight, false);
  EXPECT_EQ(left->outer.right, 23);
  EXPECT_EQ(right->outer.left, 23);  // one shared pixel
  EXPECT_EQ(right->outer.right, 46);
}

TEST_F(SpinTest, TabSpinButtonOnlyPassesItsDirections) {
  auto* tabs = new PegTabSpinButton(PegRect::Make(100, 100, 163, 123), 6, 0x8000);
  tabs->signal_mask = 0x300;
  window->AddChild(tabs, false);
  EXPECT_EQ(tabs->Arrow(kSpinArrowLeft)->outer.right, 131);
  EXPECT_EQ(tabs->Arrow(kSpinArrowRight)->outer.left, 131);
  Click(tabs, kSpinArrowLeft);
  EXPECT_EQ(qvtest::CountQueued(run.queue(), PegSignalType(6, 9)), 1);
  EXPECT_EQ(qvtest::CountQueued(run.queue(), PegSignalType(6, 8)), 0);
}

TEST_F(SpinTest, GreyedArrowNeverLooksPressed) {
  auto* tabs = new PegTabSpinButton(PegRect::Make(100, 100, 163, 123), 6, 0x8000);
  window->AddChild(tabs, false);
  PegArrowSpinButton* arrow = tabs->Arrow(kSpinArrowRight);
  run.DrawAll();
  // Not greyed: a dark glyph with a light shadow below it.
  const PegRect c = arrow->client;
  const int gx = c.left + ((c.Width() - 8) >> 1);
  const int gy = c.top + ((c.Height() - 8) >> 1);
  auto glyph_colours = [&]() {
    std::set<uint16_t> colours;
    for (int y = gy; y < gy + 10; ++y) {
      for (int x = gx; x < gx + 8; ++x) colours.insert(run.Pixel(x, y));
    }
    return colours;
  };
  EXPECT_TRUE(glyph_colours().count(0x5ACB));
  arrow->SetGreyed(true);
  arrow->style |= kButtonPressed;
  run.DrawAll();
  const std::set<uint16_t> greyed = glyph_colours();
  EXPECT_TRUE(greyed.count(0xE71C));
  EXPECT_FALSE(greyed.count(0x5ACB));
  EXPECT_FALSE(greyed.count(0x0000));
}

}  // namespace

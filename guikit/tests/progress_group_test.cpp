#include <gtest/gtest.h>

#include <string>

#include "guikit/core/presentation_manager.h"
#include "guikit/core/shell_hooks.h"
#include "guikit/core/peg_window.h"
#include "guikit/widgets/buttons/option_buttons.h"
#include "guikit/widgets/windows/peg_group.h"
#include "guikit/widgets/windows/peg_progress_bar.h"
#include "guikit/widgets/windows/peg_progress_window.h"
#include "guikit/widgets/windows/qv_progress_bar.h"
#include "guikit/widgets/text/widget_text.h"
#include "guikit/screen/peg_font.h"
#include "testing/kit_fixture.h"

namespace {

using qvtest::KitRun;

std::string BarText(const PegProgressBar& bar) {
  char text[16];
  bar.FormatText(text, sizeof text);
  return text;
}

TEST(ProgressBar, BarEdgeFollowsTheValue) {
  KitRun run;
  // No frame, so the client rectangle is the outer one: 108 pixels wide.
  struct Case {
    uint16_t style;
    int16_t minimum, maximum;
    uint16_t value;
    int right_from_left;  // bar right - client left
    int top_from_bottom;  // client bottom - bar top
  } cases[] = {
      {0x4000, 0, 100, 50, 57, 39},
      {0x4000, 0, 100, 0, 7, 39},           // an 8-pixel stub at the minimum
      {0x4000, 0, 100, 100, 107, 39},
      {0x4000 | 0x800, 0, 100, 0, 107, 0},  // vertical: a one-pixel bar at the bottom
      {0x4000 | 0x800, 0, 100, 50, 107, 20},
      {0x4000, 5, 5, 5, 107, 39},  // an empty range fills the whole client
  };
  for (const Case& c : cases) {
    PegProgressBar bar(PegRect::Make(10, 20, 117, 59), c.style, c.minimum, c.maximum, c.value);
    ASSERT_EQ(bar.client.Width(), 108);
    EXPECT_EQ(bar.BarRect().right - bar.client.left, c.right_from_left) << c.style << " " << c.value;
    EXPECT_EQ(bar.client.bottom - bar.BarRect().top, c.top_from_bottom)
        << c.style << " " << c.value;
  }
}

TEST(ProgressBar, TextIsTheValueOrAPercentage) {
  KitRun run;
  PegProgressBar percent(PegRect::Make(0, 0, 99, 19), 0x1100, 0, 200, 50);
  EXPECT_EQ(BarText(percent), "25%");
  PegProgressBar plain(PegRect::Make(0, 0, 99, 19), 0x0100, 0, 200, 50);
  EXPECT_EQ(BarText(plain), "50");
  PegProgressBar shifted(PegRect::Make(0, 0, 99, 19), 0x1100, -100, 100, 0);
  EXPECT_EQ(BarText(shifted), "50%");
}

TEST(ProgressBar, SetValueMovesTheButtonOnlyWhenTheEdgeMoves) {
  KitRun run;
  PegProgressBar bar(PegRect::Make(0, 0, 107, 19), 0x4000, 0, 1000, 0);
  ASSERT_NE(bar.BarButton(), nullptr);
  EXPECT_TRUE(bar.BarButton()->outer.Equals(bar.BarRect()));
  bar.SetValue(5, false);  // 100 * 5 / 1000 = 0: the edge stays, the button is not resized
  EXPECT_EQ(bar.Value(), 5);
  EXPECT_EQ(bar.BarButton()->outer.right, 7);
  bar.SetValue(500, false);
  EXPECT_EQ(bar.BarRect().right, 57);
  EXPECT_EQ(bar.BarButton()->outer.right, 57);
  PegProgressBar blocks(PegRect::Make(0, 0, 107, 19), 0x4400, 0, 100, 0);
  EXPECT_EQ(blocks.BarButton(), nullptr);
}

TEST(ProgressBar, FrameworkBarDrawsAShadedBarInItsField) {
  KitRun run;
  auto* bar = new QVProgressBar(PegRect::Make(20, 100, 219, 125), 1, 0x1102, 0, 100, 50);
  EXPECT_EQ(bar->outer.top, 76);  // the text band above the bar
  auto* window = new PegWindow(PegRect::Make(0, 0, 319, 300), kFramePlain);
  window->AddChild(bar, false);
  run.manager().AddChild(window, false);
  run.DrawAll();
  const int left = bar->client.left, top = bar->client.top;
  EXPECT_EQ(run.Pixel(left + 10, top), 0x2393);
  EXPECT_EQ(run.Pixel(left + 10, top + 1), 0x95FA);
  EXPECT_EQ(run.Pixel(left + 10, top + 12), 0x5EDF);
  EXPECT_EQ(run.Pixel(left, top + 12), 0x2C56);
  const int edge = left + (bar->BarRect().right - bar->BarRect().left);
  EXPECT_EQ(run.Pixel(edge, top + 12), 0x2C56);
  EXPECT_EQ(run.Pixel(edge + 5, top + 12), 0xFFFF);            // the empty field
  EXPECT_EQ(run.Pixel(bar->client.left - 1, top + 12), 0x8410);  // its outline
  bool text = false;
  for (int y = bar->outer.top; y < top - 1; ++y)
    for (int x = bar->outer.left; x <= bar->outer.right; ++x) text = text || run.Pixel(x, y) == 0x5ACB;
  EXPECT_TRUE(text);
}

TEST(ProgressWindow, BarSitsAboveTheClientBottom) {
  KitRun run;
  struct Case {
    uint16_t style;
    int top, bottom, inset;
  } cases[] = {{0x0000, 47, 22, 28}, {0x0022, 56, 32, 10}};
  for (const Case& c : cases) {
    PegProgressWindow window("Busy", "Working", c.style, 0, nullptr, nullptr, 0x1100);
    EXPECT_EQ(window.outer.Height(), 138);
    EXPECT_EQ(window.status & kStatusAcceptsFocus, 0);
    QVProgressBar* bar = window.ProgressBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->id, 1);
    EXPECT_EQ(window.client.bottom - bar->client.top, c.top);
    EXPECT_EQ(window.client.bottom - bar->client.bottom, c.bottom);
    EXPECT_EQ(bar->client.left - window.client.left, c.inset);
    EXPECT_EQ(bar->Value(), 0);
    EXPECT_EQ(bar->Maximum(), 100);
  }
}

TEST(ProgressWindow, SwapModeFlagAnswersThePreviousValue) {
  EXPECT_EQ(PegSwapModeFlag(1), 0);
  EXPECT_EQ(PegSwapModeFlag(0), 1);
}

struct Groups : ::testing::Test {
  KitRun run;
  PegWindow* window = nullptr;
  PegGroup* group = nullptr;
  PegRadioButton* radio = nullptr;
  void SetUp() override {
    window = new PegWindow(PegRect::Make(0, 0, 319, 300), kFramePlain);
    window->colors[0] = 0xC618;
    group = new PegGroup(PegRect::Make(20, 40, 220, 140), "Options", 0x8000);
    radio = new PegRadioButton(30, 70, "First", 501, kButtonEnabled);
    group->AddChild(radio, false);
    window->AddChild(group, false);
    run.manager().AddChild(window, false);
    run.DrawAll();
  }
  int LabelPixels(uint16_t colour) {
    int n = 0;
    for (int y = group->outer.top; y < group->client.top; ++y)
      for (int x = group->outer.left; x <= group->outer.right; ++x) n += run.Pixel(x, y) == colour;
    return n;
  }
};

TEST_F(Groups, ClientStartsHalfALabelBelowTheTop) {
  EXPECT_EQ(group->type_code, 25);
  EXPECT_EQ(group->client.top, 40 + 2 + WidgetTextHeight("A", PegGetFont(9)) / 2);
  EXPECT_EQ(group->client.left, 22);
  EXPECT_EQ(group->colors[0], 0xC618);  // taken from the parent when shown
  EXPECT_EQ(run.Pixel(20, 130), 0x8410);  // the frame's left side
  EXPECT_EQ(run.Pixel(100, 120), 0xFFFF);  // the field
}

TEST_F(Groups, DisablingGreysTheLabelAndTheButtons) {
  EXPECT_GT(LabelPixels(0x5ACB), 0);
  group->Enable(false);
  EXPECT_FALSE(group->IsEnabled());
  EXPECT_FALSE(radio->IsEnabled());
  EXPECT_EQ(group->status & kStatusWindowMark, 0);
  run.DrawAll();
  EXPECT_EQ(LabelPixels(0x5ACB), 0);
  EXPECT_GT(LabelPixels(0x8410), 0);
  group->Enable(true);
  EXPECT_TRUE(radio->IsEnabled());
  radio->Disable();
  group->Enable(true);  // already enabled: nothing changes
  EXPECT_FALSE(radio->IsEnabled());
}

TEST_F(Groups, RemovingAControlRepaintsTheParent) {
  const uint16_t before = run.Pixel(radio->outer.left + 2, radio->outer.top + 2);
  window->colors[0] = 0x07E0;
  PegThing* removed = group->RemoveChild(radio, true);
  EXPECT_EQ(removed, radio);
  EXPECT_EQ(run.Pixel(5, 250), 0x07E0);  // the parent was drawn again
  EXPECT_NE(before, 0x07E0);
  delete radio;
  EXPECT_EQ(group->RemoveChild(nullptr, true), nullptr);
}

}  // namespace

// Texts cut with an ellipsis: drawn against the same characters placed by
// hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "guikit/screen/peg_font.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/text/widget_text.h"
#include "sheet/grid/ellipsis_prompts.h"
#include "system/qv_strings.h"
#include "testing/kit_fixture.h"
#include "testing/recording_thing.h"

namespace {

// One character of two bytes, which is why the tests strip two bytes from a fitted text to get the
// part before the ellipsis.
constexpr char kEllipsis[] = "\xee\x8f";
constexpr int kTop = 100, kBottom = 121, kLeft = 50;

// Compares pixels from two drawings of the same area. Prompt has to run before ByHand, because it
// stores the client rectangle that ByHand and Pixels use; after a prompt of another width, ByHand
// would work on the wrong area.
class EllipsisPromptTest : public ::testing::Test {
 protected:
  EllipsisPromptTest() {
    window_ = qvtest::MakeWindow(0, 0, 319, 300, 0);
    run_.manager().AddChild(window_, false);
  }

  // The prompt's pixels for the text at that client width and style.
  std::vector<uint16_t> Prompt(const char* text, int width, uint16_t style) {
    // Rectangle edges are inclusive, hence the - 1: a width of 40 covers x 50 to 89.
    auto* prompt = new EllipsisPrompt(PegRect::Make(kLeft, kTop, kLeft + width - 1, kBottom), text, 65, style);
    prompt->colors[0] = 0xFFFF;
    prompt->colors[2] = 0x0000;
    prompt->SetFontQuietly(PegGetDefaultFont());
    window_->AddChild(prompt, false);
    client_ = prompt->client;
    prompt->Invalidate();
    prompt->Draw();
    // The pixels are copied while the prompt is still in the window. It is then taken out before
    // it is deleted, so the window keeps no pointer to it.
    std::vector<uint16_t> pixels = Pixels();
    window_->RemoveChild(prompt);
    delete prompt;
    return pixels;
  }

  // The same area with the given runs drawn by hand at their x positions.
  std::vector<uint16_t> ByHand(int width, const std::vector<std::pair<int, std::string>>& runs) {
    auto* thing = new PegThing(PegRect::Make(kLeft, kTop, kLeft + width - 1, kBottom), 0, 0);
    // Takes over the prompt's client area, so both drawings share the same edges and the same
    // vertical centre.
    thing->client = client_;
    window_->AddChild(thing, false);
    thing->SetTextShadow(0);
    thing->Invalidate();
    PegScreen* screen = PegGetScreen();
    screen->BeginDraw(thing);
    // The clip cuts runs that are wider than the client area, which the narrow case in the last
    // prompt test depends on.
    thing->clip = client_;
    screen->Rectangle(thing, client_, PegColor{0xFFFF, 0xFFFF, kColorFill}, 0);
    // The first run sets the height for all of them, so runs must not be empty. A text 14 high in
    // an area 20 high starts (20 - 14) / 2 = 3 pixels below the top.
    const int th = WidgetTextHeight(runs.front().second.c_str(), PegGetDefaultFont());
    const int y = client_.top + (client_.Height() - th) / 2;
    for (const auto& [x, s] : runs)
      thing->DrawText(PegPackPoint(static_cast<int16_t>(x), static_cast<int16_t>(y)), s.c_str(),
                      PegColor{0x0000, 0xFFFF, kColorFill}, PegGetDefaultFont(), -1);
    screen->EndDraw();
    std::vector<uint16_t> pixels = Pixels();
    window_->RemoveChild(thing);
    delete thing;
    return pixels;
  }

  // Pixels are listed row by row with both edges included, so two results are comparable just when
  // they were read over the same client rectangle.
  std::vector<uint16_t> Pixels() {
    std::vector<uint16_t> out;
    for (int y = client_.top; y <= client_.bottom; ++y)
      for (int x = client_.left; x <= client_.right; ++x) out.push_back(run_.Pixel(x, y));
    return out;
  }

  static int Width(const char* text) { return shell::QVStrings::TextWidth(text, PegGetDefaultFont()); }

  qvtest::KitRun run_;
  qvtest::RecordingWindow* window_ = nullptr;
  PegRect client_{};
};

TEST_F(EllipsisPromptTest, ExactFitsAreWholeAndOnePixelOverEndsOnTheEdge) {
  const char* text = "ABCDEFG";
  const int tw = Width(text);
  // The room runs from the client's left edge + 1 to its right edge.
  const std::vector<uint16_t> exact = Prompt(text, tw + 1, 0x0041);
  EXPECT_EQ(exact, ByHand(tw + 1, {{client_.left + 1, text}}));
  // One pixel less than the exact fit, so the text has to be shortened.
  const std::vector<uint16_t> over = Prompt(text, tw, 0x0041);
  const std::string fitted = shell::QVStrings::FitToWidth(text, PegGetDefaultFont(), client_.right - client_.left);
  // The test stops here if nothing was cut, since taking two bytes off an uncut text would remove
  // real characters instead of the ellipsis.
  ASSERT_NE(fitted, text);
  const std::string prefix = fitted.substr(0, fitted.size() - 2);
  // The longest run that fits with the ellipsis: one character more would not.
  const int room = client_.right - client_.left;
  EXPECT_EQ(std::string(text).substr(0, prefix.size()), prefix);
  EXPECT_LE(Width(prefix.c_str()) + Width(kEllipsis), room);
  EXPECT_GT(Width(std::string(text).substr(0, prefix.size() + 1).c_str()) + Width(kEllipsis), room);
  // The ellipsis is placed from the right: with the client's right edge at 89 and an ellipsis 6
  // wide it starts at 84 and covers 84 to 89. Any spare pixels lie between the prefix and the
  // ellipsis.
  EXPECT_EQ(over, ByHand(tw, {{client_.left + 1, prefix}, {client_.right + 1 - Width(kEllipsis), kEllipsis}}));
}

TEST_F(EllipsisPromptTest, TwoByteCharactersStayWhole) {
  // Two-byte characters are drawn whole or replaced.
  const std::string text = "\xee\x80\xee\x81\xee\x82\xee\x83";
  const int tw = Width(text.c_str());
  // Makes sure the fourth character has a width of its own, so that the cut below is a real one.
  ASSERT_GT(tw, Width("\xee\x80\xee\x81\xee\x82"));
  const std::vector<uint16_t> cut = Prompt(text.c_str(), tw, 0x0041);
  const std::string fitted =
      shell::QVStrings::FitToWidth(text.c_str(), PegGetDefaultFont(), client_.right - client_.left);
  // The characters and the ellipsis all take two bytes, so an odd length would mean that one had
  // been split.
  ASSERT_EQ(fitted.size() % 2, 0u);
  const std::string prefix = fitted.substr(0, fitted.size() - 2);
  EXPECT_EQ(cut, ByHand(tw, {{client_.left + 1, prefix}, {client_.right + 1 - Width(kEllipsis), kEllipsis}}));
}

TEST_F(EllipsisPromptTest, WideRightJustifiedTextStartsAtTheLeftEdge) {
  const char* text = "1234567890";
  // Half the text's width forces a cut. The expected picture is then the left-aligned one, with
  // the prefix one pixel inside the left edge.
  const int width = Width(text) / 2;
  const std::vector<uint16_t> right = Prompt(text, width, 0x0021);
  const std::string fitted = shell::QVStrings::FitToWidth(text, PegGetDefaultFont(), client_.right - client_.left);
  const std::string prefix = fitted.substr(0, fitted.size() - 2);
  EXPECT_EQ(right, ByHand(width, {{client_.left + 1, prefix}, {client_.right + 1 - Width(kEllipsis), kEllipsis}}));
  // A room narrower than the ellipsis leaves the whole text to the clip.
  const std::vector<uint16_t> narrow = Prompt(text, 4, 0x0041);
  EXPECT_EQ(narrow, ByHand(4, {{client_.left + 1, text}}));
}

TEST(EllipsisStatusBar, FieldsFollowOneAnother) {
  qvtest::KitRun run;
  // The bar is declared after the kit run and so is destroyed before it, while the kit is still
  // there.
  EllipsisPegStatusBar bar;
  bar.outer = bar.client = PegRect::Make(0, 500, 268, 527);
  PegPrompt* first = bar.AddTextField(100, 1, "A1");
  PegPrompt* second = bar.AddTextField(60, 2, "5");
  EXPECT_EQ(first->outer.left, 0);
  EXPECT_EQ(first->outer.right, 99);
  // The first field takes x 0 to 99, and the second starts after a gap of two pixels, at 102.
  EXPECT_EQ(second->outer.left, 102);
  EXPECT_EQ(second->style, 0x2041);
  EXPECT_EQ(bar.LastField(), second);
  // AddTextField returns the base type, so the cast checks that the bar made its own kind of
  // prompt.
  EXPECT_NE(dynamic_cast<EllipsisStatusBarPrompt*>(second), nullptr);
}

}  // namespace

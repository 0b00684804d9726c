/*
 * Checks text measuring, glyph drawing, font choice and the helpers for one- and two-byte
 * characters. Drawing tests put a white canvas window on the screen, draw with a small synthetic
 * font and compare the pixels as rows of characters. Font tests change the shell settings through
 * hooks and look the same ids up again. A byte such as 0xEC, 0xED or 0xEE leads a two-byte
 * character, and measuring, drawing and line splitting must keep the pair together.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "guikit/core/peg_window.h"
#include "guikit/core/shell_hooks.h"
#include "guikit/screen/peg_font.h"
#include "storage/objects/calc_chars.h"
#include "testing/kit_fixture.h"
#include "testing/synthetic_font.h"

namespace {

using qvtest::KitRun;
using qvtest::SyntheticFont;

const uint16_t kBlack = 0x0000;
const uint16_t kTextWhite = 0xFFFF;
const uint16_t kGrey = 0x8410;

// The rows of the screen from (x, y), w x h, as '#' (black), '.' (white), 'g' (grey), '?' else.
std::string Cells(KitRun& run, int x, int y, int w, int h) {
  // A colour outside the three known ones prints as '?', so a stray pixel shows up in the failure
  // text.
  std::string out;
  for (int r = 0; r < h; ++r) {
    for (int c = 0; c < w; ++c) {
      const uint16_t p = run.Pixel(x + c, y + r);
      out += p == kBlack ? '#' : p == kTextWhite ? '.' : p == kGrey ? 'g' : '?';
    }
    out += '\n';
  }
  return out;
}

PegWindow* TextCanvas(KitRun& run) {
  // The 100 x 100 window is painted white before it is returned, so what a test finds there later
  // comes from its own drawing. It is handed to the manager; callers do not delete it.
  PegWindow* w = new PegWindow(PegRect::Make(0, 0, 99, 99), kFramePlain);
  w->colors[0] = kTextWhite;
  run.manager().AddChild(w, false);
  run.DrawAll();
  return w;
}

// Draws one text inside its own bracket, after invalidating the whole canvas. A count of −1 runs
// to the terminator; otherwise it counts bytes.
void Draw(KitRun& run, PegThing* caller, int x, int y, const char* text, PegColor colour, int16_t count = -1) {
  run.screen().Invalidate(PegRect::Make(0, 0, 99, 99));
  run.screen().BeginDraw(caller);
  run.screen().DrawText(caller, PegPackPoint(static_cast<int16_t>(x), static_cast<int16_t>(y)), text, colour,
                        SyntheticFont(), count);
  run.screen().EndDraw();
}

TEST(TextMeasure, WidthsCountBytesAndTwoByteCharacters) {
  KitRun run;
  PegScreen& s = run.screen();
  const PegFont* f = SyntheticFont();
  // A is 3 wide, B 4, the 0xEC41 character 6 and a missing glyph 8, so "AB" gives 7 and two
  // unknown characters give 16. The literals are split before "A" because a hex escape would
  // otherwise swallow that letter as another digit.
  struct Case {
    const char* text;
    int16_t count;
    int16_t width;
  } cases[] = {
      {"AB", -1, 7},
      {"AB", 1, 3},
      {"\xEC\x41" "A", -1, 9},
      {"\xEC\x41" "A", 1, 6},  // the two-byte character consumes both bytes of the count
      {"\xEC\x41" "A", 2, 6},
      {"01", -1, 4},           // fixed-width page
      {"C", -1, 8},            // width 0: the missing glyph
      {"Z\xED\x41", -1, 16},   // no page has them: missing glyphs
      {"", -1, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(s.TextWidth(c.text, f, c.count), c.width) << c.text << " " << c.count;
  // Null has neither width nor height, while an empty string still has the font's height of 5.
  EXPECT_EQ(s.TextWidth(nullptr, f, -1), 0);
  EXPECT_EQ(s.TextHeight(nullptr, f), 0);
  EXPECT_EQ(s.TextHeight("", f), 5);
  // Widths saturate.
  std::string many(10000, 'B');
  // 10000 times 4 is 40000, which does not fit the signed 16-bit width.
  EXPECT_EQ(s.TextWidth(many.c_str(), f, -1), 32767);
}

TEST(TextDraw, GlyphsClipAndBackgroundModes) {
  KitRun run;
  PegWindow* w = TextCanvas(run);
  // Transparent text: only set bits are drawn.
  Draw(run, w, 10, 10, "AB\xEC\x41", PegColor{kBlack, kGrey, 0});
  // Columns 0..2 are A, 3..6 are B with ink in its first column, and 7..12 the two-byte character,
  // inked in the first and last row.
  EXPECT_EQ(Cells(run, 10, 10, 13, 5),
            "####...######\n"
            "####.........\n"
            "####.........\n"
            "####.........\n"
            "####...######\n");
  // Filled background.
  Draw(run, w, 10, 20, "B", PegColor{kBlack, kGrey, kColorFill});
  EXPECT_EQ(Cells(run, 10, 20, 4, 2), "#ggg\n#ggg\n");
  // Checkerboard of background and white where (x + y) is odd (0x10), even (0x20).
  Draw(run, w, 10, 30, "B", PegColor{kBlack, kGrey, kColorCheckerA});
  // At (11, 30) the sum is 41, odd, so the background colour shows; at (12, 30) it is 42 and white
  // shows. Ink is drawn whatever the sum.
  EXPECT_EQ(Cells(run, 10, 30, 4, 2), "#g.g\n#.g.\n");
  Draw(run, w, 10, 40, "B", PegColor{kBlack, kGrey, kColorCheckerB});
  EXPECT_EQ(Cells(run, 10, 40, 4, 2), "#.g.\n#g.g\n");
  // At a negative x only the columns from 0 on show; count limits the text.
  Draw(run, w, -3, 50, "BA", PegColor{kBlack, kGrey, kColorFill});
  // B covers columns −3..0, so just its last background column is visible, followed by A in 1..3.
  EXPECT_EQ(Cells(run, 0, 50, 5, 1), "g###.\n");
  Draw(run, w, 10, 60, "AB", PegColor{kBlack, kGrey, kColorFill}, 1);
  EXPECT_EQ(Cells(run, 10, 60, 5, 1), "###..\n");
  // A character no page has draws the 8-wide missing glyph (a hollow box).
  Draw(run, w, 10, 70, "Z", PegColor{kBlack, kTextWhite, 0});
  EXPECT_EQ(Cells(run, 10, 70, 8, 3), "........\n.######.\n.#....#.\n");
}

TEST(TextDraw, ClippedByTheCallersClipRectangle) {
  KitRun run;
  PegWindow* w = TextCanvas(run);
  w->clip = PegRect::Make(0, 0, 11, 99);
  Draw(run, w, 10, 10, "AA", PegColor{kBlack, kTextWhite, 0});
  // The clip's right edge is inclusive: columns 10 and 11 are drawn, 12 is not.
  EXPECT_EQ(Cells(run, 10, 10, 6, 1), "##....\n");
}

TEST(Fonts, BuiltInWidthsHeightsAndPages) {
  KitRun run;
  struct Case {
    const PegFont* font;
    int height, space, a, i, w;
  } cases[] = {
      {&PegFontWide16, 16, 12, 13, 6, 16},
      {&PegFontRegular16, 16, 11, 12, 5, 16},
      {&PegFontSmall11, 11, 6, 8, 4, 10},
      {&PegFontNarrow16, 16, 5, 9, 5, 13},
  };
  PegScreen& s = run.screen();
  for (const Case& c : cases) {
    EXPECT_EQ(s.TextHeight("A", c.font), c.height);
    EXPECT_EQ(s.TextWidth(" ", c.font), c.space);
    EXPECT_EQ(s.TextWidth("A", c.font), c.a);
    EXPECT_EQ(s.TextWidth("i", c.font), c.i);
    EXPECT_EQ(s.TextWidth("W", c.font), c.w);
    EXPECT_EQ(c.font->ascent, c.height);
    EXPECT_EQ(c.font->descent, 0);
  }
  // Control characters have width 0 and are measured as the missing glyph.
  EXPECT_EQ(s.TextWidth("\x01", &PegFontRegular16), 8);
  EXPECT_EQ(PegFontMissing.height, 9);
  // The page ranges of the regular font.
  const uint16_t pages[][2] = {{0x00, 0x7F}, {0xEC00, 0xECFE}, {0xED01, 0xEDFE}, {0xEE01, 0xEEC1}};
  // The pages form a linked list. The null check must stop the test before a short list is
  // dereferenced, and the check after the loop shows that no fifth page follows.
  const PegFont* page = &PegFontRegular16;
  for (const auto& range : pages) {
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->first, range[0]);
    EXPECT_EQ(page->last, range[1]);
    page = page->next;
  }
  EXPECT_EQ(page, nullptr);
  // Greek small pi has a picture.
  EXPECT_GT(s.TextWidth("\xEE\x04", &PegFontRegular16), 0);
}

uint32_t g_font_set = 0;
uint32_t FontSet() { return g_font_set; }

TEST(Fonts, ChoiceByIdFollowsTheFontSetAndTheTable) {
  KitRun run;
  KitHooks().GetFontSetSetting = FontSet;
  g_font_set = 0;
  EXPECT_EQ(PegGetFont(7), &PegFontRegular16);
  EXPECT_EQ(PegGetFont(1), &PegFontNarrow16Alt);
  EXPECT_EQ(PegGetDefaultFont(), &PegFontRegular16);
  EXPECT_EQ(PegGetFont(18), &PegFontRegular16);
  // Just the variable changes. Ids are resolved at each call, so id 7 moves from the regular to
  // the narrow font without any reload.
  g_font_set = 2;
  EXPECT_EQ(PegGetFont(7), &PegFontNarrow16);
  EXPECT_EQ(PegGetFont(1), &PegFontWide16);
  EXPECT_EQ(PegGetFont(20), &PegFontWide16);
  EXPECT_EQ(PegGetFont(18), &PegFontNarrow16);
  g_font_set = 1;
  EXPECT_EQ(PegGetFont(25), &PegFontNarrow16Alt);
  EXPECT_EQ(PegGetFont(26), &PegFontWide16);
  EXPECT_EQ(PegGetFont(3), &PegFontNarrow16);
  // From here id 7 comes from the table entry set by the test, not from the font set.
  PegSetFont(7, SyntheticFont());
  EXPECT_EQ(PegGetFont(7), SyntheticFont());
  PegSetFont(33, SyntheticFont());
  EXPECT_EQ(PegGetFont(33), &PegFontNarrow16);  // fixed ids ignore the table
  {
    // While the override lives, id 3 answers with the font of id 32. Overrides nest: the inner
    // one's destructor brings back the outer font, not the original.
    PegFontOverride outer(3, 32);
    EXPECT_EQ(PegGetFont(3), &PegFontSmall11);
    {
      PegFontOverride inner(3, 34);
      EXPECT_EQ(PegGetFont(3), &PegFontWide16);
    }
    EXPECT_EQ(PegGetFont(3), &PegFontSmall11);
    PegFontOverride none(40, 32);
  }
  EXPECT_EQ(PegGetFont(3), &PegFontNarrow16);
  // An id without a font falls back to the default.
  EXPECT_EQ(PegGetFont(200), PegGetDefaultFont());
}

uint32_t ImaginaryOn() { return 1; }

TEST(Fonts, ImaginaryUnitSettingSwapsTheGlyph) {
  KitRun run;
  // Looked up before the hook is installed, to have the ordinary glyph for comparison. Afterwards
  // 0xEE01 must give the same page and start as 0xEEAF.
  const PegGlyph plain = PegFindGlyph(&PegFontRegular16, 0xEE01);
  KitHooks().GetImaginaryUnitSetting = ImaginaryOn;
  const PegGlyph swapped = PegFindGlyph(&PegFontRegular16, 0xEE01);
  const PegGlyph other = PegFindGlyph(&PegFontRegular16, 0xEEAF);
  EXPECT_EQ(swapped.page, other.page);
  EXPECT_EQ(swapped.start, other.start);
  EXPECT_NE(plain.page, swapped.page);
}

TEST(CalcChars, CountsLinesAndTabs) {
  // Three characters in four bytes; the first two take 1 + 2 = 3 bytes. The cast is needed because
  // 0xEC does not fit a signed char inside braces.
  const char text[] = {0x61, static_cast<char>(0xEC), 0x41, 0x62, 0};
  EXPECT_EQ(PegCharCount(text), 3);
  EXPECT_EQ(PegBytesOfChars(text, 2), 3);
  EXPECT_EQ(PegBytesOfChars(text, 0), 0);
  EXPECT_EQ(PegBytesOfChars(nullptr, 2), 0);
  EXPECT_TRUE(PegIsPrintableCode(0xEC41));
  EXPECT_FALSE(PegIsPrintableCode(127));
  // A CR after a lead byte is its trail byte, not a line end.
  EXPECT_EQ(PegFirstLineLength("ab\xEC\rc\nd"), 5);
  // A leading line end gives an empty first line, and a text without one is a single line of full
  // length.
  EXPECT_EQ(PegFirstLineLength("\nabc"), 0);
  EXPECT_EQ(PegFirstLineLength("abc"), 3);
  // The copy is allocated with new[] and belongs to the caller.
  char* first = PegCopyFirstLine("ab\rcd");
  ASSERT_NE(first, nullptr);
  EXPECT_STREQ(first, "ab");
  delete[] first;
  // The tab after 0xEE is a trail byte and stays. The others are replaced one for one in place, so
  // the length does not change and the returned pointer is the terminator.
  char tabs[] = "a\t\xEE\tb\t";
  char* end = PegTabsToSpaces(tabs);
  EXPECT_EQ(std::string(tabs), std::string("a \xEE\tb "));
  EXPECT_EQ(end, tabs + std::strlen(tabs));
}

}  // namespace

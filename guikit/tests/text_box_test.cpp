/*
 * Checks how a text box splits text into lines, limits its length, scrolls, appends and draws. The
 * fixture builds boxes with a known wrap width and a fixed-width font, and reads the lines back
 * through GetLineText as strings that are easy to compare. Wrapping is driven by a table on disk;
 * the other tests work out line counts and offsets from the 5-row font height.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "guikit/screen/peg_font.h"
#include "guikit/widgets/text/text_box.h"
#include "guikit/widgets/text/widget_text.h"
#include "testing/kit_fixture.h"
#include "testing/recording_thing.h"
#include "testing/synthetic_font.h"

namespace {

using qvtest::KitRun;
using qvtest::kFixedGlyphWidth;

// Line heights of the fixed-width test font: 5 rows.
constexpr int kRows = 5;

// Boxes made by the fixture stay alive until the test ends. Members are destroyed in reverse
// order, so boxes_ goes before run and the boxes are deleted while the kit still exists.
class TextBoxTest : public ::testing::Test {
 protected:
  // A box whose lines are wrapped to `width` pixels and whose client area is
  // `height` pixels high, with the fixed-width font.
  PegTextBox* Box(const char* text, uint16_t style, int width, int height = 200, uint16_t max = kTextBoxNoLimit) {
    // The copy style is forced on because callers pass strings that may die before the box, such
    // as the loop-local body in the wrap table test.
    auto* box = new PegTextBox(PegRect::Make(10, 10, 200, 300), 7, static_cast<uint16_t>(style | kTextBoxCopyText),
                               nullptr, max);
    // The frame inset is measured, so the client size comes out right for whatever frame the box
    // has. With inset 1, width 40 and height 19 the outer rectangle is 10..56 by 10..30, which
    // leaves a client of 45 columns, 4 of them for margins, and 19 rows.
    const int inset = box->client.left - box->outer.left;
    box->Resize(PegRect::Make(10, 10, 10 + width + 4 + 2 * inset, 10 + height - 1 + 2 * inset));
    box->SetFont(qvtest::FixedWidthFont());
    box->SetText(text);
    boxes_.emplace_back(box);
    return box;
  }
  static std::vector<std::string> Lines(PegTextBox* box) {
    std::vector<std::string> lines;
    for (int16_t i = 0; i < box->TotalLines(); ++i) {
      // Starting at −1 exposes a call that returns a line without setting its length: the cast
      // makes it huge and std::string throws, where 0 would pass as an empty line.
      int16_t length = -1;
      const char* start = box->GetLineText(i, &length);
      lines.push_back(start != nullptr ? std::string(start, static_cast<size_t>(length)) : "<null>");
    }
    return lines;
  }
  static std::string Joined(PegTextBox* box) {
    std::string out;
    const std::vector<std::string> lines = Lines(box);
    // "AB" and "CD" become "AB|CD". One empty line and no lines at all both give an empty string,
    // so tests that care also check TotalLines.
    for (size_t i = 0; i < lines.size(); ++i) out += (i == 0 ? "" : "|") + lines[i];
    return out;
  }
  static std::string Text(PegTextBox* box) { return box->DataGet() != nullptr ? box->DataGet() : ""; }

  KitRun run;
  std::vector<std::unique_ptr<PegTextBox>> boxes_;
};

std::string Unescape(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    // Just the pairs \r and \n are translated; another backslash, or one at the very end, is
    // copied as it is. The four characters a\nb become three.
    if (s[i] == '\\' && i + 1 < s.size() && (s[i + 1] == 'r' || s[i + 1] == 'n')) {
      out += s[i + 1] == 'r' ? '\r' : '\n';
      ++i;
    } else {
      out += s[i];
    }
  }
  return out;
}

// The wrap table shared with the Python reference (text_wrap_reference.py).
TEST_F(TextBoxTest, LinesFollowTheWrapTable) {
  std::ifstream in(std::string(QV_GUIKIT_TEST_DATA) + "/text_wrap_cases.tsv");
  ASSERT_TRUE(in.good());
  std::string row;
  std::getline(in, row);  // header
  int rows = 0;
  while (std::getline(in, row)) {
    if (row.empty()) continue;
    std::stringstream fields(row);
    std::string mode, width, text, expected;
    std::getline(fields, mode, '\t');
    std::getline(fields, width, '\t');
    std::getline(fields, text, '\t');
    // If the row ends before this field, expected stays empty, which matches a single empty line.
    std::getline(fields, expected, '\t');
    // A mode other than "word" or "char" means no wrap bit.
    const uint16_t style = mode == "word" ? kTextBoxWordWrap : mode == "char" ? kTextBoxCharWrap : 0;
    const std::string body = Unescape(text);
    PegTextBox* box = Box(body.c_str(), style, std::stoi(width));
    EXPECT_EQ(Joined(box), expected) << mode << " " << width << " " << text;
    ++rows;
  }
  // Fails when the table holds a header and nothing else, which the loop alone would let pass.
  EXPECT_GT(rows, 0);
}

TEST_F(TextBoxTest, EmptyTextHasOneLine) {
  for (const char* text : {static_cast<const char*>(nullptr), ""}) {
    // A height of 4 + 15 = 19 leaves room for three 5-row lines.
    PegTextBox* box = Box(text, kTextBoxWordWrap, 40, 4 + 3 * kRows);
    PegScrollInfo info;
    box->GetVScrollInfo(info);
    EXPECT_EQ(box->TotalLines(), 1);
    EXPECT_EQ(info.minimum, 0);
    EXPECT_EQ(info.maximum, 1);
    EXPECT_EQ(info.current, 0);
    EXPECT_EQ(info.step, 1);
    EXPECT_EQ(info.visible, 3);
  }
}

TEST_F(TextBoxTest, LineHeightIsTheFontHeightAfterSetFontAndTwoMoreBefore) {
  auto* box = new PegTextBox(PegRect::Make(0, 0, 100, 100), 1, kTextBoxCopyText, "A", kTextBoxNoLimit);
  boxes_.emplace_back(box);
  // No font has been set yet, so the expected height is measured with font id 8.
  EXPECT_EQ(box->LineHeight(), WidgetTextHeight("A", PegGetFont(8)) + 2);
  box->SetFont(qvtest::FixedWidthFont());
  EXPECT_EQ(box->LineHeight(), kRows);
}

TEST_F(TextBoxTest, TextOverTheMaximumKeepsTheFirstBytes) {
  PegTextBox* box = Box("ABCDEFGH", 0, 100, 100, 5);
  EXPECT_EQ(Text(box), "ABCDE");
  // A two-byte character cut in half is dropped whole.
  box->SetText("ABCD\xEC\x41Z");
  // The limit of 5 falls between 0xEC and 0x41, so 4 bytes remain.
  EXPECT_EQ(Text(box), "ABCD");
  // A borrowed text that is too long becomes the box's own cut copy.
  static const char kBorrowed[] = "0123456789";
  // Style 0 lacks the copy bit, so the box would refer to the caller's array if the text fitted.
  auto* borrowed = new PegTextBox(PegRect::Make(0, 0, 100, 100), 1, 0, kBorrowed, 4);
  boxes_.emplace_back(borrowed);
  EXPECT_EQ(Text(borrowed), "0123");
  EXPECT_TRUE(borrowed->OwnsCopy());
}

TEST_F(TextBoxTest, PageKeysStayWithinTheText) {
  std::string text;
  for (int i = 0; i < 20; ++i) text += "L" + std::to_string(i) + "\n";
  // Shadowed lines of a text of several lines lie 2 pixels further apart.
  PegTextBox* box = Box(text.c_str(), 0, 100, 4 + 6 * (kRows + 2));
  // The final lone LF adds no empty line here, unlike the final CR LF in
  // CachedWindowFollowsFarLines.
  ASSERT_EQ(box->TotalLines(), 20);
  ASSERT_EQ(box->RowHeight(), kRows + 2);
  ASSERT_EQ(box->VisibleLines(), 6);
  struct Step {
    uint16_t key;
    int16_t top;
  };
  // Key 605 moves down and 604 up by the 6 visible lines. The top line is held between 0 and 20 −
  // 6 = 14, so 12 goes to 14 rather than 18, and 2 goes to 0.
  const Step steps[] = {{604, 0}, {605, 6}, {605, 12}, {605, 14}, {605, 14}, {604, 8}, {604, 2}, {604, 0}};
  for (const Step& step : steps) {
    PegMessage key(kMsgKey, box);
    key.SetKey(step.key);
    box->HandleMessage(key);
    EXPECT_EQ(box->TopLine(), step.top) << step.key;
  }
}

TEST_F(TextBoxTest, CachedWindowFollowsFarLines) {
  std::string text;
  for (int i = 0; i < 300; ++i) text += std::to_string(i) + "\r\n";
  PegTextBox* box = Box(text.c_str(), 0, 100);
  EXPECT_EQ(box->TotalLines(), 301);  // the final CR LF starts an empty line
  // The order jumps backwards and forwards, so lines before and after the last one asked for must
  // both be found.
  for (int16_t line : {250, 3, 120, 299}) {
    int16_t length = 0;
    const char* start = box->GetLineText(line, &length);
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(std::string(start, static_cast<size_t>(length)), std::to_string(line));
  }
  EXPECT_EQ(box->LineOffset(2), 6);
  EXPECT_EQ(box->LineOffset(400), kTextBoxNoLine);
}

TEST_F(TextBoxTest, AppendingToAFullLogDropsTheOldestCharacters) {
  std::string text;
  for (int i = 0; i < 10; ++i) text += "LINE" + std::to_string(i) + "\n";  // 60 bytes
  PegTextBox* box = Box(nullptr, 0, 100, 4 + 3 * kRows, 64);
  box->AppendText(text.c_str(), false);
  EXPECT_EQ(Text(box), text);
  box->AppendText("MORE\n", false);  // 65 bytes: 1 over the maximum
  EXPECT_EQ(Text(box), text.substr(1) + "MORE\n");
  EXPECT_EQ(box->TopLine(), box->TotalLines() - box->VisibleLines());
  // More than the old text: only the end of the appended text is kept.
  const std::string big(70, 'X');
  box->AppendText(big.c_str(), false);
  EXPECT_EQ(Text(box), std::string(64, 'X'));
  // The first text of an empty box is cut at its start.
  PegTextBox* fresh = Box(nullptr, 0, 100, 100, 4);
  // The reverse of SetText, which keeps the first bytes: with a maximum of 4, A and B are lost.
  fresh->AppendText("ABCDEF", false);
  EXPECT_EQ(Text(fresh), "CDEF");
}

TEST_F(TextBoxTest, AppendingToABorrowedTextCopiesIt) {
  static const char kBorrowed[] = "AB";
  auto* box = new PegTextBox(PegRect::Make(0, 0, 100, 100), 1, 0, kBorrowed, kTextBoxNoLimit);
  boxes_.emplace_back(box);
  box->AppendText("CD", false);
  EXPECT_STREQ(kBorrowed, "AB");
  EXPECT_EQ(Text(box), "ABCD");
}

TEST_F(TextBoxTest, DrawsVisibleLinesAndHighlight) {
  PegTextBox* box = Box("AB\nCD\nEF", 0, 100, 4 + 2 * kRows);
  // Without the release, the fixture and the window tree would both delete the box.
  boxes_.back().release();  // the window tree owns it now
  // With a shadow the rows of a text of several lines would lie 7 apart, and the kRows offsets
  // below would miss them.
  box->SetTextShadow(0);
  box->SetHighlightedLine(1);
  qvtest::RecordingWindow* window = qvtest::MakeWindow(0, 0, 319, 400, kFramePlain);
  window->AddChild(box, false);
  run.manager().AddChild(window, false);
  run.DrawAll();
  const int x = box->client.left + 2;
  const int y = box->client.top + 2;
  EXPECT_EQ(run.Pixel(x, y), 0x5ACB);                   // "A" in the text colour
  EXPECT_EQ(run.Pixel(x + 3, y), 0xFFFF);               // the uninked column
  EXPECT_EQ(run.Pixel(x, y + kRows), 0xFFFF);           // highlighted line: highlighted text colour
  EXPECT_EQ(run.Pixel(x + 3, y + kRows), 0x45BC);       // on the highlight background
  EXPECT_EQ(run.Pixel(x, y + 2 * kRows), 0xFFFF);       // third line lies outside the client
}

TEST_F(TextBoxTest, VerticalScrollMessageMovesTheTopLine) {
  PegTextBox* box = Box("1\n2\n3\n4\n5", 0, 100, 4 + 2 * kRows);
  PegMessage scroll(kMsgScrollV, box);
  scroll.SetWord(0, 3);
  box->HandleMessage(scroll);
  EXPECT_EQ(box->TopLine(), 3);
  PegMessage h(kMsgScrollH, box);
  h.SetWord(0, 8);
  box->HandleMessage(h);
  EXPECT_EQ(box->HOffset(), 8);
  EXPECT_EQ(box->CaretShift(), -8);
}

}  // namespace

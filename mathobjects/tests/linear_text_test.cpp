/*
 * Checks how math objects write their linear text into a stream and how an index into that text
 * leads back to a position. An object hands over its text in pieces, each with the position where
 * the piece starts. The string stream joins the pieces, the index stream counts through them until
 * the wanted index falls inside one, and the stream defined here records them. A piece can be
 * taken back after writing, so both library streams have to undo their state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mathobjects/math_text_stream.h"
#include "mathobjects/tests/math_test_helpers.h"

namespace {

using mathtest::Linear;
using mathtest::MakeRun;

// Records every piece with the way it was written.
class PieceStream : public MathTextStream {
 public:
  // The prefix tells the two ways of writing apart: selection marks arrive through Write, a run's
  // own characters through WriteChars.
  void Write(const MathPosition&, const char* text) override { pieces.push_back(std::string("W:") + text); }
  void WriteChars(const MathPosition&, const char* text) override { pieces.push_back(std::string("C:") + text); }
  void Unwrite(const char* text) override { pieces.push_back(std::string("U:") + text); }
  std::vector<std::string> pieces;
};

TEST(LinearTextTest, AnEmptyObjectGivesEmptyTextOrZero) {
  LMORef empty = MakeRun("");
  QVString text;
  empty->GetLinearText(text);
  EXPECT_STREQ(text.Text(), "");
  GetLinearTextOrZero(empty.Get(), text, nullptr);
  EXPECT_STREQ(text.Text(), "0");
  // The text still holds "0" from the call before; the result replaces it and is not appended.
  GetLinearTextOrZero(MakeRun("x2").Get(), text, nullptr);
  EXPECT_STREQ(text.Text(), "x2");
}

TEST(LinearTextTest, SelectionIsMarkedPieceByPiece) {
  LMORef run = MakeRun("abcd");
  const MathRange range(run, 1, 3);
  PieceStream stream;
  run->WriteLinearText(stream, &range);
  EXPECT_EQ(stream.pieces, (std::vector<std::string>{"C:a", "W:select(", "C:bc", "W:)", "C:d"}));
  EXPECT_EQ(Linear(run, &range), "aselect(bc)d");
  const MathRange all(run, 0, 4);
  EXPECT_EQ(Linear(run, &all), "select(abcd)");
  // Equal ends select nothing, so no empty pair of marks is written.
  const MathRange collapsed(run, 2, 2);
  EXPECT_EQ(Linear(run, &collapsed), "abcd");
}

TEST(LinearTextTest, OnlyTheObjectOfTheSelectionMarksIt) {
  LMORef a = MakeRun("ab");
  LMORef row = JoinMathObjects(a, MakeRun("cd", true), nullptr);
  // The range counts in the row, so it takes "b" from the first run and "c" from the second, and a
  // single pair of marks spans both.
  const MathRange inRow(row, 1, 3);
  EXPECT_EQ(Linear(row, &inRow), "aselect(bc)d");
  const MathRange inOther(MakeRun("zz"), 0, 1);
  EXPECT_EQ(Linear(row, &inOther), "abcd");
}

TEST(LinearTextTest, Font26RunsAreWrappedInMarks) {
  QVString text;
  // Called on the object itself, not through Linear: that helper names the base class version,
  // which leaves these marks out, as the plain "abcd" of the row above shows.
  MakeRun("ab", true)->GetLinearText(text);
  // The literal is split because "a" and "b" are hex digits and would be read as part of the
  // escape.
  EXPECT_STREQ(text.Text(), "\xEF\x01" "ab\xEF\x02");
  LMORef row = JoinMathObjects(MakeRun("x"), MakeRun("y", true), nullptr);
  row->GetLinearText(text);
  EXPECT_STREQ(text.Text(), "x\xEF\x01y\xEF\x02");
}

struct IndexCase {
  const char* text;
  int16_t index;
  bool bytes;
  bool inRun;
  uint16_t expected;
};

TEST(PositionOfTextIndexTest, MapsIndicesBackToPositions) {
  // The resulting position counts characters in both modes. With bytes set, index 3 passes the
  // two-byte character (2) and "a" (1), which gives position 2.
  const IndexCase cases[] = {
      {"abc", 0, false, true, 0},
      {"abc", 2, false, true, 2},
      {"abc", 3, false, false, 3},  // past the end: the root at its Length
      {"abc", 40, false, false, 3},
      {"\xEE\x50" "ab", 1, false, true, 1},  // characters: the two-byte one counts 1
      {"\xEE\x50" "ab", 2, true, true, 1},   // bytes: it counts 2 toward the index
      {"\xEE\x50" "ab", 3, true, true, 2},
  };
  for (const IndexCase& c : cases) {
    LMORef run = MakeRun(c.text);
    MathPosition pos;
    PositionOfTextIndex(run, pos, c.index, c.bytes);
    EXPECT_EQ(pos.object.Raw(), run.Raw()) << c.text << " " << c.index;
    EXPECT_EQ(pos.index, c.expected) << c.text << " " << c.index;
    (void)c.inRun;
  }
}

TEST(PositionOfTextIndexTest, PositionsInARowLandInItsRuns) {
  LMORef row = JoinMathObjects(MakeRun("ab"), MakeRun("cd", true), nullptr);
  auto* r = mathtest::AsRow(row);
  MathPosition pos;
  // "ab" takes up indices 0 and 1, so index 3 is 3 - 2 = 1 in "cd". Index 4 lies in no piece and
  // falls back to the row at its Length.
  PositionOfTextIndex(row, pos, 3, false);
  EXPECT_EQ(pos.object.Raw(), r->Elements[1].Raw());
  EXPECT_EQ(pos.index, 1);
  PositionOfTextIndex(row, pos, 4, false);
  EXPECT_EQ(pos.object.Raw(), row.Raw());
  EXPECT_EQ(pos.index, 4);
}

TEST(IndexStreamTest, AnUnwrittenPieceGivesWayToTheNext) {
  LMORef a = MakeRun("xy"), b = MakeRun("zw");
  MathTextIndexStream stream(1, false);
  stream.Write(MathPosition(a, 0), "xy");
  ASSERT_TRUE(stream.foundSet);
  EXPECT_EQ(stream.found.object.Raw(), a.Raw());
  // Taking the piece back must clear the hit and also return its two characters to the count;
  // otherwise index 1 would not land in "zw".
  stream.Unwrite("xy");
  EXPECT_FALSE(stream.foundSet);
  stream.WriteChars(MathPosition(b, 0), "zw");
  ASSERT_TRUE(stream.foundSet);
  EXPECT_EQ(stream.found.object.Raw(), b.Raw());
  EXPECT_EQ(stream.found.index, 1);
}

TEST(StringStreamTest, AppendingPastTheLimitChangesNothingAndUnwriteCutsCharacters) {
  MathTextStringStream stream;
  // 32767 is the largest signed 16-bit value. One more byte is refused and the text stays as it
  // was.
  const std::string full(32767, 'a');
  stream.Write(MathPosition(), full.c_str());
  ASSERT_EQ(stream.text.ByteLength(), 32767);
  stream.Write(MathPosition(), "b");
  EXPECT_EQ(stream.text.ByteLength(), 32767);
  EXPECT_EQ(stream.text.LastChar(), 'a');

  MathTextStringStream small;
  small.Write(MathPosition(), "ab\xEE\x50");
  small.Unwrite("x");  // one character: the two-byte one goes whole
  EXPECT_STREQ(small.text.Text(), "ab");
  // Asking for three characters back from a text of two stops at the empty text.
  small.Unwrite("xyz");
  EXPECT_STREQ(small.text.Text(), "");
}

}  // namespace

namespace {

TEST(IndexStreamTest, APieceOfARunStandsForPositionsFromItsStart) {
  LMORef run = MakeRun("abcdef");
  MathTextIndexStream stream(1, false);
  // The piece "def" starts at position 3 of the run, so index 1 of the stream is 3 + 1 = 4 in the
  // run.
  run->WriteLinearTextRange(stream, 3, 6);
  ASSERT_TRUE(stream.foundSet);
  EXPECT_EQ(stream.found.object.Raw(), run.Raw());
  EXPECT_EQ(stream.found.index, 4);
}

}  // namespace

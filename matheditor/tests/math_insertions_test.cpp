// Undoable insertions into a math editor window: texts with line breaks,
// objects with and without keeping the caret, texts around a selected
// matrix cell, grids pasted into a matrix, and undo of each.
#include <gtest/gtest.h>

#include <string>

#include "matheditor/math_window.h"
#include "matheditor/tests/math_editor_fixture.h"
#include "mathobjects/two_d/binary_math_object.h"
#include "mathobjects/two_d/bracketed_math_objects.h"
#include "mathobjects/two_d/math_input_array.h"

namespace {

using mathedit::EditorRun;

LMORef TextRun(const char* text) { return LMORef(new StringMathObject(QVString(text))); }

// Cells are read row by row, one character each, so Matrix(2, 2, "1234") gives [[1,2],[3,4]]. The
// string must hold at least rows * columns characters, since nothing checks its length.
LMORef Matrix(int rows, int columns, const char* cells) {
  auto* grid = new SMathInputArray(static_cast<int16_t>(rows), static_cast<uint16_t>(columns));
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      const char text[2] = {cells[r * columns + c], 0};
      grid->SetCell(static_cast<int16_t>(r), static_cast<int16_t>(c), TextRun(text));
    }
  return LMORef(new MatrixMathObject(LMORef(grid)));
}

// The cast is unchecked, so the window's content must already be a matrix when this is called.
MathInputArray* GridOf(MathWindowQV* window) { return static_cast<MathInputArray*>(window->Content->GetArray()); }

TEST(MathInsertions, LineBreaksOfAOneLineWindowAreDropped) {
  EditorRun e;
  e.window->InsertText(QVString("a\rb"));
  EXPECT_EQ(e.Text(), "ab");
  // The caret counts only the characters that went in: a and b, not the dropped break.
  EXPECT_EQ(e.CaretIndex(), 2);
  // Empty texts insert nothing and take no snapshot.
  e.window->InsertText(QVString("\r"));
  EXPECT_EQ(e.Text(), "ab");
}

TEST(MathInsertions, AMultiLineTextGoesBesideAMatrixRoot) {
  EditorRun e(1);
  e.window->signal_mask = 0;
  ASSERT_TRUE(e.window->SetMathObject(Matrix(1, 2, "12")));
  e.window->PlaceCursorAtEnd();
  e.window->InsertText(QVString("x\ry"));
  // Only the parts are checked, not how they are joined: the matrix must stay whole and both
  // halves of the text must be there.
  const std::string text = e.Text();
  EXPECT_NE(text.find("[[1,2]]"), std::string::npos);
  EXPECT_NE(text.find('x'), std::string::npos);
  EXPECT_NE(text.find('y'), std::string::npos);
}

TEST(MathInsertions, KeepCaretLeavesTheCaretBeforeTheObject) {
  EditorRun e;
  e.Type("ab");
  // The caret now stands between a and b, at index 1, which is where both insertions below must
  // land.
  e.Key(kMathKeyLeft);
  LMORef fraction(new DivideMathObject(TextRun("1"), TextRun("2")));
  e.window->InsertMathObject(fraction, true);
  EXPECT_EQ(e.Text(), "a((1)/(2))b");
  EXPECT_EQ(e.CaretIndex(), 1);
  e.window->Undo();
  EXPECT_EQ(e.Text(), "ab");
  // The undo also put the caret back at 1, so the same text results. This time the caret moves
  // past the object: 1 plus the 9 characters of ((1)/(2)) is 10.
  e.window->InsertMathObject(LMORef(new DivideMathObject(TextRun("1"), TextRun("2"))), false);
  EXPECT_EQ(e.Text(), "a((1)/(2))b");
  EXPECT_EQ(e.CaretIndex(), 10);
  // Objects of length 0 are not inserted.
  e.window->InsertMathObject(TextRun(""), false);
  EXPECT_EQ(e.Text(), "a((1)/(2))b");
}

TEST(MathInsertions, TextAroundASelectedMatrixCellWrapsTheMatrix) {
  EditorRun e;
  ASSERT_TRUE(e.window->SetMathObject(Matrix(2, 2, "1234")));
  MathInputArray* grid = GridOf(e.window);
  ASSERT_NE(grid, nullptr);
  e.window->SetCursor(MathPosition(grid->GetCell(0, 0), 0));
  // The selection starts in one cell and ends in another, so it becomes a subarray of whole cells
  // instead of a run of text inside one cell.
  e.window->ExtendSelectionTo(MathPosition(grid->GetCell(0, 1), 1));
  ASSERT_TRUE(e.window->SelectionShown);
  ASSERT_EQ(e.window->Selection.object->GetKind(), kLmoKindSubarray);
  e.window->InsertTextAround(QVString("("), QVString(")"));
  // The brackets go around the whole matrix, although only its first row was selected. One undo
  // takes both away.
  EXPECT_EQ(e.Text(), "([[1,2],[3,4]])");
  e.window->Undo();
  EXPECT_EQ(e.Text(), "[[1,2],[3,4]]");
  // Without a selection nothing happens.
  e.window->InsertTextAround(QVString("("), QVString(")"));
  EXPECT_EQ(e.Text(), "[[1,2],[3,4]]");
}

TEST(MathInsertions, AGridPastedIntoAMatrixReplacesCellsFromTheCaret) {
  struct Case {
    int row, column;
    const char* expected;
  };
  // The 2x2 grid is laid over the matrix with its top left cell at the caret's cell. From 1,1 it
  // replaces e, f, h and i. From 2,2 only the 1 fits: the other three cells fall outside and are
  // dropped, and the matrix does not grow.
  const Case cases[] = {
      {1, 1, "[[a,b,c],[d,1,2],[g,3,4]]"},
      {2, 2, "[[a,b,c],[d,e,f],[g,h,1]]"},
      {0, 0, "[[1,2,c],[3,4,f],[g,h,i]]"},
  };
  for (const Case& c : cases) {
    EditorRun e;
    ASSERT_TRUE(e.window->SetMathObject(Matrix(3, 3, "abcdefghi")));
    e.window->SetCursor(MathPosition(GridOf(e.window)->GetCell(static_cast<int16_t>(c.row),
                                                               static_cast<int16_t>(c.column)), 0));
    EXPECT_TRUE(e.window->PasteObject(Matrix(2, 2, "1234")));
    EXPECT_EQ(e.Text(), c.expected) << c.row << "," << c.column;
    // All the replaced cells come back with a single undo.
    e.window->Undo();
    EXPECT_EQ(e.Text(), "[[a,b,c],[d,e,f],[g,h,i]]");
  }
}

TEST(MathInsertions, AGridPastedOutsideAMatrixBecomesANewMatrix) {
  EditorRun e;
  e.Type("2*");
  EXPECT_TRUE(e.window->PasteObject(Matrix(1, 2, "xy")));
  EXPECT_EQ(e.Text(), "2*[[x,y]]");
  // An empty reference is refused, which the return value reports.
  EXPECT_FALSE(e.window->PasteObject(LMORef()));
}

TEST(MathInsertions, ReadOnlyWindowsTakeNothing) {
  EditorRun e;
  e.Type("1");
  // The flag is set after the first digit is typed, because typing is blocked from here on as
  // well.
  e.window->SetReadOnly(true);
  e.window->InsertText(QVString("2"));
  e.window->InsertMathObject(TextRun("3"));
  e.window->InsertTextAround(QVString("("), QVString(")"));
  e.Type("4");
  e.Key(kMathKeyDelete);
  EXPECT_EQ(e.Text(), "1");
}

}  // namespace

/*
 * Checks the matrix, list, equation system and piecewise forms from several sides: linear text,
 * the map from a text index back to a cell, cursor movement, layout, drawing and cloning. A test
 * builds its form from short cell texts through the fixture's helpers. Tests of movement, boxes or
 * drawing call Place first, because boxes and cursor steps rest on a layout. Drawing goes to the
 * shared recording canvas, whose calls are picked out by kind and compared by order and
 * coordinates, so the order of strokes is part of what is checked.
 */
#include <gtest/gtest.h>

#include "mathobjects/two_d/bracketed_math_objects.h"
#include "mathobjects/math_text_stream.h"
#include "mathobjects/tests/math_test_helpers.h"

namespace {

using mathtest::MakeBox;
using mathtest::MakeRun;

class BracketedObjectTest : public mathtest::MathObjectTest {
 protected:
  // The texts fill the grid row by row, so there must be rows * columns of them: {"1","2","3","4"}
  // as 2 by 2 puts "3" in cell (1,0).
  static LMORef Grid(std::vector<const char*> texts, int rows, int columns) {
    std::vector<LMORef> cells;
    for (const char* t : texts) cells.push_back(MakeRun(t));
    return LMORef(new SMathInputArray(cells, static_cast<uint16_t>(rows), static_cast<uint16_t>(columns)));
  }
  // A piecewise form of (value, condition) rows.
  static LMORef PieceWise(std::vector<const char*> cells) {
    // Two texts make one row, so six texts give a 3 by 2 grid; the list has to hold whole pairs.
    return LMORef(new PieceWiseMathObject(Grid(cells, static_cast<int>(cells.size() / 2), 2)));
  }
  // The cast is unchecked, so this is only for holders that have a grid; the clone test looks for
  // a null GetArray before it casts.
  static MathInputArray* GridOf(const LMORef& holder) { return static_cast<MathInputArray*>(holder->GetArray()); }
};

TEST_F(BracketedObjectTest, TextsOfTheBracketedForms) {
  struct Case {
    LMORef object;
    const char* text;
  };
  // An empty condition in the last row turns that row's value into the otherwise branch: rows
  // (p,a), (q,b), (s,) nest to piecewise(a,p,piecewise(b,q,s)). If the last row has a condition,
  // the innermost call is closed with 1/0 instead.
  const Case cases[] = {
      {LMORef(new MatrixMathObject(Grid({"1", "2", "3", "4"}, 2, 2))), "[[1,2],[3,4]]"},
      {LMORef(new ListMathObject(MakeRun("1,2,3"))), "{1,2,3}"},
      {LMORef(new SimEqMathObject(Grid({"e1", "e2"}, 2, 1), MakeRun("x,y"))), "solve({e1,e2},{x,y})"},
      // The value stands in column 0, the condition in column 1.
      {PieceWise({"p", "a", "q", "b", "s", ""}), "piecewise(a,p,piecewise(b,q,s))"},
      {PieceWise({"p", "a", "q", "b", "s", "c"}), "piecewise(a,p,piecewise(b,q,piecewise(c,s,1/0)))"},
      {PieceWise({"p", "a", "q", ""}), "piecewise(a,p,q)"},
      // One case alone gets the missing-otherwise marker the kernel reads.
      {PieceWise({"p", "a"}), "piecewise(a,p,1/0)"},
  };
  for (const Case& k : cases) EXPECT_EQ(mathtest::Linear(k.object), k.text);
}

TEST_F(BracketedObjectTest, TheIndexMapOfAMatrixPointsIntoItsCells) {
  LMORef matrix(new MatrixMathObject(Grid({"1", "2", "3", "4"}, 2, 2)));
  // "[[1,2],[3,4]]": index 8 is the "3".
  MathPosition pos;
  PositionOfTextIndex(matrix, pos, 8, false);
  EXPECT_EQ(pos.object.Raw(), GridOf(matrix)->GetCell(1, 0).Raw());
  // Position 0 is the place before the digit, so the caret lands in front of the character that
  // the text index names.
  EXPECT_EQ(pos.index, 0);
}

TEST_F(BracketedObjectTest, EveryIndexOfABracketedGridMapsToAPlaceThatTakesTyping) {
  // "[[1,2],[3,4]]": a row's closing bracket stands for the end of its last
  // cell, the matrix's own for the end of the last row's; no index falls on
  // the grid itself, whose positions refuse every key (an error position
  // there left the caret where nothing could be typed).
  LMORef matrix(new MatrixMathObject(Grid({"1", "2", "3", "4"}, 2, 2)));
  MathInputArray* grid = GridOf(matrix);
  struct Case {
    int16_t index;
    int row, column, at;
  };
  // Counting from 0, index 5 is the first row's closing bracket and maps behind the "2" in cell
  // (0,1). Index 11 closes the second row and 12 the matrix; both map behind the "4" in cell
  // (1,1).
  const Case cases[] = {{5, 0, 1, 1}, {11, 1, 1, 1}, {12, 1, 1, 1}};
  for (const Case& c : cases) {
    MathPosition pos;
    PositionOfTextIndex(matrix, pos, c.index, false);
    EXPECT_EQ(pos.object.Raw(), grid->GetCell(static_cast<int16_t>(c.row), static_cast<int16_t>(c.column)).Raw())
        << c.index;
    EXPECT_EQ(pos.index, c.at) << c.index;
  }
  // The piecewise form adds a harder case: its last condition is empty and leaves no text of its
  // own, and its text order swaps the two columns.
  const LMORef forms[] = {matrix, PieceWise({"p", "a", "q", "b", "s", ""})};
  for (const LMORef& form : forms) {
    QVString text;
    form->GetLinearText(text);
    // The bound is inclusive because a caret can also stand behind the last character: the matrix
    // text has 13 characters, so indexes 0 to 13 are tried.
    for (int16_t i = 0; i <= text.CharCount(); ++i) {
      MathPosition pos;
      PositionOfTextIndex(form, pos, i, false);
      EXPECT_NE(pos.object->GetKind(), kLmoKindGrid) << text.Text() << " " << i;
    }
  }
}

TEST_F(BracketedObjectTest, MatricesAreEnteredThroughTheFirstRow) {
  LMORef matrix(new MatrixMathObject(Grid({"ab", "cd", "ef", "gh"}, 2, 2)));
  Place(matrix);
  // On the form itself, position 0 is in front of it and 1 behind it. Moving left from behind
  // enters the end of "cd" in the first row, although "gh" is the last cell of the text.
  MathPosition pos(matrix, 1);
  EXPECT_EQ(matrix->MoveCursor(pos, kMoveLeft, true), kMoved);
  EXPECT_EQ(pos, MathPosition(GridOf(matrix)->GetCell(0, 1), 2));
  pos = MathPosition(matrix, 0);
  EXPECT_EQ(matrix->MoveCursor(pos, kMoveRight, true), kMoved);
  EXPECT_EQ(pos, MathPosition(GridOf(matrix)->GetCell(0, 0), 0));
  // Out of the last cell of a row: after the matrix.
  pos = MathPosition(GridOf(matrix)->GetCell(1, 1), 2);
  EXPECT_EQ(matrix->MoveCursor(pos, kMoveRight, true), kMoved);
  EXPECT_EQ(pos, MathPosition(matrix, 1));
}

TEST_F(BracketedObjectTest, MatrixBracketsAndTheirMargins) {
  LMORef matrix(new MatrixMathObject(Grid({"1", "2", "3", "4"}, 2, 2)));
  Place(matrix, 10, 10);
  MathInputArray* grid = GridOf(matrix);
  // The grid is inset by 11 pixels from the left, which leaves room for the bracket, but by only 1
  // from the top.
  EXPECT_EQ(grid->Box.left, 10 + 1 + 10);
  EXPECT_EQ(grid->Box.top, 10 + 1);
  // Baselines are measured upwards from the bottom edge, so the one-pixel margin below the grid
  // raises the matrix's value by one.
  EXPECT_EQ(matrix->GetBaseline(), grid->GetBaseline() + 1);
  matrix->Draw(canvas_, 0);
  // The strokes are placed relative to the draw rectangle, which is asked for separately from Box;
  // the expected coordinates below start from its edges.
  const QVRect r = static_cast<TwoDMathObject*>(matrix.Get())->GetDrawRect();
  const std::vector<mathtest::DrawCall> lines = canvas_->Of("segment");
  // Each bracket takes three segments, the left one first: 0 to 2 are the left serif, stem and
  // serif, 3 to 5 the right ones. The stems are therefore 1 and 4.
  ASSERT_EQ(lines.size(), 6u);
  // Left: top serif, stem at pen width 2, bottom serif.
  EXPECT_EQ(lines[0].a, r.left + 7);
  EXPECT_EQ(lines[0].b, r.top + 7);
  EXPECT_EQ(lines[1].a, r.left + 3);
  // For a segment, count holds the pen width: 2 for the stem, and 1 again for the serif that
  // follows.
  EXPECT_EQ(lines[1].count, 2);
  EXPECT_EQ(lines[1].d, r.bottom - 8);
  EXPECT_EQ(lines[2].count, 1);
  EXPECT_EQ(lines[4].a, r.right - 4);
  EXPECT_EQ(lines[5].c, r.right - 7);
  // The pen width belongs to the canvas and outlives the call, so drawing must put it back to 1 or
  // later strokes would come out thick.
  EXPECT_EQ(canvas_->LineWidth, 1);
  canvas_->calls.clear();
  // With 1 as the second argument neither brackets nor cells record a call. The earlier calls were
  // cleared so that only this draw is judged.
  matrix->Draw(canvas_, 1);
  EXPECT_TRUE(canvas_->calls.empty());
}

TEST_F(BracketedObjectTest, BracesHaveATipOnlyWhenTall) {
  struct Case {
    int height;  // b - t
    int direction;
    size_t points;
  };
  // Heights 11 and 12 lie on either side of the switch from four to six points; the last case
  // draws a tall closing brace with direction -1.
  for (const Case& k : {Case{11, 1, 4}, Case{12, 1, 6}, Case{30, -1, 6}}) {
    canvas_->calls.clear();
    DrawBrace(canvas_, QVRect(20, 20, 25, static_cast<int16_t>(20 + k.height)), k.direction);
    const std::vector<mathtest::DrawCall> points = canvas_->Of("point");
    ASSERT_EQ(points.size(), k.points) << k.height;
    // The halving rounds down: height 11 gives (20 + 31) / 2 = 25, height 12 gives 26.
    const int m = (20 + 20 + k.height) / 2;
    // An opening brace is measured from its left edge at 20, a closing one from its right edge at
    // 25. Adding the direction then steps inwards in both cases.
    const int x0 = k.direction > 0 ? 20 : 25;
    if (k.points == 4) {
      // Small: the inner pixels lie on the middle row only.
      for (const mathtest::DrawCall& p : points) EXPECT_EQ(p.b, m);
      // A small brace leaves out the outermost pixel: its first point is already one step in, at
      // 21 for the opening brace.
      EXPECT_EQ(points[0].a, x0 + k.direction);
    } else {
      // A tall brace begins with the tip on the edge itself and then steps in: 25, then 24 for the
      // closing brace.
      EXPECT_EQ(points[0].a, x0);
      EXPECT_EQ(points[0].b, m);
      EXPECT_EQ(points[1].a, x0 + k.direction);
    }
    const std::vector<mathtest::DrawCall> lines = canvas_->Of("segment");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].count, 2);
    // The upper arm ends two pixels below the top of 20, which leaves row 21 for the hook.
    EXPECT_EQ(lines[0].d, 22);
    EXPECT_EQ(lines[2].count, 1);
    EXPECT_EQ(lines[2].b, 21);
    // The sign matters: hooks are drawn outwards from the arm, so the closing brace's hook runs
    // from right to left and the difference is -2.
    EXPECT_EQ(lines[2].c - lines[2].a, 2 * k.direction);
  }
  // A tall opening brace: tip at l and l + 1, arms at l + 2, hooks from l + 3 to l + 5.
  canvas_->calls.clear();
  DrawBrace(canvas_, QVRect(40, 20, 45, 60), 1);
  const std::vector<mathtest::DrawCall> lines = canvas_->Of("segment");
  EXPECT_EQ(lines[0].a, 42);
  EXPECT_EQ(lines[2].a, 43);
  EXPECT_EQ(lines[2].c, 45);
}

TEST_F(BracketedObjectTest, ASystemsBoxFollowsTheTallerPart) {
  struct Case {
    int variablesHeight, extraBelowGrid;
  };
  // The variables begin 22 above the grid's bottom, so they reach height - 22 below it, and the
  // system keeps at least 3 there. Height 20 would give -2 and falls back to 3, 25 gives exactly
  // 3, and 40 gives 18.
  for (const Case& k : {Case{20, 3}, Case{25, 3}, Case{40, 40 - 22}}) {
    LMORef equations = Grid({"e1", "e2"}, 2, 1);
    LMORef variables = MakeBox(30, k.variablesHeight, 5, "");
    LMORef system(new SimEqMathObject(equations, variables));
    Place(system, 10, 10);
    EXPECT_EQ(system->Box.bottom - equations->Box.bottom, k.extraBelowGrid) << k.variablesHeight;
    if (k.variablesHeight > 25) {
      EXPECT_EQ(system->Box.bottom, variables->Box.bottom);
    }
    EXPECT_EQ(equations->Box.left, 10 + 1 + 8);
    EXPECT_EQ(variables->Box.left, equations->Box.right + 8);
    EXPECT_EQ(variables->Box.top, equations->Box.bottom - 22);
    // Whatever is added below the grid also lifts the baseline: with variables 40 high the
    // system's baseline is the grid's plus 18.
    EXPECT_EQ(system->GetBaseline(), equations->GetBaseline() + std::max(k.variablesHeight - 22, 3));
  }
  // Cursor: equations first, then the variables.
  LMORef equations = Grid({"e1"}, 1, 1);
  LMORef variables = MakeRun("x");
  LMORef system(new SimEqMathObject(equations, variables));
  Place(system);
  MathPosition pos(system, 1);
  EXPECT_EQ(system->MoveCursor(pos, kMoveLeft, true), kMoved);
  EXPECT_EQ(pos, MathPosition(variables, 1));
  pos = MathPosition(variables, 0);
  EXPECT_EQ(system->MoveCursor(pos, kMoveLeft, true), kMoved);
  // Going left out of the variables lands on the grid's own right boundary, not in a cell; a
  // further move is needed to enter the equations.
  EXPECT_EQ(pos, MathPosition(equations, 1));
  // The way right is shorter: from the end of "e1" one move goes straight to the start of the
  // variables, without a stop on the grid.
  pos = MathPosition(GridOf(system)->GetCell(0, 0), 2);
  EXPECT_EQ(system->MoveCursor(pos, kMoveRight, true), kMoved);
  EXPECT_EQ(pos, MathPosition(variables, 0));
}

TEST_F(BracketedObjectTest, APiecewiseFormIsLeftFromItsOuterCells) {
  LMORef pw = PieceWise({"p", "a", "q", "b"});
  Place(pw);
  MathInputArray* grid = GridOf(pw);
  // The form has two outer exits: the start of the first value leads to position 0, the end of the
  // last condition to position 1.
  MathPosition pos(grid->GetCell(0, 0), 0);
  EXPECT_EQ(pw->MoveCursor(pos, kMoveLeft, true), kMoved);
  EXPECT_EQ(pos, MathPosition(pw, 0));
  pos = MathPosition(grid->GetCell(1, 1), 1);
  EXPECT_EQ(pw->MoveCursor(pos, kMoveRight, true), kMoved);
  EXPECT_EQ(pos, MathPosition(pw, 1));
  // From a value to its condition, and between the rows.
  pos = MathPosition(grid->GetCell(0, 0), 1);
  EXPECT_EQ(pw->MoveCursor(pos, kMoveRight, true), kMoved);
  EXPECT_EQ(pos.object.Raw(), grid->GetCell(0, 1).Raw());
  // Moving down keeps the column, so the first condition leads to the second one and not to the
  // value at the start of the next row.
  EXPECT_EQ(pw->MoveCursor(pos, kMoveDown, false), kMoved);
  EXPECT_EQ(pos.object.Raw(), grid->GetCell(1, 1).Raw());
  EXPECT_EQ(pw->MoveCursor(pos, kMoveDown, false), kAtEdge);
  // Entering: the first row's first or last cell.
  pos = MathPosition(pw, 0);
  EXPECT_EQ(pw->MoveCursor(pos, kMoveRight, true), kMoved);
  EXPECT_EQ(pos, MathPosition(grid->GetCell(0, 0), 0));
  pos = MathPosition(pw, 1);
  EXPECT_EQ(pw->MoveCursor(pos, kMoveLeft, true), kMoved);
  EXPECT_EQ(pos, MathPosition(grid->GetCell(0, 1), 1));
  pos = MathPosition(pw, 1);
  // With false as the last argument the cursor does not enter the form; it steps over it from
  // position 1 to position 0.
  EXPECT_EQ(pw->MoveCursor(pos, kMoveLeft, false), kMoved);
  EXPECT_EQ(pos, MathPosition(pw, 0));
}

TEST_F(BracketedObjectTest, APiecewiseFormDrawsCommasAndOneBrace) {
  LMORef pw = PieceWise({"p", "a", "q", "b"});
  Place(pw, 10, 10);
  pw->Draw(canvas_, 0);
  MathInputArray* grid = GridOf(pw);
  // The counter doubles as the row number, so the commas must be drawn from the top row down for
  // each to be compared with its own value cell.
  int commas = 0;
  for (const mathtest::DrawCall& t : canvas_->Of("text")) {
    if (t.text != ",") continue;
    LMORef value = grid->GetCell(static_cast<int16_t>(commas), 0);
    EXPECT_EQ(t.a, value->Box.right);
    // Top plus height minus baseline is the row of the value's baseline, and the comma's text
    // starts 16 above it. The comma thus follows the value's baseline, not the top of its box.
    EXPECT_EQ(t.b, value->Box.top + value->Height() - value->GetBaseline() - 16);
    ++commas;
  }
  EXPECT_EQ(commas, 2);
  // One opening brace: its tip on the left edge + 2; no closing bracket.
  const QVRect r = static_cast<TwoDMathObject*>(pw.Get())->GetDrawRect();
  const std::vector<mathtest::DrawCall> points = canvas_->Of("point");
  // Six points and four segments are exactly one tall brace; a closing one would double both
  // numbers.
  ASSERT_EQ(points.size(), 6u);
  EXPECT_EQ(points[0].a, r.left + 2);
  EXPECT_EQ(canvas_->Of("segment").size(), 4u);
}

TEST_F(BracketedObjectTest, ListsDrawTwoBraces) {
  LMORef list(new ListMathObject(MakeBox(30, 30, 5, "")));
  Place(list, 10, 10);
  // The braces leave the baseline alone: the list reports the 5 of the box it holds.
  EXPECT_EQ(list->GetBaseline(), 5);
  list->Draw(canvas_, 0);
  const QVRect r = static_cast<TwoDMathObject*>(list.Get())->GetDrawRect();
  const std::vector<mathtest::DrawCall> points = canvas_->Of("point");
  // Two tall braces give six points each, so point 6 is the first of the closing brace, its tip.
  ASSERT_EQ(points.size(), 12u);
  EXPECT_EQ(points[0].a, r.left + 2);
  EXPECT_EQ(points[6].a, r.right - 2);
}

TEST_F(BracketedObjectTest, ClonesAreDeepAndOfTheSameKind) {
  const LMORef objects[] = {LMORef(new MatrixMathObject(Grid({"1"}, 1, 1))), LMORef(new ListMathObject(MakeRun("1"))),
                            PieceWise({"p", "a"}), LMORef(new SimEqMathObject(Grid({"e"}, 1, 1), MakeRun("x")))};
  for (const LMORef& o : objects) {
    // The original is styled before it is cloned, so a clone that carried the style along would
    // show up in Styled.
    o->SetStyle(0x07E0, QVString(), 0);
    LMORef copy(o->Clone());
    EXPECT_EQ(copy->GetKind(), o->GetKind());
    EXPECT_EQ(copy->Styled, 0);
    EXPECT_EQ(mathtest::Linear(copy), mathtest::Linear(o));
    // The objects include a list around a plain run, so the cell checks run only for a form that
    // reports a grid.
    if (o->GetArray() != nullptr) {
      EXPECT_NE(copy->GetArray(), o->GetArray());
      // The style must be missing from the copied cells too, not just from the form that holds
      // them.
      EXPECT_EQ(static_cast<MathInputArray*>(copy->GetArray())->GetCell(0, 0)->Styled, 0);
    }
  }
}

}  // namespace

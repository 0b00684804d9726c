/*
 * Template commands are applied to small trees, and the resulting tree, caret and selection are
 * checked. Editing carries that state: Apply makes the template for a command and lets
 * ApplyMathTemplate change the state in place, after which a marker typed at the caret shows where
 * it landed. The fixture's builders supply the starting points: an empty line, a run with a
 * selection, or a matrix with the caret inside. A command either inserts a new object, wraps the
 * selection, or enlarges a grid that already encloses the caret.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mathobjects/two_d/bracketed_math_objects.h"
#include "mathobjects/two_d/math_templates.h"
#include "mathobjects/tests/math_test_helpers.h"
#include "mathobjects/two_d/unary_math_object.h"

namespace {

using mathtest::Linear;
using mathtest::MakeRun;

// An editor's tree, caret and selection, to which templates are applied in
// the editor's calling order.
struct Editing {
  // Apply may put a different object here, so tests read the root again afterwards and do not rely
  // on references taken earlier.
  LMORef root;
  MathPosition caret;
  MathRange selection;
  uint8_t caretShown = 0;
  uint8_t selectionShown = 0;
  // Set by ApplyMathTemplate to tell whether the selection became the argument of the template.
  bool usedSelection = false;

  // False has two meanings: the command has no template, or the template found neither a caret nor
  // a selection to work on.
  bool Apply(uint16_t command) {
    std::unique_ptr<MathObjectTemplate> t = MakeMathTemplate(command);
    if (t == nullptr) return false;
    return ApplyMathTemplate(*t, root, caret, caretShown, selection, selectionShown, &usedSelection);
  }
  // The linear text with a marker typed at the caret.
  std::string TextWithMarkAtCaret() {
    // This changes the tree and moves the caret, so it belongs after all other checks. The root is
    // assigned again because an insertion may return another object.
    root = root->InsertText(caret, "Q");
    return Linear(root);
  }
};

class TemplateTest : public mathtest::MathObjectTest {
 protected:
  // Texts fill the grid row by row, so there must be rows times columns of them. The result is the
  // bare array, which a matrix, system or piecewise object then takes as its content.
  static LMORef Grid(std::vector<const char*> texts, int rows, int columns) {
    std::vector<LMORef> cells;
    for (const char* t : texts) cells.push_back(MakeRun(t));
    return LMORef(new SMathInputArray(cells, static_cast<uint16_t>(rows), static_cast<uint16_t>(columns)));
  }
  // The holder must be an object with a grid, since the cast is unchecked. Fetch the grid again
  // after Apply, because the root may have been replaced.
  static MathInputArray* GridOf(const LMORef& holder) { return static_cast<MathInputArray*>(holder->GetArray()); }
  // An editor with the caret at the start of an empty line.
  static Editing EmptyLine() {
    Editing e;
    e.root = MakeRun("");
    e.caret = MathPosition(e.root, 0);
    e.caretShown = 1;
    return e;
  }
  // An editor whose content is a run of text with from..to selected.
  static Editing WithSelection(const char* text, int from, int to) {
    Editing e;
    e.root = MakeRun(text);
    e.selection = MathRange(e.root, static_cast<int16_t>(from), static_cast<int16_t>(to));
    e.selectionShown = 1;
    // The caret stands at the start of the selection, as both are shown together.
    e.caret = MathPosition(e.root, static_cast<uint16_t>(from));
    e.caretShown = 1;
    return e;
  }
  // An editor whose content is a 3 x 3 matrix with the caret in cell (1, 1).
  static Editing InMatrix() {
    Editing e;
    e.root = LMORef(new MatrixMathObject(Grid({"a", "b", "c", "d", "e", "f", "g", "h", "i"}, 3, 3)));
    // Cell (1, 1) holds "e", and index 1 is the place after it.
    e.caret = MathPosition(GridOf(e.root)->GetCell(1, 1), 1);
    e.caretShown = 1;
    return e;
  }
};

TEST_F(TemplateTest, WithoutASelectionTheCaretLandsInTheNamedBox) {
  // Q marks the box where the caret landed.
  struct Case {
    uint16_t command;
    const char* text;
  };
  // Commas separate the boxes, so the empty places before Q show which ones were passed over. In "
  // lim(,Q,)" the caret is in the second of three boxes, while " log(Q,)" has it in the first.
  const Case cases[] = {
      {kTemplateExp, "\xEE\x02^(Q)"},
      {kTemplateDivide, "((Q)/())"},
      {kTemplateDerivative, " diff(,Q)"},
      {kTemplateIntegral, "\xEE\x53(Q)"},
      {kTemplateLimit, " lim(,Q,)"},
      {kTemplateParentheses, "(Q)"},
      {kTemplateAbs, " abs(Q)"},
      {kTemplatePower, "^(Q)"},
      {kTemplatePower2, "^(Q)"},
      {kTemplateProduct, "\xEE\x52(,Q,,)"},
      {kTemplateRoot, "(()^(1/(Q)))"},
      {kTemplateSquareRoot, "\xEE\x50(Q)"},
      {kTemplateSum, "\xEE\x51(,Q,,)"},
      {kTemplateLog, " log(Q,)"},
      {kTemplateList, "{Q}"},
      {kTemplateFourier, " fourier(,Q,)"},
      {kTemplateInvFourier, " invfourier(,Q,)"},
      {kTemplateLaplace, " laplace(,Q,)"},
      {kTemplateInvLaplace, " invlaplace(,Q,)"},
      {kTemplateHeaviside, " heaviside(Q)"},
      {kTemplateDelta, " delta(Q)"},
      {kTemplateDeltaDeriv, " delta(,Q)"},
      {kTemplateGamma, " gamma(Q)"},
      {kTemplateNthDerivative, "diff(,Q,1)"},
      {kTemplateDms, " dms(Q,0,0)"},
      {kTemplateMatrix2x2, "[[Q,],[,]]"},
      {kTemplateMatrix2x1, "[[Q],[]]"},
      {kTemplateMatrix1x2, "[[Q,]]"},
      {kTemplateSimEq, "solve({Q,},{})"},
      {kTemplatePieceWise, "piecewise(,Q,)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    // Each command gets a fresh line, because the previous one left its template and the marker in
    // the tree.
    Editing e = EmptyLine();
    ASSERT_TRUE(e.Apply(c.command));
    EXPECT_EQ(e.caretShown, 1);
    EXPECT_EQ(e.selectionShown, 0);
    EXPECT_FALSE(e.usedSelection);
    EXPECT_EQ(e.TextWithMarkAtCaret(), c.text);
  }
}

TEST_F(TemplateTest, OnlyTheTableIdsMakeTemplates) {
  int made = 0;
  for (uint16_t id = 3850; id <= 3930; ++id) made += MakeMathTemplate(id) != nullptr ? 1 : 0;
  // 3862-3880 and 3890-3899, and 3918.
  EXPECT_EQ(made, 19 + 10 + 1);
  // The count alone would miss a range that moved by one id, so the neighbours just after 3880 and
  // just before 3918 are tried as well.
  EXPECT_EQ(MakeMathTemplate(3881), nullptr);
  EXPECT_EQ(MakeMathTemplate(3917), nullptr);
}

TEST_F(TemplateTest, NothingHappensWithoutCaretOrSelection) {
  Editing e = EmptyLine();
  // EmptyLine leaves the selection hidden, so with the caret hidden too there is no place for the
  // fraction, and the root must stay empty.
  e.caretShown = 0;
  EXPECT_FALSE(e.Apply(kTemplateDivide));
  EXPECT_EQ(e.root->Length, 0);
}

TEST_F(TemplateTest, TheFractionTakesTheSelectionIntoItsNumerator) {
  // Index 2 to 3 selects "b". The run is split around it, and "a+" and "c" stay outside the
  // fraction.
  Editing e = WithSelection("a+bc", 2, 3);
  ASSERT_TRUE(e.Apply(kTemplateDivide));
  EXPECT_TRUE(e.usedSelection);
  EXPECT_EQ(e.selectionShown, 0);
  // The caret waits in the denominator.
  EXPECT_EQ(e.TextWithMarkAtCaret(), "a+((b)/(Q))c");
}

TEST_F(TemplateTest, ASelectedTwoDObjectIsWrappedAsACopy) {
  // The whole content is a fraction: the square root takes a private copy.
  LMORef fraction = LMORef(new DivideMathObject(MakeRun("1"), MakeRun("2")));
  Editing e;
  e.root = fraction;
  // A two-dimensional object has position 0 before it and 1 after it, so this range selects the
  // fraction as a whole.
  e.selection = MathRange(fraction, 0, 1);
  e.selectionShown = 1;
  e.caret = MathPosition(fraction, 0);
  e.caretShown = 1;
  ASSERT_TRUE(e.Apply(kTemplateSquareRoot));
  ASSERT_EQ(e.root->GetKind(), kLmoKindSquareRoot);
  EXPECT_NE(static_cast<SquareRootMathObject*>(e.root.Get())->Child.Raw(), fraction.Raw());
  EXPECT_EQ(Linear(e.root), "\xEE\x50(((1)/(2)))");
  // The caret ends up before the wrapped fraction, inside the root, not in its numerator.
  EXPECT_EQ(e.caret.object->GetKind(), kLmoKindDivide);
  EXPECT_EQ(e.caret.index, 0);
}

TEST_F(TemplateTest, TheExponentialIsARowOfTwoObjects) {
  Editing e = WithSelection("x", 0, 1);
  ASSERT_TRUE(e.Apply(kTemplateExp));
  ASSERT_EQ(e.root->GetKind(), kLmoKindRow);
  auto* row = mathtest::AsRow(e.root);
  // A power object holds only the exponent, and its base is whatever stands to its left. The
  // exponential therefore needs a separate run for the base.
  ASSERT_EQ(row->Count(), 2);
  EXPECT_EQ(row->Elements[0]->GetKind(), kLmoKindString);
  EXPECT_EQ(mathtest::AsRun(row->Elements[0])->Text.Text(), std::string("\xEE\x02"));
  ASSERT_EQ(row->Elements[1]->GetKind(), kLmoKindPower);
  // The caret stands in the exponent, at the start of the argument.
  EXPECT_EQ(e.caret.object.Raw(), static_cast<PowerMathObject*>(row->Elements[1].Get())->Child.Raw());
  EXPECT_EQ(e.caret.index, 0);
  EXPECT_EQ(Linear(e.root), "\xEE\x02^(x)");
}

TEST_F(TemplateTest, APowerOnSelectedCellsWrapsTheFirstCellOnly) {
  Editing e;
  e.root = LMORef(new MatrixMathObject(Grid({"a", "b", "c", "d"}, 2, 2)));
  MathInputArray* grid = GridOf(e.root);
  // A block of cells selected from cell (0, 0) to cell (1, 1).
  MathPosition anchor(grid->GetCell(0, 0), 0);
  MathPosition active(grid->GetCell(1, 1), 1);
  // Ends in different cells cannot form a range within one run, so the selection becomes a
  // subarray object.
  e.root->SelectRange(anchor, active, e.selection);
  ASSERT_EQ(e.selection.object->GetKind(), kLmoKindSubarray);
  e.selectionShown = 1;
  e.caret = anchor;
  e.caretShown = 1;
  ASSERT_TRUE(e.Apply(kTemplatePower));
  EXPECT_EQ(Linear(e.root), "[[^(a),b],[c,d]]");
  // The caret stands inside the new exponent, before the "a" that was taken in. The other three
  // cells keep their plain text.
  EXPECT_EQ(e.TextWithMarkAtCaret(), "[[^(Qa),b],[c,d]]");
}

TEST_F(TemplateTest, MatrixCommandsInsideAMatrixGrowIt) {
  struct Case {
    uint16_t command;
    int rows, columns, caretRow, caretColumn;
  };
  // Starting from 3 x 3, the 2 x 1 command adds a row and the caret goes to its first cell, (3,
  // 0). The 1 x 2 command adds a column, with the caret at its top, (0, 3). The 2 x 2 command adds
  // both and puts the caret at the top of the new column.
  const Case cases[] = {
      {kTemplateMatrix2x1, 4, 3, 3, 0},
      {kTemplateMatrix1x2, 3, 4, 0, 3},
      {kTemplateMatrix2x2, 4, 4, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    Editing e = InMatrix();
    ASSERT_TRUE(e.Apply(c.command));
    ASSERT_EQ(e.root->GetKind(), kLmoKindMatrix);
    MathInputArray* grid = GridOf(e.root);
    ASSERT_EQ(grid->Rows, c.rows);
    ASSERT_EQ(grid->Columns, c.columns);
    // The old cells are copied, the new ones empty.
    EXPECT_EQ(mathtest::AsRun(grid->GetCell(0, 0))->Text.Text(), std::string("a"));
    EXPECT_EQ(mathtest::AsRun(grid->GetCell(2, 2))->Text.Text(), std::string("i"));
    // The bottom right cell is new in each case, whether a row, a column or both were added.
    EXPECT_EQ(grid->GetCell(static_cast<int16_t>(c.rows - 1), static_cast<int16_t>(c.columns - 1))->Length, 0);
    EXPECT_EQ(e.caret.object.Raw(),
              grid->GetCell(static_cast<int16_t>(c.caretRow), static_cast<int16_t>(c.caretColumn)).Raw());
    EXPECT_EQ(e.caret.index, 0);
    EXPECT_EQ(e.caretShown, 1);
    EXPECT_EQ(e.selectionShown, 0);
  }
}

TEST_F(TemplateTest, AMatrixCommandInASystemAddsAnEquation) {
  // A system has a single column of equations, so even the 2 x 2 command adds just one row.
  for (uint16_t command : {kTemplateMatrix2x1, kTemplateSimEq, kTemplateMatrix2x2}) {
    SCOPED_TRACE(command);
    Editing e;
    // Joining "2+" in front makes the root a row with the system as element 1. This checks that
    // the grown system is put back in its place inside the row.
    e.root = JoinMathObjects(MakeRun("2+"), LMORef(new SimEqMathObject(Grid({"x=1", "y=2"}, 2, 1), MakeRun("x,y"))),
                             nullptr);
    auto* system = static_cast<SimEqMathObject*>(mathtest::AsRow(e.root)->Elements[1].Get());
    e.caret = MathPosition(GridOf(LMORef(system))->GetCell(1, 0), 2);
    e.caretShown = 1;
    ASSERT_TRUE(e.Apply(command));
    ASSERT_EQ(e.root->GetKind(), kLmoKindRow);
    LMORef grown = mathtest::AsRow(e.root)->Elements[1];
    ASSERT_EQ(grown->GetKind(), kLmoKindSimEq);
    // The variables row is kept.
    EXPECT_EQ(Linear(static_cast<SimEqMathObject*>(grown.Get())->Second), "x,y");
    EXPECT_EQ(GridOf(grown)->Rows, 3);
    EXPECT_EQ(e.caret.object.Raw(), GridOf(grown)->GetCell(2, 0).Raw());
    EXPECT_EQ(e.TextWithMarkAtCaret(), "2+solve({x=1,y=2,Q},{x,y})");
  }
}

TEST_F(TemplateTest, APiecewiseCommandInAPiecewiseFormAddsACase) {
  Editing e;
  e.root = LMORef(new PieceWiseMathObject(Grid({"p", "a", "q", "b"}, 2, 2)));
  // Each row of the grid is one case with two cells. The caret starts in the first row, yet the
  // new case is added at the end and the caret goes to its first cell.
  e.caret = MathPosition(GridOf(e.root)->GetCell(0, 1), 0);
  e.caretShown = 1;
  ASSERT_TRUE(e.Apply(kTemplatePieceWise));
  ASSERT_EQ(e.root->GetKind(), kLmoKindPieceWise);
  EXPECT_EQ(GridOf(e.root)->Rows, 3);
  EXPECT_EQ(GridOf(e.root)->Columns, 2);
  EXPECT_EQ(e.caret.object.Raw(), GridOf(e.root)->GetCell(2, 0).Raw());
}

TEST_F(TemplateTest, OutsideAnyMatrixTheMatrixCommandWrapsTheSelection) {
  // The selected "x" is not inside a grid, so a new matrix is created, unlike in the tests above
  // where an existing one grows.
  Editing e = WithSelection("1+x", 2, 3);
  ASSERT_TRUE(e.Apply(kTemplateMatrix2x2));
  EXPECT_EQ(Linear(e.root), "1+[[x,],[,]]");
  // The caret at the start of the first cell, which holds the argument.
  EXPECT_EQ(e.TextWithMarkAtCaret(), "1+[[Qx,],[,]]");
}

TEST_F(TemplateTest, GrowingANestedMatrixGrowsTheOutermost) {
  // A matrix in a cell of a matrix: the command acts on the outer one.
  LMORef inner(new MatrixMathObject(Grid({"1", "2"}, 1, 2)));
  std::vector<LMORef> cells{inner, MakeRun("b")};
  Editing e;
  e.root = LMORef(new MatrixMathObject(LMORef(new SMathInputArray(cells, 1, 2))));
  // The caret is in the cell of the inner matrix that holds "2". The inner matrix must stay 1 x 2
  // while the outer one grows from 1 x 2 to 2 x 2.
  e.caret = MathPosition(GridOf(inner)->GetCell(0, 1), 0);
  e.caretShown = 1;
  ASSERT_TRUE(e.Apply(kTemplateMatrix2x1));
  EXPECT_EQ(GridOf(e.root)->Rows, 2);
  EXPECT_EQ(GridOf(e.root)->Columns, 2);
  EXPECT_EQ(Linear(e.root), "[[[[1,2]],b],[,]]");
}

}  // namespace

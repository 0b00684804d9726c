/*
 * Builds a math object around the current selection, or around an empty box, and inserts it at the
 * caret. MakeMathTemplate picks the template for a command, and ApplyMathTemplate then drives it
 * in a fixed order: PrepareSelection adjusts what is selected, SetArgument hands over a copy of
 * the selection if there is one, and Create builds the object and names the new caret position.
 * The one-argument templates differ mainly in MakeObject, while the fraction keeps two boxes of
 * its own. The grid templates also grow an existing matrix, equation system or piecewise object by
 * rebuilding it larger, with CaretCell carrying the caret's cell from MakeObject to Create.
 */
#include "mathobjects/two_d/math_templates.h"

#include <algorithm>

#include "mathobjects/two_d/big_operator_math_objects.h"
#include "mathobjects/two_d/binary_math_object.h"
#include "mathobjects/two_d/bracketed_math_objects.h"
#include "mathobjects/compound_math_object.h"
#include "mathobjects/two_d/limit_angle_math_objects.h"
#include "mathobjects/lmo_functionals.h"
#include "mathobjects/math_dispatch.h"
#include "mathobjects/two_d/math_input_array.h"
#include "mathobjects/two_d/nth_derivative_math_object.h"
#include "mathobjects/two_d/special_function_math_objects.h"
#include "mathobjects/string_math_object.h"
#include "mathobjects/two_d/transform_math_objects.h"
#include "mathobjects/two_d/unary_math_object.h"

namespace {

// A new empty box.
LMORef NewBox() { return LMORef(new StringMathObject(QVString())); }

bool IsGridKind(const LMORef& ref) {
  const uint8_t kind = ref->GetKind();
  return kind == kLmoKindGrid || kind == kLmoKindSubarray;
}

// Works for a holder of a grid and for a grid itself, because a grid or block returns itself from
// GetArray. A null result passes through the cast as null, so callers that can meet an object
// without a grid test for it.
MathInputArray* GridOf(const LMORef& ref) { return static_cast<MathInputArray*>(ref->GetArray()); }

// A grid dimension grown by extra, kept within the grid's 16-bit counts.
uint16_t Grown(int32_t size, int32_t extra) { return static_cast<uint16_t>(std::clamp(size + extra, 1, 32767)); }

// A new rows x columns grid of empty boxes with argument in cell (0, 0).
LMORef GridAround(const LMORef& argument, uint16_t rows, uint16_t columns) {
  // Both sizes are raised to at least 1, so cell (0, 0) exists for the SetCell below even when 0
  // is passed.
  auto* grid = new SMathInputArray(static_cast<int16_t>(std::max<uint16_t>(rows, 1)), std::max<uint16_t>(columns, 1));
  LMORef ref(grid);
  grid->SetCell(0, 0, argument);
  return ref;
}

// A selection of grid cells becomes the whole of the first cell, the caret at its start.
void NarrowToFirstCell(uint8_t selectionShown, MathRange& selection, MathPosition& caret) {
  // Leaves a selection of any other kind alone. Without a shown selection the range is not even
  // looked at.
  if (selectionShown == 0 || !IsGridKind(selection.object)) return;
  // For a block, (0, 0) counts from the block's own corner, so this is the first selected cell and
  // not necessarily the first cell of the grid.
  LMORef cell = GridOf(selection.object)->GetCell(0, 0);
  selection = MathRange(cell, 0, static_cast<int16_t>(cell->Length));
  caret = MathPosition(cell, 0);
}

}  // namespace

// ---- the one-argument templates ----

void UnaryTemplate::SetArgument(const LMORef& argument) {
  Argument.Assign(argument);
  // Set even when the argument has no content, so Create keeps the box it was given instead of
  // replacing it with a new one.
  HasArgument = 1;
}

// Builds the object and picks the caret in two steps: first the start of the argument, then
// CaretTarget if MakeObject set one through CaretBox. MakeObject therefore has to run before the
// caret is chosen. Selecting x and applying the derivative keeps x as the argument and puts the
// caret in the second box.
void UnaryTemplate::Create(LMORef& object, MathPosition& caret, uint8_t& /*caretShown*/, MathRange& /*selection*/,
                           uint8_t& selectionShown) {
  if (HasArgument == 0) Argument.Assign(NewBox());
  MakeObject(object, Argument);
  caret = MathPosition(Argument, 0);
  selectionShown = 0;
  if (CaretTarget.object.IsSet()) caret = CaretTarget;
}

// Keeps a block of cells from becoming the argument of a one-argument template: only the first
// cell's content is taken, and the other selected cells stay outside the range that is later
// deleted.
void UnaryTemplate::PrepareSelection(const LMORef& /*root*/, uint8_t& selectionShown, MathRange& selection,
                                     uint8_t& /*caretShown*/, MathPosition& caret) {
  NarrowToFirstCell(selectionShown, selection, caret);
}

// Returns a new empty box and records its start as the caret's destination. It is meant to be
// called from MakeObject, and the box has to go into the object being built, since the caret will
// point into it. A second call would override the first.
LMORef UnaryTemplate::CaretBox() {
  LMORef box = NewBox();
  CaretTarget = MathPosition(box, 0);
  return box;
}

namespace {

// Each template of the table: the object it builds around the argument and,
// where the caret goes elsewhere than the argument's start, the box it goes to.

class ExpTemplate : public UnaryTemplate {
 public:
  void MakeObject(LMORef& object, const LMORef& argument) override {
    // A row of two objects: the character e, then a power of the argument.
    object = JoinMathObjects(LMORef(new StringMathObject(QVString("\xEE\x02"))), LMORef(new PowerMathObject(argument)),
                             nullptr);
  }
};

class DerivativeTemplate : public UnaryTemplate {
 public:
  void MakeObject(LMORef& object, const LMORef& argument) override {
    object = LMORef(new DerivativeMathObject(argument, CaretBox()));
  }
};

// No CaretBox here, so the caret starts in the argument and the three other boxes stay empty.
class IntegralTemplate : public UnaryTemplate {
 public:
  void MakeObject(LMORef& object, const LMORef& argument) override {
    object = LMORef(new IntegralMathObject(argument, NewBox(), NewBox(), NewBox()));
  }
};

class LimitTemplate : public UnaryTemplate {
 public:
  void MakeObject(LMORef& object, const LMORef& argument) override {
    LMORef variable = CaretBox();
    object = LMORef(new LimitMathObject(argument, variable, NewBox()));
  }
};

class ParenthesesTemplate : public UnaryTemplate {
 public:
  void MakeObject(LMORef& object, const LMORef& argument) override {
    object = LMORef(new ParenthesesMathObject(argument));
  }
};

class AbsTemplate : public UnaryTemplate {
 public:
  void MakeObject(LMORef& object, const LMORef& argument) override { object = LMORef(new AbsMathObject(argument)); }
};

// Uses the same object as ExpTemplate, where it follows the character e. The argument is therefore
// the exponent, and the base is whatever stands before the inserted object.
class PowerTemplate : public UnaryTemplate {
 public:
  void MakeObject(LMORef& object, const LMORef& argument) override { object = LMORef(new PowerMathObject(argument)); }
};

class SumTemplate : public UnaryTemplate {
 public:
  void MakeObject(LMORef& object, const LMORef& argument) override {
    LMORef variable = CaretBox();
    object = LMORef(new SumMathObject(argument, variable, NewBox(), NewBox()));
  }
};

class ProductTemplate : public UnaryTemplate {
 public:
  void MakeObject(LMORef& object, const LMORef& argument) override {
    LMORef variable = CaretBox();
    object = LMORef(new ProductMathObject(argument, variable, NewBox(), NewBox()));
  }
};

class RootTemplate : public UnaryTemplate {
 public:
  void MakeObject(LMORef& object, const LMORef& argument) override {
    object = LMORef(new RootMathObject(argument, CaretBox()));
  }
};

class SquareRootTemplate : public UnaryTemplate {
 public:
  void MakeObject(LMORef& object, const LMORef& argument) override {
    object = LMORef(new SquareRootMathObject(argument));
  }
};

class LogTemplate : public UnaryTemplate {
 public:
  void MakeObject(LMORef& object, const LMORef& argument) override {
    object = LMORef(new LogMathObject(argument, CaretBox()));
  }
};

class ListTemplate : public UnaryTemplate {
 public:
  void MakeObject(LMORef& object, const LMORef& argument) override { object = LMORef(new ListMathObject(argument)); }
};

// The four transforms: expression, variable, result variable; the caret in the variable.
template <typename Transform>
class TransformTemplate : public UnaryTemplate {
 public:
  void MakeObject(LMORef& object, const LMORef& argument) override {
    LMORef variable = CaretBox();
    object = LMORef(new Transform(argument, variable, NewBox()));
  }
};
using FourierTemplate = TransformTemplate<FourierMathObject>;
using InvFourierTemplate = TransformTemplate<InvFourierMathObject>;
using LaplaceTemplate = TransformTemplate<LaplaceMathObject>;
using InvLaplaceTemplate = TransformTemplate<InvLaplaceMathObject>;

// Heaviside, delta and gamma: the function of the argument.
template <typename Function>
class FunctionTemplate : public UnaryTemplate {
 public:
  void MakeObject(LMORef& object, const LMORef& argument) override { object = LMORef(new Function(argument)); }
};
using HeavisideTemplate = FunctionTemplate<HeavisideMathObject>;
using DeltaTemplate = FunctionTemplate<DeltaMathObject>;
using GammaTemplate = FunctionTemplate<GammaMathObject>;

class DeltaDerivTemplate : public UnaryTemplate {
 public:
  void MakeObject(LMORef& object, const LMORef& argument) override {
    object = LMORef(new DeltaDerivMathObject(argument, CaretBox()));
  }
};

class NthDerivativeTemplate : public UnaryTemplate {
 public:
  void MakeObject(LMORef& object, const LMORef& argument) override {
    LMORef variable = CaretBox();
    object = LMORef(new NthDerivativeMathObject(argument, variable, NewBox()));
  }
};

// The argument fills the first of three boxes and the caret stays at its start, as no CaretBox is
// requested.
class DMSTemplate : public UnaryTemplate {
 public:
  void MakeObject(LMORef& object, const LMORef& argument) override {
    object = LMORef(new DMSMathObject(argument, NewBox(), NewBox()));
  }
};

}  // namespace

// ---- the fraction ----

DivideTemplate::DivideTemplate(uint8_t argumentInNumerator)
    : ArgumentInNumerator(argumentInNumerator), Numerator(NewBox()), Denominator(NewBox()) {}

// Replaces one of the two empty boxes made by the constructor; the other remains as the place for
// the caret.
void DivideTemplate::SetArgument(const LMORef& argument) {
  (ArgumentInNumerator != 0 ? Numerator : Denominator).Assign(argument);
  HasArgument = 1;
}

void DivideTemplate::Create(LMORef& object, MathPosition& caret, uint8_t& /*caretShown*/, MathRange& /*selection*/,
                            uint8_t& selectionShown) {
  object = LMORef(new DivideMathObject(Numerator, Denominator));
  // With an argument the caret goes to the other box, else to the argument's box.
  const bool numerator = (ArgumentInNumerator != 0) != (HasArgument != 0);
  // With ArgumentInNumerator = 1, a selected x becomes the numerator and the caret goes to the
  // denominator (1 != 1 is false). Without an argument the caret starts in the numerator (1 != 0
  // is true).
  caret = MathPosition(numerator ? Numerator : Denominator, 0);
  selectionShown = 0;
}

void DivideTemplate::PrepareSelection(const LMORef& /*root*/, uint8_t& selectionShown, MathRange& selection,
                                      uint8_t& /*caretShown*/, MathPosition& caret) {
  NarrowToFirstCell(selectionShown, selection, caret);
}

// ---- the grid templates ----

void MatrixTemplate::Create(LMORef& object, MathPosition& caret, uint8_t& caretShown, MathRange& selection,
                            uint8_t& selectionShown) {
  // MakeObject sets CaretCell only when it grows an existing object, so a value left from an
  // earlier call has to be cleared first.
  CaretCell = Cell{};
  UnaryTemplate::Create(object, caret, caretShown, selection, selectionShown);
  // Replaces the caret chosen by UnaryTemplate::Create. A grown grid holds clones of the old
  // cells, so a position in Argument would lie outside the new object. The row and column are
  // limited to the grid's last ones, which keeps GetCell within bounds.
  if (MathInputArray* grid = GridOf(object)) {
    const int16_t row = static_cast<int16_t>(std::min<int32_t>(CaretCell.row, grid->Rows - 1));
    const int16_t column = static_cast<int16_t>(std::min<int32_t>(CaretCell.column, grid->Columns - 1));
    caret = MathPosition(grid->GetCell(row, column), 0);
  }
  // PrepareSelection hides the caret when it selects a whole holder, so it has to be shown again
  // here.
  caretShown = 1;
  selectionShown = 0;
}

// Widens a selection or caret inside a grid cell to the whole object holding that grid.
// ApplyMathTemplate then takes its selection path, and MakeObject receives the holder and can grow
// it. With nested grids the outermost holder is taken. If no holder is found, the state stays as
// it was, and a selection becomes the first cell of a new grid.
void MatrixTemplate::PrepareSelection(const LMORef& root, uint8_t& selectionShown, MathRange& selection,
                                      uint8_t& caretShown, MathPosition& caret) {
  LinearMathObject* considered = nullptr;
  if (selectionShown != 0) {
    considered = selection.object.Object();
  } else if (caretShown != 0 && IsInsideMatrix(root.Get(), caret.object.Object())) {
    considered = caret.object.Object();
  }
  if (considered == nullptr) return;
  ArrayCell cell = FindArrayCell(root.Get(), considered);
  if (!cell.holder.IsSet()) return;
  selection = MathRange(cell.holder, 0, static_cast<int16_t>(cell.holder->Length));
  selectionShown = 1;
  caretShown = 0;
}

// Rebuilds the system with one more equation row, old cells cloned and the new ones empty, and
// passes on its second box. Two equations become three, with the caret in cell (2, 0). Without an
// equation grid the result is 1 x 1.
LMORef MatrixTemplate::GrowSimEq(const LMORef& simEq) {
  auto* system = static_cast<SimEqMathObject*>(simEq.Get());
  const MathInputArray* equations = GridOf(system->First);
  const uint16_t rows = Grown(equations != nullptr ? equations->Rows : 0, 1);
  const uint16_t columns = equations != nullptr ? equations->Columns : 1;
  CaretCell = Cell{static_cast<uint16_t>(rows - 1), 0};
  return LMORef(new SimEqMathObject(LMORef(new SMathInputArray(equations, rows, columns)), system->Second));
}

void MatrixTemplate::MakeObject(LMORef& object, const LMORef& argument) {
  const uint8_t kind = argument->GetKind();
  if (kind == kLmoKindMatrix && GridOf(argument) != nullptr) {
    // Grow the enclosing matrix: 2 x 1 adds a row, 1 x 2 a column, 2 x 2 both.
    const MathInputArray* g = GridOf(argument);
    // The template's size includes the line already there, so only Rows - 1 and Columns - 1 are
    // added. On a 3 x 3 matrix, 2 x 1 gives 4 x 3 with the caret in (3, 0), and 1 x 2 gives 3 x 4
    // with the caret in (0, 3).
    const uint16_t rows = Grown(g->Rows, Rows - 1);
    const uint16_t columns = Grown(g->Columns, Columns - 1);
    if (Rows > 1 && Columns == 1) {
      CaretCell = Cell{static_cast<uint16_t>(rows - 1), 0};
    } else {
      // Also covers growth in both directions: 2 x 2 on a 2 x 2 matrix gives 3 x 3, with the caret
      // at the top of the new column, (0, 2).
      CaretCell = Cell{0, static_cast<uint16_t>(columns - 1)};
    }
    object = LMORef(new MatrixMathObject(LMORef(new SMathInputArray(g, rows, columns))));
    return;
  }
  // The template's own shape is ignored for an equation system: even 1 x 2 adds an equation row.
  if (kind == kLmoKindSimEq) {
    object = GrowSimEq(argument);
    return;
  }
  // Any other argument, including a whole object of another kind, goes unchanged into the first
  // cell of a new matrix.
  object = LMORef(new MatrixMathObject(GridAround(argument, Rows, Columns)));
}

void SimEqTemplate::MakeObject(LMORef& object, const LMORef& argument) {
  if (argument->GetKind() == kLmoKindSimEq) {
    object = GrowSimEq(argument);
    return;
  }
  object = LMORef(new SimEqMathObject(GridAround(argument, Rows, 1), NewBox()));
}

// An existing piecewise object gains one row and is rebuilt with two columns whatever its grid
// had. Two rows become three, with the caret in (2, 0), the first cell of the new row. Other
// arguments start a new grid of Rows x 2.
void PieceWiseTemplate::MakeObject(LMORef& object, const LMORef& argument) {
  if (argument->GetKind() == kLmoKindPieceWise && GridOf(argument) != nullptr) {
    const MathInputArray* g = GridOf(argument);
    const uint16_t rows = Grown(g->Rows, 1);
    CaretCell = Cell{static_cast<uint16_t>(rows - 1), 0};
    object = LMORef(new PieceWiseMathObject(LMORef(new SMathInputArray(g, rows, 2))));
    return;
  }
  object = LMORef(new PieceWiseMathObject(GridAround(argument, Rows, 2)));
}

// ---- the command table and the calling order ----

std::unique_ptr<MathObjectTemplate> MakeMathTemplate(uint16_t command) {
  switch (command) {
    case kTemplateExp: return std::make_unique<ExpTemplate>();
    case kTemplateDivide: return std::make_unique<DivideTemplate>(1);
    case kTemplateDerivative: return std::make_unique<DerivativeTemplate>();
    case kTemplateIntegral: return std::make_unique<IntegralTemplate>();
    case kTemplateLimit: return std::make_unique<LimitTemplate>();
    case kTemplateMatrix2x2: return std::make_unique<MatrixTemplate>(2, 2);
    case kTemplateMatrix2x1: return std::make_unique<MatrixTemplate>(2, 1);
    case kTemplateParentheses: return std::make_unique<ParenthesesTemplate>();
    case kTemplateAbs: return std::make_unique<AbsTemplate>();
    case kTemplatePower:
    case kTemplatePower2: return std::make_unique<PowerTemplate>();
    case kTemplateProduct: return std::make_unique<ProductTemplate>();
    case kTemplateRoot: return std::make_unique<RootTemplate>();
    case kTemplateSimEq: return std::make_unique<SimEqTemplate>(2);
    case kTemplateSquareRoot: return std::make_unique<SquareRootTemplate>();
    case kTemplateSum: return std::make_unique<SumTemplate>();
    case kTemplateMatrix1x2: return std::make_unique<MatrixTemplate>(1, 2);
    case kTemplateLog: return std::make_unique<LogTemplate>();
    case kTemplateList: return std::make_unique<ListTemplate>();
    case kTemplateFourier: return std::make_unique<FourierTemplate>();
    case kTemplateInvFourier: return std::make_unique<InvFourierTemplate>();
    case kTemplateLaplace: return std::make_unique<LaplaceTemplate>();
    case kTemplateInvLaplace: return std::make_unique<InvLaplaceTemplate>();
    case kTemplateHeaviside: return std::make_unique<HeavisideTemplate>();
    case kTemplateDelta: return std::make_unique<DeltaTemplate>();
    case kTemplateDeltaDeriv: return std::make_unique<DeltaDerivTemplate>();
    case kTemplateGamma: return std::make_unique<GammaTemplate>();
    case kTemplateNthDerivative: return std::make_unique<NthDerivativeTemplate>();
    case kTemplatePieceWise: return std::make_unique<PieceWiseTemplate>(2);
    case kTemplateDms: return std::make_unique<DMSTemplate>();
    default: return nullptr;
  }
}

// Replaces the shown selection with the template's object, or inserts the object at the shown
// caret, and returns whether it did so. Root, caret and selection are updated in place.
bool ApplyMathTemplate(MathObjectTemplate& t, LMORef& root, MathPosition& caret, uint8_t& caretShown,
                       MathRange& selection, uint8_t& selectionShown, bool* usedSelection) {
  if (usedSelection != nullptr) *usedSelection = false;
  // Has to come before the tests below, since it may turn a caret into a selection and so decide
  // which path is taken.
  t.PrepareSelection(root, selectionShown, selection, caretShown, caret);
  LMORef object;
  MathPosition target;
  if (selectionShown != 0) {
    // The content is copied and detached before the deletion, because the range refers to the tree
    // that DeleteSelection changes.
    LMORef copy = selection.CopyContent();
    copy.Detach();
    copy = FlattenLineBreaks(copy, nullptr);
    // The deletion can return a different root, and it updates caret to the place where the object
    // is to be inserted.
    root = root->DeleteSelection(selection, caret);
    t.SetArgument(copy);
    // The new caret goes into target, not caret, because caret still marks the insertion point
    // needed by InsertObject.
    t.Create(object, target, caretShown, selection, selectionShown);
    if (usedSelection != nullptr) *usedSelection = true;
  } else if (caretShown != 0) {
    t.Create(object, target, caretShown, selection, selectionShown);
  } else {
    // With neither a selection nor a caret shown there is no insertion point, so no object is
    // built and root is left alone.
    return false;
  }
  root = root->InsertObject(caret, object);
  // Assigned last, so that it overrides whatever position InsertObject leaves in caret and moves
  // the caret into the new object.
  caret = target;
  return true;
}

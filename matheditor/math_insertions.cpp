// Undoable insertions into a math editor window: the change protocol, texts,
// objects, texts around the selection, templates, paste and drop of objects
// and grids.
#include "matheditor/math_insertions.h"

#include <cstring>
#include <string>

#include "framework/dialogs/calc_error_message.h"
#include "framework/draw_bracket.h"
#include "framework/qv_main_frame.h"
#include "matheditor/math_modes.h"
#include "matheditor/math_tree_walks.h"
#include "matheditor/math_window.h"
#include "mathobjects/two_d/bracketed_math_objects.h"
#include "mathobjects/compound_math_object.h"
#include "mathobjects/lmo_functionals.h"
#include "mathobjects/math_dispatch.h"
#include "mathobjects/two_d/math_input_array.h"

// ---- change functions --------------------------------------------------------------------------

bool InsertMathFunctionQV::Apply(MathWindowQV* window) {
  if (window == nullptr) return false;
  Window = window;
  // An insertion replaces the selection. Deleting may produce a new root, so Content is assigned
  // again, and both ends of the selection collapse onto the caret the deletion returns.
  if (window->SelectionShown) {
    MathPosition caret = window->Caret;
    window->Content = window->Content->DeleteSelection(window->Selection, caret);
    window->Caret = caret;
    window->SelectionEnd = caret;
    window->SelectionShown = 0;
  }
  // Content is passed by reference because the insertion may replace the root as well.
  Insert(window->Content);
  return true;
}

void InsertTextFunctionQV::Insert(LMORef& root) {
  if (Target == nullptr || Window == nullptr) return;
  MathPosition caret = Window->Caret;
  if (BesideRoot)
    root = InsertTextBesideObject(root, caret, Text, Window->InsertionFont());
  else
    root = InsertTextInFont(root, caret, Text, Window->InsertionFont());
  Window->Caret = caret;
  Window->SelectionEnd = caret;
}

void InsertMathObjectFunctionQV::Insert(LMORef& root) {
  int32_t number = -1;
  uint16_t index = 0;
  // The caret's object is remembered by its number and not by reference, as the insertion can
  // rebuild the tree. If no object has that number afterwards, the caret stays where the insertion
  // put it.
  if (KeepCaret) {
    number = IndexOfObject(root.Get(), Window->Caret.object.Get());
    index = Window->Caret.index;
  }
  MathPosition caret = Window->Caret;
  root = root->InsertObject(caret, Object);
  Window->Caret = caret;
  if (KeepCaret && number >= 0) {
    LinearMathObject* object = ObjectAtIndex(root.Get(), number);
    if (object != nullptr) Window->Caret = MathPosition(LMORef(object), index);
  }
  Window->SelectionEnd = Window->Caret;
}

bool InsertTextAroundFunctionQV::Apply(MathWindowQV* window) {
  // This kind of change needs a selection; false makes ApplyChange stop before any layout work.
  if (window == nullptr || !window->SelectionShown) return false;
  MathRange range = window->Selection;
  // A block of cells cannot take text on both sides, so the range is widened to the whole matrix
  // that holds it.
  if (range.object->GetKind() == kLmoKindSubarray) {
    LinearMathObject* matrix =
        FindMatrixThatContainsBaseArray(window->Content.Get(), range.object->GetBaseArray());
    if (matrix != nullptr) range = MathRange(LMORef(matrix), 0, 1);
  }
  // The copy must be taken before the deletion below removes the range from the tree.
  LMORef copy = range.CopyContent();
  copy.Detach();
  MathPosition caret = window->Caret;
  window->Content = window->Content->DeleteSelection(range, caret);
  window->SelectionShown = 0;
  MathPosition start(copy, 0);
  copy = copy->InsertText(start, Before);
  // The end is computed only now, because the first insertion has made the copy longer; the old
  // length would put After too far left.
  MathPosition end(copy, copy->Length);
  copy = copy->InsertText(end, After);
  window->Content = window->Content->InsertObject(caret, copy);
  window->Caret = caret;
  window->SelectionEnd = caret;
  return true;
}

// ---- the change protocol -----------------------------------------------------------------------

bool MathWindowQV::ApplyChange(ChangeMathFunctionQV& function) {
  if (IsReadOnly()) return false;
  // Saved before anything changes, so that undo leads back to the state before the insertion.
  SaveUndoState();
  // A copy, since the layout below changes the box; old and new area together are repainted, so a
  // content that shrinks leaves no remains.
  const QVCompactRect oldBox = Content->Box;
  // Selection or caret is removed from the screen while the layout it was drawn for still exists.
  if (SelectionShown)
    DrawSelection(false, false);
  else if (CaretShown)
    HideCaret();
  const uint8_t style = TextStyle();
  if (!function.Apply(this)) return false;
  DrawBracket bracket(this);
  // The limit check needs no layout and comes first. The size check has to wait until
  // LayoutContent has given the content its new box.
  bool rolledBack = RollBackIfOverLimit();
  WrapLines();
  LayoutContent();
  if (!rolledBack) rolledBack = RollBackIfTooLarge(false);
  // True means that the function ran, not that its change was kept: a change that was rolled back
  // also returns true.
  if (rolledBack) return true;
  QVCompactRect both = oldBox;
  both.UnionWith(Content->Box);
  InvalidateClientArea(both);
  SetTextStyle(0);
  SetTextStyle(style);
  AutoSize(true);
  OnContentChanged();
  if (CaretShown) {
    // Moving the caret may alter the style, so the style from before the change is set once more
    // afterwards.
    NotifyCaretMoved(0);
    SetTextStyle(style);
  }
  Invalidate();
  Draw();
  return true;
}

// ---- texts and objects -------------------------------------------------------------------------

void MathWindowQV::InsertText(const QVString& text) {
  if (IsReadOnly()) return;
  std::string copy = text.Text();
  uint8_t besideRoot = 0;
  if (copy.find('\r') != std::string::npos) {
    if (!IsMultiLine()) {
      std::string kept;
      for (size_t i = 0; i < copy.size(); ++i) {
        const uint8_t byte = static_cast<uint8_t>(copy[i]);
        // Bytes 0xEC to 0xEE start a two-byte character, and both bytes are copied together. A
        // second byte of 13 is therefore kept, while a 13 standing alone is dropped: a, 13, b
        // becomes "ab".
        if (byte >= 0xEC && byte <= 0xEE && i + 1 < copy.size()) {
          kept += copy[i];
          kept += copy[++i];
        } else if (byte != '\r') {
          kept += copy[i];
        }
      }
      copy = kept;
    } else {
      const uint8_t kind = Content->GetKind();
      // Text with line breaks goes beside the root when the root is neither multi-line, a row nor
      // a string.
      besideRoot = (kind != kLmoKindMultiLine && kind != kLmoKindRow && kind != kLmoKindString) ? 1 : 0;
    }
  }
  // In a single-line editor a text of line breaks alone is empty by now, so Enter there changes
  // nothing and saves no undo state.
  if (copy.empty()) return;
  InsertTextFunctionQV function(copy.c_str(), besideRoot, this);
  ApplyChange(function);
}

void MathWindowQV::InsertChar(uint16_t code) {
  const bool printable = (code >= 32 && code <= 126) || (code >= 0xEC00 && code <= 0xEEFF) || code == 13;
  if (!printable) return;
  char text[3] = {0, 0, 0};
  if (code >= 0xEC00) {
    // The high byte goes first: 0xEE9E becomes the bytes 0xEE and 0x9E, followed by the
    // terminating zero.
    text[0] = static_cast<char>(code >> 8);
    text[1] = static_cast<char>(code & 0xFF);
  } else {
    text[0] = static_cast<char>(code);
  }
  InsertText(QVString(text));
}

void MathWindowQV::InsertMathObject(LMORef object, bool keepCaret) {
  if (IsReadOnly() || object->Length == 0) return;
  object.Detach();
  PrepareContent(object);
  InsertMathObjectFunctionQV function(object, keepCaret ? 1 : 0);
  ApplyChange(function);
}

void MathWindowQV::InsertTextAround(const QVString& before, const QVString& after) {
  if (IsReadOnly()) return;
  // One of the two texts may be empty; with both empty there is nothing to do, and no undo state
  // is saved.
  if (before.Text()[0] == '\0' && after.Text()[0] == '\0') return;
  InsertTextAroundFunctionQV function(before.Text(), after.Text());
  ApplyChange(function);
}

// ---- paste and drop ----------------------------------------------------------------------------

// "Too Long String": a paste that does not fit the editor.
constexpr int32_t kPastedTooLong = 128;

// Runs its own form of the change protocol, since a paste may write into selected cells instead of
// replacing the selection. False means there was nothing to paste or no place for it; a paste that
// was taken back with a message still returns true.
bool MathWindowQV::PasteObject(LMORef object) {
  if (object.Raw() == nullptr) return false;
  InvalidateClientArea(Content->Box);
  SaveUndoState();
  LMORef target;
  if (SelectionShown) {
    LMORef copy = Selection.CopyContent();
    const uint8_t kind = copy->GetKind();
    // A selected block of cells is kept as the target to be written over. Any other selection,
    // including a whole matrix, is deleted and leaves a caret.
    if (copy->GetArray() != nullptr && kind != kLmoKindMatrix && kind != kLmoKindSimEq && kind != kLmoKindPieceWise) {
      target = Selection.object;
    } else {
      DrawSelection(false, false);
      MathPosition caret = Caret;
      Content = Content->DeleteSelection(Selection, caret);
      Caret = caret;
      SelectionEnd = caret;
      SelectionShown = 0;
      CaretShown = 1;
    }
  }
  if (!CaretShown && target.Raw() == nullptr) return false;
  object.Detach();
  const uint8_t kind = object->GetKind();
  // Equation systems and piecewise objects have an array too, but they are inserted as whole
  // objects and not cell by cell. With no target, PasteGrid makes a new matrix at the caret.
  if (object->GetArray() != nullptr && kind != kLmoKindSimEq && kind != kLmoKindPieceWise) {
    LinearMathObject* grid = target.Raw() != nullptr ? target->GetArray() : nullptr;
    PasteGrid(grid, object->GetArray(), 0, 0);
  } else {
    InsertObjectAtCaret(object);
  }
  DrawBracket bracket(this);
  if (RollBackIfOverLimit() || RollBackIfTooLarge(true)) {
    // What was pasted does not fit the editor (its limits, or a line wider
    // than the layout's coordinates hold): none of it stays, and the user
    // is told rather than left with an unchanged line.
    GetCalcErrorMessage(kPastedTooLong);
    return true;
  }
  ApplyBoxMode();
  RelayoutContent();
  NotifyCaretMoved(0);
  Invalidate();
  Draw();
  return true;
}

void MathWindowQV::InsertObjectAtCaret(LMORef object) {
  ClearNumberFields(Content.Get());
  PrepareContent(object);
  // Line breaks survive only in a multi-line editor with the caret in plain text; everywhere else
  // they are flattened.
  if (!IsMultiLine() || !IsTextOnly(Content.Get(), Caret)) {
    object.Detach();
    object = FlattenLineBreaks(object, nullptr);
  }
  // A matrix is not nested in a matrix: its cells are written over the existing ones, starting at
  // the caret's cell. If the root has no grid of its own, nothing is inserted.
  if (ContainsMatrix(object.Get()) && IsInsideMatrix(Content.Get(), Caret.object.Get())) {
    LinearMathObject* rootGrid = Content->GetArray();
    if (rootGrid == nullptr) return;
    const ArrayCell cell = FindArrayCell(Content.Get(), Caret.object.Get());
    LinearMathObject* sourceGrid = object->GetArray();
    if (cell.holder.Raw() != nullptr && sourceGrid != nullptr) PasteGrid(rootGrid, sourceGrid, cell.row, cell.column);
  } else {
    MathPosition caret = Caret;
    Content = Content->InsertObject(caret, object);
    Caret = caret;
    SelectionEnd = caret;
  }
  FontCleanup(Content.Get(), (Options & kMathKeepRunFonts) == 0);
}

// With a target, cells are overwritten from row and column on and the target never grows: a 3 x 3
// source pasted at row 1, column 0 of a 2 x 2 target fills only (1,0) and (1,1), from the source's
// (0,0) and (0,1). Target cells beyond the source keep their content.
void MathWindowQV::PasteGrid(LinearMathObject* target, LinearMathObject* source, int32_t row, int32_t column) {
  if (source == nullptr) return;
  auto* from = static_cast<MathInputArray*>(source);
  if (target != nullptr) {
    auto* to = static_cast<MathInputArray*>(target);
    for (int32_t r = row, i = 0; r < to->Rows; ++r, ++i) {
      for (int32_t k = column, j = 0; k < static_cast<int32_t>(to->Columns); ++k, ++j) {
        if (i >= from->Rows || j >= static_cast<int32_t>(from->Columns)) continue;
        LMORef old = to->GetCell(static_cast<int16_t>(r), static_cast<int16_t>(k));
        LMORef cell = from->GetCell(static_cast<int16_t>(i), static_cast<int16_t>(j));
        to->SetCell(static_cast<int16_t>(r), static_cast<int16_t>(k), cell);
        // The caret may sit in the cell just replaced. It moves to the cell as now stored, its
        // index limited to the new length: index 5 in a cell of length 3 becomes 3.
        if (Caret.object.Raw() == old.Raw()) {
          LMORef now = to->GetCell(static_cast<int16_t>(r), static_cast<int16_t>(k));
          Caret = MathPosition(now, Caret.index < now->Length ? Caret.index : now->Length);
          SelectionEnd = Caret;
        }
      }
    }
    return;
  }
  // Reached only without a target. InsertObjectAtCaret may call back here, but then always with a
  // target, so the two cannot call each other endlessly.
  LMORef grid;
  if (source->GetKind() == kLmoKindSubarray)
    grid = LMORef(new SMathInputArray(from, static_cast<uint16_t>(from->Rows), from->Columns));
  else
    grid = LMORef(source);
  InsertObjectAtCaret(LMORef(new MatrixMathObject(grid)));
}

// Only looks and changes nothing. A matrix over a matrix gives 1 when the caret is in a cell that
// can take it, else 0; elsewhere a block of cells gives 1 and any other object 2. The first test
// matches the one in InsertObjectAtCaret, and the two should change together.
int MathWindowQV::CanDrop(const LMORef& object) {
  if (ContainsMatrix(object.Get()) && IsInsideMatrix(Content.Get(), Caret.object.Get())) {
    if (object->GetArray() == nullptr) return 0;
    const ArrayCell cell = FindArrayCell(Content.Get(), Caret.object.Get());
    return cell.holder.Raw() != nullptr ? 1 : 0;
  }
  return object->GetKind() == kLmoKindSubarray ? 1 : 2;
}

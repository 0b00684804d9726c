/*
 * Brings cells up to date and computes the values of their formulas. EvaluateCell follows a
 * formula's references with an explicit stack, folds the status of each referenced cell, and
 * computes the formula when something below it changed or the cell itself was dirty. For the
 * computation EvaluateFormula hands a copy of the formula to the kernel, where ResolveReferences
 * checks the references, puts cell values in their place and evaluates the tree. Both halves read
 * the sheet from g_currentSheet, so a CurrentSheetScope must be open around them. The dialogs
 * share the reference check but resolve cells by rules of their own.
 */
#include "sheet/model/recalculation/cell_evaluation.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "algebra/core/angles/angle_conversion.h"
#include "algebra/core/entries/guarded_tree_operations.h"
#include "algebra/core/entries/stored_results.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/truth_tests.h"
#include "algebra/core/output/error_text.h"
#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/kernel_state.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/variables/expr_image_buffer.h"
#include "algebra/core/variables/variables.h"
#include "platform/break_poll.h"
#include "storage/memory/main_memory.h"
#include "sheet/model/cell_names.h"
#include "sheet/model/cell_reference_nodes.h"
#include "sheet/model/formula_text.h"
#include "sheet/model/sheet_data_cell.h"
#include "sheet/model/documents/sheet_document.h"
#include "sheet/model/recalculation/status_visitors.h"
#include "system/busy_state.h"
#include "system/messages.h"
#include "system/system_settings.h"
#include "system/window_kinds.h"

namespace {

constexpr uint16_t kInvalidReferenceCode = 33;
constexpr uint16_t kCircularReferenceCode = 75;
constexpr uint16_t kArgumentRequired = 43;
constexpr uint16_t kWrongArgument = 16;

// The kernel callbacks get a tree and no sheet, so they find it here. The pointer is borrowed, and
// CurrentSheetScope sets and restores it.
QVSpreadSheetDocument* g_currentSheet = nullptr;

bool IsError(uint32_t status) { return status == kCellCircularError || status == kCellReferenceError; }

uint32_t Fold(uint32_t s, uint32_t t) { return FoldCellStatus(s, t); }

// The sheet function a call node names (0 for none).
int32_t SheetFunctionOf(const CasAppNode* node) {
  if (node == nullptr || node->opcode != kOpUserFunction || node->payload == nullptr) return kSheetFunctionNone;
  const auto* callee = static_cast<const CasAppNode*>(node->payload);
  if (callee->opcode != kOpVariable) return kSheetFunctionNone;
  const char* name = reinterpret_cast<const char*>(callee->value);
  // The name takes up to 8 bytes and may fill them without a terminator, hence the bounded length.
  return SheetFunctionOfName(name, strnlen(name, 8));
}

// These functions need the address of their argument and not its value, so the cells they name are
// neither evaluated nor replaced by values.
bool PositionFunction(int32_t f) {
  return f == kSheetFunctionRow || f == kSheetFunctionCol || f == kSheetFunctionCount;
}

// The kinds 1 and 2 are the values of kCellReferenceKind and kRangeReferenceKind. Kind 0 marks a
// reference that did not decode, and it later folds in as a reference error.
struct Dependency {
  int kind;  // 1 cell, 2 range, 0 invalid
  CellAddress cell;
  SheetRange range;
};

// The references of a formula in tree order; the arguments of row, col and
// count and of dim over a reference depend on positions only.
std::vector<Dependency> Dependencies(const CasAppNode* formula) {
  std::vector<Dependency> out;
  std::vector<const CasAppNode*> pending;
  if (formula != nullptr) pending.push_back(formula);
  while (!pending.empty()) {
    const CasAppNode* n = pending.back();
    pending.pop_back();
    if (const int kind = ReferenceKind(n)) {
      Dependency d{0, {}, {}};
      if (kind == kCellReferenceKind) {
        if (DecodeCellReference(n, &d.cell) == 0) d.kind = kCellReferenceKind;
      } else if (DecodeRangeReference(n, &d.range) == 0) {
        d.kind = kRangeReferenceKind;
      }
      out.push_back(d);
      continue;
    }
    // Leaving these arguments out lets a formula ask for the row of its own cell without counting
    // as circular.
    if (!AppNodeIsOperator(n) || PositionFunction(SheetFunctionOf(n))) continue;
    const auto* first = static_cast<const CasAppNode*>(n->payload);
    // Other arguments of dim are walked as usual, since their values are needed.
    if (n->opcode == kOpDim && n->count == 1 && ReferenceKind(first) != 0) continue;
    std::vector<const CasAppNode*> args;
    if (first != nullptr) args.push_back(first);
    for (const CasAppCell* c = n->rest; c != nullptr; c = c->next)
      if (c->item != nullptr) args.push_back(c->item);
    // Arguments are pushed last to first, so the first one is popped first: f(a, b) pushes b, then
    // a, and a is handled before b.
    for (auto it = args.rbegin(); it != args.rend(); ++it) pending.push_back(*it);
  }
  return out;
}

bool HasReferences(const SheetDataCell* cell) {
  const CasAppNode* f = cell->Formula();
  // The flag on the root of the formula decides. A verbatim cell whose formula is a string counts
  // as having no references, whatever its flags say.
  return f != nullptr && !(cell->Verbatim() && f->opcode == kOpString) && (f->flags & kFormulaHasReferences) != 0;
}

// A cell without references (or without a formula) brought up to date.
uint32_t EvaluatePlainCell(SheetDataCell* cell) {
  const uint32_t s = cell->Status();
  if (cell->Formula() == nullptr) {
    if (s == kCellUnvisited) cell->SetStatus(kCellCurrent);
    // A dirty cell without a formula becomes recomputed rather than current, which tells the cells
    // that refer to it to compute again.
    if (s == kCellDirty) cell->SetStatus(kCellRecomputed);
    return cell->Status();
  }
  if (s == kCellUnvisited) {
    cell->SetStatus(kCellCurrent);
  } else if (s == kCellDirty) {
    const int32_t code = cell->VerbatimCode();
    CasAppNode* value = nullptr;
    // A verbatim string yields the error word of its stored code, or with code 0 an expression
    // that holds its text.
    if (cell->Verbatim() && cell->Formula()->opcode == kOpString) {
      if (code != 0) {
        value = CasNewResultWordAppHeap(static_cast<uint16_t>(code));
      } else {
        QVExpression text;
        const char* chars = AppStringChars(cell->Formula());
        // The first four characters of the stored string are dropped; a shorter string gives an
        // empty text.
        text.SetString(QVString(std::strlen(chars) >= 4 ? chars + 4 : ""));
        value = text.TakeTree();
      }
    } else {
      // Without references the value is a copy of the formula tree, not evaluated here. The
      // formula's own marks are cleared, since they do not belong on a value.
      value = CopyExprTreeWith(cell->Formula(), CasAppHeapAlloc);
      if (value != nullptr) value->flags = static_cast<uint8_t>(value->flags & ~(kFormulaEquals | kFormulaHasReferences));
    }
    cell->SetValue(value);
    cell->SetStatus(kCellRecomputed);
  }
  return cell->Status();
}

// Errors are handled before the dirty flag, so a dirty cell with a bad reference gets the error
// value and its formula is not computed.
uint32_t FinishFormulaCell(SheetDataCell* cell, uint32_t r, bool dirty) {
  if (r == kCellCircularError) {
    MakeCircularError(cell);
    return r;
  }
  if (r == kCellReferenceError) {
    MakeReferenceError(cell);
    return r;
  }
  if (r == kCellRecomputed || dirty) {
    r = kCellRecomputed;
    // When the evaluation yields no tree, the old value stays, yet the cell still counts as
    // recomputed.
    if (CasAppNode* value = EvaluateFormula(cell->Formula())) cell->SetValue(value);
  }
  // If no reference changed and the cell was not dirty, the stored value is kept and the status
  // alone is written.
  cell->SetStatus(r);
  return r;
}

// One cell of the pending work: its references, the one looked at next
// (with the position inside a range) and the status folded so far.
struct Frame {
  SheetDataCell* cell;
  bool dirty;
  std::vector<Dependency> deps;
  size_t next = 0;
  bool inRange = false;
  int32_t row = 0, column = 0;
  SheetRange range{};
  uint32_t folded = kCellCurrent;
  uint32_t rangeFolded = kCellCurrent;
};

Frame StartFrame(SheetDataCell* cell) {
  // The dirty state must be read before the status is overwritten, as FinishFormulaCell needs it
  // at the end. The evaluating status is how a second arrival at this cell is recognised as a
  // circle.
  Frame f{cell, cell->Status() == kCellDirty, Dependencies(cell->Formula())};
  cell->SetStatus(kCellEvaluating);
  return f;
}

// The next cell of the frame's references to look at, or null with *done
// set when none is left; statuses that need no cell are folded here.
SheetCell* NextCell(Frame& f, bool* done) {
  QVSpreadSheetDocument* sheet = g_currentSheet;
  for (;;) {
    // The first error decides the cell, so its remaining references are not looked at.
    if (IsError(f.folded)) break;
    if (f.inRange) {
      while (f.column <= f.range.col2) {
        const QVSpreadCellArray* cells = sheet->Column(f.column);
        // A column may hold fewer cells than the range has rows, or none at all. The missing ones
        // add nothing to the status.
        const int32_t last = cells != nullptr ? std::min<int32_t>(f.range.row2, cells->Size()) : 0;
        while (f.row <= last) {
          SheetCell* cell = cells->ElementAt(f.row - 1);
          // The row advances before the return, so the next call resumes after this cell.
          ++f.row;
          if (cell != nullptr) return cell;
        }
        ++f.column;
        f.row = f.range.row1;
      }
      f.inRange = false;
      // A range keeps its own fold while it is walked and joins the cell's fold once, at its end.
      f.folded = Fold(f.folded, f.rangeFolded);
      continue;
    }
    if (f.next >= f.deps.size()) break;
    const Dependency& d = f.deps[f.next++];
    if (d.kind == 0 || (d.kind == kRangeReferenceKind && sheet == nullptr)) {
      f.folded = Fold(f.folded, kCellReferenceError);
      continue;
    }
    if (d.kind == kCellReferenceKind) {
      SheetCell* cell = sheet != nullptr ? sheet->CellAt(d.cell.row, d.cell.column) : nullptr;
      if (cell == nullptr) {
        // A missing cell reads as 0 and counts as current, so it does not force a computation.
        f.folded = Fold(f.folded, kCellCurrent);
        continue;
      }
      return cell;
    }
    // The clip keeps a reference to whole columns from walking rows beyond the used part of the
    // sheet.
    f.range = sheet->ClipToUsed(SheetRangeFromMagnitudes(d.range));
    f.inRange = true;
    f.rangeFolded = kCellCurrent;
    f.column = f.range.col1;
    f.row = f.range.row1;
  }
  *done = true;
  return nullptr;
}

void FoldInto(Frame& f, uint32_t t) {
  if (f.inRange) {
    f.rangeFolded = Fold(f.rangeFolded, t);
    // An error inside a range ends the range at once and passes to the cell's fold.
    if (IsError(f.rangeFolded)) {
      f.inRange = false;
      f.folded = Fold(f.folded, f.rangeFolded);
    }
  } else {
    f.folded = Fold(f.folded, t);
  }
}

// Evaluates a formula cell with references, following the references of
// every cell it reaches with an explicit stack.
uint32_t EvaluateWithStack(SheetDataCell* root) {
  std::vector<Frame> stack;
  stack.push_back(StartFrame(root));
  uint32_t result = kCellCurrent;
  while (!stack.empty()) {
    bool done = false;
    SheetCell* next = NextCell(stack.back(), &done);
    if (!done) {
      const uint32_t s = next->Status();
      SheetDataCell* data = next->AsDataCell();
      // A referenced cell with references of its own gets a frame above this one. Its status is
      // folded in here when that frame finishes, so long chains use the vector and not the call
      // stack.
      if ((s == kCellUnvisited || s == kCellDirty) && data != nullptr && HasReferences(data)) {
        stack.push_back(StartFrame(data));
        continue;
      }
      // Cells that arrive here have no references left to follow or are still being evaluated.
      // With A1 = B1 and B1 = A1, starting at A1, the frame of B1 meets A1 in the evaluating state
      // and gets the circular error, which then passes down to A1.
      FoldInto(stack.back(), CellStatusAfterEvaluation(next));
      continue;
    }
    // The frame is moved out before the pop, because its cell, fold and dirty flag are needed
    // afterwards.
    Frame f = std::move(stack.back());
    stack.pop_back();
    const uint32_t r = FinishFormulaCell(f.cell, f.folded, f.dirty);
    if (stack.empty())
      result = r;
    else
      FoldInto(stack.back(), r);
  }
  return result;
}

// ---- the resolver (inside the kernel) --------------------------------------

CasNode* Arg(CasNode* n, int i) {
  if (i == 0) return CasFirstArg(n);
  CasArgCell* c = CasRestCells(n);
  for (int k = 1; k < i && c != nullptr; ++k) c = CasCellNext(c);
  return c != nullptr ? CasCellItem(c) : nullptr;
}

int32_t DecodeKernelCell(const CasNode* n, CellAddress* out) {
  if (ReferenceKind(n) == 0) return kNotAReference;
  return DecodeCellReferenceName(CasVariableName(n), out);
}

int32_t DecodeKernelRange(const CasNode* n, SheetRange* out) {
  if (ReferenceKind(n) == 0) return kNotAReference;
  return DecodeRangeReferenceName(CasVariableName(n), out);
}

// The old tree is freed whole, so the new node must not share any part of it. Callers therefore
// decode or copy what they need first.
CasNode* Replace(CasNode* old, CasNode* with) {
  CasFreeTree(old);
  return with;
}

// A missing cell and one with neither value nor text both count as 0; a text cell gives its text
// as a string.
CasNode* CellValueNode(const CellAddress& a) {
  const SheetDataCell* cell = g_currentSheet != nullptr ? g_currentSheet->DataCellAt(a.row, a.column) : nullptr;
  if (cell == nullptr) return CasNewInteger(0);
  if (cell->Value() != nullptr) {
    // The kernel gets its own tree built from the stored value, so working on it leaves the cell
    // unchanged. With an angle unit other than 1 it is converted to radians first.
    CasNode* value = CasTreeFromAppHeap(cell->Value());
    return CasGetAngleUnit() != 1 ? CasTreeToRadian(value) : value;
  }
  if (!cell->Text().empty()) return CasNewString(cell->Text().c_str());
  return CasNewInteger(0);
}

// The values are listed column by column. Cells without a value and string values are left out: 5
// in A1, nothing in A2, a text in B1 and 7 in B2 give the list 5, 7. The sheet must be set;
// Resolve checks that before the call.
CasNode* RangeList(const SheetRange& range) {
  CasNode* list = CasNewNode(kOpList, 0);
  const SheetRange r = g_currentSheet->ClipToUsed(SheetRangeFromMagnitudes(range));
  for (int32_t column = r.col1; column <= r.col2; ++column) {
    for (int32_t row = r.row1; row <= r.row2; ++row) {
      const SheetDataCell* cell = g_currentSheet->DataCellAt(row, column);
      if (cell == nullptr || cell->Value() == nullptr || cell->Value()->opcode == kOpString) continue;
      CasNode* value = CasTreeFromAppHeap(cell->Value());
      CasAppendArg(list, CasGetAngleUnit() != 1 ? CasTreeToRadian(value) : value);
    }
  }
  // A range without any usable value gives a list with a single 0, so functions that take the list
  // do not get an empty one.
  if (list->count == 0) CasAppendArg(list, CasNewInteger(0));
  return list;
}

int32_t SheetFunctionOfKernel(const CasNode* n) {
  if (n == nullptr || n->opcode != kOpUserFunction || n->count != 2) return kSheetFunctionNone;
  const CasNode* callee = CasFirstArg(n);
  if (callee->opcode != kOpVariable) return kSheetFunctionNone;
  char name[9] = {};
  // The ninth byte stays zero and ends a name that fills all 8.
  std::memcpy(name, CasVariableName(callee), 8);
  return SheetFunctionOfName(name, std::strlen(name));
}

// count and dim treat these calls as a single value and answer 1 for them without evaluating them.
bool PositionCall(const CasNode* n) {
  const int32_t f = SheetFunctionOfKernel(n);
  return PositionFunction(f) || f == kSheetFunctionCellIf;
}

CasNode* ListOf(int32_t a, int32_t b) {
  CasNode* list = CasNewNode(kOpList, 0);
  CasAppendArg(list, CasNewInteger(a));
  CasAppendArg(list, CasNewInteger(b));
  return list;
}

CasNode* Resolve(CasNode* n);
CasNode* CellIfValue(CasNode* n);

// row, col and count of their argument list.
CasNode* PositionFunctionValue(CasNode* n, int32_t function) {
  CasNode* list = Arg(n, 1);
  if (list == nullptr || list->opcode != kOpList || list->count < 1) return Replace(n, CasNewResultWord(kArgumentRequired));
  CasNode* a = CasFirstArg(list);
  if (function == kSheetFunctionCount) {
    if (list->count != 1) return Replace(n, CasNewResultWord(kArgumentRequired));
    SheetRange r;
    CellAddress c;
    if (DecodeKernelRange(a, &r) == 0) {
      const SheetRange m = SheetRangeFromMagnitudes(r);
      // All positions count, filled or not: B2:D5 gives 4 * 3 = 12.
      return Replace(n, CasNewInteger(RangeRowCount(m) * RangeColumnCount(m)));
    }
    if (PositionCall(a)) return Replace(n, CasNewInteger(1));
    if (ReferenceKind(a) == kCellReferenceKind) {
      const int32_t code = DecodeKernelCell(a, &c);
      return Replace(n, code != 0 ? CasNewResultWord(static_cast<uint16_t>(code)) : CasNewInteger(1));
    }
    if (ReferenceKind(a) == kRangeReferenceKind) return Replace(n, CasNewResultWord(kInvalidReferenceCode));
    return Replace(n, CasNewResultWord(kWrongArgument));
  }
  // row and col take a cell reference and nothing else; a range gives the same error word as a
  // missing argument.
  if (ReferenceKind(a) != kCellReferenceKind) return Replace(n, CasNewResultWord(kArgumentRequired));
  CellAddress c;
  if (DecodeKernelCell(a, &c) != 0) return Replace(n, CasNewResultWord(kInvalidReferenceCode));
  return Replace(n, CasNewInteger(function == kSheetFunctionRow ? CellMagnitude(c.row) : CellMagnitude(c.column)));
}

CasNode* DimValue(CasNode* n) {
  if (n->count != 1) return Replace(n, CasNewResultWord(kArgumentRequired));
  CasNode* a = CasFirstArg(n);
  CellAddress c;
  SheetRange r;
  if (ReferenceKind(a) == kCellReferenceKind) {
    // A single cell has the dimensions 1 by 1, whatever it holds. B2:D5 further down gives the
    // list 4, 3.
    return Replace(n, DecodeKernelCell(a, &c) == 0 ? ListOf(1, 1) : CasNewResultWord(kInvalidReferenceCode));
  }
  if (ReferenceKind(a) == kRangeReferenceKind) {
    if (DecodeKernelRange(a, &r) != 0) return Replace(n, CasNewResultWord(kInvalidReferenceCode));
    const SheetRange m = SheetRangeFromMagnitudes(r);
    return Replace(n, ListOf(RangeRowCount(m), RangeColumnCount(m)));
  }
  if (PositionCall(a)) return Replace(n, CasNewInteger(1));
  // For any other argument the references inside it are resolved first, and the kernel then
  // computes dim of the result.
  CasSetFirstArg(n, Resolve(a));
  return CasEvaluate(n);
}

// The replace pass, bottom-up.
CasNode* Resolve(CasNode* n) {
  CasDepthGuard depth;
  if (const int kind = ReferenceKind(n)) {
    if (kind == kCellReferenceKind) {
      CellAddress a;
      if (DecodeKernelCell(n, &a) != 0) return Replace(n, CasNewResultWord(kInvalidReferenceCode));
      return Replace(n, CellValueNode(a));
    }
    SheetRange r;
    // Without a sheet a range reference stays in the tree, whereas a cell reference above turns
    // into 0.
    if (g_currentSheet == nullptr) return n;
    if (DecodeKernelRange(n, &r) != 0) return Replace(n, CasNewResultWord(kInvalidReferenceCode));
    return Replace(n, RangeList(r));
  }
  if (n->opcode < kCasFirstOperator) return n;
  const int32_t function = SheetFunctionOfKernel(n);
  // The position functions and dim must be caught before their arguments are resolved. Afterwards
  // the references would be gone and just values left.
  if (PositionFunction(function)) return PositionFunctionValue(n, function);
  if (n->opcode == kOpDim) return DimValue(n);
  if (n->count > 0) {
    CasSetFirstArg(n, Resolve(CasFirstArg(n)));
    for (CasArgCell* c = CasRestCells(n); c != nullptr; c = CasCellNext(c)) c->item = CasRefOf(Resolve(CasCellItem(c)));
  }
  // cellIf is decided once its arguments hold values, before the kernel
  // evaluates (and finishes) the call.
  if (function == kSheetFunctionCellIf) return CellIfValue(n);
  return n;
}

// The check pass: every reference that does not decode becomes error 33.
CasNode* CheckReferences(CasNode* n) {
  CasDepthGuard depth;
  if (const int kind = ReferenceKind(n)) {
    CellAddress a;
    SheetRange r;
    const int32_t code = kind == kCellReferenceKind ? DecodeKernelCell(n, &a) : DecodeKernelRange(n, &r);
    return code != 0 ? Replace(n, CasNewResultWord(kInvalidReferenceCode)) : n;
  }
  if (n->opcode < kCasFirstOperator || n->count == 0) return n;
  CasSetFirstArg(n, CheckReferences(CasFirstArg(n)));
  for (CasArgCell* c = CasRestCells(n); c != nullptr; c = CasCellNext(c))
    c->item = CasRefOf(CheckReferences(CasCellItem(c)));
  // The node is passed by address because the call may put another one in its place. An error deep
  // in the tree can thus reach the root, where ResolveReferences tests for it.
  CasPropagateError(&n);
  return n;
}

constexpr uint16_t kArgumentCount = 45;

// cellIf(condition, a, b[, c]): TRUE (an identity, a true word) gives a,
// FALSE (codes 18 and 297) b, an undecided condition c (b with three
// arguments); another error word is the result.
CasNode* CellIfValue(CasNode* n) {
  CasNode* list = Arg(n, 1);
  if (list == nullptr || list->opcode != kOpList) return Replace(n, CasNewResultWord(kWrongArgument));
  if (list->count != 3 && list->count != 4) return Replace(n, CasNewResultWord(kArgumentCount));
  // The condition is evaluated on a copy, since the original still belongs to n and is freed with
  // it.
  CasNode* condition = CasJudgeValue(CasEvaluate(CasCopyTree(CasFirstArg(list))));
  // The pick is an index into the list, where 0 is the condition. An undecided condition takes
  // index 3 if there is one, else index 2.
  int pick = list->count == 4 ? 3 : 2;
  const int truth = CasTruthOf(condition);
  if (truth == 1) {
    pick = 1;
  } else if (truth == 0) {
    // Truth is tested first, so a word that stands for true or false still selects a branch and is
    // not returned as an error.
    pick = 2;
  } else if (condition->opcode == kOpResultWord && CasFirstErrorCode(condition) != 0) {
    CasFreeTree(n);
    return condition;
  }
  CasFreeTree(condition);
  // The branch is copied out before n, which owns it, is freed. cellIf(A1>3, 10, 20) with 5 in A1
  // picks index 1 and gives 10.
  CasNode* chosen = CasCopyTree(Arg(list, pick));
  CasFreeTree(n);
  return CasEvaluate(chosen);
}

// Gives the kernel the sheet functions while a SheetFunctionHookScope is open. Null means that the
// node is not one of them.
CasNode* SheetFunctionHook(CasNode* n) {
  const int32_t function = SheetFunctionOfKernel(n);
  if (function == kSheetFunctionCellIf) return CellIfValue(n);
  if (PositionFunction(function)) return CasEvaluate(PositionFunctionValue(n, function));
  return nullptr;
}

CasNode* ResolveReferences(CasNode* tree) {
  tree = CheckReferences(tree);
  // If the check turned the whole tree into an error word, no cell is read.
  if (tree->opcode == kOpResultWord) return tree;
  return CasEvaluate(Resolve(tree));
}

// ---- the dialogs' resolution ------------------------------------------------

constexpr uint16_t kUndefinedWord = 251;

// usable starts as true and is cleared by the first cell that has no usable value. The walk goes
// on regardless, so the result keeps its full shape.
struct DialogContext {
  DialogResolution mode;
  bool usable;
};

CasNode* DialogCellValue(DialogContext* context, int32_t row, int32_t column) {
  const SheetDataCell* cell = g_currentSheet != nullptr ? g_currentSheet->DataCellAt(row, column) : nullptr;
  // Formulas read a missing cell as 0, but here it becomes an undefined word and clears usable.
  // Strings are treated the same way, and no angle is converted.
  if (cell == nullptr || cell->Value() == nullptr || cell->Value()->opcode == kOpString) {
    context->usable = false;
    return CasNewResultWord(kUndefinedWord);
  }
  return CasTreeFromAppHeap(cell->Value());
}

CasNode* DialogResolve(CasNode* n, DialogContext* context) {
  CasDepthGuard depth;
  const int kind = ReferenceKind(n);
  if (kind == kCellReferenceKind) {
    CellAddress a;
    if (DecodeKernelCell(n, &a) != 0) return Replace(n, CasNewResultWord(kInvalidReferenceCode));
    CasNode* value = DialogCellValue(context, CellMagnitude(a.row), CellMagnitude(a.column));
    CasNode* list = CasNewNode(kOpList, 0);
    CasAppendArg(list, value);
    if (context->mode == kResolveAsMatrices) {
      // The list with the one value is relabelled as a matrix row and put inside an outer matrix,
      // giving a 1 by 1 matrix.
      list->opcode = kOpMatrix;
      CasNode* matrix = CasNewNode(kOpMatrix, 0);
      CasAppendArg(matrix, list);
      return Replace(n, matrix);
    }
    return Replace(n, list);
  }
  if (kind == kRangeReferenceKind) {
    SheetRange r;
    if (DecodeKernelRange(n, &r) != 0) return Replace(n, CasNewResultWord(kInvalidReferenceCode));
    if (g_currentSheet == nullptr) return Replace(n, CasNewNode(kOpList, 0));
    // The range is not clipped to the used data, so each position yields an element and the
    // dimensions match the selection.
    const SheetRange m = SheetRangeFromMagnitudes(r);
    if (context->mode == kResolveAsMatrices) {
      CasNode* matrix = CasNewNode(kOpMatrix, 0);
      // Matrices are built row by row and lists column by column: A1:B2 gives the rows A1, B1 and
      // A2, B2 as a matrix, but A1, A2, B1, B2 as a list.
      for (int32_t row = m.row1; row <= m.row2; ++row) {
        CasNode* line = CasNewNode(kOpMatrix, 0);
        for (int32_t column = m.col1; column <= m.col2; ++column) CasAppendArg(line, DialogCellValue(context, row, column));
        CasAppendArg(matrix, line);
      }
      return Replace(n, matrix);
    }
    CasNode* list = CasNewNode(kOpList, 0);
    for (int32_t column = m.col1; column <= m.col2; ++column)
      for (int32_t row = m.row1; row <= m.row2; ++row) CasAppendArg(list, DialogCellValue(context, row, column));
    return Replace(n, list);
  }
  if (n->opcode < kCasFirstOperator || n->count == 0) return n;
  CasSetFirstArg(n, DialogResolve(CasFirstArg(n), context));
  for (CasArgCell* c = CasRestCells(n); c != nullptr; c = CasCellNext(c))
    c->item = CasRefOf(DialogResolve(CasCellItem(c), context));
  return n;
}

}  // namespace

CasAppNode* EvaluateForDialog(const CasAppNode* expression, DialogResolution mode, bool* allUsable) {
  DialogContext context{mode, true};
  CasAppNode* copy = CopyExprTreeWith(expression, CasAppHeapAlloc);
  if (copy == nullptr) return nullptr;
  // The formula marks share bits with the kernel's node flags and must be off before the copy goes
  // there.
  copy->flags = static_cast<uint8_t>(copy->flags & ~(kFormulaEquals | kFormulaHasReferences));
  // Formula mode reads cells as a sheet formula does and does not touch the context, so allUsable
  // then reports true. The other modes pass the context as an integer, because the callback
  // captures nothing.
  CasAppNode* result =
      mode == kResolveAsFormula
          ? EvaluateExprTree(copy, ResolveReferences)
          : EvaluateExprTreeWith(copy, reinterpret_cast<uintptr_t>(&context), [](CasNode* n, uintptr_t argument) {
              auto* c = reinterpret_cast<DialogContext*>(argument);
              return CasEvaluate(DialogResolve(CheckReferences(n), c));
            });
  if (allUsable != nullptr) *allUsable = context.usable;
  return result;
}

uint32_t StoreDialogValue(const CasAppNode* value, const char* name, const char* folder) {
  if (value == nullptr || name == nullptr || name[0] == '\0') return 4;
  if (value->opcode == kOpList) {
    // A list is stored as a list variable element by element, under any
    // name: the list editor and the other list readers take it as it is.
    std::vector<uint8_t> image;
    // CasGuard answers a non-zero code when the kernel raises an error, and that code is returned
    // as the result of the store.
    const int code = CasGuard([&] {
      CasKernelReset();
      if (!ExprEncodeCopy(CasTreeFromAppHeap(value), &image)) image.clear();
    });
    if (code != 0) return static_cast<uint32_t>(code);
    if (image.empty()) return 4;
    char key[9] = {}, current[9] = {};
    // Names are cut to 8 characters; the ninth byte of the zeroed buffer ends them.
    std::memcpy(key, name, std::min<size_t>(std::strlen(name), 8));
    if (folder == nullptr) {
      uint8_t* entry = nullptr;
      uint8_t index = 0;
      if (McsGetCurrentFolder(current, &entry, &index) != 0) return 4;
      folder = current;
    }
    return CasStoreListImage(folder, key, image.data(), 0);
  }
  // The preset 4 is what the caller gets if the store leaves it unchanged. An error code from the
  // guard takes precedence.
  uint32_t stored = 4;
  const int code = CasGuard([&] {
    CasKernelReset();
    CasNode* tree = CasTreeFromAppHeap(value);
    CasNode* var = CasNewVariable(name);
    stored = CasStoreTreeInFolder(tree, var, folder);
  });
  return code != 0 ? static_cast<uint32_t>(code) : stored;
}

QVSpreadSheetDocument* CurrentSheet() { return g_currentSheet; }

// The previous hook is kept and put back by the destructor, so scopes can nest if they close in
// reverse order.
SheetFunctionHookScope::SheetFunctionHookScope() : previous_(CasGetPreEvaluateHook()) {
  CasSetPreEvaluateHook(SheetFunctionHook);
}
SheetFunctionHookScope::~SheetFunctionHookScope() { CasSetPreEvaluateHook(previous_); }

// Works like the hook scope: a nested scope for another sheet gives the outer sheet back when it
// closes.
CurrentSheetScope::CurrentSheetScope(QVSpreadSheetDocument* sheet) : previous_(g_currentSheet) {
  g_currentSheet = sheet;
}
CurrentSheetScope::~CurrentSheetScope() { g_currentSheet = previous_; }

void MakeCircularError(SheetDataCell* cell) {
  // A cell found in a circle is marked while its own frame is still open. When that frame finishes
  // and comes here again, there is nothing left to do.
  if (cell->Status() == kCellCircularError) return;
  cell->SetStatus(kCellCircularError);
  cell->SetValue(CasNewResultWordAppHeap(kCircularReferenceCode));
  // The status is written again so that the error stands whatever storing the value did to it.
  cell->SetStatus(kCellCircularError);
}

void MakeReferenceError(SheetDataCell* cell) {
  if (cell->Status() == kCellReferenceError) return;
  cell->SetStatus(kCellReferenceError);
  cell->SetValue(CasNewResultWordAppHeap(kInvalidReferenceCode));
  cell->SetStatus(kCellReferenceError);
}

uint32_t EvaluateCell(SheetDataCell* cell) {
  if (!HasReferences(cell)) return EvaluatePlainCell(cell);
  return EvaluateWithStack(cell);
}

uint32_t CellStatusAfterEvaluation(SheetCell* cell) {
  if (cell == nullptr) return kCellCurrent;
  SheetDataCell* data = cell->AsDataCell();
  const uint32_t s = cell->Status();
  // A cell that holds no data, for instance just a format, has nothing to evaluate and counts as
  // current.
  if (data == nullptr) return s == kCellUnvisited || s == kCellDirty ? kCellCurrent : s;
  if (s == kCellUnvisited || s == kCellDirty) return EvaluateCell(data);
  // The evaluating status means the cell waits for its own references, so reaching it again closes
  // a circle.
  if (s == kCellEvaluating) {
    MakeCircularError(data);
    return kCellCircularError;
  }
  return s;
}

uint32_t StatusAtAddress(uint32_t packed) {
  if (g_currentSheet == nullptr) return kCellCurrent;
  return CellStatusAfterEvaluation(g_currentSheet->CellAt(packed));
}

// Gives the folded status of a formula's references without needing a cell for it. Looking up a
// reference also brings the cell behind it up to date.
uint32_t ReferenceStatus(const CasAppNode* formula) {
  uint32_t folded = kCellCurrent;
  for (const Dependency& d : Dependencies(formula)) {
    if (d.kind == 0 || (d.kind == kRangeReferenceKind && g_currentSheet == nullptr)) {
      folded = Fold(folded, kCellReferenceError);
    } else if (d.kind == kCellReferenceKind) {
      folded = Fold(folded, StatusAtAddress(PackCellAddress(d.cell)));
    } else {
      QVSheetComputeStatusVisitor range(g_currentSheet);
      range.Visit(SheetRangeFromMagnitudes(d.range));
      folded = Fold(folded, range.status);
    }
    if (IsError(folded)) break;
  }
  return folded;
}

CasAppNode* EvaluateFormula(const CasAppNode* formula) {
  if (formula == nullptr) return nullptr;
  CasSetEvalModeWord(0);
  CasAppNode* copy = CopyExprTreeWith(formula, CasAppHeapAlloc);
  // A failed copy yields an error word instead of null, because FinishFormulaCell would take null
  // as a reason to keep the old value.
  if (copy == nullptr) return CasNewResultWordAppHeap(4);
  // The formula's own marks share bits with the kernel's node flags.
  copy->flags = static_cast<uint8_t>(copy->flags & ~(kFormulaEquals | kFormulaHasReferences));
  return EvaluateExprTree(copy, ResolveReferences);
}

void RecalculateSheet(QVSpreadSheetDocument* sheet) {
  if (sheet == nullptr) return;
  shell::BusyBegin();
  // A full recalculation marks every cell dirty, so each value is computed anew. Otherwise the
  // statuses are just reset, and the evaluation computes what is dirty or depends on something
  // recomputed.
  if (sheet->RecalcAll()) {
    QVSheetSetDirtyStatusVisitor dirty(sheet);
    dirty.VisitAll();
  } else {
    CurrentSheetScope scope(sheet);
    QVSheetResetStatusVisitor reset(sheet);
    reset.VisitAll();
  }
  // The flag is cleared before the evaluation, so that an interrupted run can set it again below.
  sheet->SetRecalcAll(false);
  {
    CurrentSheetScope scope(sheet);
    QVSheetEvaluateVisitor evaluate(sheet);
    evaluate.checkBreak = 1;
    evaluate.showProgress = 1;
    evaluate.VisitAll();
    // After a stop some cells are up to date and others are not. Asking for a full run makes the
    // next recalculation start over with everything dirty.
    if (evaluate.stop) sheet->SetRecalcAll(true);
  }
  sheet->SetNeedsRecalculation(false);
  shell::TestAndClearChangeFlag(kSheetWindowKind);
  shell::BusyBegin();
}

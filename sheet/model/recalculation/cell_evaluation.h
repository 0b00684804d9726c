// Folder sheet/model/recalculation: cells computed — a cell's evaluation
// and its status machine, recalculation in dependency order through the
// status visitors, and the list a Fill Sequence writes. It calls the cells
// and references (sheet/model), the range visitors, the sheet document and
// the algebra kernel.
//
// Cell evaluation and recalculation: the status machine of a cell, the
// statuses of what a formula references (cycles and invalid references
// caught), the formula handed to the kernel with a resolver that puts the
// values of the referenced cells in place of the references (and computes
// row, col, count and dim of references), and the recalculation of a whole
// sheet, each formula after what it depends on and only what changed.
//
// The references of a chain of formulas are followed with a work stack of
// pending cells rather than by recursion, so that a chain through all
// 63,936 cells needs no deep native stack.
#pragma once

#include <cstdint>

#include "algebra/core/entries/expressions/app_trees.h"
#include "algebra/core/tree/node.h"
#include "sheet/model/sheet_cell.h"

class QVSpreadSheetDocument;
class SheetDataCell;

// The sheet references resolve against.
QVSpreadSheetDocument* CurrentSheet();
// Makes a sheet current for its life and restores the previous one on
// every exit.
class CurrentSheetScope {
 public:
  explicit CurrentSheetScope(QVSpreadSheetDocument* sheet);
  ~CurrentSheetScope();
  CurrentSheetScope(const CurrentSheetScope&) = delete;
  CurrentSheetScope& operator=(const CurrentSheetScope&) = delete;

 private:
  QVSpreadSheetDocument* previous_;
};

// One evaluation step of a cell: its new status.
uint32_t EvaluateCell(SheetDataCell* cell);
// None gives 1; statuses 0 and 2 evaluate; 3 is a cycle (circular error).
uint32_t CellStatusAfterEvaluation(SheetCell* cell);
// The same for the cell at the packed address of CurrentSheet.
uint32_t StatusAtAddress(uint32_t packed);
// The folded status of everything the formula references.
uint32_t ReferenceStatus(const CasAppNode* formula);
// The formula's value (application heap): the kernel's evaluation with the
// references resolved; an error value with the kernel's code.
CasAppNode* EvaluateFormula(const CasAppNode* formula);

// While a stored value is evaluated once more: the kernel's pre-evaluation
// hook computes cellIf (and row, col and count left in the value); the
// previous hook comes back on every exit.
class SheetFunctionHookScope {
 public:
  SheetFunctionHookScope();
  ~SheetFunctionHookScope();
  SheetFunctionHookScope(const SheetFunctionHookScope&) = delete;
  SheetFunctionHookScope& operator=(const SheetFunctionHookScope&) = delete;

 private:
  CasNode* (*previous_)(CasNode*);
};

// The sheet dialogs' evaluation of an expression: references become lists
// (a cell a one-element list, a range its values column by column) or
// matrices (a cell 1 by 1, a range its rows), or resolve as in formulas.
// A referenced cell without a usable value gives Undefined and clears
// *allUsable.
enum DialogResolution : int32_t { kResolveAsLists = 0, kResolveAsMatrices = 1, kResolveAsFormula = 2 };
CasAppNode* EvaluateForDialog(const CasAppNode* expression, DialogResolution mode, bool* allUsable);
// The dialogs' store: the value as the variable name of the folder (the
// current folder when null) through the kernel: 0, 47 (locked or
// protected), 4 (no value, not a name, no memory) or the guard's code. A
// list becomes a list variable (list1 to list6 by their tokens in "system"),
// any other value an expression.
uint32_t StoreDialogValue(const CasAppNode* value, const char* name, const char* folder);

// The whole sheet brought up to date inside the busy state; main memory's
// change bit of the sheet's window kind (228) is cleared afterwards so that
// the grid sees only later variable changes.
void RecalculateSheet(QVSpreadSheetDocument* sheet);

// Turns the cell into a circular (5, code 75) or invalid-reference (6, 33) error.
void MakeCircularError(SheetDataCell* cell);
void MakeReferenceError(SheetDataCell* cell);

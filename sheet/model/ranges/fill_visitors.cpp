// The fill visitor.
#include "sheet/model/ranges/fill_visitors.h"

#include <algorithm>
#include <string>

#include "algebra/core/entries/expressions/app_trees.h"
#include "algebra/core/tree/node.h"
#include "algebra/core/tree/opcodes.h"
#include "sheet/model/sheet_data_cell.h"

QVSheetFillVisitor::QVSheetFillVisitor(QVSpreadSheetDocument* sheet, CellAddress origin, CellAddress offset,
                                       const CellRef& templateCell, bool cloneWhole)
    : QVSpreadSheetDataVisitor(sheet), template_(templateCell), origin_(origin), offset_(offset),
      cloneWhole_(cloneWhole ? 1 : 0) {
  // Walk hands VisitCell a local CellRef, so the clone assigned there reaches the sheet only
  // because storeBack is set.
  storeBack = 1;
  createCells = 1;
  clipToUsed = 0;
  checkBreak = 1;
}

void QVSheetFillVisitor::VisitCell(CellRef& cell) {
  if (template_.Data() == nullptr) return;
  // The distance the references move: with origin row 2, current row 5 and offset 0 they move 3
  // rows down.
  const auto rows = static_cast<int16_t>(current.row - origin_.row + offset_.row);
  const auto columns = static_cast<int16_t>(current.column - origin_.column + offset_.column);
  auto* copy = static_cast<SheetDataCell*>(template_->Clone());
  // Walk has already created a missing target with its row's or column's colours, so those survive
  // the fill as well.
  if (!cloneWhole_ && cell) {
    // The target's own format and colours stay; the content (with the
    // evalMode and verbatim flags) is the template's.
    const SheetCell& own = *cell.Get();
    copy->SetWidth(own.Width());
    copy->SetDigits(own.RawDigits());
    copy->SetNumberFormat(own.RawNumberFormat());
    copy->SetJustify(own.Justify());
    copy->SetBold(own.Bold());
    copy->SetDecimal(own.Decimal());
    copy->SetFillColour(own.FillColour());
    copy->SetTextColour(own.TextColour());
  }
  copy->SetStatus(kCellDirty);
  copy->AdjustByOffset(rows, columns);
  cell.Assign(copy);
}

QVSheetSequenceVisitor::QVSheetSequenceVisitor(QVSpreadSheetDocument* sheet, CellAddress start,
                                               const QVExpression& values)
    : QVSpreadSheetDataVisitor(sheet), start_(start), values_(values) {
  createCells = 1;
  checkBreak = 1;
  clipToUsed = 0;
  const CasAppNode* list = values_.GetTree();
  // Anything but a list counts as empty, and the first VisitCell then stops the walk.
  count = list != nullptr && list->opcode == kOpList ? list->count : 0;
}

SheetRange QVSheetSequenceVisitor::RangeFor() const {
  // The extra row lets VisitCell run past the list and stop: start row 5 with 3 elements gives
  // rows 5 to 8, and row 8 finds index 3 equal to count. Near the bottom the range is cut at
  // kSheetRows.
  const auto last = static_cast<int16_t>(std::min<int32_t>(start_.row + count, kSheetRows));
  return {start_.row, start_.column, last, start_.column, 0, 0};
}

void QVSheetSequenceVisitor::VisitCell(CellRef& cell) {
  // Index ends at count + 1 when the list was used up, but stays at count or below when the
  // sheet's last row came first.
  if (index >= count) {
    ++index;
    stop = 1;
    return;
  }
  if (cell) {
    // Detach before writing, so that other holders of a shared cell keep their content.
    cell.MakeUnique();
    const CasAppNode* element = CasAppArg(values_.GetTree(), static_cast<uint32_t>(index));
    if (SheetDataCell* data = cell.Data(); data != nullptr && element != nullptr) {
      data->SetEvalMode(true);
      if (element->opcode == kOpString) {
        data->SetTextContent(element->payload != nullptr ? static_cast<const char*>(element->payload) : "");
      } else {
        // A constant is stored as an expression, anything else as a formula.
        data->SetFormula(CopyExprTreeWith(element, CasAppHeapAlloc), (element->flags & kCasConstant) == 0);
      }
    }
  }
  ++index;
}

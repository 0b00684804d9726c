// The fill visitor.
#include "sheet/model/fill_visitors.h"

#include "sheet/model/sheet_data_cell.h"

QVSheetFillVisitor::QVSheetFillVisitor(QVSpreadSheetDocument* sheet, CellAddress origin, CellAddress offset,
                                       const CellRef& templateCell, bool cloneWhole)
    : QVSpreadSheetDataVisitor(sheet), template_(templateCell), origin_(origin), offset_(offset),
      cloneWhole_(cloneWhole ? 1 : 0) {
  storeBack = 1;
  createCells = 1;
  clipToUsed = 0;
  checkBreak = 1;
}

void QVSheetFillVisitor::VisitCell(CellRef& cell) {
  // A template without a data cell fills nothing.
  if (template_.Data() == nullptr) return;
  // The distance the references move: with origin row 2, offset row 1 and current row 5, rows is 5
  // - 2 + 1 = 4.
  const auto rows = static_cast<int16_t>(current.row - origin_.row + offset_.row);
  const auto columns = static_cast<int16_t>(current.column - origin_.column + offset_.column);
  // Each visited cell gets its own clone, so shifting references leaves the template unchanged for
  // the next cell.
  auto* copy = static_cast<SheetDataCell*>(template_->Clone());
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
  // The clone brings the template's status along, which does not hold for the shifted formula, so
  // it is marked for recalculation.
  copy->SetStatus(kCellDirty);
  copy->AdjustByOffset(rows, columns);
  cell.Assign(copy);
}

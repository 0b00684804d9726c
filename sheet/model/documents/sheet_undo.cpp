/*
 * Takes a copy of the whole document before an edit and swaps it back on undo, together with one
 * optional chart colour. PushUndo builds a record, has Take fill it and hands it to the main frame
 * or the caller. Undo exchanges state instead of overwriting it, so the same record then holds
 * what a redo needs.
 */
#include "sheet/model/documents/sheet_undo.h"

#include <new>

#include "framework/qv_main_frame.h"

namespace {

bool AlwaysRoom() { return true; }
SheetMemoryCheckFn g_memoryCheck = AlwaysRoom;

}  // namespace

// Null brings the default check back, so Take can call the pointer without a test.
void SetSheetMemoryCheck(SheetMemoryCheckFn check) { g_memoryCheck = check != nullptr ? check : AlwaysRoom; }

QVSpreadSheetUndoThing::QVSpreadSheetUndoThing(QVSpreadSheetDocument* document) : document_(document) {}

bool QVSpreadSheetUndoThing::Take() {
  if (!g_memoryCheck()) return false;
  std::unique_ptr<QVSpreadSheetDocument> copy(new (std::nothrow) QVSpreadSheetDocument(0, 0));
  if (copy == nullptr || !copy->CopyFrom(*document_)) return false;
  // Replaced after the copy is complete, so a failed Take keeps the earlier snapshot.
  snapshot_ = std::move(copy);
  return true;
}

void QVSpreadSheetUndoThing::Undo() {
  if (snapshot_ == nullptr) return;
  document_->SwapContents(*snapshot_);
  document_->MarkAllDirty();
  document_->SetNeedsRecalculation(true);
  document_->MarkChanged();
  if (chart_ == nullptr) return;
  if (colourKind_ == 0) {
    // The replaced colour is kept for the next Undo; without a usable chart the same colour comes
    // back and nothing changes.
    colour_ = SwapChartColour(chart_, colour_, row_, column_);
  } else if (chart_->HasChartRecord()) {
    const uint16_t kept = chart_->GraphColour();
    chart_->SetGraphColour(colour_);
    colour_ = kept;
  }
}

void QVSpreadSheetUndoThing::SetChartColour(SheetChartColours* chart, uint16_t colour, uint8_t kind, int32_t row,
                                            int32_t column) {
  chart_ = chart;
  colour_ = colour;
  colourKind_ = kind;
  row_ = row;
  column_ = column;
}

uint16_t SwapChartColour(SheetChartColours* chart, uint16_t colour, int32_t row, int32_t column) {
  if (chart == nullptr || !chart->HasChartRecord() || !chart->HasData()) return colour;
  // The bins are recoloured together, so row and column play no part here.
  if (chart->ChartKind() == kHistogramChart) {
    const uint16_t replaced = chart->FirstBinColour();
    chart->SetBinColours(colour);
    return replaced;
  }
  const uint16_t replaced = chart->ColourAt(row, column);
  chart->SetColourAt(row, column, colour);
  return replaced;
}

bool PushUndo(QVSpreadSheetDocument* sheet, std::unique_ptr<QVSpreadSheetUndoThing>* made) {
  return PushUndo(sheet, nullptr, 0, 0, 0, 0, made);
}

bool PushUndo(QVSpreadSheetDocument* sheet, SheetChartColours* chart, uint16_t colour, uint8_t kind, int32_t row,
              int32_t column, std::unique_ptr<QVSpreadSheetUndoThing>* made) {
  auto record = std::make_unique<QVSpreadSheetUndoThing>(sheet);
  // Taken before MakeCurrent, so a failure leaves the frame's present record alone.
  if (!record->Take()) return false;
  record->SetChartColour(chart, colour, kind, row, column);
  if (GetMainFrame() != nullptr) {
    // The unique_ptr gives up ownership here, and made stays unfilled.
    record.release()->MakeCurrent();
  } else if (made != nullptr) {
    *made = std::move(record);
  }
  return true;
}

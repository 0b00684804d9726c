/*
 * Keeps a sheet's chart record, series setting and colour link as they stood when the object was
 * made. Undo exchanges the three with the sheet's present ones, so a second Undo puts the undone
 * state back. Without a window or a sheet neither step does anything.
 */
#include "sheet/model/sheet_graph_undo.h"

#include <utility>

#include "sheet/model/sheet_document.h"

namespace {

std::unique_ptr<SheetChartRecord> CopyOf(const SheetChartRecord* record) {
  return record != nullptr ? std::make_unique<SheetChartRecord>(*record) : nullptr;
}

}  // namespace

QVSpreadSheetGraphUndoThing::QVSpreadSheetGraphUndoThing(SheetGraphUndoWindow* window) : window_(window) {
  const QVSpreadSheetDocument* sheet = window_ != nullptr ? window_->GraphUndoSheet() : nullptr;
  if (sheet == nullptr) return;
  stored_ = CopyOf(sheet->ChartRecord());
  seriesByRows_ = sheet->SeriesByRows();
  colourLink_ = sheet->ColourLink();
}

void QVSpreadSheetGraphUndoThing::Undo() {
  QVSpreadSheetDocument* sheet = window_ != nullptr ? window_->GraphUndoSheet() : nullptr;
  if (sheet == nullptr) return;
  // The present state is copied first, because the calls below overwrite it.
  std::unique_ptr<SheetChartRecord> taken = CopyOf(sheet->ChartRecord());
  const bool takenSeries = sheet->SeriesByRows();
  const bool takenLink = sheet->ColourLink();
  sheet->SetColourLink(colourLink_);
  window_->RestoreChartRecord(std::move(stored_), counter_);
  window_->ApplySeriesSetting(seriesByRows_);
  ++counter_;
  stored_ = std::move(taken);
  seriesByRows_ = takenSeries;
  colourLink_ = takenLink;
  window_->UpdateMenuStates();
}

/*
 * Saves a sheet's chart settings and two flags, then swaps them with the sheet's present state on
 * each Undo. All access goes through the window, which may have no sheet; both the constructor and
 * Undo then do nothing more.
 */
#include "sheet/model/charts/sheet_graph_undo.h"

#include <utility>

#include "sheet/model/documents/sheet_document.h"

namespace {

// A copy of its own, not shared with the sheet, which goes on changing.
CalcGraphSettingsRef CopyOf(const CalcGraphSettingsRef& settings) {
  CalcGraphSettingsRef copy = settings;
  // The sheet and copy both hold the record here, so MakeUnique really clones it. Empty settings
  // stay empty.
  copy.MakeUnique();
  return copy;
}

}  // namespace

QVSpreadSheetGraphUndoThing::QVSpreadSheetGraphUndoThing(SheetGraphUndoWindow* window) : window_(window) {
  const QVSpreadSheetDocument* sheet = window_ != nullptr ? window_->GraphUndoSheet() : nullptr;
  if (sheet == nullptr) return;
  stored_ = CopyOf(sheet->ChartSettings());
  seriesByRows_ = sheet->SeriesByRows();
  colourLink_ = sheet->ColourLink();
}

void QVSpreadSheetGraphUndoThing::Undo() {
  QVSpreadSheetDocument* sheet = window_ != nullptr ? window_->GraphUndoSheet() : nullptr;
  if (sheet == nullptr) return;
  // The present state is taken before anything is changed, since the calls below overwrite it.
  CalcGraphSettingsRef taken = CopyOf(sheet->ChartSettings());
  const bool takenSeries = sheet->SeriesByRows();
  const bool takenLink = sheet->ColourLink();
  sheet->SetColourLink(colourLink_);
  // The counter is passed before it is raised: 0 on the first undo, 1 on the next.
  window_->RestoreChartSettings(stored_, counter_);
  window_->ApplySeriesSetting(seriesByRows_);
  ++counter_;
  stored_ = taken;
  seriesByRows_ = takenSeries;
  colourLink_ = takenLink;
  window_->UpdateMenuStates();
}

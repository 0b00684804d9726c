// The undo record of a sheet's chart settings: the settings record and the
// series-by-rows and colour-link flags as they were, exchanged with the
// present ones on each undo, so that undoing again redoes.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/documents/qv_undo_thing.h"
#include "sheet/model/charts/chart_settings.h"

class QVSpreadSheetDocument;

// What the record asks of the Spreadsheet module window that made it.
class SheetGraphUndoWindow {
 public:
  virtual ~SheetGraphUndoWindow() = default;
  virtual QVSpreadSheetDocument* GraphUndoSheet() = 0;
  // The stored settings (empty for none) handed back with the undo counter.
  virtual void RestoreChartSettings(const CalcGraphSettingsRef& settings, uint32_t counter) = 0;
  // The window's series setting (rows or columns).
  virtual void ApplySeriesSetting(bool byRows) = 0;
  virtual void UpdateMenuStates() = 0;
};

class QVSpreadSheetGraphUndoThing : public QVUndoThing {
 public:
  // Keeps a copy of the chart settings of the window's sheet and its flags.
  explicit QVSpreadSheetGraphUndoThing(SheetGraphUndoWindow* window);
  void Undo() override;
  bool IsOwnedElsewhere() const override { return false; }
  void OnDiscard() override { stored_.Release(); }
  uint32_t Counter() const { return counter_; }

 private:
  SheetGraphUndoWindow* window_;
  CalcGraphSettingsRef stored_;
  bool seriesByRows_ = false;
  bool colourLink_ = false;
  uint32_t counter_ = 0;
};

// The spreadsheet's undo record: a snapshot of the document taken before an
// edit (sharing the document's cells); undoing exchanges the snapshot and
// the document, so that undoing again redoes, and leaves every cell Dirty.
#pragma once

#include <memory>

#include "framework/documents/qv_undo_thing.h"
#include "sheet/model/documents/sheet_document.h"

// The memory check before a snapshot (the framework's heap check): the
// default always passes; tests install a failing one.
using SheetMemoryCheckFn = bool (*)();
void SetSheetMemoryCheck(SheetMemoryCheckFn check);

// What a colour undo asks of the sheet's chart (the charts implement it):
// whether the sheet has a chart record, its kind (14 a histogram, whose
// colours are those of its bins), the colour of a series element, the bins'
// colours and the colour of the chart window's graph.
class SheetChartColours {
 public:
  virtual ~SheetChartColours() = default;
  virtual bool HasChartRecord() const = 0;
  virtual int32_t ChartKind() const = 0;
  virtual bool HasData() const = 0;
  virtual uint16_t ColourAt(int32_t row, int32_t column) const = 0;
  virtual void SetColourAt(int32_t row, int32_t column, uint16_t colour) = 0;
  // Bin 0's colour (0 without bins), and every bin in use set to colour.
  virtual uint16_t FirstBinColour() const = 0;
  virtual void SetBinColours(uint16_t colour) = 0;
  virtual uint16_t GraphColour() const = 0;
  virtual void SetGraphColour(uint16_t colour) = 0;
};

inline constexpr int32_t kHistogramChart = 14;

// The colour at (row, column) replaced by colour: the colour replaced.
uint16_t SwapChartColour(SheetChartColours* chart, uint16_t colour, int32_t row, int32_t column);

class QVSpreadSheetUndoThing : public QVUndoThing {
 public:
  explicit QVSpreadSheetUndoThing(QVSpreadSheetDocument* document);
  // With a chart colour to swap back as well (kind 0 a series element, any
  // other the graph's colour).
  void SetChartColour(SheetChartColours* chart, uint16_t colour, uint8_t kind, int32_t row, int32_t column);
  // False when no snapshot could be taken (the edit is then skipped).
  bool Take();
  void Undo() override;
  bool IsOwnedElsewhere() const override { return false; }
  void OnDiscard() override { snapshot_.reset(); }
  bool HasSnapshot() const { return snapshot_ != nullptr; }

 private:
  QVSpreadSheetDocument* document_;
  std::unique_ptr<QVSpreadSheetDocument> snapshot_;
  SheetChartColours* chart_ = nullptr;
  uint16_t colour_ = 0;
  uint8_t colourKind_ = 0;
  int32_t row_ = 0, column_ = 0;
};

// Before an edit: a record of the sheet made the frame's current one (with
// no frame the caller keeps it through *made when given, else it is
// dropped). False when memory is short: the edit is then skipped.
bool PushUndo(QVSpreadSheetDocument* sheet, std::unique_ptr<QVSpreadSheetUndoThing>* made = nullptr);
// The same with a chart colour (the charts and Picture Plot before they
// recolour an element).
bool PushUndo(QVSpreadSheetDocument* sheet, SheetChartColours* chart, uint16_t colour, uint8_t kind, int32_t row,
              int32_t column, std::unique_ptr<QVSpreadSheetUndoThing>* made = nullptr);

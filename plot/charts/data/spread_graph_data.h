// Chart data over a sheet range. SpreadGraphData maps (point, series) onto
// the sheet's cells and answers labels, counts and editability from the
// sheet; CachedSpreadGraphData keeps a copy of every value and a colour
// for every point of every series, and owns the colour rules (the default
// palette, split ranges, the colour link to the cells and the one saved
// list of the user's colours).
#pragma once

#include <cstdint>
#include <vector>

#include "plot/charts/data/calc_graph_data.h"
#include "sheet/model/charts/chart_settings.h"

class QVSpreadSheetDocument;
class SheetCell;

inline constexpr uint16_t kChartPalette[5] = {0x633F, 0xF986, 0x0660, 0xF99B, 0x0000};

class SpreadGraphData : public CalcGraphData {
 public:
  explicit SpreadGraphData(const SpreadGraphDefinition& definition);

  void GetValue(OBCD& out, int32_t point, int32_t series) override;
  void SetValue(int32_t point, int32_t series, OBCD plotted) override;
  void GetPointLabel(QVString& out, int32_t point) override;
  void GetSeriesLabel(QVString& out, int32_t series) override;
  int32_t GetPointCount() override;
  int32_t GetSeriesCount() override;
  bool IsEditable(int32_t point, int32_t series) override;
  bool HasValue(int32_t point, int32_t series) override;
  bool HasCachedValue(int32_t, int32_t) override { return false; }
  void GetDefinition(SpreadGraphDefinition& out) override;
  uint32_t GetAreaCount() override { return dataRange_.mode; }
  uint32_t GetAreaMode() override { return dataRange_.modeArgument; }

  QVSpreadSheetDocument* Document() const;
  // The cell of (point, series), clamped to the sheet; null when absent.
  SheetCell* CellOf(int32_t point, int32_t series) const;
  // Split along points or series at the current threshold.
  bool SplitAlongPoints();
  bool SplitAlongSeries();

 protected:
  SheetRangeRef source_;
  SheetRange dataRange_{};
  SheetRange secondRange_{};
  SheetRange thirdRange_{};
  uint16_t seriesInRows_ = 0;
  int16_t labelPointOffset_ = 0;
  int16_t labelSeriesOffset_ = 0;
};

class CachedSpreadGraphData : public SpreadGraphData {
 public:
  explicit CachedSpreadGraphData(const SpreadGraphDefinition& definition);
  ~CachedSpreadGraphData() override;

  void GetValue(OBCD& out, int32_t point, int32_t series) override;
  bool HasValue(int32_t point, int32_t series) override;
  bool HasCachedValue(int32_t point, int32_t series) override;
  bool Refresh() override;
  void AssignDefaultColours(uint32_t chartType) override;
  void SaveCustomColours(uint32_t chartType) override;
  void RestoreCustomColours(bool swap) override;
  void DiscardSavedColours() override;
  virtual uint16_t GetColour(int32_t point, int32_t series);
  virtual void SetColour(int32_t point, int32_t series, uint16_t colour);

  bool GetColourLink();
  uint16_t GetColourRecord(int32_t point, int32_t series) { return GetColour(point, series); }
  // The colour by the rules of the settings' chart type (the whole series
  // for most types), and into the cells while the colour link is on.
  // Histogram bins are not built yet: types 14 and the no-settings case
  // with histogram data colour the point.
  void SetPointColour(int32_t point, int32_t series, uint16_t colour);

  // Entries of the program-wide saved-colour list.
  static int32_t SavedColourCount();

 protected:
  int32_t Index(int32_t point, int32_t series) { return point * GetSeriesCount() + series; }
  bool InCache(int32_t point, int32_t series) {
    return point >= 0 && series >= 0 && Index(point, series) < static_cast<int32_t>(values_.size());
  }
  uint16_t DefaultColour(uint32_t chartType, int32_t point, int32_t series);
  void WriteCellColour(int32_t point, int32_t series, uint16_t colour);

  uint32_t chartType_ = 5;
  std::vector<OBCD> values_;
  std::vector<uint16_t> colours_;
};

/*
 * Maps a chart's points and series onto the cells of a sheet range, and keeps a cache of their
 * numbers and colours. The base class goes to the cells for every read and writes dragged values
 * back as cell input. The cached class answers from values_ and colours_, which Refresh fills from
 * the sheet, so it has to run before the cache shows real data. User colours outlive a data object
 * in one shared list: the destructor saves them there and RestoreCustomColours puts them into the
 * next object.
 */
#include "plot/charts/data/spread_graph_data.h"

#include <algorithm>
#include <string>

#include "numbers/obcd_values.h"
#include "plot/charts/data/chart_environment.h"
#include "sheet/model/recalculation/cell_evaluation.h"
#include "sheet/model/cell_names.h"
#include "sheet/model/sheet_data_cell.h"
#include "sheet/model/documents/sheet_document.h"

namespace {

// Kept by point and series rather than by cache position, so that an entry still fits an object
// whose cache has another size.
struct SavedColour {
  uint16_t colour;
  int32_t point;
  int32_t series;
};

// The one list of user colours carried across a rebuilt data object.
std::vector<SavedColour>& SavedColours() {
  static std::vector<SavedColour> list;
  return list;
}

// Class 4 is the only kind accepted as a plottable number; text cells, empty places and other
// number classes fail.
bool HoldsFiniteNumber(const SheetCell* cell) {
  const SheetDataCell* data = cell != nullptr ? cell->AsDataCell() : nullptr;
  return data != nullptr && data->IsNumeric() && ObcdKindClass(data->NumericValue()) == 4;
}

// The text a cell shows: a text cell's text, else its value's display text.
std::string ShownText(const SheetCell* cell) {
  const SheetDataCell* data = cell != nullptr ? cell->AsDataCell() : nullptr;
  if (data == nullptr) return std::string();
  return data->ContentKind() == kCellText ? data->Text() : data->DisplayText();
}

uint16_t Palette(int32_t index, bool picturePlot) {
  if (picturePlot) return kChartPalette[3];
  // The second remainder brings negative indexes into range: -1 gives -1 % 5 + 5 = 4.
  return kChartPalette[((index % 5) + 5) % 5];
}

}  // namespace

// ---- SpreadGraphData -----------------------------------------------------------

SpreadGraphData::SpreadGraphData(const SpreadGraphDefinition& definition)
    : dataRange_(definition.dataRange),
      secondRange_(definition.secondRange),
      thirdRange_(definition.thirdRange),
      seriesInRows_(definition.seriesInRows),
      labelPointOffset_(definition.labelPointOffset),
      labelSeriesOffset_(definition.labelSeriesOffset) {
  source_.Assign(definition.source);
}

QVSpreadSheetDocument* SpreadGraphData::Document() const {
  // Null when there is no document or it is not a spreadsheet, so callers test the result.
  return dynamic_cast<QVSpreadSheetDocument*>(source_.Document());
}

// Positions count from the first cell of source_, while the point and series counts come from
// dataRange_. With a range starting at B3, point 2 of series 1 is C5 when series are columns and
// D4 when they are rows. Offsets may be negative, as label offsets can be; the clamp then stops at
// the sheet's edge instead of leaving it.
SheetCell* SpreadGraphData::CellOf(int32_t point, int32_t series) const {
  QVSpreadSheetDocument* doc = Document();
  if (doc == nullptr) return nullptr;
  const SheetRange& r = source_.Range();
  const int32_t rowStep = seriesInRows_ == 0 ? point : series;
  const int32_t columnStep = seriesInRows_ == 0 ? series : point;
  const int32_t row = std::clamp<int32_t>(CellMagnitude(r.row1) + rowStep, 1, kSheetRows);
  const int32_t column = std::clamp<int32_t>(CellMagnitude(r.col1) + columnStep, 1, kSheetColumns);
  return doc->CellAt(row, column);
}

// True when there are enough areas and the area mode runs in the direction of the points.
// SplitAlongSeries asks for the other mode under the same orientation, so at most one of the two
// holds. The code that uses them then works with the first and last point or series only and
// passes over those between.
bool SpreadGraphData::SplitAlongPoints() {
  const uint32_t mode = GetAreaMode();
  const uint32_t wanted = seriesInRows_ == 0 ? 1 : 2;
  return static_cast<int32_t>(GetAreaCount()) >= SpreadGraphAreaThreshold() && mode == wanted;
}

bool SpreadGraphData::SplitAlongSeries() {
  const uint32_t mode = GetAreaMode();
  const uint32_t wanted = seriesInRows_ == 0 ? 2 : 1;
  return static_cast<int32_t>(GetAreaCount()) >= SpreadGraphAreaThreshold() && mode == wanted;
}

void SpreadGraphData::GetValue(OBCD& out, int32_t point, int32_t series) {
  const SheetCell* cell = CellOf(point, series);
  const SheetDataCell* data = cell != nullptr ? cell->AsDataCell() : nullptr;
  // A missing cell reads as 0 here, so a caller that must tell it from a real 0 asks HasValue.
  out = data != nullptr ? data->NumericValue() : ObcdZero();
}

bool SpreadGraphData::HasValue(int32_t point, int32_t series) { return HoldsFiniteNumber(CellOf(point, series)); }

bool SpreadGraphData::IsEditable(int32_t point, int32_t series) {
  const SheetCell* cell = CellOf(point, series);
  const SheetDataCell* data = cell != nullptr ? cell->AsDataCell() : nullptr;
  // A formula cell is never changed by dragging, in Picture Plot neither.
  return data != nullptr && data->ContentKind() != kCellFormula;
}

void SpreadGraphData::SetValue(int32_t point, int32_t series, OBCD plotted) {
  QVSpreadSheetDocument* doc = Document();
  const SheetCell* cell = CellOf(point, series);
  if (doc == nullptr || !IsEditable(point, series)) return;
  const SheetRange& r = source_.Range();
  const int32_t row = std::clamp<int32_t>(CellMagnitude(r.row1) + (seriesInRows_ == 0 ? point : series), 1, kSheetRows);
  const int32_t column =
      std::clamp<int32_t>(CellMagnitude(r.col1) + (seriesInRows_ == 0 ? series : point), 1, kSheetColumns);
  // The input goes into a copy, so refused input leaves the sheet's cell untouched. The cast
  // relies on IsEditable having found a data cell. A refused copy is deleted here, while an
  // accepted one is handed to the document and must not be deleted.
  auto* copy = static_cast<SheetDataCell*>(cell->Clone());
  const QVString text = QVString::FromNumber(plotted);
  if (copy->SetInputQuiet(text.Text()) != 0) {
    delete copy;
    return;
  }
  doc->SetCellAt(row, column, copy);
  // The cell and what depends on it show the new number at once.
  RecalculateSheet(doc);
}

void SpreadGraphData::GetPointLabel(QVString& out, int32_t point) {
  // Offset 0 means that no labels were given. An empty label cell falls through to the sheet's own
  // heading: for a range starting at row 3, point 2 is labelled 5.
  if (labelSeriesOffset_ != 0) {
    const std::string text = ShownText(CellOf(point, labelSeriesOffset_));
    if (!text.empty()) {
      out.Assign(text.c_str());
      return;
    }
  }
  const SheetRange& r = source_.Range();
  const int32_t step = point < 0 ? -point : point;
  if (seriesInRows_ == 0)
    out.Assign(std::to_string(CellMagnitude(r.row1) + step).c_str());
  else
    out.Assign(ColumnLetters(static_cast<int16_t>(CellMagnitude(r.col1) + step)).c_str());
}

void SpreadGraphData::GetSeriesLabel(QVString& out, int32_t series) {
  // The counterpart of GetPointLabel with the directions exchanged: series in columns fall back to
  // column letters, series in rows to row numbers.
  if (labelPointOffset_ != 0) {
    const std::string text = ShownText(CellOf(labelPointOffset_, series));
    if (!text.empty()) {
      out.Assign(text.c_str());
      return;
    }
  }
  const SheetRange& r = source_.Range();
  const int32_t step = series < 0 ? -series : series;
  if (seriesInRows_ == 0)
    out.Assign(ColumnLetters(static_cast<int16_t>(CellMagnitude(r.col1) + step)).c_str());
  else
    out.Assign(std::to_string(CellMagnitude(r.row1) + step).c_str());
}

int32_t SpreadGraphData::GetPointCount() {
  return seriesInRows_ == 0 ? RangeRowCount(dataRange_) : RangeColumnCount(dataRange_);
}

int32_t SpreadGraphData::GetSeriesCount() {
  return seriesInRows_ == 0 ? RangeColumnCount(dataRange_) : RangeRowCount(dataRange_);
}

void SpreadGraphData::GetDefinition(SpreadGraphDefinition& out) {
  out.source.Assign(source_);
  out.dataRange = dataRange_;
  out.seriesInRows = seriesInRows_;
  out.labelPointOffset = labelPointOffset_;
  out.labelSeriesOffset = labelSeriesOffset_;
}

// ---- CachedSpreadGraphData ------------------------------------------------------

CachedSpreadGraphData::CachedSpreadGraphData(const SpreadGraphDefinition& definition)
    : SpreadGraphData(definition) {
  const int32_t points = std::max(GetPointCount(), 0), series = std::max(GetSeriesCount(), 0);
  size_t size = static_cast<size_t>(points) * static_cast<size_t>(series);
  // Picture Plot's cache holds 51 points of 3 series at least.
  if (ChartPicturePlotWindowExists()) size = std::max<size_t>(size, 51 * 3);
  values_.assign(size, ObcdZero());
  colours_.assign(size, 0);
  QVSpreadSheetDocument* doc = Document();
  // Runs after colours_ has its size, since it writes into it. Without a document the colours are
  // those of type 5.
  AssignDefaultColours(doc != nullptr ? doc->ChartType() : 5);
}

// Compares with the defaults of the type last assigned, so the old object must be destroyed before
// its successor restores the colours.
CachedSpreadGraphData::~CachedSpreadGraphData() { SaveCustomColours(chartType_); }

void CachedSpreadGraphData::GetValue(OBCD& out, int32_t point, int32_t series) {
  // Outside the cache the answer is a class 5 value rather than 0, so that it cannot pass for a
  // number.
  out = InCache(point, series) ? values_[static_cast<size_t>(Index(point, series))] : ObcdFromClass(5);
}

bool CachedSpreadGraphData::HasValue(int32_t point, int32_t series) { return HasCachedValue(point, series); }

bool CachedSpreadGraphData::HasCachedValue(int32_t point, int32_t series) {
  return InCache(point, series) && ObcdKindClass(values_[static_cast<size_t>(Index(point, series))]) == 4;
}

bool CachedSpreadGraphData::Refresh() {
  QVSpreadSheetDocument* doc = Document();
  // With the link on, the cells' text colours replace the cached ones, including colours set only
  // in the cache. Type 13 keeps its own.
  const bool link = GetColourLink() && chartType_ != 13;
  const int32_t points = GetPointCount(), seriesCount = GetSeriesCount();
  const bool gapPoints = SplitAlongPoints(), gapSeries = SplitAlongSeries();
  const SheetRange& r = source_.Range();
  for (int32_t p = 0; p < points; ++p) {
    // Skipped entries keep whatever the cache held before.
    if (gapPoints && p != 0 && p != points - 1) continue;
    for (int32_t s = 0; s < seriesCount; ++s) {
      if (gapSeries && s != 0 && s != seriesCount - 1) continue;
      if (!InCache(p, s)) continue;
      const size_t i = static_cast<size_t>(Index(p, s));
      const SheetCell* cell = CellOf(p, s);
      if (HoldsFiniteNumber(cell)) {
        values_[i] = cell->AsDataCell()->NumericValue();
        if (link) colours_[i] = cell->TextColour();
        continue;
      }
      // Marks the entry as having no number, so HasCachedValue, which wants class 4, turns false
      // even if an earlier refresh stored one.
      values_[i] = ObcdFromClass(5);
      if (!link || doc == nullptr) continue;
      if (cell != nullptr) {
        colours_[i] = cell->TextColour();
      } else {
        // With no cell object to ask, the colour comes from the format at that position, found
        // with the same arithmetic as in CellOf.
        const int32_t row = std::clamp<int32_t>(CellMagnitude(r.row1) + (seriesInRows_ == 0 ? p : s), 1, kSheetRows);
        const int32_t column =
            std::clamp<int32_t>(CellMagnitude(r.col1) + (seriesInRows_ == 0 ? s : p), 1, kSheetColumns);
        colours_[i] = doc->FormatAt(row, column).TextColour();
      }
    }
  }
  // This class scales nothing, so there is no change of scale to report; the prescaled class
  // returns its own result instead.
  return false;
}

// The colour a value has before the user picks one. It must give the same answer when colours are
// assigned and when they are saved, because SaveCustomColours recognises a user's colour only by
// its difference from this one.
uint16_t CachedSpreadGraphData::DefaultColour(uint32_t type, int32_t p, int32_t s) {
  const bool pp = ChartPicturePlotWindowExists();
  const int32_t points = GetPointCount(), seriesCount = GetSeriesCount();
  const bool split = static_cast<int32_t>(GetAreaCount()) >= SpreadGraphAreaThreshold();
  if (!split) {
    // Series 0 varies its colour from point to point, while later series have one colour each.
    if (type != 4) return Palette(s == 0 ? p : s, pp);
    // Series 0 and 1 share the first entry, and series 2 takes the second.
    return Palette(s <= 1 ? 0 : s - 1, pp);
  }
  const bool alongSeries = SplitAlongSeries();
  if (type == 4) {
    if (s == 0) return Palette(0, pp);
    // When split, the last series is the first one shown after series 0, so it takes the entry
    // series 1 would have.
    if (alongSeries && s == seriesCount - 1) return Palette(0, pp);
    return Palette(s - 1, pp);
  }
  if (type == 11 && s == 0) {
    // Only the first and last points are used here, so the last counts as the second: of 40
    // points, point 39 takes entry 1 and not 39 % 5 = 4.
    if (SplitAlongPoints() && p == points - 1) return Palette(1, pp);
    return Palette(p, pp);
  }
  if (alongSeries && s == seriesCount - 1) return Palette(1, pp);
  return Palette(s, pp);
}

// Overwrites user colours as well, so they have to be saved first if they are to survive. The type
// is remembered for the comparison in the destructor.
void CachedSpreadGraphData::AssignDefaultColours(uint32_t type) {
  chartType_ = type;
  const int32_t points = GetPointCount(), seriesCount = GetSeriesCount();
  for (int32_t p = 0; p < points; ++p)
    for (int32_t s = 0; s < seriesCount; ++s)
      if (InCache(p, s)) colours_[static_cast<size_t>(Index(p, s))] = DefaultColour(type, p, s);
}

void CachedSpreadGraphData::SaveCustomColours(uint32_t type) {
  std::vector<SavedColour>& list = SavedColours();
  // The list holds one object's colours at a time; each save drops those of the one before, even
  // when there is nothing new to store.
  list.clear();
  const int32_t points = GetPointCount(), seriesCount = GetSeriesCount();
  for (int32_t p = 0; p < points; ++p)
    for (int32_t s = 0; s < seriesCount; ++s) {
      if (!InCache(p, s)) continue;
      const uint16_t c = colours_[static_cast<size_t>(Index(p, s))];
      if (c != DefaultColour(type, p, s)) list.push_back({c, p, s});
    }
}

// With swap, each entry takes the colour it replaced, so a second call with swap brings the
// earlier colours back. Entries that do not fit this cache are passed over but stay in the list.
void CachedSpreadGraphData::RestoreCustomColours(bool swap) {
  for (SavedColour& e : SavedColours()) {
    if (!InCache(e.point, e.series)) continue;
    uint16_t& slot = colours_[static_cast<size_t>(Index(e.point, e.series))];
    const uint16_t old = slot;
    slot = e.colour;
    if (swap) e.colour = old;
  }
}

void CachedSpreadGraphData::DiscardSavedColours() { SavedColours().clear(); }

int32_t CachedSpreadGraphData::SavedColourCount() { return static_cast<int32_t>(SavedColours().size()); }

uint16_t CachedSpreadGraphData::GetColour(int32_t point, int32_t series) {
  return InCache(point, series) ? colours_[static_cast<size_t>(Index(point, series))] : 0;
}

void CachedSpreadGraphData::SetColour(int32_t point, int32_t series, uint16_t colour) {
  if (InCache(point, series)) colours_[static_cast<size_t>(Index(point, series))] = colour;
}

bool CachedSpreadGraphData::GetColourLink() {
  QVSpreadSheetDocument* doc = Document();
  return doc != nullptr && doc->ColourLink();
}

// Changes the cell through a copy, so its content is carried along; a position without a cell gets
// a new one to hold the colour. The document is given the new cell, as in SetValue.
void CachedSpreadGraphData::WriteCellColour(int32_t point, int32_t series, uint16_t colour) {
  QVSpreadSheetDocument* doc = Document();
  if (doc == nullptr) return;
  const SheetRange& r = source_.Range();
  const int32_t row = std::clamp<int32_t>(CellMagnitude(r.row1) + (seriesInRows_ == 0 ? point : series), 1, kSheetRows);
  const int32_t column =
      std::clamp<int32_t>(CellMagnitude(r.col1) + (seriesInRows_ == 0 ? series : point), 1, kSheetColumns);
  const SheetCell* existing = doc->CellAt(row, column);
  SheetCell* cell = existing != nullptr ? existing->Clone() : doc->NewCellAt(row, column);
  cell->SetTextColour(colour);
  doc->SetCellAt(row, column, cell);
}

void CachedSpreadGraphData::SetPointColour(int32_t point, int32_t series, uint16_t colour) {
  QVSpreadSheetDocument* doc = Document();
  // Without chart settings only the cached colour of this one point changes, and the sheet is left
  // alone.
  if (doc == nullptr || !doc->ChartSettings()) {
    SetColour(point, series, colour);
    return;
  }
  const uint32_t type = doc->ChartType();
  const bool link = GetColourLink();
  // These types colour single points; for the others below, one colour applies to the whole
  // series.
  if (type == 4 || type == 11 || type == 14) {
    SetColour(point, series, colour);
    // Refresh reads linked colours back from the cells, so a colour kept only in the cache would
    // be lost there.
    if (link && type != 14) WriteCellColour(point, series, colour);
    return;
  }
  const int32_t points = GetPointCount();
  const bool gaps = SplitAlongPoints();
  for (int32_t p = 0; p < points; ++p) {
    // Points in the gap have no place in the chart, so neither their cached colours nor their
    // cells are touched.
    if (gaps && p != 0 && p != points - 1) continue;
    SetColour(p, series, colour);
    if (link && type != 13) WriteCellColour(p, series, colour);
  }
}

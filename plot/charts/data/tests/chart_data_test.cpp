/*
 * Tests the chart data classes from the reference-counted base up to prescaled sheet data, along
 * with selections, scale choice and settings records. Tests of the base run on small in-memory
 * tables that count their own deletion, while the sheet tests fill cells through Set() and wrap a
 * range through Data(). Some of the state involved is shared by the whole program: the area
 * threshold, the saved colours and the Picture Plot services. The fixture puts these back after
 * each test, so that no test depends on the one before it.
 */
#include <gtest/gtest.h>

#include <string>

#include "numbers/obcd_text.h"
#include "numbers/obcd_values.h"
#include "plot/charts/data/calc_graph_selection.h"
#include "plot/charts/data/chart_environment.h"
#include "plot/charts/data/prescaled_spread_graph_data.h"
#include "sheet/model/recalculation/cell_evaluation.h"
#include "sheet/model/cell_names.h"
#include "sheet/model/picture_plot/picture_plot_mode.h"
#include "sheet/model/sheet_data_cell.h"
#include "sheet/model/documents/sheet_document.h"
#include "storage/memory/main_memory.h"
#include "testing/cas_entry_fixture.h"

namespace {

std::string Text(const OBCD& x) {
  char text[48];
  BcdToText(&x, text, sizeof text);
  return text;
}

// A table of numbers; an undefined entry has no value. Counts its deletion.
class TableData : public CalcGraphData {
 public:
  // The counter may be null here, and otherwise has to outlive the table.
  TableData(std::vector<std::vector<OBCD>> values, int* deleted) : values_(std::move(values)), deleted_(deleted) {}
  ~TableData() override {
    if (deleted_ != nullptr) ++*deleted_;
  }
  void GetValue(OBCD& out, int32_t p, int32_t s) override { out = values_[static_cast<size_t>(p)][static_cast<size_t>(s)]; }
  // Only kind class 4 counts as a value, so an entry made with ObcdFromClass(5) is a gap.
  bool HasValue(int32_t p, int32_t s) override { return ObcdKindClass(values_[static_cast<size_t>(p)][static_cast<size_t>(s)]) == 4; }
  int32_t GetPointCount() override { return static_cast<int32_t>(values_.size()); }
  // Reads the first row, so a table needs at least one point.
  int32_t GetSeriesCount() override { return static_cast<int32_t>(values_[0].size()); }
  // The offset of 3 tells a label from a point index: point 1 is labelled 4.
  void GetPointLabel(QVString& out, int32_t p) override { out = QVString::FromInt(p + 3); }
  void GetSeriesLabel(QVString& out, int32_t) override { out.Assign("B"); }

 private:
  std::vector<std::vector<OBCD>> values_;
  int* deleted_;
};

// A view that passes reads on to its source. It can share a deletion counter with the table below
// it, which shows how many of the two are gone; unlike the table's, this counter must not be null.
class WrapperData : public DerivedCalcGraphData {
 public:
  WrapperData(CalcGraphData* source, int* deleted) : DerivedCalcGraphData(source), deleted_(deleted) {}
  ~WrapperData() override { ++*deleted_; }
  void GetValue(OBCD& out, int32_t p, int32_t s) override { source_->GetValue(out, p, s); }
  int32_t GetPointCount() override { return source_->GetPointCount(); }
  int32_t GetSeriesCount() override { return source_->GetSeriesCount(); }

 private:
  int* deleted_;
};

// Text that does not parse marks the test as failed but lets it run on.
OBCD N(const char* text) {
  OBCD v;
  EXPECT_TRUE(BcdFromText(text, &v)) << text;
  return v;
}

class ChartDataTest : public qvtest::CasEntryTest {
 protected:
  void SetUp() override {
    qvtest::CasEntryTest::SetUp();
    document_.Assign(new QVSpreadSheetDocument(1, 1));
  }
  void TearDown() override {
    SetSheetPicturePlotServices(nullptr);
    SetSpreadGraphAreaThreshold(2);
    // The saved list belongs to the program and not to one object, so a temporary over an empty
    // definition is enough to clear it.
    CachedSpreadGraphData(SpreadGraphDefinition()).DiscardSavedColours();
    document_.Release();
    qvtest::CasEntryTest::TearDown();
  }
  QVSpreadSheetDocument& Doc() { return *static_cast<QVSpreadSheetDocument*>(document_.Get()); }
  // Puts one input into a cell by name and recalculates at once, so a formula set later sees the
  // values set before it. A leading quote makes a text and a leading equals sign a formula. A bad
  // name ends only this helper, not the calling test.
  void Set(const char* name, const char* text) {
    CellAddress a;
    ASSERT_EQ(ParseCellName(name, &a), kCellNameAtEnd);
    SheetDataCell* cell = Doc().NewCellAt(a.row, a.column);
    cell->SetInputQuiet(text);
    Doc().SetCellAt(a.row, a.column, cell);
    RecalculateSheet(&Doc());
  }
  // The range reads first row, first column, last row, last column, area count, area mode, so {2,
  // 2, 10, 4, 0, 0} is B2 to D10 without areas. The data is refreshed before it is returned.
  CalcGraphDataRef Data(SheetRange range, int16_t labelSeries = 0) {
    SpreadGraphDefinition def(document_.Get(), {}, {}, range, 0);
    def.labelSeriesOffset = labelSeries;
    CalcGraphDataRef data(new PrescaledSpreadGraphData(def));
    data->Refresh();
    return data;
  }
  // The cast is unchecked, so this is only for data made over a sheet, not for TableData.
  static uint16_t Colour(const CalcGraphDataRef& d, int32_t p, int32_t s) {
    return static_cast<CachedSpreadGraphData*>(d.Get())->GetColour(p, s);
  }
  QVDocumentRef document_;
};

TEST_F(ChartDataTest, SharedOperationsOfTheBase) {
  const OBCD u = ObcdFromClass(5);
  int deleted = 0;
  // Rows are points and columns are series: series 0 is a gap, 1.5 and 4, and series 1 is -2, -5
  // and -1.
  CalcGraphDataRef table(new TableData({{u, N("-2")}, {N("1.5"), N("-5")}, {N("4"), N("-1")}}, &deleted));
  OBCD v;
  table->GetSeriesMax(v, 1);
  EXPECT_EQ(Text(v), "0E+0");  // all negative
  table->GetSeriesMin(v, 0);
  EXPECT_EQ(Text(v), "0E+0");  // all positive
  table->GetMaxValue(v, 0);    // from 0, point 0 having no value
  EXPECT_EQ(Text(v), "4E+0");
  table->GetMinValue(v, 0, false);
  EXPECT_EQ(Text(v), "-5E+0");
  // Series 0 has values at points 1 and 2 only.
  EXPECT_EQ(table->CountValues(0, false), 2);
  QVString text;
  table->GetPointText(text, 1, 0);
  EXPECT_STREQ(text.Text(), "B 4 :1.5");
  // The pair takes its x from series 0 of the same point.
  table->GetPointPairText(text, 1, 1);
  EXPECT_STREQ(text.Text(), "B 4 :(1.5,-5)");
  EXPECT_EQ(table->AnyCachedValue(), 0);
  // The last release of a view over the table frees the view, then the table.
  CalcGraphDataRef view(new WrapperData(table.Get(), &deleted));
  table.Release();
  EXPECT_EQ(deleted, 0);
  CalcGraphDataRef source;
  // The base data comes back with a reference of its own, so releasing the view deletes just the
  // view, and the table goes with the last reference.
  view->GetBaseData(source);
  view.Release();
  EXPECT_EQ(deleted, 1);
  source.Release();
  EXPECT_EQ(deleted, 2);
}

// A selection keeps its data alive; code 1 is the point text (the x-y pair
// for kind 1), code 0 the table of x values or point numbers and the
// series, other codes nothing; a copy keeps the code.
TEST_F(ChartDataTest, SelectionTexts) {
  // Declared first so that it outlives the copy below, whose end at the close of the test frees
  // the table and writes this counter.
  int deleted = 0;
  CalcGraphDataRef table(new TableData({{N("7"), N("9")}, {N("1"), N("2.5")}}, &deleted));
  GeometrySelectionRef pair(new CalcGraphSelection(table.Get(), 1, 1, 1));
  GeometrySelectionRef single(new CalcGraphSelection(table.Get(), 1, 1, 0));
  table.Release();
  EXPECT_EQ(pair.Get()->GetKind(), 101u);
  EXPECT_EQ(pair.Get()->valueIndex, 1);
  QVString text;
  EXPECT_STREQ(pair.Get()->GetText(&text)->Text(), "B 4 :(1,2.5)");
  EXPECT_STREQ(single.Get()->GetText(&text)->Text(), "B 4 :2.5");
  EXPECT_STREQ(pair.Get()->GetText(&text, 2)->Text(), "");
  EXPECT_STREQ(pair.Get()->GetText(&text, 0x10001)->Text(), "B 4 :(1,2.5)");  // a 16-bit code
  pair.Get()->GetText(&text, 0);
  const std::string pairTable = text.Text();
  single.Get()->GetText(&text, 0);
  const std::string singleTable = text.Text();
  // The 7 stands only in series 0 at point 0, so finding it shows that the x column was written
  // out.
  EXPECT_NE(pairTable.find("7"), std::string::npos) << pairTable;     // the x column
  EXPECT_EQ(singleTable.find("7"), std::string::npos) << singleTable;  // point numbers instead
  EXPECT_NE(singleTable.find("2.5"), std::string::npos) << singleTable;
  // The index is changed before copying, to show that the copy carries it while its value stays
  // that of the selected point.
  single.Get()->SetValueIndex(0);
  CalcGraphSelection copy(*static_cast<CalcGraphSelection*>(single.Get()));
  EXPECT_EQ(copy.valueIndex, 0);
  EXPECT_EQ(Text(copy.GetValue()), "2.5E+0");
  pair.Release();
  single.Release();
  EXPECT_EQ(deleted, 0);  // the copy still holds the data
}

TEST_F(ChartDataTest, CellsLabelsAndTexts) {
  Set("A2", "\"north");
  Set("B2", "1.5");
  Set("C3", "\"text");
  // The label offset of -1 takes the point labels from column A, next to the range.
  CalcGraphDataRef data = Data({2, 2, 10, 4, 0, 0}, -1);
  EXPECT_EQ(data->GetPointCount(), 9);
  EXPECT_EQ(data->GetSeriesCount(), 3);
  QVString label;
  data->GetPointLabel(label, 0);
  EXPECT_STREQ(label.Text(), "\"north");  // the text left of the range, as shown
  data->GetPointLabel(label, 1);
  EXPECT_STREQ(label.Text(), "3");  // an empty cell there: the row number
  data->GetSeriesLabel(label, 0);
  EXPECT_STREQ(label.Text(), "B");
  EXPECT_TRUE(data->HasValue(0, 0));
  EXPECT_FALSE(data->HasValue(1, 1));  // a text cell
  EXPECT_EQ(data->AnyCachedValue(), 2);
  OBCD v;
  // Point 1 of series 1 is C3, whose text reads as an undefined number of class 5.
  data->GetValue(v, 1, 1);
  EXPECT_EQ(ObcdKindClass(v), 5);
  LMORef table;
  data->MakeTable(table, 0);
  EXPECT_TRUE(table.IsSet());
}

TEST_F(ChartDataTest, ColourLinkTakesTheCellsColours) {
  Set("B2", "1");
  Set("B3", "\"x");
  // The colour goes onto a clone that then replaces the cell at row 3, column 2, which is B3.
  SheetCell* cell = Doc().CellAt(3, 2)->Clone();
  cell->SetTextColour(0x1234);
  Doc().SetCellAt(3, 2, cell);
  // The link is switched on before the data is built and refreshed, so the colours are taken from
  // the cells; point 1 gets one although its text is no value.
  Doc().SetColourLink(true);
  CalcGraphDataRef data = Data({2, 2, 3, 2, 0, 0});
  EXPECT_FALSE(data->HasValue(1, 0));
  EXPECT_EQ(Colour(data, 1, 0), 0x1234);
}

TEST_F(ChartDataTest, SplitRangesAndDefaultColours) {
  Set("A1", "1");
  Set("B1", "2");
  Set("D1", "4");
  // Columns A and D: two areas, series in columns.
  CalcGraphDataRef data = Data({1, 1, 2, 4, 2, 2});
  EXPECT_TRUE(data->HasValue(0, 0));
  OBCD gap;
  data->GetDataValue(gap, 0, 1);
  EXPECT_EQ(Text(gap), "0E+0");  // B lies between the areas: not read
  EXPECT_TRUE(data->HasValue(0, 3));
  EXPECT_EQ(Colour(data, 0, 0), 0x633F);
  // Column D takes the second palette colour and not the fourth, so the unread columns between the
  // areas use none up.
  EXPECT_EQ(Colour(data, 0, 3), 0xF986);
  // One area is not split at threshold 2, and is at threshold 1.
  CalcGraphDataRef one = Data({1, 1, 2, 4, 1, 2});
  EXPECT_TRUE(one->HasValue(0, 1));
  // The threshold is lowered before the data is built, with the same range as above, so only the
  // threshold can explain the different result.
  SetSpreadGraphAreaThreshold(1);
  CalcGraphDataRef split = Data({1, 1, 2, 4, 1, 2});
  split->GetDataValue(gap, 0, 1);
  EXPECT_EQ(Text(gap), "0E+0");
  SetSpreadGraphAreaThreshold(2);
  // Scatter of three series.
  CalcGraphDataRef scatter = Data({1, 1, 2, 3, 0, 0});
  scatter->AssignDefaultColours(4);
  // Series 0 holds the x values and shares the first colour with series 1; the second colour
  // starts at series 2.
  EXPECT_EQ(Colour(scatter, 0, 0), 0x633F);
  EXPECT_EQ(Colour(scatter, 0, 1), 0x633F);
  EXPECT_EQ(Colour(scatter, 0, 2), 0xF986);
  // Default colours leave the saved list empty; a changed one is kept.
  scatter.Release();
  EXPECT_EQ(CachedSpreadGraphData::SavedColourCount(), 0);
  CalcGraphDataRef again = Data({1, 1, 2, 3, 0, 0});
  // This colour is not in the default palette, so it counts as the user's own. The list is looked
  // at only after the release.
  static_cast<CachedSpreadGraphData*>(again.Get())->SetColour(1, 2, 0x0001);
  again.Release();
  EXPECT_EQ(CachedSpreadGraphData::SavedColourCount(), 1);
  // New data over the same range gets the colour back at the same point and series.
  CalcGraphDataRef restored = Data({1, 1, 2, 3, 0, 0});
  restored->RestoreCustomColours(false);
  EXPECT_EQ(Colour(restored, 1, 2), 0x0001);
}

TEST_F(ChartDataTest, ScaleChoice) {
  // The columns are the two bounds, the current scale and the expected one. The last row shows
  // that a current scale of 7 is dropped for bounds of 0.
  struct Case {
    int32_t lo, hi, current, scale;
  } cases[] = {{-1, 2, 0, 0}, {4, 4, 0, -4}, {4, 4, -4, -4}, {-6, 6, 0, -4}, {-7, -1, 0, 4}, {0, 0, 7, 0}};
  for (const Case& c : cases) EXPECT_EQ(ChooseChartScale(c.lo, c.hi, c.current), c.scale) << c.lo << " " << c.hi;
}

TEST_F(ChartDataTest, PrescalingAndDragging) {
  Set("A1", "1990");
  Set("A2", "2010");
  Set("B1", "1500000000");
  Set("B2", "3000000000");
  Set("C1", "0");
  Set("C2", "0");
  // Built by hand because Data() refreshes at once, while the x role of the first series has to be
  // set before the refresh.
  CalcGraphDataRef data(new PrescaledSpreadGraphData(SpreadGraphDefinition(document_.Get(), {}, {}, {1, 1, 2, 2, 0, 0}, 0)));
  data->SetXFirst(true);
  EXPECT_TRUE(data->Refresh());
  EXPECT_EQ(data->GetXScale(), 0);
  // A scale of -9 plots 1500000000 as 1.5, while the years in the x column stay unscaled.
  EXPECT_EQ(data->GetYScale(), -9);
  OBCD v;
  data->GetValue(v, 0, 1);
  EXPECT_EQ(Text(v), "1.5E+0");
  EXPECT_EQ(Data({1, 3, 2, 3, 0, 0})->GetYScale(), 0);  // zeros
  // Plotted 3 at scale -9 writes 3E9; a formula cell is never changed.
  data->SetValue(1, 1, N("3"));
  EXPECT_EQ(Text(Doc().DataCellAt(2, 2)->NumericValue()), "3E+9");
  Set("C1", "=B1");
  CalcGraphDataRef formula = Data({1, 3, 1, 3, 0, 0});
  EXPECT_FALSE(formula->IsEditable(0, 0));
}

TEST_F(ChartDataTest, PicturePlotRules) {
  // Static because TearDown clears the services pointer only after the test body has returned; a
  // local would be gone by then.
  static const SheetPicturePlotServices open{[] { return true; }, nullptr, nullptr};
  Set("A1", "12345");
  Set("A2", "67890");
  SetSheetPicturePlotServices(&open);
  // The axes kind is written before the data is built. Kind 0 keeps the scale at 0 for the same
  // two numbers that get -4 under kind 1.
  ASSERT_EQ(WritePicturePlotAxesKind(0), 0);
  CalcGraphDataRef axes0 = Data({1, 1, 2, 1, 0, 0});
  EXPECT_EQ(axes0->GetYScale(), 0);
  EXPECT_EQ(Colour(axes0, 0, 0), 0xF99B);
  ASSERT_EQ(WritePicturePlotAxesKind(1), 0);
  uint32_t kind = 0;
  ASSERT_TRUE(ReadPicturePlotAxesKind(&kind));
  EXPECT_EQ(kind, 1u);
  EXPECT_EQ(Data({1, 1, 2, 1, 0, 0})->GetYScale(), -4);
  // A range larger than Picture Plot's table refreshes within its cache.
  CalcGraphDataRef large = Data({1, 1, 999, 64, 1, 2});
  EXPECT_EQ(large->GetPointCount(), 999);
  // The fixture's TearDown does not name this item, so the test removes it itself.
  McsDeleteItem("@APLWORK", "@PPMODE");
}

TEST_F(ChartDataTest, SettingsRecords) {
  CalcGraphSettingsRef a(new CalcGraphSettings(SpreadGraphDefinition()));
  EXPECT_EQ(a->flags, 15);
  a->definition.colourLink = 1;
  CalcGraphSettings* before = a.Get();
  a.MakeUnique();
  EXPECT_EQ(a.Get(), before);  // held once
  // Both references share one record until MakeUnique() gives b its own, which leaves a as the
  // single holder of the first.
  CalcGraphSettingsRef b = a;
  b.MakeUnique();
  EXPECT_NE(b.Get(), a.Get());
  EXPECT_EQ(a->refCount, 1);
  EXPECT_EQ(b->definition.colourLink, 0);  // copies skip the colour link
  SheetRangeRef ref;
  ref.Init(nullptr, {3, 2, 7, 4, 0, 0});
  // Relative ranges count from 1 at the range's own corner: row 7 of a range starting at row 3
  // becomes 7 - 3 + 1 = 5.
  const SheetRange rel = ref.GetRelativeRange();
  EXPECT_EQ(rel.row1, 1);
  EXPECT_EQ(rel.col1, 1);
  EXPECT_EQ(rel.row2, 5);
  EXPECT_EQ(rel.col2, 3);
}

}  // namespace

// The sheet document, recalculation and undo.
#include <gtest/gtest.h>

#include <pthread.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "algebra/core/entries/guarded_tree_operations.h"
#include "platform/break_poll.h"
#include "sheet/model/recalculation/cell_evaluation.h"
#include "sheet/model/cell_names.h"
#include "sheet/model/documents/sheet_document.h"
#include "sheet/model/formula_text.h"
#include "sheet/model/documents/sheet_text_import.h"
#include "sheet/model/charts/sheet_graph_undo.h"
#include "sheet/model/documents/sheet_undo.h"
#include "sheet/model/picture_plot/picture_plot_mode.h"
#include "mathobjects/two_d/bracketed_math_objects.h"
#include "mathobjects/two_d/math_input_array.h"
#include "mathobjects/string_math_object.h"
#include "storage/memory/main_memory.h"
#include "system/busy_state.h"
#include "system/system_settings.h"
#include "system/window_kinds.h"
#include "testing/cas_entry_fixture.h"
#include "testing/memory_file_system.h"

namespace {

// Tests the sheet document from cell input through recalculation, storage, undo, import and
// charts. Most tests put inputs in by cell name, call RecalculateSheet, and then compare the shown
// text or the status, because placing an input computes nothing by itself. Storage tests turn a
// sheet into bytes and read them, or handwritten hex, into another sheet. Small fakes stand in for
// the chart and the graph window. Several tests install process-wide hooks, which have to be taken
// out again so that later tests do not run with them.
class SheetDocumentTest : public qvtest::CasEntryTest {
 protected:
  // Removes the break poll however the test ended, so one that reports a break cannot interrupt
  // recalculations in the next test.
  void TearDown() override {
    platform::SetBreakPoll(nullptr);
    qvtest::CasEntryTest::TearDown();
  }

  // Fills a new cell before placing it, so a cell shared with a copied sheet is replaced and not
  // altered. A failed assertion here leaves this helper only; the calling test goes on.
  void Set(QVSpreadSheetDocument& doc, const char* name, const char* text) {
    CellAddress a;
    ASSERT_EQ(ParseCellName(name, &a), kCellNameAtEnd);
    SheetDataCell* cell = doc.NewCellAt(a.row, a.column);
    ASSERT_EQ(cell->SetInputQuiet(text), 0) << text;
    doc.SetCellAt(a.row, a.column, cell);
  }
  // Gives null where the sheet has no data cell, so tests that dereference the result rely on the
  // cell being there.
  static const SheetDataCell* At(const QVSpreadSheetDocument& doc, const char* name) {
    CellAddress a;
    ParseCellName(name, &a);
    return doc.DataCellAt(a.row, a.column);
  }
  // "none" means there is no cell, which keeps it apart from the empty text of a cell not yet
  // computed.
  static std::string Shown(const QVSpreadSheetDocument& doc, const char* name) {
    const SheetDataCell* cell = At(doc, name);
    return cell != nullptr ? cell->FittedText(80) : "none";
  }
  // 99 marks a missing cell, so a comparison with a real status fails instead of crashing.
  static uint32_t Status(const QVSpreadSheetDocument& doc, const char* name) {
    const SheetDataCell* cell = At(doc, name);
    return cell != nullptr ? cell->Status() : 99;
  }
};

TEST_F(SheetDocumentTest, NewDocumentsAndTheirLimits) {
  QVSpreadSheetDocument doc(1, 1);
  EXPECT_EQ(doc.ColumnFormats().SizeOf(0), 40);
  EXPECT_EQ(doc.RowFormats().SizeOf(0), 22);
  EXPECT_EQ(doc.ColumnFormats().SizeOf(5), 80);
  EXPECT_EQ(doc.RowFormats().SizeOf(5), 22);
  // Rows end at 999. The refused cell leaves the extent alone and its message waits until
  // MarkChanged posts it.
  EXPECT_FALSE(doc.SetCellAt(1000, 1, new SheetDataCell()));
  EXPECT_EQ(doc.RowExtent(), 1);
  EXPECT_EQ(doc.PendingMessage(), kDataOutsideRange);
  doc.MarkChanged();
  EXPECT_EQ(doc.LastPostedMessage(), kDataOutsideRange);
  EXPECT_EQ(doc.PendingMessage(), 0);  // shown once
}

TEST_F(SheetDocumentTest, InsertingAndDeletingRows) {
  QVSpreadSheetDocument doc(1, 1);
  Set(doc, "A995", "1");
  // Ten rows are asked for, but the content in row 995 can move down only 999 - 995 = 4, so four
  // are inserted and the shortfall is reported.
  EXPECT_EQ(doc.InsertRows({1, 1, 10, 1, 0, 0}), 4);
  EXPECT_EQ(doc.LastPostedMessage(), kCannotAddRowOrColumn);
  EXPECT_EQ(doc.RowExtent(), 999);
  EXPECT_EQ(Shown(doc, "A999"), "");  // the cell moved down, not yet computed
  EXPECT_EQ(doc.DeleteRows({1, 1, 999, 1, 0, 0}), 999);
  // The extent never drops to 0 here: with all 999 rows deleted it is still 1.
  EXPECT_EQ(doc.RowExtent(), 1);
  EXPECT_EQ(doc.CellAt(1, 1), nullptr);
  // A deleted block reaching past the extent shortens it only by what it
  // held: the cells before it stay inside.
  Set(doc, "A5", "1");
  // The extent is 5 and the block covers rows 5 to 9, of which only row 5 is inside, so the extent
  // becomes 4. The next deletion, rows 3 to 8, holds rows 3 and 4 and leaves 2.
  doc.DeleteRows({5, 1, 9, 1, 0, 0});
  Set(doc, "A3", "2");
  doc.DeleteRows({3, 1, 8, 1, 0, 0});
  Set(doc, "A2", "3");
  Set(doc, "A1", "4");
  EXPECT_EQ(doc.RowExtent(), 2);
  doc.DeleteRows({2, 1, 6, 1, 0, 0});
  EXPECT_EQ(doc.RowExtent(), 1);
  EXPECT_NE(doc.CellAt(1, 1), nullptr);
}

TEST_F(SheetDocumentTest, PastingKeepsWhatFitsAndSharesUntilChanged) {
  QVSpreadSheetDocument source(1, 1);
  Set(source, "A1", "=B1+1");
  Set(source, "C3", "x");
  QVSpreadSheetDocument doc(1, 1);
  // The source block would cover rows 998 to 1000. Row 1000 does not fit and is dropped with a
  // message, and the relative reference in A1 moves down by 997, from B1 to B998.
  doc.Paste(source, {1, 1}, {1, 1, 3, 3, 0, 0}, {998, 1});
  EXPECT_EQ(doc.LastPostedMessage(), kDataOutsideRange);
  EXPECT_EQ(At(doc, "A998")->EditText(), "=B998+1");
  EXPECT_EQ(At(doc, "C999")->EditText(), "");
  QVSpreadSheetDocument copy(0, 0);
  ASSERT_TRUE(copy.CopyFrom(source));
  // A copied sheet holds the very same cell objects, so the pointers are equal until one side puts
  // in a new cell.
  EXPECT_EQ(copy.CellAt(1, 1), source.CellAt(1, 1));
  Set(copy, "A1", "7");
  EXPECT_EQ(At(source, "A1")->EditText(), "=B1+1");
}

TEST_F(SheetDocumentTest, CyclesSelfReferencesAndSheetFunctions) {
  QVSpreadSheetDocument doc(1, 1);
  Set(doc, "A1", "=B1+1");
  Set(doc, "B1", "=A1+1");
  Set(doc, "C1", "=C1");
  Set(doc, "D1", "=sum(E1:E5)");
  Set(doc, "D8", "=sum(G1:G3)");
  Set(doc, "D2", "=row(C7)");
  Set(doc, "D3", "=col(C7)");
  // D4 lies inside the range it counts, yet gives 2 columns * 4 rows = 8 and no circular error.
  // Likewise D5 counts A1 as 1 although A1 is circular.
  Set(doc, "D4", "=count(C1:D4)");
  Set(doc, "D5", "=count(A1)");
  Set(doc, "D6", "=dim(A1:B3)");
  Set(doc, "D7", "=A1+1");
  Set(doc, "E5", "5");
  Set(doc, "F1", "=cellIf(E5>3,1,2)");
  Set(doc, "F2", "=cellIf(E5<3,1,2)");
  // The comparison with x cannot be decided, so the fourth argument, 9, is taken. F4 has no fourth
  // argument and falls back to the third, 2. F5 has too few arguments and shows an error.
  Set(doc, "F3", "=cellIf(x>3,1,2,9)");
  Set(doc, "F4", "=cellIf(x>3,1,2)");
  Set(doc, "F5", "=cellIf(1,2)");
  Set(doc, "F6", "=cellIf(E5=5,E5*2,0)");
  RecalculateSheet(&doc);
  for (const char* name : {"A1", "B1", "C1"}) {
    EXPECT_EQ(Status(doc, name), kCellCircularError) << name;
    EXPECT_EQ(Shown(doc, name), "#REF") << name;
  }
  // D7 is not part of the loop, but it reads A1 and so takes over its error.
  EXPECT_EQ(Status(doc, "D7"), kCellCircularError);
  const struct {
    const char* name;
    const char* shown;
  } values[] = {{"D2", "7"}, {"D3", "3"}, {"D4", "8"}, {"D5", "1"}, {"D6", "{3,2}"},
                {"F1", "1"}, {"D1", "5"}, {"D8", "0"},  {"F2", "2"}, {"F3", "9"}, {"F4", "2"}, {"F5", "#ERR"}, {"F6", "10"}};
  for (const auto& v : values) EXPECT_EQ(Shown(doc, v.name), v.shown) << v.name;
}

TEST_F(SheetDocumentTest, OnlyDependantsRecompute) {
  QVSpreadSheetDocument doc(1, 1);
  Set(doc, "A1", "1");
  Set(doc, "A2", "=A1*10");
  Set(doc, "B1", "2");
  Set(doc, "B2", "=B1*10");
  RecalculateSheet(&doc);
  Set(doc, "A1", "3");
  RecalculateSheet(&doc);
  // The status tells what the last recalculation did: the new A1 and its dependant A2 were
  // computed again, while column B kept its values from the first pass.
  EXPECT_EQ(Status(doc, "A1"), kCellRecomputed);
  EXPECT_EQ(Status(doc, "A2"), kCellRecomputed);
  EXPECT_EQ(Status(doc, "B1"), kCellCurrent);
  EXPECT_EQ(Status(doc, "B2"), kCellCurrent);
  EXPECT_EQ(Shown(doc, "A2"), "30");
}

TEST_F(SheetDocumentTest, ReferencesCarriedOffTheSheetAreErrors) {
  QVSpreadSheetDocument doc(1, 1);
  Set(doc, "A2", "=A1");
  doc.DeleteRows({1, 1, 1, 64, 0, 0});
  RecalculateSheet(&doc);
  EXPECT_EQ(At(doc, "A1")->EditText(), "=??");
  EXPECT_EQ(Status(doc, "A1"), kCellReferenceError);
  // The text is the same as for a circular reference; only the status tells the two errors apart.
  EXPECT_EQ(Shown(doc, "A1"), "#REF");
}

TEST_F(SheetDocumentTest, BreakLeavesCellsDirtyAndMarksAllForTheNextRecalculation) {
  QVSpreadSheetDocument doc(1, 1);
  Set(doc, "A1", "1");
  Set(doc, "A2", "=A1+1");
  // Any poll now reports a break, so the pass stops before A2 is computed.
  platform::SetBreakPoll([]() -> uint32_t { return 1; });
  RecalculateSheet(&doc);
  EXPECT_TRUE(doc.RecalcAll());
  EXPECT_EQ(Status(doc, "A2"), kCellDirty);
  // The poll has to go before the second pass, or that one would be interrupted as well.
  platform::SetBreakPoll(nullptr);
  RecalculateSheet(&doc);
  EXPECT_FALSE(doc.RecalcAll());
  EXPECT_EQ(Shown(doc, "A2"), "2");
}

TEST_F(SheetDocumentTest, UndoAndRedo) {
  QVSpreadSheetDocument doc(1, 1);
  Set(doc, "A1", "5");
  Set(doc, "A2", "=A1*2");
  RecalculateSheet(&doc);
  QVSpreadSheetUndoThing undo(&doc);
  // Take records the sheet as it is now, so it has to come before the edit.
  ASSERT_TRUE(undo.Take());
  Set(doc, "A1", "7");
  RecalculateSheet(&doc);
  EXPECT_EQ(Shown(doc, "A2"), "14");
  undo.Undo();
  // Undo brings back the cells but does not compute them, so A2 stays dirty until the next
  // recalculation.
  EXPECT_EQ(Status(doc, "A2"), kCellDirty);
  RecalculateSheet(&doc);
  EXPECT_EQ(Shown(doc, "A2"), "10");
  // Undo exchanges the recorded state with the sheet's, so a second call brings the edit back: 7 *
  // 2 = 14.
  undo.Undo();  // redo
  RecalculateSheet(&doc);
  EXPECT_EQ(Shown(doc, "A2"), "14");
}

// Writes the sheet twice, before and after the file is opened, and returns the bytes held after
// the second pass.
std::string Written(QVSpreadSheetDocument& doc) {
  qvtesting::MemoryWriteFile writer;
  doc.Write(writer);
  writer.Open();
  doc.Write(writer);
  EXPECT_TRUE(writer.IsOk());
  return writer.Bytes();
}

// The body after the block's head: 200, the size and the type code.
int32_t ReadBack(QVSpreadSheetDocument& doc, const std::string& bytes) {
  // Consumes the head so that Read starts at the version number. Returns the reader's error, 0
  // when all went well.
  qvtesting::MemoryReadFile reader(bytes);
  reader.OpenItem(0, 0);
  reader.ReadU32();
  reader.ReadU32();
  EXPECT_EQ(reader.ReadU32(), 228u);
  doc.Read(reader);
  return reader.GetError();
}

// Turns each pair of hex digits into one byte, so "000000c8" gives four bytes, the last of them
// 200. Zero bytes are kept, and an odd digit at the end is ignored.
std::string Hex(const std::string& hex) {
  std::string out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  return out;
}

TEST_F(SheetDocumentTest, StoredSheetsRoundTrip) {
  QVSpreadSheetDocument doc(1, 1);
  Set(doc, "A1", "5");
  Set(doc, "C2", "=A1+$B$1");
  Set(doc, "B3", "text");
  doc.ColumnFormats().SetSizeOf(3, 120);
  const std::string bytes = Written(doc);
  // The size in bytes 4 to 7 is passed over. The type code 228 (e4) and version 11 (000b) follow
  // it, then four more bytes, then the codec byte at offset 18.
  EXPECT_EQ(bytes.substr(0, 4), Hex("000000c8"));
  EXPECT_EQ(bytes.substr(8, 6), Hex("000000e4000b"));
  EXPECT_EQ(static_cast<uint8_t>(bytes[18]), 3);  // compressed
  QVSpreadSheetDocument read(0, 0);
  ASSERT_EQ(ReadBack(read, bytes), 0);
  EXPECT_EQ(read.RowExtent(), 3);
  EXPECT_EQ(read.ColumnExtent(), 3);
  EXPECT_EQ(read.ColumnFormats().SizeOf(3), 120);
  EXPECT_EQ(At(read, "C2")->EditText(), "=A1+$B$1");
  EXPECT_EQ(At(read, "B3")->Text(), "text");
  // Formulas come back as input that still has to be computed. C2 then adds 5 and the empty B1,
  // which counts as 0.
  EXPECT_TRUE(read.NeedsRecalculation());
  RecalculateSheet(&read);
  EXPECT_EQ(Shown(read, "C2"), "5");
  // An empty sheet: one row, one column, one column slot.
  QVSpreadSheetDocument empty(1, 1);
  QVSpreadSheetDocument again(0, 0);
  ASSERT_EQ(ReadBack(again, Written(empty)), 0);
  EXPECT_EQ(again.RowExtent(), 1);
  EXPECT_EQ(again.ColumnExtent(), 1);
  EXPECT_EQ(again.ColumnSlots(), 1);
}

TEST_F(SheetDocumentTest, OldAndDamagedStoredSheets) {
  // Version 2: no codec byte, no colours; rows 1, columns 1, no series, no
  // format entries, column 1 with one text cell "ab", no chart, the default cell.
  const std::string v2 = "000000c800000000000000e4" "0002" "00000000" "0001" "0001" "00" "0000" "0000" "01" "0001" "01"
                         "1c40" "01" "00000002" "6162" "00" "1c40" "00";
  QVSpreadSheetDocument doc(0, 0);
  ASSERT_EQ(ReadBack(doc, Hex(v2)), 0);
  EXPECT_EQ(At(doc, "A1")->Text(), "ab");
  // The old format stores no colours, so the cell gets the default white fill.
  EXPECT_EQ(At(doc, "A1")->FillColour(), 0xFFFF);
  EXPECT_FALSE(doc.ColourLink());
  // Version 9: a codec byte, but no colours, no colour link, no chart words.
  const std::string v9 = "000000c800000000000000e4" "0009" "00000000" "00" "0001" "0001" "00" "0000" "0000" "01"
                         "0001" "01" "1c40" "01" "00000002" "6162" "00" "1c40" "00";
  // Set beforehand so that the check below proves the read turns the link off, and not merely that
  // it was never on.
  doc.SetColourLink(true);
  ASSERT_EQ(ReadBack(doc, Hex(v9)), 0);
  EXPECT_EQ(At(doc, "A1")->Text(), "ab");
  EXPECT_EQ(At(doc, "A1")->FillColour(), 0xFFFF);
  EXPECT_EQ(At(doc, "A1")->TextColour(), 0x0000);
  EXPECT_FALSE(doc.ColourLink());
  EXPECT_EQ(doc.RowExtent(), 1);
  // Version 1 has no default cell.
  const std::string v1 = "000000c800000000000000e4" "0001" "00000000" "0001" "0001" "00" "0000" "0000" "00" "00";
  ASSERT_EQ(ReadBack(doc, Hex(v1)), 0);
  EXPECT_NE(doc.DefaultCell(), nullptr);
  // A newer version, more than 64 columns, and a cut-off chart record are
  // refused; the cells read so far stay, the record is dropped.
  EXPECT_EQ(ReadBack(doc, Hex("000000c800000000000000e4" "000c" "00000000")), 1511);
  // 0041 is 65 columns, one more than the sheet can have.
  EXPECT_EQ(ReadBack(doc, Hex("000000c800000000000000e4" "0002" "00000000" "0001" "0041" "00" "0000" "0000")), 1509);
  const std::string charted = "000000c800000000000000e4" "0002" "00000000" "0001" "0001" "00" "0000" "0000" "01" "0001"
                              "01" "1c40" "01" "00000002" "6162" "01";
  // The bytes stop right after the flag announcing a chart, so the read fails only once the cell
  // "ab" is already in place.
  EXPECT_EQ(ReadBack(doc, Hex(charted)), 95);
  EXPECT_EQ(At(doc, "A1")->Text(), "ab");
  EXPECT_FALSE(doc.ChartSettings());
}

// Two rows and two columns, neither column stored: read, the sheet has no
// column left to write; its first save writes the form a read repairs it
// to (one empty column), and every later save the same bytes.
TEST_F(SheetDocumentTest, ARepairedSheetSavesTheSameFormEveryTime) {
  const std::string noColumns = "000000c800000000000000e4" "0002" "00000000" "0002" "0002" "00" "0000" "0000" "00" "00"
                                "00" "1c40" "00";
  QVSpreadSheetDocument doc(0, 0);
  ASSERT_EQ(ReadBack(doc, Hex(noColumns)), 0);
  const std::string once = Written(doc);
  EXPECT_EQ(doc.ColumnExtent(), 1);
  QVSpreadSheetDocument again(0, 0);
  ASSERT_EQ(ReadBack(again, once), 0);
  // Byte equality shows that the repaired form is stable: reading and saving it again changes
  // nothing. The two rows are kept even though they hold no cells.
  EXPECT_EQ(Written(again), once);
  EXPECT_EQ(again.RowExtent(), 2);
  EXPECT_EQ(again.ColumnExtent(), 1);
}

TEST_F(SheetDocumentTest, ChartSettingsTravelWithTheSheet) {
  QVSpreadSheetDocument doc(1, 1);
  // Rows 2 to 10 and columns 2 to 4, with mode 2 and argument 1. The mode pair is stored too and
  // is checked after the read.
  SheetRange range{2, 2, 10, 4, 2, 1};
  CalcGraphSettingsRef settings(new CalcGraphSettings(SpreadGraphDefinition(nullptr, {}, {}, range, 0)));
  settings->chartType = 14;
  settings->flags = 11;
  settings->SetSeriesModeCount(1);
  settings->SetSeriesMode(0, 2);
  doc.SetChartSettings(settings);
  EXPECT_EQ(doc.ChartType(), 14u);
  QVSpreadSheetDocument again(0, 0);
  ASSERT_EQ(ReadBack(again, Written(doc)), 0);
  ASSERT_TRUE(again.ChartSettings());
  const CalcGraphSettings& read = *again.ChartSettings().Get();
  EXPECT_EQ(read.chartType, 14u);
  EXPECT_EQ(read.flags, 11);
  EXPECT_EQ(read.definition.dataRange.row2, 10);
  EXPECT_EQ(read.definition.dataRange.mode, 2u);
  EXPECT_EQ(read.definition.dataRange.modeArgument, 1u);
  ASSERT_EQ(read.SeriesModeCount(), 1);
  EXPECT_EQ(read.SeriesMode(0), 2u);
  // A sheet without a chart reads back without one.
  QVSpreadSheetDocument plain(1, 1);
  // This sheet still has the chart from the read before, so the read has to remove it and not just
  // leave the settings alone.
  ASSERT_EQ(ReadBack(again, Written(plain)), 0);
  EXPECT_FALSE(again.ChartSettings());
}

TEST_F(SheetDocumentTest, PicturePlotSheetsAreWrittenUncompressed) {
  // Static because the hook is given a pointer to it, which must stay valid for as long as it is
  // installed.
  static const SheetPicturePlotServices open{[] { return true; }, nullptr, nullptr};
  SetSheetPicturePlotServices(&open);
  QVSpreadSheetDocument doc(1, 1);
  const std::string bytes = Written(doc);
  // Taken out before the check, so that the hook is gone whatever the result.
  SetSheetPicturePlotServices(nullptr);
  EXPECT_EQ(static_cast<uint8_t>(bytes[18]), 0);
}

TEST_F(SheetDocumentTest, PicturePlotPastesIntoItsTableAndCountsOnlyItsValues) {
  // The second function gives the number of rows in the window, 3 here, which limits the paste
  // below.
  static const SheetPicturePlotServices open{[] { return true; }, [] { return int32_t{3}; }, nullptr};
  static const SheetPicturePlotServices active{[] { return false; }, nullptr, [] { return true; }};
  QVSpreadSheetDocument source(1, 1);
  for (const char* name : {"A1", "B1", "C1", "A2", "A4"}) Set(source, name, "1");
  QVSpreadSheetDocument texts(1, 1);
  Set(texts, "A1", "x");
  Set(texts, "B1", "2");
  RecalculateSheet(&texts);
  SetSheetPicturePlotServices(&open);
  QVSpreadSheetDocument doc(1, 1);
  // A range through the last column is narrowed to the table's two columns;
  // rows past the window's three are dropped.
  doc.Paste(source, {1, 1}, {1, 1, 4, kSheetColumns, 0, 0}, {1, 1});
  EXPECT_EQ(doc.CellAt(1, 3), nullptr);
  EXPECT_EQ(doc.CellAt(4, 1), nullptr);
  EXPECT_EQ(doc.LastPostedMessage(), kDataOutsideRange);
  EXPECT_NE(doc.CellAt(2, 1), nullptr);
  RecalculateSheet(&doc);
  // While Picture Plot is active only values outside the last column count,
  // and the mark is cleared.
  SetSheetPicturePlotServices(&active);
  EXPECT_TRUE(doc.HasContentChanges());
  EXPECT_FALSE(doc.Modified());
  // Its A1 is text and its only value, B1, is in the last column, so nothing counts. With the
  // services removed, the new B2 counts like any other change.
  EXPECT_FALSE(texts.HasContentChanges());
  SetSheetPicturePlotServices(nullptr);
  Set(texts, "B2", "3");
  EXPECT_TRUE(texts.HasContentChanges());
}

TEST_F(SheetDocumentTest, RecalculationIsBusyAndClearsTheSheetsChangeBit) {
  QVSpreadSheetDocument doc(1, 1);
  Set(doc, "A1", "=sv+1");
  QVExpression five(QVString("5"), 0);
  EXPECT_EQ(StoreDialogValue(five.GetTree(), "sv", nullptr), 0u);
  // An empty name is refused with 4; success is 0.
  EXPECT_EQ(StoreDialogValue(five.GetTree(), "", nullptr), 4u);
  // Called before the count is taken, so that the recalculation can be seen to start a busy period
  // of its own.
  shell::IdleNotify();
  const uint32_t periods = shell::BusyPeriodCount();
  RecalculateSheet(&doc);
  EXPECT_EQ(Shown(doc, "A1"), "6");
  EXPECT_GT(shell::BusyPeriodCount(), periods);
  // The test also clears the bit, so the true result further down can only come from
  // McsMarkChanged.
  EXPECT_FALSE(shell::TestAndClearChangeFlag(kSheetWindowKind));
  McsMarkChanged();
  EXPECT_TRUE(shell::TestAndClearChangeFlag(kSheetWindowKind));
}

TEST_F(SheetDocumentTest, MatrixObjectsArePlacedCellByCell) {
  std::vector<LMORef> cells;
  for (const char* text : {"1", "x+1", "\"t\"", "2/4"}) cells.push_back(LMORef(new StringMathObject(QVString(text))));
  MatrixMathObject matrix(LMORef(new SMathInputArray(cells, 2, 2)));
  QVSpreadSheetDocument doc(1, 1);
  // The four elements go in row by row from B999. The second row would be row 1000, so "t" and 2/4
  // are dropped with a message.
  ImportSheetMatrix(&doc, &matrix, {kSheetRows, 2});
  RecalculateSheet(&doc);
  EXPECT_EQ(At(doc, "B999")->EditText(), "1");
  EXPECT_EQ(At(doc, "C999")->EditText(), "x+1");
  EXPECT_EQ(doc.CellAt(kSheetRows + 1, 2), nullptr);
  EXPECT_EQ(doc.LastPostedMessage(), kDataOutsideRange);
  StringMathObject plain(QVString("7"));
  QVSpreadSheetDocument other(1, 1);
  // An object that is not a matrix places nothing, not even its single value.
  ImportSheetMatrix(&other, &plain, {1, 1});
  EXPECT_EQ(other.DataCellAt(1, 1), nullptr);
}

TEST_F(SheetDocumentTest, PushUndoGatesTheEdit) {
  QVSpreadSheetDocument doc(1, 1);
  Set(doc, "A1", "5");
  std::unique_ptr<QVSpreadSheetUndoThing> record;
  SetSheetMemoryCheck([] { return false; });
  // With no memory for the record PushUndo returns false and leaves the record null, and the
  // caller must then not make its edit.
  EXPECT_FALSE(PushUndo(&doc, &record));
  EXPECT_EQ(record, nullptr);
  SetSheetMemoryCheck(nullptr);
  ASSERT_TRUE(PushUndo(&doc, &record));
  ASSERT_NE(record, nullptr);
  Set(doc, "A1", "6");
  record->Undo();
  EXPECT_EQ(At(doc, "A1")->EditText(), "5");
}

TEST_F(SheetDocumentTest, TextImportExponentsAndStoredValues) {
  // An e between digits becomes the two-byte exponent mark. The expected literal is split because
  // the 3 would otherwise be read as part of the hex escape before it.
  EXPECT_EQ(RewriteExponents("1.5e3"), "1.5\xEE\x03" "3");
  // A sign may follow the letter, as in 2E-7. The e in e5 has no digit before it and the one in
  // x1e no digit after it, so both stay letters.
  EXPECT_EQ(RewriteExponents("2E-7 e5 x1e"), "2\xEE\x03-7 e5 x1e");
  EXPECT_EQ(ExponentLetterCount("1e3+2E4"), 2);
  std::string text = "1.5e3";
  EXPECT_TRUE(ConvertTextForCellInput(&text));
  EXPECT_EQ(text, "1.5\xEE\x03" "3");
  std::string plain = "abc";
  EXPECT_FALSE(ConvertTextForCellInput(&plain));
  std::string tabbed = "1e3\t2";
  // Text with a tab is more than one cell's input and is left untouched, even though 1e3 alone
  // would be converted.
  EXPECT_FALSE(ConvertTextForCellInput(&tabbed));
  EXPECT_EQ(tabbed, "1e3\t2");

  QVSpreadSheetDocument doc(1, 1);
  // Tabs move right and line ends move down from B2. Both \r\n and a lone \r end a row, and 2e1
  // arrives as the number 20.
  ImportSheetText(&doc, "1\t2e1\r\nx\t\t3\r", {2, 2});
  RecalculateSheet(&doc);
  EXPECT_EQ(Shown(doc, "B2"), "1");
  EXPECT_EQ(Shown(doc, "C2"), "20");
  EXPECT_EQ(At(doc, "B3")->Text(), "x");
  EXPECT_EQ(doc.CellAt(3, 3), nullptr);  // an empty field is skipped
  EXPECT_EQ(Shown(doc, "D3"), "3");

  QVExpression list(QVString("{1,{2,3},4}"), 0);
  // Each element of the outer list takes a row, and an inner list spreads across its row: {2,3}
  // fills A6 and B6, and 4 goes to A7.
  StoreSheetValue(&doc, list.GetTree(), {5, 1});
  QVExpression matrix(QVString("[[5,6][7,8]]"), 0);
  StoreSheetValue(&doc, matrix.GetTree(), {1, 10});
  QVExpression error;
  error.SetTree(CasNewResultWordAppHeap(2));
  // An error result is not stored: T1 stays without a cell.
  StoreSheetValue(&doc, error.GetTree(), {1, 20});
  RecalculateSheet(&doc);
  const struct {
    const char* name;
    const char* shown;
  } cells[] = {{"A5", "1"}, {"A6", "2"}, {"B6", "3"}, {"A7", "4"}, {"J1", "5"}, {"K1", "6"}, {"J2", "7"}, {"K2", "8"}};
  for (const auto& c : cells) EXPECT_EQ(Shown(doc, c.name), c.shown) << c.name;
  EXPECT_EQ(doc.CellAt(1, 20), nullptr);
}

TEST_F(SheetDocumentTest, ColoursRangesAndChanges) {
  QVSpreadSheetDocument doc(1, 1);
  EXPECT_FALSE(doc.HasContentChanges());
  doc.SetColours({1, 1}, {2, 2}, 0xF800, 0x001F, 3);
  uint16_t text = 0, fill = 0;
  // Both flags start out true, so a false result must have been written by the call.
  bool textDiffers = true, fillDiffers = true;
  doc.CommonColours({1, 1}, {2, 2}, &text, &fill, &textDiffers, &fillDiffers);
  EXPECT_EQ(text, 0xF800);
  EXPECT_EQ(fill, 0x001F);
  EXPECT_FALSE(textDiffers);
  // Row 3 was never coloured, so adding it to the range makes both colours differ.
  doc.CommonColours({1, 1}, {3, 2}, &text, &fill, &textDiffers, &fillDiffers);
  EXPECT_TRUE(textDiffers);
  EXPECT_TRUE(fillDiffers);
  EXPECT_TRUE(doc.HasContentChanges());
  Set(doc, "C3", "=A1");
  QVSpreadSheetDocument part(0, 0);
  ASSERT_TRUE(part.CopyRangeFrom(doc, {2, 2, 3, 3, 0, 0}));
  EXPECT_EQ(part.RowExtent(), 2);
  EXPECT_EQ(part.ColumnExtent(), 2);
  // The part shares the cells themselves, moved so that the range's first cell, B2, becomes A1.
  EXPECT_EQ(part.CellAt(2, 2), doc.CellAt(3, 3));
  EXPECT_EQ(part.CellAt(1, 1), doc.CellAt(2, 2));
}

// A chart with one colour per element and a bin table.
class FakeChart final : public SheetChartColours {
 public:
  bool HasChartRecord() const override { return true; }
  int32_t ChartKind() const override { return kind; }
  bool HasData() const override { return true; }
  uint16_t ColourAt(int32_t row, int32_t column) const override { return colours[row][column]; }
  void SetColourAt(int32_t row, int32_t column, uint16_t colour) override { colours[row][column] = colour; }
  uint16_t FirstBinColour() const override { return bins; }
  void SetBinColours(uint16_t colour) override { bins = colour; }
  uint16_t GraphColour() const override { return graph; }
  void SetGraphColour(uint16_t colour) override { graph = colour; }
  int32_t kind = 1;
  uint16_t colours[2][2] = {{1, 2}, {3, 4}};
  uint16_t bins = 7, graph = 9;
};

TEST_F(SheetDocumentTest, ChartColoursSwapBackWithTheSheet) {
  QVSpreadSheetDocument doc(1, 1);
  FakeChart chart;
  std::unique_ptr<QVSpreadSheetUndoThing> record;
  // The chart recolours element (1, 0) from 3 to 0xF800 after pushing 3.
  ASSERT_TRUE(PushUndo(&doc, &chart, 3, 0, 1, 0, &record));
  chart.colours[1][0] = 0xF800;
  record->Undo();
  EXPECT_EQ(chart.colours[1][0], 3);
  // Colours are exchanged as the cells are, so the second call restores the new colour.
  record->Undo();
  EXPECT_EQ(chart.colours[1][0], 0xF800);
  // A histogram's colours are its bins'.
  chart.kind = kHistogramChart;
  ASSERT_TRUE(PushUndo(&doc, &chart, 7, 0, 0, 0, &record));
  chart.bins = 0x001F;
  record->Undo();
  EXPECT_EQ(chart.bins, 7);
  // The graph's colour.
  ASSERT_TRUE(PushUndo(&doc, &chart, 9, 1, 0, 0, &record));
  chart.graph = 5;
  record->Undo();
  EXPECT_EQ(chart.graph, 9);
  record->Undo();
  EXPECT_EQ(chart.graph, 5);
}

// Parses the text, evaluates it as a dialog would and returns the result as text, or an empty
// string if there is none. The scope names the sheet that cell references are looked up in, so it
// has to exist before the evaluation.
std::string DialogValue(QVSpreadSheetDocument& doc, const char* text, DialogResolution mode, bool* usable) {
  QVExpression parsed;
  EXPECT_EQ(ParseCellInput(text, nullptr, &parsed), 0) << text;
  CurrentSheetScope scope(&doc);
  QVExpression value;
  value.SetTree(EvaluateForDialog(parsed.GetTree(), mode, usable));
  QVString shown;
  int32_t status = 0;
  value.GetText(&shown, &status);
  return shown.Text() != nullptr ? shown.Text() : "";
}

TEST_F(SheetDocumentTest, DialogResolution) {
  QVSpreadSheetDocument doc(1, 1);
  Set(doc, "A1", "1");
  Set(doc, "A2", "2");
  Set(doc, "B1", "3");
  Set(doc, "B2", "x");
  RecalculateSheet(&doc);
  bool usable = false;
  EXPECT_EQ(DialogValue(doc, "A1:A2", kResolveAsLists, &usable), "{1,2}");
  EXPECT_TRUE(usable);
  // A single cell also becomes a list, with one element.
  EXPECT_EQ(DialogValue(doc, "A1", kResolveAsLists, &usable), "{1}");
  EXPECT_EQ(DialogValue(doc, "A1:B1", kResolveAsMatrices, &usable), "[[1,3]]");
  EXPECT_TRUE(usable);
  DialogValue(doc, "A1:B2", kResolveAsMatrices, &usable);
  EXPECT_FALSE(usable);  // B2 holds text
  EXPECT_EQ(DialogValue(doc, "sum(A1:B1)", kResolveAsFormula, &usable), "4");
}

// A chain A1 = 1, An = A(n-1) + 1 through column A and on into column B.
void Chain(QVSpreadSheetDocument& doc, int32_t cells) {
  for (int32_t i = 0; i < cells; ++i) {
    const int32_t row = i % kSheetRows + 1, column = i / kSheetRows + 1;
    SheetDataCell* cell = doc.NewCellAt(row, column);
    if (i == 0) {
      cell->SetInputQuiet("1");
    } else {
      const int32_t prev = i - 1;
      const std::string name = PrintCellName({static_cast<int16_t>(prev % kSheetRows + 1),
                                              static_cast<int16_t>(prev / kSheetRows + 1)});
      cell->SetInputQuiet(("=" + name + "+1").c_str());
    }
    doc.SetCellAt(row, column, cell);
  }
}

TEST_F(SheetDocumentTest, LongChainsNeedNoDeepStack) {
  // The last cell of a 5,000-cell chain asked for first, on a thread with a
  // 256 KB stack.
  QVSpreadSheetDocument doc(1, 1);
  // 256 KB shared by 5,000 nested calls would leave about 52 bytes for each, so evaluation that
  // recursed once per cell would overflow the stack.
  Chain(doc, 5000);
  struct Run {
    QVSpreadSheetDocument* doc;
    std::string shown;
  } run{&doc, ""};
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, 256 * 1024);
  pthread_t thread;
  ASSERT_EQ(pthread_create(
                &thread, &attributes,
                [](void* p) -> void* {
                  auto* r = static_cast<Run*>(p);
                  CurrentSheetScope scope(r->doc);
                  // Index 4999 is row 4999 % 999 + 1 = 5 in column 4999 / 999 + 1 = 6, the cell
                  // F5.
                  SheetDataCell* last = r->doc->DataCellAt(5000 - kSheetRows * 5, 6);
                  EvaluateCell(last);
                  r->shown = last->FittedText(80);
                  return nullptr;
                },
                &run),
            0);
  // The thread uses doc and run, which live on this stack, so it has to finish before the result
  // is read or either goes away.
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);
  EXPECT_EQ(run.shown, "5000");
}

TEST_F(SheetDocumentTest, AChainThroughTheWholeSheet) {
  QVSpreadSheetDocument doc(1, 1);
  Chain(doc, kSheetRows * kSheetColumns);
  RecalculateSheet(&doc);
  // BL is column 2 * 26 + 12 = 64, the last one, and 999 * 64 = 63,936 cells make up the chain.
  EXPECT_EQ(Shown(doc, "BL999"), "63936");
  EXPECT_EQ(Status(doc, "BL999"), kCellRecomputed);
}

// The module window's part: the settings come back into the sheet.
class FakeGraphWindow final : public SheetGraphUndoWindow {
 public:
  QVSpreadSheetDocument* GraphUndoSheet() override { return &sheet; }
  void RestoreChartSettings(const CalcGraphSettingsRef& settings, uint32_t counter) override {
    sheet.SetChartSettings(settings);
    lastCounter = counter;
  }
  void ApplySeriesSetting(bool byRows) override { sheet.SetSeriesByRows(byRows); }
  void UpdateMenuStates() override { ++menuUpdates; }
  QVSpreadSheetDocument sheet{1, 1};
  // Starts at a value the undo does not pass in this test, so the 0 checked later must have been
  // handed over.
  uint32_t lastCounter = 99;
  int menuUpdates = 0;
};

TEST_F(SheetDocumentTest, ChartSettingsUndoAndRedo) {
  FakeGraphWindow window;
  // A sheet without chart settings reports type 5.
  EXPECT_EQ(window.sheet.ChartType(), 5u);
  auto* settings = new CalcGraphSettings(SpreadGraphDefinition());
  settings->chartType = 3;
  window.sheet.SetChartSettings(CalcGraphSettingsRef(settings));
  window.sheet.SetSeriesByRows(false);
  // The record is taken by the constructor, so it has to be built before the change. The settings
  // object is then edited in place, and the record must still give back type 3.
  QVSpreadSheetGraphUndoThing undo(&window);
  // The change: another type, series along rows, colours linked.
  window.sheet.ChartSettings()->chartType = 7;
  window.sheet.SetSeriesByRows(true);
  window.sheet.SetColourLink(true);
  // With settings present, both flags are also written into the chart's definition.
  EXPECT_EQ(window.sheet.ChartSettings()->definition.seriesInRows, 1);
  EXPECT_EQ(window.sheet.ChartSettings()->definition.colourLink, 1);
  undo.Undo();
  EXPECT_EQ(window.sheet.ChartType(), 3u);
  EXPECT_FALSE(window.sheet.SeriesByRows());
  EXPECT_FALSE(window.sheet.ColourLink());
  // The counter is 0 for the undo and 1 for the redo, and each of the two updates the menus once.
  EXPECT_EQ(window.lastCounter, 0u);
  undo.Undo();
  EXPECT_EQ(window.sheet.ChartType(), 7u);
  EXPECT_TRUE(window.sheet.SeriesByRows());
  EXPECT_TRUE(window.sheet.ColourLink());
  EXPECT_EQ(window.lastCounter, 1u);
  EXPECT_EQ(window.menuUpdates, 2);
  // Without settings the series flag is the sheet's own.
  window.sheet.SetChartSettings(CalcGraphSettingsRef());
  window.sheet.SetSeriesByRows(false);
  EXPECT_FALSE(window.sheet.SeriesByRows());
  EXPECT_EQ(window.sheet.ChartType(), 5u);
}

}  // namespace

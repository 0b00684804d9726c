// Picture Plot's module window: a fresh start, the time checks and the t
// column, the stored document's bytes, skipped saves, damaged documents kept
// under their name, the round trip of times, view and formulas, and the
// plain sheet's trimming.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "algebra/core/input/text_variables.h"
#include "apps/pictureplot/picture_plot_application.h"
#include "apps/pictureplot/picture_plot_module_window.h"
#include "apps/pictureplot/picture_plot_sheet_files.h"
#include "apps/pictureplot/tests/picture_plot_app_fixture.h"
#include "apps/pictureplot/time_setting_dialog.h"
#include "guikit/core/destroy_processing.h"
#include "guikit/core/peg_message.h"
#include "sheet/model/sheet_data_cell.h"
#include "sheet/model/documents/sheet_document.h"
#include "storage/memory/item_services.h"
#include "storage/memory/local_levels.h"
#include "storage/memory/main_memory.h"
#include "storage/stream/qv_file_signature.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"
#include "system/messages.h"
#include "testing/bcd_literals.h"
#include "testing/cas_entry_fixture.h"
#include "testing/kit_fixture.h"

namespace {

// Copies the item's bytes out of storage, so the result stays usable after the item is deleted or
// written again. A missing item gives an empty vector, which tests must rule out before they index
// into it.
std::vector<uint8_t> ItemBytes(const char* folder, const char* name) {
  uint8_t* data = nullptr;
  uint32_t size = 0;
  if (McsFindItem(folder, name, nullptr, nullptr, &data, &size) != 0 || data == nullptr) return {};
  return std::vector<uint8_t>(data, data + size);
}

class PictWindowTest : public pptest::PicturePlotKitTest {
 protected:
  // The pending file is cleared before the base class tears down, so that a name set in one test
  // cannot reach a window opened in the next.
  void TearDown() override {
    PegSetPendingFile(nullptr, nullptr);
    PicturePlotKitTest::TearDown();
  }
  // The caller owns the window and must delete it. Deleting is part of what is tested: the close
  // is what writes a changed sheet to its item.
  static PicturePlotModuleWindow* Open(bool loadSaved = true) {
    return new PicturePlotModuleWindow(PegRect::Make(0, 0, 319, 400), nullptr, nullptr, loadSaved);
  }
  // Gives "-" where the sheet has no cell at all, so tests can tell an absent cell from one with
  // empty text.
  static std::string Cell(PicturePlotModuleWindow* w, int32_t row, int32_t column) {
    const SheetDataCell* cell = w->Sheet()->DataCellAt(row, column);
    return cell != nullptr ? cell->EditText() : std::string("-");
  }
  static bool Exists(const char* folder, const char* item) { return McsItemExists(folder, item) != 0; }
  // A document with A1 = 1 kept in "PictSave".
  static std::vector<uint8_t> SavedDocument() {
    // SetTextAt marks the sheet as changed and the delete then stores it. Without the edit the
    // close would write nothing and the result would be empty.
    PicturePlotModuleWindow* w = Open();
    w->Sheet()->SetTextAt("1", 1, 1, 2);
    delete w;
    return ItemBytes("system", "PictSave");
  }

};

TEST_F(PictWindowTest, AFreshStartShowsFiftyRowsAndClosingKeepsTheFadeLevelAndDropsTheAxesItem) {
  PicturePlotModuleWindow* w = Open();
  EXPECT_EQ(w->RowCount(), 50);
  // The selection covers x and y, columns 1 and 2, over all 50 rows. Column 3, the t column, has
  // no cells yet.
  const SheetRange sel = SheetRangeNormalize(w->Grid()->GetSelectionRange());
  EXPECT_EQ((std::vector<int>{sel.row1, sel.col1, sel.row2, sel.col2}), (std::vector<int>{1, 1, 50, 2}));
  for (int32_t row = 1; row <= 50; ++row) EXPECT_EQ(Cell(w, row, 3), "-");
  uint32_t mode = 0;
  EXPECT_EQ(McsReadIntegerVariable("@APLWORK", "@PPMODE", &mode), 0);
  // Removed while the window is open, so that finding the item after the delete proves that the
  // close wrote it.
  McsDeleteItem("system", "SLDR_VAR");
  delete w;
  EXPECT_TRUE(Exists("system", "SLDR_VAR"));
  EXPECT_FALSE(Exists("@APLWORK", "@PPMODE"));
  // Nothing changed: nothing written.
  EXPECT_FALSE(Exists("system", "PictSave"));
}

TEST_F(PictWindowTest, ClosingKeepsTheFadeLevelAndDropsTheAxesItemWhenTheSaveFails) {
  PicturePlotModuleWindow* w = Open();
  w->Sheet()->SetTextAt("1", 1, 1, 2);
  // The save cannot make its item: the folder is not there.
  w->SetDocumentNames("nosuch", "PictSave");
  // As in the test before, the item is removed first; here the close must write it although
  // storing the document fails.
  McsDeleteItem("system", "SLDR_VAR");
  // A close request reports the failed save to the shell and leaves the
  // window open to saving.
  w->HandleMessage(PegMessage(kMsgCloseRequest, w, nullptr));
  EXPECT_NE(shell::ExitSaveWarningCode(), 0u);
  EXPECT_EQ(w->Closing(), 0);
  // The warning is state shared through the shell, so it is cleared before the next save and the
  // close.
  shell::ClearExitSaveWarning();
  // The failed save keeps the sheet marked: the next save tries again.
  EXPECT_TRUE(w->Sheet()->Modified());
  // An unchanged sheet makes SaveDocument return 0 without writing, so a non-zero answer shows
  // that the save was really tried again.
  EXPECT_NE(w->SaveDocument(), 0);
  delete w;
  EXPECT_TRUE(Exists("system", "SLDR_VAR"));
  EXPECT_FALSE(Exists("@APLWORK", "@PPMODE"));
}

TEST_F(PictWindowTest, TheTimeChecksAcceptOnlyTheOpenRanges) {
  struct Case {
    const char* start;
    const char* step;
    bool ok;
  };
  // Both ends are open. For the start, 1E10 and -1E10 fail while 9999999999 and its negative pass;
  // for the step, 0 and 1E10 fail and 9999999999 passes.
  const Case cases[] = {{"-1E10", "1", false},       {"1E10", "1", false}, {"-9999999999", "1", true},
                        {"9999999999", "1", true},    {"0", "0", false},    {"0", "-1", false},
                        {"0", "9999999999", true},    {"0", "1E10", false}, {"0.5", "0.25", true}};
  for (const Case& c : cases)
    EXPECT_EQ(TimeSettingValuesValid(qvtest::Num(c.start), qvtest::Num(c.step)), c.ok) << c.start << " " << c.step;
}

// Row n holds start + (n - 1) * step, so row 1 is the start itself and row 50 is 0.5 + 49 * 0.25 =
// 12.75.
TEST_F(PictWindowTest, TheTColumnFollowsStartAndStepForTheRowCount) {
  PicturePlotModuleWindow* w = Open();
  w->SetTimeStart(qvtest::Num("0.5"));
  w->SetTimeStep(qvtest::Num("0.25"));
  w->FillTimeColumn();
  EXPECT_EQ(Cell(w, 1, 3), "0.5");
  EXPECT_EQ(Cell(w, 2, 3), "0.75");
  EXPECT_EQ(Cell(w, 3, 3), "1");
  EXPECT_EQ(Cell(w, 50, 3), "12.75");
  // Five frames, five rows.
  w->Sheet()->Clear();
  w->SetRowCount(5);
  w->FillTimeColumn();
  EXPECT_EQ(Cell(w, 5, 3), "1.5");
  EXPECT_EQ(Cell(w, 6, 3), "-");
  delete w;
}

TEST_F(PictWindowTest, ThePlotDataTakeTInPlaceOfXOrYUpToTheLastFilledRow) {
  PicturePlotModuleWindow* w = Open(false);
  w->Sheet()->SetTextAt("10", 1, 1, 2);
  w->Sheet()->SetTextAt("20", 1, 2, 2);
  // Row 3 has a y but no x and still counts as filled, so it is the last row of the ranges for
  // kinds 1 and 2 below.
  w->Sheet()->SetTextAt("30", 3, 2, 2);
  w->FillTimeColumn();
  struct Case {
    int32_t kind;
    std::vector<int> range;  // row1 col1 row2 col2
    int32_t tColumn;         // where t stands in the copy
  };
  // Kind 0 plots x and y over all 50 rows and leaves t in column 3. Kind 1 puts t in column 1 and
  // kind 2 in column 2, and both stop at row 3. With the default start 0 and step 1, t in row 3 is
  // 2 for each kind.
  for (const Case& c : {Case{0, {1, 1, 50, 2}, 3}, Case{1, {1, 1, 3, 3}, 1}, Case{2, {1, 2, 3, 3}, 2}}) {
    ASSERT_TRUE(w->RebuildPlotData(c.kind));
    const SheetRange r = w->PlotSettings()->definition.dataRange;
    EXPECT_EQ((std::vector<int>{r.row1, r.col1, r.row2, r.col2}), c.range) << c.kind;
    EXPECT_EQ(w->PlotSettings()->chartType, 4u);
    const SheetDataCell* t = w->WorkDocument()->DataCellAt(3, c.tColumn);
    ASSERT_NE(t, nullptr) << c.kind;
    EXPECT_EQ(t->EditText(), "2") << c.kind;
  }
  // The sheet itself is left as it was.
  EXPECT_EQ(Cell(w, 1, 1), "10");
  EXPECT_EQ(Cell(w, 3, 3), "2");
  delete w;
}

TEST_F(PictWindowTest, ADocumentWithoutPictureOrFormulasEndsWithAZeroPathByteAndFiveZeroLengths) {
  const std::vector<uint8_t> bytes = SavedDocument();
  // Also keeps the unsigned subtraction below from wrapping: the tail is 185 bytes and the search
  // begins three bytes before it.
  ASSERT_GT(bytes.size(), 200u);
  // Path 0, geometry 2, plotted 0, colour F99B, then 24 + 4 + 132 bytes and five zero words.
  const size_t tail = 1 + 1 + 1 + 2 + 24 + 4 + 132 + 20;
  size_t at = std::string::npos;
  // Up to three more bytes may follow the tail, so four starting places are tried. The plotted
  // byte at i + 2 is not compared. The loop after this one requires everything from the first
  // length to the end of the item to be zero, extra bytes included.
  for (size_t i = bytes.size() - tail - 3; i <= bytes.size() - tail; ++i)
    if (bytes[i] == 0 && bytes[i + 1] == 2 && bytes[i + 3] == 0xF9 && bytes[i + 4] == 0x9B) at = i;
  ASSERT_NE(at, std::string::npos);
  for (size_t i = at + tail - 20; i < bytes.size(); ++i) EXPECT_EQ(bytes[i], 0) << i;
  // The signature's name starts at byte 4; the damaged-document test changes exactly that byte.
  EXPECT_EQ(std::memcmp(bytes.data() + 4, "PicturePlot", 11), 0);
}

TEST_F(PictWindowTest, SavingIsSkippedWhenUnchangedOrUnnamed) {
  PicturePlotModuleWindow* w = Open();
  EXPECT_EQ(w->SaveDocument(), 0);
  EXPECT_FALSE(Exists("system", "PictSave"));
  w->Sheet()->SetTextAt("1", 1, 1, 2);
  // With an empty item name a changed sheet is not written either, and the save still answers 0.
  // The close at the end follows the same rule.
  w->SetDocumentNames("system", "");
  EXPECT_EQ(w->SaveDocument(), 0);
  EXPECT_FALSE(Exists("system", "PictSave"));
  delete w;
  EXPECT_FALSE(Exists("system", "PictSave"));
}

TEST_F(PictWindowTest, TimesViewAndFormulasComeBackAndTheItemIsKeptWhileTheWindowRuns) {
  const uint8_t attributes[8] = {1, 2, 3, 4, 0x3F, 0x63, 0, 0};
  uint32_t pos = 0;
  ASSERT_EQ(StoreTokenisedText("system", "py2", "x^2-1", "", attributes, &pos), 0);
  {
    PicturePlotModuleWindow* w = Open();
    // The start deleted the formulas; stored again as a graph editor would.
    ASSERT_EQ(StoreTokenisedText("system", "py2", "x^2-1", "", attributes, &pos), 0);
    w->Sheet()->SetTextAt("3", 2, 1, 2);
    w->Sheet()->SetTextAt("4", 2, 2, 2);
    w->SetTimeStart(qvtest::Num("-2"));
    w->SetTimeStep(qvtest::Num("0.5"));
    w->ViewWindow().xmin = qvtest::Num("-3");
    delete w;
  }
  // Deleted between the two windows, so that the formula read back below can come only from the
  // saved document.
  McsDeleteItem("system", "py2");
  PicturePlotModuleWindow* w = Open();
  // Read and kept under its own name until the document replacing it is
  // written.
  EXPECT_TRUE(Exists("system", "PictSave"));
  EXPECT_FALSE(Exists("system", "PPLoad"));
  EXPECT_EQ(Cell(w, 2, 1), "3");
  EXPECT_EQ(w->PlottedRows(), 2u);
  EXPECT_EQ(qvtest::Text(w->TimeStart()), "-2E+0");
  EXPECT_EQ(qvtest::Text(w->ViewWindow().xmin), "-3E+0");
  StoredFunction f;
  // ReadStoredFunction answers 1 for a function that is stored and 0 for one that is not. Only
  // index 2 was stored, so index 3 must stay empty.
  EXPECT_EQ(ReadStoredFunction(2, &f), 1);
  EXPECT_EQ(f.text, "x^2-1");
  EXPECT_EQ(ReadStoredFunction(3, &f), 0);
  delete w;
  EXPECT_TRUE(Exists("system", "PictSave"));
}

TEST_F(PictWindowTest, ADamagedDocumentKeepsItsNameAndIsReadAgainAtTheNextStart) {
  // Two kinds of damage are tried: a document cut to half its length, and a whole one with a
  // single changed letter in its signature.
  const std::vector<uint8_t> good = SavedDocument();
  ASSERT_FALSE(good.empty());
  std::vector<uint8_t> truncated(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
  std::vector<uint8_t> signature = good;
  signature[4] = 'Q';
  for (const std::vector<uint8_t>* damaged : {&truncated, &signature}) {
    McsDeleteItem("system", "PictSave");
    ASSERT_EQ(McsStoreItem("system", "PictSave", kPictDocumentType, static_cast<uint32_t>(damaged->size()), damaged->data()), 0);
    // The second start shows that the first neither consumed nor replaced the item. No cell is
    // edited, so the close has nothing to write and the bytes must stay identical.
    for (int start = 0; start < 2; ++start) {
      PicturePlotModuleWindow* w = Open();
      EXPECT_TRUE(Exists("system", "PictSave"));
      EXPECT_FALSE(Exists("system", "PPLoad"));
      EXPECT_EQ(Cell(w, 1, 1), "-");
      EXPECT_EQ(w->RowCount(), 50);
      delete w;
      EXPECT_EQ(ItemBytes("system", "PictSave"), *damaged);
    }
  }
}

TEST_F(PictWindowTest, ADocumentLeftInPictSysIsMovedOverOnlyWhenItsPlaceIsFree) {
  const std::vector<uint8_t> document = SavedDocument();  // A1 = 1
  // Only in the old folder: it becomes the document and is read.
  McsDeleteItem("system", "PictSave");
  McsCreateFolder("PictSys", nullptr);
  ASSERT_EQ(McsStoreItem("PictSys", "PictSave", kPictDocumentType, static_cast<uint32_t>(document.size()),
                         document.data()),
            0);
  PicturePlotModuleWindow* w = Open();
  EXPECT_EQ(Cell(w, 1, 1), "1");
  EXPECT_FALSE(Exists("PictSys", "PictSave"));
  uint8_t* entry = nullptr;
  // The old folder itself is gone too, not only the item in it.
  EXPECT_NE(McsFindFolder("PictSys", &entry, nullptr), 0);
  // A1 becomes 2, so the next start can tell the document in "system" from the old copy, where A1
  // is 1.
  w->Sheet()->SetTextAt("2", 1, 1, 2);
  delete w;
  // In both places: the old one goes, the document in "system" is read.
  McsCreateFolder("PictSys", nullptr);
  ASSERT_EQ(McsStoreItem("PictSys", "PictSave", kPictDocumentType, static_cast<uint32_t>(document.size()),
                         document.data()),
            0);
  w = Open();
  EXPECT_EQ(Cell(w, 1, 1), "2");
  EXPECT_FALSE(Exists("PictSys", "PictSave"));
  delete w;
}

TEST_F(PictWindowTest, AHugeFormulaLengthIsTheFilesError) {
  PicturePlotModuleWindow* w = Open(false);
  w->SetDocumentNames("main", "doc");
  w->Sheet()->SetTextAt("1", 1, 1, 2);
  ASSERT_EQ(w->SaveDocument(), 0);
  std::vector<uint8_t> bytes = ItemBytes("main", "doc");
  // The first formula length follows the colour, the times, the reserved
  // word and the view window.
  size_t lengths = std::string::npos;
  // The search covers the last 190 bytes. From the match, 5 bytes of path, geometry, plotted and
  // colour, then 24 + 4 + 132 bytes, lead to the first length.
  for (size_t i = bytes.size() - 190; i + 5 < bytes.size(); ++i)
    if (bytes[i] == 0 && bytes[i + 1] == 2 && bytes[i + 3] == 0xF9 && bytes[i + 4] == 0x9B) lengths = i + 5 + 24 + 4 + 132;
  ASSERT_NE(lengths, std::string::npos);
  // Lengths are stored high byte first, so changing this one byte from 0 to 0x80 gives 0x80000000.
  bytes[lengths] = 0x80;  // L = 2^31
  McsDeleteItem("main", "doc");
  ASSERT_EQ(McsStoreItem("main", "doc", kPictDocumentType, static_cast<uint32_t>(bytes.size()), bytes.data()), 0);
  QVReadMCSFile file("doc", "main", kPictDocumentType);
  // The reader must answer with an error for a length the item cannot hold, and A1 still reads 1
  // afterwards.
  EXPECT_NE(w->SpreadSheetFactory(file, false), 0);
  EXPECT_EQ(Cell(w, 1, 1), "1");
  delete w;
}

TEST_F(PictWindowTest, APlainSheetDropsCellsPastTheRowsAndBesideXAndYAndRefillsT) {
  {
    QVSpreadSheetDocument doc(1, 1);
    doc.SetTextAt("1", 1, 1, 2);
    doc.SetTextAt("2", 1, 2, 2);
    // Three cells that must not survive: column 4 lies beside x and y, row 60 lies past the 50
    // rows, and the 7 in column 3 is replaced by t, which is 0 + 2 * 1 = 2 in row 3.
    doc.SetTextAt("9", 1, 4, 2);
    doc.SetTextAt("8", 60, 1, 2);
    doc.SetTextAt("7", 3, 3, 2);
    QVWriteMCSFile file("plain", "main", kPictDocumentType);
    QVFileSignature("Spreadsheet", "Sheet", 1, 0).Write(file);
    file.WriteObject(&doc);
    file.Open();
    QVFileSignature("Spreadsheet", "Sheet", 1, 0).Write(file);
    file.WriteObject(&doc);
    file.CloseItem();
    ASSERT_EQ(file.GetError(), 0);
  }
  PicturePlotModuleWindow* w = Open(false);
  QVReadMCSFile file("plain", "main", kPictDocumentType);
  ASSERT_EQ(w->SpreadSheetFactory(file, true), 0);
  EXPECT_EQ(Cell(w, 1, 1), "1");
  EXPECT_EQ(Cell(w, 1, 2), "2");
  EXPECT_EQ(Cell(w, 1, 4), "-");
  EXPECT_EQ(Cell(w, 60, 1), "-");
  EXPECT_EQ(Cell(w, 3, 3), "2");
  EXPECT_EQ(Cell(w, 1, 3), "0");
  delete w;
}

TEST_F(PictWindowTest, AStripsWindowStoresItsOwnItemOnPauseAndLeavesPictSaveAlone) {
  auto* w = new PicturePlotModuleWindow(PegRect::Make(0, 0, 319, 400), nullptr, "main", "strip", false);
  w->Sheet()->SetTextAt("8", 1, 2, 2);
  // The pause message saves at once, so the item is there before the window is deleted. A warning
  // code of 0 means that this save succeeded.
  w->HandleMessage(PegMessage(kMsgPause, w, nullptr));
  EXPECT_EQ(shell::ExitSaveWarningCode(), 0u);
  EXPECT_TRUE(Exists("main", "strip"));
  EXPECT_FALSE(Exists("system", "PictSave"));
  delete w;
  w = new PicturePlotModuleWindow(PegRect::Make(0, 0, 319, 400), nullptr, "main", "strip", false);
  EXPECT_EQ(Cell(w, 1, 2), "8");
  // Read without being consumed: the strip keeps its item.
  EXPECT_TRUE(Exists("main", "strip"));
  delete w;
}

TEST_F(PictWindowTest, TheSheetDialogOffersPlainSheetsOutsideSystemAndCancelChangesNothing) {
  PicturePlotModuleWindow* w = Open(false);
  w->Sheet()->SetTextAt("5", 1, 1, 2);
  w->SetDocumentNames("main", "pict");
  ASSERT_EQ(w->SaveDocument(), 0);
  {
    QVWriteMCSFile file("plain", "main", kPictDocumentType);
    // The second argument makes this a plain sheet. Both items have the same type, so the
    // validator must look at their content to accept "plain" and refuse "pict".
    w->WriteDocument(file, true);
    ASSERT_EQ(file.GetError(), 0);
  }
  PPSpreadSheetValidator validator;
  EXPECT_EQ(validator.AcceptFolder("system"), 0);
  EXPECT_EQ(validator.AcceptFolder("main"), 1);
  EXPECT_EQ(validator.AcceptItem("main", "plain"), 1);
  EXPECT_EQ(validator.AcceptItem("main", "pict"), 0);
  // Without the storage screens the dialog answers Cancel.
  w->Sheet()->SetTextAt("6", 2, 1, 2);
  // The answer 1 stands for Cancel. The edit made after the save must still be there and still be
  // marked as changed.
  EXPECT_EQ(w->OpenSpreadsheetDialog(0), 1);
  EXPECT_TRUE(w->Sheet()->Modified());
  EXPECT_EQ(Cell(w, 2, 1), "6");
  delete w;
}

TEST_F(PictWindowTest, AMissingStoredFunctionHasTheDefaultColourOfItsIndex) {
  // Index 6 counts round to the colour of index 1.
  const uint16_t colours[6] = {0x633F, 0xF986, 0x0660, 0xF99B, 0x0000, 0x633F};
  for (int32_t index = 1; index <= 6; ++index) {
    StoredFunction f;
    EXPECT_EQ(ReadStoredFunction(index, &f), 0) << index;
    uint32_t words[2] = {};
    // The default colour is the low half of the second attribute word. The first word must be
    // zero.
    std::memcpy(words, f.attributes, sizeof words);
    EXPECT_EQ(words[0], 0u) << index;
    EXPECT_EQ(words[1] & 0xFFFF, colours[index - 1]) << index;
  }
}

}  // namespace

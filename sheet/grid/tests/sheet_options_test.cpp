// The grid's option records: defaults without a record, a newer record read
// as the defaults, the Spreadsheet and Picture Plot records apart, the
// older "SheetSys" place, and Default Setup.
#include <gtest/gtest.h>

#include "guikit/screen/peg_screen.h"
#include "sheet/grid/sheet_options.h"
#include "sheet/grid/spreadsheet_window.h"
#include "sheet/model/documents/sheet_document.h"
#include "storage/memory/local_levels.h"
#include "storage/memory/main_memory.h"
#include "storage/stream/qv_file_signature.h"
#include "storage/stream/qv_write_file.h"
#include "testing/cas_entry_fixture.h"
#include "testing/kit_fixture.h"

namespace {

class SheetOptionsTest : public qvtest::CasEntryTest {
 protected:
  // Both fields start at 7, a value no test stores, so a field that LoadOptionRecord left
  // untouched would show up as 7 and not pass for a default.
  static SheetOptions Loaded(bool picturePlot) {
    SheetOptions options;
    options.scrollBars = 7;
    options.cursorMovement = 7;
    LoadOptionRecord(options, picturePlot);
    return options;
  }
  // A record written by hand: the signature, then the version word and the
  // two fields.
  static void WriteRaw(const char* folder, uint16_t version, uint8_t bars, uint32_t movement) {
    QVWriteMCSFile file("SSOpts", folder, kSheetOptionsItemType);
    // One lambda serves both passes, so the size worked out before Open matches what is written
    // after it: the signature, then 2 + 1 + 4 = 7 bytes.
    auto write = [&] {
      QVFileSignature("Spreadsheet", "Options", 1, 0).Write(file);
      file.WriteU16(version);
      file.WriteByte(bars);
      file.WriteU32(movement);
    };
    write();  // the sizing pass
    file.Open();
    write();
    file.CloseItem();
  }
};

TEST_F(SheetOptionsTest, RecordsRoundTripAndMissingOrNewerOnesGiveTheDefaults) {
  SheetOptions options = Loaded(false);
  EXPECT_EQ(options.scrollBars, 1);
  EXPECT_EQ(options.cursorMovement, 1u);
  // Both values differ from the defaults of 1 and 1, so reading them back proves that they came
  // from the record.
  SaveOptionRecord(SheetOptions{0, 2}, false);
  EXPECT_EQ(McsItemExists("system", "SSOpts"), 1);
  options = Loaded(false);
  EXPECT_EQ(options.scrollBars, 0);
  EXPECT_EQ(options.cursorMovement, 2u);
  // The fields hold 0 and 0, so getting 1 and 1 back shows that the record was passed over and not
  // read in part.
  WriteRaw("system", 2, 0, 0);
  options = Loaded(false);
  EXPECT_EQ(options.scrollBars, 1) << "a version 2 record reads as the defaults";
  EXPECT_EQ(options.cursorMovement, 1u);
  // The same fields under version 1 are accepted, which leaves the version word as the one cause
  // of the result above.
  WriteRaw("system", 1, 0, 0);
  EXPECT_EQ(Loaded(false).cursorMovement, 0u);
}

TEST_F(SheetOptionsTest, PicturePlotAndSpreadsheetRecordsAreApart) {
  SaveOptionRecord(SheetOptions{0, 0}, true);
  EXPECT_EQ(McsItemExists("system", "PPOpts"), 1);
  // The Picture Plot record holds 0 here; reading 1 shows that it does not stand in for the absent
  // Spreadsheet record.
  EXPECT_EQ(Loaded(false).cursorMovement, 1u);
  SaveOptionRecord(SheetOptions{1, 2}, false);
  const SheetOptions pp = Loaded(true);
  EXPECT_EQ(pp.scrollBars, 0);
  EXPECT_EQ(pp.cursorMovement, 0u);
  EXPECT_EQ(Loaded(false).cursorMovement, 2u);
}

TEST_F(SheetOptionsTest, TheOlderPlaceIsMovedOnlyWhenSystemHasNoRecord) {
  McsCreateFolder("SheetSys", nullptr);
  WriteRaw("SheetSys", 1, 0, 2);
  // Loading has a side effect: the record found in the older folder is moved to "system", and the
  // checks below look for it there.
  EXPECT_EQ(Loaded(false).cursorMovement, 2u);
  EXPECT_EQ(McsItemExists("system", "SSOpts"), 1);
  uint8_t index = 0;
  EXPECT_NE(McsFindFolder("SheetSys", nullptr, &index), 0) << "the emptied folder goes";
  // Where "system" has its own record, that one holds.
  McsCreateFolder("SheetSys", nullptr);
  WriteRaw("SheetSys", 1, 1, 0);
  // The 2 moved earlier wins over the 0 just written to the older place.
  EXPECT_EQ(Loaded(false).cursorMovement, 2u);
}

TEST_F(SheetOptionsTest, TheGridLoadsSavesAndResetsItsOptions) {
  qvtest::KitRun run;
  auto* doc = new QVSpreadSheetDocument(1, 1);
  auto* grid = new SpreadSheetWindow(PegRect::Make(3, 30, 316, 429), doc);
  run.manager().AddChild(grid, false);
  grid->LoadOptions();
  EXPECT_TRUE(grid->ScrollBarsVisible());
  EXPECT_EQ(grid->moveAfterExe, 1u);
  grid->SetScrollBarsVisible(false);
  grid->moveAfterExe = 2;
  grid->SaveOptions();
  // Turned on again before loading, so the hidden bars checked below can come from the stored
  // record alone.
  grid->SetScrollBarsVisible(true);
  grid->LoadOptions();
  EXPECT_FALSE(grid->ScrollBarsVisible());
  EXPECT_EQ(grid->moveAfterExe, 2u);
  grid->ResetOptions();
  EXPECT_TRUE(grid->ScrollBarsVisible());
  EXPECT_EQ(grid->moveAfterExe, 1u);
  // ResetOptions must also write the defaults, not just apply them; reading the record apart from
  // the grid shows this.
  const SheetOptions stored = Loaded(false);
  EXPECT_EQ(stored.scrollBars, 1);
  EXPECT_EQ(stored.cursorMovement, 1u);
  run.manager().RemoveChild(grid, false);
  delete grid;
}

}  // namespace

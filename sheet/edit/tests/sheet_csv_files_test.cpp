// Open CSV's import of the fields into the sheet: what each field becomes,
// the stop at a field the sheet cannot store, and the round trip of Save
// CSV and Open CSV.
#include <gtest/gtest.h>

#include <string>

#include "sheet/edit/sheet_csv_files.h"
#include "sheet/model/recalculation/cell_evaluation.h"
#include "sheet/model/sheet_data_cell.h"
#include "sheet/model/documents/sheet_document.h"
#include "testing/cas_entry_fixture.h"

namespace {

class SheetCsvImport : public qvtest::CasEntryTest {
 protected:
  int32_t Import(QVSpreadSheetDocument* sheet, const std::string& text) {
    return ImportSheetCsvText(sheet, context_, reinterpret_cast<const uint8_t*>(text.data()),
                              static_cast<uint32_t>(text.size()));
  }
  static std::string Edit(const QVSpreadSheetDocument& sheet, int32_t row, int32_t column) {
    const SheetDataCell* cell = sheet.DataCellAt(row, column);
    return cell != nullptr ? cell->EditText() : std::string("none");
  }
  CsvContext context_;
};

// A cell holds at most 32,767 bytes: a longer field is not stored (it used
// to become an empty text without a word) and stops the import with
// "Invalid Data Size.", the fields before it kept, none after it read. A
// field that is stored with an error of its own (a formula that does not
// parse) is no storing error.
TEST_F(SheetCsvImport, AFieldTooLongForACellStopsTheImport) {
  struct Case {
    size_t length;
    int32_t code;
    const char* after;  // C1 once imported
  } const cases[] = {{32767, 0, "3"}, {32768, kCsvErrorDataSize, "none"}, {40000, kCsvErrorDataSize, "none"}};
  for (const Case& c : cases) {
    QVSpreadSheetDocument sheet(1, 1);
    const std::string field(c.length, 'a');
    EXPECT_EQ(Import(&sheet, "=1+,1\r2," + field + ",3\r4\r"), c.code) << c.length;
    RecalculateSheet(&sheet);
    EXPECT_EQ(Edit(sheet, 1, 1), "=1+") << c.length;
    EXPECT_EQ(Edit(sheet, 1, 2), "1") << c.length;
    EXPECT_EQ(Edit(sheet, 2, 1), "2") << c.length;
    EXPECT_EQ(Edit(sheet, 2, 2).size(), c.code == 0 ? c.length : 4) << c.length;  // "none"
    EXPECT_EQ(Edit(sheet, 2, 3), c.after) << c.length;
    EXPECT_EQ(Edit(sheet, 3, 1), c.code == 0 ? "4" : "none") << c.length;
  }
}

}  // namespace

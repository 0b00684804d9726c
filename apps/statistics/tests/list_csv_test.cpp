// Save CSV and Open CSV of the list editor on a temporary flash drive: the
// bytes written, fields read back into the columns, the new lists of
// further columns, and files that are refused or hold no plain numbers.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "algebra/core/runtime/kernel_modes.h"
#include "apps/statistics/listeditor/list_csv.h"
#include "numbers/obcd.h"
#include "numbers/obcd_text.h"
#include "numbers/obcd_values.h"
#include "statistics/app/list_cell_value.h"
#include "statistics/app/list_sys.h"
#include "statistics/app/list_variables.h"
#include "statistics/core/install_statistics_engine.h"
#include "storage/memory/main_memory.h"
#include "system/kernel_start.h"
#include "testing/flash_home.h"
#include "testing/kit_fixture.h"

namespace {

// EXPECT is used because ASSERT can't return from a function with a result; a bad literal is still
// reported, and the test goes on with whatever value holds.
OBCD Decimal(const char* text) {
  OBCD value{};
  EXPECT_TRUE(BcdFromDecimalText(text, &value)) << text;
  return value;
}

class NamedFileScreens : public CsvScreens {
 public:
  // Saving asks with kind 20 and needs the export answer; other kinds get the plain OK. Both
  // directions get the same file name, so a test can save and then load without setting anything.
  int ChooseFile(int kind, int, int, std::string& folder, std::string& chosen) override {
    folder.clear();
    chosen = file;
    return kind == 20 ? kCsvDialogExport : kCsvDialogOk;
  }
  void ShowErrorBox(int code) override { boxes.push_back(code); }
  std::string file = "t.csv";
  std::vector<int> boxes;
};

class ListCsv : public ::testing::Test {
 protected:
  void SetUp() override {
    uint8_t index = 0;
    McsCreateFolder("system", &index);
    McsCreateFolder("main", &index);
    ASSERT_TRUE(shell::StartAlgebraKernel());
    InstallStatisticsEngine();
    SetCsvScreens(&screens_);
  }
  // The screens object is a member of the fixture, so its pointer must be withdrawn before the
  // fixture is destroyed.
  void TearDown() override { SetCsvScreens(nullptr); }
  static void Reals(int list, const std::vector<int>& values) {
    // List rows count from 1, hence i + 1. A failed ASSERT leaves just this helper, and the
    // calling test continues.
    for (size_t i = 0; i < values.size(); ++i)
      ASSERT_TRUE(ListWriteReal("system", SystemListName(list), static_cast<uint32_t>(i + 1), ObcdFromInt(values[i])));
  }
  static std::string Shown(const char* folder, const char* name) {
    std::string out;
    // The length is signed because a missing list reports -1. The loop then doesn't run and the
    // text is empty, the same as for an empty list, so a test that must tell them apart has to ask
    // for the length itself.
    const int32_t n = ListLength(folder, name);
    for (int32_t row = 1; row <= n; ++row) {
      ListCellValue value;
      if (!ListReadCell(folder, name, static_cast<uint32_t>(row), &value)) return "?";
      const char* text = value.EditText();
      out += std::string(row > 1 ? "|" : "") + (text != nullptr ? text : "");
    }
    return out;
  }
  int32_t Load() {
    // The callback does the real reset and counts it, so a test can tell a load that went through
    // (1) from one refused before it touched the columns (0).
    return LoadLists([this] {
      ++resets_;
      ListSysReset();
    });
  }
  qvtesting::FlashHome home_;
  qvtest::KitRun kit_;
  NamedFileScreens screens_;
  int resets_ = 0;
};

TEST_F(ListCsv, ShorterColumnsGiveEmptyFieldsAndEveryLineEndsCrLf) {
  Reals(1, {1, 2, 3});
  Reals(2, {4, 5, 6, 7, 8});
  // The 0 is a placeholder that gives the list its first element; the text then replaces it.
  Reals(3, {0});
  ListCellValue text("abc", false);
  ASSERT_TRUE(ListWriteCell("system", SystemListName(3), 1, text));
  OBCD undefined;
  BcdSetUndefined(&undefined);
  ASSERT_TRUE(ListWriteReal("system", SystemListName(3), 2, undefined));
  ASSERT_EQ(SaveLists(), 0);
  // The lists hold 3, 5 and 2 elements, so the file has five lines, the longest length, and each
  // keeps both separators. Text is quoted, an undefined element is written as an empty field, and
  // the unused lists 4 to 6 add no trailing separators.
  EXPECT_EQ(home_.Read("t.csv"), "1,4,\"abc\"\r\n2,5,\r\n3,6,\r\n,7,\r\n,8,\r\n");
}

TEST_F(ListCsv, SemicolonFormatWritesDecimalCommas) {
  // The two indexes choose ';' as separator and ',' as decimal mark. With a decimal comma the
  // separator must differ, or "1,5" would read back as two fields.
  ASSERT_EQ(CsvFormatDialogOk({1, 1}), 0);
  ASSERT_TRUE(ListWriteReal("system", SystemListName(1), 1, Decimal("1.5")));
  ASSERT_TRUE(ListWriteReal("system", SystemListName(2), 1, ObcdFromInt(-2)));
  ASSERT_EQ(SaveLists(), 0);
  EXPECT_EQ(home_.Read("t.csv"), "1,5;-2\r\n");
}

TEST_F(ListCsv, NothingToWriteWritesNoFile) {
  // Saving empty lists counts as success, so the return value alone doesn't tell whether a file
  // exists.
  EXPECT_EQ(SaveLists(), 0);
  EXPECT_FALSE(home_.Exists("t.csv"));
}

TEST_F(ListCsv, OpenFillsColumnsAndCreatesListSeven) {
  home_.Write("t.csv", "1,2.5,,,,,7\r\n3,,,,,,8\r\n");
  ASSERT_EQ(Load(), 0);
  EXPECT_EQ(resets_, 1);
  // The empty second field of column 2 adds no element, so that list ends after 2.5. The seventh
  // field has no system list to go to and makes list7 in folder main, which must also become
  // column 7 of the editor.
  EXPECT_EQ(Shown("system", SystemListName(1)), "1|3");
  EXPECT_EQ(Shown("system", SystemListName(2)), "2.5");
  EXPECT_EQ(Shown("main", "list7"), "7|8");
  char folder[9], name[9];
  ASSERT_TRUE(ListSysGetColumn(7, folder, name));
  EXPECT_EQ(std::string(folder) + "\\" + name, "main\\list7");
}

// Plain arithmetic is still evaluated: 2E+3 arrives as 2000 and (1+2)*3 as 9. In the file text,
// the literal is split before the "a" because the hex escape would otherwise take that letter as
// another digit.
TEST_F(ListCsv, FieldsThatAreNoPlainNumberArriveAsZero) {
  // x+1 and an assignment are read as "0"; nothing is stored in a.
  home_.Write("t.csv", "x+1,5\xe2\x87\x92" "a,2E+3,(1+2)*3\r\n");
  ASSERT_EQ(Load(), 0);
  EXPECT_EQ(Shown("system", SystemListName(1)), "0");
  EXPECT_EQ(Shown("system", SystemListName(2)), "0");
  EXPECT_EQ(Shown("system", SystemListName(3)), "2000");
  EXPECT_EQ(Shown("system", SystemListName(4)), "9");
  EXPECT_FALSE(IsListVariable("main", "a"));
  // A length of -1 means that no variable exists at all, which is stronger than its not being a
  // list.
  EXPECT_EQ(ListLength("main", "a"), -1);
}

TEST_F(ListCsv, FieldInColumnHundredIsRefusedAndChangesNothing) {
  Reals(1, {4});
  Reals(5, {9});
  ASSERT_TRUE(ListSysEnsure());
  // Column 3 is pointed at list 5 so that a reset would be visible: the binding must still be
  // there after the refused load.
  ASSERT_TRUE(ListSysSetColumn(3, "system", SystemListName(5)));
  // Ninety-nine separators put the 5 in column 100. The refusal has to come before the reset and
  // before a list is written, because the old contents are expected back unchanged.
  home_.Write("t.csv", std::string(99, ',') + "5\r\n");
  EXPECT_EQ(Load(), kCsvErrorDataSize);
  EXPECT_EQ(resets_, 0);
  EXPECT_EQ(Shown("system", SystemListName(1)), "4");
  char folder[9], name[9];
  ASSERT_TRUE(ListSysGetColumn(3, folder, name));
  EXPECT_EQ(std::string(name), SystemListName(5));
  // Row 10000 likewise.
  std::string rows;
  for (int i = 0; i < 10000; ++i) rows += "1\r\n";
  home_.Write("t.csv", rows);
  EXPECT_EQ(Load(), kCsvErrorDataSize);
  EXPECT_EQ(resets_, 0);
}

TEST_F(ListCsv, SaveThenOpenRoundTripsFifteenDigits) {
  ASSERT_TRUE(ListWriteReal("system", SystemListName(1), 1, Decimal("1.23456789012345E-7")));
  ASSERT_TRUE(ListWriteReal("system", SystemListName(1), 2, Decimal("-98765.4321098765")));
  const std::string before = Shown("system", SystemListName(1));
  ASSERT_EQ(SaveLists(), 0);
  // The elements are overwritten so that the final comparison can pass only if the digits came
  // back from the file.
  ASSERT_TRUE(ListWriteReal("system", SystemListName(1), 1, ObcdFromInt(0)));
  ASSERT_TRUE(ListWriteReal("system", SystemListName(1), 2, ObcdFromInt(0)));
  ASSERT_EQ(Load(), 0);
  EXPECT_EQ(Shown("system", SystemListName(1)), before);
}

// The columns a file holds are replaced whole: a file shorter than a list
// keeps none of its old tail (a column of empty fields empties its list);
// a list whose column the file does not reach stays.
TEST_F(ListCsv, OpenReplacesTheColumnsItReads) {
  Reals(1, {9, 9, 9, 9, 9});
  Reals(2, {8, 8, 8});
  Reals(3, {7, 7});
  home_.Write("t.csv", "1,\r\n2,\r\n");
  ASSERT_EQ(Load(), 0);
  EXPECT_EQ(Shown("system", SystemListName(1)), "1|2");
  // Column 2 exists in the file but has two empty fields, so its list ends up empty, while column
  // 3 is not reached and keeps its elements.
  EXPECT_EQ(Shown("system", SystemListName(2)), "");
  EXPECT_EQ(Shown("system", SystemListName(3)), "7|7");
  // A column past the sixth replaces the list it makes likewise.
  ASSERT_TRUE(ListCreateEmpty("main", "list7"));
  for (uint32_t row = 1; row <= 3; ++row) ASSERT_TRUE(ListWriteReal("main", "list7", row, ObcdFromInt(6)));
  // Six separators put the 5 in column 7. The three old elements of list7 must give way to this
  // one instead of keeping the last two.
  home_.Write("t.csv", ",,,,,,5\r\n");
  ASSERT_EQ(Load(), 0);
  EXPECT_EQ(Shown("main", "list7"), "5");
}

// Complex elements come back as the numbers they were, in Real mode too
// (the file holds 3+4i; reading it as a real number failed and gave 0).
TEST_F(ListCsv, ComplexElementsRoundTripInRealMode) {
  // The mode is checked before and after, because a load that switched it to read complex numbers
  // and didn't restore it would change later calculations.
  ASSERT_EQ(CasGetComplexMode(), 1);
  const struct {
    const char* re;
    const char* im;
  } elements[] = {{"3", "4"}, {"0", "-1"}, {"1.5E-3", "-2.5E+12"}};
  ASSERT_EQ(ListCreateEmptyCode("system", SystemListName(1)), 0);
  for (size_t i = 0; i < std::size(elements); ++i) {
    ListCellValue value;
    value.SetComplex(Decimal(elements[i].re), Decimal(elements[i].im));
    ASSERT_TRUE(ListWriteCell("system", SystemListName(1), static_cast<uint32_t>(i + 1), value));
  }
  ASSERT_TRUE(ListWriteReal("system", SystemListName(1), 4, ObcdFromInt(2)));
  const std::string before = Shown("system", SystemListName(1));
  ASSERT_EQ(SaveLists(), 0);
  // A zero real part is left out while an imaginary 1 keeps its digit, so 0 - 1i is written "-1i".
  // Exponents keep their sign, so the reader must not take the '-' in "1.5E-3" for the start of
  // the imaginary part.
  EXPECT_EQ(home_.Read("t.csv"), "3+4i\r\n-1i\r\n1.5E-3-2.5E+12i\r\n2\r\n");
  Reals(1, {0, 0, 0, 0});
  ASSERT_EQ(Load(), 0);
  EXPECT_EQ(Shown("system", SystemListName(1)), before);
  EXPECT_EQ(CasGetComplexMode(), 1);
}

// Numbers, operators and parentheses pass; names, quoted text, function calls and the empty field
// don't. This test uses no fixture because the check looks at the text and needs no lists or file.
TEST(CsvNumericField, OnlyNumberTextIsEvaluated) {
  for (const char* text : {"1", "-2.5", "(1+2)*3", "2^3", "1/4"}) EXPECT_TRUE(CsvFieldIsNumeric(text)) << text;
  for (const char* text : {"", "x+1", "a", "\"abc\"", "sin(1)", "prog()"}) EXPECT_FALSE(CsvFieldIsNumeric(text)) << text;
}

}  // namespace

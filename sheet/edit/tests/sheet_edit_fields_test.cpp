// The checking fields of the sheet dialogs: references, ranges with their
// cell limit, formulas, expressions and main-memory variable names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/dialogs/qv_validating_edits.h"
#include "sheet/edit/formula_edits.h"
#include "sheet/edit/mcs_var_edits.h"
#include "sheet/edit/reference_edits.h"
#include "storage/messages/message_box.h"
#include "system/messages.h"
#include "testing/cas_entry_fixture.h"
#include "testing/kit_fixture.h"

namespace {

// A function-local static, because the recorders below are installed as plain function pointers
// and can carry no state of their own. It outlives each test, so SetUp empties it.
std::vector<std::string>& Boxes() {
  static std::vector<std::string> boxes;
  return boxes;
}
// Title and style are dropped, so the answers compare the box text alone.
uint32_t RecordBox(const char*, const char* text, uint16_t) {
  Boxes().push_back(text);
  return 1;
}
int RecordFrameworkBox(const char*, const char* text, int) {
  Boxes().push_back(text);
  return 1;
}

class SheetEditFieldsTest : public qvtest::CasEntryTest {
 protected:
  void SetUp() override {
    qvtest::CasEntryTest::SetUp();
    Boxes().clear();
    shell::SetBoxRunner(RecordBox);
    SetRunMessageBoxHook(RecordFrameworkBox);
  }
  // Both hooks are taken out before the base fixture winds down, so no later test records into
  // this list.
  void TearDown() override {
    shell::SetBoxRunner(nullptr);
    SetRunMessageBoxHook(nullptr);
    qvtest::CasEntryTest::TearDown();
  }
  // The field's answer for the text, and the box it showed ("" for none).
  template <typename Field>
  std::pair<uint32_t, std::string> Check(Field& field, const char* text) {
    // Emptied before each check, so a box left by the previous text cannot pass for this one's. If
    // several appear, the last one counts.
    Boxes().clear();
    field.SetText(text);
    const uint32_t code = field.Validate();
    return {code, Boxes().empty() ? "" : Boxes().back()};
  }

  qvtest::KitRun kit;
};

using Answer = std::pair<uint32_t, std::string>;

TEST_F(SheetEditFieldsTest, ReferencesParseOrShowCellOutOfRange) {
  QVAbsReferenceEdit absolute(160, {1, 1}, 1);
  EXPECT_STREQ(absolute.DataGet(), "A1");
  EXPECT_EQ(Check(absolute, "$B$2"), Answer(0, ""));
  EXPECT_EQ(absolute.Address().row, 2);
  EXPECT_EQ(absolute.Address().column, 2);

  // A negative coordinate marks a $ part: row -3 with column 2 prints as B$3, and typing $C4 gives
  // column -3. The absolute field above reports $B$2 as plain 2, 2.
  QVReferenceEdit relative(160, {-3, 2}, 1);
  EXPECT_STREQ(relative.DataGet(), "B$3");
  EXPECT_EQ(Check(relative, "$C4"), Answer(0, ""));
  EXPECT_EQ(relative.Address().column, -3);
  EXPECT_EQ(Check(relative, "B1000"), Answer(kFieldRefused, "Cell out of range"));
  // BM is column 2 * 26 + 13 = 65.
  EXPECT_EQ(Check(relative, "BM1"), Answer(kFieldRefused, "Cell out of range"));
  // A syntax error comes back as its own code with no box from the field, while kFieldRefused goes
  // with a box already shown.
  EXPECT_EQ(Check(relative, "1+"), Answer(kReferenceInvalidSyntax, ""));
  EXPECT_EQ(Check(relative, ""), Answer(kFieldRefused, "Please enter a value"));
}

TEST_F(SheetEditFieldsTest, RangesHoldAtMostTheirLimit) {
  QVAbsRangeEdit range(180, {1, 2, 500, 2, 0, 0}, 2);
  EXPECT_STREQ(range.DataGet(), "B1:B500");
  // The limit is inclusive: A1:Z20 has 26 * 20 = 520 cells and is refused, A1:T25 has 20 * 25 =
  // 500 and passes. The message names the limit plus one.
  range.SetLimit(500);
  EXPECT_EQ(Check(range, "A1:Z20"), Answer(kFieldRefused, "Range too large\rMust contain less than 501 cells"));
  EXPECT_EQ(Check(range, "A1:T25"), Answer(0, ""));
  EXPECT_EQ(Check(range, "$B$2:C3"), Answer(0, ""));
  EXPECT_EQ(range.Range().row1, 2);
  EXPECT_EQ(range.Range().col1, 2);
  // This range also exceeds 500 cells, but the bad reference is what gets reported.
  EXPECT_EQ(Check(range, "A1:A1000"), Answer(kFieldRefused, "Cell out of range"));
  // Without SetLimit the same 520 cells are accepted.
  QVRangeEdit unlimited(120, {1, 1, 1, 1, 0, 0}, 2);
  EXPECT_STREQ(unlimited.DataGet(), "A1");
  EXPECT_EQ(Check(unlimited, "A1:Z20"), Answer(0, ""));
}

TEST_F(SheetEditFieldsTest, FormulasAndExpressions) {
  QVFormulaEdit formula(180, "", 1);
  EXPECT_EQ(Check(formula, "=A1*2").first, 0u);
  EXPECT_EQ(Check(formula, "hello").first, 0u);
  EXPECT_EQ(Check(formula, "3+4").first, 0u);
  // Plain text and bare arithmetic pass without "=", but a cell reference needs it.
  EXPECT_EQ(Check(formula, "A1+1").first, kInvalidVariableReference);

  QVFormulaExpression expression(180, QVExpression(), 1);
  EXPECT_EQ(Check(expression, "x^2").first, 0u);
  EXPECT_NE(expression.Formula().GetTree(), nullptr);

  QVExpressionEdit step(180, QVExpression(), 5);
  EXPECT_EQ(Check(step, ""), Answer(kFieldRefused, "Please enter a value"));
}

TEST_F(SheetEditFieldsTest, VariableNamesAgainstMainMemory) {
  QVMCSVarEdit exported(180, "", 1, kValidatingEditStyle, kValidatingEditMaxLength, true);
  EXPECT_EQ(Check(exported, "list3"), Answer(0, ""));
  EXPECT_EQ(exported.ItemName(), "list3");
  // With no folder typed the name stays empty; the current folder is not filled in.
  EXPECT_EQ(exported.FolderName(), "");
  EXPECT_EQ(Check(exported, "main\\list3"), Answer(0, ""));
  EXPECT_EQ(Check(exported, "nofolder\\x"), Answer(kFieldRefused, "MCS Folder not found."));
  // An export may name an item that does not exist yet, but its folder must exist.
  EXPECT_EQ(Check(exported, "newname").first, 0u);
  EXPECT_EQ(Check(exported, "").first, kFieldRefused);

  QVMCSImportEdit imported(180, "", 1);
  EXPECT_EQ(Check(imported, "main\\nosuch"), Answer(kFieldRefused, "MCS Variable not found."));
  // The import field accepts only stored items, so this entry has to create the variable first.
  ASSERT_EQ(Run("7\xEE\x0F" "seven"), "7");
  EXPECT_EQ(Check(imported, "seven"), Answer(0, ""));
}

}  // namespace

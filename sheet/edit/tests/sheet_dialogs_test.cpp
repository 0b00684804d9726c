// The sheet dialogs: what they open on, what they refuse, and what they
// hand back when confirmed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "guikit/widgets/buttons/option_buttons.h"
#include "guikit/widgets/lists/combo_box.h"
#include "guikit/widgets/lists/peg_list.h"
#include "platform/host_display.h"
#include "sheet/edit/number_format_dialog.h"
#include "sheet/edit/options_dialogs.h"
#include "sheet/edit/range_dialogs.h"
#include "sheet/edit/sequence_dialog.h"
#include "sheet/model/recalculation/cell_evaluation.h"
#include "sheet/model/cell_names.h"
#include "sheet/model/sheet_data_cell.h"
#include "sheet/model/documents/sheet_document.h"
#include "storage/messages/message_box.h"
#include "system/messages.h"
#include "testing/cas_entry_fixture.h"
#include "testing/kit_fixture.h"
#include "testing/modal_answer_pump.h"

namespace {

// Gives an empty string for a missing item or one without text, so the string comparisons never
// receive null.
const char* Text(PegThing* item) {
  auto* text = dynamic_cast<PegTextThing*>(item);
  return text != nullptr && text->DataGet() != nullptr ? text->DataGet() : "";
}

// Held in a function because the box runners are plain function pointers and have no fixture to
// write to.
std::vector<std::string>& DialogBoxes() {
  static std::vector<std::string> boxes;
  return boxes;
}
// Stands in for the message box: it records the text and answers 1 at once, so a refusal does not
// wait for a key.
uint32_t RecordDialogBox(const char*, const char* text, uint16_t) {
  DialogBoxes().push_back(text);
  return 1;
}
int RecordDialogFrameworkBox(const char*, const char* text, int) {
  DialogBoxes().push_back(text);
  return 1;
}

// Catches both kinds of message box, the shell's and the framework's, in one list, and checks
// dialogs by setting their fields and calling ValidateAll without running them.
class SheetDialogsTest : public qvtest::CasEntryTest {
 protected:
  void SetUp() override {
    qvtest::CasEntryTest::SetUp();
    // The list is static and would otherwise carry boxes over from the previous test.
    DialogBoxes().clear();
    shell::SetBoxRunner(RecordDialogBox);
    SetRunMessageBoxHook(RecordDialogFrameworkBox);
  }
  void TearDown() override {
    // The hooks are global, so they are removed before the base fixture is torn down.
    shell::SetBoxRunner(nullptr);
    SetRunMessageBoxHook(nullptr);
    qvtest::CasEntryTest::TearDown();
  }
  // The sequence of the dialog's fields confirmed: its code, the box shown.
  std::pair<uint32_t, std::string> Sequence(CellAddress start, const char* expr, const char* var, const char* low,
                                            const char* high, const char* step, SheetSequenceChoices* result) {
    SheetSequenceDialog dialog(start, result);
    dialog.expression->SetText(expr);
    dialog.variable->SetText(var);
    dialog.low->SetText(low);
    dialog.high->SetText(high);
    dialog.step->SetText(step);
    // Cleared after the fields are filled, so that only boxes raised by the validation count.
    DialogBoxes().clear();
    const uint32_t code = dialog.ValidateAll();
    return {code, DialogBoxes().empty() ? "" : DialogBoxes().back()};
  }
  static std::string Shown(const QVSpreadSheetDocument& doc, int32_t row, int32_t column) {
    const SheetDataCell* cell = doc.DataCellAt(row, column);
    return cell != nullptr ? cell->EditText() : "<none>";
  }

  qvtest::KitRun kit;
};

TEST_F(SheetDialogsTest, FillSequenceWritesTheListAndEndsAtRow999) {
  SheetSequenceChoices result;
  // x^2 for x from 1 to 5 starting at row 2, column 3 fills C2 to C6 with 1, 4, 9, 16 and 25.
  ASSERT_EQ(Sequence({2, 3}, "x^2", "x", "1", "5", "1", &result).first, 0u);
  QVSpreadSheetDocument doc(1, 1);
  doc.Sequence(result.start, result.sequence);
  const std::vector<std::string> expected{"1", "4", "9", "16", "25"};
  for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(Shown(doc, 2 + i, 3), expected[static_cast<size_t>(i)]);

  // Ten values are asked for from row 998, but only rows 998 and 999 remain. The other eight are
  // dropped without a pending message.
  ASSERT_EQ(Sequence({998, 1}, "x", "x", "1", "10", "1", &result).first, 0u);
  QVSpreadSheetDocument end(1, 1);
  end.Sequence(result.start, result.sequence);
  EXPECT_EQ(Shown(end, 998, 1), "1");
  EXPECT_EQ(Shown(end, 999, 1), "2");
  EXPECT_EQ(end.PendingMessage(), 0);
}

TEST_F(SheetDialogsTest, FillSequenceRefusesWhatSeqCannotTake) {
  SheetSequenceChoices result;
  // The expected texts are looked up from the kernel codes 16 and 43, so the test follows the
  // message table and not a fixed wording.
  const std::string domain = shell::MessageTextOr(shell::ErrorCodeToMessageId(16), "");
  const std::string wrongType = shell::MessageTextOr(shell::ErrorCodeToMessageId(43), "");
  // A step of zero is a domain error. The next three have a wrong type: a cell name as the
  // variable, a list as the expression and an equation as the upper bound.
  EXPECT_EQ(Sequence({1, 1}, "x", "x", "1", "5", "0", &result), std::make_pair(kValidateRefused, domain));
  EXPECT_EQ(Sequence({1, 1}, "x", "A1", "1", "5", "1", &result), std::make_pair(kValidateRefused, wrongType));
  EXPECT_EQ(Sequence({1, 1}, "{1,2}", "x", "1", "5", "1", &result), std::make_pair(kValidateRefused, wrongType));
  EXPECT_EQ(Sequence({1, 1}, "x", "x", "1", "x=2", "1", &result), std::make_pair(kValidateRefused, wrongType));
  // For empty fields only the text of the box is compared, not the returned code.
  EXPECT_EQ(Sequence({1, 1}, "x", "x", "", "5", "1", &result).second, "Please enter a value");
  EXPECT_EQ(Sequence({1, 1}, "x", "x", "1", "5", "", &result).second, "Please enter a value");
}

TEST_F(SheetDialogsTest, ColumnWidthTakesWholeNumbersFrom20To160) {
  SheetColumnWidth result;
  SheetColumnWidthDialog dialog({{1, 2, 1, 2, 0, 0}, 80}, &result);
  struct Case {
    const char* text;
    bool accepted;
  };
  // One value below the range, one above and one that is not whole are refused. The accepted upper
  // bound comes last, so the result checked afterwards is its own.
  for (const Case& c : {Case{"10", false}, Case{"200", false}, Case{"12.5", false}, Case{"160", true}}) {
    dialog.width->SetText(c.text);
    EXPECT_EQ(dialog.ValidateAll() == 0, c.accepted) << c.text;
  }
  EXPECT_EQ(result.width, 160);
  EXPECT_EQ(result.range.col1, 2);
}

TEST_F(SheetDialogsTest, FillRangeOnWholeColumnsOpensOnRows1To500) {
  SheetFillChoices result;
  // Row 0 to the last row stands for a whole column. The dialog narrows that to 500 rows when it
  // opens.
  SheetFillRangeDialog column({{0, 2, kSheetRows, 2, 0, 0}, "=A1"}, &result);
  EXPECT_STREQ(column.range->DataGet(), "B1:B500");
  EXPECT_STREQ(column.formula->DataGet(), "=A1");

  SheetFillRangeDialog dialog({{1, 1, 1, 1, 0, 0}, ""}, &result);
  dialog.formula->SetText("=B1");
  // A1:Z20 is 26 * 20 = 520 cells and is refused; A1:T25 is 20 * 25 = 500 cells and is accepted.
  dialog.range->SetText("A1:Z20");
  EXPECT_EQ(dialog.ValidateAll(), kFieldRefused);
  dialog.range->SetText("A1:T25");
  EXPECT_EQ(dialog.ValidateAll(), 0u);
  EXPECT_EQ(result.formula, "=B1");
}

TEST_F(SheetDialogsTest, SortListsTheRangesColumnsAndGivesTheKeyColumn) {
  SheetSortChoices result;
  // The range covers columns 2 to 4, so the list must offer exactly B, C and D.
  SheetSortColDialog dialog({{2, 2, 9, 4, 0, 0}, true, 0}, &result);
  std::vector<std::string> items;
  for (int16_t i = 0; i < 3; ++i) {
    dialog.keyColumn->SetSelectedIndex(i);
    items.push_back(Text(dialog.keyColumn->GetSelected()));
  }
  EXPECT_EQ(items, (std::vector<std::string>{"Col B", "Col C", "Col D"}));
  // Entry 1 counts from the range's first column: 2 + 1 gives key column 3, which is "Col C".
  dialog.keyColumn->SetSelectedIndex(1);
  // Both buttons are set by hand, so the test does not rely on one clearing the other.
  dialog.descending->SetSelected(true);
  dialog.ascending->SetSelected(false);
  ASSERT_EQ(dialog.ValidateAll(), 0u);
  EXPECT_EQ(result.keyColumn, 3);
  EXPECT_FALSE(result.ascending);
  EXPECT_EQ(PrintRangeName(result.range), "B2:D9");
}

TEST_F(SheetDialogsTest, SearchHandsBackItsChoices) {
  SheetSearchChoices result;
  SheetFindCellDialog dialog({{1, 1, 9, 9, 0, 0}, "ab", false, false, true, true}, &result);
  // Entry 1 of each list turns the matching flag off. entireCell is not touched and must come back
  // as the false it opened with.
  dialog.lookIn->SetSelectedIndex(1);
  dialog.searchBy->SetSelectedIndex(1);
  dialog.matchCase->SetChecked(true);
  ASSERT_EQ(dialog.ValidateAll(), 0u);
  EXPECT_EQ(result.text, "ab");
  EXPECT_FALSE(result.lookInValues);
  EXPECT_FALSE(result.byColumns);
  EXPECT_TRUE(result.matchCase);
  EXPECT_FALSE(result.entireCell);
}

TEST_F(SheetDialogsTest, NumberFormatOpensOnTheCellsFormatAndMapsEveryEntry) {
  int32_t chosen = -1;
  SheetNumberFormatDialog dialog(kCellFix, 2, false, &chosen);
  EXPECT_STREQ(Text(dialog.list->GetSelected()), "Fix 2");
  dialog.list->SetSelectedIndex(0);
  EXPECT_STREQ(Text(dialog.list->GetSelected()), "System");
  ASSERT_EQ(dialog.ValidateAll(), 0u);
  uint32_t format = 0, digits = 0;
  // The dialog hands back an entry number, not a format; entry 0 decodes to the system format with
  // 1 digit.
  NumberFormatOfEntry(chosen, &format, &digits);
  EXPECT_EQ(format, kCellSystemFormat);
  EXPECT_EQ(digits, 1u);
  // Every entry maps to a format that opens on it again.
  for (int32_t entry = 0; entry < kNumberFormatEntries; ++entry) {
    NumberFormatOfEntry(entry, &format, &digits);
    EXPECT_EQ(NumberFormatEntry(format, digits), entry);
  }
  // The same format and digits show as "Default" instead of "System" once the third argument is
  // true.
  SheetNumberFormatDialog withDefault(kCellSystemFormat, 1, true, &chosen);
  EXPECT_STREQ(Text(withDefault.list->GetSelected()), "Default");
}

TEST_F(SheetDialogsTest, OptionsStoreEachChange) {
  SheetOptions result;
  SheetFormatOptionsDialog dialog({true, 1}, &result);
  dialog.scrollBars->SetSelectedIndex(1);
  dialog.cursorMovement->SetSelectedIndex(2);
  // One change message stores both settings, and the result is filled without a call to
  // ValidateAll.
  PegMessage changed(PegSignalType(2, 1), &dialog);
  dialog.HandleMessage(changed);
  EXPECT_FALSE(result.scrollBars);
  EXPECT_EQ(result.cursorMovement, 2u);
}

TEST_F(SheetDialogsTest, StyleAndColourRunsAnswerTheirRecords) {
  qvtest::ModalAnswerPump pump;
  // The pump answers each modal dialog with the button queued in answers; without it the runs
  // below would have nobody to close them.
  platform::SetHostPump(&pump);
  QVStyleRecord record;
  // Makes the area colour a mixed one, so its bit stays clear when the dialog is confirmed and the
  // result is 1, not 3.
  record.area.kind = kStyleColorMix;
  pump.answers = {kButtonCancel};
  EXPECT_EQ(RunStyleDialog(&record), 0u);
  // Confirmed: bit 0 for a character colour that is not mixed, bit 1 for
  // an area colour that is not.
  pump.answers = {kSheetDialogOk};
  EXPECT_EQ(RunStyleDialog(&record), 1u);
  QVStyleColor colour;
  pump.answers = {kSheetDialogOk};
  EXPECT_EQ(RunColorDialog(&colour), 1u);
  pump.answers = {kButtonCancel};
  EXPECT_EQ(RunColorDialog(&colour), 0u);
  // The pump is a local object, so the host must let go of it before the test ends.
  platform::SetHostPump(nullptr);
}

}  // namespace

// The statistics result window over a recording spreadsheet: the rows of a
// regression, the switch between the two linear forms, which boxes a test
// or a one-variable result has, and what Paste writes where; the output
// helpers' cell names, free-column search and chunked pastes; Picture Plot's
// result dialog and its copy into a "py n".
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "algebra/core/input/keyword_table.h"
#include "algebra/core/input/text_variables.h"
#include "apps/statistics/calc/calc_result_disp.h"
#include "apps/statistics/calc/calc_text_combo_box.h"
#include "apps/statistics/calc/sw_disp_stat_builder.h"
#include "apps/statistics/calc/sw_disp_stat_window.h"
#include "apps/statistics/tests/fake_spreadsheet.h"
#include "apps/statistics/tests/wizard_kernel_fixture.h"
#include "apps/statistics/wizard/wizard_calculation.h"
#include "apps/statistics/wizard/buffer_to_ss.h"
#include "apps/statistics/wizard/sw_spreadsheet_output.h"
#include "guikit/core/peg_message.h"
#include "mathml/unicode_converter.h"
#include "sheet/edit/sheet_stat_result_services.h"
#include "statistics/app/stat_calc_runner.h"
#include "statistics/app/stat_records.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"
#include "system/messages.h"
#include "system/setup_flags.h"
#include "numbers/obcd_values.h"
#include <algorithm>

namespace {

// Drives the statistics result window, its output helpers and the Picture Plot dialog, and
// compares rows, pastes and message texts with values that can be worked out by hand. Calculate
// runs a calculation on xs and ys and stores its results; Open collects those stored results into
// a new window, so Calculate or another run has to come first. Signal then acts as the window's
// controls, while FakeSheet records the pastes. Message texts gather in one static list shared by
// the tests, which SetUp empties.
std::vector<std::string>& Boxes() {
  static std::vector<std::string> boxes;
  return boxes;
}

// Takes the place of the real message box: it keeps the text and answers OK at once, so no test
// waits for a key.
uint32_t RecordDisplayBox(const char*, const char* text, uint16_t) {
  Boxes().push_back(text);
  return kButtonOk;
}

class DispStatWindowTest : public WizardKernelTest {
 protected:
  void SetUp() override {
    WizardKernelTest::SetUp();
    Boxes().clear();
    shell::SetBoxRunner(RecordDisplayBox);
    // Flag 51 keeps the chosen linear form beyond a window's life. Without this reset, a test that
    // switches to a+b·x would change the rows the next one expects.
    shell::SetSetupFlag(51, 0);
    StoreList("xs", {1, 2, 3, 4, 5});
    StoreList("ys", {2, 4, 5, 4, 5});
  }
  void TearDown() override {
    // The runner is a global pointer, so it is taken back before the base fixture is torn down.
    shell::SetBoxRunner(nullptr);
    WizardKernelTest::TearDown();
  }
  // The list is created at its full length first and then filled by index, counted from 0 here.
  static void StoreList(const char* name, const std::vector<int32_t>& values) {
    ASSERT_EQ(McsCreateList("main", name, sizeof(OBCD), static_cast<uint32_t>(values.size()), kElementReal), 0);
    for (size_t i = 0; i < values.size(); ++i) {
      const OBCD v = ObcdFromInt(values[i]);
      ASSERT_EQ(McsWriteListElement("main", name, sizeof v, static_cast<uint32_t>(i), kElementReal, v.b), 0);
    }
  }
  // A list calculation of the type on xs and ys, as Set Calculation runs it.
  void Calculate(int16_t type, bool residuals = false) {
    // Runs the calculation, stores its results for Open to collect, and releases the work lists
    // last. With residuals set, they are also copied into a system list, which has to happen while
    // the record still has its work lists.
    StatCalcSetup r;
    r.SetListPair1("main", "xs", true);
    r.SetListPair2("main", "ys", false);
    r.SetListPair3("", "1", true, false);
    r.SetCalcType(type, true);
    ASSERT_EQ(RunStatCalculation(&r, true), 0);
    ASSERT_EQ(StoreStatResults(&r), 0);
    if (residuals) {
      ASSERT_EQ(CopyResiduals(&r, "system", StatResultName(0xE463).text), 0);
    }
    ReleaseCalcWorkLists(&r);
  }
  // The window is filled from the stored results and not from Calculate's own record, so it shows
  // whatever was stored last.
  std::unique_ptr<SWDispStatWindow> Open(uint16_t id) {
    auto window = std::make_unique<SWDispStatWindow>(PegRect::Make(0, 40, 319, 400), nullptr, id);
    StatCalcSetup collected;
    EXPECT_EQ(CollectStatResults(&collected), 0);
    window->ShowRequest(collected, false);
    return window;
  }
  // Turns the window's lines into plain strings: kind 'l' becomes "line " and its label, 'f'
  // becomes "form", and other kinds become label, relation and value. Texts are converted to UTF-8
  // so that they compare with the literals in the tests.
  static std::vector<std::string> Shown(const SWDispStatWindow& w) {
    std::vector<std::string> out;
    for (const SWDispStatWindow::Line& line : w.Lines()) {
      if (line.kind == 'l') out.push_back("line " + Utf8FromCalcText(line.label.c_str()));
      else if (line.kind == 'f') out.push_back("form");
      else out.push_back(Utf8FromCalcText((line.label + " " + line.relation + " " + line.value).c_str()));
    }
    return out;
  }
  static void Signal(SWDispStatWindow& w, uint16_t id, uint8_t signal) {
    w.HandleMessage(PegMessage(PegSignalType(id, signal), nullptr));
  }
};

TEST_F(DispStatWindowTest, RegressionRowsAndTheirTexts) {
  Calculate(3);
  auto window = Open(kDispStatWindowId);
  EXPECT_EQ(window->CalculationType(), 3);
  // With means 3 and 4, the slope is 6 / 10 = 0.6 and the intercept 4 - 0.6 * 3 = 2.2. The squared
  // residuals sum to 2.4, so MSe = 2.4 / (5 - 2) = 0.8 and r² = 1 - 2.4 / 6 = 0.6.
  EXPECT_EQ(Shown(*window), (std::vector<std::string>{"line Linear Reg", "form", "a = 0.6", "b = 2.2",
                                                      "r = 0.7745967", "r² = 0.6", "MSe = 0.8"}));
  EXPECT_EQ(Utf8FromCalcText(window->Builder()->LabelsText().c_str()), "\"a\",\"b\",\"r\",\"r²\",\"MSe\"");
  EXPECT_EQ(window->Builder()->ResultsText(), "0.6,2.2,0.7745967,0.6,0.8");
  // Window 3208 has no output pane.
  EXPECT_TRUE(window->OutputRows().empty());
  // Shown again (the sheet's refresh): the same rows once, not twice.
  const std::vector<std::string> once = Shown(*window);
  StatCalcSetup again;
  ASSERT_EQ(CollectStatResults(&again), 0);
  window->ShowRequest(again, false);
  EXPECT_EQ(Shown(*window), once);
  EXPECT_EQ(window->Builder()->ResultsText(), "0.6,2.2,0.7745967,0.6,0.8");
}

TEST_F(DispStatWindowTest, ChoosingTheOtherLinearFormRebuildsAsType14) {
  Calculate(3);
  auto window = Open(kSheetStatResultWindowId);
  auto* selector = dynamic_cast<CalcTextComboBox*>(window->FormSelector());
  ASSERT_NE(selector, nullptr);
  EXPECT_EQ(selector->Position(), 0);
  selector->SelectPosition(1);
  // The test sends the selector's signal itself after moving it; the window's handler for that
  // signal does the rebuild.
  Signal(*window, kDispStatFormId, 13);
  EXPECT_EQ(window->CalculationType(), 14);
  // The choice has to reach the setup flag and the stored calculation type as well as the window,
  // or the next display would fall back to the old form.
  EXPECT_EQ(shell::GetSetupFlag(51), 1);
  EXPECT_EQ(StatCalcGetType(), 14u);
  // The fitted line is the same, but a and b trade places: a is now the intercept 2.2 and b the
  // slope 0.6.
  EXPECT_EQ(Shown(*window), (std::vector<std::string>{"line Linear Reg", "form", "a = 2.2", "b = 0.6",
                                                      "r = 0.7745967", "r² = 0.6", "MSe = 0.8"}));
  // Ask the window for the selector again; the pointer taken before the rebuild may no longer be
  // valid.
  auto* rebuilt = dynamic_cast<CalcTextComboBox*>(window->FormSelector());
  ASSERT_NE(rebuilt, nullptr);
  EXPECT_EQ(rebuilt->Position(), 1);
}

TEST_F(DispStatWindowTest, PicturePlotFormWithItsCopyFormulaRow) {
  Calculate(3);
  auto window = std::make_unique<SWDispStatWindow>(PegRect::Make(0, 40, 319, 400), nullptr, 3227);
  StatCalcSetup collected;
  ASSERT_EQ(CollectStatResults(&collected), 0);
  // Form 1 words the line in x and t. The copy formula line stands between the form selector and
  // the results, which is why the later checks look at index 2 and 3.
  window->ShowRequestForm(collected, 1, false);
  EXPECT_EQ(Shown(*window), (std::vector<std::string>{"line Linear Reg", "form", "line Copy Formula:", "a = 0.6",
                                                      "b = 2.2", "r = 0.7745967", "r² = 0.6", "MSe = 0.8"}));
  auto* form = dynamic_cast<CalcTextComboBox*>(window->FormSelector());
  auto* copy = dynamic_cast<CalcTextComboBox*>(window->CopyFormulaSelector());
  ASSERT_NE(form, nullptr);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(Utf8FromCalcText(form->Field()->DataGet()), "x=a·t+b");
  // Chosen before the form changes, so that the check of CopyFormula afterwards proves that the
  // choice survives the rebuild.
  copy->SelectPosition(2);
  form->SelectPosition(1);
  Signal(*window, kDispStatFormId, 13);
  EXPECT_EQ(window->CalculationType(), 14);
  EXPECT_EQ(window->CopyFormula(), 2);
  ASSERT_NE(window->FormSelector(), nullptr);
  EXPECT_EQ(Utf8FromCalcText(window->FormSelector()->Field()->DataGet()), "x=a+b·t");
  EXPECT_EQ(Shown(*window)[2], "line Copy Formula:");
  EXPECT_EQ(Shown(*window)[3], "a = 2.2");
  // Picture Plot's following display without a statistics type empties
  // the window; it stays open with its buttons.
  window->ClearDisplay();
  EXPECT_TRUE(Shown(*window).empty());
  EXPECT_EQ(window->FormSelector(), nullptr);
  EXPECT_EQ(window->CopyFormulaSelector(), nullptr);
}

TEST_F(DispStatWindowTest, BoxesByKindOfResult) {
  FakeSheet sheet;
  Calculate(3);
  auto regression = Open(kSheetStatResultWindowId);
  EXPECT_TRUE(regression->HasLinkBox());
  // The box depends on the kind of calculation: it is there although this run stored no residual
  // list.
  EXPECT_TRUE(regression->HasResiduals());
  // The window is closed before the next calculation replaces the stored results it was opened on.
  regression.reset();
  Calculate(1);
  auto oneVariable = Open(kSheetStatResultWindowId);
  EXPECT_TRUE(oneVariable->HasLinkBox());
  EXPECT_FALSE(oneVariable->HasResiduals());
  oneVariable.reset();
  StatCalcSetup ran;
  ASSERT_EQ(RunWizardCommand(CalcTextFromUtf8("OneSampleZTest \"≠\",0,1,0.5,10"), &ran), 0);
  auto test = Open(kSheetStatResultWindowId);
  // The hypothesis test reports a type of 100 or more, while the calculations above are types 1
  // and 3; such a result has neither box.
  EXPECT_GE(test->CalculationType(), 100);
  EXPECT_FALSE(test->HasLinkBox());
  EXPECT_FALSE(test->HasResiduals());
}

TEST_F(DispStatWindowTest, PasteWritesLabelsAndResultsIntoTheFreeColumns) {
  // Declared before the window, so it is destroyed after it and stays available to the window
  // throughout.
  FakeSheet sheet;
  Calculate(3);
  auto window = Open(kSheetStatResultWindowId);
  Signal(*window, kDispStatOutputId, kSignalClicked);
  ASSERT_TRUE(window->OutputShown());
  const std::vector<SWDispStatWindow::OutputRow> rows = window->OutputRows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].field, "A1");
  EXPECT_EQ(rows[1].field, "B1");
  EXPECT_EQ(rows[2].field, "C1");
  // Labels and results start on and residuals off, yet the residuals row already has its own
  // column, C1.
  EXPECT_TRUE(rows[0].on && rows[1].on && !rows[2].on);
  // Residuals on without a "residual" list: labels and results only.
  Signal(*window, kDispStatResidualsId, 9);
  Signal(*window, kDispStatPasteId, kSignalClicked);
  EXPECT_EQ(sheet.pastes, (std::vector<std::string>{"A1 {\"a\",\"b\",\"r\",\"r²\",\"MSe\"}",
                                                    "B1 {0.6,2.2,0.7745967,0.6,0.8}"}));
  // A missing residual list is passed over without a message, and the other two pastes still take
  // place.
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(DispStatWindowTest, ResidualsGoToTheThirdColumnAndLinkFollowsTheBox) {
  FakeSheet sheet;
  Calculate(3, true);
  auto window = Open(kSheetStatResultWindowId);
  EXPECT_TRUE(window->Linked());
  // Signal 10 switches a box off and 9 switches it on. The change goes to the sheet at once,
  // without waiting for Paste.
  Signal(*window, kDispStatLinkId, 10);
  EXPECT_FALSE(window->Linked());
  EXPECT_EQ(sheet.link, 0);
  Signal(*window, kDispStatLabelsId, 10);
  Signal(*window, kDispStatResultsId, 10);
  Signal(*window, kDispStatResidualsId, 9);
  Signal(*window, kDispStatPasteId, kSignalClicked);
  // These are the y values less 0.6·x+2.2, for example 2 - 2.8 = -0.8 for the first. They stay in
  // C1 although columns A and B are left unused.
  EXPECT_EQ(sheet.pastes, (std::vector<std::string>{"C1 {-0.8,0.6,1,-0.6,-0.2}"}));
}

TEST_F(DispStatWindowTest, PasteWithEveryBoxOffShowsNoItemsChecked) {
  FakeSheet sheet;
  Calculate(3);
  auto window = Open(kSheetStatResultWindowId);
  // Residuals is off from the start, so switching off these two leaves nothing to paste.
  Signal(*window, kDispStatLabelsId, 10);
  Signal(*window, kDispStatResultsId, 10);
  Signal(*window, kDispStatPasteId, kSignalClicked);
  EXPECT_TRUE(sheet.pastes.empty());
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0], shell::MessageTextOr(-49, "No Item(s) Checked")) << Boxes()[0];
}

TEST_F(DispStatWindowTest, ARowWithoutValueIsUndefinedInTheResults) {
  SWDispStatBuilder builder(nullptr);
  builder.AddTextRow("a", "1", true, 0);
  builder.AddTextRow("b", "", false, 0);
  EXPECT_EQ(builder.LabelsText(), "\"a\",\"b\"");
  // A row without a value still takes a place in the list, so that results stay level with their
  // labels.
  EXPECT_EQ(builder.ResultsText(), "1,Undefined");
}

TEST(SheetCellNames, NamesAndReferences) {
  EXPECT_EQ(SheetCellName(1, 1), "A1");
  EXPECT_EQ(SheetCellName(12, 26), "Z12");
  EXPECT_EQ(SheetCellName(3, 27), "AA3");
  // Letters count without a zero: 63 = 2 * 26 + 11 gives B, then K.
  EXPECT_EQ(SheetCellName(1, 63), "BK1");
  int32_t row = 0, column = 0, lastRow = 0, lastColumn = 0;
  // Lower-case letters are accepted, and the two arguments for the end of a range may be left out.
  ASSERT_TRUE(ParseSheetCellRef("b12", &row, &column));
  EXPECT_EQ(row, 12);
  EXPECT_EQ(column, 2);
  ASSERT_TRUE(ParseSheetCellRef("A1:C4", &row, &column, &lastRow, &lastColumn));
  EXPECT_EQ(lastRow, 4);
  EXPECT_EQ(lastColumn, 3);
  // Rows start at 1, so A0 fails. BL would be column 64, one past BK, and a trailing space or an
  // unfinished range is refused too.
  for (const char* bad : {"", "1A", "A", "A0", "ABC1", "A1:", "A1 ", "BL1"})
    EXPECT_FALSE(ParseSheetCellRef(bad, &row, &column)) << bad;
}

TEST_F(DispStatWindowTest, FreeColumnsAndRows) {
  int32_t start = 0;
  EXPECT_EQ(NextEmptySheetColumn(&start), "");  // no spreadsheet
  EXPECT_EQ(start, 0);
  EXPECT_EQ(FirstFreeRowInColumn(1), 0);
  FakeSheet sheet;
  // The keys are row, then column: this is cell A3.
  sheet.used[{3, 1}] = true;
  sheet.used[{65, 2}] = true;  // below row 64: column B counts as free
  EXPECT_EQ(NextEmptySheetColumn(&start), "B1");
  // The search leaves start at the column after the one it found, so the next call goes on from
  // there and does not offer B again.
  EXPECT_EQ(start, 3);
  EXPECT_EQ(NextEmptySheetColumn(&start), "C1");
  // The free row is the one after the last used cell, here 3 + 1, and not the gap in rows 1 and 2.
  // An empty column gives 1, and 0 is kept for having no sheet.
  EXPECT_EQ(FirstFreeRowInColumn(1), 4);
  EXPECT_EQ(FirstFreeRowInColumn(3), 1);
  for (int32_t c = 1; c <= kSheetLastColumn; ++c) sheet.used[{1, c}] = true;
  start = 0;
  EXPECT_EQ(NextEmptySheetColumn(&start), "");
  // When no column is free the name is empty and start remains 0, as it does without a sheet.
  EXPECT_EQ(start, 0);
}

TEST_F(DispStatWindowTest, BufferPastesChunksBeforeTheLimit) {
  FakeSheet sheet;
  BufferToSS buffer("C2");
  // Each value counts 1000 characters with its quotes (and 1 for the comma
  // after the first): five fit in 6000, the sixth starts a new chunk.
  const std::string value(998, '7');
  // Five values come to 1000 + 4 * 1001 = 5004 characters; a sixth would make 6005, so the first
  // five are pasted during the sixth Add.
  for (int i = 0; i < 7; ++i) ASSERT_EQ(buffer.Add(value), 0);
  ASSERT_EQ(buffer.Flush(), 0);
  ASSERT_EQ(sheet.pastes.size(), 2u);
  EXPECT_EQ(sheet.pastes[0].substr(0, 4), "C2 {");
  EXPECT_EQ(std::count(sheet.pastes[0].begin(), sheet.pastes[0].end(), ','), 4);
  // The first chunk filled rows 2 to 6, so the second starts at 7. Its two values are pasted by
  // Flush and move the row on to 9.
  EXPECT_EQ(sheet.pastes[1].substr(0, 4), "C7 {");
  EXPECT_EQ(std::count(sheet.pastes[1].begin(), sheet.pastes[1].end(), ','), 1);
  EXPECT_EQ(buffer.Row(), 9);
  // Nothing pending: nothing pasted.
  ASSERT_EQ(buffer.Flush(), 0);
  EXPECT_EQ(sheet.pastes.size(), 2u);
}

TEST_F(DispStatWindowTest, BufferSingleModeMovesARowAValue) {
  FakeSheet sheet;
  BufferToSS buffer("A1");
  // In single mode a value is pasted alone, without braces or added quotes, so a formula reaches
  // the sheet as typed.
  buffer.SetSingleMode();
  ASSERT_EQ(buffer.Add("=NormPD(\"1\")"), 0);
  ASSERT_EQ(buffer.Add("=NormPD(\"2\")"), 0);
  ASSERT_EQ(buffer.Flush(), 0);
  EXPECT_EQ(sheet.pastes, (std::vector<std::string>{"A1 =NormPD(\"1\")", "A2 =NormPD(\"2\")"}));
}

TEST_F(DispStatWindowTest, BufferFailures) {
  {
    BufferToSS bad("no cell");
    // A start cell that cannot be parsed makes the buffer refuse values, and the user is told
    // once.
    EXPECT_EQ(bad.Add("1"), -1);
    ASSERT_EQ(Boxes().size(), 1u);  // Invalid Syntax
  }
  // Without a spreadsheet the paste fails silently and the buffer refuses
  // the rest.
  BufferToSS buffer("A1");
  // Adding only collects the value, so the missing sheet is not noticed until Flush.
  ASSERT_EQ(buffer.Add("1"), 0);
  EXPECT_EQ(buffer.Flush(), -1);
  EXPECT_TRUE(buffer.Failed());
  EXPECT_EQ(buffer.Add("2"), -1);
  // Still the one box from the block above: the failed paste added none.
  EXPECT_EQ(Boxes().size(), 1u);
}



// Picture Plot's result dialog (kind 246): the linear fit as run, in the
// form of the view, with "Copy Formula:"; OK with "py2" chosen stores the
// fitted line as Picture Plot's "py2".
class PicturePlotResultDialogTest : public DispStatWindowTest {
 protected:
  // Reads a stored text variable back as UTF-8. Failures come back as marker strings in brackets,
  // so a comparison shows at which stage the reading stopped.
  static std::string StoredText(const char* name) {
    uint32_t offset = 0, length = 0;
    uint8_t* data = nullptr;
    uint32_t size = 0;
    if (McsFindItem("system", name, nullptr, nullptr, &data, &size) != 0 || data == nullptr) return "(none)";
    // The token range must lie within the item before it is used to copy from its data.
    if (GetTextVarTokens("system", name, &offset, &length) != 0 || offset + length > size) return "(damaged)";
    std::vector<uint8_t> tokens(data + offset, data + offset + length);
    // DetokeniseText is given no token length, so zero bytes are put after the copied tokens.
    tokens.resize(tokens.size() + 4, 0);
    std::vector<char> text(30720, 0);  // the detokeniser's capacity
    uint32_t textLength = 0;
    if (DetokeniseText(tokens.data(), text.data(), &textLength) != 0) return "(unreadable)";
    // The text is cut at its first zero byte or at the reported length, whichever comes first.
    return Utf8FromCalcText(std::string(text.data(), strnlen(text.data(), textLength)).c_str());
  }
};

TEST_F(PicturePlotResultDialogTest, OkCopiesTheLineIntoPy2) {
  Calculate(3);
  StatCalcSetup collected;
  ASSERT_EQ(CollectStatResults(&collected), 0);
  // The last argument picks the wording of the line: 0 gives y=a·x+b here, and 1 gives x=a·t+b
  // below.
  std::unique_ptr<CalcResultDisp> dialog(CalcResultDisp::RegressionForm(3, 3, collected.area, 3, 0));
  EXPECT_EQ(dialog->type_code, kCalcResultKindPicturePlot);
  EXPECT_EQ(Utf8FromCalcText(dialog->FormText().c_str()), "y=a·x+b");
  EXPECT_EQ(dialog->CopyFormulaText(), "Off");
  ASSERT_GE(dialog->Rows().size(), 2u);
  EXPECT_EQ(dialog->Rows()[0].label + dialog->Rows()[0].relation + dialog->Rows()[0].value, "a=0.6");
  EXPECT_EQ(dialog->Rows()[1].label + dialog->Rows()[1].relation + dialog->Rows()[1].value, "b=2.2");
  // The dialog's selector is reached through the module's shared state, so fetch it while this
  // dialog is the latest one made.
  auto* copy = dynamic_cast<CalcTextComboBox*>(CalcResultModuleState().copyFormulaSelector);
  ASSERT_NE(copy, nullptr);
  copy->SelectPosition(2);
  EXPECT_EQ(dialog->CopyFormulaText(), "py2");
  dialog->HandleMessage(PegMessage(PegSignalType(kCalcResultOkId, kSignalClicked), dialog.get()));
  // The copy holds the fitted numbers in place of a and b, and only the chosen variable is
  // written: py1 does not exist afterwards.
  EXPECT_EQ(StoredText("py2"), "0.6·x+2.2");
  EXPECT_EQ(StoredText("py1"), "(none)");
  // Off copies nothing; the line stays.
  std::unique_ptr<CalcResultDisp> again(CalcResultDisp::RegressionForm(3, 3, collected.area, 3, 1));
  EXPECT_EQ(Utf8FromCalcText(again->FormText().c_str()), "x=a·t+b");
  // The new dialog starts with Off again, so its OK must leave the earlier copy as it was.
  again->HandleMessage(PegMessage(PegSignalType(kCalcResultOkId, kSignalClicked), again.get()));
  EXPECT_EQ(StoredText("py2"), "0.6·x+2.2");
}

}  // namespace

// The Export and Import dialogs: the type Export opens on, its checks in
// order (a reserved name only as LIST, EXPR only for one cell, the
// overwrite question for list1 .. list6 and for an existing item), and
// what Import hands back, and the import of what it hands back: a
// variable of another folder as "folder\item".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/framework_shell_hooks.h"
#include "guikit/widgets/lists/combo_box.h"
#include "sheet/edit/range_dialogs.h"
#include "sheet/edit/sheet_variable_exchange.h"
#include "sheet/edit/variable_dialogs.h"
#include "sheet/model/recalculation/cell_evaluation.h"
#include "sheet/model/sheet_data_cell.h"
#include "sheet/model/documents/sheet_document.h"
#include "storage/memory/main_memory.h"
#include "system/messages.h"
#include "testing/cas_entry_fixture.h"
#include "testing/kit_fixture.h"

namespace {

std::vector<std::string>& VariableBoxes() {
  static std::vector<std::string> boxes;
  return boxes;
}
uint32_t g_variableAnswer = 1002;
uint16_t g_variableBoxStyle = 0;
uint32_t RecordVariableBox(const char* title, const char* text, uint16_t style) {
  VariableBoxes().push_back(std::string(title) + "|" + text);
  g_variableBoxStyle = style;
  return g_variableAnswer;
}

class VariableDialogsTest : public qvtest::CasEntryTest {
 protected:
  void SetUp() override {
    qvtest::CasEntryTest::SetUp();
    McsCreateFolder("main", nullptr);
    VariableBoxes().clear();
    g_variableAnswer = 1002;
    shell::SetBoxRunner(RecordVariableBox);
  }
  void TearDown() override {
    shell::SetBoxRunner(nullptr);
    qvtest::CasEntryTest::TearDown();
  }
  // OK on the Export dialog with the fields: its code and the boxes shown.
  uint32_t Export(const char* variable, int type, const char* range, SheetExportChoice* result) {
    SheetExportDialog dialog({1, 1, 1, 1, 0, 0}, result);
    dialog.variable->SetText(variable);
    dialog.type->SetSelectedIndex(static_cast<int16_t>(type));
    dialog.range->SetText(range);
    VariableBoxes().clear();
    return dialog.ValidateAll();
  }
  qvtest::KitRun kit;
};

TEST_F(VariableDialogsTest, ExportOpensOnExprForOneCellElseOnList) {
  SheetExportChoice result;
  SheetExportDialog one({5, 3, 5, 3, 0, 0}, &result);
  EXPECT_EQ(ComboIndex(one.type), 2);
  SheetExportDialog absolute({5, 3, -5, -3, 0, 0}, &result);
  EXPECT_EQ(ComboIndex(absolute.type), 2) << "C5:$C$5";
  SheetExportDialog column({5, 3, 9, 3, 0, 0}, &result);
  EXPECT_EQ(ComboIndex(column.type), 0);
}

TEST_F(VariableDialogsTest, ExportChecksInOrder) {
  SheetExportChoice result;
  EXPECT_NE(Export("list2", 1, "A1:B2", &result), 0u);
  ASSERT_EQ(VariableBoxes().size(), 1u);
  EXPECT_EQ(VariableBoxes()[0], "ERROR!|Reserved System Name: Cannot export as this type.");
  EXPECT_NE(Export("v", 2, "B2:C3", &result), 0u);
  ASSERT_EQ(VariableBoxes().size(), 1u);
  EXPECT_EQ(VariableBoxes()[0], "ERROR!|Cannot export the chosen type with selected range.");
  // list1 always asks, in a box with the buttons Yes and No; anything but
  // Yes keeps the dialog open.
  for (uint32_t answer : {uint32_t{kButtonNo}, uint32_t{kButtonOk}, uint32_t{kButtonCancel}}) {
    g_variableAnswer = answer;
    EXPECT_NE(Export("list1", 0, "A1:A5", &result), 0u) << answer;
    ASSERT_EQ(VariableBoxes().size(), 1u);
    EXPECT_EQ(VariableBoxes()[0], "Overwrite?|This variable already exists.  Overwrite?");
    EXPECT_EQ(g_variableBoxStyle & (0x40 | 0x80 | 0x20 | 0x400), 0x40 | 0x80) << "Yes and No only";
  }
  g_variableAnswer = kButtonYes;
  EXPECT_EQ(Export("list1", 0, "A1:A5", &result), 0u);
  EXPECT_EQ(result.item, "list1");
  EXPECT_EQ(result.type, 0);
  // A new name asks nothing; an existing one asks.
  EXPECT_EQ(Export("fresh", 0, "A1:A5", &result), 0u);
  EXPECT_TRUE(VariableBoxes().empty());
  const uint8_t bytes[4] = {};
  McsStoreItem("main", "taken", 1, sizeof bytes, bytes);
  g_variableAnswer = kButtonNo;
  EXPECT_NE(Export("main\\taken", 0, "A1:A5", &result), 0u);
  g_variableAnswer = kButtonYes;
  EXPECT_EQ(Export("main\\taken", 0, "A1:A5", &result), 0u);
  EXPECT_EQ(VariableBoxes().size(), 1u);
  EXPECT_EQ(result.folder, "main");
  EXPECT_EQ(result.item, "taken");
}

// A refused field says why, the range field before the variable field,
// and the dialog stays open with nothing handed back.
TEST_F(VariableDialogsTest, ExportFieldsSayWhyTheyRefuse) {
  const struct {
    const char* variable;
    const char* range;
    const char* box;
  } cases[] = {
      {"v", "zz", "ERROR!|Invalid Syntax"},
      {"v", "A1:A1000", "ERROR!|Cell out of range"},
      {"1v", "zz", "ERROR!|Invalid Syntax"},
      {"1v", "A1:A5", "Invalid Name|Invalid Name"},
  };
  // The error of a code in the shell's box, as the program shows it.
  FrameworkHooks().ShowErrorBox = shell::ShowErrorBox;
  for (const auto& c : cases) {
    SheetExportChoice result;
    result.item = "untouched";
    EXPECT_NE(Export(c.variable, 0, c.range, &result), 0u) << c.range;
    ASSERT_EQ(VariableBoxes().size(), 1u) << c.variable << " " << c.range;
    EXPECT_EQ(VariableBoxes()[0], c.box);
    EXPECT_EQ(result.item, "untouched");
  }
  ResetFrameworkHooks();
}

TEST_F(VariableDialogsTest, ImportGivesTheCellAndTheVariableText) {
  CellAddress cell{};
  std::string text;
  SheetImportDialog dialog({2, 3}, &cell, &text);
  dialog.variable->SetText("main\\abc");
  dialog.cell->SetText("D7");
  const uint8_t bytes[4] = {};
  McsStoreItem("main", "abc", 1, sizeof bytes, bytes);
  ASSERT_EQ(dialog.ValidateAll(), 0u);
  EXPECT_EQ(text, "main\\abc");
  EXPECT_EQ(cell.row, 7);
  EXPECT_EQ(cell.column, 4);
}

// The dialog's "folder\item" imports the stored value, wherever the
// current folder is, and leaves the current folder as it was; a path to no
// stored item is refused (1623) rather than written as its text.
TEST_F(VariableDialogsTest, ImportOfAFolderPathWritesTheStoredList) {
  char before[9] = {};
  McsGetCurrentFolder(before, nullptr, nullptr);
  McsCreateFolder("other", nullptr);
  ASSERT_EQ(McsSelectFolder("other", nullptr, nullptr), 0);
  ASSERT_EQ(Run("{1,2,3}\xEE\x0Fv"), "{1,2,3}");
  ASSERT_EQ(McsSelectFolder(before, nullptr, nullptr), 0);
  ASSERT_EQ(Run("{4,5,6}\xEE\x0Fw"), "{4,5,6}");
  QVSpreadSheetDocument sheet(1, 1);
  const auto import = [&](const char* variable, int16_t column) {
    SheetImportJob job;
    job.variable = variable;
    job.target = {2, column};
    job.sheet = &sheet;
    CurrentSheetScope current(&sheet);
    return std::make_pair(ImportVariable(job), job.range);
  };
  const auto text = [&](int16_t row, int16_t column) {
    const SheetDataCell* cell = sheet.DataCellAt(row, column);
    return cell != nullptr ? cell->DisplayText() : std::string("none");
  };
  const auto [code, range] = import("other\\v", 1);
  RecalculateSheet(&sheet);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(range.row2, 4);
  EXPECT_EQ(text(2, 1) + " " + text(3, 1) + " " + text(4, 1), "1 2 3");
  EXPECT_EQ(import(std::string(before).append("\\w").c_str(), 2).first, 0);
  RecalculateSheet(&sheet);
  EXPECT_EQ(text(4, 2), "6");
  EXPECT_EQ(import("other\\none", 3).first, kImportNoValue);
  EXPECT_EQ(import("none\\v", 3).first, kImportNoValue);
  EXPECT_EQ(text(2, 3), "none");
  char after[9] = {};
  McsGetCurrentFolder(after, nullptr, nullptr);
  EXPECT_STREQ(after, before);
}

}  // namespace

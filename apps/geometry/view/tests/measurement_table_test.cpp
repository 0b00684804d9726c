// The measurement table: columns picked by x, moved to the front, copied as
// a grid with empty cells, offered by their titles, the Edit commands of the
// table window, and a tap that selects a column.
#include "apps/geometry/view/geom_table_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/geometry/view/geom_table_document.h"
#include "framework/clipboard/qv_clipboard.h"
#include "guikit/core/peg_message.h"
#include "mathobjects/linear_math_object.h"
#include "mathobjects/two_d/math_input_array.h"
#include "numbers/obcd_values.h"
#include "system/install_shell.h"
#include "testing/bcd_literals.h"
#include "testing/kit_fixture.h"
#include "testing/kit_input.h"

namespace geomapp {
namespace {

using qvtest::Num;

// Columns titled by the letters, the i-th with i + 1 values 1, 2, ….
void AddColumns(GeomTableDocument& table, const std::vector<std::string>& titles, const std::vector<int>& counts) {
  // Counts is read at the same index as titles, so it needs at least as many entries. With counts
  // {3, 5}, the first column gets 1, 2, 3 and the second 1 to 5.
  for (size_t j = 0; j < titles.size(); ++j) {
    SimpleDataSet* column = table.AddColumn(QVString(titles[j].c_str()), counts[j]);
    for (int i = 0; i < counts[j]; ++i) column->values.Append(ObcdFromInt(i + 1));
  }
}

std::string Titles(const GeomTableList& list) {
  std::string out;
  for (const GeomTableEntry& e : list) out += e.column->name.Text();
  return out;
}

// The x cases sit on both sides of the column borders. A column is 103 pixels wide, so 102 is
// still column 0 and 103 begins column 1. Four columns end at 4 × 103 = 412, which already gives
// -1, as a negative x does.
TEST(MeasurementTable, ColumnsAreFoundByXAndMovedToTheFront) {
  GeomTableDocument table;
  AddColumns(table, {"A", "B", "C", "D"}, {1, 1, 1, 1});
  struct Case {
    int x;
    int column;
  } const cases[] = {{0, 0}, {102, 0}, {103, 1}, {206, 2}, {411, 3}, {412, -1}, {1000, -1}, {-1, -1}};
  for (const Case& c : cases) EXPECT_EQ(ColumnAtX(table.columns, c.x), c.column) << c.x;
  // A flag of 1 marks a column as selected. With B and D marked, the move keeps the order within
  // both groups: B, D, then A, C. Deleting the selected columns then leaves A and C.
  table.columns[1].flags = 1;
  table.columns[3].flags = 1;
  MoveSelectedToFront(table.columns);
  EXPECT_EQ(Titles(table.columns), "BDAC");
  DeleteSelectedColumns(table.columns);
  EXPECT_EQ(Titles(table.columns), "AC");
}

TEST(MeasurementTable, ColumnsOfThreeAndFiveValuesCopyAsAFiveByTwoGrid) {
  shell::InstallSystemShell();
  GeomTableDocument table;
  AddColumns(table, {"A", "B"}, {3, 5});
  // Both source columns are selected, while the copies in the clipboard must come out unselected,
  // so that a later paste does not add to the selection.
  for (GeomTableEntry& e : table.columns) e.flags = 1;
  TableClipboard clip(CopySelectedColumns(table.columns));
  ASSERT_EQ(clip.columns.size(), 2u);
  EXPECT_FALSE(clip.columns[0].Selected());
  EXPECT_TRUE(clip.HasFormat(kClipTableColumns) && clip.HasFormat(kClipText) && clip.HasFormat(kClipMathInput));
  QVCountedRef math;
  // GetMathInput hands its result over through the counted reference, which has to stay in scope
  // as long as the grid taken from it is in use.
  clip.GetMathInput(math);
  ASSERT_NE(math.Raw(), nullptr);
  auto* grid = static_cast<MathInputArray*>(static_cast<LinearMathObject*>(math.Raw())->GetArray());
  ASSERT_NE(grid, nullptr);
  // The longest column sets the number of rows, here 5, and each copied column becomes one grid
  // column.
  EXPECT_EQ(grid->Rows, 5);
  EXPECT_EQ(grid->Columns, 2u);
  // The shorter column's last two cells stay empty.
  auto cell = [&](int16_t r, int16_t c) {
    // The reference is kept in a local so that the cell is held while its text is copied into the
    // string.
    LMORef ref = grid->GetCell(r, c);
    return std::string(static_cast<LinearMathObject*>(ref.Get())->GetText().Text());
  };
  EXPECT_EQ(cell(2, 0), "3");
  EXPECT_EQ(cell(3, 0), "");
  EXPECT_EQ(cell(4, 0), "");
  EXPECT_EQ(cell(4, 1), "5");
  GeomTableList pasted;
  clip.GetData(&pasted, kClipTableColumns);
  ASSERT_EQ(pasted.size(), 2u);
  // As table columns the data keeps its own lengths, 3 and 5. The padding with empty cells belongs
  // to the grid form only.
  EXPECT_EQ(pasted[0].column->Count(), 3);
  EXPECT_EQ(pasted[1].column->Count(), 5);
  EXPECT_EQ(Titles(pasted), "AB");
  // Several columns are no list of one kind.
  EXPECT_EQ(clip.GetListKind(), 0);
}

// A single selected column gets its list kind from its title alone. Both spellings of the
// circumference title give 4, and a title outside the set, such as x, gives 0.
TEST(MeasurementTable, AColumnAloneIsOfferedByItsTitle) {
  shell::InstallSystemShell();
  struct Case {
    const char* title;
    int kind;
  } const cases[] = {{"Distance", 1}, {"Length", 2}, {"Radius", 3}, {"Circum.", 4}, {"Circum", 4},
                     {"Perimeter", 5}, {"Area", 6},  {"x", 0}};
  for (const Case& c : cases) {
    GeomTableDocument table;
    AddColumns(table, {c.title}, {2});
    table.columns[0].flags = 1;
    TableClipboard clip(CopySelectedColumns(table.columns));
    EXPECT_EQ(clip.GetListKind(), c.kind) << c.title;
  }
  // FormatName depends on the number passed and not on the columns, so an empty clipboard is
  // enough here. Kind 7 lies past the last kind, 6, and has an empty name.
  TableClipboard none{GeomTableList()};
  // "Circum." is offered under the title of its kind.
  EXPECT_STREQ(none.FormatName(4), "Circum");
  EXPECT_STREQ(none.FormatName(7), "");
}

class TableWindowRun : public ::testing::Test {
 protected:
  void SetUp() override {
    shell::InstallSystemShell();
    table = new GeomTableDocument();
    AddColumns(*table, {"A", "B", "C", "D"}, {2, 3, 1, 2});
    window = new GeomTableModuleWindow(PegRect::Make(0, 0, 319, 300), nullptr, table);
    run.manager().AddChild(window, false);
    run.DrawAll();
  }
  void TearDown() override {
    // The window is detached before it is deleted, because the manager in run outlives it and
    // would otherwise keep a dangling child.
    run.manager().RemoveChild(window);
    delete window;
  }
  // Coordinates are relative to the table's client area and are moved to screen positions here.
  // Press and release go to the same point, which makes a tap and not a drag.
  void Tap(int x, int y) {
    const PegRect& c = window->TableWindow()->client;
    qvtest::Route(run, kMsgPointerDown, c.left + x, c.top + y);
    qvtest::Route(run, kMsgPointerUp, c.left + x, c.top + y);
  }
  // The titles come in column order, whatever the order of the taps.
  std::string Selected() const {
    std::string out;
    for (const GeomTableEntry& e : table->columns)
      if (e.Selected()) out += e.column->name.Text();
    return out;
  }
  qvtest::KitRun run;
  GeomTableDocument* table = nullptr;
  GeomTableModuleWindow* window = nullptr;
};

TEST_F(TableWindowRun, ATapSelectsTheColumnUnderItAndTheEditCommandsWork) {
  // 103 pixels a column, 18 a row (three at most) and 16 below.
  EXPECT_EQ(window->TableWindow()->outer.Width(), 4 * 103 + 1);
  // The longest of the four columns has 3 values, so the height is 3 × 18 + 16 + 1 = 71.
  EXPECT_EQ(window->TableWindow()->outer.Height(), 3 * 18 + 16 + 1);
  // 206 is 2 × 103, the first pixel of the third column.
  Tap(206, 30);
  EXPECT_EQ(Selected(), "C");
  // A tap toggles its column and leaves the others alone: this one adds A to C, and the next one
  // takes C away again.
  Tap(40, 5);
  Tap(206, 5);
  EXPECT_EQ(Selected(), "A");
  // Right of the last column: nothing changes.
  window->TableWindow()->ToggleColumn(window->TableWindow()->ColumnAt(500));
  EXPECT_EQ(Selected(), "A");
  window->RunCommand(GeomTableModuleWindow::kCmdCopy);
  // Paste appends at the end and leaves the new column unselected, so the delete below removes
  // only the first A.
  window->RunCommand(GeomTableModuleWindow::kCmdPaste);
  EXPECT_EQ(Titles(table->columns), "ABCDA");
  EXPECT_FALSE(table->columns[4].Selected());
  window->RunCommand(GeomTableModuleWindow::kCmdDelete);
  EXPECT_EQ(Titles(table->columns), "BCDA");
  window->RunCommand(GeomTableModuleWindow::kCmdSelectAll);
  EXPECT_EQ(Selected(), "BCDA");
  window->RunCommand(GeomTableModuleWindow::kCmdCut);
  EXPECT_TRUE(table->columns.empty());
  window->RunCommand(GeomTableModuleWindow::kCmdPaste);
  EXPECT_EQ(Titles(table->columns), "BCDA");
  // The columns pasted just before are not selected, yet Clear empties the table, unlike Delete,
  // which takes selected columns only.
  window->RunCommand(GeomTableModuleWindow::kCmdClear);
  EXPECT_TRUE(table->columns.empty());
}

}  // namespace
}  // namespace geomapp

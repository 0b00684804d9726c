// The function table's building over "FResult": the range with its sign
// mending, row limits and the snap of rounding noise to 0, the list inputs
// with their refusals, the functions collected from the editor's sheet and
// a table too large for main memory.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "apps/graphtable/records/graph_functions.h"
#include "apps/graphtable/table/table_functions.h"
#include "apps/graphtable/tests/graph_table_fixture.h"
#include "framework/dialogs/input_text_evaluation.h"
#include "numbers/obcd.h"
#include "numbers/obcd_text.h"
#include "plot/table/function_table.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"
#include "system/setup_flags.h"
#include "system/system_settings.h"

namespace {

using graphtable::FunctionTable;

class FunctionTableTest : public graphtest::GraphTableTest {
 protected:
  static void Range(const char* start, const char* end, const char* step) {
    const char* names[3] = {graphtable::kTableStartName, graphtable::kTableEndName, graphtable::kTableStepName};
    const char* texts[3] = {start, end, step};
    for (int i = 0; i < 3; ++i) {
      OBCD v{};
      if (!BcdFromText(texts[i], &v)) {
        ASSERT_EQ(EvaluateInputText(texts[i], &v, 1), 0) << texts[i];
      }
      ASSERT_EQ(shell::WriteSystemValue(names[i], v.b), 0u);
    }
  }
  static std::string Cell(int32_t row, int32_t column) {
    OBCD v{};
    graphtable::ReadSystemMatrixElement(graphtable::kTableResultName, row, column, &v);
    char text[48];
    BcdToText(&v, text, sizeof text);
    return text;
  }
  static int32_t Rows() {
    FunctionTable t;
    int32_t rows = 0, columns = 0;
    return graphtable::StoredTableSize(t, &rows, &columns) == 0 ? rows : 0;
  }
  // Collects the sheet's functions, then builds.
  static int32_t Build(FunctionTable& t) {
    const int32_t code = graphtable::CollectTableFunctions(t);
    return code != 0 ? code : graphtable::LoadInputList(t);
  }
  static void StupList(const char* folder, const char* name) {
    ASSERT_EQ(McsCreateList("system", graphtable::kTableListName, 12, 2, kElementString), 0);
    const char* parts[2] = {folder, name};
    for (uint32_t i = 0; i < 2; ++i) {
      char element[12] = {};
      std::strncpy(element, parts[i], sizeof element);
      ASSERT_EQ(McsWriteListElement("system", graphtable::kTableListName, 12, i, kElementString, element), 0);
    }
    shell::SetSetupFlag(graphtable::kSetupTableInput, 7);
    shell::SetSetupFlag(graphtable::kSetupTableListChoice, 1);
  }
};

TEST_F(FunctionTableTest, ARangeBuildsItsRowsAndMendsTheStepsSign) {
  graphtest::Store(1, 3123, "x^2-1");
  Range("-1", "1", "0.5");
  FunctionTable t;
  ASSERT_EQ(Build(t), 0);
  EXPECT_EQ(Rows(), 5);
  EXPECT_EQ(Cell(2, 1), "-5E-1");
  EXPECT_EQ(Cell(2, 2), "-7.5E-1");
  // Start above the end with a positive step: the step turns negative.
  Range("1", "0", "1");
  ASSERT_EQ(Build(t), 0);
  EXPECT_EQ(Rows(), 2);
  EXPECT_EQ(Cell(2, 1), "0E+0");
  OBCD step{};
  shell::ReadSystemValue(graphtable::kTableStepName, step.b);
  char text[48];
  BcdToText(&step, text, sizeof text);
  EXPECT_STREQ(text, "-1E+0");
}

TEST_F(FunctionTableTest, RowLimitsAndBadRangesAreRefusedWith118) {
  const struct {
    const char *start, *end, *step;
    int32_t code, rows;
  } cases[] = {
      {"1", "10000", "1", 118, 0},  // n = 9999
      {"1", "9999", "1", 0, 9999},  // n = 9998
      {"0", "1", "0", 118, 0},
      {"0", "1E998", "1", 118, 0},
      {"0", "-1", "-1E-5", 118, 0},  // n above 32766
  };
  for (const auto& c : cases) {
    McsDeleteItem("system", graphtable::kTableResultName);
    Range(c.start, c.end, c.step);
    FunctionTable t;  // no function: the x column alone
    EXPECT_EQ(graphtable::LoadInputList(t), c.code) << c.end << " " << c.step;
    EXPECT_EQ(Rows(), c.rows) << c.end;
  }
}

TEST_F(FunctionTableTest, RoundingNoiseNextToZeroIsStoredAsZero) {
  Range("-1", "1", "1/3");
  FunctionTable t;
  ASSERT_EQ(graphtable::LoadInputList(t), 0);
  EXPECT_EQ(Cell(2, 1), "-6.66666666666667E-1");
  EXPECT_EQ(Cell(4, 1), "0E+0");
  // 6 × 0.333333333333333 rounds to 2 in 15 digits.
  EXPECT_EQ(Cell(7, 1), "1E+0");
}

TEST_F(FunctionTableTest, ListInputsAndTheirRefusals) {
  graphtest::Store(1, 3123, "2x");
  FunctionTable t;
  // list1 empty, list2 filled.
  ASSERT_EQ(McsCreateList("system", "\xe4\x5d", 12, 0, kElementReal), 0);
  shell::SetSetupFlag(graphtable::kSetupTableInput, 1);
  EXPECT_EQ(Build(t), 9);
  OBCD v{};
  ASSERT_EQ(McsCreateList("system", "\xe4\x5e", 12, 2, kElementReal), 0);
  BcdFromText("3", &v);
  McsWriteListElement("system", "\xe4\x5e", 12, 1, kElementReal, v.b);
  shell::SetSetupFlag(graphtable::kSetupTableInput, 2);
  ASSERT_EQ(Build(t), 0);
  EXPECT_EQ(Rows(), 2);
  EXPECT_EQ(Cell(2, 2), "6E+0");
  // A list by name: missing, then with a folder or a name the rules refuse.
  StupList("main", "nolist");
  EXPECT_EQ(Build(t), 65);
  StupList("..\\a", "list");
  EXPECT_EQ(Build(t), 65);
  StupList("main", "abcdefghi");
  EXPECT_EQ(Build(t), 65);
  ASSERT_EQ(McsCreateList("main", "xs", 12, 1, kElementReal), 0);
  StupList("main", "xs");
  ASSERT_EQ(Build(t), 0);
  EXPECT_EQ(Rows(), 1);
  EXPECT_EQ(Cell(1, 2), "0E+0");
}

TEST_F(FunctionTableTest, CollectingTakesTheSelectedFunctionsOfTheTableType) {
  FunctionTable t;
  EXPECT_EQ(graphtable::CollectTableFunctions(t), 49);
  graphtest::Store(2, 3125, "2");
  EXPECT_EQ(graphtable::CollectTableFunctions(t), 117);
  graphtest::Store(1, 3123, "x");
  graphtable::SetGraphFunctionSelected(3123, 1, 0);
  EXPECT_EQ(graphtable::CollectTableFunctions(t), 49);
  graphtable::SetGraphFunctionSelected(3123, 1, 1);
  graphtest::Store(3, 3123, "x+1");
  ASSERT_EQ(graphtable::CollectTableFunctions(t), 0);
  ASSERT_EQ(t.functions.size(), 2u);
  EXPECT_EQ(t.functions[1].number, 3);
  shell::SetSetupFlag(graphtable::kSetupTableType, 9);
  EXPECT_EQ(graphtable::CollectTableFunctions(t), 117);
}

TEST_F(FunctionTableTest, ColumnsFollowTheFamilyAndTheDerivativeSetting) {
  const struct {
    uint32_t flags, derivative;
    int32_t columns;
  } cases[] = {{0x108, 0, 1}, {0x108, 1, 2}, {0x208, 1, 2}, {0x40A, 0, 1}, {0x40A, 1, 3}, {0x409, 0, 2}, {0x409, 1, 5}};
  for (const auto& c : cases) EXPECT_EQ(graphtable::ColumnsPerFunction(c.flags, c.derivative), c.columns) << c.flags;
  graphtest::Store(1, 3123, "x^2");
  shell::SetSetupFlag(graphtable::kSetupDerivative, 1);
  Range("-1", "1", "1");
  FunctionTable t;
  ASSERT_EQ(Build(t), 0);
  EXPECT_EQ(Cell(1, 3), "-2E+0");
  EXPECT_EQ(Cell(3, 3), "2E+0");
}

TEST_F(FunctionTableTest, UndefinedValuesAreStoredAsNumbers) {
  graphtest::Store(1, 3123, "1/x");
  Range("-1", "1", "1");
  FunctionTable t;
  ASSERT_EQ(Build(t), 0);
  EXPECT_EQ(Cell(2, 2), "undef");
  EXPECT_EQ(Cell(3, 2), "1E+0");
}

TEST_F(FunctionTableTest, ATableLargerThanMainMemoryIsRefusedWith4AndLeavesNone) {
  shell::SetSetupFlag(graphtable::kSetupDerivative, 1);
  FunctionTable t;
  PlotGraphRecord f;
  f.typeFlags = 0x409;
  f.typeByte = 3;
  f.text = f.second = "t";
  for (int i = 0; i < 32; ++i) graphtable::AddTableFunction(t, f);
  t.derivative = 1;
  EXPECT_EQ(graphtable::TableColumnCount(t), 161);
  Range("1", "9999", "1");
  EXPECT_EQ(graphtable::LoadInputList(t), 4);
  EXPECT_EQ(Rows(), 0);
}

}  // namespace

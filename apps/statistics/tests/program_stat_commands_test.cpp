// The Statistics application's Program commands run from programs through
// the interpreter: the list calculations with their argument checks and
// outputs, the graph setups, the multi-list sort, the list editor's reset
// and the reload of an open list editor.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "algebra/core/entries/number_results.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "apps/program/interpreter/prog_run.h"
#include "apps/program/interpreter/prog_state.h"
#include "apps/statistics/calc/set_calculation.h"
#include "apps/statistics/commands/stat_app_commands.h"
#include "apps/statistics/statistics_application.h"
#include "apps/statistics/tests/wizard_kernel_fixture.h"
#include "host/script_text.h"
#include "mathml/unicode_converter.h"
#include "numbers/obcd_values.h"
#include "statistics/app/list_cell_value.h"
#include "statistics/app/list_sys.h"
#include "statistics/app/list_variables.h"
#include "statistics/app/stat_records.h"
#include "statistics/app/stat_variables.h"
#include "statistics/commands/app_command_table.h"
#include "storage/memory/main_memory.h"
#include "system/applications.h"
#include "system/setup_flags.h"

namespace {

class ProgramStatCommands : public WizardKernelTest {
 protected:
  void SetUp() override {
    WizardKernelTest::SetUp();
    uint8_t index = 0;
    McsCreateFolder("@APLWORK", &index);
    RegisterStatisticsApplication();
  }
  void TearDown() override {
    shell::ResetApplications();
    WizardKernelTest::TearDown();
  }

  // Stores the lines (UTF-8) as main\p and runs it: the store's code when
  // the store refuses it, else the run's status (106 a normal end).
  static uint16_t Run(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : "\\x0d") + line;
    uint32_t errorPos = 0;
    McsDeleteItem("main", "p");
    if (int32_t stored = StoreScriptProgram("main", "p", 0, text, &errorPos)) return static_cast<uint16_t>(stored);
    std::vector<uint8_t> work(prog::kProgramResultLimit, 0);
    char folder[9] = "main", name[9] = "p";
    const uint8_t* position = nullptr;
    uint32_t line = 0;
    const uint16_t status =
        prog::ProgRun(folder, name, work.data(), static_cast<uint32_t>(work.size()), &position, &line, 0);
    CasHeapReset();
    return status;
  }
  static std::string Var(const char* folder, const char* name) {
    char* text = CasVariableText(folder, name);
    std::string out = text != nullptr ? Utf8FromCalcText(text) : "missing";
    CasHeapReset();
    return out;
  }
  static bool Exists(const char* folder, const char* name) {
    uint8_t type = 0;
    uint8_t *record = nullptr, *data = nullptr;
    uint32_t size = 0;
    return McsFindItem(folder, name, &type, &record, &data, &size) == 0;
  }
  static void SetList(int n, const std::vector<int>& values) {
    McsDeleteItem("system", SystemListName(n));
    for (size_t i = 0; i < values.size(); ++i)
      ASSERT_TRUE(ListWriteReal("system", SystemListName(n), static_cast<uint32_t>(i + 1), ObcdFromInt(values[i])));
  }
  static std::string Elements(const char* folder, const char* name) {
    std::string out;
    for (int32_t row = 1; row <= ListLength(folder, name); ++row) {
      ListCellValue value;
      if (!ListReadCell(folder, name, static_cast<uint32_t>(row), &value)) return "?";
      out += std::string(row > 1 ? "," : "") + value.DisplayText(2);
    }
    return out;
  }
};

constexpr const char* kLists[] = {"{1,2,3,4,5}\u21d2list1", "{2,4,5,4,5}\u21d2list2"};

TEST_F(ProgramStatCommands, LinearRegFitsCopiesResidualsAndReadsBack) {
  EXPECT_EQ(Run({kLists[0], kLists[1], "LinearReg list1,list2,1,y3,On", "aCoef\u21d2main\\\\a",
                 "bCoef\u21d2main\\\\b", "dim(residual)\u21d2main\\\\n"}),
            106);
  EXPECT_EQ(Var("main", "a"), "0.6");
  EXPECT_EQ(Var("main", "b"), "2.2");
  EXPECT_EQ(Var("main", "n"), "5");
  EXPECT_EQ(Elements("system", StatResultName(0xE463).text), "-0.8,0.6,1,-0.6,-0.2");
  // Entry 0 of "STATSYS" draws the fit of the last regression.
  StatSysEntry entry;
  ASSERT_EQ(entry.Load(0), 0);
  EXPECT_EQ(entry.on, 1u);
  EXPECT_EQ(entry.graphType, 9u);
  // Two lists alone: frequency one, no residual list.
  EXPECT_EQ(Run({"LinearReg list1,list2"}), 106);
  EXPECT_FALSE(Exists("system", StatResultName(0xE463).text));
  EXPECT_EQ(StatCalcGetType(), 3u);
  // SinReg with the copy function and On fits and keeps its residuals.
  EXPECT_EQ(Run({"SinReg list1,list2,y3,On"}), 106);
  EXPECT_EQ(StatCalcGetType(), 12u);
  EXPECT_EQ(StatVarListLength(0xE463), 5u);
  EXPECT_EQ(Run({"DispStat"}), 106);
  // OneVariable with the frequency 1.
  EXPECT_EQ(Run({"OneVariable list1,1"}), 106);
  EXPECT_EQ(StatCalcGetType(), 1u);
  OBCD n;
  ASSERT_TRUE(StatVarRead(0xE476, &n));
  EXPECT_NE(ObcdEqual(n, ObcdFromInt(5)), 0);
}

// Lists a program stored hold expression elements, which the fit reads from
// converted work lists: the residuals of Set Calculation read them too.
TEST_F(ProgramStatCommands, SetCalculationResidualsOfConvertedLists) {
  ASSERT_EQ(Run({kLists[0], kLists[1]}), 106);
  CalcSetting setting;
  setting.type = 3;
  SetCalculation dialog(3, 3, &setting);
  ASSERT_TRUE(dialog.Select(kSetCalcResidualId, 1));
  EXPECT_EQ(dialog.CalculateWithLists("system", SystemListName(1), SystemListName(2), 3), 0);
  EXPECT_EQ(Elements("system", StatResultName(0xE463).text), "-0.8,0.6,1,-0.6,-0.2");
  for (const char* name : {"staHCALX", "staHCALY"}) EXPECT_FALSE(Exists("@APLWORK", name)) << name;
}

TEST_F(ProgramStatCommands, ArgumentErrors) {
  ASSERT_EQ(Run({kLists[0], kLists[1]}), 106);
  struct Case {
    const char* line;
    uint16_t status;
  };
  const Case cases[] = {
      {"LinearReg list1", 45},                // the y list is required
      {"OneVariable list1,1,1", 45},          // three arguments
      {"LinearReg list1,list2,0/0", 43},      // an undefined frequency
      {"LinearReg list1,list2,2", 16},        // another real
      {"LinearReg list1,list2,\"a\"", 32},    // a string
      {"LinearReg list1,nolist", 65},         // no such variable
      {"LinearReg list1,list2,1,yt1", 2},     // not a copy function
      {"LinearReg list1,list2,1,y3,list1", 2},  // not On or Off
      {"StatGraph 10,On", 2},
      {"StatGraph 1", 45},
      {"StatGraph 1,On,Scatter,list1,Dot", 45},  // a mark where the y list goes
      {"StatGraph 1,On,list1", 2},               // no graph type
      {"StatGraphSel", 45},
      {"StatGraphSel On,\"x\"", 2},
  };
  for (const Case& c : cases) EXPECT_EQ(Run({c.line}), c.status) << c.line;
  // A list of a running program's local level.
  EXPECT_EQ(Run({"Local a", "{1,2,3}\u21d2a", "LinearReg a,list2"}), 38);
}

TEST_F(ProgramStatCommands, FailingFitLeavesNoTemporaryAndNoResult) {
  ASSERT_EQ(Run({kLists[0], kLists[1], "LinearReg list1,list2"}), 106);
  OBCD a;
  ASSERT_TRUE(StatVarRead(0xE486, &a));
  // The frequency list value goes to "stmp"; an undefined element fails the fit.
  EXPECT_NE(Run({"{1,2,zz,4,5}\u21d2list2", "LinearReg list1,list2,{1,1,1,1,1}"}), 106);
  EXPECT_FALSE(StatVarRead(0xE486, &a));
  EXPECT_EQ(StatCalcGetType(), 0u);
  for (const char* name : {"stmp", "staHCALX", "staHCALY", "staHCALF"}) EXPECT_FALSE(Exists("@APLWORK", name)) << name;
  // DispStat has nothing to show.
  EXPECT_EQ(Run({"DispStat"}), 33);
}

TEST_F(ProgramStatCommands, GraphSetupsAndSelection) {
  ASSERT_EQ(Run({kLists[0], kLists[1], "StatGraph 1,On,NPPlot,list1,Dot", "StatGraph 2,On,Histogram,list2,list1"}),
            106);
  StatSysEntry entry;
  ASSERT_EQ(entry.Load(1), 0);
  EXPECT_EQ(entry.on, 1u);
  EXPECT_EQ(entry.graphType, 3u);
  EXPECT_EQ(entry.mark, 4u);
  ASSERT_EQ(entry.Load(2), 0);
  EXPECT_EQ(entry.graphType, 4u);
  EXPECT_EQ(std::string(entry.xName), "\xE4\x5E");
  EXPECT_EQ(std::string(entry.fName), "\xE4\x5D");
  // The kept type decides: entry 2 stays a histogram, whose second list is a frequency.
  EXPECT_EQ(Run({"StatGraph 2,Off"}), 106);
  ASSERT_EQ(entry.Load(2), 0);
  EXPECT_EQ(entry.on, 0u);
  EXPECT_EQ(entry.graphType, 4u);
  // StatGraphSel On switches StatGraph1..9 on and leaves entry 0.
  StatSysEntry zero;
  ASSERT_EQ(zero.Load(0), 0);
  EXPECT_EQ(Run({"StatGraphSel On"}), 106);
  for (uint32_t i = 1; i <= 9; ++i) {
    ASSERT_EQ(entry.Load(i), 0);
    EXPECT_EQ(entry.on, 1u) << i;
  }
  StatSysEntry after;
  ASSERT_EQ(after.Load(0), 0);
  EXPECT_EQ(after.on, zero.on);
  EXPECT_EQ(Run({"StatGraphSel On,\"Reg\"", "StatGraphSel On,\"Graph\""}), 106);
  ASSERT_EQ(after.Load(0), 0);
  EXPECT_EQ(after.on, 1u);
  EXPECT_TRUE(StatSysGetGraphSwitch());
}

TEST_F(ProgramStatCommands, MultiSortCarriesListsAndRefusesLockedOnes) {
  SetList(1, {3, 1, 2});
  SetList(2, {0, 0, 0});
  for (uint32_t row = 1; row <= 3; ++row) {
    ListCellValue text;
    text.SetText(row == 1 ? "c" : row == 2 ? "a" : "b", false);
    ASSERT_TRUE(ListWriteCell("system", SystemListName(2), row, text));
  }
  EXPECT_EQ(Run({"MultiSortD list1,list2"}), 106);
  EXPECT_EQ(Elements("system", SystemListName(1)), "3,2,1");
  EXPECT_EQ(Elements("system", SystemListName(2)), "\"c\",\"b\",\"a\"");
  ASSERT_EQ(McsSetItemFlags("system", SystemListName(2), 1), 0);
  EXPECT_EQ(Run({"MultiSortA list1,list2"}), 47);
  EXPECT_EQ(Elements("system", SystemListName(1)), "3,2,1");
  EXPECT_EQ(Run({"MultiSortA list1,list1,list1,list1,list1,list1,list1"}), 45);
}

TEST_F(ProgramStatCommands, DefaultListEditorResetsColumnsAndWidth) {
  ASSERT_TRUE(ListSysSetColumn(1, "main", "x"));
  shell::SetSetupFlag(6, 2);
  EXPECT_EQ(Run({"DefaultListEditor"}), 106);
  EXPECT_EQ(shell::GetSetupFlag(6), 1);
  char folder[9], name[9];
  ASSERT_TRUE(ListSysGetColumn(1, folder, name));
  EXPECT_EQ(std::string(folder) + "\\" + name, std::string("system\\") + SystemListName(1));
  EXPECT_EQ(ListSysCount(), 6u);
}

TEST_F(ProgramStatCommands, WithoutTheApplicationEveryCommandIsInvalid) {
  StatInstallAppCommands(nullptr, 0);
  EXPECT_EQ(Run({kLists[0], kLists[1], "LinearReg list1,list2"}), 2);
  InstallStatisticsProgramCommands();
  EXPECT_EQ(Run({"LinearReg list1,list2"}), 106);
}

// The list editor open: a program's sort shows in its grid at once.
TEST_F(ProgramStatCommands, OpenListEditorShowsTheSortedLists) {
  SetList(1, {1, 2, 3, 4, 5});
  SetList(2, {2, 4, 5, 4, 5});
  LaunchStatisticsApplication(&kit_.manager());
  kit_.Flush();
  EXPECT_EQ(Run({"MultiSortD list1,list2"}), 106);
  char* text = nullptr;
  size_t size = 0;
  std::FILE* out = open_memstream(&text, &size);
  ASSERT_TRUE(DumpListEditor(out));
  std::fclose(out);
  const std::string dump(text, size);
  std::free(text);
  for (const char* line : {"cell 1 1 5\n", "cell 1 2 4\n", "cell 1 3 3\n", "cell 1 4 2\n", "cell 1 5 1\n",
                           "cell 2 1 5\n", "cell 2 5 2\n"})
    EXPECT_NE(dump.find(line), std::string::npos) << line << dump;
}

}  // namespace

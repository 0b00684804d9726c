// The setup commands: every row of the setup table run once with its bytes
// checked, the argument shapes, SetDecimal's per-run flag, the list forms of
// SetTVariable, SetBG through a fake of the graph services, DefaultSetup.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "algebra/core/input/keyword_table.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/shell_services.h"
#include "algebra/matrix/financial/financial_format.h"
#include "apps/program/interpreter/prog_dispatch.h"
#include "apps/program/interpreter/commands/prog_graph_services.h"
#include "apps/program/interpreter/commands/prog_group_tables.h"
#include "apps/program/interpreter/tests/interpreter_fixture.h"
#include "storage/memory/element_variables.h"

namespace {

using progtest::InterpreterTest;
using progtest::kArrow;

std::vector<std::string>& PictureCalls() {
  static std::vector<std::string> calls;
  return calls;
}

void FakeClearPicture() { PictureCalls().push_back("clear"); }
uint16_t FakeLoadPicture(const char* path) { return PictureCalls().push_back(std::string("load ") + path), 0; }
void FakeRefresh(uint32_t) { PictureCalls().push_back("refresh"); }

class SetupCommands : public InterpreterTest {
 protected:
  void SetUp() override {
    InterpreterTest::SetUp();
    PictureCalls().clear();
    prog::ProgGraphServices s{};
    s.clearPicture = FakeClearPicture;
    s.loadPicture = FakeLoadPicture;
    s.refresh = FakeRefresh;
    prog::SetProgGraphServices(&s);
  }
  void TearDown() override {
    prog::SetProgGraphServices(nullptr);
    FinancialFormatReset();
    InterpreterTest::TearDown();
  }
  uint16_t RunLine(const std::string& line) {
    Program("s", line);
    return Run("s").status;
  }
};

std::string Keyword(uint16_t token) {
  char name[64] = {};
  EXPECT_TRUE(KeywordName(token, name)) << std::hex << token;
  return name;
}

TEST_F(SetupCommands, EveryRowOfTheTableWritesItsBytes) {
  uint32_t count = 0;
  const prog::SetupCommandRow* rows = prog::SetupCommandRows(&count);
  ASSERT_GT(count, 0u);
  for (uint32_t i = 0; i < count; ++i) {
    const prog::SetupCommandRow& row = rows[i];
    std::string line = Keyword(row.token);
    if (row.argument != nullptr) line += std::string(" ") + row.argument;
    SCOPED_TRACE(line);
    constexpr uint8_t kSentinel = 9;
    if (row.store == prog::kSetupStoreFinancial) {
      FinancialFormatSet(row.index, kSentinel);
    } else {
      CasShellSetSetupFlag(row.index, kSentinel);
      if (row.secondIndex >= 0) CasShellSetSetupFlag(static_cast<uint32_t>(row.secondIndex), kSentinel);
    }
    EXPECT_EQ(RunLine(line), prog::kStatusEnd);
    if (row.store == prog::kSetupStoreFinancial) {
      EXPECT_EQ(FinancialFormatGet(row.index), row.value);
    } else {
      EXPECT_EQ(CasShellGetSetupFlag(row.index), row.value);
      if (row.secondIndex >= 0) {
        EXPECT_EQ(CasShellGetSetupFlag(static_cast<uint32_t>(row.secondIndex)), row.secondValue);
      }
    }
  }
}

TEST_F(SetupCommands, ArgumentShapes) {
  struct Case {
    uint16_t token;
    const char* args;
    uint16_t status;
  };
  const Case cases[] = {
      {0xE8C9, "10", 2}, {0xE8C9, "", 2},          {0xE8C9, "1,2", 2}, {0xE8C7, "1", 2},
      {0xE8C7, "", 0},   {0xE8D0, "3", 2},         {0xE8C0, "5", 2},   {0xE8E2, "1", 2},
      {0xE92E, "1", 2},  {0xE8BE, "\"pic\",1", 2}, {0xE8BB, "1", 2},   {0xE8E5, "list3,list4", 2},
  };
  for (const Case& c : cases) EXPECT_EQ(Handler(prog::ProgSetupCommand, c.token, c.args), c.status) << c.args;
}

TEST_F(SetupCommands, EdgeCases) {
  EXPECT_EQ(RunLine("SetFix 0"), prog::kStatusEnd);
  EXPECT_EQ(CasShellGetSetupFlag(0), 1);
  EXPECT_EQ(CasShellGetSetupFlag(1), 0);
  EXPECT_EQ(RunLine("SetStatWinAuto On"), prog::kStatusEnd);
  EXPECT_EQ(CasShellGetSetupFlag(24), 0);
  EXPECT_EQ(RunLine("SetStatWinAuto Off"), prog::kStatusEnd);
  EXPECT_EQ(CasShellGetSetupFlag(24), 1);
}

// Inside the run the calculation is decimal; afterwards only byte 4 stays.
TEST_F(SetupCommands, SetDecimalFlagLastsForTheRun) {
  CasShellSetSetupFlag(4, 0);
  EXPECT_EQ(RunLine("SetDecimal\r1/4" + kArrow + "r"), prog::kStatusEnd);
  EXPECT_EQ(Var("r"), "0.25");
  EXPECT_EQ(CasShellGetSetupFlag(4), 1);
  EXPECT_EQ(CasGetProgramDecimal(), 0u);
  EXPECT_EQ(RunLine("SetStandard\r1/4" + kArrow + "r"), prog::kStatusEnd);
  EXPECT_EQ(CasShellGetSetupFlag(4), 0);
  EXPECT_EQ(Var("r"), "1/4");
}

TEST_F(SetupCommands, TableVariableSources) {
  EXPECT_EQ(RunLine("SetTVariable list3"), prog::kStatusEnd);
  EXPECT_EQ(CasShellGetSetupFlag(8), 3);
  EXPECT_EQ(RunLine("Local q\r{1,2}" + kArrow + "q\rSetTVariable q"), 8);
  EXPECT_EQ(RunLine("SetTVariable nolist"), 8);
  EXPECT_EQ(RunLine("5" + kArrow + "n\rSetTVariable n"), 8);
  EXPECT_EQ(RunLine("{1,2}" + kArrow + "ml\rSetSmryTable ml"), prog::kStatusEnd);
  EXPECT_EQ(CasShellGetSetupFlag(11), 7);
  EXPECT_EQ(CasShellGetSetupFlag(12), 1);
  char element[12] = {};
  uint8_t type = 0;
  ASSERT_EQ(McsReadListElement("system", "StupList", 12, 2, &type, element), 0);
  EXPECT_STREQ(element, "main");
  ASSERT_EQ(McsReadListElement("system", "StupList", 12, 3, &type, element), 0);
  EXPECT_STREQ(element, "ml");
  EXPECT_EQ(RunLine("SetTVariable TableInput"), prog::kStatusEnd);
  EXPECT_EQ(CasShellGetSetupFlag(8), 0);
}

TEST_F(SetupCommands, BackgroundPicture) {
  EXPECT_EQ(RunLine("SetBG Off"), prog::kStatusEnd);
  EXPECT_EQ(RunLine("SetBG"), prog::kStatusEnd);
  EXPECT_EQ(RunLine("SetBG \"pic\""), prog::kStatusEnd);
  EXPECT_EQ(PictureCalls(), (std::vector<std::string>{"clear", "clear", "load pic.q2p"}));
}

TEST_F(SetupCommands, DefaultSetupRestoresEveryByte) {
  CasShellSetSetupFlag(0, 2);
  CasShellSetSetupFlag(2, 1);
  CasShellSetSetupFlag(16, 0);
  EXPECT_EQ(RunLine("DefaultSetup"), prog::kStatusEnd);
  EXPECT_EQ(CasShellGetSetupFlag(0), 0);
  EXPECT_EQ(CasShellGetSetupFlag(1), 1);
  EXPECT_EQ(CasShellGetSetupFlag(2), 0);
  EXPECT_EQ(CasShellGetSetupFlag(3), 1);
  EXPECT_EQ(CasShellGetSetupFlag(16), 1);
  EXPECT_EQ(PictureCalls(), (std::vector<std::string>{"refresh"}));
}

}  // namespace

// The communication commands: the transfer commands check their argument
// and fail with 10; the port flag is set by OpenComPort38k and cleared by
// the end of a run; SendVar38k gives an unassigned local the value 0.
#include <gtest/gtest.h>

#include <string>

#include "apps/program/interpreter/prog_dispatch.h"
#include "apps/program/interpreter/tests/interpreter_fixture.h"
#include "numbers/obcd.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/local_levels.h"
#include "storage/memory/main_memory.h"
#include "system/busy_state.h"

namespace {

using progtest::InterpreterTest;
using progtest::kArrow;

// Runs the communication commands, either as a one-line program or by calling their handler
// directly with a token and its argument text. The checks cover the status returned, the transfer
// item in memory, the port flag and the value of a local variable. A direct call leaves the port
// flag as the command set it, while a program run clears it when it ends, so the flag tests need
// both ways.
constexpr uint16_t kSend = 0xE916, kSend38k = 0xE919, kReceive = 0xE915, kReceive38k = 0xE91A, kSendVar38k = 0xE91F,
                   kGetVar38k = 0xE920;

class CommunicationCommands : public InterpreterTest {
 protected:
  uint16_t RunLine(const std::string& line) {
    Program("c", line);
    return Run("c").status;
  }
};

TEST_F(CommunicationCommands, TransfersCheckTheirArgumentThenFail) {
  struct Case {
    uint16_t token;
    const char* args;
    uint16_t status;
  };
  // A status of 10 means the argument passed its checks and the transfer itself failed. The other
  // codes stop earlier: 43 for xmin and ConicsEq, 32 for an indexed variable and 8 for a wrong
  // number of arguments.
  const Case cases[] = {
      {kSend, "x", 10},           {kSend, "list3", 10},
      {kSend, "xmin", 43},        {kSend38k, "x", 10},
      {kSend, "x[1]", 32},        {kSend, "", 8},
      {kReceive, "a,b", 8},       {kReceive, "a", 10},
      {kReceive38k, "list2", 10}, {kGetVar38k, "ConicsEq", 43},
      {kSendVar38k, "x", 10},     {kSendVar38k, "x,y", 8},
  };
  ASSERT_EQ(RunLine("5" + kArrow + "x"), prog::kStatusEnd);
  for (const Case& c : cases) EXPECT_EQ(Handler(prog::ProgCommunicationCommand, c.token, c.args), c.status) << c.args;
  // The failed transfers of x must leave its value alone.
  EXPECT_EQ(Var("x"), "5");
  // In a program the failure ends the run on its line.
  const RunResult r = (Program("c", "1\rSend x"), Run("c"));
  EXPECT_EQ(r.status, 10);
  EXPECT_EQ(r.line, 2u);
}

TEST_F(CommunicationCommands, SendDeletesTheTransferItem) {
  // The item is planted first, so its absence afterwards shows that Send removed it although the
  // command failed.
  ASSERT_EQ(McsStoreItem("@APLWORK", "com_temp", 5, 4, nullptr), 0);
  EXPECT_EQ(RunLine("Send x"), 10);
  EXPECT_EQ(McsItemExists("@APLWORK", "com_temp"), 0);
}

TEST_F(CommunicationCommands, PortFlagClearedByTheEndOfARun) {
  EXPECT_EQ(Handler(prog::ProgCommunicationCommand, 0xE8D9, ""), 0);
  // Passing 255 reads the flag without changing it.
  EXPECT_EQ(shell::SetComPortOpenFlag(255), 1);
  EXPECT_EQ(shell::SetComPortOpenFlag(255), 1);  // a query leaves it
  EXPECT_EQ(Handler(prog::ProgCommunicationCommand, 0xE8DA, ""), 0);
  EXPECT_EQ(shell::SetComPortOpenFlag(255), 0);
  EXPECT_EQ(RunLine("OpenComPort38k"), prog::kStatusEnd);
  // The command set the flag during the run; it reads 0 because the run has ended.
  EXPECT_EQ(shell::SetComPortOpenFlag(255), 0);
}

TEST_F(CommunicationCommands, SendVarGivesAnUnassignedLocalZero) {
  char folder[9] = {};
  uint32_t previous = 0;
  ASSERT_EQ(LocalPush(folder, &previous), 0);
  OBCD undefined{};
  // The variable exists but holds an error value, which is how an unassigned local looks in
  // memory.
  BcdSetError(31, &undefined);
  ASSERT_EQ(McsCreateNumberVariable(folder, "q", &undefined), 0);
  EXPECT_EQ(Handler(prog::ProgCommunicationCommand, kSendVar38k, "q"), 10);
  OBCD value{};
  ASSERT_EQ(McsReadItemData(folder, "q", 0, sizeof value, &value), 0);
  // Starting at -1 keeps a conversion that writes nothing from passing as the expected 0.
  int32_t whole = -1;
  EXPECT_EQ(BcdToInt32(&value, &whole), 0);
  EXPECT_EQ(whole, 0);
  LocalClearAll();
}

}  // namespace

// The variable and folder commands in programs: deleting, copying, moving,
// renaming, locking, the folder commands with their refusals, GetType's
// texts, Clear_a_z, and the folder-command error map.
#include <gtest/gtest.h>

#include <string>

#include "apps/program/interpreter/prog_dispatch.h"
#include "apps/program/interpreter/commands/prog_group_tables.h"
#include "apps/program/interpreter/tests/interpreter_fixture.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"

namespace {

using progtest::InterpreterTest;
using progtest::kArrow;

class VariableCommands : public InterpreterTest {
 protected:
  uint16_t RunLine(const std::string& line) {
    Program("v", line);
    return Run("v").status;
  }
  static std::string CurrentFolder() {
    char name[9] = {};
    McsGetCurrentFolder(name, nullptr, nullptr);
    return name;
  }
};

TEST_F(VariableCommands, DelVar) {
  EXPECT_EQ(RunLine("DelVar nothere"), prog::kStatusEnd);
  EXPECT_EQ(RunLine("{1,2}" + kArrow + "list3\rDelVar list3"), prog::kStatusEnd);
  uint16_t count = 99;
  ASSERT_EQ(McsGetListSize("system", "\xe4\x5f", nullptr, nullptr, nullptr, &count), 0);
  EXPECT_EQ(count, 0u);
  EXPECT_EQ(RunLine("3" + kArrow + "a\r4" + kArrow + "b\rDelVar a,b"), prog::kStatusEnd);
  EXPECT_EQ(Var("a"), "missing");
  EXPECT_EQ(Var("b"), "missing");
  EXPECT_EQ(RunLine("DelVar xmin"), 47);
  EXPECT_EQ(Handler(prog::ProgVariableCommand, prog::kTokDelVar, "a,"), 2);
}

TEST_F(VariableCommands, Folders) {
  struct Case {
    const char* line;
    uint16_t status;
  };
  const Case cases[] = {
      {"NewFolder abc", 106},     {"NewFolder abc", 106},     {"NewFolder main", 35},       {"NewFolder library", 35},
      {"NewFolder system", 35},   {"DelFolder system", 47},   {"DelFolder nofolder", 106},  {"SetFolder system", 111},
      {"SetFolder library", 111}, {"LockFolder system", 111}, {"UnlockFolder system", 111},
  };
  for (const Case& c : cases) EXPECT_EQ(RunLine(c.line), c.status) << c.line;
  EXPECT_EQ(Handler(prog::ProgVariableCommand, 0xE8EE, ""), 2);
  EXPECT_EQ(Handler(prog::ProgVariableCommand, 0xE8EE, "a,b"), 2);
  EXPECT_EQ(McsFindFolder("abc", nullptr, nullptr), 0);
  EXPECT_EQ(RunLine("DelFolder abc"), prog::kStatusEnd);
  EXPECT_NE(McsFindFolder("abc", nullptr, nullptr), 0);
}

TEST_F(VariableCommands, SetFolderCreatesAndSelects) {
  EXPECT_EQ(RunLine("SetFolder newf,main\\prev"), prog::kStatusEnd);
  EXPECT_EQ(CurrentFolder(), "newf");
  EXPECT_EQ(Var("prev"), "\"main\"");
  EXPECT_EQ(RunLine("GetFolder main\\g"), prog::kStatusEnd);
  EXPECT_EQ(Var("g"), "\"newf\"");
  McsSelectFolder("main", nullptr, nullptr);
}

TEST_F(VariableCommands, CopyMoveRenameLock) {
  EXPECT_EQ(RunLine("7" + kArrow + "a\rCopyVar a,a"), prog::kStatusEnd);
  EXPECT_EQ(Var("a"), "7");
  EXPECT_EQ(RunLine("Local q\rCopyVar q,b"), 65);
  EXPECT_EQ(RunLine("CopyVar a,c"), prog::kStatusEnd);
  EXPECT_EQ(Var("c"), "7");
  EXPECT_EQ(RunLine("Rename c,d"), prog::kStatusEnd);
  EXPECT_EQ(Var("c"), "missing");
  EXPECT_EQ(Var("d"), "7");
  EXPECT_EQ(Handler(prog::ProgVariableCommand, 0xE8ED, "d,main"), 2);
  EXPECT_EQ(RunLine("NewFolder other\rMoveVar d,main,other"), prog::kStatusEnd);
  EXPECT_EQ(Var("d"), "missing");
  EXPECT_EQ(Var("d", "other"), "7");
  EXPECT_EQ(RunLine("Lock a"), prog::kStatusEnd);
  uint8_t flags = 0;
  ASSERT_EQ(McsGetItemFlags("main", "a", &flags), 0);
  EXPECT_EQ(flags & 1, 1);
  EXPECT_EQ(RunLine("DelVar a"), 47);
  EXPECT_EQ(RunLine("Unlock a"), prog::kStatusEnd);
  ASSERT_EQ(McsGetItemFlags("main", "a", &flags), 0);
  EXPECT_EQ(flags & 1, 0);
  EXPECT_EQ(RunLine("Lock nothere"), 65);
}

TEST_F(VariableCommands, GetTypeTexts) {
  Program("prg", "1");
  struct Case {
    const char* setup;
    const char* name;
    const char* text;
  };
  const Case cases[] = {
      {"", "prg", "\"PRGM\""},   {"Define f(x)=x^2", "f", "\"FUNC\""}, {"", "none", "\"NONE\""}, {"5", "n", "\"NUM\""},
      {"\"s\"", "n", "\"STR\""}, {"{1,2}", "n", "\"EXPR\""},           {"x+1", "n", "\"EXPR\""},
  };
  for (const Case& c : cases) {
    std::string line = c.setup;
    if (!line.empty() && line.rfind("Define", 0) != 0) line += kArrow + "n";
    if (!line.empty()) line += "\r";
    EXPECT_EQ(RunLine("DelVar n\r" + line + "GetType " + c.name + ",t"), prog::kStatusEnd) << c.name;
    EXPECT_EQ(Var("t"), c.text) << c.setup;
  }
}

TEST_F(VariableCommands, ClearAToZLeavesLongerNames) {
  EXPECT_EQ(RunLine("1" + kArrow + "a\r2" + kArrow + "Z\r3" + kArrow + "ab\rClear_a_z"), prog::kStatusEnd);
  EXPECT_EQ(Var("a"), "missing");
  EXPECT_EQ(Var("Z"), "missing");
  EXPECT_EQ(Var("ab"), "3");
  EXPECT_EQ(RunLine("Clear_a_z nofolder"), 111);
  EXPECT_EQ(Handler(prog::ProgVariableCommand, prog::kTokClearAZ, "main,main"), 2);
}

TEST(FolderErrorMap, EveryRow) {
  const std::pair<int32_t, uint16_t> rows[] = {
      {0, 0},   {48, 65}, {49, 24}, {50, 47},  {53, 47}, {70, 47},  {71, 47},   {51, 32}, {52, 64},
      {73, 64}, {63, 35}, {79, 35}, {64, 111}, {65, 38}, {66, 66},  {67, 91},   {69, 59}, {72, 67},
      {80, 4},  {81, 4},  {82, 4},  {83, 4},   {95, 4},  {17, 104}, {240, 104},
  };
  for (const auto& [storage, calculator] : rows)
    EXPECT_EQ(prog::StorageErrorToProgError(storage), calculator) << storage;
}

}  // namespace

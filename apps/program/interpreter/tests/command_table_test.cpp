// The command table: one handler for each token of its range, the shared
// family handlers, and the commands each interpreter mode accepts.
#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "algebra/core/input/keyword_table.h"
#include "apps/program/interpreter/prog_dispatch.h"

namespace {

using namespace prog;

// Walks the command table once, checking each entry and counting how many tokens share a handler,
// then asks for each mode which tokens it accepts. The totals are fixed numbers, so adding a
// command, or moving one to another handler or mode, means changing the matching total here.
TEST(CommandTable, EveryTokenHasItsEntry) {
  const ProgCommandEntry* table = ProgCommandTable();
  std::map<ProgCommandHandler, int> families;
  for (uint32_t i = 0; i < kCommandTableSize; ++i) {
    // Tokens follow each other without gaps, so an entry's position is its token minus
    // kFirstTableToken.
    EXPECT_EQ(table[i].token, kFirstTableToken + i);
    ASSERT_NE(table[i].handler, nullptr);
    ++families[table[i].handler];
    // The keyword is the keyword table's own.
    char keyword[64] = {};
    if (table[i].keyword[0] != 0 && KeywordName(table[i].token, keyword)) {
      EXPECT_STREQ(keyword, table[i].keyword) << std::hex << table[i].token;
    }
  }
  EXPECT_EQ(families[&ProgSkipStatement], 56);
  EXPECT_EQ(families[&ProgRefuse3D], 11);
  EXPECT_EQ(families[&ProgAppWindowCommand], 17);
  EXPECT_EQ(families[&ProgGraphFunctionCommand], 13);
  EXPECT_EQ(families[&ProgDrawCommand], 12);
  EXPECT_EQ(families[&ProgMemoryCommand], 4);
  EXPECT_EQ(families[&ProgSequenceSelectCommand], 2);
  EXPECT_EQ(families[&ProgStatAppCommand], 21);
  EXPECT_EQ(families[&ProgStatEngineCommand], 43);
}

TEST(CommandTable, ModesAcceptTheirCommands) {
  int onLine = 0, inFunction = 0;
  for (uint32_t token = 0xE801; token <= kLastTableToken; ++token) {
    // A result of 0 means accepted; a refusal carries the mode's own code, 41 on a line and 42 in
    // a function.
    if (CommandAllowedInMode(static_cast<uint16_t>(token), kModeLine) == 0) ++onLine;
    if (CommandAllowedInMode(static_cast<uint16_t>(token), kModeFunction) == 0) ++inFunction;
    // Program mode refuses no token of this range.
    EXPECT_EQ(CommandAllowedInMode(static_cast<uint16_t>(token), kModeProgram), 0);
  }
  EXPECT_EQ(onLine, 90);
  EXPECT_EQ(inFunction, 10 + 3);
  EXPECT_EQ(CommandAllowedInMode(0xE82B, kModeLine), 41);     // Cls
  EXPECT_EQ(CommandAllowedInMode(0xE855, kModeLine), 0);      // Done
  EXPECT_EQ(CommandAllowedInMode(0xE916, kModeFunction), 42); // Print
}

}  // namespace

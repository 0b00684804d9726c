// Command and constant names and keyword tokens to opcodes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "algebra/core/input/command_names.h"
#include "algebra/core/output/opcode_name.h"

namespace {

// Maps names and 16-bit tokens to opcodes and opcodes back to names, where 0 stands for no match.
// Single values pin down special spellings, and two loops run over the whole name table in both
// directions, so a row that is added or changed has to agree with the lookup by name as well as
// with the reverse naming.
TEST(CommandNames, NamesAndConstants) {
  EXPECT_EQ(CasOpcodeFromName("SIN"), 21);
  EXPECT_EQ(CasOpcodeFromName("toFrac"), 203);
  EXPECT_EQ(CasOpcodeFromName("\xEES"), 35);
  EXPECT_EQ(CasOpcodeFromName("\xEEQ"), 40);
  EXPECT_EQ(CasOpcodeFromName("\xEExlist"), 110);
  EXPECT_EQ(CasOpcodeFromName("bogus"), 0);
  EXPECT_EQ(CasOpcodeFromName("swap"), 143);  // misfiled among the r-names
  EXPECT_EQ(CasOpcodeFromName("Q\xEC\xF1"), 175);
  EXPECT_EQ(CasOpcodeFromName("cos\xED\xFC"), 25);
  EXPECT_EQ(CasOpcodeFromName("dSolve"), 96);
  EXPECT_EQ(CasOpcodeFromName("variance"), 154);
  EXPECT_EQ(CasOpcodeFromName("wrong"), 0);
  EXPECT_EQ(CasOpcodeFromName(""), 0);
  EXPECT_EQ(CasConstantOpcodeFromName("TRUE"), 212);
  // Constant names are matched with their case: "TRUE" is found and "true" is not.
  EXPECT_EQ(CasConstantOpcodeFromName("true"), 0);
  EXPECT_EQ(CasConstantOpcodeFromName("\xEE\x04"), 8);
  EXPECT_EQ(CasConstantOpcodeFromName("done"), 220);
  // Searches just the given part of the table, again with exact case, so "ARG" matches and "arg"
  // gives 0.
  EXPECT_EQ(CasFindNameInRange(0, 11, CasCommandNameTable(), "ARG"), 17);
  EXPECT_EQ(CasFindNameInRange(0, 6, CasCommandNameTable(), "arg"), 0);
}

TEST(CommandNames, EveryNameOfTheTableIsFound) {
  const CasNameRow* table = CasCommandNameTable();
  for (uint32_t i = 0; i < kCasCommandNameCount; ++i) {
    if (table[i].name[0] == '\xEE' && table[i].name[1] == 0x0B) continue;  // reached as a token only
    EXPECT_EQ(CasOpcodeFromName(table[i].name), table[i].opcode) << i;
  }
}

// Every row of the command-name table is the name CasOpcodeName gives its
// opcode; the rest of the opcode table is named or "unknown".
TEST(OpcodeNames, AgreeWithTheCommandNameTable) {
  const CasNameRow* table = CasCommandNameTable();
  for (uint32_t i = 0; i < kCasCommandNameCount; ++i) {
    EXPECT_STREQ(CasOpcodeName(table[i].opcode), table[i].name) << i;
  }
  // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would not end.
  for (int op = 0; op < 256; ++op) {
    const char* name = CasOpcodeName(static_cast<uint8_t>(op));
    // Stops the test on null, since strlen below needs a real text.
    ASSERT_NE(name, nullptr);
    EXPECT_GT(std::strlen(name), 0u) << op;
  }
  // Opcodes 57 and 58 share the name "collect", so a printed name does not always identify one
  // opcode.
  const struct {
    uint8_t opcode;
    const char* name;
  } cases[] = {{0, "unknown"},   {7, "unknown"},    {12, "unknown"},       {13, "unknown"},
               {245, "unknown"}, {255, "unknown"},  {8, "\xEE\x04"},      {57, "collect"},
               {58, "collect"},  {83, "No Solution"}, {211, "FALSE"},      {236, "\xEE\x0F"}};
  for (const auto& c : cases) EXPECT_STREQ(CasOpcodeName(c.opcode), c.name) << int(c.opcode);
}

TEST(CommandNames, KeywordTokens) {
  EXPECT_EQ(CasOpcodeOfToken(0xE07C), 65);
  EXPECT_EQ(CasOpcodeOfToken(0xE020), 16);
  EXPECT_EQ(CasOpcodeOfToken(0xE07D), 66);
  EXPECT_EQ(CasOpcodeOfToken(0xE0C2), 239);
  EXPECT_EQ(CasOpcodeOfToken(0xE0E2), 235);
  // The token and the spelled name "swap" lead to the same opcode, 143.
  EXPECT_EQ(CasOpcodeOfToken(0xE085), 143);
  EXPECT_EQ(CasOpcodeOfToken(0xE023), 165);
  EXPECT_EQ(CasOpcodeOfToken(0xE0C6), 0);  // exp is written as e^
  EXPECT_EQ(CasOpcodeOfToken(0xE001), 0);  // operators are the parser's own tokens
  EXPECT_EQ(CasOpcodeOfConstToken(0xE4CF), 43);
  EXPECT_EQ(CasOpcodeOfConstToken(0xE401), 11);
  EXPECT_EQ(CasOpcodeOfConstToken(0xE407), 212);
  EXPECT_EQ(CasOpcodeOfConstToken(0xE404), 0);
  // These tokens stand for a group and code pair instead of an opcode: E0D7 gives 99 and 6, the
  // first two arguments of the finCalc call it is parsed into.
  const CasFunctionCodeRow* f = CasFunctionCodeOfToken(0xE0D7);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->group, 99);
  EXPECT_EQ(f->code, 6);
  f = CasFunctionCodeOfToken(0xE139);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->group, 16);
  EXPECT_EQ(f->code, 3);
  EXPECT_EQ(CasFunctionCodeOfToken(0xE0E8)->group, kCasIFuncGroup);
  // E0E2 has an opcode of its own, 235, and therefore no row here.
  EXPECT_EQ(CasFunctionCodeOfToken(0xE0E2), nullptr);
}

}  // namespace

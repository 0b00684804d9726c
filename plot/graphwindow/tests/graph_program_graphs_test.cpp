// The temporary colour of DrawGraph: the attribute words of the current
// sheet's functions swapped out and back through the graph records' hook.
#include <gtest/gtest.h>

#include <map>

#include "plot/graphwindow/graph_app_services.h"
#include "plot/graphwindow/sketch/graph_program_graphs.h"

namespace {

std::map<int32_t, uint16_t> g_words;

bool ReadWord(int32_t number, uint16_t* word) {
  const auto it = g_words.find(number);
  if (it == g_words.end()) return false;
  *word = it->second;
  return true;
}

void WriteWord(int32_t number, uint16_t word) {
  if (g_words.count(number) != 0) g_words[number] = word;
}

uint8_t SheetTwo() { return 2; }

TEST(SwapGraphFunctionAttributes, SavingAndRestoringLeavesTheSheetAsBefore) {
  GraphAppServices services;
  services.readFunctionAttributeWord = ReadWord;
  services.writeFunctionAttributeWord = WriteWord;
  services.getCurrentGraphSheet = SheetTwo;
  SetGraphAppServices(services);
  // Functions 41 and 60 belong to sheet 2 (41 to 60), 40 and 61 do not.
  g_words = {{40, 0x1111}, {41, 0x001F}, {55, 0x07E0}, {60, 0xF800}, {61, 0x2222}};
  const auto before = g_words;
  uint16_t saved[20] = {};
  saved[1] = 0xABCD;  // function 42 is missing: its entry stays
  SwapGraphFunctionAttributes(saved, 0xF986, true);
  EXPECT_EQ(g_words[41], 0xF986);
  EXPECT_EQ(g_words[55], 0xF986);
  EXPECT_EQ(g_words[60], 0xF986);
  EXPECT_EQ(g_words[40], 0x1111);
  EXPECT_EQ(g_words[61], 0x2222);
  EXPECT_EQ(saved[0], 0x001F);
  EXPECT_EQ(saved[1], 0xABCD);
  EXPECT_EQ(saved[19], 0xF800);
  SwapGraphFunctionAttributes(saved, 0, false);
  EXPECT_EQ(g_words, before);
  ResetGraphAppServices();
}

}  // namespace

// Message lookup by language and id, the entry counts of the tables, and a
// check that the generated tables are current with their data files.
#include <gtest/gtest.h>

#include "testing/generator_check.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "storage/messages/message_tables.h"

namespace {

const char* MessageText(int32_t language, int32_t id) {
  SetMessageLanguage(language, 1);
  const char* text = reinterpret_cast<const char*>(1);
  EXPECT_EQ(LookUpMessage(id, &text, 1), 1);
  SetMessageLanguage(0, 1);
  return text;
}

std::string Str(const char* text) { return text ? text : "<null>"; }

class MessageTables : public ::testing::Test {
 protected:
  void TearDown() override { SetMessageLanguage(0, 1); }
};

TEST_F(MessageTables, LookUpByLanguageAndId) {
  struct Case {
    int32_t language, id;
    const char* text;
  };
  const Case cases[] = {
      {0, 1, "Main"},
      {1, 1, "Main"},
      {2, 1, "Principale"},
      {3, 1, "Main"},
      {4, 1, "P\xed\x05\xed\x05sovellus"},
      {5, 1, "Principal"},
      {2, 12, "Syst\xed\x09me"},
      {4, 12, "J\xed\x05rjestelm\xed\x05"},
      {5, 12, "Sistema"},
      {2, 41, "\xec\x0a" "dit"},
      {4, 41, "Muok"},
      {0, 353, "Insufficient Memory"},
      {2, 353, "M\xed\x0amoire insuffisante"},
      {3, 353, "Unzureichender Speicher"},
      {4, 353, "Muisti ei riit\xed\x05"},
      {5, 353, "Memoria insuficiente"},
      {0, 0, "Worksheaf"},
      {5, 0, "Worksheaf"},
      {3, 14, "ProbexRX416"},
      {0, 19, "Graph"},
      {0, 34, "Text File Contents"},
      {0, 39, "\xee\xa0"},
      {0, 53, "File"},
      {0, 59, "Window"},
      {0, 2850, "Helium"},
      {0, 2875, "Cobalt"},
      {0, 2900, "Tellurium"},
      {0, 3000, "Used in photo sensitive drums of copy machines."},
      {0, 3190, "Open a folder and tap [Save]."},
      {0, 3191, "A text of several lines cannot go into one line."},
      // Texts without a translation show the English text.
      {2, 2, "Statistics"},
      {3, 2900, "Tellurium"},
  };
  for (const Case& c : cases) EXPECT_EQ(Str(MessageText(c.language, c.id)), c.text) << c.language << " " << c.id;
  EXPECT_EQ(MessageText(0, 15), nullptr);
  EXPECT_EQ(MessageText(2, 15), nullptr);
  EXPECT_EQ(Str(MessageText(4, 15)), "");  // Finnish has an entry for every id
  EXPECT_EQ(Str(MessageText(0, 2194)), "");
}

TEST_F(MessageTables, IdsOutsideTheTableHaveNoText) {
  for (int32_t id : {kMessageTableSize, 3191 + 1000, 8000, -1, INT32_MIN, INT32_MAX}) {
    EXPECT_EQ(MessageText(0, id), nullptr) << id;
    EXPECT_EQ(MessageText(4, id), nullptr) << id;
  }
}

TEST_F(MessageTables, LanguageCodesAndKinds) {
  const char* text = "untouched";
  EXPECT_EQ(LookUpMessage(1, &text, 0), 0);
  EXPECT_STREQ(text, "untouched");
  EXPECT_EQ(SetMessageLanguage(2, 0), 0);  // kind 0 changes nothing
  EXPECT_EQ(LookUpMessage(1, &text, 1), 1);
  EXPECT_STREQ(text, "Main");
  for (int32_t code : {6, 7, -1, 1000}) {
    EXPECT_EQ(SetMessageLanguage(code, 1), 1);
    text = nullptr;
    EXPECT_EQ(LookUpMessage(1, &text, 1), 0) << code;
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "");
  }
}

TEST_F(MessageTables, EntryCounts) {
  int entries = 0, nonEmpty = 0, finnish = 0;
  std::vector<int> empty;
  for (int32_t id = 0; id < kMessageTableSize; ++id) {
    if (const char* text = MessageText(0, id)) {
      ++entries;
      if (*text)
        ++nonEmpty;
      else
        empty.push_back(id);
    }
    if (MessageText(4, id)) ++finnish;
    EXPECT_EQ(MessageText(0, id), MessageText(1, id));
  }
  EXPECT_EQ(entries, 2855);
  EXPECT_EQ(nonEmpty, 2845);
  EXPECT_EQ(empty, (std::vector<int>{2194, 2290, 2293, 2294, 2318, 2326, 2731, 2741, 2742, 2743}));
  EXPECT_EQ(finnish, kMessageTableSize);
}

TEST(MessageTablesGenerated, AreCurrent) {
  QV_EXPECT_GENERATED_CURRENT("gen_message_tables.py", "storage/generated/message_table_data.h");
}

}  // namespace

// The Graph Editor's variables: texts cut to whole characters, a line
// stored and read back, and the colour store, which only replaces the
// colour of an existing variable and makes a missing one from the line.
#include "apps/pictureplot/grapheditor/graph_editor_store.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "algebra/core/input/text_variables.h"
#include "storage/memory/main_memory.h"
#include "testing/cas_entry_fixture.h"

namespace {

class GraphEditorStoreTest : public qvtest::CasEntryTest {
 protected:
  void SetUp() override {
    qvtest::CasEntryTest::SetUp();
    McsCreateFolder("system", nullptr);
  }
  static std::string Attributes(int32_t index) {
    uint8_t a[8] = {};
    if (ReadTextVarAttributes("system", GraphLineVarName(index).c_str(), a) != 0) return "missing";
    uint16_t kind = 0, colour = 0, last = 0;
    std::memcpy(&kind, a, 2);
    std::memcpy(&colour, a + 4, 2);
    std::memcpy(&last, a + 6, 2);
    return std::to_string(kind) + " " + std::to_string(a[2]) + " " + std::to_string(a[3]) + " " +
           std::to_string(colour) + " " + std::to_string(last);
  }
};

TEST(GraphLineText, CutsToWholeCharacters) {
  // "a·" is three bytes, two characters.
  const std::string text = "a\xEE\x92" "b\xEE\x92" "c";
  EXPECT_EQ(LeftCharacters(text, 2), "a\xEE\x92");
  EXPECT_EQ(LeftCharacters(text, 3), "a\xEE\x92" "b");
  EXPECT_EQ(LeftCharacters(text, 500), text);
  EXPECT_EQ(LeftCharacters("", 500), "");
}

TEST_F(GraphEditorStoreTest, ALineStoredAndReadBack) {
  ASSERT_EQ(StoreGraphLine(2, "2x+1", true, 0xF99B), 0);
  EXPECT_EQ(Attributes(2), "3232 0 1 63899 0");
  const GraphLineRecord line = ReadGraphLine(2);
  EXPECT_EQ(line.text, "2\xEE\x92x+1");  // the implied product made explicit
  EXPECT_TRUE(line.ticked);
  EXPECT_EQ(line.colour, 0xF99B);
  // A missing one: empty, unticked, its default colour.
  const GraphLineRecord missing = ReadGraphLine(4);
  EXPECT_EQ(missing.text, "");
  EXPECT_FALSE(missing.ticked);
  EXPECT_EQ(missing.colour, 0x0000);
  DeleteStoredFunction(2);
  EXPECT_EQ(Attributes(2), "missing");
}

TEST_F(GraphEditorStoreTest, TheColourStore) {
  // Missing and empty: nothing is made.
  StoreGraphLineColour(0, 0xF986, "", true);
  EXPECT_EQ(Attributes(0), "missing");
  // Missing with a text: made with the tick state and last word 0xFFFF.
  StoreGraphLineColour(0, 0xF986, "x^2", true);
  EXPECT_EQ(Attributes(0), "3232 0 1 63878 65535");
  EXPECT_EQ(ReadGraphLine(0).text, "x^2");
  // Existing: only the colour changes.
  StoreGraphLineColour(0, 0x0660, "ignored", false);
  EXPECT_EQ(Attributes(0), "3232 0 1 1632 65535");
  EXPECT_EQ(ReadGraphLine(0).text, "x^2");
}

}  // namespace

// Graph memories: the stored layout, recall, the room check, and graph
// memories from files that do not hold what their directory claims.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "apps/graphtable/records/graph_functions.h"
#include "apps/graphtable/records/graph_memory.h"
#include "apps/graphtable/records/graph_settings_records.h"
#include "apps/graphtable/records/sheet_names.h"
#include "apps/graphtable/tests/graph_table_fixture.h"
#include "platform/break_poll.h"
#include "plot/graphwindow/graph_app_services.h"
#include "plot/table/dialogs/input_text_conversions.h"
#include "storage/memory/main_memory.h"

namespace graphtest {
namespace {

using namespace graphtable;

std::vector<uint8_t> ItemBytes(const char* folder, const char* name) {
  uint8_t* data = nullptr;
  uint32_t size = 0;
  if (McsFindItem(folder, name, nullptr, nullptr, &data, &size) != 0) return {};
  return std::vector<uint8_t>(data, data + size);
}

uint32_t WordAt(const std::vector<uint8_t>& bytes, size_t at) {
  uint32_t v = 0;
  std::memcpy(&v, &bytes[at], 4);
  return v;
}

std::string Text1(uint32_t number) {
  const uint8_t* t1 = nullptr;
  const uint8_t* t2 = nullptr;
  GraphAttributes a;
  if (FindGraphFunctionByNumber(number, &t1, &t2, &a) == 0) return "-";
  QVString first, second;
  DetokeniseToQVString(&first, t1);
  DetokeniseToQVString(&second, t2);
  return std::string(first.Text()) + "|" + second.Text();
}

// A graph memory's bytes as a file may bring them: the head, a directory
// and the stored variables.
struct Layout {
  std::vector<uint8_t> bytes = std::vector<uint8_t>(kGraphMemoryHeadSize, 0);
  void Entry(uint32_t number, uint8_t kind, uint32_t mainSize, uint32_t ytSize) {
    const size_t at = 288 + 9 * (number - 1);
    bytes[at] = kind;
    std::memcpy(&bytes[at + 1], &mainSize, 4);
    std::memcpy(&bytes[at + 5], &ytSize, 4);
  }
  void Append(const std::vector<uint8_t>& data) { bytes.insert(bytes.end(), data.begin(), data.end()); }
  void StoreAs(const char* name) const {
    ASSERT_EQ(McsStoreItem("main", name, 80, static_cast<uint32_t>(bytes.size()), bytes.data()), 0);
  }
};

TEST_F(GraphTableTest, StoreWritesTheLayoutAndRecallBringsItBack) {
  ASSERT_EQ(StoreGraphMemory("main", "E"), 0);
  EXPECT_EQ(ItemBytes("main", "E").size(), kGraphMemoryHeadSize);

  Store(1, 3123, "x^2-1", 0x633F);
  Store(2, 3124, "cos(t)", 0xF986, "sin(t)");
  Store(99, 3199, "{0,x}", 0x0660);
  ASSERT_EQ(WriteSheetElement(kSheetRecord, 1, "Mine"), 0);
  SetGraphSheetIndex(2);
  SetViewWindowXLog(1);
  ASSERT_EQ(StoreGraphMemory("main", "G"), 0);
  const std::vector<uint8_t> g = ItemBytes("main", "G");
  const uint32_t y1 = GetItemDataSize("system", "y1"), xt2 = GetItemDataSize("system", "xt2"),
                 yt2 = GetItemDataSize("system", "yt2"), shade = GetItemDataSize("system", "\xed\xb9" "99");
  ASSERT_EQ(g.size(), kGraphMemoryHeadSize + y1 + xt2 + yt2 + shade);
  // Default sheet names are stored as four zero bytes; a typed one as it is.
  EXPECT_EQ(WordAt(g, 0), 0u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&g[16])), "Mine");
  EXPECT_EQ(WordAt(g, 272), 2u);
  EXPECT_EQ(WordAt(g, 276), 1u);
  // y1 kind 1 without yt; the parametric pair kind 4 with both sizes; the
  // shade name kind 5; the data follows in order of number.
  EXPECT_EQ(g[288], 1);
  EXPECT_EQ(WordAt(g, 289), y1);
  EXPECT_EQ(WordAt(g, 293), 0u);
  EXPECT_EQ(g[297], 4);
  EXPECT_EQ(WordAt(g, 298), xt2);
  EXPECT_EQ(WordAt(g, 302), yt2);
  EXPECT_EQ(g[288 + 9 * 98], 5);
  EXPECT_EQ(std::vector<uint8_t>(g.begin() + kGraphMemoryHeadSize, g.begin() + kGraphMemoryHeadSize + y1),
            ItemBytes("system", "y1"));

  DeleteAllGraphFunctions();
  SetGraphSheetIndex(0);
  SetViewWindowXLog(0);
  ASSERT_EQ(WriteSheetElement(kSheetRecord, 0, "Other"), 0);
  Store(50, 3123, "x");
  EXPECT_TRUE(GraphMemoryFits("main", "G"));
  ASSERT_EQ(RecallGraphMemory("main", "G"), 0);
  EXPECT_EQ(Text1(1), "x^2-1|");
  EXPECT_EQ(Text1(2), "cos(t)|sin(t)");
  EXPECT_NE(Text1(99), "-");
  EXPECT_EQ(Text1(50), "-");
  EXPECT_EQ(GetGraphSheetIndex(), 2);
  EXPECT_EQ(IsViewWindowXLog(), 1);
  char name[kSheetNameSize];
  ReadSheetElement(kSheetRecord, 0, name);
  EXPECT_STREQ(name, "Sheet1");
  ReadSheetElement(kSheetRecord, 1, name);
  EXPECT_STREQ(name, "Mine");
  // The graph memory stays where it was.
  EXPECT_EQ(ItemBytes("main", "G"), g);

  // The empty one recalls to no functions.
  ASSERT_EQ(RecallGraphMemory("main", "E"), 0);
  EXPECT_EQ(Text1(1), "-");
  EXPECT_EQ(RecallGraphMemory("main", "none"), 32);
  EXPECT_FALSE(GraphMemoryFits("main", "none"));
}

TEST_F(GraphTableTest, MalformedGraphMemoriesAreRefusedBeforeAnythingChanges) {
  Store(1, 3123, "x^2-1");
  ASSERT_EQ(StoreGraphMemory("main", "G"), 0);
  const std::vector<uint8_t> good = ItemBytes("main", "G");
  const uint32_t y1 = GetItemDataSize("system", "y1");
  std::vector<uint8_t> variable(good.begin() + kGraphMemoryHeadSize, good.end());
  Store(3, 3123, "x+3");

  Layout sizeSeven;
  sizeSeven.Entry(1, 1, 7, 0);
  sizeSeven.Append(std::vector<uint8_t>(8, 0));
  Layout kindSix;
  kindSix.Entry(1, 6, y1, 0);
  kindSix.Append(variable);
  Layout notSumming;
  notSumming.Entry(1, 1, y1, 0);
  notSumming.Append(variable);
  notSumming.Append(std::vector<uint8_t>(4, 0));
  Layout noHeader;
  noHeader.Entry(1, 1, 20, 0);
  noHeader.Append(std::vector<uint8_t>(20, 0xFF));
  Layout sizeWithoutKind;
  sizeWithoutKind.Entry(1, 0, y1, 0);
  sizeWithoutKind.Append(variable);
  const struct {
    const char* name;
    const Layout* layout;
  } cases[] = {{"Seven", &sizeSeven}, {"Kind6", &kindSix},   {"NoSum", &notSumming},
               {"NoHead", &noHeader}, {"NoKind", &sizeWithoutKind}};
  for (const auto& c : cases) c.layout->StoreAs(c.name);
  // 1187 bytes cannot be stored as a main-memory item (sizes are multiples
  // of 4): a foreign item of 1184 bytes stands for it.
  ASSERT_EQ(McsStoreItem("main", "Short", 80, 1184, good.data()), 0);
  ASSERT_EQ(McsStoreItem("main", "Foreign", 1, 1188, good.data()), 0);
  for (const char* name : {"Seven", "Kind6", "NoSum", "NoHead", "NoKind", "Short", "Foreign"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(RecallGraphMemory("main", name), 32);
    EXPECT_FALSE(GraphMemoryFits("main", name));
    EXPECT_EQ(Text1(3), "x+3|");
  }
  // The good layout of the same variable recalls.
  Layout rebuilt;
  rebuilt.bytes.assign(good.begin(), good.begin() + kGraphMemoryHeadSize);
  rebuilt.Append(variable);
  rebuilt.StoreAs("Rebuilt");
  EXPECT_EQ(RecallGraphMemory("main", "Rebuilt"), 0);
  EXPECT_EQ(Text1(1), "x^2-1|");
  EXPECT_EQ(Text1(3), "-");
}

uint32_t AlwaysBreak() { return 1; }

TEST_F(GraphTableTest, RecallStopsOnBreakAndWhenMemoryIsShort) {
  Store(1, 3123, "x");
  Store(2, 3123, "x+2");
  ASSERT_EQ(StoreGraphMemory("main", "G"), 0);
  platform::SetBreakPoll(AlwaysBreak);
  EXPECT_EQ(RecallGraphMemory("main", "G"), 1);
  platform::SetBreakPoll(nullptr);
  EXPECT_EQ(Text1(2), "x+2|");

  // Fill main memory so that the recall cannot fit: nothing is deleted.
  DeleteAllGraphFunctions();
  Store(5, 3123, "1");
  const uint32_t free = McsGetFreeBytes(nullptr);
  ASSERT_GT(free, 64u);
  ASSERT_EQ(McsStoreItem("main", "Filler", 1, (free - 24) & ~3u, nullptr), 0);
  EXPECT_FALSE(GraphMemoryFits("main", "G"));
  EXPECT_EQ(RecallGraphMemory("main", "G"), 4);
  EXPECT_EQ(Text1(5), "1|");
}

}  // namespace
}  // namespace graphtest

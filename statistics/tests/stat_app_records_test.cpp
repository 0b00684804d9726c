// The Statistics application's records in "system" ("STATSYS", "STATCALC",
// "LISTSYS", "LISTCAL"), the list-variable operations, the result
// variables and the list cell value's texts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "numbers/obcd.h"
#include "numbers/obcd_text.h"
#include "numbers/obcd_values.h"
#include "statistics/app/list_cell_value.h"
#include "statistics/app/list_sys.h"
#include "statistics/app/list_variables.h"
#include "statistics/app/stat_list_selection.h"
#include "statistics/app/stat_records.h"
#include "statistics/app/stat_variables.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"

namespace {

OBCD NumberOf(const char* text) {
  OBCD x;
  BcdFromText(text, &x);
  return x;
}

// Returns a copy of the item's data, so a test can compare a record before and after a call. A
// missing item gives an empty vector, the same as an item of size zero.
std::vector<uint8_t> ItemBytes(const char* folder, const char* name) {
  uint8_t type = 0;
  uint8_t *record = nullptr, *data = nullptr;
  uint32_t size = 0;
  if (McsFindItem(folder, name, &type, &record, &data, &size) != 0) return {};
  return std::vector<uint8_t>(data, data + size);
}

// Only the two folders exist at the start. A test that needs "STATSYS" must create it, and the
// tests of a missing record rely on its absence.
class StatAppRecords : public ::testing::Test {
 protected:
  void SetUp() override {
    McsInitArena();
    uint8_t index = 0;
    McsCreateFolder("system", &index);
    McsCreateFolder("main", &index);
  }
};

TEST_F(StatAppRecords, StatSysFreshEntriesAndRange) {
  ASSERT_EQ(StatSysEntry::CreateRecord(10), 0);
  EXPECT_EQ(ItemBytes("system", "STATSYS").size(), 604u);
  for (uint32_t i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    StatSysEntry e;
    ASSERT_EQ(e.Load(i), 0);
    // Entry 1 is the one that starts switched on, and entry 0 the one with graph type 0.
    EXPECT_EQ(e.on, i == 1 ? 1u : 0u);
    EXPECT_EQ(e.graphType, i == 0 ? 0u : 1u);
    EXPECT_STREQ(e.xFolder, "system");
    EXPECT_STREQ(e.xName, SystemListName(1));
    EXPECT_STREQ(e.yName, SystemListName(2));
    EXPECT_STREQ(e.fName, "");
    EXPECT_EQ(e.mark, 1u);
  }
  // Entry 10 of 10: the default, and nothing written.
  StatSysEntry e;
  // Values unlike the default are set first, so the checks after Load(10) show that the failed
  // load overwrote them with the default.
  e.on = 1;
  e.graphType = 7;
  std::vector<uint8_t> before = ItemBytes("system", "STATSYS");
  EXPECT_EQ(e.Save(10), -1);
  EXPECT_EQ(ItemBytes("system", "STATSYS"), before);
  EXPECT_EQ(e.Load(10), -1);
  EXPECT_EQ(e.on, 0u);
  EXPECT_EQ(e.graphType, 1u);
  // A round trip of every field.
  std::strcpy(e.xFolder, "main");
  std::strcpy(e.xName, "abcdefgh");
  // Any nonzero value serves as on: 5 is saved and reads back as 1.
  e.on = 5;
  e.graphType = 23;
  e.mark = 4;
  ASSERT_EQ(e.Save(3), 0);
  StatSysEntry back;
  ASSERT_EQ(back.Load(3), 0);
  EXPECT_EQ(back.on, 1u);
  EXPECT_EQ(back.graphType, 23u);
  EXPECT_STREQ(back.xFolder, "main");
  EXPECT_STREQ(back.xName, "abcdefgh");
  EXPECT_EQ(back.mark, 4u);
  EXPECT_FALSE(StatSysGetGraphSwitch());
  EXPECT_TRUE(StatSysSetGraphSwitch(true));
  EXPECT_TRUE(StatSysGetGraphSwitch());
}

TEST_F(StatAppRecords, ListSelectionSavesAndRestoresTheEntriesAndTheSwitch) {
  StatListSelection nothing;
  EXPECT_FALSE(nothing.Set());
  // Without "STATSYS" nothing is saved.
  EXPECT_FALSE(nothing.Read(10));
  ASSERT_EQ(StatSysEntry::CreateRecord(10), 0);
  StatListSelection saved;
  ASSERT_TRUE(saved.Read(10));
  // Eleven entries are more than the record holds, so the read fails. The read of ten is then
  // repeated, so that Set does not depend on what a failed read leaves behind.
  EXPECT_FALSE(saved.Read(11));
  ASSERT_TRUE(saved.Read(10));
  StatSysEntry e;
  ASSERT_EQ(e.Load(3), 0);
  e.on = 1;
  e.graphType = 4;
  ASSERT_EQ(e.Save(3), 0);
  ASSERT_TRUE(StatSysSetGraphSwitch(true));
  // Entry 3 goes back from on and type 4 to its saved state, off and type 1, and the graph switch
  // goes back to off.
  ASSERT_TRUE(saved.Set());
  ASSERT_EQ(e.Load(3), 0);
  EXPECT_EQ(e.on, 0u);
  EXPECT_EQ(e.graphType, 1u);
  EXPECT_FALSE(StatSysGetGraphSwitch());
}

TEST_F(StatAppRecords, StatSysShortRecordCountsAsMissing) {
  // 40 bytes claiming 10 entries.
  std::vector<uint8_t> bytes(40, 0);
  bytes[0] = 10;
  ASSERT_EQ(McsStoreItem("system", "STATSYS", 78, 40, bytes.data()), 0);
  StatSysEntry e;
  e.graphType = 9;
  // A positive code means the record itself is unusable, while -1 means the entry number is out of
  // range. The object is left alone here, so graphType keeps 9 instead of becoming the default 1.
  EXPECT_GT(e.Load(0), 0);
  EXPECT_EQ(e.graphType, 9u);
  // Saving does not repair or extend the short record, and its bytes stay as they were.
  EXPECT_GT(e.Save(0), 0);
  EXPECT_EQ(ItemBytes("system", "STATSYS"), bytes);
  McsDeleteItem("system", "STATSYS");
  EXPECT_GT(e.Load(0), 0);
  EXPECT_FALSE(StatSysGetGraphSwitch());
  EXPECT_FALSE(StatSysSetGraphSwitch(true));
}

TEST_F(StatAppRecords, CalcRecordAndGraphTypes) {
  EXPECT_EQ(StatCalcGetType(), 0u);
  EXPECT_TRUE(StatCalcWrite(123, 0x5));
  EXPECT_EQ(StatCalcGetType(), 123u);
  EXPECT_EQ(StatCalcGetFlags(), 5u);
  EXPECT_EQ(StatCalcFootprint(), 28u);
  StatCalcClear();
  EXPECT_EQ(StatCalcGetType(), 0u);
  // Pairs of calculation type and expected graph type, where 0 means no graph. Types 3, 8 and 13
  // map to the type plus 6, but 14 maps to 23, so the offset cannot be applied throughout.
  const uint32_t graphs[][2] = {{1, 0}, {2, 0}, {3, 9}, {8, 14}, {13, 19}, {14, 23}, {20, 0}, {21, 0}, {100, 0}};
  for (const auto& g : graphs) EXPECT_EQ(CalcTypeToGraphType(g[0]), g[1]) << g[0];
  // A one-variable run leaves entry 0 alone; a regression turns it on.
  ASSERT_EQ(StatSysEntry::CreateRecord(10), 0);
  StatListNames lists{"main", "x", "main", "y", "", ""};
  // Type 1 has no graph type, so the call changes nothing. Type 5 maps to 11, so the later call
  // switches entry 0 on and stores the list names.
  StatSysSetCalcGraph(1, lists);
  StatSysEntry e;
  e.Load(0);
  EXPECT_EQ(e.on, 0u);
  EXPECT_EQ(e.graphType, 0u);
  StatSysSetCalcGraph(5, lists);
  e.Load(0);
  EXPECT_EQ(e.on, 1u);
  EXPECT_EQ(e.graphType, 11u);
  EXPECT_STREQ(e.yName, "y");
  StatSysClearCalcGraph();
  e.Load(0);
  EXPECT_EQ(e.on, 0u);
}

TEST_F(StatAppRecords, ListSysColumns) {
  // A record of the wrong size is replaced by the default.
  std::vector<uint8_t> bytes(1584, 0);
  ASSERT_EQ(McsStoreItem("system", "LISTSYS", 78, 1584, bytes.data()), 0);
  EXPECT_TRUE(ListSysEnsure());
  EXPECT_EQ(ItemBytes("system", "LISTSYS").size(), 1588u);
  // The default record fills the first six columns with the six system lists.
  EXPECT_EQ(ListSysCount(), 6u);
  char folder[9], name[9];
  // No list1 yet: the folder exists, so the column names the list.
  EXPECT_TRUE(ListSysGetColumn(3, folder, name));
  EXPECT_STREQ(name, SystemListName(3));
  EXPECT_FALSE(ListSysGetColumn(7, folder, name));
  EXPECT_FALSE(ListSysGetColumn(100, folder, name));
  // Emptying the last column lowers the count past a vanished folder.
  ASSERT_TRUE(ListSysSetColumn(7, "gone", "a"));
  ASSERT_TRUE(ListSysSetColumn(8, "main", "b"));
  EXPECT_EQ(ListSysCount(), 8u);
  ListSysClearColumn(8);
  EXPECT_EQ(ListSysCount(), 6u);
  // A column whose list is missing is dropped.
  for (int n = 1; n <= 6; ++n) ASSERT_EQ(ListCreateEmptyCode("system", SystemListName(n)), 0);
  ASSERT_TRUE(ListSysSetColumn(7, "main", "c"));
  EXPECT_TRUE(ListSysDropMissing());
  EXPECT_FALSE(ListSysGetColumn(7, folder, name));
  // Deleting a column's list: "system" refused, another folder's deleted.
  EXPECT_EQ(ListSysDeleteColumnList(2), 47);
  ASSERT_TRUE(ListCreateEmpty("main", "d"));
  ASSERT_TRUE(ListSysSetColumn(9, "main", "d"));
  EXPECT_EQ(ListSysDeleteColumnList(9), 0);
  EXPECT_FALSE(IsListVariable("main", "d"));
  EXPECT_EQ(ListSysDeleteColumnList(9), 4);
}

TEST_F(StatAppRecords, ListLocksAndCells) {
  EXPECT_FALSE(IsListLocked("system", SystemListName(3)));
  // "STATSYS" has not been created in this test, so the answer follows from the folder and name,
  // not from a stored lock.
  EXPECT_TRUE(IsListLocked("system", "STATSYS"));
  // The plain form refuses the folder "system", and the form returning a code creates the list
  // there.
  EXPECT_FALSE(ListCreateEmpty("system", SystemListName(1)));
  ASSERT_EQ(ListCreateEmptyCode("system", SystemListName(1)), 0);
  // Writing row 1 creates the missing list. ListWriteCell does not do so, as the write to
  // "missing" shows. Rows here count from 1, unlike the element index of McsWriteListElement,
  // which starts at 0.
  ASSERT_TRUE(ListWriteReal("main", "l", 1, NumberOf("1")));
  ASSERT_TRUE(ListInsertReal("main", "l", 2, NumberOf("2")));
  EXPECT_FALSE(IsListLocked("main", "l"));
  McsLockItem("main", "l");
  EXPECT_TRUE(IsListLocked("main", "l"));
  EXPECT_EQ(ListDeleteVariable("main", "l"), 47);
  McsUnlockItem("main", "l");
  // Row 5 of a two-element list: rows 3 and 4 undefined.
  ListCellValue cell;
  cell.SetReal(NumberOf("7"));
  ASSERT_TRUE(ListWriteCell("main", "l", 5, cell));
  EXPECT_EQ(ListLength("main", "l"), 5);
  OBCD x;
  for (uint32_t row : {3u, 4u}) {
    ASSERT_EQ(ListReadReal("main", "l", row, &x), 0);
    EXPECT_EQ(BcdClassify(&x), kBcdClassUndefined);
  }
  ASSERT_EQ(ListReadReal("main", "l", 5, &x), 0);
  EXPECT_EQ(ObcdToIntSaturated(x), 7);
  EXPECT_EQ(ListReadReal("main", "l", 6, &x), 33);
  EXPECT_FALSE(ListWriteCell("main", "missing", 1, cell));
  // Complex and text elements.
  cell.SetComplex(NumberOf("1"), NumberOf("2"));
  ASSERT_TRUE(ListWriteCell("main", "l", 1, cell));
  // Reading a real from another kind of element fails with a code for that kind: 17 for complex,
  // 32 for text.
  EXPECT_EQ(ListReadReal("main", "l", 1, &x), 17);
  cell.SetText("abc", false);
  ASSERT_TRUE(ListWriteCell("main", "l", 2, cell));
  EXPECT_EQ(ListReadReal("main", "l", 2, &x), 32);
  ListCellValue back;
  ASSERT_TRUE(ListReadCell("main", "l", 2, &back));
  EXPECT_EQ(back.Type(), kCellText);
  EXPECT_STREQ(back.EditText(), "\"abc\"");
  EXPECT_TRUE(ListDeleteElement("main", "l", 1));
  EXPECT_EQ(ListLength("main", "l"), 4);
  EXPECT_EQ(ListDeleteVariable("main", "l"), 0);
  // A missing list has length -1, which keeps it apart from an empty one.
  EXPECT_EQ(ListLength("main", "l"), -1);
}

TEST_F(StatAppRecords, ListCalFormulas) {
  EXPECT_FALSE(ListCalSet(0, "x"));
  // Setting row 3 first also makes rows 1 and 2, which read as empty text, while row 4 does not
  // exist and cannot be read.
  ASSERT_TRUE(ListCalSet(3, "list1*2"));
  std::string text;
  ASSERT_TRUE(ListCalGet(3, &text));
  EXPECT_EQ(text, "list1*2");
  ASSERT_TRUE(ListCalGet(1, &text));
  EXPECT_EQ(text, "");
  EXPECT_FALSE(ListCalGet(4, &text));
  // A null formula empties the row but keeps it, so it can still be read.
  ASSERT_TRUE(ListCalSet(3, nullptr));
  ASSERT_TRUE(ListCalGet(3, &text));
  EXPECT_EQ(text, "");
  // A text element without a NUL is read only up to its size.
  ASSERT_EQ(McsWriteListElement("system", "LISTCAL", 4, 0, kElementString, "abcd"), 0);
  ASSERT_TRUE(ListCalGet(1, &text));
  EXPECT_EQ(text, "abcd");
}

TEST_F(StatAppRecords, ResultVariables) {
  OBCD x;
  EXPECT_FALSE(StatVarRead(0xE476, &x));
  // A failed read still fills x, with an error number whose code tells the cause: 14 when the
  // variable is missing, 32 when it holds a list.
  EXPECT_EQ(BcdErrorCode(&x), 14);
  ASSERT_TRUE(StatVarWrite(0xE476, NumberOf("5")));
  ASSERT_TRUE(StatVarRead(0xE476, &x));
  EXPECT_EQ(ObcdToIntSaturated(x), 5);
  ASSERT_EQ(McsCreateList("system", StatResultName(0xE477).text, 12, 2, kElementReal), 0);
  // A list under a result's name is not overwritten by a number.
  EXPECT_FALSE(StatVarWrite(0xE477, NumberOf("1")));
  EXPECT_FALSE(StatVarRead(0xE477, &x));
  EXPECT_EQ(BcdErrorCode(&x), 32);
  EXPECT_EQ(StatVarListLength(0xE477), 2u);
  EXPECT_EQ(kStatResultVariables[0].token, 0xE463);
  EXPECT_STREQ(kStatResultVariables[1].keyword, "nStat");
  EXPECT_EQ(kStatResultVariables[kStatResultVariableCount - 1].token, 0xE4E6);
  // Results are deleted whatever their type, here a number and a list.
  StatDeleteResultVariables();
  uint8_t type = 0;
  EXPECT_FALSE(StatVarType(0xE476, &type));
  EXPECT_FALSE(StatVarType(0xE477, &type));
}

// A fit that records its calls and cuts to two characters.
std::vector<std::string> g_fitted;
// Records each text it is given, so a test can tell whether the hook was called at all. The bytes
// added at the end mark its result as cut.
std::string CutFit(const char* text, int32_t, int32_t) {
  g_fitted.push_back(text);
  return std::string(text).substr(0, 2) + "\xee\x8f";
}

TEST(ListCellValueTexts, DisplayAndEditTexts) {
  SetStatFitTextHook(CutFit);
  g_fitted.clear();
  ListCellValue v;
  v.SetReal(NumberOf("123.456"));
  // Four characters would end on the decimal point, and the shown text is 123 without a call to
  // the hook. The negative number does go to the hook, which returns its first two characters and
  // the mark.
  EXPECT_STREQ(v.DisplayText(4), "123");
  EXPECT_TRUE(g_fitted.empty());
  v.SetReal(NumberOf("-123.456"));
  EXPECT_STREQ(v.DisplayText(4), "-1\xee\x8f");
  ASSERT_EQ(g_fitted.size(), 1u);
  // The hook is global, so it is removed before the test ends. Without one, the full text comes
  // back even where it is wider than asked.
  SetStatFitTextHook(nullptr);
  EXPECT_STREQ(v.DisplayText(2), "-123.456");
  EXPECT_STREQ(v.EditText(), "-123.456");
  v.SetText("abc", false);
  EXPECT_STREQ(v.DisplayText(3), "\"abc\"");
  EXPECT_STREQ(v.EditText(), "\"abc\"");
  EXPECT_EQ(v.StoredSize(), 5u);
  v.SetComplex(NumberOf("1"), NumberOf("2"));
  // A complex value takes two real elements of 12 bytes each.
  EXPECT_EQ(v.StoredSize(), 24u);
  ListCellValue empty;
  empty.Clear();
  EXPECT_EQ(empty.StoredSize(), 0u);
  // A cleared cell has no edit text at all, so callers must expect a null pointer and not an empty
  // string.
  EXPECT_EQ(empty.EditText(), nullptr);
}

}  // namespace

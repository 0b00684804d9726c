// The settings records, the graph functions and their names, the sheet
// names and the shared operations.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "apps/graphtable/records/graph_function_types.h"
#include "apps/graphtable/records/graph_functions.h"
#include "apps/graphtable/records/graph_settings_records.h"
#include "apps/graphtable/records/graph_shared_operations.h"
#include "apps/graphtable/records/sheet_names.h"
#include "apps/graphtable/tests/graph_table_fixture.h"
#include "plot/graphwindow/graph_app_services.h"
#include "plot/table/dialogs/input_text_conversions.h"
#include "plot/table/dialogs/store_dialog.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"
#include "system/application_data.h"

namespace graphtest {
namespace {

using namespace graphtable;

// Only presence matters here, so every output pointer is null; a return of 0 means the item was
// found.
bool Exists(const char* name) { return McsFindItem("system", name, nullptr, nullptr, nullptr, nullptr) == 0; }

// Stored functions hold tokens, not source text, so they are turned back into display text before
// being compared with what was typed.
std::string Display(const uint8_t* tokens) {
  QVString text;
  DetokeniseToQVString(&text, tokens);
  return text.Text();
}

TEST_F(GraphTableTest, SettingsRecordsReadByteZeroAndWriteOneElement) {
  // A fresh calculator reads 0 everywhere.
  EXPECT_EQ(GetGraphSheetIndex(), 0);
  EXPECT_EQ(GetDynamicGraphAuto(), 0);
  EXPECT_EQ(GetGraph3DSheetIndex(), 0);
  EXPECT_EQ(GetSequenceEditorPage(), 0);
  EXPECT_EQ(GetSequenceDisplayChoice(), 0);
  EXPECT_EQ(GetViewWindowStateFlag() + IsViewWindowXLog() + IsViewWindowYLog(), 0);

  // One element written, the others kept; written as {v, 0, 0, 0} of type 5.
  SetDynamicGraphAuto(1);
  // This goes to element 0 of the list "Graph2D", which the raw read below picks up again.
  SetGraphSheetIndex(3);
  SetSequenceDisplayChoice(4);
  SetViewWindowYLog(1);
  EXPECT_EQ(GetGraphSheetIndex(), 3);
  EXPECT_EQ(GetDynamicGraphAuto(), 1);
  EXPECT_EQ(GetSequenceEditorPage(), 0);
  EXPECT_EQ(GetSequenceDisplayChoice(), 4);
  EXPECT_EQ(IsViewWindowXLog(), 0);
  EXPECT_EQ(IsViewWindowYLog(), 1);
  // The buffer starts with nines, so the zeros expected in bytes 1 to 3 can only have come from
  // the record.
  uint8_t element[4] = {9, 9, 9, 9};
  uint8_t type = 0;
  ASSERT_EQ(McsReadListElement("system", "Graph2D", 4, 0, &type, element), 0);
  EXPECT_EQ(type, 5);
  EXPECT_EQ(std::vector<uint8_t>(element, element + 4), (std::vector<uint8_t>{3, 0, 0, 0}));

  // Bytes 1 to 3 are ignored, whatever the element type; byte 0 is signed.
  const uint8_t odd[4] = {2, 0x55, 0x66, 0x77};
  ASSERT_EQ(McsWriteListElement("system", "Graph3D", 4, 0, 6, odd), 0);
  EXPECT_EQ(GetGraph3DSheetIndex(), 2);
  // Byte 0x80 is 128 unsigned but reads back as -128, because the getter takes it as a signed
  // 8-bit value.
  SetSequenceEditorPage(0x80);
  EXPECT_EQ(GetSequenceEditorPage(), -128);

  // A record that is not a list is left alone and reads 0.
  ASSERT_EQ(McsStoreItem("system", "Graph3D", 1, 12, nullptr), 0);
  // The item is now 12 bytes of type 1 instead of a list, so the 4 is not stored and the getter
  // returns neither it nor the earlier 2.
  SetGraph3DSheetIndex(4);
  EXPECT_EQ(GetGraph3DSheetIndex(), 0);
}

TEST_F(GraphTableTest, TypesNamesAndDefaults) {
  char name[kGraphNameSize];
  // Names with a two-byte character are split into adjacent literals, because a hex escape takes
  // every hex digit that follows: "\xb97" would be one escape, not a byte and a 7. Number -1 gives
  // the name without a number, and the unknown type 3000 gives an empty one.
  const struct {
    uint16_t type;
    int32_t number;
    const char* name;
    const char* relation;
  } cases[] = {{3123, 5, "y5", "y5="},     {3127, 5, "y5", "y5>"},      {3126, 5, "x5", "x5="},
               {3124, 3, "xt3", "xt3="},   {3125, 12, "r12", "r12="},   {3131, 1, "y1", "y1\xee\x13"},
               {3134, 100, "x100", "x100\xee\x12"}, {3199, 7, "\xed\xb9" "7", "\xed\xb9" "7\xee\x83"},
               {3232, 4, "py4", "py4"},    {3123, -1, "y", "y="},       {3000, 5, "", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    GraphFunctionName(name, c.type, c.number);
    EXPECT_STREQ(name, c.name);
    // The symbol is added to the name already in the buffer, so this must follow
    // GraphFunctionName: type 3127 with number 5 goes from "y5" to "y5>". Types 3232 and 3000 add
    // nothing.
    AppendRelationSymbol(name, c.type);
    EXPECT_STREQ(name, c.relation);
  }
  // Colours by number mod 5: blue, red, green, magenta, black, and again.
  const uint16_t colours[] = {0x633F, 0xF986, 0x0660, 0xF99B, 0x0000, 0x633F};
  // Number 5 has remainder 0 and takes the fifth entry, 0x0000; number 6 has remainder 1 and
  // starts again at 0x633F.
  for (int n = 1; n <= 6; ++n) EXPECT_EQ(DefaultGraphColour(n), colours[n - 1]) << n;
  // The setup value's drop-down item; strict inequalities draw dotted.
  const uint32_t items[] = {0, 3, 6, 9, 1, 2, 4, 5, 7, 8, 10, 11, 12};
  for (int v = 0; v <= 12; ++v) EXPECT_EQ(TypeToDropDownIndex(v), items[v]) << v;
  // Values outside 0 to 12 fall back to item 0, which is also the answer for value 0.
  EXPECT_EQ(TypeToDropDownIndex(13), 0u);
  EXPECT_EQ(TypeToDropDownIndex(-1), 0u);
  // Value 12 leads to 3199, which lies outside the run 3123 to 3134 checked next.
  EXPECT_EQ(TypeOfSetupValue(12), 3199);
  for (uint16_t t = 3123; t <= 3134; ++t) EXPECT_EQ(DefaultLineStyle(t), t >= 3127 && t <= 3130 ? 5 : 0) << t;
}

TEST_F(GraphTableTest, FindingStoredFunctions) {
  const uint8_t* text1 = nullptr;
  const uint8_t* text2 = nullptr;
  GraphAttributes a;
  // Types 3123 and 3127 of number 5 share y5; 3126 is x5, found before r5.
  Store(5, 3127, "x+1", 0xF986);
  ASSERT_TRUE(Exists("y5"));
  Store(5, 3123, "x+2", 0xF986);
  EXPECT_EQ(FindGraphFunctionByNumber(5, &text1, &text2, &a), 1);
  EXPECT_EQ(a.type, 3123);
  EXPECT_EQ(Display(text1), "x+2");
  EXPECT_EQ(text2, nullptr);
  Store(5, 3126, "y^2");
  // A number holds one function: storing x5 removed the y5 that had the same number.
  EXPECT_FALSE(Exists("y5"));
  EXPECT_TRUE(Exists("x5"));
  char name[kGraphNameSize];
  // The r5 item is made by copying, since a Store under number 5 would displace x5. Both items
  // then carry the same block, so it is the returned name that tells which one was found.
  ASSERT_EQ(McsCopyItem("system", "x5", "system", "r5"), 0);
  EXPECT_EQ(FindGraphFunctionName(name, 5), 3126u);
  EXPECT_STREQ(name, "x5");

  // A parametric pair; yt<n> alone is found too, its block read from it.
  Store(7, 3124, "cos(t)", 0x0660, "sin(t)");
  ASSERT_EQ(FindGraphFunctionByNumber(7, &text1, &text2, &a), 1);
  EXPECT_EQ(Display(text1) + "|" + Display(text2), "cos(t)|sin(t)");
  EXPECT_EQ(a.type, 3124);
  // This removes xt7 and leaves yt7 behind, the half pair that the next lookup must still report,
  // with a null first text.
  DeleteGraphFunctionAndXt(7);
  ASSERT_EQ(FindGraphFunctionByNumber(7, &text1, &text2, &a), 1);
  EXPECT_EQ(text1, nullptr);
  EXPECT_EQ(Display(text2), "sin(t)");
  EXPECT_EQ(a.colour, 0x0660);
  EXPECT_EQ(FindGraphFunctionName(name, 7), 3124u);
  EXPECT_STREQ(name, "yt7");

  // An older header (format word not 4) shows the default colour.
  Store(8, 3123, "x", 0x1234);
  // The format word sits at offset 8 of the item. With 3 there, the stored 0x1234 is passed over
  // for the default of number 8, and 8 mod 5 is 3, so that is 0x0660.
  const uint32_t older = 3;
  ASSERT_EQ(McsWriteItemData("system", "y8", 8, 4, &older), 0);
  ASSERT_EQ(FindGraphFunctionByNumber(8, &text1, &text2, &a), 1);
  EXPECT_EQ(a.colour, DefaultGraphColour(8));
  EXPECT_EQ(GetGraphFunctionColour(3123, 8), DefaultGraphColour(8));

  // Not found: missing, another item type, shorter than the header.
  ASSERT_EQ(McsStoreItem("system", "y9", 1, 24, nullptr), 0);
  // The attributes take 8 bytes from offset 12 and so end at 20; an item of 16 bytes cannot hold
  // them, even with the right type.
  ASSERT_EQ(McsStoreItem("system", "x10", 72, 16, nullptr), 0);
  for (uint32_t n : {9u, 10u, 11u}) {
    SCOPED_TRACE(n);
    // The planted 77 shows that a failed lookup resets the attributes instead of leaving the
    // caller's old values.
    a.type = 77;
    EXPECT_EQ(FindGraphFunctionByNumber(n, &text1, &text2, &a), 0);
    EXPECT_EQ(a.type, 0);
    EXPECT_EQ(a.colour, DefaultGraphColour(static_cast<int32_t>(n)));
  }
  // The buffer still held "yt7" from the earlier call; a failed search empties it.
  EXPECT_EQ(FindGraphFunctionName(name, 11), 0u);
  EXPECT_STREQ(name, "");
}

TEST_F(GraphTableTest, AttributeWritesDeletionsAndSheets) {
  Store(100, 3124, "t", 0x0000, "t^2");
  // For a parametric type these setters must change both halves of the pair, so the loop reads the
  // raw attribute bytes of xt100 and yt100 separately.
  SetGraphFunctionStyle(3124, 100, 1);
  SetGraphFunctionColour(3124, 100, 0xF99B);
  SetGraphFunctionSelected(3124, 100, 0);
  for (const char* name : {"xt100", "yt100"}) {
    uint8_t bytes[8];
    ASSERT_EQ(McsReadItemData("system", name, 12, 8, bytes), 0);
    const GraphAttributes a = GraphAttributes::FromBytes(bytes);
    EXPECT_EQ(a.style, 1) << name;
    EXPECT_EQ(a.colour, 0xF99B) << name;
    EXPECT_EQ(a.selected, 0) << name;
  }
  SetGraphFunctionType(3124, 100, 3123);
  uint8_t bytes[8];
  ASSERT_EQ(McsReadItemData("system", "yt100", 12, 8, bytes), 0);
  // Unlike style, colour and selection, a type change does not reach the yt half, whose block
  // still says 3124.
  EXPECT_EQ(GraphAttributes::FromBytes(bytes).type, 3124);
  // Writes on a missing function change nothing.
  SetGraphFunctionColour(3123, 50, 0x1111);
  // Getting the default colour back shows that the write did not create a function with 0x1111.
  EXPECT_EQ(GetGraphFunctionColour(3123, 50), DefaultGraphColour(50));

  // Number 100 is line 20 of sheet 4; number 80 is on sheet 3.
  Store(80, 3123, "x");
  // Sheets count from 0 with 20 lines each, so the sheet is (number - 1) / 20: 99 / 20 is 4 and 79
  // / 20 is 3. Number 80 is the last line before the deleted sheet.
  DeleteGraphSheetFunctions(4);
  EXPECT_FALSE(Exists("xt100"));
  EXPECT_FALSE(Exists("yt100"));
  EXPECT_TRUE(Exists("y80"));
  Store(3, 3199, "{0,x}");
  DeletePictureFunction(3);
  // Deleting the picture function of number 3 leaves its type 3199 item in place; only deleting
  // all functions removes it.
  EXPECT_TRUE(Exists("\xed\xb9" "3"));
  DeleteAllGraphFunctions();
  EXPECT_FALSE(Exists("y80"));
  EXPECT_FALSE(Exists("\xed\xb9" "3"));

  EXPECT_EQ(GetItemTypeByte("system", "Graph2D"), 10u);
  // For a missing item the result is nonzero while its low byte is 0, so a nonzero result alone
  // does not mean that the item exists.
  EXPECT_NE(GetItemTypeByte("system", "none"), 0u);
  EXPECT_EQ(GetItemTypeByte("system", "none") & 0xFF, 0u);
  EXPECT_EQ(GetItemDataSize("system", "none"), 0u);
}

TEST_F(GraphTableTest, SheetNamesFollowTheLanguageWhereTheyAreDefault) {
  char name[kSheetNameSize];
  for (uint32_t i = 0; i < 5; ++i) {
    ReadSheetElement(kSheetRecord, i, name);
    EXPECT_EQ(std::string(name), "Sheet" + std::to_string(i + 1));
  }
  // One more element holds the bare word without a number.
  ReadSheetElement(kSheetRecord, kSheetBaseWordIndex, name);
  EXPECT_STREQ(name, "Sheet");

  // Names written in another language's word: the default ones follow the
  // current word, a typed one stays; "Sheet3D" too, other records not.
  ASSERT_EQ(ResetSheetNames(kSheet3DRecord), 0);
  for (const char* record : {kSheetRecord, kSheet3DRecord}) {
    for (uint32_t i = 0; i < 5; ++i) {
      char old[kSheetNameSize];
      DefaultSheetName(old, "Blatt", i);
      ASSERT_EQ(WriteSheetElement(record, i, old), 0);
    }
    // This overwrites the default name of the third sheet, so the replacement must tell default
    // names from typed ones element by element.
    ASSERT_EQ(WriteSheetElement(record, 2, "Mine"), 0);
  }
  ASSERT_EQ(McsCreateList("system", "Other", 16, 1, 5), 0);
  // The literal fills the whole 16-byte element: 6 letters, 9 written NULs and the terminating
  // one.
  ASSERT_EQ(McsWriteListElement("system", "Other", 16, 0, 5, "Blatt1\0\0\0\0\0\0\0\0\0"), 0);
  // The argument is the old word; the new one is the current language's, here "Sheet".
  ReplaceDefaultSheetNames(QVString("Blatt"));
  for (const char* record : {kSheetRecord, kSheet3DRecord}) {
    ReadSheetElement(record, 0, name);
    EXPECT_STREQ(name, "Sheet1") << record;
    ReadSheetElement(record, 2, name);
    EXPECT_STREQ(name, "Mine") << record;
    ReadSheetElement(record, 4, name);
    EXPECT_STREQ(name, "Sheet5") << record;
  }
  ReadSheetElement("Other", 0, name);
  EXPECT_STREQ(name, "Blatt1");

  // A 16-byte name without a NUL reads as its first 15 bytes; a written name
  // is cut before a two-byte character that would not fit whole.
  ASSERT_EQ(McsWriteListElement("system", kSheetRecord, 16, 1, 5, "ABCDEFGHIJKLMNOP"), 0);
  ReadSheetElement(kSheetRecord, 1, name);
  EXPECT_STREQ(name, "ABCDEFGHIJKLMNO");
  // The text is 14 letters and a two-byte character, 16 bytes in all, but only 15 fit before the
  // NUL. Cutting at 15 would leave half a character, so 14 remain.
  ASSERT_EQ(WriteSheetElement(kSheetRecord, 1, "ABCDEFGHIJKLMN\xed\xb9"), 0);
  ReadSheetElement(kSheetRecord, 1, name);
  EXPECT_STREQ(name, "ABCDEFGHIJKLMN");
}

TEST_F(GraphTableTest, ApplicationDataResetRecreatesTheGraphTableRecords) {
  Store(1, 3123, "x");
  ASSERT_EQ(WriteSheetElement(kSheetRecord, 0, "Mine"), 0);
  ASSERT_EQ(McsDeleteItem("system", "Modify"), 0);
  ASSERT_EQ(shell::ResetApplicationData("Graph"), 0);
  EXPECT_FALSE(Exists("y1"));
  char name[kSheetNameSize];
  ReadSheetElement(kSheetRecord, 0, name);
  EXPECT_STREQ(name, "Sheet1");
  char modify[12] = {};
  uint8_t type = 0;
  // The record was deleted above, so a successful read shows that the reset created it again, with
  // its contents.
  ASSERT_EQ(McsReadListElement("system", "Modify", 12, 1, &type, modify), 0);
  EXPECT_STREQ(modify, "b");
}

TEST_F(GraphTableTest, CheckItemWritable) {
  EXPECT_EQ(CheckItemWritable("main", "none"), 0u);
  EXPECT_TRUE(Boxes().empty());
  ASSERT_EQ(McsCreateList("main", "L", 12, 2, kElementReal), 0);
  EXPECT_EQ(CheckItemWritable("main", "L"), 0u);
  ASSERT_EQ(McsLockItem("main", "L"), 0);
  EXPECT_EQ(CheckItemWritable("main", "L"), 1u);
  // One box in total: neither the missing item nor the unlocked list raised any.
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0], "ERROR!|Locked or Protected");
}

TEST_F(GraphTableTest, GraphWindowAndLowerLayersReachTheStore) {
  // The graph window's hook table answers from the store.
  Store(2, 3125, "2", 0xF986);
  std::string text, second;
  GraphFunctionInfo info;
  // The leading :: selects the graph window's own function over the graphtable one of the same
  // name. It hands back the tokens in a std::string, hence the conversion before the text is
  // compared.
  ASSERT_TRUE(::FindGraphFunctionByNumber(2, &text, &second, &info));
  EXPECT_EQ(info.typeCode, 3125);
  EXPECT_EQ(info.colour, 0xF986);
  EXPECT_EQ(GraphDisplayText(reinterpret_cast<const uint8_t*>(text.c_str())), "2");
  EXPECT_FALSE(::FindGraphFunctionByNumber(3, &text, &second, &info));
  SetGraphSheetIndex(2);
  EXPECT_EQ(GetCurrentGraphSheet(), 2);
  EXPECT_EQ(StoreGraphFunctionText(4, 3123, "x^3", nullptr, 0xF99B, 1), 0);
  // The incomplete expression is refused with 2, and number 0, below the first valid number, with
  // 32.
  EXPECT_EQ(StoreGraphFunctionText(4, 3123, "x^", nullptr, 0xF99B, 1), 2);
  EXPECT_EQ(StoreGraphFunctionText(0, 3123, "x", nullptr, 0, 1), 32);
  EXPECT_EQ(GetGraphFunctionColour(3123, 4), 0xF99B);
  // No frame: the notice changes nothing.
  NotifyGraphFunctionsChanged(1);
}

}  // namespace
}  // namespace graphtest

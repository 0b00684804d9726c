// The 3D Graph application's surfaces in main memory: names, the attribute
// block, the older item form, parametric surfaces with parts missing, the
// reset, the sheet names following the language, and the picture the 3D
// graph window stores and recalls.
#include <gtest/gtest.h>

#include <cstring>

#include "algebra/core/input/text_variables.h"
#include "apps/graphtable/graph3d/graph3d_window.h"
#include "apps/graphtable/graph3d/surface_definitions.h"
#include "apps/graphtable/records/graph_functions.h"
#include "apps/graphtable/records/graph_settings_records.h"
#include "apps/graphtable/records/sheet_names.h"
#include "apps/graphtable/tests/graph_table_fixture.h"
#include "framework/clipboard/qv_bitmap.h"
#include "storage/memory/main_memory.h"
#include "system/application_data.h"

namespace {

using graphtest::GraphTableTest;
using namespace graphtable;

// Surfaces are written to main memory as "system" items and read back through Find3DFunction,
// which reports whether a surface exists and fills in its parts and attribute block. A surface's
// number fixes its sheet, twenty to a sheet, and its default colour, which repeats every five
// numbers. The current sheet index and the sheet name record are shared state, set before the
// calls that depend on them. The last two tests check the drop colours and the key filter instead.
class Surfaces3D : public GraphTableTest {
 protected:
  static void Store(const char* name, const char* text, uint16_t kind, uint8_t selected, uint16_t colour,
                    uint16_t colour2) {
    // A fatal assertion returns only from the function it stands in, so a failed store ends this
    // helper while the calling test goes on.
    SurfaceAttributes a;
    a.kind = kind;
    a.selected = selected;
    a.colour = colour;
    a.colour2 = colour2;
    ASSERT_EQ(Store3DFunctionItem(name, text, a, nullptr), 0) << name;
  }
  static bool Exists(const char* name) {
    return McsFindItem("system", name, nullptr, nullptr, nullptr, nullptr) == kMcsOk;
  }
};

TEST_F(Surfaces3D, NamesByKindAndNumber) {
  char name[16];
  Make3DFunctionName(21, name, kSurfaceKindZ);
  EXPECT_STREQ(name, "z21");
  Make3DFunctionName(100, name, kSurfaceKindParametric);
  EXPECT_STREQ(name, "Xst100");
}

TEST_F(Surfaces3D, NumberTwentyOneIsTheFirstLineOfTheSecondSheetInBlue) {
  SurfaceAttributes a;
  // The find returns false because nothing is stored, yet it still fills the block with the
  // defaults: 21 % 5 = 1 gives 0x633F.
  EXPECT_FALSE(Find3DFunction(21, nullptr, nullptr, nullptr, &a));
  EXPECT_EQ(a.colour, 0x633F);
  EXPECT_EQ(a.colour2, 0);
  EXPECT_EQ(a.selected, 0);
  static constexpr uint16_t kDefaults[5] = {0x0000, 0x633F, 0xF986, 0x0660, 0xF99B};
  for (uint32_t n = 1; n <= 10; ++n) {
    Find3DFunction(n, nullptr, nullptr, nullptr, &a);
    EXPECT_EQ(a.colour, kDefaults[n % 5]) << n;
  }
}

TEST_F(Surfaces3D, AStoredSurfaceIsFoundWithItsBlockAndTokens) {
  // Selected 1 and second colour 0xFFFF differ from the defaults 0 and 0, so reading them back
  // shows that the block came from the item.
  Store("z3", "x+y", kSurfaceKindZ, 1, 0x0660, 0xFFFF);
  const uint8_t* parts[3] = {};
  SurfaceAttributes a;
  ASSERT_TRUE(Find3DFunction(3, &parts[0], &parts[1], &parts[2], &a));
  EXPECT_NE(parts[0], nullptr);
  EXPECT_EQ(parts[1], nullptr);
  EXPECT_EQ(a.kind, kSurfaceKindZ);
  EXPECT_EQ(a.selected, 1);
  EXPECT_EQ(a.colour, 0x0660);
  EXPECT_EQ(a.colour2, 0xFFFF);
  Set3DFunctionSelected(3, kSurfaceKindZ, 0);
  Find3DFunction(3, nullptr, nullptr, nullptr, &a);
  EXPECT_EQ(a.selected, 0);
}

TEST_F(Surfaces3D, AParametricSurfaceWithoutYstIsFoundWithItsSecondPartNull) {
  // The default of number 7 would be 0xF986 (7 % 5 = 2), so the 0xF99B read back comes from a
  // stored item. The parts return in the order X, Y, Z although Zst7 is stored first.
  Store("Zst7", "s*t", kSurfaceKindParametric, 1, 0xF99B, 0x0000);
  Store("Xst7", "s", kSurfaceKindParametric, 1, 0xF99B, 0x0000);
  const uint8_t* parts[3] = {};
  SurfaceAttributes a;
  ASSERT_TRUE(Find3DFunction(7, &parts[0], &parts[1], &parts[2], &a));
  EXPECT_NE(parts[0], nullptr);
  EXPECT_EQ(parts[1], nullptr);
  EXPECT_NE(parts[2], nullptr);
  EXPECT_EQ(a.kind, kSurfaceKindParametric);
  EXPECT_EQ(a.colour, 0xF99B);
  Delete3DFunction(7);
  EXPECT_FALSE(Exists("Xst7"));
  EXPECT_FALSE(Exists("Zst7"));
  Delete3DFunction(7);  // missing items are no error
}

// The notebook draws a 3D strip at once when one of the current 3D sheet's
// twenty surfaces exists, selected or not, of either kind.
TEST_F(Surfaces3D, TheCurrentSheetHasASurfaceWhenOneOfItsTwentyExists) {
  // The index counts from 0, so 1 means surfaces 21 to 40; z20 and z41 lie just outside the two
  // ends.
  SetGraph3DSheetIndex(1);
  EXPECT_FALSE(CurrentSheetHas3DFunction());
  Store("z20", "x*y", kSurfaceKindZ, 1, 0x633F, 0x0000);  // the first sheet's last
  Store("z41", "x*y", kSurfaceKindZ, 1, 0x633F, 0x0000);  // the third sheet's first
  EXPECT_FALSE(CurrentSheetHas3DFunction());
  Store("Zst40", "s*t", kSurfaceKindParametric, 0, 0xF99B, 0x0000);
  EXPECT_TRUE(CurrentSheetHas3DFunction());
  SetGraph3DSheetIndex(2);
  EXPECT_TRUE(CurrentSheetHas3DFunction());
  SetGraph3DSheetIndex(0);
  EXPECT_TRUE(CurrentSheetHas3DFunction());
  Delete3DFunction(20);
  EXPECT_FALSE(CurrentSheetHas3DFunction());
}

TEST_F(Surfaces3D, AnItemOfTheOlderFormShowsTheDefaultColourAndBlackLines) {
  Store("z2", "x", kSurfaceKindZ, 1, 0x0660, 0xFFFF);
  uint8_t* data = nullptr;
  ASSERT_EQ(McsFindItem("system", "z2", nullptr, nullptr, &data, nullptr), kMcsOk);
  const uint32_t older = 3;
  // The pointer leads into the stored item, so this write changes the item itself. With 3 at
  // offset 8 the stored colours are passed over and 2 % 5 = 2 gives 0xF986, while the selected
  // flag still comes from the item.
  std::memcpy(data + 8, &older, 4);
  SurfaceAttributes a;
  ASSERT_TRUE(Find3DFunction(2, nullptr, nullptr, nullptr, &a));
  EXPECT_EQ(a.colour, 0xF986);
  EXPECT_EQ(a.colour2, 0);
  EXPECT_EQ(a.selected, 1);
}

TEST_F(Surfaces3D, AFailingTextStoredWithTheOldKeptLeavesTheOldDefinition) {
  Store("z4", "x", kSurfaceKindZ, 1, 0x633F, 0);
  SurfaceAttributes a;
  a.kind = kSurfaceKindZ;
  EXPECT_NE(Store3DFunctionItemKeeping("z4", "x+)", a, nullptr), 0);
  const uint8_t* first = nullptr;
  ASSERT_TRUE(Find3DFunction(4, &first, nullptr, nullptr, &a));
  EXPECT_EQ(a.selected, 1);
  // The editor's EXE replaces on purpose: the old item is gone.
  EXPECT_NE(Store3DFunctionItem("z4", "x+)", a, nullptr), 0);
  EXPECT_FALSE(Exists("z4"));
}

TEST_F(Surfaces3D, TheGraphResetDeletesTheSurfacesAndWritesTheDefaultNames) {
  Store("z1", "x", kSurfaceKindZ, 1, 0x633F, 0);
  Store("Xst100", "s", kSurfaceKindParametric, 1, 0x633F, 0);
  WriteSheetElement(kSheet3DRecord, 1, "Mine");
  SetGraph3DSheetIndex(3);
  // The registration outlasts the reset call, so it is cleared at the end to keep it from reaching
  // later tests.
  shell::RegisterApplicationDataReset("Graph", Reset3DGraphData);
  ASSERT_EQ(shell::ResetApplicationData("Graph"), 0);
  EXPECT_FALSE(Exists("z1"));
  EXPECT_FALSE(Exists("Xst100"));
  char name[kSheetNameSize];
  ReadSheetElement(kSheet3DRecord, 1, name);
  EXPECT_STREQ(name, "Sheet2");
  EXPECT_EQ(GetGraph3DSheetIndex(), 0);
  shell::ClearApplicationDataResets();
}

TEST_F(Surfaces3D, DefaultSheetNamesFollowAnOldBaseWordTypedOnesStay) {
  ASSERT_EQ(ResetSheetNames(kSheet3DRecord), 0);
  WriteSheetElement(kSheet3DRecord, 0, "Blatt1");
  WriteSheetElement(kSheet3DRecord, 1, "Mine");
  WriteSheetElement(kSheet3DRecord, kSheetBaseWordIndex, "Blatt");
  // The argument is the old base word: "Blatt1" is that word plus its sheet number and becomes
  // "Sheet1", while "Mine" does not match and stays.
  ReplaceDefaultSheetNames(QVString("Blatt"));
  char name[kSheetNameSize];
  ReadSheetElement(kSheet3DRecord, 0, name);
  EXPECT_STREQ(name, "Sheet1");
  ReadSheetElement(kSheet3DRecord, 1, name);
  EXPECT_STREQ(name, "Mine");
}

TEST_F(Surfaces3D, DroppedDefinitionsTakeTheFiveColoursInTurn) {
  DDDGraphWindow window(PegRect::Make(0, 0, 319, 470), nullptr);
  const uint16_t expected[6] = {0x633F, 0xF986, 0x0660, 0xF99B, 0x0000, 0x633F};
  for (uint16_t colour : expected) {
    EXPECT_EQ(window.NextDropColourValue(), colour);
    window.NextDropColour();
  }
}

TEST_F(Surfaces3D, IsValueInputKeyLeavesOutTheControlAndCursorKeys) {
  // The two lists meet at the edges of the accepted ranges: 616 is refused and 617 taken, 649
  // taken and 650 refused, 661 refused and 662 taken. The equals sign, 61, is refused too.
  for (uint16_t key : {0, 8, 9, 13, 27, 61, 600, 606, 616, 650, 661}) EXPECT_FALSE(IsValueInputKey(key)) << key;
  for (uint16_t key : {49, 45, 120, 617, 649, 662}) EXPECT_TRUE(IsValueInputKey(key)) << key;
}

}  // namespace

// The Action menu's clicks typed into the focused math window: the text of
// each kind of item at the caret, the types taken and passed on, a focus
// that is not a math window, and the shape of the generated menu.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "matheditor/action_menu_commands.h"
#include "matheditor/math_window.h"
#include "matheditor/tests/math_editor_fixture.h"

namespace {

using mathedit::EditorRun;

constexpr uint16_t ClickOf(uint16_t id) { return static_cast<uint16_t>(128 + 16 * id + 8); }

// Items typed after "x+" with the caret at the end.
TEST(ActionMenuCommands, EachKindOfItemTypesItsText) {
  const struct {
    uint16_t id;
    const char* typed;
  } cases[] = {
      {317, "simplify("},      {401, " and "},          {400, " or "},  {399, " xor "},
      {424, "Define "},        {413, "Clear_a_z "},     {426, "DelVar "}, {425, "DispStat"},
      {398, "not("},           {333, "\xEE\x53("},      {359, "\xEE\x78list("}, {356, "Q\xEC\xF1("},
      {478, "compToRect("},    {301, "toDMS("},
  };
  for (const auto& c : cases) {
    EditorRun e;
    e.Type("x+");
    EXPECT_TRUE(InsertActionMenuCommand(e.window, ClickOf(c.id))) << c.id;
    EXPECT_EQ(e.Text(), std::string("x+") + c.typed) << c.id;
    // One undo takes the whole insertion back.
    e.window->Undo();
    EXPECT_EQ(e.Text(), "x+") << c.id;
  }
}

TEST(ActionMenuCommands, TheTextGoesToTheCaret) {
  EditorRun e;
  e.Type("ab");
  e.Key(kMathKeyLeft);
  ASSERT_TRUE(InsertActionMenuCommand(e.window, ClickOf(316)));
  EXPECT_EQ(e.Text(), "aexpand(b");
}

TEST(ActionMenuCommands, TypesOutsideTheClicksArePassedOn) {
  EditorRun e;
  for (uint16_t type : {uint16_t{4935}, uint16_t{7801}, uint16_t{4920}, uint16_t{7816},
                        // Signal 9 of the object with id 350, inside the range.
                        uint16_t{128 + 16 * 350 + 9}, uint16_t{128 + 16 * 350 + 7}, uint16_t{0}, uint16_t{65535}}) {
    EXPECT_FALSE(InsertActionMenuCommand(e.window, type)) << type;
  }
  EXPECT_EQ(e.Text(), "");
  // The first and the last click of the range are taken: no item has id
  // 300 or 479, so nothing is typed.
  EXPECT_TRUE(InsertActionMenuCommand(e.window, 4936));
  EXPECT_TRUE(InsertActionMenuCommand(e.window, 7800));
  EXPECT_EQ(e.Text(), "");
}

TEST(ActionMenuCommands, AClickWithoutAMathFocusIsSwallowed) {
  EditorRun e;
  EXPECT_TRUE(InsertActionMenuCommand(e.parent, ClickOf(317)));
  EXPECT_TRUE(InsertActionMenuCommand(nullptr, ClickOf(317)));
  EXPECT_EQ(e.Text(), "");
}

TEST(ActionMenuCommands, AReadOnlyWindowTakesTheClickAndStaysAsItWas) {
  EditorRun e;
  e.Type("7");
  e.window->SetReadOnly(true);
  EXPECT_TRUE(InsertActionMenuCommand(e.window, ClickOf(317)));
  EXPECT_EQ(e.Text(), "7");
}

// Counts items, separators and sub-menus of a table and its sub-menus.
void WalkActionMenu(const PegMenuDescription* table, int& items, int& separators, int& menus, std::set<uint16_t>& ids) {
  for (const PegMenuDescription* e = table; !IsMenuTableEnd(*e); ++e) {
    if (e->submenu != nullptr) {
      ++menus;
      EXPECT_EQ(e->id, 0);
      EXPECT_GT(e->catalogue_id, 0);
      WalkActionMenu(e->submenu, items, separators, menus, ids);
    } else if (e->style == kMenuSeparator) {
      ++separators;
    } else {
      ++items;
      ids.insert(e->id);
    }
  }
}

TEST(ActionMenuCommands, TheMenuHoldsTwelveSubmenusOf189Items) {
  const PegMenuDescription* menu = ActionMenuDescription();
  int top = 0;
  for (const PegMenuDescription* e = menu; !IsMenuTableEnd(*e); ++e) {
    EXPECT_NE(e->submenu, nullptr);
    ++top;
  }
  EXPECT_EQ(top, 12);
  int items = 0, separators = 0, menus = 0;
  std::set<uint16_t> ids;
  WalkActionMenu(menu, items, separators, menus, ids);
  EXPECT_EQ(items, 189);
  EXPECT_EQ(ids.size(), 177u);
  EXPECT_EQ(ids.count(2401), 1u);
  EXPECT_EQ(*ids.begin(), 301);
  // Every item in the range is found from its click (no window: nothing typed).
  for (uint16_t id : ids) {
    if (id < 479) {
      EXPECT_TRUE(InsertMenuCommand(nullptr, menu, ClickOf(id))) << id;
    }
  }
  EXPECT_FALSE(InsertMenuCommand(nullptr, menu, ClickOf(419)));
  EXPECT_FALSE(InsertMenuCommand(nullptr, menu, ClickOf(420)));
}

}  // namespace

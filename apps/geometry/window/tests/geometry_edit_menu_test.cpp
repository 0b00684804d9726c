// The Edit menu's enabling rules: the selected objects counted by class
// over a drawing, and the items a table of counts enables.
#include <gtest/gtest.h>

#include "apps/geometry/document/geometry_document.h"
#include "apps/geometry/window/commands/geometry_edit_menu.h"
#include "geometry/objects/gobject.h"
#include "system/install_shell.h"
#include "system/kernel_start.h"
#include "testing/bcd_literals.h"

namespace {

using geomapp::EditMenuCounts;
using geomapp::EditMenuStates;
using qvtest::Num;

// Checks the Edit menu in two steps: turning counts into enabled items, which needs no drawing,
// and taking those counts from a real drawing. In the table, hide needs at least one selected
// object, while pin, number format and names are on when their own count equals the selected
// count. That is why nothing selected, 0 against 0, enables all three. Order is off when there are
// only polygons or hidden objects, and undo is off during an animation.
TEST(EditMenuRules, TheItemsEachSelectionEnables) {
  struct Case {
    const char* what;
    EditMenuCounts counts;  // pinnable, formattable, named, selected, all, only polygons or hidden
    bool hasSelection, animating;
    EditMenuStates states;  // hide, pin, number format, names, order, undo
  } const cases[] = {
      {"nothing selected: the commands apply to every object", {0, 0, 0, 0, 3, false}, false, false,
       {false, true, true, true, true, true}},
      {"a point", {0, 0, 1, 1, 3, false}, true, false, {true, false, false, true, true, true}},
      {"a measurement", {1, 1, 0, 1, 3, false}, true, false, {true, true, true, false, true, true}},
      {"a pinned text and a point, no selection object", {0, 0, 1, 2, 3, false}, false, false,
       {true, false, false, false, true, true}},
      {"two expressions, no selection object", {2, 2, 0, 2, 3, false}, false, false,
       {true, true, true, false, true, true}},
      {"a selection object with nothing marked", {0, 0, 0, 0, 3, false}, true, false,
       {false, true, true, true, true, true}},
      {"only polygons or hidden objects", {0, 0, 1, 1, 2, true}, true, false, {true, false, false, true, false, true}},
      {"an empty drawing", {0, 0, 0, 0, 0, true}, false, false, {false, true, true, true, false, true}},
      {"an animation running", {0, 0, 1, 1, 3, false}, true, true, {true, false, false, true, true, false}},
  };
  for (const Case& c : cases) {
    const EditMenuStates s = geomapp::EditMenuStatesOf(c.counts, c.hasSelection, c.animating);
    EXPECT_EQ(s.hide, c.states.hide) << c.what;
    EXPECT_EQ(s.pin, c.states.pin) << c.what;
    EXPECT_EQ(s.numberFormat, c.states.numberFormat) << c.what;
    EXPECT_EQ(s.names, c.states.names) << c.what;
    EXPECT_EQ(s.order, c.states.order) << c.what;
    EXPECT_EQ(s.undo, c.states.undo) << c.what;
  }
}

TEST(EditMenuRules, TheSelectedObjectsAreCountedByClass) {
  // The shell is installed before the kernel starts, and both come before the expression "2+3" is
  // made.
  shell::InstallSystemShell();
  // The expression's formula is read by the algebra kernel.
  shell::StartAlgebraKernel();
  geomapp::GeometryDocument d;
  d.SetGridMode(2);
  // Making the segment also adds its two end points to the drawing. They count towards all but are
  // not marked below.
  gobject* segment = d.MakeSegmentBetween({Num("0"), Num("0")}, {Num("2"), Num("1")}, Num("0.1875"), Num("0.015625"));
  gobject* text = d.MakeTextAnnotation("Hi", {Num("1"), Num("3")});
  gobject* expression = d.MakeExpression("2+3", {Num("1"), Num("4")});
  ASSERT_NE(segment, nullptr);
  ASSERT_NE(text, nullptr);
  ASSERT_NE(expression, nullptr);
  // Any marks left by making the objects are cleared, so that exactly the three marked next are
  // counted as selected.
  d.DeselectAllMarks();
  for (gobject* o : {segment, text, expression}) o->displayFlags |= gdisplay::kMarked;
  const EditMenuCounts c = geomapp::CountEditMenuObjects(d);
  // The segment and its two points, the text, the expression.
  EXPECT_EQ(c.all, 5u);
  EXPECT_EQ(c.selected, 3u);
  // Text and expression can be pinned, the expression alone has a number format, and the segment
  // alone counts as named. With 2 pinnable out of 3 selected, the table's rule would leave pin
  // disabled.
  EXPECT_EQ(c.pinnable, 2u);
  EXPECT_EQ(c.formattable, 1u);
  EXPECT_EQ(c.named, 1u);
  EXPECT_FALSE(c.onlyPolygonsOrHidden);
}

}  // namespace

// The drawing as data: a new document's defaults, the thickness steps, the
// axes the view shows, the undo point of the style, the setup's Geometry
// Format fields given back, and the colour cycle of images.
#include "apps/geometry/document/geometry_document.h"

#include <gtest/gtest.h>

#include "geometry/objects/gpoint.h"
#include "system/install_shell.h"
#include "system/setup_flags.h"
#include "testing/bcd_literals.h"

namespace {

using geomapp::GeometryDocument;
using geomapp::GeometryStyle;
using qvtest::Num;
using qvtest::Text;

// The tests build their own drawings; the fixture supplies the shell and the packing and unpacking
// of the thickness bits in displayFlags.
class Document : public ::testing::Test {
 protected:
  void SetUp() override { shell::InstallSystemShell(); }
  gpoint* AddPoint(GeometryDocument& d, uint16_t thickness) {
    gpoint* p = d.MakePointAt(OBCDPoint{Num("1"), Num("2")});
    // Clears the old thickness before setting the new one and keeps the other flags. The value is
    // not limited here, so a test can store one above the normal range.
    p->displayFlags = static_cast<uint16_t>((p->displayFlags & ~gdisplay::kPenMask) | (thickness << gdisplay::kPenShift));
    d.engine.AddObject(p);
    return p;
  }
  static uint16_t Thickness(const gobject* o) { return (o->displayFlags & gdisplay::kPenMask) >> gdisplay::kPenShift; }
};

TEST_F(Document, ANewDrawingsDefaults) {
  GeometryDocument d;
  EXPECT_EQ(d.TypeId(), 206u);
  EXPECT_EQ(d.Version(), 12);
  EXPECT_EQ(Text(d.viewRect.xmin) + " " + Text(d.viewRect.xmax) + " " + Text(d.viewRect.ymin) + " " +
                Text(d.viewRect.ymax),
            "-5E+0 5E+0 -5E+0 5E+0");
  EXPECT_EQ(Text(d.gridStep), "1E+0");
  // The last checks of this test follow from this style: a point made by the drawing takes over
  // its colour 0, thickness 1 and fill 254.
  EXPECT_EQ(d.currentStyle, (GeometryStyle{0, 1, 0, 254, 1}));
  EXPECT_EQ(d.selectorMask, 511u);
  EXPECT_EQ(d.newFormatKind, -1);
  EXPECT_EQ(d.savedFormatValid, 1);
  EXPECT_EQ(d.engine.GetNameGenerator(), &d.nameGenerator);
  EXPECT_EQ(d.animationList.playMode, geomapp::GeometryAnimationList::kBackAndForth);
  gpoint* p = d.MakePointAt(OBCDPoint{Num("1"), Num("2")});
  // The point is never added to the engine, so this reference holds it for the rest of the test.
  QVLinkableRef hold(p);
  EXPECT_EQ(p->attrA, 0);
  EXPECT_EQ(p->attrC, 254);
  EXPECT_EQ(Thickness(p), 1);
}

TEST_F(Document, ThicknessStepsStayWithinOneToFour) {
  GeometryDocument d;
  gpoint* p = AddPoint(d, 1);
  // Starts above the upper limit on purpose, to show that a step brings such a value back into
  // range.
  gpoint* q = AddPoint(d, 5);
  // One step changes the thickness by 2 and then clamps it to 1 to 4. The first point goes 1, 3, 4
  // on the way up and 2, 1 on the way down; the second goes from 5 straight to 4.
  d.StepThickness(1, true);
  EXPECT_EQ(Thickness(p), 3);
  EXPECT_EQ(Thickness(q), 4);
  d.StepThickness(1, true);
  EXPECT_EQ(Thickness(p), 4);
  d.StepThickness(-1, true);
  EXPECT_EQ(Thickness(p), 2);
  d.StepThickness(-1, true);
  EXPECT_EQ(Thickness(p), 1);
  // Only the selected ones without includeUnselected.
  q->displayFlags |= gdisplay::kMarked;
  d.StepThickness(-1, false);
  EXPECT_EQ(Thickness(p), 1);
  EXPECT_EQ(Thickness(q), 1);
  EXPECT_EQ(d.CountSelected(), 1u);
  // The one selected object is a point, so the count without points is 0.
  EXPECT_EQ(d.CountSelectedExceptPoints(), 0u);
}

TEST_F(Document, TheAxesTheViewShows) {
  GeometryDocument d;
  // Axes mode 2 is the one whose result varies with the grid here: grid modes 1, 2 and 3 give 3, 2
  // and 4.
  const struct {
    uint32_t axes, grid, shown;
  } cases[] = {{0, 1, 0}, {1, 3, 1}, {2, 2, 2}, {2, 1, 3}, {2, 3, 4}, {4, 2, 2}};
  for (const auto& c : cases) {
    d.axesMode = c.axes;
    d.SetGridMode(c.grid);
    EXPECT_EQ(d.ViewAxesSetting(), c.shown) << c.axes << " " << c.grid;
    // The grid is on for the odd modes 1 and 3 and off for mode 2.
    EXPECT_EQ(d.gridOn, c.grid & 1);
  }
}

TEST_F(Document, UndoSwapsTheStyleBackAndForth) {
  GeometryDocument d;
  d.SaveUndoPoint();
  d.currentStyle.colour = 2047;
  // The swap exchanges the current style with the saved one, so a second call works as a redo and
  // brings 2047 back.
  d.SwapUndo();
  EXPECT_EQ(d.currentStyle.colour, 0);
  d.SwapUndo();
  EXPECT_EQ(d.currentStyle.colour, 2047);
}

TEST_F(Document, LeavingGivesTheSetupItsFormatBack) {
  // Fields 1 and 5 get values of their own, 3 and 2, so that they can be told apart from the rest
  // when the drawing loads them below.
  for (int32_t field = 0; field < 6; ++field) shell::SetColorSetting(field, field == 1 ? 3 : field == 5 ? 2 : 1);
  int32_t before[6];
  // Read before the drawing writes its own format to the setup, as these are the values that must
  // return.
  for (int32_t field = 0; field < 6; ++field) before[field] = shell::GetColorSetting(field);
  GeometryDocument d;
  d.SetGridMode(3);
  d.axesMode = 2;
  d.measureAngle = 3;
  d.functionAngle = 2;
  d.numberFormat = 5;
  d.lengthUnit = 4;
  d.StoreFormatToSetup();
  EXPECT_EQ(shell::GetColorSetting(5), 3);
  EXPECT_EQ(shell::GetColorSetting(2), 3);
  EXPECT_EQ(shell::GetColorSetting(1), 4);
  d.RestoreSetupFormat();
  for (int32_t field = 0; field < 6; ++field) EXPECT_EQ(shell::GetColorSetting(field), before[field]) << field;
  // The drawing's settings come from the setup.
  d.LoadFormatFromSetup();
  // Field 5 supplies the grid mode and field 1 the length unit. The restored 2 and 3 replace the
  // drawing's 3 and 4.
  EXPECT_EQ(d.gridMode, 2u);
  EXPECT_EQ(d.lengthUnit, 3u);
}

TEST(DocumentColours, ImagesCycleTheirColours) {
  // The closing 0 repeats the start, so comparing each entry with its successor also checks the
  // wrap from 63899 to 0.
  const uint16_t cycle[] = {0, 1632, 25407, 2047, 63878, 65504, 63899, 0};
  for (size_t i = 0; i + 1 < std::size(cycle); ++i) EXPECT_EQ(geomapp::NextCycleColour(cycle[i]), cycle[i + 1]);
  // 254 and 255 stay as they are, while a colour outside the cycle, such as 1234, restarts it at
  // 0.
  EXPECT_EQ(geomapp::NextCycleColour(254), 254);
  EXPECT_EQ(geomapp::NextCycleColour(255), 255);
  EXPECT_EQ(geomapp::NextCycleColour(1234), 0);
}

TEST_F(Document, SelectionFormatsAndFills) {
  GeometryDocument d;
  gpoint* p = AddPoint(d, 1);
  p->displayFlags |= gdisplay::kMarked;
  EXPECT_EQ(d.ToggleFilled(), 1u);
  EXPECT_NE(p->optionFlags & goption::kStored3, 0);
  // Hiding acts on the marked point, and ShowAll brings it back.
  d.SetVisibility(false);
  EXPECT_FALSE(p->IsShown());
  d.ShowAll();
  EXPECT_TRUE(p->IsShown());
  d.SetNamesShown(true, false);
  EXPECT_NE(p->displayFlags & gdisplay::kLabel, 0);
  int32_t format = 0;
  int32_t digits = 0;
  bool same = false;
  // The selection holds just a point, which has no number format: the query reports 0 and setting
  // one returns false.
  EXPECT_EQ(d.CommonSelectionNumberFormat(&format, &digits, &same, true), 0u);
  EXPECT_FALSE(d.SetSelectionNumberFormat(1, 2, true));
  d.SelectAll(true);
  ASSERT_NE(d.selection.Get(), nullptr);
  EXPECT_EQ(d.selection.Get()->GetKind(), 7u);
  d.SelectAll(false);
  // Deselecting everything leaves no selection object at all, so callers must expect null here.
  EXPECT_EQ(d.selection.Get(), nullptr);
}

}  // namespace

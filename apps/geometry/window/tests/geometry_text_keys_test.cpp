// The keys over measurement values while an expression is typed into the
// measurement box: one over each shown measurement's and expression's text
// typing its reference, two over a point value typing its x and its y; none
// over the objects being edited; placed again when the drawing's range
// changes, and gone with the text-key kind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/geometry/document/geometry_document.h"
#include "apps/geometry/window/measurement/geometry_measurement_box.h"
#include "apps/geometry/window/measurement/geometry_measurement_keys.h"
#include "apps/geometry/window/geometry_module_window.h"
#include "apps/geometry/window/tests/geometry_framed_window_fixture.h"
#include "framework/controls/qv_drop_down_button.h"
#include "framework/controls/qv_tabbed_window.h"
#include "geometry/objects/gannotation.h"
#include "geometry/objects/gobject.h"
#include "geometry/objects/gpoint.h"
#include "geometry/selection/code_button.h"
#include "plot/framework/geom_window.h"
#include "plot/framework/tz_world_window.h"
#include "testing/bcd_literals.h"

namespace geomapp {
namespace {

using qvtest::Num;

class TextKeys : public geomtest::FramedGeometryWindow {
 protected:
  // A measurement of the code over the objects, unselected once made.
  gobject* Measure(std::vector<gobject*> objects, uint16_t code) {
    GeometryDocument& d = *window->Drawing();
    d.DeselectAllMarks();
    for (gobject* o : objects) o->displayFlags |= gdisplay::kMarked;
    d.RebuildSelection();
    EXPECT_TRUE(window->measurement.AddMeasurementToDrawing(code, false, window->FindFreeTextPosition()));
    gobject* made = nullptr;
    gob_iterator it;
    for (gobject* o = d.Objects().First(it); o != nullptr; o = d.Objects().Next(it)) made = o;
    return made;
  }
  void ShowTextKeyKind() {
    // The kind button is on the toolbar's second panel (brought up first,
    // with what the window does when it comes up).
    static_cast<QVTabbedWindow*>(window->Toolbar())->ShowSecondPanel();
    run.Flush();
    static const uint16_t codes[] = {2068, 0};
    QVDropDownButton* button = geomsel::CreateCodeButtonFor(codes, false);
    button->SelectItem(0);
    window->measurement.SetMeasurementKindButton(button);
  }
  std::vector<std::string> KeyTexts() const {
    std::vector<std::string> texts;
    for (GMTextKey* key : window->measurement.textKeys) texts.emplace_back(key->GetInsertText());
    return texts;
  }
  PegRect ScreenBoxOf(gobject* text) {
    const QVRect r = window->DrawingWindow()->World()->WorldRectToScreen(static_cast<gannotation*>(text)->textBox);
    return PegRect::Make(r.left, r.top, r.right, r.bottom);
  }
};

TEST_F(TextKeys, EachShownValueGetsKeysThatTypeItsReference) {
  GeometryDocument& d = *window->Drawing();
  ASSERT_NE(window->measurement.Box(), nullptr);
  gobject* segment = d.MakeSegmentBetween({Num("0"), Num("0")}, {Num("3"), Num("4")}, Num("0.1875"), Num("0.015625"));
  ASSERT_NE(segment, nullptr);
  gobject* length = Measure({segment}, 2070);
  gpoint* a = d.CreateNamedPoint({Num("-2"), Num("1")}, true);
  gobject* coordinates = Measure({a}, 2063);
  d.DeselectAllMarks();
  d.RebuildSelection();
  window->RefreshView();
  EXPECT_EQ(std::string(length->GetNameString().Text()), "1");
  EXPECT_EQ(std::string(coordinates->GetNameString().Text()), "2");

  ShowTextKeyKind();
  ASSERT_TRUE(window->measurement.IsTextKeyKindShown());
  EXPECT_EQ(KeyTexts(), (std::vector<std::string>{"@1", "@2X", "@2Y"}));
  // Over the texts as drawn: a point value's two keys share its box.
  const PegRect lengthBox = ScreenBoxOf(length);
  EXPECT_EQ(window->measurement.textKeys[0]->outer, lengthBox);
  const PegRect pointBox = ScreenBoxOf(coordinates);
  EXPECT_EQ(window->measurement.textKeys[1]->outer.left, pointBox.left);
  EXPECT_EQ(window->measurement.textKeys[2]->outer.right, pointBox.right);
  EXPECT_EQ(window->measurement.textKeys[1]->outer.right + 1, window->measurement.textKeys[2]->outer.left);
  EXPECT_EQ(std::string(window->measurement.textKeys[1]->GetLabel()), "-2");
  EXPECT_EQ(std::string(window->measurement.textKeys[2]->GetLabel()), "1");
  EXPECT_EQ(window->measurement.textKeys[0]->parent, window->DrawingWindow());

  // A key types its reference into the box, which takes the focus.
  window->measurement.textKeys[1]->SendSignal(0);
  run.Flush();
  EXPECT_EQ(run.manager().GetFocus(), window->measurement.measurementBox);
  EXPECT_EQ(std::string(window->measurement.MeasurementBoxText().Text()), "@2X");

  // The same range keeps the keys; a zoom places them again over the texts
  // as drawn in the new range.
  const GMTextKey* first = window->measurement.textKeys[0];
  window->measurement.RefreshTextKeys();
  EXPECT_EQ(window->measurement.textKeys[0], first);
  window->viewCommands.ZoomOut();
  run.Flush();
  ASSERT_EQ(window->measurement.textKeys.size(), 3u);
  EXPECT_EQ(window->measurement.textKeys[0]->outer, ScreenBoxOf(length));
  EXPECT_NE(window->measurement.textKeys[0]->outer, lengthBox);

  // The objects being edited carry none; another kind takes them all away.
  length->displayFlags |= gdisplay::kMarked;
  window->measurement.CreateTextKeys();
  EXPECT_EQ(KeyTexts(), (std::vector<std::string>{"@2X", "@2Y"}));
  window->measurement.SetMeasurementKindButton(nullptr);
  EXPECT_TRUE(window->measurement.textKeys.empty());
}

}  // namespace
}  // namespace geomapp

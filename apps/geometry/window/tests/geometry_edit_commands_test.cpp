// The Geometry window's Edit and File commands on a window of its own: the
// style dialog over the selection or over every shown object, names shown
// for all, New and Clear All with the view, the slider records Clear All
// deletes, the Save path checks and the Open memory warnings.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "algebra/core/entries/program/program_services.h"
#include "apps/geometry/document/geometry_document.h"
#include "apps/geometry/window/geometry_module_window.h"
#include "apps/geometry/window/dialogs/geometry_style_collection.h"
#include "apps/geometry/window/dialogs/geometry_style_values.h"
#include "geometry/objects/gcircle.h"
#include "geometry/objects/ggraph.h"
#include "geometry/objects/gline.h"
#include "geometry/objects/gmeasurement.h"
#include "geometry/objects/gob_list.h"
#include "geometry/objects/gobject.h"
#include "geometry/objects/type_codes.h"
#include "geometry/objects/gpoint.h"
#include "guikit/core/peg_message.h"
#include "numbers/engine/host_double.h"
#include "numbers/obcd_values.h"
#include "plot/framework/geom_window.h"
#include "plot/framework/tz_world_window.h"
#include "plot/sliders/slider_records.h"
#include "storage/memory/local_levels.h"
#include "storage/memory/main_memory.h"
#include "system/install_shell.h"
#include "system/kernel_start.h"
#include "system/setup_flags.h"
#include "testing/bcd_literals.h"
#include "testing/kit_fixture.h"

namespace geomapp {
namespace {

using qvtest::Num;

// Sends menu command ids to a Geometry window and then reads the drawing's objects, selection and
// view to see what each command did. The window's style and colour dialogs are overridden, so a
// command runs to its end inside one call and the test can see both what the dialog was offered
// and what was done with its answer. Objects are selected by setting the marked flag, and
// RebuildSelection then derives the selection object from the marks. Tests of the style values,
// the path check and the memory warning call their functions directly, without a window.
constexpr uint16_t kRed = 0xF800;
constexpr uint16_t kBlue = 0x001F;
constexpr uint16_t kGreen = 0x07E0;

// A window whose style dialogs record what they were opened with and
// answer as told.
class StyleAnsweringWindow : public GeometryModuleWindow {
 public:
  using GeometryModuleWindow::GeometryModuleWindow;
  // Both dialogs go through Answer. The colour dialog is given no level, so it is recorded as 1,
  // the level CollectStyle reports for points alone.
  uint32_t StyleDialog(GeometryStyle* style, uint32_t level, bool) override { return Answer(style, level); }
  uint32_t ColorDialog(GeometryStyle* style) override { return Answer(style, 1); }
  // The style is copied before it is changed, so asked holds what the dialog opened with and not
  // what it answered. On any answer but OK the caller's style is left as it came.
  uint32_t Answer(GeometryStyle* style, uint32_t level) {
    levels.push_back(level);
    asked = *style;
    selectedWhileOpen = Drawing()->CountSelected();
    if (answer == kButtonOk) {
      // The colour has no "leave it" value: each OK answer writes newColour, so a test that is
      // only after a fill or a thickness also turns its objects green.
      style->colour = newColour;
      if (newThickness >= 0) style->thickness = static_cast<uint16_t>(newThickness);
      if (newFill >= 0) style->fill = static_cast<uint16_t>(newFill);
    }
    return answer;
  }
  uint32_t answer = kButtonOk;
  uint16_t newColour = kGreen;
  // The line row's answer (a line style) and the fill's; -1 leaves them.
  int32_t newThickness = -1;
  int32_t newFill = -1;
  std::vector<uint32_t> levels;
  GeometryStyle asked;
  uint32_t selectedWhileOpen = 0;
};

class EditCommands : public ::testing::Test {
 protected:
  // The arena is set up before the folders that live in it, and the defaults are reset before the
  // window is built, so no test sees what an earlier one stored or set. The folder index is an
  // output nobody here needs.
  void SetUp() override {
    McsInitArena();
    uint8_t index = 0;
    McsCreateFolder("main", &index);
    McsCreateFolder("system", &index);
    shell::ResetSetupDefaults();
    window = new StyleAnsweringWindow(PegRect::Make(0, 0, 319, 400), nullptr, false);
    run.manager().AddChild(window, false);
  }
  // The manager lets go of the window before it is deleted, so it never holds a pointer to freed
  // memory.
  void TearDown() override {
    run.manager().RemoveChild(window);
    delete window;
  }
  // The message goes straight to the window's handler, not through a queue, so the command has
  // finished when Click returns.
  void Click(uint16_t id) { window->HandleMessage(PegMessage(PegSignalType(id, kSignalClicked), window)); }
  GeometryDocument& D() { return *window->Drawing(); }
  gpoint* Point(const char* x, const char* y) { return D().CreateNamedPoint({Num(x), Num(y)}, true); }
  // The colour is set before the object joins the engine, and Solve runs afterwards so that the
  // object is worked out when a test uses it.
  gobject* Add(gobject* o, uint16_t colour) {
    o->attrA = colour;
    D().engine.AddObject(o);
    D().engine.Solve();
    return o;
  }
  // This sets the mark alone. Code that reads D().selection needs a RebuildSelection after it; the
  // style command also works from bare marks, as the graph test shows.
  static void Select(gobject* o) { o->displayFlags |= gdisplay::kMarked; }
  // Returned by value, so a view kept from before a command does not follow the window's later
  // changes.
  OBCDRect View() { return window->DrawingWindow()->World()->worldRect; }

  qvtest::KitRun run;
  StyleAnsweringWindow* window = nullptr;
};

// The circle can take a fill, which is what raises the level to 5. The two colours differ, so the
// dialog gets kStyleMixed instead of either one.
TEST_F(EditCommands, StyleOverARedCircleAndABlueSegmentOpensAtLevelFiveWithTheColourMixed) {
  gobject* circle = Add(D().MakeCircle(Point("0", "0"), Point("1", "0")), kRed);
  gobject* segment = Add(D().MakeSegment(Point("2", "0"), Point("3", "1")), kBlue);
  Select(circle);
  Select(segment);
  D().RebuildSelection();
  window->answer = kButtonCancel;
  Click(2138);
  ASSERT_EQ(window->levels, std::vector<uint32_t>{5});
  EXPECT_EQ(window->asked.colour, kStyleMixed);
  // Cancelled: nothing changes, the two stay selected.
  EXPECT_EQ(circle->attrA, kRed);
  EXPECT_EQ(segment->attrA, kBlue);
  EXPECT_EQ(D().CountSelected(), 2u);
}

TEST_F(EditCommands, StyleWithNothingSelectedTakesEveryShownObjectAndLeavesNoneSelected) {
  gpoint* a = Point("0", "0");
  gobject* segment = Add(D().MakeSegment(a, Point("3", "1")), kBlue);
  gpoint* hidden = Point("5", "5");
  hidden->displayFlags &= static_cast<uint16_t>(~gdisplay::kShown);
  // The point's colour is read rather than assumed, so the check below holds whatever colour a new
  // point is given.
  const uint16_t hiddenColour = hidden->attrA;
  // With no marks set the command takes the segment and its two end points, but passes over the
  // point whose shown bit was cleared.
  Click(2138);
  ASSERT_EQ(window->levels.size(), 1u);
  // The objects selected for the command are not shown selected meanwhile.
  EXPECT_EQ(window->selectedWhileOpen, 0u);
  EXPECT_EQ(segment->attrA, kGreen);
  EXPECT_EQ(a->attrA, kGreen);
  EXPECT_EQ(hidden->attrA, hiddenColour);
  EXPECT_EQ(D().CountSelected(), 0u);
  // Undo gives the colours back.
  window->Undo();
  EXPECT_EQ(segment->attrA, kBlue);
}

TEST_F(EditCommands, StyleOverAGraphAndAPointTakesTheColourToo) {
  // A graph keeps its own colour (level 2 alone); with a point beside it
  // the colour takes part and the dialog opens at level 3.
  shell::InstallSystemShell();
  shell::StartAlgebraKernel();
  gobject* graph = Add(new gfunction("x^2"), kRed);
  gpoint* p = Point("1", "5");
  Select(graph);
  window->answer = kButtonCancel;
  Click(2138);
  // Marking the graph again only sets a bit, so it does no harm if the cancelled command left the
  // mark in place.
  Select(graph);
  Select(p);
  D().RebuildSelection();
  Click(2138);
  EXPECT_EQ(window->levels, (std::vector<uint32_t>{2, 3}));
}

TEST(StyleValues, TheDialogOffersOnlyTheRowsOfTheValuesTheObjectsTake) {
  // The text colour row is off at every level (an object's text is drawn
  // in its one colour); a graph alone (2) takes no colour, below level 5
  // nothing takes a fill.
  const struct {
    uint32_t level;
    std::vector<int32_t> greyed;
  } cases[] = {{2, {kStyleTextColourRow, kStyleLineColourRow, kStyleFillRow}},
               {3, {kStyleTextColourRow, kStyleFillRow}},
               {5, {kStyleTextColourRow}}};
  for (const auto& c : cases) {
    const GreyedStyleRows rows = StyleRowsGreyedForLevel(c.level);
    std::vector<int32_t> greyed;
    // A negative entry is an unused slot and is skipped. The rows left are compared in order: text
    // colour, line colour, fill.
    for (int32_t row : rows.rows)
      if (row >= 0) greyed.push_back(row);
    EXPECT_EQ(greyed, c.greyed) << c.level;
  }
}

// With nothing selected and nothing shown there is no object to style. Answer is the one place
// that adds to levels, so an empty list means neither dialog was opened.
TEST_F(EditCommands, StyleOnAnEmptyDrawingOpensNoDialog) {
  Click(2138);
  EXPECT_TRUE(window->levels.empty());
}

uint16_t Pen(const gobject* o) { return static_cast<uint16_t>((o->displayFlags & gdisplay::kPenMask) >> gdisplay::kPenShift); }
// The old bits are cleared before the new ones go in; without that, 5 over 3 would read back as 7.
// The value is not masked, so it has to fit the pen field.
void SetPen(gobject* o, uint16_t pen) {
  o->displayFlags = static_cast<uint16_t>((o->displayFlags & ~gdisplay::kPenMask) | (pen << gdisplay::kPenShift));
}

// The mapping loses detail for the thicknesses without a row of their own: 2 becomes line style 3,
// then choice 1, and comes back as 5, just as 4 does. Only 0, 1, 3 and 5 survive the round trip.
TEST(StyleValues, ThicknessGoesThroughTheLineRowAndBack) {
  // thickness, the line style of its look, the dialog's choice, and the
  // thickness that choice gives back.
  const struct {
    uint16_t thickness, lineStyle;
    uint32_t choice;
    uint16_t back;
  } cases[] = {{0, 0, 7, 0}, {1, 18, 6, 1}, {3, 2, 0, 3}, {5, 3, 1, 5}, {2, 3, 1, 5}, {4, 3, 1, 5}};
  for (const auto& c : cases) {
    EXPECT_EQ(ThicknessToLineStyle(c.thickness), c.lineStyle) << c.thickness;
    EXPECT_EQ(LineStyleToChoice(c.lineStyle), c.choice) << c.thickness;
    EXPECT_EQ(LineStyleToThickness(ChoiceToLineStyle(c.choice)), c.back) << c.thickness;
  }
}

TEST_F(EditCommands, StyleGivesTheChosenThicknessAndKeepsAMixedOne) {
  gobject* circle = Add(D().MakeCircle(Point("0", "0"), Point("1", "0")), kRed);
  gobject* segment = Add(D().MakeSegment(Point("2", "0"), Point("3", "1")), kBlue);
  SetPen(circle, 1);
  SetPen(segment, 1);
  // This is a line style, not a pen thickness: style 3 is stored in the objects as pen 5, as the
  // table above gives it.
  window->newThickness = 3;  // Thick
  Click(2138);
  EXPECT_EQ(window->asked.thickness, 18);  // thin, as both are
  EXPECT_EQ(Pen(circle), 5);
  EXPECT_EQ(Pen(segment), 5);
  // Two thicknesses: the dialog shows them mixed and a confirmed colour
  // leaves each its own.
  SetPen(segment, 3);
  // With -1 the answer keeps the 0 the dialog opened with. For differing pens that 0 means "leave
  // each as it is", so 5 and 3 stay while the colour is still applied to both.
  window->newThickness = -1;
  Click(2138);
  EXPECT_EQ(window->asked.thickness, 0);
  EXPECT_EQ(Pen(circle), 5);
  EXPECT_EQ(Pen(segment), 3);
  EXPECT_EQ(circle->attrA, kGreen);
}

TEST_F(EditCommands, StyleFillsAnUnfilledCircleAtTheDrawingsFillLevel) {
  gobject* circle = Add(D().MakeCircle(Point("0", "0"), Point("1", "0")), kRed);
  // The answer carries a fill colour but no level. The level comes from the drawing's current
  // style, is offered to the dialog as 4 and ends up in attrD beside the colour in attrC.
  D().currentStyle.fillLevel = 4;
  window->newFill = kBlue;
  Click(2138);
  EXPECT_EQ(window->asked.fill, kStyleNoFill);
  EXPECT_EQ(window->asked.fillLevel, 4);
  EXPECT_EQ(circle->attrC, kBlue);
  EXPECT_EQ(circle->attrD, 4);
  EXPECT_NE(circle->optionFlags & GeometryDocument::kFilledBit, 0);
}

TEST_F(EditCommands, StyleOverAPolygonsVerticesFillsThePolygon) {
  gpoint* corners[3] = {Point("0", "0"), Point("2", "0"), Point("0", "2")};
  // Removed objects can still be met while walking the engine's list, so they are filtered out;
  // otherwise a deleted polygon would go on being counted.
  auto polygons = [this] {
    std::vector<gobject*> out;
    gob_iterator it;
    for (gobject* o = D().engine.userObjects.First(it); o != nullptr; o = D().engine.userObjects.Next(it))
      if (o->GetTypeCode() == gtype::kPolygon && !o->IsRemoved()) out.push_back(o);
    return out;
  };
  auto selectCorners = [&] {
    for (gpoint* p : corners) Select(p);
    D().RebuildSelection();
    ASSERT_NE(D().selection.Get(), nullptr);
    ASSERT_EQ(D().selection.Get()->GetKind(), 6u);
  };
  selectCorners();
  window->newFill = kBlue;
  Click(2138);
  // Points alone would open the colour dialog: the polygon's fill raises it.
  ASSERT_EQ(window->levels, std::vector<uint32_t>{5});
  EXPECT_EQ(window->asked.fill, kStyleNoFill);
  // The drawing held three points and no polygon, so the one found here was made by the command to
  // carry the fill.
  std::vector<gobject*> made = polygons();
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0]->attrC, kBlue);
  EXPECT_NE(made[0]->optionFlags & GeometryDocument::kFilledBit, 0);
  // Opened again, the dialog shows the polygon's fill; no fill removes it.
  selectCorners();
  window->newFill = kStyleNoFill;
  Click(2138);
  EXPECT_EQ(window->asked.fill, kBlue);
  EXPECT_TRUE(polygons().empty());
}

TEST_F(EditCommands, AnAngleSymbolMeasurementTakesLinesAndColour) {
  // CollectStyle takes a plain list of pointers, so these two can stay on the stack and never join
  // a drawing. They differ in the attachment kind and the pen.
  gmeasurement plain, symbol;
  symbol.attachmentKind = gmeasurement::kAngleSymbol;
  SetPen(&symbol, 3);
  const StyleCollection text = CollectStyle({&plain}, 1);
  EXPECT_EQ(text.level, 1u);
  const StyleCollection angle = CollectStyle({&symbol}, 1);
  EXPECT_EQ(angle.level, 3u);
  EXPECT_EQ(angle.thickness, 3);
  // A collected thickness is the pen number itself, 3 or 5, not the line style the dialog row
  // uses. The copy changes this one value, and applying it writes 5 into the symbol's pen bits.
  StyleCollection thick = angle;
  thick.thickness = 5;
  EXPECT_TRUE(ApplyCollectedStyle(&symbol, thick));
  EXPECT_EQ(Pen(&symbol), 5);
}

TEST_F(EditCommands, DeletingAnAngleLabelTakesItsSymbolAlong) {
  gpoint* v = Point("0", "0");
  gobject* first = Add(D().MakeSegment(v, Point("2", "0")), kBlue);
  gobject* second = Add(D().MakeSegment(v, Point("0", "2")), kBlue);
  // The measurements below are built on the selection object, so both segments are marked and the
  // selection rebuilt before either is created.
  Select(first);
  Select(second);
  D().RebuildSelection();
  ASSERT_NE(D().selection.Get(), nullptr);
  auto* symbol = new gmeasurement(D().selection.Get(), v->GetPoint(), gmeasurement::kAngleSymbol);
  auto* label = new gmeasurement(D().selection.Get(), v->GetPoint(), gmeasurement::kAngleLabel);
  // Symbol and label are linked before they join the engine; this link is how deleting one finds
  // the other.
  gmeasurement::LinkAnglePair(symbol, label);
  D().engine.AddObject(symbol);
  D().engine.AddObject(label);
  auto measurements = [this] {
    uint32_t n = 0;
    gob_iterator it;
    for (gobject* o = D().engine.userObjects.First(it); o != nullptr; o = D().engine.userObjects.Next(it))
      n += o->GetTypeCode() == gtype::kMeasurement && !o->IsRemoved() ? 1 : 0;
    return n;
  };
  ASSERT_EQ(measurements(), 2u);
  // The segments are still marked from building the angle. Clearing the marks leaves the label as
  // the one object to delete, which is why both segments must survive.
  D().DeselectAllMarks();
  Select(label);
  D().RebuildSelection();
  Click(1029);
  EXPECT_EQ(measurements(), 0u);
  EXPECT_FALSE(first->IsRemoved());
  EXPECT_FALSE(second->IsRemoved());
  // Undo brings both back.
  window->Undo();
  EXPECT_EQ(measurements(), 2u);
}

// Points have no line to style, so after two of them the line style is still kStyleUnseen, which
// is not the same as mixed.
TEST_F(EditCommands, PointsAloneOpenTheColourDialog) {
  std::vector<gobject*> points = {Point("0", "0"), Point("1", "0")};
  const StyleCollection c = CollectStyle(points, 1);
  EXPECT_EQ(c.counted, 2u);
  EXPECT_EQ(c.level, 1u);
  EXPECT_EQ(c.lineStyle, kStyleUnseen);
}

TEST_F(EditCommands, ShowNameWithNothingSelectedNamesEveryObject) {
  gpoint* a = Point("0", "0");
  gobject* segment = Add(D().MakeSegment(a, Point("3", "1")), kBlue);
  // With no marks set, 2098 turns the label bit on for the point and the segment alike, and 2099
  // turns it off again.
  Click(2098);
  EXPECT_NE(a->displayFlags & gdisplay::kLabel, 0);
  EXPECT_NE(segment->displayFlags & gdisplay::kLabel, 0);
  Click(2099);
  EXPECT_EQ(a->displayFlags & gdisplay::kLabel, 0);
}

TEST_F(EditCommands, NewResetsTheViewAndClearAllKeepsIt) {
  window->viewCommands.ZoomIn();
  const OBCDRect zoomed = View();
  // Guards the checks below: if zooming had left xmax at 5, a view that was reset could not be
  // told from one that was kept.
  ASSERT_FALSE(ObcdEqual(zoomed.xmax, ObcdFromInt(5)));
  // Empty drawings: neither asks.
  Click(1914);
  EXPECT_TRUE(ObcdEqual(View().xmax, zoomed.xmax));
  Click(1039);
  EXPECT_TRUE(ObcdEqual(View().xmin, ObcdFromInt(-5)));
  EXPECT_TRUE(ObcdEqual(View().xmax, ObcdFromInt(5)));
}

TEST_F(EditCommands, ClearAllDeletesTheFourSliderRecordsAndRestartsTheNames) {
  for (int n = 1; n <= 4; ++n) {
    // Room for an eight character item name and its terminator.
    char item[9];
    SliderRecordName(true, n, item);
    // Record names count from 1 and the default records from 0, hence n - 1. Each record is shown
    // to exist first, so that its absence later proves a deletion.
    ASSERT_EQ(WriteSliderRecord(item, GeometryDefaultSliderRecord(n - 1)), 0u);
    ASSERT_EQ(McsItemExists(kSliderFolder, item), 1);
  }
  Point("0", "0");
  Point("1", "0");
  window->ClearAll();
  EXPECT_EQ(D().Objects().Count(), 0u);
  for (int n = 1; n <= 4; ++n) {
    char item[9];
    SliderRecordName(true, n, item);
    EXPECT_EQ(McsItemExists(kSliderFolder, item), 0) << item;
  }
  // Two points were named before the clearing. Getting "A" again shows that the naming restarted
  // and did not carry on after them.
  EXPECT_STREQ(Point("0", "0")->name, "A");
}

// The parser hook is a plain function pointer with no context argument, so what it receives is
// kept in a global.
std::string g_parsedPath;

// The text is taken by its length, without relying on a terminator. The two output buffers are
// left alone, and 109 is a code the test can recognise when it comes back.
int32_t RecordingSplit(const char* text, uint32_t length, char*, char*) {
  g_parsedPath.assign(text, length);
  return 109;
}

TEST_F(EditCommands, AStatedLengthThatScalesTheFigureScalesTheView) {
  shell::InstallSystemShell();
  shell::StartAlgebraKernel();
  gobject* segment = D().MakeSegmentBetween({Num("0"), Num("0")}, {Num("2"), Num("0")}, Num("0.1"), Num("0.01"));
  ASSERT_NE(segment, nullptr);
  const OBCDRect before = View();
  D().DeselectAllMarks();
  Select(segment);
  D().RebuildSelection();
  // The kind is set before the value is applied, so that "4" is taken as the segment's length. The
  // length was 2, so everything scales by 4 / 2 = 2, and an xmax of 5 would become 10.
  window->measurement.SetMeasurementKindCode(2070);
  ASSERT_TRUE(window->measurement.ApplyMeasurementValue("4", true));
  // The figure doubled about the origin; so did the view.
  const OBCDRect after = View();
  EXPECT_NEAR(BcdObcdToDouble(&after.xmax), 2 * BcdObcdToDouble(&before.xmax), 1e-9);
  EXPECT_NEAR(BcdObcdToDouble(&after.ymin), 2 * BcdObcdToDouble(&before.ymin), 1e-9);
}

TEST(GeometryFiles, TheSavePathIsCheckedForLengthThenByTheItemPathParser) {
  CasProgramServices services{};
  services.splitVariablePath = RecordingSplit;
  CasSetProgramServices(&services);
  // A folder of 4 and an item of 14 characters: 19 in all, refused before
  // the parser.
  EXPECT_EQ(GeometrySavePathError("main", "abcdefghijklmn"), 39);
  EXPECT_EQ(g_parsedPath, "");
  // 13 characters reach the parser, whose code is the answer.
  EXPECT_EQ(GeometrySavePathError("main", "abcdefgh"), 109);
  // The parser is given folder and item joined by one backslash: 4 + 1 + 8 = 13 characters. The
  // separator also counts in the 19 refused above, 4 + 1 + 14.
  EXPECT_EQ(g_parsedPath, "main\\abcdefgh");
  // The services are a local of this test, so they are taken out before it ends. With none
  // installed there is no parser to object, and the path passes with 0.
  CasSetProgramServices(nullptr);
  EXPECT_EQ(GeometrySavePathError("main", "abcdefgh"), 0);
}

// The arguments are the free bytes and the item's size. An item larger than the free memory gives
// 2777; one that fits but would leave less than 2048 bytes gives 2778. So 11000 - 10000 = 1000
// warns, 12048 - 10000 = 2048 does not, and 2047 free bytes warn even for a size of 0.
TEST(GeometryFiles, OpeningWarnsByTheFreeBytesAndTheItemsSize) {
  EXPECT_EQ(GeometryOpenMemoryWarning(11000, 10000), 2778u);
  EXPECT_EQ(GeometryOpenMemoryWarning(13000, 10000), 0u);
  EXPECT_EQ(GeometryOpenMemoryWarning(9000, 10000), 2777u);
  EXPECT_EQ(GeometryOpenMemoryWarning(2047, 0), 2778u);
  EXPECT_EQ(GeometryOpenMemoryWarning(12048, 10000), 0u);
}

}  // namespace
}  // namespace geomapp

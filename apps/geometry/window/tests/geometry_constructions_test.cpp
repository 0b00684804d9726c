// The Construct menu's constructions over fixture selections of the
// two-object kinds, and the window commands around them: prompts, the
// regular n-gon's dialog, the function tools' last type, the measurement
// captions and the drawing order of the selection.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/geometry/document/geometry_document.h"
#include "apps/geometry/view/geometry_select_modes.h"
#include "apps/geometry/view/geometry_special_shape_mode.h"
#include "apps/geometry/view/geometry_special_shapes.h"
#include "apps/geometry/window/commands/geometry_constructions.h"
#include "apps/geometry/window/geometry_module_window.h"
#include "apps/geometry/window/measurement/geometry_measurement_keys.h"
#include "apps/geometry/window/geometry_object_lines.h"
#include "apps/geometry/window/dialogs/geometry_style_values.h"
#include "apps/geometry/window/dialogs/geometry_transform_dialog.h"
#include "testing/recording_thing.h"
#include "framework/dialogs/qv_validating_edits.h"
#include "mathobjects/two_d/bracketed_math_objects.h"
#include "mathobjects/two_d/math_input_array.h"
#include "mathobjects/string_math_object.h"
#include "geometry/objects/gcircle.h"
#include "geometry/objects/ggraph.h"
#include "geometry/objects/gmeasurement.h"
#include "geometry/objects/gline.h"
#include "geometry/objects/gpoint.h"
#include "geometry/objects/type_codes.h"
#include "geometry/selection/selection_families.h"
#include "geometry/selection/transform_matrix_fields.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/peg_message.h"
#include "guikit/widgets/lists/scroll_bars.h"
#include "numbers/obcd_values.h"
#include "plot/framework/geom_window.h"
#include "storage/memory/main_memory.h"
#include "system/kernel_start.h"
#include "system/messages.h"
#include "system/setup_flags.h"
#include "testing/bcd_literals.h"
#include "testing/kit_fixture.h"
#include "testing/modal_answer_pump.h"
#include "platform/host_display.h"

namespace geomapp {
namespace {

using geomsel::AffineRows;
using geomsel::MatrixFieldToVector;
using geomsel::MatrixFieldsToTransform;
using geomsel::TransformToMatrixFields;
using geomsel::VectorToMatrixField;
using qvtest::Num;

// A selection of two objects that says it is of the kind.
class FixtureSelection : public geomsel::TwoEntityGeometrySelection {
 public:
  // The kind is taken as told and not checked against the objects, which lets a test pair a kind
  // with objects that do not fit it.
  FixtureSelection(gobject* a, gobject* b, uint32_t kind) : TwoEntityGeometrySelection(a, b), kind_(kind) {}
  uint32_t GetKind() const override { return kind_; }

 private:
  uint32_t kind_;
};

// Works on a bare document without a window. A test builds its objects, puts a FixtureSelection
// straight into `d.selection` instead of marking objects, and calls a construction function, which
// returns 0 on success or the number of a prompt.
class Constructions : public ::testing::Test {
 protected:
  gpoint* Point(const char* x, const char* y) { return d.CreateNamedPoint({Num(x), Num(y)}, true); }
  gobject* Segment(gpoint* a, gpoint* b) {
    gobject* s = d.MakeSegment(a, b);
    d.engine.AddObject(s);
    return s;
  }
  gobject* Line(gpoint* a, gpoint* b) {
    // Takes the coordinates of the points, not the points themselves, and unlike Segment and
    // Circle needs no AddObject call here.
    gobject* l = d.MakeLineThrough(a->GetPoint(), b->GetPoint(), Num("0.1875"), Num("0.015625"));
    return l;
  }
  // (rx, ry) is a point on the circle, not a pair of radii: centre (1, 1) with (4, 5) has radius
  // 5, from the offsets 3 and 4. The solve makes the circle's values ready for the construction
  // that follows.
  gobject* Circle(const char* x, const char* y, const char* rx, const char* ry) {
    gobject* c = d.MakeCircle(Point(x, y), Point(rx, ry));
    d.engine.AddObject(c);
    d.engine.Solve();
    return c;
  }
  void Select(gobject* a, gobject* b, uint32_t kind) {
    d.selection = GeometrySelectionRef(new FixtureSelection(a, b, kind));
  }
  int CountOf(uint32_t type) {
    int n = 0;
    gob_iterator it;
    for (gobject* o = d.Objects().First(it); o != nullptr; o = d.Objects().Next(it)) n += o->GetTypeCode() == type;
    return n;
  }
  // The points come in the drawing's list order, so those a construction has just made are at the
  // end.
  std::vector<gpoint*> Points() {
    std::vector<gpoint*> out;
    gob_iterator it;
    for (gobject* o = d.Objects().First(it); o != nullptr; o = d.Objects().Next(it))
      if (o->GetTypeCode() == gtype::kPoint) out.push_back(static_cast<gpoint*>(o));
    return out;
  }

  GeometryDocument d;
};

TEST_F(Constructions, TwoSegmentsFromOneEndHaveOneAngleBisectorTwoLinesTwo) {
  gpoint* o = Point("0", "0");
  // Both segments start at the same point object `o`, which is what limits the result to one
  // bisector.
  gobject* s = Segment(o, Point("4", "0"));
  gobject* t = Segment(o, Point("0", "3"));
  Select(s, t, kSegmentSegmentKind);
  EXPECT_EQ(ConstructAngleBisector(d), 0u);
  EXPECT_EQ(CountOf(gtype::kAngleBisector), 1);
  // Segments apart, and two lines: both bisectors.
  gobject* u = Segment(Point("10", "0"), Point("14", "1"));
  gobject* v = Segment(Point("10", "5"), Point("13", "9"));
  Select(u, v, kSegmentSegmentKind);
  EXPECT_EQ(ConstructAngleBisector(d), 0u);
  // The count runs on over the whole document: 1 from before and 2 new ones, then 2 more for the
  // lines.
  EXPECT_EQ(CountOf(gtype::kAngleBisector), 3);
  gobject* l = Line(Point("-10", "0"), Point("-6", "1"));
  gobject* m = Line(Point("-10", "5"), Point("-7", "9"));
  Select(l, m, kLineLineKind);
  EXPECT_EQ(ConstructAngleBisector(d), 0u);
  EXPECT_EQ(CountOf(gtype::kAngleBisector), 5);
}

TEST_F(Constructions, ALineAndACircleAlwaysMakeTwoPointsKeptApart) {
  // Crossing, tangent and apart: two new points and one gopposite each.
  int opposite = 0;
  // With radius 2 about the origin, y = 0 crosses the circle, y = 2 touches it and y = 5 misses
  // it.
  for (const char* y : {"0", "2", "5"}) {
    gobject* circle = Circle("0", "0", "2", "0");
    gobject* line = Line(Point("-5", y), Point("5", y));
    Select(line, circle, kLineCircleKind);
    // Counted after the circle and the line have brought in their own points, so the difference is
    // the construction's alone.
    const size_t before = Points().size();
    ASSERT_EQ(ConstructIntersection(d), 0u) << y;
    EXPECT_EQ(Points().size(), before + 2) << y;
    // The three rounds share one document, so the expected number grows by one each time.
    EXPECT_EQ(CountOf(gtype::kOpposite), ++opposite) << y;
    d.selection = GeometrySelectionRef();
  }
}

TEST_F(Constructions, TheCrossingPointsOfALineAndACircleAreBothOnThem) {
  gobject* circle = Circle("1", "1", "4", "5");
  gobject* line = Line(Point("-6", "1"), Point("6", "1"));
  Select(line, circle, kLineCircleKind);
  ASSERT_EQ(ConstructIntersection(d), 0u);
  // The two crossing points were added last, so they are the final two entries.
  const std::vector<gpoint*> p = Points();
  const OBCDPoint a = p[p.size() - 2]->GetPoint();
  const OBCDPoint b = p[p.size() - 1]->GetPoint();
  // Radius 5 about (1, 1) meets y = 1 at x = −4 and 6, one point each.
  const bool ordered = ObcdLess(a.x, b.x) != 0;
  // Which of the two comes first is left open; they are compared by the order of their x values.
  EXPECT_TRUE(ObcdEqual(ordered ? a.x : b.x, Num("-4"))) << NumberText(a.x) << " " << NumberText(b.x);
  EXPECT_TRUE(ObcdEqual(ordered ? b.x : a.x, Num("6")));
}

TEST_F(Constructions, WrongSelectionsGiveTheirPromptsAndChangeNothing) {
  gobject* circle = Circle("0", "0", "2", "0");
  gpoint* p = Point("5", "5");
  // Taken once the circle and the point exist; the same count at the end shows that none of the
  // refused calls added an object.
  const uint32_t before = d.Objects().Count();
  // The kind promises a point and a linear object, but the second object is a circle. The
  // construction has to look at the objects too and not rely on the kind.
  Select(p, circle, kPointLinearKind);
  EXPECT_EQ(ConstructLineAtAngle(d, ObcdZero()), kNeedPointAndLinePrompt);
  EXPECT_STREQ(shell::MessageTextOr(kNeedPointAndLinePrompt), "Need point+line");
  // From here on the selection is empty, and the constructions must answer with their prompt
  // instead of reading it.
  d.selection = GeometrySelectionRef();
  EXPECT_EQ(ConstructMidpoint(d), kNeedSegmentPrompt);
  EXPECT_EQ(ConstructPerpendicularBisector(d), kNeedSegmentPrompt);
  EXPECT_EQ(ConstructAngleBisector(d), kNeedTwoLinesPrompt);
  EXPECT_EQ(ConstructIntersection(d), kNeedTwoLinesPrompt);
  EXPECT_STREQ(shell::MessageTextOr(kNeedSegmentPrompt), "Need segment selected");
  EXPECT_STREQ(shell::MessageTextOr(kNeedTwoLinesPrompt), "Need 2 lines selected");
  EXPECT_EQ(d.Objects().Count(), before);
}

TEST_F(Constructions, AParallelAndAPerpendicularThroughAPoint) {
  gpoint* p = Point("1", "4");
  gobject* s = Segment(Point("0", "0"), Point("4", "2"));
  Select(p, s, kPointLinearKind);
  ASSERT_EQ(ConstructLineAtAngle(d, ObcdZero()), 0u);
  // The two objects are given the other way round than above; either order has to work.
  Select(s, p, kPointLinearKind);
  ASSERT_EQ(ConstructLineAtAngle(d, ObcdHalfPiValue()), 0u);
  // Only objects of the line type are gathered, so the segment stays out, and list order puts the
  // parallel before the perpendicular.
  std::vector<OBCDLine> lines;
  gob_iterator it;
  for (gobject* o = d.Objects().First(it); o != nullptr; o = d.Objects().Next(it))
    if (o->GetTypeCode() == gtype::kLine) lines.push_back(o->GetLine());
  ASSERT_EQ(lines.size(), 2u);
  // The segment runs along (4, 2), so up to a factor its normal is (1, −2). The parallel is then x
  // − 2y + 7 = 0 and the perpendicular 2x + y − 6 = 0, both zero at (1, 4). The checks compare
  // with zero because a line's coefficients are fixed only up to a common factor.
  const OBCDLine base = s->GetLine();
  // Both pass (1, 4); the first's normal is the segment's, the second's at
  // right angles to it.
  for (const OBCDLine& l : lines)
    EXPECT_TRUE(ObcdIsNearlyZero(ObcdPlus(ObcdPlus(ObcdMultiply(l.a, Num("1")), ObcdMultiply(l.b, Num("4"))), l.c)));
  EXPECT_TRUE(ObcdIsNearlyZero(ObcdMinus(ObcdMultiply(lines[0].a, base.b), ObcdMultiply(lines[0].b, base.a))));
  EXPECT_TRUE(ObcdIsNearlyZero(ObcdPlus(ObcdMultiply(lines[1].a, base.a), ObcdMultiply(lines[1].b, base.b))));
}

// A window whose dialogs answer as told.
class ScriptedWindow : public GeometryModuleWindow {
 public:
  using GeometryModuleWindow::GeometryModuleWindow;
  // Writes the value only on OK, so a cancelled dialog leaves the caller's number alone. The
  // limits are ignored, which lets tests hand the command counts the real field would refuse.
  uint32_t NumberInputDialog(uint32_t, uint32_t, OBCD* value, const OBCD*, const OBCD*) override {
    if (answer == kButtonOk) *value = answerValue;
    return answer;
  }
  // Records which type the window asked for. A null result stands for a cancelled dialog; only the
  // polar type yields a new object, which is handed to the caller.
  gobject* RunFunctionDialog(uint32_t typeCode) override {
    asked.push_back(typeCode);
    if (typeCode == gtype::kPolarFunction) return new gpolar_function();
    return nullptr;
  }
  // Cancel is the default, so a test that wants a number has to set both the answer and the value.
  uint32_t answer = kButtonCancel;
  OBCD answerValue{};
  std::vector<uint32_t> asked;
};

// Fixture with a scripted window under the kit's manager. It does not start the algebra kernel;
// tests that need it call StartAlgebraKernel themselves.
class WindowCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    McsInitArena();
    shell::ResetSetupDefaults();
    window = new ScriptedWindow(PegRect::Make(0, 0, 319, 400), nullptr, false);
    run.manager().AddChild(window, false);
  }
  void TearDown() override {
    run.manager().RemoveChild(window);
    delete window;
  }
  // Sends the window the signal a clicked item with this id would send, so no menu or button is
  // needed.
  void Click(uint16_t id) { window->HandleMessage(PegMessage(PegSignalType(id, kSignalClicked), window)); }
  // A command may leave its new mode pending until the drawing window takes it over. The pending
  // one is therefore looked at first; reading the current mode alone could show the tool from
  // before the command.
  TZWMode* Mode() {
    GeomWindow* w = window->DrawingWindow();
    return w->pendingMode.Get() != nullptr ? w->pendingMode.Get() : w->currentMode.Get();
  }

  qvtest::KitRun run;
  ScriptedWindow* window = nullptr;
};

TEST_F(WindowCommands, ACancelledRegularPolygonDialogRestoresTheSelectionTool) {
  // −1 tells the caller that the dialog was cancelled, so it cannot be mistaken for a number of
  // sides.
  EXPECT_EQ(window->AskRegularPolygonSides(), -1);
  Click(2119);
  EXPECT_NE(dynamic_cast<SelectObjectMode*>(Mode()), nullptr);
  window->answer = kButtonOk;
  window->answerValue = ObcdFromInt(7);
  EXPECT_EQ(window->AskRegularPolygonSides(), 7);
}

TEST_F(WindowCommands, AConfirmedVertexCountInstallsTheRegularPolygonsShapeMode) {
  window->answer = kButtonOk;
  // Two or fewer end the command; more than 20 draw 20.
  window->answerValue = ObcdFromInt(2);
  // The value passes the dialog as confirmed, so it is the command itself that turns down 2 and
  // goes back to the selection tool.
  Click(2119);
  EXPECT_NE(dynamic_cast<SelectObjectMode*>(Mode()), nullptr);
  window->answerValue = ObcdFromInt(25);
  Click(2119);
  auto* mode = dynamic_cast<GeometrySpecialShapeMode*>(Mode());
  ASSERT_NE(mode, nullptr);
  auto* ngon = dynamic_cast<RegularNGonGenerator*>(mode->shape.get());
  ASSERT_NE(ngon, nullptr);
  // 25 is cut to the upper limit instead of being refused, unlike 2 above.
  EXPECT_EQ(ngon->vertexCount, 20u);
}

TEST_F(WindowCommands, TheVertexCountFieldRefusesTwoAndTwentyOne) {
  const OBCD fewest = ObcdFromInt(3), most = ObcdFromInt(20);
  GeometryNumberDialog dialog(1178, 1179, ObcdFromInt(6), &fewest, &most);
  ASSERT_TRUE(dialog.edit->HasRange());
  EXPECT_TRUE(ObcdEqual(dialog.edit->Minimum(), fewest));
  EXPECT_TRUE(ObcdEqual(dialog.edit->Maximum(), most));
  EXPECT_EQ(dialog.edit->GetIntValue(), 6);
  // The range and the initial 6 are read without the kernel; it is started before the typed texts
  // are validated.
  shell::StartAlgebraKernel();
  for (const char* refused : {"2", "21"}) {
    dialog.edit->SetText(refused);
    // Validate returns 0 for an accepted text and something else for a refused one; 2 and 21 lie
    // just outside the limits.
    EXPECT_NE(dialog.edit->Validate(), 0u) << refused;
  }
  dialog.edit->SetText("20");
  EXPECT_EQ(dialog.edit->Validate(), 0u);
  EXPECT_EQ(dialog.edit->GetIntValue(), 20);
  EXPECT_STREQ(shell::MessageTextOr(1178), "n-gon");
  EXPECT_STREQ(shell::MessageTextOr(1179), "Number of Sides (3-20)");
}

TEST_F(WindowCommands, TheToolbarsFunctionItemFollowsTheLastFunctionType) {
  Click(2034);
  Click(2136);
  Click(2034);
  // The first click finds the plain function type and gets null back. Command 2136 then asks for
  // the polar type and gets an object, and from there the toolbar's 2034 asks for the polar type
  // as well.
  ASSERT_EQ(window->asked.size(), 3u);
  EXPECT_EQ(window->asked[0], gtype::kFunction);
  EXPECT_EQ(window->asked[1], gtype::kPolarFunction);
  EXPECT_EQ(window->asked[2], gtype::kPolarFunction);
  EXPECT_EQ(window->lastFunctionType, gtype::kPolarFunction);
}

TEST_F(WindowCommands, TheCircumferenceCaptionFollowsTheSelection) {
  GeometryDocument& d = *window->Drawing();
  gobject* circle = d.MakeCircle(d.CreateNamedPoint({Num("0"), Num("0")}, true),
                                 d.CreateNamedPoint({Num("1"), Num("0")}, true));
  d.engine.AddObject(circle);
  d.engine.Solve();
  // Marks the circle and rebuilds, the way a selection is formed from flags; the caption is chosen
  // from the selection, not from the drawing's contents.
  circle->displayFlags |= gdisplay::kMarked;
  d.RebuildSelection();
  ASSERT_NE(d.selection.Get(), nullptr);
  EXPECT_STREQ(window->MeasurementCaption(2204).Text(), "Circum: ");
  EXPECT_STREQ(window->MeasurementCaption(2060).Text(), "Circum: ");
  // With everything deselected the same code 2060 falls back to its general caption.
  d.SelectAll(false);
  EXPECT_STREQ(window->MeasurementCaption(2060).Text(), "Perimeter: ");
  EXPECT_STREQ(window->MeasurementCaption(2214).Text(), "Length: ");
  EXPECT_STREQ(window->MeasurementCaption(2057).Text(), "\xEE\x0B: ");
  // A code without a caption still gets the colon and the space.
  EXPECT_STREQ(window->MeasurementCaption(2000).Text(), ": ");
}

TEST_F(WindowCommands, BringingTheSelectionToTheFrontOrBackKeepsItsOrder) {
  GeometryDocument& d = *window->Drawing();
  std::vector<gpoint*> p;
  for (const char* x : {"0", "1", "2", "3"}) p.push_back(d.CreateNamedPoint({Num(x), Num("0")}, true));
  p[0]->displayFlags |= gdisplay::kMarked;
  p[2]->displayFlags |= gdisplay::kMarked;
  // Spells the drawing order as names, first object first; the captured drawing is read anew on
  // each call.
  auto order = [&] {
    std::string out;
    gob_iterator it;
    for (gobject* o = d.Objects().First(it); o != nullptr; o = d.Objects().Next(it)) out += o->name;
    return out;
  };
  ASSERT_EQ(order(), "ABCD");
  window->BringSelectionToFront(true);
  // The front is the end of the list. A and C are marked and move behind B and D, each pair
  // keeping its order.
  EXPECT_EQ(order(), "BDAC");
  window->BringSelectionToFront(false);
  // The marks are still set, so the same two move to the start of the list.
  EXPECT_EQ(order(), "ACBD");
}

TEST_F(WindowCommands, TheAngleOfTwoSegmentsMakesAPairOfMeasurements) {
  GeometryDocument& d = *window->Drawing();
  // Without a selection there is nothing to measure, and no measurement is made.
  EXPECT_EQ(window->MakeMeasurementPair(2057), nullptr);
  gpoint* o = d.CreateNamedPoint({Num("0"), Num("0")}, true);
  gobject* s = d.MakeSegment(o, d.CreateNamedPoint({Num("4"), Num("0")}, true));
  gobject* t = d.MakeSegment(o, d.CreateNamedPoint({Num("0"), Num("3")}, true));
  d.engine.AddObject(s);
  d.engine.AddObject(t);
  d.engine.Solve();
  s->displayFlags |= gdisplay::kMarked;
  t->displayFlags |= gdisplay::kMarked;
  d.RebuildSelection();
  ASSERT_NE(d.selection.Get(), nullptr);
  // Checks that marking the two segments really gave the expected kind before the measurement
  // depends on it.
  ASSERT_EQ(d.selection.Get()->GetKind(), 17u);
  // The call returns the symbol of the pair. The label is reached through the symbol's attachment,
  // whose `labelPartner` is the other measurement.
  auto* symbol = dynamic_cast<gmeasurement*>(window->MakeMeasurementPair(2057));
  ASSERT_NE(symbol, nullptr);
  auto* side = dynamic_cast<gmeasurement::AttachedAngleBase*>(symbol->GetAttachment());
  ASSERT_NE(side, nullptr);
  ASSERT_NE(side->labelPartner, nullptr);
  auto* back = dynamic_cast<gmeasurement::AttachedAngleBase*>(side->labelPartner->GetAttachment());
  ASSERT_NE(back, nullptr);
  // The label's attachment points back to the symbol, so each half can find the other; code that
  // changes one link has to keep the second in step.
  EXPECT_EQ(back->symbolPartner, symbol);
}

TEST_F(WindowCommands, TheStepControlShowsTheAnimationsPosition) {
  PegHScroll control(PegRect::Make(0, 0, 100, 10), PegScrollInfo{}, 0);
  GeometryAnimationList& list = window->Drawing()->animationList;
  list.stepCount = 20;
  // Without shown controls nothing changes.
  list.stepIndex = 5;
  // The window only borrows this local control, which is why the pointer is cleared at the end:
  // the window lives on until TearDown.
  window->stepControl = &control;
  window->UpdateAnimationScroll();
  // The maximum is still the 0 the control was made with: the update did nothing while the
  // controls were hidden.
  EXPECT_EQ(control.ScrollInfo().maximum, 0);
  window->animationControlsShown = 1;
  window->UpdateAnimationScroll();
  EXPECT_EQ(control.ScrollInfo().maximum, 20);
  EXPECT_EQ(control.ScrollInfo().current, 5);
  // Backwards the position is counted from the end; past the end it is
  // the last step.
  list.direction = -1;
  list.stepIndex = 25;
  window->UpdateAnimationScroll();
  // Step 25 is beyond the count of 20 and is taken as the last step, 19; counted from the end that
  // is 20 − 19 = 1.
  EXPECT_EQ(control.ScrollInfo().current, 1);
  window->stepControl = nullptr;
}

TEST_F(WindowCommands, SliderKindsAndTheirCodes) {
  // The loop runs past both ends of the valid range, so 0, 1 and 6 show that other kinds give code
  // 0.
  for (int32_t kind = 0; kind <= 6; ++kind) {
    const uint16_t code = GeometryModuleWindow::SliderKindToCode(kind);
    EXPECT_EQ(code != 0, kind >= 2 && kind <= 5) << kind;
  }
  EXPECT_EQ(GeometryModuleWindow::SliderKindToCode(3), 2077);
  int32_t kind = -1;
  window->SliderKindOfSelection(&kind);
  // With nothing selected the output is left untouched, so a caller has to set it beforehand.
  EXPECT_EQ(kind, -1);
}

TEST_F(WindowCommands, ATextKeyTypesIntoAShownMeasurementBoxOnly) {
  GMTextKey key(window, PegRect::Make(0, 0, 20, 20), "7", nullptr, 0);
  // No measurement box exists yet, so the key has nothing to type into, and the focus call below
  // reports false.
  EXPECT_EQ(key.SendSignal(0), nullptr);
  EXPECT_FALSE(window->measurement.FocusMeasurementBox());
  // A stand-in box, shown in the window.
  auto* box = new PegThing(PegRect::Make(10, 10, 60, 30), 0, 0);
  window->AddChild(box, false);
  window->measurement.measurementBox = box;
  key.SendSignal(0);
  // Sending the key moves the focus to the box first.
  EXPECT_EQ(run.manager().GetFocus(), box);
  window->FocusDrawing();
  EXPECT_NE(run.manager().GetFocus(), box);
  // The window's pointer is cleared before the box is taken out and deleted, so that it does not
  // refer to a deleted box.
  window->measurement.measurementBox = nullptr;
  window->RemoveChild(box, false);
  delete box;
}

TEST_F(WindowCommands, ATextTypedEmptyLeavesTheDrawing) {
  GeometryDocument& d = *window->Drawing();
  gobject* text = d.MakeAnnotation(LMORef(new StringMathObject(QVString("hello"))), OBCDPoint{Num("0"), Num("0")});
  ASSERT_NE(text, nullptr);
  text->displayFlags |= gdisplay::kMarked;
  d.RebuildSelection();
  ASSERT_NE(d.selection.Get(), nullptr);
  // Makes sure that the marked annotation is selected as a text before its value is edited.
  ASSERT_EQ(d.selection.Get()->GetKind(), 24u);
  // Chooses which value of the selection the following edits go to; GetText reads it back under
  // the same code.
  d.selection.Get()->SetValueIndex(2058);
  EXPECT_TRUE(window->measurement.ApplyMeasurementValue("world", true));
  QVString shown;
  d.selection.Get()->GetText(&shown, 2058);
  EXPECT_STREQ(shown.Text(), "world");
  // Spaces alone count as empty. The call still returns true, because removing the text is a valid
  // outcome and not a refused input.
  EXPECT_TRUE(window->measurement.ApplyMeasurementValue("  ", true));
  // The object is marked as removed but can still be asked here, so removal does not free it at
  // once.
  EXPECT_TRUE(text->IsRemoved());
  // Either form is accepted, no selection at all or one that no longer holds an object, but it
  // must not keep the removed text.
  EXPECT_TRUE(d.selection.Get() == nullptr || d.selection.Get()->GetObject(0) == nullptr);
}

TEST_F(WindowCommands, TheTransformDialogPutsTheCaretIntoItsFirstField) {
  QVAutoTransformDialog dialog("Transform", 0);
  // A field that records the messages it receives, so that their order can be checked.
  auto* field = qvtest::MakeThing(0, 0, 50, 20);
  dialog.AddChild(field, false);
  dialog.firstField = field;
  dialog.HandleMessage(PegMessage(kMsgShow, &dialog));
  ASSERT_GE(field->log.size(), 1u);
  // The focus arrives while the show message is handled, before the queue has been dispatched.
  EXPECT_EQ(field->log.back().type, kMsgGainFocus);
  // The key follows once the shown dialog is laid out.
  PegGetMessageQueue()->DispatchPending();
  EXPECT_EQ(field->log.back().type, kMsgKey);
  EXPECT_EQ(field->log.back().iData, kFirstEntryKey);
}

TEST_F(WindowCommands, TheTextDialogEditsACopyAndGivesItBackOnOk) {
  qvtest::ModalAnswerPump pump;
  // The host keeps a pointer to this local pump, so it has to be reset before the test returns.
  platform::SetHostPump(&pump);
  LMORef text(new StringMathObject(QVString("abc")));
  // Kept to compare identity: the texts are equal in both cases, and only the pointer tells the
  // copy from the original.
  LinearMathObject* given = text.Get();
  pump.answers = {kButtonCancel};
  EXPECT_EQ(window->TextEntryDialog(&text), kButtonCancel);
  // Cancel leaves the caller's reference on the very same object.
  EXPECT_EQ(text.Get(), given);
  pump.answers = {kButtonOk};
  EXPECT_EQ(window->TextEntryDialog(&text), kButtonOk);
  // The dialog's copy, with the same text.
  ASSERT_NE(text.Get(), nullptr);
  // OK replaces the reference with the object the dialog worked on, even though nothing was typed.
  EXPECT_NE(text.Get(), given);
  QVString back;
  text->GetLinearText(back);
  EXPECT_STREQ(back.Text(), "abc");
  // The flag is down again after both ways of closing the dialog.
  EXPECT_EQ(window->dialogOpen, 0);
  platform::SetHostPump(nullptr);
}

TEST_F(WindowCommands, TheNumberFormatDialogKeepsTheDrawingsDefault) {
  qvtest::ModalAnswerPump pump;
  platform::SetHostPump(&pump);
  // −1 in both stands for the drawing's default format.
  int32_t kind = -1, digits = -1;
  pump.answers = {kButtonCancel};
  // The return value tells OK from cancel.
  EXPECT_FALSE(window->RunNumberFormatDialog(&kind, &digits));
  pump.answers = {kButtonOk};
  EXPECT_TRUE(window->RunNumberFormatDialog(&kind, &digits));
  // Confirming without a change must give −1 back and not the format the default currently
  // resolves to, or the value would no longer follow the drawing.
  EXPECT_EQ(kind, -1);
  EXPECT_EQ(digits, -1);
  // A format of its own comes back as it went in when confirmed.
  kind = 1;
  digits = 4;
  pump.answers = {kButtonOk};
  EXPECT_TRUE(window->RunNumberFormatDialog(&kind, &digits));
  EXPECT_EQ(kind, 1);
  EXPECT_EQ(digits, 4);
  platform::SetHostPump(nullptr);
}

// A 2 × 2 or 2 × 1 matrix field of typed texts.
LMORef Field(int16_t rows, int16_t columns, std::vector<const char*> texts) {
  // The cells are filled row by row: with 2 columns, text 2 goes to row 2 / 2 = 1, column 2 % 2 =
  // 0. `texts` must hold rows × columns entries.
  auto* grid = new SMathInputArray(rows, static_cast<uint16_t>(columns));
  for (int16_t i = 0; i < rows * columns; ++i)
    grid->SetCell(static_cast<int16_t>(i / columns), static_cast<int16_t>(i % columns),
                  LMORef(new StringMathObject(QVString(texts[static_cast<size_t>(i)]))));
  return LMORef(new MatrixMathObject(LMORef(grid)));
}

TEST(GeometryMatrixFields, TheTransformDialogsFieldsAndTheirValues) {
  shell::StartAlgebraKernel();
  // Two rows of three: columns 0 and 1 hold the matrix, column 2 the translation.
  AffineRows values = {};
  bool translationOnly = false;
  // Empty matrix entries: the identity; with a translation, translation only.
  ASSERT_TRUE(MatrixFieldsToTransform(&values, Field(2, 2, {"", "", "", ""}), Field(2, 1, {"2", ""}), &translationOnly));
  EXPECT_TRUE(translationOnly);
  EXPECT_TRUE(ObcdEqual(values[0][0], ObcdFromInt(1)) && ObcdEqual(values[1][1], ObcdFromInt(1)));
  // The translation was typed as "2" and an empty entry; the empty one counts as 0.
  EXPECT_TRUE(ObcdEqual(values[0][2], ObcdFromInt(2)) && ObcdIsZero(values[1][2]));
  // Every field empty: the identity, not a translation only.
  ASSERT_TRUE(MatrixFieldsToTransform(&values, Field(2, 2, {"", "", "", ""}), Field(2, 1, {"", ""}), &translationOnly));
  EXPECT_FALSE(translationOnly);
  EXPECT_TRUE(ObcdEqual(values[0][0], ObcdFromInt(1)) && ObcdIsZero(values[0][1]) && ObcdIsZero(values[0][2]));
  // A degenerate matrix, a wrong shape and a text that is no number fail.
  EXPECT_FALSE(MatrixFieldsToTransform(&values, Field(2, 2, {"1", "2", "2", "4"}), Field(2, 1, {"0", "0"}),
                                       &translationOnly));
  // The matrix field has the shape of a vector here, 2 × 1 instead of 2 × 2.
  EXPECT_FALSE(MatrixFieldsToTransform(&values, Field(2, 1, {"1", "2"}), Field(2, 1, {"0", "0"}), &translationOnly));
  EXPECT_FALSE(MatrixFieldsToTransform(&values, Field(2, 2, {"1", "x+", "0", "1"}), Field(2, 1, {"0", "0"}),
                                       &translationOnly));
  // A rotation's values shown to 3 digits and read back.
  AffineRows turn = {{Num("0"), Num("-1"), Num("0.5")}, {Num("1"), Num("0"), Num("-1.25")}};
  LMORef matrix, column;
  // The numbers have at most three digits, such as −1.25, so shortening them for display loses
  // nothing and the comparison can be exact.
  TransformToMatrixFields(turn, true, &matrix, &column);
  ASSERT_TRUE(MatrixFieldsToTransform(&values, matrix, column, &translationOnly));
  // The matrix entries are filled in, so this is a full transform.
  EXPECT_FALSE(translationOnly);
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_TRUE(ObcdEqual(values[r][c], turn[r][c])) << r << c;
  OBCDPoint v;
  LMORef vector;
  VectorToMatrixField({Num("3"), Num("-2")}, &vector);
  ASSERT_TRUE(MatrixFieldToVector(vector, &v));
  EXPECT_TRUE(ObcdEqual(v.x, ObcdFromInt(3)) && ObcdEqual(v.y, ObcdFromInt(-2)));
  // A lone vector has to be complete: an empty entry fails here, whereas in the transform's
  // translation it is read as 0.
  EXPECT_FALSE(MatrixFieldToVector(Field(2, 1, {"", "1"}), &v));
}

TEST(GeometryStyleValues, EnterTheDialogsAndComeBack) {
  struct Case {
    // In each case: the stored value, the kind the dialog shows for it, and the value stored after
    // the way back.
    uint16_t colour;
    uint32_t kind;
    uint16_t back;
  };
  // Mixed, the special state (no colour, no fill) and a colour.
  const Case colours[] = {{252, kStyleColorMix, 252}, {255, kStyleColorAuto, 254}, {1632, kStyleColorFixed, 1632}};
  for (const Case& c : colours) {
    EXPECT_EQ(StyleColourToDialog(c.colour).kind, c.kind) << c.colour;
    // The way back is not the exact inverse: 255 goes in and 254 comes out, while 252 and a real
    // colour return unchanged.
    EXPECT_EQ(DialogToStyleColour(StyleColourToDialog(c.colour)), c.back) << c.colour;
  }
  const Case fills[] = {{252, kStyleColorMix, 252}, {254, kStyleColorClear, 254}, {255, kStyleColorClear, 254},
                        {63878, kStyleColorFixed, 63878}};
  for (const Case& c : fills) {
    // For a fill, 254 and 255 both show as clear and are both written back as 254.
    EXPECT_EQ(StyleFillToDialog(c.colour).kind, c.kind) << c.colour;
    EXPECT_EQ(DialogToStyleColour(StyleFillToDialog(c.colour)), c.back) << c.colour;
  }
  // Line styles 0, 3, 18 and any other; the choices back, 2 for the rest.
  const uint16_t styles[][2] = {{0, 7}, {3, 1}, {18, 6}, {5, 0}};
  for (const auto& s : styles) EXPECT_EQ(LineStyleToChoice(s[0]), s[1]) << s[0];
  // Choices 0 and 4 have no style of their own and give 2. Style 5 therefore enters the dialog as
  // choice 0 and would come back as 2.
  const uint16_t choices[][2] = {{1, 3}, {6, 18}, {7, 0}, {0, 2}, {4, 2}};
  for (const auto& c : choices) EXPECT_EQ(ChoiceToLineStyle(c[0]), c[1]) << c[0];
}

TEST_F(WindowCommands, ANewTextGoesToTheFirstFreeRow) {
  GeometryDocument& d = *window->Drawing();
  run.DrawAll();
  // The view has been drawn before the search for a free row; the result is where the first text
  // is put.
  const OBCDPoint first = window->FindFreeTextPosition();
  d.MakeTextAnnotation("x", first);
  // Solving and refreshing bring the new text into the view, so that the second search finds the
  // first row taken.
  d.engine.Solve();
  window->RefreshView();
  const OBCDPoint second = window->FindFreeTextPosition();
  // The next row down, at the same indent.
  EXPECT_TRUE(ObcdEqual(second.x, first.x));
  // The drawing's y axis points up, so a lower row has the smaller y.
  EXPECT_TRUE(ObcdLess(second.y, first.y)) << NumberText(first.y) << " " << NumberText(second.y);
}

}  // namespace
}  // namespace geomapp

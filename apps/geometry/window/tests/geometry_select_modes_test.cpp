// The selection tools of a Geometry window driven by routed pointer input:
// taps select and clear, the select-and-deselect tool toggles one object, a
// press on the selection drags it (nothing for jitter or a release in
// place), a drag out of the window hands the selection over, and the
// picking modes of the rotation and of Tangent to Curve.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/geometry/document/geometry_document.h"
#include "apps/geometry/view/geometry_clipboard.h"
#include "apps/geometry/view/geometry_select_modes.h"
#include "apps/geometry/view/geometry_view.h"
#include "apps/geometry/window/geometry_module_window.h"
#include "apps/geometry/window/geometry_object_lines.h"
#include "framework/framework_services.h"
#include "framework/clipboard/qv_clipboard.h"
#include "geometry/objects/gpoint.h"
#include "geometry/objects/type_codes.h"
#include "guikit/core/peg_message.h"
#include "numbers/obcd_values.h"
#include "plot/framework/geom_window.h"
#include "plot/framework/tz_world_window.h"
#include "storage/memory/main_memory.h"
#include "system/setup_flags.h"
#include "testing/bcd_literals.h"
#include "testing/kit_fixture.h"
#include "testing/kit_input.h"

namespace geomapp {
namespace {

using qvtest::Num;

// A window whose value dialog answers with a fixed button and value.
class AnsweringWindow : public GeometryModuleWindow {
 public:
  using GeometryModuleWindow::GeometryModuleWindow;
  uint32_t NumberInputDialog(uint32_t title, uint32_t, OBCD* value, const OBCD*, const OBCD*) override {
    titles.push_back(title);
    if (answer == kButtonOk) *value = answerValue;
    return answer;
  }
  uint32_t answer = kButtonOk;
  OBCD answerValue{};
  std::vector<uint32_t> titles;
};

class SelectModes : public ::testing::Test {
 protected:
  void SetUp() override {
    McsInitArena();
    shell::ResetSetupDefaults();
    window = new AnsweringWindow(PegRect::Make(0, 0, 319, 400), nullptr, false);
    run.manager().AddChild(window, false);
    drawing = window->DrawingWindow();
    d = window->Drawing();
    d->SetGridMode(2);
    // The drawing's 318 by 399 pixels at 32 pixels a unit about the origin.
    GeometryView* view = window->View();
    view->xRange = OBCDRange(Num("-4.96875"), Num("4.96875"));
    view->UpdateScale();
    view->yRange = OBCDRange(Num("-6.234375"), Num("6.234375"));
    view->UpdateScale();
    // Drawn anew with these ranges (the window may have drawn itself already).
    drawing->Invalidate();
    run.DrawAll();
  }
  void TearDown() override {
    run.manager().RemoveChild(window);
    delete window;
  }
  // The screen place of a world position.
  QVPoint At(const char* x, const char* y) {
    const QVPoint p = window->WindowPointAt({Num(x), Num(y)});
    return QVPoint(static_cast<int16_t>(p.x + drawing->client.left), static_cast<int16_t>(p.y + drawing->client.top));
  }
  void Down(const QVPoint& p) { qvtest::Route(run, kMsgPointerDown, p.x, p.y); }
  void Move(const QVPoint& p) { qvtest::Route(run, kMsgPointerMove, p.x, p.y); }
  void Up(const QVPoint& p) { qvtest::Route(run, kMsgPointerUp, p.x, p.y); }
  void Tap(const QVPoint& p) {
    Down(p);
    Up(p);
  }
  static QVPoint Shifted(const QVPoint& p, int dx, int dy) {
    return QVPoint(static_cast<int16_t>(p.x + dx), static_cast<int16_t>(p.y + dy));
  }
  // The segment from A (−3, 0) to B (3, 1).
  void MakeSegment() {
    d->MakeSegmentBetween({Num("-3"), Num("0")}, {Num("3"), Num("1")}, window->PickTolerance(),
                          window->SnapTolerance());
    a = Find("A");
    b = Find("B");
    segment = Find("");
  }
  gobject* Find(const char* name) {
    gob_iterator it;
    for (gobject* o = d->Objects().First(it); o != nullptr; o = d->Objects().Next(it))
      if (std::string(o->name) == name && (name[0] != 0 || o->GetTypeCode() == gtype::kSegment)) return o;
    return nullptr;
  }
  std::string Selected() {
    std::string out;
    gob_iterator it;
    for (gobject* o = d->Objects().First(it); o != nullptr; o = d->Objects().Next(it))
      if (o->IsMarked()) out += o->GetTypeCode() == gtype::kSegment ? std::string("AB") : std::string(o->name);
    return out;
  }
  uint32_t Count() { return d->Objects().Count(); }
  const char* ModeName() {
    TZWMode* m = drawing->pendingMode.Get() != nullptr ? drawing->pendingMode.Get() : drawing->currentMode.Get();
    if (dynamic_cast<GeometryDragMode*>(m) != nullptr) return "drag";
    if (dynamic_cast<SelectDeselectMode*>(m) != nullptr) return "deselect";
    if (dynamic_cast<SelectObjectMode*>(m) != nullptr) return "select";
    return "other";
  }

  qvtest::KitRun run;
  AnsweringWindow* window = nullptr;
  GeomWindow* drawing = nullptr;
  GeometryDocument* d = nullptr;
  gobject* a = nullptr;
  gobject* b = nullptr;
  gobject* segment = nullptr;
};

TEST_F(SelectModes, TolerancesAtThirtyTwoPixelsAUnit) {
  EXPECT_TRUE(ObcdEqual(window->PickTolerance(), Num("0.1875"))) << NumberText(window->PickTolerance());
  EXPECT_TRUE(ObcdEqual(window->SnapTolerance(), Num("0.015625")));
}

TEST_F(SelectModes, TapsAddToTheSelectionAndATapOnEmptySpaceClearsIt) {
  MakeSegment();
  // The end point wins over the segment under the pen.
  Tap(At("3", "1"));
  EXPECT_EQ(Selected(), "B");
  Tap(At("0", "0.5"));
  EXPECT_EQ(Selected(), "BAB");
  ASSERT_NE(d->selection.Get(), nullptr);
  Tap(At("0", "-3"));
  EXPECT_EQ(Selected(), "");
  EXPECT_EQ(d->selection.Get(), nullptr);
}

TEST_F(SelectModes, APressOnTheSelectionDragsAllOfIt) {
  MakeSegment();
  Tap(At("-3", "0"));
  Tap(At("0", "0.5"));
  ASSERT_EQ(Selected(), "AAB");
  const QVPoint from = At("0", "0.5");
  Down(from);
  EXPECT_STREQ(ModeName(), "drag");
  Move(Shifted(from, 16, 0));
  Up(Shifted(from, 32, -32));
  // Both ends went one unit right and one up; the tool's mode is back.
  EXPECT_EQ(NumberText(static_cast<gpoint*>(a)->GetPoint().x), "-2E+0");
  EXPECT_EQ(NumberText(static_cast<gpoint*>(a)->GetPoint().y), "1E+0");
  EXPECT_EQ(NumberText(static_cast<gpoint*>(b)->GetPoint().x), "4E+0");
  EXPECT_EQ(NumberText(static_cast<gpoint*>(b)->GetPoint().y), "2E+0");
  EXPECT_STREQ(ModeName(), "select");
  EXPECT_EQ(Selected(), "AAB");
}

TEST_F(SelectModes, TheSelectDeselectToolRemovesOneObject) {
  MakeSegment();
  Tap(At("-3", "0"));
  Tap(At("3", "1"));
  ASSERT_EQ(Selected(), "AB");
  window->HandleMessage(PegMessage(PegSignalType(2112, kSignalClicked), window));
  EXPECT_STREQ(ModeName(), "deselect");
  Tap(At("-3", "0"));
  EXPECT_EQ(Selected(), "B");
  // An unselected object joins, the rest stays.
  Tap(At("0", "0.5"));
  EXPECT_EQ(Selected(), "BAB");
}

TEST_F(SelectModes, JitterBelowTwoPixelsChangesNothingOnTheScreen) {
  MakeSegment();
  Tap(At("3", "1"));
  run.DrawAll();
  const QVPoint p = At("0", "-3");
  Down(p);
  std::vector<uint16_t> before;
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 320; ++x) before.push_back(run.Pixel(x, y));
  Move(Shifted(p, 1, 1));
  size_t i = 0;
  int changed = 0;
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 320; ++x) changed += run.Pixel(x, y) != before[i++] ? 1 : 0;
  EXPECT_EQ(changed, 0);
  Up(Shifted(p, 1, 1));
  EXPECT_EQ(Selected(), "");
}

TEST_F(SelectModes, ADragReleasedInPlaceMovesNothingAndRecordsNoUndo) {
  MakeSegment();
  Tap(At("-3", "0"));
  const QVPoint from = At("-3", "0");
  Down(from);
  Up(Shifted(from, 32, 0));
  ASSERT_EQ(NumberText(static_cast<gpoint*>(a)->GetPoint().x), "-2E+0");
  Tap(At("3", "1"));
  Tap(At("-3", "0"));
  // Presses on the selected B released where they began and a pixel away.
  const QVPoint at = At("3", "1");
  Down(at);
  Up(at);
  EXPECT_EQ(NumberText(static_cast<gpoint*>(b)->GetPoint().x), "3E+0");
  Down(at);
  Up(Shifted(at, 1, -1));
  EXPECT_EQ(NumberText(static_cast<gpoint*>(b)->GetPoint().x), "3E+0");
  EXPECT_EQ(NumberText(static_cast<gpoint*>(b)->GetPoint().y), "1E+0");
  // The undo point is still that of A's move.
  d->SwapUndo();
  EXPECT_EQ(NumberText(static_cast<gpoint*>(a)->GetPoint().x), "-3E+0");
}

TEST_F(SelectModes, DraggingOutOfTheWindowOffersTheSelection) {
  MakeSegment();
  // Another window below the drawing.
  auto* other = new PegThing(PegRect::Make(0, 420, 319, 527), 0, 0);
  run.manager().AddChild(other, false);
  Tap(At("3", "1"));
  Down(At("3", "1"));
  Move(QVPoint(100, 450));
  PegThing* source = run.manager().GetPointerOwner();
  ASSERT_EQ(source, drawing);
  PegClipboard* dropped = nullptr;
  PegMessage ask(kMsgAskClipboardObject, source, other);
  ask.SetPointer(&dropped);
  source->HandleMessage(ask);
  auto* clipboard = dynamic_cast<GeometryClipboard*>(dropped);
  ASSERT_NE(clipboard, nullptr);
  EXPECT_TRUE(clipboard->HasFormat(kClipGeometryObjects));
  GeometryClipData data;
  clipboard->GetData(&data, kClipGeometryObjects);
  EXPECT_EQ(data.document, d);
  EXPECT_EQ(data.list, &d->Objects());
  QVString text;
  clipboard->GetText(text);
  // Formats 0 and 1: the selected point's value.
  EXPECT_EQ(std::string(text.Text()).substr(0, 2), "[3");
  delete dropped;
  Up(QVPoint(100, 450));
  // Nothing moved; the selection tool goes on: B is dragged by a new press.
  EXPECT_EQ(NumberText(static_cast<gpoint*>(b)->GetPoint().x), "3E+0");
  Down(At("3", "1"));
  EXPECT_STREQ(ModeName(), "drag");
  Up(Shifted(At("3", "1"), 32, 0));
  EXPECT_EQ(NumberText(static_cast<gpoint*>(b)->GetPoint().x), "4E+0");
  Tap(At("0", "-3"));
  EXPECT_EQ(Selected(), "");
  run.manager().RemoveChild(other);
  delete other;
}

// A window that starts drags: it holds the pointer from a press and hands
// out a text clipboard when asked.
class DragSource : public PegThing {
 public:
  DragSource() : PegThing(PegRect::Make(0, 420, 319, 527), 0, 0) {}
  int32_t HandleMessage(const PegMessage& message) override {
    if (message.type == kMsgPointerDown) SetPointerOwner();
    if (message.type != kMsgAskClipboardObject) return PegThing::HandleMessage(message);
    ++asked;
    PegClipboard** out = message.Pointer<PegClipboard*>();
    delete *out;
    *out = new QVTextClipboard("12");
    return 0;
  }
  int asked = 0;
};

TEST_F(SelectModes, ADragFromAnotherWindowIsAskedForItsDataAndDropped) {
  MakeSegment();
  auto* source = new DragSource();
  run.manager().AddChild(source, false);
  const uint32_t before = Count();
  Down(QVPoint(100, 450));
  ASSERT_EQ(run.manager().GetPointerOwner(), source);
  // Entering asks whether the data can be dropped; the release drops it.
  Move(At("0", "-3"));
  EXPECT_EQ(source->asked, 1);
  Up(At("0", "-3"));
  EXPECT_EQ(source->asked, 2);
  // Dropped text that describes no figure becomes a text at the drop; the
  // selection tool goes on.
  EXPECT_EQ(Count(), before + 1);
  Tap(At("3", "1"));
  EXPECT_EQ(Selected(), "B");
  run.manager().RemoveChild(source);
  delete source;
}

TEST_F(SelectModes, ARotationByZeroCreatesNothing) {
  MakeSegment();
  const uint32_t before = Count();
  window->answerValue = ObcdZero();
  drawing->SetMode(new CreateRotationMode(drawing, window));
  Tap(At("0", "-3"));
  EXPECT_EQ(Count(), before);
  ASSERT_EQ(window->titles.size(), 1u);
  EXPECT_EQ(window->titles[0], 1192u);
  EXPECT_STREQ(ModeName(), "select");
  // A quarter turn about a centre made at the tap makes images.
  window->answerValue = Num("90");
  drawing->SetMode(new CreateRotationMode(drawing, window));
  Tap(At("0", "-3"));
  EXPECT_GT(Count(), before + 1);
}

TEST_F(SelectModes, TangentToCurvePicksACurveAndMakesTheTangentThere) {
  d->MakeCircleThrough({Num("0"), Num("0")}, {Num("2"), Num("0")}, window->PickTolerance(), window->SnapTolerance());
  auto lines = [&] {
    int n = 0;
    gob_iterator it;
    for (gobject* o = d->Objects().First(it); o != nullptr; o = d->Objects().Next(it)) n += o->GetTypeCode() == gtype::kLine;
    return n;
  };
  window->HandleMessage(PegMessage(PegSignalType(2026, kSignalClicked), window));
  EXPECT_NE(dynamic_cast<CreateCurveTangentMode*>(drawing->currentMode.Get()), nullptr);
  // A tap away from the curve makes nothing; the tool's mode is back.
  Tap(At("4", "4"));
  EXPECT_EQ(lines(), 0);
  EXPECT_STREQ(ModeName(), "select");
  window->HandleMessage(PegMessage(PegSignalType(2026, kSignalClicked), window));
  Tap(At("0", "2"));
  EXPECT_EQ(lines(), 1);
}

TEST_F(SelectModes, AReflectionPicksItsAxis) {
  MakeSegment();
  const uint32_t before = Count();
  d->MakeLineThrough({Num("-4"), Num("-2")}, {Num("4"), Num("-2")}, window->PickTolerance(), window->SnapTolerance());
  const uint32_t withAxis = Count();
  Tap(At("-3", "0"));
  drawing->SetMode(new CreateReflectionMode(drawing, window));
  // A tap on no line makes nothing; a tap on the line takes it.
  Tap(At("0", "3"));
  EXPECT_EQ(Count(), withAxis);
  drawing->SetMode(new CreateReflectionMode(drawing, window));
  Tap(At("0", "-2"));
  EXPECT_GT(Count(), withAxis);
  EXPECT_GT(withAxis, before);
}

TEST_F(SelectModes, ACancelledDilationCreatesNothing) {
  MakeSegment();
  const uint32_t before = Count();
  window->answer = kButtonCancel;
  drawing->SetMode(new CreateDilatationMode(drawing, window));
  Tap(At("0", "-3"));
  EXPECT_EQ(Count(), before);
  EXPECT_EQ(window->titles.at(0), 1166u);
}

TEST_F(SelectModes, ASinglePointsRectangleIsSevenPixels) {
  MakeSegment();
  Tap(At("3", "1"));
  const QVCompactRect r = window->GetSelectionScreenRect();
  EXPECT_EQ(r.right - r.left + 1, 7);
  EXPECT_EQ(r.bottom - r.top + 1, 7);
  const QVPoint at = window->WindowPointAt({Num("3"), Num("1")});
  EXPECT_EQ(r.left + 3, at.x);
  EXPECT_EQ(r.top + 3, at.y);
}

}  // namespace
}  // namespace geomapp

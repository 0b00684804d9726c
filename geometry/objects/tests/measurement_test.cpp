// Measurements: the value text in the measurement's number format, point
// values and their precise coordinates, the angle pair (the marked quadrant,
// a drag into the opposite angle, parallel lines, an angle across the
// positive x axis, the label 40 pixels out on the bisector, kept in pixels
// through a zoom), the snapshot of a marked pair, the stream form and a
// selection kind without a class, and the partner pointers after a delete.
#include <gtest/gtest.h>

#include <memory>

#include "algebra/core/entries/obcd_value_services.h"
#include "framework/canvas/tz_window.h"
#include "geometry/objects/gannotation2d.h"
#include "geometry/objects/gmeasurement.h"
#include "geometry/objects/gob_list.h"
#include "geometry/objects/tests/fake_selection.h"
#include "geometry/objects/tests/test_objects.h"
#include "guikit/core/kit_globals.h"
#include "numbers/obcd_values.h"
#include "plot/framework/tz_world_window.h"
#include "system/geometry_settings.h"
#include "system/install_shell.h"
#include "algebra/core/runtime/shell_services.h"
#include "system/setup_flags.h"
#include "testing/bcd_literals.h"
#include "testing/cas_kernel_fixture.h"
#include "testing/kit_fixture.h"

namespace {

using geomtest::FakeSelection;
using qvtest::Num;

// The measurement angle unit (bits 5-6 of setup byte 38) for the test.
class AngleUnit {
 public:
  // The old byte is saved before it is changed. The mask 0x9F clears bits 5 and 6 and keeps the
  // others; code 2 then sets 0x40.
  explicit AngleUnit(uint8_t code) : saved_(shell::GetSetupFlag(38)) {
    shell::SetSetupByte(38, static_cast<uint8_t>((saved_ & 0x9F) | (code << 5)));
  }
  // Puts the whole byte back, so the unit does not leak into tests that run later.
  ~AngleUnit() { shell::SetSetupByte(38, saved_); }

 private:
  uint8_t saved_;
};
constexpr uint8_t kDegreeCode = 2;

// The caption carries its own separator, because the value text is joined directly to it: "Length:
// " and "5.00" become "Length: 5.00".
QVString Caption(const char* word) {
  QVString c(word);
  c.AppendCString(": ");
  return c;
}

// Two segments from a common vertex V to P and Q, measured as an angle pair.
struct AnglePair {
  // Holds the seven objects in a fixed order, symbol before label. The stream test relies on that
  // order when it picks measurements by index.
  gob_list held;
  gpoint* v;
  gpoint* p;
  gpoint* q;
  gsegment* first;
  gsegment* second;
  gmeasurement* symbol;
  gmeasurement* label;

  AnglePair(const char* vx, const char* vy, const char* px, const char* py, const char* qx, const char* qy) {
    v = new gpoint({Num(vx), Num(vy)});
    p = new gpoint({Num(px), Num(py)});
    q = new gpoint({Num(qx), Num(qy)});
    first = new gsegment(v, p);
    second = new gsegment(v, q);
    // Both measurements share this one selection, so they describe the same two segments and
    // cannot disagree about the angle.
    auto* selection = new FakeSelection(FakeSelection::kNumber, first, second, 17);
    symbol = new gmeasurement(selection, v->GetPoint(), gmeasurement::kAngleSymbol);
    label = new gmeasurement(selection, v->GetPoint(), gmeasurement::kAngleLabel);
    // Linking needs both measurements to exist, as each attachment gets a pointer to the other
    // one.
    gmeasurement::LinkAnglePair(symbol, label);
    label->SetText(Caption("Angle"));
    for (gobject* o : {static_cast<gobject*>(v), static_cast<gobject*>(p), static_cast<gobject*>(q),
                       static_cast<gobject*>(first), static_cast<gobject*>(second), static_cast<gobject*>(symbol),
                       static_cast<gobject*>(label)})
      held.Append(o);
  }
  // The body runs before the member list is destroyed, so both measurements are still held while
  // they are detached.
  ~AnglePair() {
    symbol->Detach();
    label->Detach();
  }
  gmeasurement::AttachedAngleSymbol* Symbol() {
    // The cast is valid because this measurement was created with kAngleSymbol, which decides the
    // class of its attachment.
    return static_cast<gmeasurement::AttachedAngleSymbol*>(symbol->GetAttachment());
  }
  gmeasurement::AttachedAngleLabel* Label() {
    return static_cast<gmeasurement::AttachedAngleLabel*>(label->GetAttachment());
  }
  // Returns the value alone, without the caption, in the angle unit set at the time of the call.
  // EXPECT is used since ASSERT cannot appear in a function that returns a value.
  std::string Degrees() {
    QVString out;
    EXPECT_TRUE(label->GetAttachment()->GetValueText(label, 12, &out));
    return out.Text();
  }
};

// The kernel's number texts over the shell's setup, as the program
// installs them.
class Measurement : public qvtest::CasEvaluationTest {
 protected:
  // The base fixture comes first, then the shell, and the number services last, since they read
  // their settings through the shell.
  void SetUp() override {
    qvtest::CasEvaluationTest::SetUp();
    shell::InstallSystemShell();
    CasInstallObcdValueServices();
  }
  void TearDown() override {
    // The shell services are withdrawn before the base fixture is torn down, so that no pointer to
    // them outlasts the test.
    CasSetShellServices(nullptr);
    qvtest::CasEvaluationTest::TearDown();
  }
};

TEST_F(Measurement, NumberTextTakesTheMeasurementsFormat) {
  struct Case {
    const char* value;
    int32_t kind, digits;
    const char* shown;
  };
  // The second number is the count of decimals. 3E-11 is shown as a bare 0, without decimals, and
  // -2.5 with none rounds away from zero to -3 and keeps its point.
  const Case cases[] = {
      {"5", 1, 2, "Length: 5.00"},
      {"3.14159", 1, 2, "Length: 3.14"},
      {"3E-11", 1, 2, "Length: 0"},
      {"-2.5", 1, 0, "Length: -3."},
  };
  for (const Case& c : cases) {
    auto* selection = new FakeSelection(FakeSelection::kNumber);
    selection->number = Num(c.value);
    gmeasurement m(selection, OBCDPoint(), gmeasurement::kNoAttachment);
    m.SetText(Caption("Length"));
    ASSERT_TRUE(m.SetNumberFormat(c.kind, c.digits));
    // The display text is made here from the caption, the number and the format, so the format has
    // to be set first.
    m.RefreshText();
    EXPECT_EQ(std::string(m.GetDisplayText().Text()), c.shown) << c.value;
  }
}

TEST_F(Measurement, PointValueAndItsPreciseCoordinates) {
  auto* selection = new FakeSelection(FakeSelection::kPoint);
  // One third never ends in decimal, so its text shows exactly how many digits are kept.
  selection->point = OBCDPoint(ObcdDivideByInt(ObcdFromInt(1), 3), Num("-2"));
  gmeasurement m(selection, OBCDPoint(), gmeasurement::kNoAttachment);
  ASSERT_TRUE(m.SetNumberFormat(1, 2));
  m.RefreshText();
  EXPECT_EQ(std::string(m.GetDisplayText().Text()), "(0.33,-2.00)");
  // The display rounding with 12 digits keeps thirteen of 1/3 (as it keeps
  // 0.03142 of 0.0314159 with 3), every one of them written.
  const std::string x = m.GetPreciseX().Text();
  size_t threes = 0;
  // Apart from zeros, the digits of 1/3 are all threes, so counting that character counts the
  // significant digits whatever the layout of the text.
  for (char ch : x) threes += ch == '3' ? 1 : 0;
  EXPECT_EQ(threes, 13u) << x;
  EXPECT_EQ(std::string(m.GetPreciseY().Text()), "-2");
  EXPECT_EQ(m.GetPreciseValueText().Text()[0], '(');
}

TEST_F(Measurement, SymbolMarksTheAngleBetweenTheSegmentsAndADragFlipsIt) {
  AngleUnit unit(kDegreeCode);
  AnglePair a("0", "0", "4", "0", "0", "3");
  EXPECT_EQ(a.Degrees(), "90");
  // The quadrant is a two-bit number. Its start value is not assumed; only the change against it
  // is checked.
  const uint32_t before = a.Symbol()->quadrant;
  GeometryDragRecord drag;
  drag.currentX = Num("-1");
  drag.currentY = Num("-1");
  a.symbol->DragBy(nullptr, drag);
  // The point (-1, -1) lies opposite the angle between the positive axes. Both bits flip, and as
  // opposite angles are equal the value stays 90.
  EXPECT_EQ(a.Symbol()->quadrant, before ^ 3u);
  EXPECT_EQ(a.Degrees(), "90");
  // A drag into a neighbouring angle changes one bit; the angle is its
  // supplement, 180 - 36.8698976458.
  AnglePair b("0", "0", "4", "3", "4", "0");
  const std::string acute = b.Degrees();
  EXPECT_EQ(acute.substr(0, 8), "36.86989");
  // The point (-1, 0.1) lies at about 174 degrees. That is between the segment to P at 36.87 and
  // the backward extension of the one to Q at 180, so the marked angle becomes 180 - 36.87 =
  // 143.13.
  drag.currentX = Num("-1");
  drag.currentY = Num("0.1");
  b.symbol->DragBy(nullptr, drag);
  EXPECT_EQ(b.Degrees().substr(0, 9), "143.13010");
}

TEST_F(Measurement, ParallelLinesDrawNothingAndTheLabelKeepsItsText) {
  gob_list held;
  // The lines are y = 0 and y = 2. They never meet, so there is no vertex to measure at.
  auto* l1 = new gline(OBCDLine(Num("0"), Num("1"), Num("0")));
  auto* l2 = new gline(OBCDLine(Num("0"), Num("1"), Num("-2")));
  held.Append(l1);
  held.Append(l2);
  auto* selection = new FakeSelection(FakeSelection::kNumber, l1, l2, 16);
  gmeasurement symbol(selection, OBCDPoint(), gmeasurement::kAngleSymbol);
  gmeasurement label(selection, OBCDPoint(), gmeasurement::kAngleLabel);
  gmeasurement::LinkAnglePair(&symbol, &label);
  gmeasurement::AngleGeometry g;
  // False is the sign that no geometry exists, and the checks on drawing and on the value text
  // below depend on the same condition.
  EXPECT_FALSE(symbol.ComputeAngleGeometry(
      static_cast<gmeasurement::AttachedAngleSymbol*>(symbol.GetAttachment()), nullptr, &g));
  // A marker text is set before drawing, so a Draw that refreshed the label without a value would
  // be noticed.
  label.SetDisplayText(QVString("kept"));
  qvtest::KitRun run;
  auto* canvas = new TZWindow(PegRect::Make(0, 0, 200, 200), 0, kTZColourDefault, 0);
  run.manager().AddChild(canvas, false);
  TZWorldWindow world(canvas, OBCDRect(Num("-10"), Num("-10"), Num("10"), Num("10")), false);
  PegGetScreen()->BeginDraw(canvas);
  symbol.Draw(&world);
  label.Draw(&world);
  PegGetScreen()->EndDraw();
  EXPECT_EQ(std::string(label.GetDisplayText().Text()), "kept");
  QVString value;
  EXPECT_FALSE(label.GetAttachment()->GetValueText(&label, 12, &value));
  // Every fourth pixel in both directions is read, 51 by 51 samples, and each must still have the
  // value of the empty canvas.
  for (int y = 0; y <= 200; y += 4)
    for (int x = 0; x <= 200; x += 4) ASSERT_EQ(run.Pixel(x, y), 0xFFFF) << x << "," << y;
  symbol.Detach();
}

TEST_F(Measurement, AnAngleAcrossThePositiveXAxisHasItsMiddleOnTheArc) {
  // The sides lie at 315 and 45 degrees. A plain mean of the two is 180 and would put the middle
  // at (-1, 0); the right middle is 0 degrees, the point (1, 0).
  AnglePair a("0", "0", "1", "-1", "1", "1");
  gmeasurement::AngleGeometry g;
  ASSERT_TRUE(a.symbol->ComputeAngleGeometry(a.Symbol(), nullptr, &g));
  // A start angle above the end angle marks an arc that passes through zero, the case this test is
  // about.
  EXPECT_TRUE(ObcdGreater(g.startAngle, g.endAngle));
  EXPECT_TRUE(ObcdIsNearlyZero(ObcdMinus(g.midPoint.x, ObcdFromInt(1)))) << qvtest::Text(g.midPoint.x);
  EXPECT_TRUE(ObcdIsNearlyZero(g.midPoint.y)) << qvtest::Text(g.midPoint.y);
}

TEST_F(Measurement, LabelSitsFortyPixelsOutOnTheBisectorAndKeepsItsPixelsThroughAZoom) {
  AngleUnit unit(kDegreeCode);
  qvtest::KitRun run;
  auto* canvas = new TZWindow(PegRect::Make(0, 0, 200, 200), 0, kTZColourDefault, 0);
  run.manager().AddChild(canvas, false);
  // Twenty units across 200 pixels make about 10 pixels a unit, so 40 pixels are about 4 units at
  // this scale.
  TZWorldWindow world(canvas, OBCDRect(Num("-10"), Num("-10"), Num("10"), Num("10")), true);
  AnglePair a("0", "0", "4", "0", "0", "3");
  auto draw = [&]() {
    PegGetScreen()->BeginDraw(canvas);
    a.symbol->Draw(&world);
    a.label->Draw(&world);
    PegGetScreen()->EndDraw();
  };
  // Turns the label's world distance from the vertex into pixels with the scale in force at the
  // time of the call, so the result depends on the current world rectangle.
  auto pixelsOut = [&]() {
    return ObcdMultiply(OBCDPoint::Distance(a.label->GetPoint(), a.v->GetPoint()), world.yPixelsPerUnit);
  };
  // The label was created at the vertex. Drawing moves it to its place on the bisector, so its
  // point is read only after this.
  draw();
  EXPECT_EQ(qvtest::Text(ObcdRoundForDisplay(pixelsOut(), 6)), "4E+1");
  // On the bisector of the right angle: x = y.
  EXPECT_TRUE(ObcdIsNearlyZero(ObcdMinus(a.label->GetPoint().x, a.label->GetPoint().y)));
  EXPECT_EQ(std::string(a.label->GetDisplayText().Text()), "Angle: 90.00");
  // Dragged to (2, -1) in world units: the offset and distance follow.
  GeometryDragRecord drag;
  // The drag starts from the label's own position, so it ends at (2, -1) itself and not at a
  // shifted point.
  drag.startX = a.label->GetPoint().x;
  drag.startY = a.label->GetPoint().y;
  drag.currentX = Num("2");
  drag.currentY = Num("-1");
  a.label->DragBy(nullptr, drag);
  // The distance is now the root of 5, about 2.24 units or 22 pixels. It is stored before the zoom
  // for the comparison after it.
  const OBCD dragged = pixelsOut();
  const OBCD offset = a.Label()->angleOffset;
  // Doubling the world rectangle halves the pixels per unit, so the label has to move to about
  // 4.47 units to stay 22 pixels out. The next draw works this out.
  world.SetWorldRect(OBCDRect(Num("-20"), Num("-20"), Num("20"), Num("20")), true);
  draw();
  EXPECT_EQ(qvtest::Text(ObcdRoundForDisplay(pixelsOut(), 6)), qvtest::Text(ObcdRoundForDisplay(dragged, 6)));
  // The zoom may change the world distance but not the direction, which is stored as an angle
  // offset.
  EXPECT_EQ(qvtest::Text(a.Label()->angleOffset), qvtest::Text(offset));
}

TEST_F(Measurement, CopyingAMarkedPairMakesOneSnapshot) {
  AnglePair a("0", "0", "4", "0", "0", "3");
  a.symbol->displayFlags |= gdisplay::kMarked;
  a.label->displayFlags |= gdisplay::kMarked;
  gob_list target;
  // Both halves of the pair are cloned, yet the target ends up with one object. It is an
  // annotation and no longer a measurement.
  a.symbol->CloneInto(target);
  a.label->CloneInto(target);
  EXPECT_EQ(target.Count(), 1u);
  gob_iterator it;
  gobject* copy = target.First(it);
  auto* formula = dynamic_cast<gannotation2D*>(copy);
  ASSERT_NE(formula, nullptr);
  EXPECT_TRUE(copy->IsMarked());
  // The label's text, at the symbol's anchor.
  EXPECT_EQ(std::string(formula->GetFormulaText().Text()).substr(0, 7), "Angle: ");
  EXPECT_EQ(qvtest::Text(copy->GetPoint().x), qvtest::Text(a.v->GetPoint().x));
}

TEST_F(Measurement, StreamFormRoundTripsAndAnUnknownSelectionKindIsRefused) {
  // The reader can create a fake selection only after its registration, so this comes before the
  // first ReadList.
  geomtest::RegisterFakeSelection();
  AnglePair a("0", "0", "4", "0", "0", "3");
  // Quadrant and distance are moved off the values the pair was created with, so a reader that
  // merely left defaults in place would fail.
  a.Symbol()->quadrant ^= 3u;
  a.Label()->distance = Num("55");
  auto* plain = new gmeasurement(new FakeSelection(FakeSelection::kSegmentLength, a.first), OBCDPoint(),
                                 gmeasurement::kNoAttachment);
  plain->SetText(Caption("Length"));
  plain->captionKey = plain->text;
  // Appended after the pair, so the plain measurement is read back as the third one, read[2].
  a.held.Append(plain);
  const std::string bytes = geomtest::WriteList(a.held);
  gob_list back;
  ASSERT_EQ(geomtest::ReadList(bytes, back), 0);
  std::vector<gmeasurement*> read;
  gob_iterator it;
  for (gobject* o = back.First(it); o != nullptr; o = back.Next(it))
    if (auto* m = dynamic_cast<gmeasurement*>(o)) read.push_back(m);
  ASSERT_EQ(read.size(), 3u);
  auto* symbol = static_cast<gmeasurement::AttachedAngleSymbol*>(read[0]->GetAttachment());
  auto* label = static_cast<gmeasurement::AttachedAngleLabel*>(read[1]->GetAttachment());
  EXPECT_EQ(symbol->quadrant, a.Symbol()->quadrant);
  // The partner pointers must join the two measurements that were read, not the originals in the
  // first list.
  EXPECT_EQ(symbol->labelPartner, read[1]);
  EXPECT_EQ(label->symbolPartner, read[0]);
  EXPECT_EQ(qvtest::Text(label->distance), "5.5E+1");
  read[2]->SetNumberFormat(1, 1);
  read[2]->RefreshText();
  // The 4 comes from the segment between (0, 0) and (4, 0), measured again through the selection
  // that was read; one decimal makes it 4.0.
  EXPECT_EQ(std::string(read[2]->GetDisplayText().Text()), "Length: 4.0");
  for (gmeasurement* m : read) m->Detach();

  // The same bytes with the plain measurement's selection kind changed.
  gob_list single;
  single.Append(new gmeasurement(new FakeSelection(FakeSelection::kNumber, nullptr, nullptr, 77), OBCDPoint(),
                                 gmeasurement::kNoAttachment));
  gob_list refused;
  EXPECT_EQ(geomtest::ReadList(geomtest::WriteList(single), refused), kStreamErrorUnknownType);
}

// The stored forms of the selection kinds that have no class (0 with its
// code word, 11, 20, and 26 with its code and two object references): the
// measurement is kept without a selection and written in a form that reads
// back the same, and the object after it stays.
class BareSelection : public FakeSelection {
 public:
  // The word count is how many 32-bit zeros follow the kind in the stored form: one for a code
  // word, three for a code and two references.
  BareSelection(uint32_t kind, int words) : FakeSelection(kNumber, nullptr, nullptr, kind), words_(words) {}
  // Writes the payload only, all zeros; the kind is not part of what this method puts into the
  // file.
  void Write(QVWriteFile& file) override {
    for (int i = 0; i < words_; ++i) file.WriteU32(0);
  }

 private:
  int words_;
};

TEST_F(Measurement, AMeasurementWithoutASelectionClassWritesWhatReadsBack) {
  const struct {
    uint32_t kind;
    int words;
  } kinds[] = {{0, 1}, {11, 0}, {20, 0}, {26, 3}};
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.kind);
    gob_list list;
    auto* m = new gmeasurement(new BareSelection(k.kind, k.words), OBCDPoint(), gmeasurement::kNoAttachment);
    m->SetText(Caption("Length"));
    list.Append(m);
    // The point behind the measurement is the check on length: a reader that took too many or too
    // few words would not find it.
    list.Append(new gpoint(OBCDPoint(Num("1"), Num("2"))));
    gob_list back;
    ASSERT_EQ(geomtest::ReadList(geomtest::WriteList(list), back), 0);
    ASSERT_EQ(back.Count(), 2u);
    // The comparison is between the second and third writing. The first bytes still name a
    // selection kind, which the measurement no longer has once it is read.
    const std::string written = geomtest::WriteList(back);
    gob_list again;
    ASSERT_EQ(geomtest::ReadList(written, again), 0);
    ASSERT_EQ(again.Count(), 2u);
    auto* read = dynamic_cast<gmeasurement*>(again.RawAt(0));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Selection(), nullptr);
    EXPECT_EQ(std::string(read->text.Text()), std::string(m->text.Text()));
    EXPECT_EQ(again.RawAt(1)->GetTypeCode(), gtype::kPoint);
    EXPECT_EQ(geomtest::WriteList(again), written);
  }
}

TEST_F(Measurement, DeletingOneOfAPairClearsThePartnersPointer) {
  auto* selection = new FakeSelection(FakeSelection::kNumber);
  // The symbol is owned by the test until the end, while the label is deleted by hand in the
  // middle.
  auto symbol = std::make_unique<gmeasurement>(selection, OBCDPoint(), gmeasurement::kAngleSymbol);
  auto* label = new gmeasurement(selection, OBCDPoint(), gmeasurement::kAngleLabel);
  gmeasurement::LinkAnglePair(symbol.get(), label);
  delete label;
  auto* s = static_cast<gmeasurement::AttachedAngleSymbol*>(symbol->GetAttachment());
  EXPECT_EQ(s->labelPartner, nullptr);
  QVString out;
  // The symbol takes its text from the label, so without a partner it reports false instead of
  // following a dead pointer.
  EXPECT_FALSE(s->GetTextFor(symbol.get(), &out));
}

}  // namespace

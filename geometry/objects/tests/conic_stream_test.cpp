// The stream forms of the conic objects: the plain conic's six numbers and
// kind (none before object version 3), the three-point ellipse's nine
// references and second-axis flag (none before document version 11), the
// conic by foci's references and declared kind.
#include <gtest/gtest.h>

#include <string>

#include "geometry/objects/gcentral_conic.h"
#include "geometry/objects/gellipse3points.h"
#include "geometry/objects/gline.h"
#include "geometry/objects/gpoint.h"
#include "geometry/objects/tests/test_objects.h"
#include "testing/bcd_literals.h"

namespace {

using geomtest::ReadList;
using geomtest::WriteList;
using qvtest::Num;
using qvtest::Text;

// The centre is (1.5, -2), with one axis end 1.5 to the right and the other 2.25 up; the last
// argument is the kind. The values are exact decimals and all differ from zero, so a lost or
// swapped number shows in the comparison.
OBCDEllipse Hyperbola() { return OBCDEllipse({Num("1.5"), Num("-2")}, {Num("3"), Num("-2")}, {Num("1.5"), Num("0.25")}, 1); }

// Puts all six numbers and the kind in one string, so a single comparison covers the whole conic
// and a failure prints every value.
std::string ConicText(const OBCDEllipse& e) {
  return Text(e.centre.x) + "," + Text(e.centre.y) + " " + Text(e.end1.x) + "," + Text(e.end1.y) + " " +
         Text(e.end2.x) + "," + Text(e.end2.y) + " kind=" + std::to_string(e.flag);
}

TEST(GeometryConicStream, PlainConicRoundTrips) {
  gob_list list;
  auto* e = new gellipse(Hyperbola());
  e->SetName(QVString("h"));
  list.Append(e);
  gob_list back;
  ASSERT_EQ(ReadList(WriteList(list), back), 0);
  ASSERT_EQ(back.RawCount(), 1u);
  auto* read = dynamic_cast<gellipse*>(back.RawAt(0));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(ConicText(read->conic), ConicText(Hyperbola()));
  EXPECT_EQ(std::string(read->GetNameString().Text()), "h");
}

// The list form of one plain conic of the kind.
std::string ConicList(uint32_t kind) {
  // Lists made for two kinds differ only in the kind word, which lets a test find that word
  // without knowing the layout before it.
  gob_list list;
  OBCDEllipse value = Hyperbola();
  value.flag = kind;
  list.Append(new gellipse(value));
  return WriteList(list);
}

TEST(GeometryConicStream, ObjectVersionTwoCarriesNoKind) {
  const std::string one = ConicList(1), two = ConicList(2);
  // The kind is a four-byte word with its high byte first, so kinds 1 and 2 first differ in its
  // last byte. The word therefore begins at at - 3, and the cut below drops the bytes from at - 3
  // to at. If at is 60, bytes 57 to 60 go.
  size_t at = 0;
  while (at < one.size() && one[at] == two[at]) ++at;
  // Without this check a difference in the first three bytes would make at - 3 wrap around, since
  // the type is unsigned.
  ASSERT_GE(at, 3u);
  // The same list as object version 2 wrote it: its version byte 2 and no
  // kind word after the six numbers.
  std::string version2 = one.substr(0, at - 3) + one.substr(at + 1);
  version2[0] = 2;
  gob_list back;
  ASSERT_EQ(ReadList(version2, back), 0);
  ASSERT_EQ(back.RawCount(), 1u);
  auto* read = dynamic_cast<gellipse*>(back.RawAt(0));
  ASSERT_NE(read, nullptr);
  OBCDEllipse expected = Hyperbola();
  // With no kind word in the stream the reader must set kind 0, while the six numbers stay as
  // written.
  expected.flag = 0;
  EXPECT_EQ(ConicText(read->conic), ConicText(expected));
}

// The list form of a three-point ellipse on three points, with the flag.
std::string ThreePointList(bool secondAxisFree) {
  gob_list list;
  auto* c = new gpoint({Num("0"), Num("0")});
  auto* a1 = new gpoint({Num("2"), Num("0")});
  auto* a2 = new gpoint({Num("0"), Num("1")});
  auto* e = new gellipse3points(c, a1, a2);
  e->secondAxisFree = secondAxisFree;
  for (gobject* o : {static_cast<gobject*>(c), static_cast<gobject*>(a1), static_cast<gobject*>(a2),
                     static_cast<gobject*>(e)})
    list.Append(o);
  return WriteList(list);
}

// Returns the first three-point ellipse, or null if the list has none; the list keeps the object.
gellipse3points* ThreePointIn(gob_list& list) {
  for (size_t i = 0; i < list.RawCount(); ++i)
    if (auto* e = dynamic_cast<gellipse3points*>(list.RawAt(i))) return e;
  return nullptr;
}

TEST(GeometryConicStream, ThreePointEllipseKeepsItsPointsAndFlag) {
  gob_list back;
  ASSERT_EQ(ReadList(ThreePointList(false), back), 0);
  gellipse3points* e = ThreePointIn(back);
  ASSERT_NE(e, nullptr);
  EXPECT_FALSE(e->secondAxisFree);
  ASSERT_NE(e->AxisPoint1(), nullptr);
  EXPECT_EQ(Text(e->AxisPoint1()->GetPoint().x), "2E+0");
  // The conic is expected to be usable straight after reading: its second axis end has the height
  // 1 of the point (0, 1).
  EXPECT_EQ(Text(e->conic.end2.y), "1E+0");
}

TEST(GeometryConicStream, VersionTenThreePointEllipseReadsNoFlag) {
  // The flag word is where the two forms differ; version 10 wrote none.
  const std::string withFree = ThreePointList(true), withFixed = ThreePointList(false);
  // Equal lengths show that the flag takes the same room whether set or not, so the first
  // difference lies inside the flag word and not in a shifted tail.
  ASSERT_EQ(withFree.size(), withFixed.size());
  size_t at = 0;
  while (at < withFree.size() && withFree[at] == withFixed[at]) ++at;
  ASSERT_GE(at, 3u);
  const size_t start = at - 3;
  // The list with the fixed axis is the one cut, so a true flag after reading can't come from the
  // stream: it must be the value used when no flag is stored.
  const std::string version10 = withFixed.substr(0, start) + withFixed.substr(start + 4);
  gob_list back;
  ASSERT_EQ(ReadList(version10, back, 10), 0);
  gellipse3points* e = ThreePointIn(back);
  ASSERT_NE(e, nullptr);
  EXPECT_TRUE(e->secondAxisFree);
  // Three points and the ellipse: the reader took neither too much nor too little where the flag
  // word was removed.
  EXPECT_EQ(back.RawCount(), 4u);
}

TEST(GeometryConicStream, ConicsByFociKeepTheirDeclaredKind) {
  gob_list list;
  auto* f1 = new gpoint({Num("-3"), Num("0")});
  auto* f2 = new gpoint({Num("3"), Num("0")});
  auto* p = new gpoint({Num("0"), Num("4")});
  auto* d = new gline(OBCDLine(Num("0"), Num("1"), Num("1")));
  auto* hyperbola = new gcentral_conic(f1, f2, p, 1);
  // A parabola is built from its directrix and one focus, with no separate curve point; the
  // reading side below checks how the three reference slots are filled in that case.
  auto* parabola = new gcentral_conic(d, f1);
  for (gobject* o : {static_cast<gobject*>(f1), static_cast<gobject*>(f2), static_cast<gobject*>(p),
                     static_cast<gobject*>(d), static_cast<gobject*>(hyperbola), static_cast<gobject*>(parabola)})
    list.Append(o);
  gob_list back;
  ASSERT_EQ(ReadList(WriteList(list), back), 0);
  // Counts the conics found, because the checks inside the loop would pass unnoticed if none came
  // back.
  int seen = 0;
  for (size_t i = 0; i < back.RawCount(); ++i) {
    auto* c = dynamic_cast<gcentral_conic*>(back.RawAt(i));
    if (c == nullptr) continue;
    ++seen;
    if (c->IsParabola()) {
      EXPECT_EQ(HeldObject(c->focus2)->GetTypeCode(), 6u);
      // For a parabola focus1 and curvePoint hold the same object, and focus2 holds the line. Both
      // references must resolve to one object after reading, not to two equal copies.
      EXPECT_EQ(HeldObject(c->focus1), HeldObject(c->curvePoint));
      EXPECT_EQ(ConicText(c->conic), ConicText(parabola->conic));
    } else {
      EXPECT_EQ(c->GetDeclaredConicKind(), 1u);
      EXPECT_EQ(Text(HeldObject(c->curvePoint)->GetPoint().y), "4E+0");
      // The expected conic is taken from the object that was written, so the test holds for
      // whatever the constructor computes from the points.
      EXPECT_EQ(ConicText(c->conic), ConicText(hyperbola->conic));
    }
  }
  EXPECT_EQ(seen, 2);
}

}  // namespace

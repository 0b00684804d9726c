// The stream form of a midpoint tie: its three objects and three dependency
// relations by reference.
#include <gtest/gtest.h>

#include "geometry/objects/gline.h"
#include "geometry/objects/gpoint.h"
#include "geometry/objects/gtie.h"
#include "geometry/objects/relations.h"
#include "geometry/objects/tests/test_objects.h"
#include "testing/bcd_literals.h"

namespace {

using qvtest::Num;
using qvtest::Text;

TEST(GeometryTieStream, MidpointTieKeepsItsObjectsAndDependencies) {
  gob_list list;
  auto* a = new gpoint({Num("0"), Num("0")});
  auto* b = new gpoint({Num("4"), Num("2")});
  auto* m = new gpoint({Num("2"), Num("1")});
  auto* tie = new gmidpoint(a, b, m);
  // The casts give the braced list one element type; the point and tie pointers differ, so the
  // loop could not deduce it otherwise.
  for (gobject* o : {static_cast<gobject*>(a), static_cast<gobject*>(b), static_cast<gobject*>(m),
                     static_cast<gobject*>(tie)})
    list.Append(o);
  // This fills the tie's three dependency references. The test then appends the objects they hold
  // to the list itself, so all seven objects are list members when it is written.
  tie->AddImplicitRelations(nullptr);
  for (QVLinkableRef* d : {&tie->dependencyA, &tie->dependencyB, &tie->dependencyR}) list.Append(HeldObject(*d));
  gob_list back;
  ASSERT_EQ(geomtest::ReadList(geomtest::WriteList(list), back), 0);
  gmidpoint* read = nullptr;
  // The tie is found by its class, so the test does not rely on its position in the list read
  // back.
  for (size_t i = 0; i < back.RawCount(); ++i)
    if (auto* t = dynamic_cast<gmidpoint*>(back.RawAt(i))) read = t;
  ASSERT_NE(read, nullptr);
  ASSERT_NE(read->Result(), nullptr);
  // The points are told apart by their numbers: the result is (2, 1), halfway between (0, 0) and
  // (4, 2), and object B has y = 2.
  EXPECT_EQ(Text(read->Result()->GetPoint().x), "2E+0");
  EXPECT_EQ(Text(read->ObjectB()->GetPoint().y), "2E+0");
  auto* dr = dynamic_cast<gdependency*>(HeldObject(read->dependencyR));
  ASSERT_NE(dr, nullptr);
  // Comparing pointers shows that the dependency's ends were resolved to the newly read tie and
  // point, not to the written ones.
  EXPECT_EQ(dr->a, read);
  EXPECT_EQ(dr->b, read->Result());
}

TEST(GeometryTieStream, AngleBisectorKeepsItsSigns) {
  gob_list list;
  auto* x = new gline(OBCDLine(Num("0"), Num("1"), Num("0")));
  auto* y = new gline(OBCDLine(Num("1"), Num("0"), Num("0")));
  auto* r = new gline(OBCDLine(Num("1"), Num("1"), Num("0")));
  // The signs differ, so a swapped pair or a lost minus would show after reading.
  auto* tie = new gangle_bisector(x, y, r, -1, 1);
  for (gobject* o : {static_cast<gobject*>(x), static_cast<gobject*>(y), static_cast<gobject*>(r),
                     static_cast<gobject*>(tie)})
    list.Append(o);
  gob_list back;
  ASSERT_EQ(geomtest::ReadList(geomtest::WriteList(list), back), 0);
  gangle_bisector* read = nullptr;
  for (size_t i = 0; i < back.RawCount(); ++i)
    if (auto* t = dynamic_cast<gangle_bisector*>(back.RawAt(i))) read = t;
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->signA, -1);
  EXPECT_EQ(read->signB, 1);
  EXPECT_EQ(Text(read->Result()->GetLine().a), "1E+0");
}

}  // namespace

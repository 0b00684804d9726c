// The stream forms of circles, arcs, polygons and n-gons read back, and the
// arc's flag block by document version: none before 10 (a plain arc,
// endFree 1), at 10 a block without endFree (endFree 1), from 11 endFree
// as written. A polygon whose vertex count exceeds the bytes left is a
// format error.
#include <gtest/gtest.h>

#include <string>

#include "geometry/objects/garc.h"
#include "geometry/objects/gngon.h"
#include "geometry/objects/gob_list.h"
#include "geometry/objects/gpoint.h"
#include "geometry/objects/gpolygon.h"
#include "geometry/objects/relations.h"
#include "geometry/objects/tests/test_objects.h"
#include "geometry/objects/type_codes.h"
#include "storage/stream/qv_read_file.h"
#include "testing/bcd_literals.h"

namespace {

using qvtest::Num;
using qvtest::Text;

template <typename T>
T* FindOf(const gob_list& list, uint32_t code) {
  gob_iterator it;
  for (gobject* o = list.First(it); o != nullptr; o = list.Next(it))
    if (o->GetTypeCode() == code) return static_cast<T*>(o);
  return nullptr;
}

// Points, a circle, an arc (variant 5, end kept on the circle) and, unless
// only the arc is wanted, a polygon and an n-gon on them.
struct Figure {
  explicit Figure(bool withShapes = true) {
    auto* o = new gpoint({Num("0"), Num("0")});
    auto* s = new gpoint({Num("2"), Num("0")});
    auto* e = new gpoint({Num("0"), Num("2")});
    o->SetName(QVString("O"));
    s->SetName(QVString("S"));
    e->SetName(QVString("E"));
    auto* c = new gcircle(o, e);
    auto* a = new garc(s, e, o, 0, 5);
    a->endFree = false;
    if (!withShapes) {
      for (gobject* x : std::initializer_list<gobject*>{o, s, e, c, a}) list.Append(x);
      return;
    }
    auto* polygon = new gpolygon();
    for (gobject* v : {static_cast<gobject*>(o), static_cast<gobject*>(s), static_cast<gobject*>(e)})
      polygon->vertices.Append(v);
    polygon->arcs.Append(a);
    auto* ngon = new gngon(o, s, 6);
    for (gobject* x : std::initializer_list<gobject*>{o, s, e, c, polygon, ngon, a}) list.Append(x);
  }
  ~Figure() { list.DetachAll(); }
  gob_list list;
};

TEST(GeometryCircleObjects, StreamFormsReadBack) {
  Figure f;
  const std::string bytes = geomtest::WriteList(f.list);
  gob_list back;
  ASSERT_EQ(geomtest::ReadList(bytes, back), 0);
  auto* c = FindOf<gcircle>(back, gtype::kCircle);
  auto* a = FindOf<garc>(back, gtype::kArc);
  auto* polygon = FindOf<gpolygon>(back, gtype::kPolygon);
  auto* ngon = FindOf<gngon>(back, gtype::kNgon);
  ASSERT_TRUE(c != nullptr && a != nullptr && polygon != nullptr && ngon != nullptr);
  EXPECT_EQ(Text(c->GetRadius()), "2E+0");
  EXPECT_STREQ(c->CentrePoint()->name, "O");
  EXPECT_STREQ(a->GetName().Text(), "SE");
  EXPECT_EQ(a->variant, 5u);
  EXPECT_FALSE(a->endFree);
  EXPECT_EQ(polygon->vertices.Count(), 3u);
  EXPECT_EQ(polygon->arcs.RawAt(0), a);
  EXPECT_EQ(ngon->sideCount, 6u);
  EXPECT_EQ(ngon->FirstVertex(), a->StartPoint());
  EXPECT_EQ(geomtest::WriteList(back), bytes);
  back.DetachAll();
}

TEST(GeometryCircleObjects, ArcFlagsByDocumentVersion) {
  Figure f(false);
  const std::string bytes = geomtest::WriteList(f.list);
  struct Case {
    uint16_t version;
    uint32_t variant;
    bool endFree;
  };
  for (const Case k : {Case{10, 5, true}, Case{11, 5, false}, Case{12, 5, false}}) {
    gob_list back;
    ASSERT_EQ(geomtest::ReadList(bytes, back, k.version), 0) << k.version;
    auto* a = FindOf<garc>(back, gtype::kArc);
    ASSERT_NE(a, nullptr) << k.version;
    EXPECT_EQ(a->variant, k.variant) << k.version;
    EXPECT_EQ(a->endFree, k.endFree) << k.version;
    EXPECT_EQ(a->semicircle, 0u);
    back.DetachAll();
  }
}

TEST(GeometryCircleObjects, VersionNineArcHasNoFlagBlock) {
  // A version-9 arc: the base part without colours, its geometry record,
  // six null references and no flag block, then the list's end.
  std::string hex = "0A00000001000000018848200320000000000040000000D03696B000000007" + std::string(72, '0');
  hex += std::string(6 * 8, '0');
  hex += "00000000";
  std::string bytes;
  for (size_t i = 0; i < hex.size(); i += 2) bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  gob_list back;
  ASSERT_EQ(geomtest::ReadList(bytes, back, 9), 0);
  auto* a = FindOf<garc>(back, gtype::kArc);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->semicircle, 0u);
  EXPECT_EQ(a->variant, 0u);
  EXPECT_TRUE(a->endFree);
  EXPECT_EQ(a->EndPoint(), nullptr);
  back.DetachAll();
}

TEST(GeometryCircleObjects, PolygonCountBeyondTheBytesIsRefused) {
  gob_list list;
  list.Append(new gpolygon());
  std::string bytes = geomtest::WriteList(list);
  list.DetachAll();
  // The vertex count is the polygon's first word after its base part: the
  // empty lists end the stream with two zero counts.
  ASSERT_GE(bytes.size(), 8u);
  const size_t at = bytes.size() - 8;
  bytes.replace(at, 4, std::string("\x7F\xFF\xFF\xFF", 4));
  gob_list back;
  EXPECT_EQ(geomtest::ReadList(bytes, back), kStreamErrorUnknownType);
  back.DetachAll();
}

}  // namespace

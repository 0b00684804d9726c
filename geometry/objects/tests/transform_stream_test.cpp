// The stream forms of the transformations and their relations: the eighteen
// matrix numbers, the subclass parameters, the similarity test that restores
// a plain map's circle flag, and the image pair with its partner.
#include <gtest/gtest.h>

#include <vector>

#include "geometry/objects/gpoint.h"
#include "geometry/objects/gtransform.h"
#include "geometry/objects/image_relations.h"
#include "geometry/objects/tests/test_objects.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"
#include "testing/bcd_literals.h"

namespace {

using qvtest::Num;
using qvtest::Text;

// The one object of the list read back from the list holding only it; the
// written object stays held by its own list.
template <typename T>
T* RoundTrip(gobject* written, gob_list& list, gob_list& back) {
  list.Append(written);
  EXPECT_EQ(geomtest::ReadList(geomtest::WriteList(list), back), 0);
  return back.RawCount() == 1 ? dynamic_cast<T*>(back.RawAt(0)) : nullptr;
}

std::string Rows(const OBCDMatrix3& m) {
  std::string text;
  for (const auto& row : m.m)
    for (const OBCD& x : row) text += Text(x) + " ";
  return text;
}

TEST(GeometryTransformStream, TheEighteenNumbersComeBackExactly) {
  auto* t = new gtransform();
  t->transform = OBCDTransform::FromAffine({Num("1.23456789012345"), Num("-2.5")}, {Num("0.125"), Num("7")},
                                           {Num("-3.14159265358979"), Num("1E-7")});
  gob_list front, back;
  auto* read = RoundTrip<gtransform>(t, front, back);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(Rows(read->transform.matrix), Rows(t->transform.matrix));
  EXPECT_EQ(Rows(read->transform.inverse), Rows(t->transform.inverse));
  EXPECT_EQ(Text(read->transform.determinant), Text(t->transform.determinant));
  EXPECT_FALSE(read->PreservesCircles());
}

TEST(GeometryTransformStream, APlainSimilarityKeepsMappingCirclesToCircles) {
  struct Case {
    OBCDTransform map;
    bool preserves;
  } cases[] = {
      {OBCDTransform::Translation({Num("3"), Num("-1")}), true},
      {OBCDTransform::Compose(OBCDTransform::RotationAbout(Num("0.7"), {Num("1"), Num("2")}),
                              OBCDTransform::UniformScaling(Num("2.5"))),
       true},
      {OBCDTransform::Compose(OBCDTransform::ReflectionInXAxis(), OBCDTransform::Rotation(Num("1.1"))), true},
      {OBCDTransform::Scaling(Num("2"), Num("3")), false},
      {OBCDTransform::FromAffine({Num("1"), Num("1")}, {Num("0"), Num("1")}, {Num("0"), Num("0")}), false},
  };
  for (const Case& c : cases) {
    auto* t = new gtransform(true);
    t->transform = c.map;
    EXPECT_TRUE(t->PreservesCircles());
    gob_list front, back;
    auto* read = RoundTrip<gtransform>(t, front, back);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->PreservesCircles(), c.preserves) << Rows(c.map.matrix);
  }
}

TEST(GeometryTransformStream, SubclassesKeepTheirParametersAndTheStoredMatrix) {
  gob_list front1, front2, front3, back1, back2, back3;
  auto* rotation = new grotation({Num("1"), Num("2")}, Num("0.5"));
  // The matrix comes from the stream, not from the parameters.
  rotation->transform = OBCDTransform::Translation({Num("9"), Num("9")});
  auto* r = RoundTrip<grotation>(rotation, front1, back1);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(Text(r->centre.x) + "," + Text(r->centre.y) + " " + Text(r->parameter), "1E+0,2E+0 5E-1");
  EXPECT_EQ(Text(r->transform.matrix.m[0][2]), "9E+0");
  auto* m = RoundTrip<greflection>(new greflection(OBCDLine(Num("0"), Num("1"), Num("-2"))), front2, back2);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(Text(m->mirror.c), "-2E+0");
  EXPECT_EQ(Text(m->transform.matrix.m[1][2]), "4E+0");
  auto* v = RoundTrip<gtranslation>(new gtranslation({Num("-1"), Num("5")}), front3, back3);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(Text(v->vector.y), "5E+0");
  for (gtransform* t : {static_cast<gtransform*>(r), static_cast<gtransform*>(m), static_cast<gtransform*>(v)})
    EXPECT_TRUE(t->PreservesCircles());
}

TEST(GeometryTransformStream, TheImagePairComesBackPartnered) {
  gob_list list;
  auto* t = new gdilatation({Num("0"), Num("0")}, Num("2"));
  auto* p = new gpoint({Num("1"), Num("1")});
  auto* q = new gpoint({Num("2"), Num("2")});
  auto* from = new gimage(t, p, 1);
  auto* to = new gimage(t, q, 0);
  for (gobject* o : {static_cast<gobject*>(t), static_cast<gobject*>(p), static_cast<gobject*>(q),
                     static_cast<gobject*>(from), static_cast<gobject*>(to)})
    list.Append(o);
  from->Attach();
  to->Attach();
  from->SetPartner(to);
  to->SetPartner(from);
  EXPECT_EQ(p->FindImageUnder(t), q);
  EXPECT_EQ(q->FindImageUnder(t), nullptr);
  gob_list back;
  ASSERT_EQ(geomtest::ReadList(geomtest::WriteList(list), back), 0);
  ASSERT_EQ(back.RawCount(), 5u);
  auto* from2 = dynamic_cast<gimage*>(back.RawAt(3));
  auto* to2 = dynamic_cast<gimage*>(back.RawAt(4));
  ASSERT_NE(from2, nullptr);
  ASSERT_NE(to2, nullptr);
  EXPECT_EQ(from2->partner, to2);
  EXPECT_EQ(to2->partner, from2);
  EXPECT_EQ(from2->direction, 1u);
  EXPECT_EQ(to2->direction, 0u);
  EXPECT_EQ(from2->Degrees(), 2u);
  // Breaking the pair from one side unpairs both.
  from->Detach();
  EXPECT_EQ(to->partner, nullptr);
  EXPECT_EQ(p->FindImageUnder(t), nullptr);
  to->Detach();
  from2->Detach();
  to2->Detach();
}

// Partners that do not name each other back (a damaged figure's ring of
// three): detaching each drops its hold on its partner, so none keeps
// another alive.
TEST(GeometryTransformStream, ARingOfPartnersHoldsNothingOnceDetached) {
  auto* t = new gtranslation({Num("1"), Num("0")});
  QVLinkableRef holdT(t);
  std::vector<gimage*> ring;
  std::vector<QVLinkableRef> held;
  for (int i = 0; i < 3; ++i) {
    ring.push_back(new gimage(t, t, 0));
    held.emplace_back(ring.back());
  }
  for (int i = 0; i < 3; ++i) ring[i]->SetPartner(ring[(i + 1) % 3]);
  for (gimage* image : ring) EXPECT_EQ(image->RefCount, 2u);
  for (gimage* image : ring) image->Detach();
  for (gimage* image : ring) {
    EXPECT_EQ(image->RefCount, 1u);
    EXPECT_EQ(image->partner, nullptr);
  }
}

// A removed image pair (kept for undo) holds itself through its relation
// lists; clearing a figure detaches removed objects too, so the pair goes
// with the list.
TEST(GeometryTransformStream, ARemovedImagePairGoesWithItsClearedList) {
  auto* t = new gtranslation({Num("1"), Num("0")});
  QVLinkableRef holdT(t);
  auto* from = new gimage(t, t, 1);
  auto* to = new gimage(t, t, 0);
  QVLinkableRef holdFrom(from), holdTo(to);
  {
    gob_list list;
    list.Append(from);
    list.Append(to);
    from->SetPartner(to);
    to->SetPartner(from);
    from->SetChangeState(gengine::kRemoved);
    to->SetChangeState(gengine::kRemoved);
    list.DetachEvery();
  }
  EXPECT_EQ(from->RefCount, 1u);
  EXPECT_EQ(to->RefCount, 1u);
}

// An image relation whose partner reference is a point.
class image_with_point_partner : public gimage {
 public:
  using gimage::gimage;
  int Write(QVWriteFile& file) override {
    edge::Write(file);
    file.WriteObject(b);
    file.WriteU32(1);
    return 1;
  }
};

TEST(GeometryTransformStream, APartnerThatIsNoImageRelationIsAFormatError) {
  gob_list list;
  auto* t = new gtranslation({Num("1"), Num("0")});
  auto* p = new gpoint({Num("1"), Num("1")});
  list.Append(t);
  list.Append(p);
  list.Append(new image_with_point_partner(t, p, 1));
  gob_list back;
  EXPECT_EQ(geomtest::ReadList(geomtest::WriteList(list), back), kStreamErrorUnknownType);
}

}  // namespace

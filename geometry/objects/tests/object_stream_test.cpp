// The stream form: the base part's bit groups byte for byte, round trips of
// flags, colours, names and references, the old versions' defaults, damaged
// and truncated lists, the factory's codes and the nesting bound.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>

#include "geometry/objects/colour_table.h"
#include "geometry/objects/ganimation.h"
#include "geometry/objects/gobject_factory.h"
#include "geometry/objects/relations.h"
#include "geometry/objects/gline.h"
#include "geometry/objects/gpoint.h"
#include "geometry/objects/object_read_keeper.h"
#include "geometry/objects/tests/test_objects.h"
#include "testing/bcd_literals.h"

namespace {

using geomtest::Hex;
using geomtest::ReadList;
using geomtest::test_vertex;
using geomtest::WriteList;
using qvtest::Num;
using qvtest::Text;

TEST(GeometryObjectStream, DefaultRelationWritesTheKnownBytes) {
  gob_list list;
  list.Append(new gdistance());
  EXPECT_EQ(Hex(WriteList(list)),
            "0A" "00000001" "0000001D" "8848" "200320090000" "00000000"
            "00000000" "00000000" "000000000000000000000000" "00000000");
}

TEST(GeometryObjectStream, EveryFieldButTheReservedBitsSurvives) {
  gob_list list;
  test_vertex* p = new test_vertex(7);
  test_vertex* q = new test_vertex(6, 9);
  p->AssignPoint(Num("1.25"), Num("-3"));
  p->SetName(QVString("P\xEC\x41"));
  p->engineFlags = 0xFFFF & ~(gengine::kLabelNative | 0xE000);
  p->displayFlags = 0xFFFF;
  p->optionFlags = 0x000F;
  p->attrA = 0x633F;
  p->attrB = 252;
  p->attrC = 0xFFFF;
  p->attrD = 7;
  p->attrE = 15;
  auto* angle = new gangle(p, q, Num("0.5"));
  angle->orientation = 2;
  auto* radius = new gradius(p, nullptr, Num("4"));
  list.Append(p);
  list.Append(q);
  list.Append(angle);
  list.Append(radius);

  const std::string bytes = WriteList(list);
  gob_list back;
  ASSERT_EQ(ReadList(bytes, back), 0);
  ASSERT_EQ(back.RawCount(), 4u);
  // Code 7 reads back as the point class.
  auto* p2 = dynamic_cast<gbasic_geomobj*>(back.RawAt(0));
  ASSERT_NE(p2, nullptr);
  EXPECT_EQ(p2->engineFlags, p->engineFlags);
  EXPECT_EQ(p2->displayFlags, 0xFFFF & ~0x0180);
  EXPECT_EQ(p2->optionFlags, 0x000F);
  EXPECT_EQ(p2->attrA, 0x633F);
  EXPECT_EQ(p2->attrB, 252);
  EXPECT_EQ(p2->attrC, 0xFFFF);
  EXPECT_EQ(p2->attrD, 7);
  EXPECT_EQ(p2->attrE, 15);
  EXPECT_STREQ(p2->name, "P\xEC\x41");
  EXPECT_EQ(Text(p2->geometry.a), "1.25E+0");
  auto* angle2 = dynamic_cast<gangle*>(back.RawAt(2));
  ASSERT_NE(angle2, nullptr);
  EXPECT_EQ(angle2->a, p2);
  EXPECT_EQ(angle2->b, back.RawAt(1));
  EXPECT_EQ(angle2->orientation, 2u);
  EXPECT_EQ(Text(angle2->angle), "5E-1");
  auto* radius2 = dynamic_cast<gradius*>(back.RawAt(3));
  ASSERT_NE(radius2, nullptr);
  EXPECT_EQ(radius2->b, nullptr);
  EXPECT_EQ(Text(radius2->radius), "4E+0");
  // Attached on reading.
  EXPECT_EQ(p2->FindRelationByCEType(22), angle2);
  // The list form is stable over a second round.
  EXPECT_EQ(WriteList(back), bytes);
}

TEST(GeometryObjectStream, RemovedObjectsAreNotWritten) {
  gob_list list;
  list.Append(new gincidence());
  list.RawAt(0)->SetChangeState(gengine::kRemoved);
  EXPECT_EQ(Hex(WriteList(list)), "0A00000000");
}

TEST(GeometryObjectStream, ColourIndexes) {
  for (uint32_t i = 0; i < 16; ++i) {
    const uint16_t colour = ColourFromIndex(i);
    if (i >= 11) {
      EXPECT_EQ(colour, 0) << i;
    }
    if (i < 10) {
      EXPECT_EQ(ColourToIndex(colour), i);
    }
  }
  // 255 is read but never written: it comes back as colour 0.
  EXPECT_EQ(ColourToIndex(255), 0u);
}

TEST(GeometryObjectStream, ColourIndexAboveTheTableReadsAsZero) {
  // Group B with colour A index 15, B index 11, C index 10 (255).
  const std::string hex = "0A000000010000001B8848" "2003" "2FBA" "0000" "00000000" "00000000" "00000000" "00000000";
  std::string bytes;
  for (size_t i = 0; i < hex.size(); i += 2) bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  gob_list back;
  ASSERT_EQ(ReadList(bytes, back), 0);
  ASSERT_EQ(back.RawCount(), 1u);
  EXPECT_EQ(back.RawAt(0)->attrA, 0);
  EXPECT_EQ(back.RawAt(0)->attrB, 0);
  EXPECT_EQ(back.RawAt(0)->attrC, 255);
}

TEST(GeometryObjectStream, VersionNineDefaultsTheAttributes) {
  // Written as version 9 wrote them: group B without the attribute bits.
  auto version9 = [](uint32_t code, bool option3) {
    std::string hex = "0A00000001";
    char word[9];
    std::snprintf(word, sizeof word, "%08X", code);
    hex += word;
    hex += "8848";
    hex += option3 ? "20033000" : "20032000";
    hex += "00000000";
    // An incidence's two null ends; a polygon's empty vertex and arc lists.
    if (code == gtype::kIncidence || code == gtype::kPolygon) hex += "0000000000000000";
    else hex += "40000000D03696B000000007" + std::string(72, '0');
    // A congruence mark's two segments and four relations, all null.
    if (code == gtype::kCongruence4) hex += std::string(48, '0');
    hex += "00000000";
    std::string bytes;
    for (size_t i = 0; i < hex.size(); i += 2) bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
  };
  struct Case {
    uint32_t code;
    bool option3;
    uint16_t colourC;
  } cases[] = {{gtype::kIncidence, false, 254}, {gtype::kIncidence, true, 0}, {gtype::kPolygon, false, 0},
               {gtype::kCongruence4, false, 0}, {gtype::kPoint, false, 254}};
  for (const Case& c : cases) {
    gob_list back;
    ASSERT_EQ(ReadList(version9(c.code, c.option3), back, 9), 0) << c.code;
    ASSERT_EQ(back.RawCount(), 1u);
    gobject* o = back.RawAt(0);
    EXPECT_EQ(o->attrA, 0);
    EXPECT_EQ(o->attrB, 0);
    EXPECT_EQ(o->attrC, c.colourC) << c.code;
    EXPECT_EQ(o->attrD, 1);
    EXPECT_EQ(o->attrE, 0);
    EXPECT_EQ(o->optionFlags & goption::kStored3, 0) << c.code;
  }
}

TEST(GeometryObjectStream, TruncatedListKeepsWhatWasRead) {
  gob_list list;
  list.Append(new gincidence());
  list.Append(new gdistance());
  const std::string bytes = WriteList(list);
  gob_list back;
  EXPECT_NE(ReadList(bytes.substr(0, bytes.size() - 10), back), 0);
  ASSERT_EQ(back.RawCount(), 1u);
  EXPECT_EQ(back.RawAt(0)->GetTypeCode(), gtype::kIncidence);
}

TEST(GeometryObjectStream, RelationEndsMustBeFigureObjects) {
  gob_list list;
  auto* inner = new gincidence();
  auto* outer = new gtangency();
  outer->a = inner;
  list.Append(outer);
  list.Append(inner);
  gob_list back;
  EXPECT_EQ(ReadList(WriteList(list), back), 1509);
  EXPECT_EQ(back.RawCount(), 0u);
}

TEST(GeometryObjectStream, AnEndOutsideTheListJoinsIt) {
  gob_list list;
  auto* p = new test_vertex(7);
  list.Append(new gincidence(p, nullptr));
  gob_list back;
  EXPECT_EQ(ReadList(WriteList(list), back), 0);
  ASSERT_EQ(back.RawCount(), 2u);
  auto* on = dynamic_cast<gincidence*>(back.RawAt(0));
  ASSERT_NE(on, nullptr);
  EXPECT_EQ(on->a, back.RawAt(1));
  QVLinkableRef hold(p);
}

TEST(GeometryObjectFactory, MakesTheRelationClassesPointsStraightRoundConicTieAndTransformObjects) {
  gobject_factory factory;
  EXPECT_EQ(factory.FactoryTypeCode(), 2u);
  for (uint32_t code = 0; code <= 70; ++code) {
    std::unique_ptr<QVSequenceableObject> made(factory.CreateObject(code));
    auto* o = dynamic_cast<gobject*>(made.get());
    if (o != nullptr) {
      EXPECT_EQ(o->GetTypeCode(), code);
      const bool vertex = code == gtype::kPoint || code == gtype::kLine || code == gtype::kSegment ||
                          code == gtype::kVector || code == gtype::kSemiInfiniteLine || code == gtype::kArc ||
                          code == gtype::kBasicCircle || code == gtype::kCircle || code == gtype::kPolygon ||
                          code == gtype::kNgon || code == gtype::kEllipse || code == gtype::kEllipse3Points ||
                          code == gtype::kCentralConic || code == gtype::kMidpoint || code == gtype::kPerpendicularBisector ||
                          code == gtype::kAngleBisector || code == gtype::kCurveTangent ||
                          code == gtype::kFunction || code == gtype::kPolarFunction || code == gtype::kAnnotation ||
                          code == gtype::kAnnotation2D ||
                          code == gtype::kParametricCurve || code == gtype::kPointPlot ||
                          code == gtype::kMeasurement || code == gtype::kExpression ||
                          code == gtype::kCongruence3 || code == gtype::kCongruence4 ||
                          (code >= gtype::kTransform && code <= gtype::kDilatation);
      EXPECT_EQ(o->IsEdge(), !vertex) << code;
    }
    if (code == 16 || code == 47 || code == 9 || code == 0 || code > 63) {
      EXPECT_EQ(made, nullptr) << code;
    }
  }
}

}  // namespace

// Reads a list form with the figure classes alone, as a document does.
int32_t ReadFigureList(const std::string& bytes, gob_list& into) {
  qvtesting::MemoryReadFile reader(bytes);
  reader.AddFactory(new gobject_factory());
  reader.SetDocumentVersion(12);
  reader.SetVersion(12);
  into.Read(reader, true);
  return reader.GetError();
}

// Two damaged lists: relations inside a congruence mark and a curve tangent
// name objects that no list or counted reference holds. The read fails with
// its code, and what it keeps writes and reads back without touching freed
// objects.
TEST(GeometryObjectStream, DamagedReferencesInsideObjectsFailTheRead) {
  const char* inputs[] = {
      "0a000002010000001d884820032009000000000002643100000000000000000003000000000000000010000000007a0000002088482003"
      "2109000000000000000003000000308801c80320000200000000000003090000000000000000000000000000002300000000000000000000"
      "000000000000000000000000000000040000003788482003200900000000000000000000000000f70000000800000000000005000000000"
      "000000000000000000000000000000000",
      "0a000002010000001d8848200320090000000000026431000000000000000000de000000000000000010000000007a0000002088482003"
      "200900000000000000000000000000fbfe0003000000308801c8032000000000000000000309000000000000000000000000000000230000"
      "000000000000000000000000000000000000000000000004000000338848200320000000000000000000000000000004",
  };
  for (const char* hex : inputs) {
    std::string bytes;
    for (size_t i = 0; i + 1 < std::strlen(hex); i += 2) bytes += static_cast<char>(std::stoi(std::string(hex + i, 2), nullptr, 16));
    gob_list back;
    EXPECT_NE(ReadFigureList(bytes, back), 0) << hex;
    const std::string written = WriteList(back);
    gob_list again;
    EXPECT_EQ(ReadFigureList(written, again), 0) << hex;
    EXPECT_EQ(WriteList(again), written) << hex;
    back.DetachAll();
    again.DetachAll();
  }
}

namespace {

// Points that note their end, made by a factory that reads the figure
// classes otherwise: what a read kept must never name a point gone.
std::set<const gobject*>& GonePoints() {
  static std::set<const gobject*> gone;
  return gone;
}

class noted_point : public gpoint {
 public:
  ~noted_point() override { GonePoints().insert(this); }
};

class noting_factory : public gobject_factory {
 public:
  QVSequenceableObject* CreateObject(uint32_t code) override {
    if (code == gtype::kPoint) return new noted_point();
    return gobject_factory::CreateObject(code);
  }
};

}  // namespace

// A relation as the root of a stream, where a document belongs, read outside
// any figure's read: damaged, and nothing it names is held past the read
// (the points it would keep stayed held by nobody who releases them).
TEST(GeometryObjectStream, AFigureObjectOutsideAFiguresReadIsDamaged) {
  gob_list list;
  auto* p = new gpoint(OBCDPoint(Num("1"), Num("2")));
  auto* q = new gpoint(OBCDPoint(Num("3"), Num("4")));
  list.Append(new gincidence(p, q));
  list.Append(p);
  list.Append(q);
  qvtesting::MemoryWriteFile writer;
  writer.WriteObject(list.RawAt(0));
  writer.Open();
  writer.WriteObject(list.RawAt(0));
  qvtesting::MemoryReadFile reader(writer.Bytes());
  reader.AddFactory(new gobject_factory());
  reader.SetDocumentVersion(12);
  reader.SetVersion(12);
  std::unique_ptr<QVSequenceableObject> root(reader.ReadObject());
  EXPECT_EQ(reader.GetError(), kStreamErrorUnknownType);
  EXPECT_EQ(KeptReadObjectCount(), 0u);
  root.reset();
  // The list form of the same relation reads whole.
  gob_list back;
  EXPECT_EQ(ReadFigureList(WriteList(list), back), 0);
  EXPECT_EQ(back.Count(), 3u);
  back.DetachAll();
  list.DetachAll();
}

// A relation named two points that only the list's next element held by
// counted references; when that element's read fails, the points stay with
// the relation instead of leaving with the failed element (at every cut of
// the stored list), and what was kept writes and reads back.
TEST(GeometryObjectStream, AFailedElementTakesNothingAKeptOneNames) {
  gob_list list;
  auto* p = new gpoint(OBCDPoint(Num("1"), Num("2")));
  auto* q = new gpoint(OBCDPoint(Num("3"), Num("4")));
  list.Append(new gincidence(p, q));
  list.Append(new gsegment(p, q));
  const std::string bytes = WriteList(list);
  for (size_t cut = 1; cut < bytes.size(); ++cut) {
    SCOPED_TRACE(cut);
    GonePoints().clear();
    gob_list back;
    {
      qvtesting::MemoryReadFile reader(bytes.substr(0, cut));
      reader.AddFactory(new noting_factory());
      reader.SetDocumentVersion(12);
      reader.SetVersion(12);
      back.Read(reader, true);
      EXPECT_NE(reader.GetError(), 0);
    }
    for (size_t i = 0; i < back.RawCount(); ++i) {
      auto* e = dynamic_cast<edge*>(back.RawAt(i));
      if (e == nullptr) continue;
      for (gobject* end : {e->a, e->b}) EXPECT_EQ(GonePoints().count(end), 0u);
    }
    gob_list again;
    EXPECT_EQ(ReadFigureList(WriteList(back), again), 0);
    EXPECT_EQ(again.Count(), back.Count());
    back.DetachAll();
    again.DetachAll();
  }
}

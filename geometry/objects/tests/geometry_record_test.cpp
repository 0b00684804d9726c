// The geometry record: the tolerant comparison, images under maps and the
// stream form byte for byte.
#include "geometry/objects/geometry_record.h"

#include <gtest/gtest.h>

#include "geometry/math/obcd_transform.h"
#include "geometry/objects/tests/test_objects.h"
#include "testing/geometry_literals.h"

namespace {

using qvtest::Num;
using qvtest::Text;

GeometryRecord Record(uint32_t kind, const char* a, const char* b, const char* c) {
  GeometryRecord r;
  r.kind = kind;
  r.a = Num(a);
  r.b = Num(b);
  r.c = Num(c);
  return r;
}

TEST(GeometryRecordCompare, WithinTheToleranceAndOfTheSameKind) {
  struct Case {
    GeometryRecord first;
    GeometryRecord second;
    bool same;
  } cases[] = {
      {Record(5, "1", "2", "3"), Record(5, "1", "2", "3.00000000005"), true},
      {Record(5, "1", "2", "3"), Record(5, "1", "2", "3.0000000002"), false},
      {Record(6, "1", "0", "4"), Record(6, "1", "0.00000000009", "4"), true},
      {Record(7, "1", "2", "0"), Record(13, "1", "2", "0"), false},
      // Points and vectors ignore the third number.
      {Record(7, "1", "2", "0"), Record(7, "1", "2", "9"), true},
      {Record(8, "1", "2", "0"), Record(8, "1", "2", "0"), false},
      {Record(4, "1", "2", "0"), Record(4, "1", "2", "0"), false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.first.HasSameGeometry(c.second), c.same) << c.first.kind;
}

TEST(GeometryRecordTransform, MapsEachKind) {
  GeometryRecord vector = Record(13, "3", "4", "0");
  vector.ApplyTransform(OBCDTransform::Translation({Num("5"), Num("7")}));
  EXPECT_EQ(Text(vector.a) + "," + Text(vector.b), "3E+0,4E+0");

  GeometryRecord circle = Record(5, "1", "1", "2");
  circle.ApplyTransform(OBCDTransform::DilationAbout(Num("-2"), {Num("0"), Num("0")}));
  EXPECT_EQ(Text(circle.a) + "," + Text(circle.b) + "," + Text(circle.c), "-2E+0,-2E+0,4E+0");

  GeometryRecord point = Record(7, "1", "2", "0");
  point.ApplyTransform(OBCDTransform::Translation({Num("5"), Num("7")}));
  EXPECT_EQ(Text(point.a) + "," + Text(point.b), "6E+0,9E+0");

  GeometryRecord other = Record(9, "1", "2", "3");
  other.ApplyTransform(OBCDTransform::Translation({Num("5"), Num("7")}));
  EXPECT_EQ(Text(other.a), "1E+0");
}

TEST(GeometryRecordStream, FlagByteMarkerKindAndNumbersRoundTrip) {
  const GeometryRecord record = Record(5, "1.5", "-2", "0.25");
  qvtesting::MemoryWriteFile writer;
  record.Write(writer);
  writer.Open();
  record.Write(writer);
  const std::string bytes = writer.Bytes();
  ASSERT_EQ(bytes.size(), 12u + 36u);
  EXPECT_EQ(geomtest::Hex(bytes.substr(0, 12)), "40000000D03696B000000005");

  qvtesting::MemoryReadFile reader(bytes);
  GeometryRecord back;
  back.Read(reader);
  EXPECT_TRUE(reader.IsOk());
  EXPECT_EQ(back.kind, 5u);
  EXPECT_EQ(Text(back.a) + "," + Text(back.b) + "," + Text(back.c), "1.5E+0,-2E+0,2.5E-1");
}

}  // namespace

// The application's interfaces the engine holds: counted selections, the
// registry behind ReadSelection and WriteSelection, and the hooks' defaults.
#include "geometry/objects/application_services.h"

#include <gtest/gtest.h>

#include "geometry/math/obcd_point.h"
#include "geometry/objects/tests/test_objects.h"
#include "storage/stream/qv_read_file.h"
#include "testing/bcd_literals.h"

namespace {

using qvtest::Num;
using qvtest::Text;

// Counts destructor runs across all selections of this type, so a test that checks it must set it
// to zero first.
int g_deleted = 0;

class OnePointSelection : public GeometrySelection {
 public:
  ~OnePointSelection() override { ++g_deleted; }
  OBCD* GetValue(OBCD* out, int32_t) override { return out; }
  QVString* GetText(QVString* out, int32_t) override { return out; }
  OBCDPoint* GetPointValue(OBCDPoint* out, int32_t) override { return out; }
  // Must equal the kind passed to RegisterSelectionKind, since the stream names a selection by
  // this number alone.
  uint32_t GetKind() const override { return 7; }
  gobject* GetObject(int32_t i) const override { return i == 0 ? object : nullptr; }
  // Only the payload is written here; WriteSelection puts the kind word in front of it.
  void Write(QVWriteFile& file) override { file.WriteU32(word); }
  void Read(QVReadFile& file) override { word = file.ReadU32(); }
  gobject* object = nullptr;
  uint32_t word = 0;
};

TEST(GeometryApplicationServices, SelectionsAreCounted) {
  g_deleted = 0;
  {
    GeometrySelectionRef first(new OnePointSelection());
    GeometrySelectionRef second(first);
    GeometrySelectionRef third;
    third = second;
    // Self-assignment must leave the count alone: three references share the object, so 3 is
    // expected afterwards. When the block ends they all go, and the destructor must run exactly
    // once.
    third = third;
    EXPECT_EQ(first.Get()->refCount, 3u);
  }
  EXPECT_EQ(g_deleted, 1);
}

TEST(GeometryApplicationServices, SelectionsByKind) {
  RegisterSelectionKind(7, [] { return static_cast<GeometrySelection*>(new OnePointSelection()); });
  OnePointSelection selection;
  selection.word = 0x01020304;
  qvtesting::MemoryWriteFile writer;
  // This call comes before Open and must leave nothing in the bytes. Two writes are made, yet only
  // one record is expected: kind 00000007, then the word 01020304.
  WriteSelection(&selection, writer);
  writer.Open();
  WriteSelection(&selection, writer);
  EXPECT_EQ(geomtest::Hex(writer.Bytes()), "0000000701020304");

  qvtesting::MemoryReadFile reader(writer.Bytes());
  // The kind word selects the factory registered above, and the new object's Read then takes the
  // payload. The reference takes over the raw pointer that ReadSelection returns.
  GeometrySelectionRef back(ReadSelection(reader));
  ASSERT_NE(back.Get(), nullptr);
  EXPECT_EQ(static_cast<OnePointSelection*>(back.Get())->word, 0x01020304u);

  // Kind 0x1B has no factory here, so the result is null and the stream carries error 1509. The
  // explicit length 8 is needed because the literal contains zero bytes, at which a plain C string
  // would end.
  qvtesting::MemoryReadFile unknown(std::string("\0\0\0\x1B\0\0\0\0", 8));
  EXPECT_EQ(ReadSelection(unknown), nullptr);
  EXPECT_EQ(unknown.GetError(), 1509);
}

TEST(GeometryApplicationServices, TheBaseHasNoObjectToDoom) {
  geomtest::test_vertex point;
  OnePointSelection selection;
  selection.object = &point;
  // The object behind the selection is marked, yet the base IsDoomed must still answer false: it
  // does not look at GetObject, and a selection that wants the mark noticed has to override it.
  point.engineFlags |= gengine::kDoomed;
  EXPECT_FALSE(selection.IsDoomed());
}

TEST(GeometryApplicationServices, DragDisplacementIsKeptByDefault) {
  const OBCDPoint moved = AdjustDragDisplacement(nullptr, {Num("1.5"), Num("-2")}, Num("0"));
  EXPECT_EQ(Text(moved.x) + "," + Text(moved.y), "1.5E+0,-2E+0");
}

}  // namespace

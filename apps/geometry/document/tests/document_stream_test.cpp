// The drawing's stored form: a round trip of every setting and the objects,
// the fields as the table lays them out, files of versions 4, 9 and 11 with
// their defaults and conversions (a version 9 file in the old object
// layout read through the reader), and the refusals and clamps of the reader.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "apps/geometry/document/geometry_document.h"
#include "geometry/constraints/construction.h"
#include "geometry/objects/gannotation.h"
#include "geometry/objects/gline.h"
#include "geometry/objects/gpoint.h"
#include "numbers/obcd_values.h"
#include "storage/memory/main_memory.h"
#include "storage/objects/qv_sequenceable_object.h"
#include "storage/stream/bit_field_buffers.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"
#include "system/install_shell.h"
#include "testing/bcd_literals.h"
#include "testing/memory_file_system.h"

namespace {

using geomapp::GeometryDocument;
using geomapp::GeometryStyle;
using qvtest::Num;
using qvtest::Text;

// Offsets in a written drawing: the head (type, version, no children) and
// the mode byte take 11 bytes; the reserved word follows the view.
constexpr size_t kVersionAt = 4;
constexpr size_t kReservedAt = 11 + 4 + 4 + 2 + 2 + 4 + 48;
constexpr size_t kSliderAt = kReservedAt + 8 * 4;
constexpr size_t kSliderBytes = 12 + 4 * 36 + 16 + 4;

std::string Bytes(const std::function<void(QVWriteFile&)>& write) {
  qvtesting::MemoryWriteFile writer;
  write(writer);
  writer.Open();
  write(writer);
  return writer.Bytes();
}

std::string Written(GeometryDocument& d) {
  return Bytes([&d](QVWriteFile& f) { d.Write(f); });
}

// Reads a drawing as the factory would: the type code first.
int32_t ReadInto(GeometryDocument& d, const std::string& bytes) {
  qvtesting::MemoryReadFile reader(bytes);
  if (reader.ReadU32() != 206) return -1;
  d.Read(reader);
  return reader.GetError();
}

std::string U16(uint16_t v) { return std::string{static_cast<char>(v >> 8), static_cast<char>(v)}; }

// An object stored as files before version 10 kept it: the flag words in
// two bit groups of 2-byte windows, the second without the five colour and
// fill attributes, then the name and the object's own fields.
class OldLayoutObject : public QVSequenceableObject {
 public:
  explicit OldLayoutObject(gbasic_geomobj* object) : object_(object) {}
  int Read(QVReadFile&) override { return 0; }
  int Write(QVWriteFile& file) override {
    const uint16_t e = object_->engineFlags, d = object_->displayFlags, o = object_->optionFlags;
    auto bit = [](uint16_t w, int b) { return static_cast<uint32_t>((w >> b) & 1); };
    file.WriteU32(object_->GetTypeCode());
    QVBitFieldWriteBuffer& bits = file.Bits();
    bits.SetUnit(2);
    for (auto [value, width] : {std::pair{bit(e, 0), 1}, {bit(e, 1), 1}, {(e >> 2) & 0xFu, 4}, {(e >> 6) & 3u, 2},
                                {bit(e, 8), 1}, {bit(d, 6), 1}, {bit(e, 10), 1}, {bit(e, 11), 1}, {bit(d, 5), 1},
                                {(e >> 13) & 7u, 3}})
      bits.WriteBitsAligned(value, width);
    bits.AlignToUnit();
    bits.SetUnit(2);
    for (int b = 0; b <= 4; ++b) bits.WriteBitsAligned(bit(d, b), 1);
    for (auto [value, width] : {std::pair{0u, 1}, {bit(e, 9), 1}, {0u, 1}, {0u, 1}, {bit(d, 9), 1}, {bit(d, 10), 1},
                                {bit(d, 11), 1}, {(d >> 12) & 7u, 3}, {bit(d, 15), 1}})
      bits.WriteBitsAligned(value, width);
    for (int b = 0; b <= 3; ++b) bits.WriteBitsAligned(bit(o, b), 1);
    bits.AlignToUnit();
    object_->GetNameString().Write(file);
    object_->geometry.Write(file);
    if (auto* a = dynamic_cast<gannotation*>(object_)) {
      // Text, number format, anchoring and place; no caption key yet.
      a->GetText().Write(file);
      for (int32_t v : {-1, -1, 1, static_cast<int32_t>(a->screenPosition.x), static_cast<int32_t>(a->screenPosition.y)})
        file.WriteU32(static_cast<uint32_t>(v));
    }
    return 1;
  }

 private:
  gbasic_geomobj* object_;
};

// Two points, at (1, 2) and (4, 6), and the segment between them; the first
// point.
gobject* AddSegment(GeometryDocument& d) {
  auto* a = d.MakePointAt(OBCDPoint{Num("1"), Num("2")});
  auto* b = d.MakePointAt(OBCDPoint{Num("4"), Num("6")});
  d.engine.AddObject(a);
  d.engine.AddObject(b);
  d.engine.AddObject(gsegment().CreateLike(a, b));
  return a;
}

class DocumentStream : public ::testing::Test {
 protected:
  void SetUp() override { shell::InstallSystemShell(); }
};

TEST_F(DocumentStream, SettingsAndObjectsRoundTrip) {
  GeometryDocument d;
  d.axesMode = 3;
  d.SetGridMode(3);
  d.measureAngle = 3;
  d.functionAngle = 2;
  d.numberFormat = 7;
  d.lengthUnit = 4;
  d.viewRect = OBCDRect(Num("-2"), Num("-1.5"), Num("8"), Num("6.25"));
  d.currentStyle = GeometryStyle{2047, 3, 1, 63878, 4};
  d.sliderValue = Num("0.5");
  for (int k = 0; k < 4; ++k) {
    d.sliderMin[k] = Num("-1");
    d.sliderMax[k] = Num("9");
    d.sliderStep[k] = Num("0.25");
  }
  d.sliderInfo[1] = -3;
  d.sliderInfo[3] = 77;
  d.sliderBarShown = 1;
  AddSegment(d)->SetName(QVString(d.nameGenerator.NextName(2).Text()));
  ASSERT_EQ(d.engine.Solve(), 0u);
  const std::string bytes = Written(d);
  EXPECT_EQ(bytes.substr(kReservedAt, 4), std::string("\0\0\0\x01", 4));

  GeometryDocument back;
  ASSERT_EQ(ReadInto(back, bytes), 0);
  EXPECT_EQ(back.axesMode, 3u);
  EXPECT_EQ(back.gridMode, 3u);
  EXPECT_EQ(back.gridOn, 1);
  EXPECT_EQ(back.measureAngle, 3);
  EXPECT_EQ(back.functionAngle, 2);
  EXPECT_EQ(back.numberFormat, 7u);
  EXPECT_EQ(back.lengthUnit, 4u);
  EXPECT_EQ(Text(back.viewRect.xmin) + " " + Text(back.viewRect.ymax), "-2E+0 6.25E+0");
  EXPECT_EQ(back.currentStyle, (GeometryStyle{2047, 3, 1, 63878, 4}));
  EXPECT_EQ(Text(back.sliderStep[3]), "2.5E-1");
  EXPECT_EQ(back.sliderInfo[1], -3);
  EXPECT_EQ(back.sliderInfo[3], 77);
  EXPECT_EQ(back.sliderBarShown, 1u);
  EXPECT_EQ(back.engine.Count(), d.engine.Count());
  EXPECT_EQ(back.engine.userObjects.Count(), 3u);
  EXPECT_EQ(Written(back), bytes);
  EXPECT_STREQ(back.nameGenerator.NextName(2).Text(), "B");
  EXPECT_EQ(back.engine.GetNameGenerator(), &back.nameGenerator);
}

TEST_F(DocumentStream, AVersion4FileHasTheOldDefaults) {
  geomapp::GeometryNameGenerator names;
  const std::string bytes = Bytes([&names](QVWriteFile& f) {
    f.WriteU32(206);
    f.WriteU16(4);
    f.WriteU32(0);
    f.WriteByte(0);
    f.WriteU32(1);  // axes
    f.WriteU32(5);  // grid on: any non-zero value
    for (const char* v : {"-3", "-2", "3", "2"}) f.WriteOBCD(Num(v));
    names.Write(f);
    for (int list = 0; list < 2; ++list) {
      f.WriteByte(10);
      f.WriteU32(0);
    }
    f.WriteU32(20);
    f.WriteByte(10);
    f.WriteU32(0);
    f.WriteU32(0);
  });
  GeometryDocument d;
  ASSERT_EQ(ReadInto(d, bytes), 0);
  EXPECT_EQ(d.measureAngle, 2);
  EXPECT_EQ(d.functionAngle, 1);
  EXPECT_EQ(d.numberFormat, 5u);
  EXPECT_EQ(d.lengthUnit, 1u);
  EXPECT_EQ(d.gridOn, 1);
  EXPECT_EQ(d.gridMode, 1u);
  EXPECT_EQ(d.axesMode, 1u);
  EXPECT_EQ(Text(d.viewRect.xmin) + " " + Text(d.viewRect.ymin) + " " + Text(d.viewRect.xmax) + " " +
                Text(d.viewRect.ymax),
            "-3E+0 -2E+0 3E+0 2E+0");
}

TEST_F(DocumentStream, AVersion9FileGetsTheOldGridAndStyle) {
  GeometryDocument d;
  d.SetGridMode(3);
  d.currentStyle = GeometryStyle{1632, 2, 0, 254, 1};
  std::string bytes = Written(d);
  bytes.replace(kVersionAt, 2, U16(9));
  bytes.erase(kReservedAt, 32 + kSliderBytes);
  bytes.replace(15, 4, std::string(4, '\0'));  // grid off
  GeometryDocument back;
  back.sliderValue = Num("7");
  ASSERT_EQ(ReadInto(back, bytes), 0);
  EXPECT_EQ(back.gridMode, 2u);
  EXPECT_EQ(back.gridOn, 0);
  EXPECT_EQ(back.currentStyle, GeometryStyle());
  EXPECT_EQ(Text(back.sliderValue), "7E+0");
}

TEST_F(DocumentStream, AVersion9FileInTheOldObjectLayoutIsReadAndConverted) {
  GeometryDocument source;
  gpoint* point = source.MakePointAt(OBCDPoint{Num("1.5"), Num("-2")});
  point->SetName(QVString("A"));
  auto* note = new gannotation(OBCDPoint{Num("0"), Num("0")});
  note->SetText(QVString("Hello"));
  note->screenPosition = QVPoint(10, 20);
  OldLayoutObject oldPoint(point), oldNote(note);
  geomapp::GeometryNameGenerator names;
  const std::string bytes = Bytes([&](QVWriteFile& f) {
    f.WriteU32(206);
    f.WriteU16(9);
    f.WriteU32(0);
    f.WriteByte(0);
    f.WriteU32(2);  // axes
    f.WriteU32(0);  // grid off
    f.WriteU16(1);
    f.WriteU16(0);
    f.WriteU32(3);
    for (const char* v : {"-4", "-3", "4", "3"}) f.WriteOBCD(Num(v));
    names.Write(f);
    // The two lists of the engine (objects stored as of version 9), the
    // second naming the first's objects again; then the animation list.
    for (int list = 0; list < 2; ++list) {
      f.WriteByte(9);
      f.WriteObject(&oldPoint);
      f.WriteObject(&oldNote);
      f.WriteU32(0);
    }
    f.WriteU32(20);
    f.WriteByte(9);
    f.WriteU32(0);
    f.WriteU32(0);
  });
  GeometryDocument d;
  ASSERT_EQ(ReadInto(d, bytes), 0);
  EXPECT_EQ(d.gridMode, 2u);
  EXPECT_EQ(d.axesMode, 2u);
  EXPECT_EQ(d.numberFormat, 3u);
  EXPECT_EQ(d.currentStyle, GeometryStyle());
  ASSERT_EQ(d.Objects().Count(), 2u);
  gob_iterator it;
  auto* readPoint = dynamic_cast<gpoint*>(d.Objects().First(it));
  auto* readNote = dynamic_cast<gannotation*>(d.Objects().Next(it));
  ASSERT_NE(readPoint, nullptr);
  ASSERT_NE(readNote, nullptr);
  EXPECT_STREQ(readPoint->name, "A");
  EXPECT_EQ(Text(readPoint->GetPoint().x) + " " + Text(readPoint->GetPoint().y), "1.5E+0 -2E+0");
  EXPECT_EQ(readPoint->displayFlags, point->displayFlags);
  // Without stored attributes: no fill, fill level 1.
  EXPECT_EQ(readPoint->attrC, 254);
  EXPECT_EQ(readPoint->attrD, 1);
  EXPECT_STREQ(readNote->GetText().Text(), "Hello");
  EXPECT_EQ(readNote->screenPosition.x, 20);
  EXPECT_EQ(readNote->screenPosition.y, 64);
  delete note;
  delete point;
}

TEST_F(DocumentStream, OldFilesConvertTheirObjects) {
  GeometryDocument d;
  auto* text = new gannotation(OBCDPoint{Num("0"), Num("0")});
  text->screenPosition = QVPoint(10, 20);
  text->displayFlags = static_cast<uint16_t>((text->displayFlags & ~gdisplay::kPenMask) | (2 << gdisplay::kPenShift));
  auto* far = new gannotation(OBCDPoint{Num("0"), Num("0")});
  far->screenPosition = QVPoint(30000, -30000);
  d.engine.AddObject(text);
  d.engine.AddObject(far);
  d.ConvertBeforeVersion10();
  EXPECT_EQ(text->screenPosition.x, 20);
  EXPECT_EQ(text->screenPosition.y, 64);
  EXPECT_EQ((text->displayFlags & gdisplay::kPenMask) >> gdisplay::kPenShift, 3);
  // Positions that would leave 16 bits saturate.
  EXPECT_EQ(far->screenPosition.x, 32767);
  EXPECT_EQ(far->screenPosition.y, -32768);
}

TEST_F(DocumentStream, AVersion11FileKeepsTheSliderSettings) {
  GeometryDocument d;
  d.sliderValue = Num("3");
  std::string bytes = Written(d);
  bytes.replace(kVersionAt, 2, U16(11));
  bytes.erase(kSliderAt, kSliderBytes);
  GeometryDocument back;
  back.sliderValue = Num("7");
  back.sliderBarShown = 1;
  ASSERT_EQ(ReadInto(back, bytes), 0);
  EXPECT_EQ(Text(back.sliderValue), "7E+0");
  EXPECT_EQ(back.sliderBarShown, 1u);
}

// A drawing cut off anywhere in its figure fails with the reader's code and
// is left unplanned (the caller drops it), with every object it kept still
// there to detach.
TEST_F(DocumentStream, ADrawingCutOffInItsFigureIsNeverPlanned) {
  GeometryDocument d;
  AddSegment(d);
  ASSERT_EQ(d.engine.Solve(), 0u);
  const std::string bytes = Written(d);
  GeometryDocument whole;
  ASSERT_EQ(ReadInto(whole, bytes), 0);
  ASSERT_NE(whole.engine.GetPlan()->Count(), 0u);
  for (size_t cut = kSliderAt + kSliderBytes; cut < bytes.size(); ++cut) {
    SCOPED_TRACE(cut);
    GeometryDocument back;
    EXPECT_NE(ReadInto(back, bytes.substr(0, cut)), 0);
    EXPECT_EQ(back.engine.GetPlan()->Count(), 0u);
  }
}

// A figure with more objects than the stored form can name (references stay
// below 32,001): its save into a main-memory item fails with the stream's
// code and the item saved before stays as it was.
TEST_F(DocumentStream, AFigureBeyondTheStoredReferencesKeepsTheItemSavedBefore) {
  McsInitArena();
  uint8_t index = 0;
  McsCreateFolder("main", &index);
  auto save = [](GeometryDocument& d) {
    QVWriteMCSFile file("fig", "main", 84);
    d.Write(file);
    file.Open();
    if (file.IsWriterOpen()) {
      d.Write(file);
      file.CloseItem();
    }
    return file.GetError();
  };
  auto item = [] {
    uint8_t* data = nullptr;
    uint32_t size = 0;
    if (McsFindItem("main", "fig", nullptr, nullptr, &data, &size) != 0 || data == nullptr) return std::string();
    return std::string(reinterpret_cast<const char*>(data), size);
  };
  GeometryDocument small;
  small.engine.AddObject(small.MakePointAt(OBCDPoint{Num("1"), Num("2")}));
  ASSERT_EQ(save(small), 0);
  const std::string before = item();
  ASSERT_FALSE(before.empty());
  GeometryDocument large;
  for (int i = 0; i < 32001; ++i) large.engine.objects.Append(large.MakePointAt(OBCDPoint{ObcdFromInt(i), Num("0")}));
  EXPECT_EQ(save(large), kStreamErrorUnknownType);
  EXPECT_EQ(item(), before);
}

TEST_F(DocumentStream, RefusalsAndClamps) {
  GeometryDocument d;
  const std::string bytes = Written(d);
  std::string newer = bytes;
  newer.replace(kVersionAt, 2, U16(13));
  GeometryDocument a;
  EXPECT_EQ(ReadInto(a, newer), 1511);
  std::string compressed = bytes;
  compressed[10] = 1;
  GeometryDocument b;
  EXPECT_EQ(ReadInto(b, compressed), 458);

  std::string odd = bytes;
  odd.replace(19, 4, U16(0xFFFF) + U16(0xFFFE));  // the two angle units
  odd.replace(kReservedAt + 4, 4, std::string("\0\0\0\x09", 4));  // grid mode 9
  GeometryDocument c;
  ASSERT_EQ(ReadInto(c, odd), 0);
  EXPECT_EQ(c.measureAngle, 3);
  EXPECT_EQ(c.functionAngle, 2);
  EXPECT_EQ(c.gridMode, 3u);
  odd.replace(kReservedAt + 4, 4, std::string(4, '\0'));
  GeometryDocument e;
  ASSERT_EQ(ReadInto(e, odd), 0);
  EXPECT_EQ(e.gridMode, 1u);
}

}  // namespace

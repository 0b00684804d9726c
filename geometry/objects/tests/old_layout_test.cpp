// Files of the old native layout: the flag words as the machine stored
// them, the label bit moved out of the engine flags, and the 48-byte record.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "geometry/objects/tests/test_objects.h"
#include "storage/stream/stream_byte_order.h"
#include "testing/bcd_literals.h"

namespace {

using geomtest::test_vertex;
using qvtest::Num;
using qvtest::Text;

// Takes the bytes as the host keeps them, so on a little-endian machine 7 becomes 07 00 00 00.
std::string Le32(uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); }
std::string Le16(uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); }

TEST(GeometryObjectOldLayout, NativeWordsAndRecordAreTakenOver) {
  std::string bytes = "\x0A";
  bytes += Le32(1) + Le32(7);
  // 0x1009 is 0x1000 | 0x0009. After the read the engine flags are 0x0009, and the display word
  // 0x9044 has gained 0x0020 to become 0x9064.
  bytes += Le16(0x1009);  // engine flags with the old label bit 12
  for (uint16_t w : {0x9044, 0x0005, 0x0660, 0x07FF, 254, 3, 4}) bytes += Le16(w);
  bytes += Le32(1) + "P";
  // Two filler words precede the kind, 7. With three 12-byte numbers after them the record is 3 *
  // 4 + 3 * 12 = 48 bytes.
  bytes += Le32(0xDEADBEEF) + Le32(0xDEADBEEF) + Le32(7);
  for (const char* n : {"1.5", "-2", "0"}) {
    const OBCD x = Num(n);
    bytes.append(reinterpret_cast<const char*>(x.b), 12);
  }
  bytes += Le32(0);

  qvtesting::MemoryReadFile reader(bytes);
  reader.AddFactory(new geomtest::test_vertex_factory());
  reader.SetDocumentVersion(12);
  reader.SetVersion(12);
  reader.OpenItem(0, 0);
  const int noted = SetNativeOrder(1);
  gob_list list;
  list.Read(reader, true);
  // The earlier order goes back before the first ASSERT, which would otherwise leave the test with
  // the setting still changed for later tests.
  SetNativeOrder(noted);
  ASSERT_EQ(reader.GetError(), 0);
  ASSERT_EQ(list.RawCount(), 1u);
  auto* p = dynamic_cast<test_vertex*>(list.RawAt(0));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->engineFlags, 0x0009);
  EXPECT_EQ(p->displayFlags, 0x9064);
  EXPECT_EQ(p->optionFlags, 0x0005);
  EXPECT_EQ(p->attrA, 0x0660);
  EXPECT_EQ(p->attrB, 0x07FF);
  EXPECT_EQ(p->attrC, 254);
  EXPECT_EQ(p->attrD, 3);
  EXPECT_EQ(p->attrE, 4);
  EXPECT_STREQ(p->name, "P");
  EXPECT_EQ(p->geometry.kind, 7u);
  EXPECT_EQ(Text(p->geometry.a) + "," + Text(p->geometry.b), "1.5E+0,-2E+0");
  // The bytes carry one record, yet its kind is expected in previous as well as in geometry.
  EXPECT_EQ(p->previous.kind, 7u);
}

}  // namespace

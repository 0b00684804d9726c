// Decimal arrays and data sets: growth without growing on append, writes
// and reads checked against the capacity, the stored form and damaged
// streams, and the place of a value in an arithmetic sequence.
#include "plot/framework/graphs/data_sets.h"

#include <gtest/gtest.h>

#include <string>

#include "numbers/obcd_values.h"
#include "testing/bcd_literals.h"
#include "testing/memory_file_system.h"

namespace {

using qvtest::Num;
using qvtest::Text;

std::string Values(const OBCDArray& a) {
  std::string out = std::to_string(a.count) + "/" + std::to_string(a.capacity) + ":";
  for (int32_t i = 0; i < a.count; ++i) out += " " + Text(a.data[i]);
  return out;
}

OBCDArray Of(std::initializer_list<const char*> values, int32_t capacity) {
  OBCDArray a;
  a.SetCapacity(capacity);
  for (const char* v : values) a.Append(Num(v));
  return a;
}

std::string U32(uint32_t v) {
  return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                     static_cast<char>(v)};
}

// The stream's bytes of what write puts into it (a counting pass first,
// as the object stream's writers do).
template <class Write>
std::string StreamBytes(Write&& write) {
  qvtesting::MemoryWriteFile writer;
  write(writer);
  writer.Open();
  write(writer);
  EXPECT_TRUE(writer.IsOk());
  return writer.Bytes();
}

// A stored array as a damaged writer might leave it: any capacity and
// count words, then the values 1, 2, … .
std::string Stored(uint32_t capacity, uint32_t count, int values) {
  return StreamBytes([&](QVWriteFile& w) {
    w.WriteU32(capacity);
    w.WriteU32(count);
    for (int i = 0; i < values; ++i) w.WriteOBCD(ObcdFromInt(i + 1));
  });
}

TEST(OBCDArrayTest, CapacityCountAndChecks) {
  OBCDArray a = Of({"1", "2"}, 2);
  a.Append(Num("3"));  // full: no growth
  EXPECT_EQ(Values(a), "2/2: 1E+0 2E+0");
  OBCDArray b;
  b.SetCapacity(4);
  EXPECT_TRUE(b.Set(3, Num("7")));
  // The values between the old count and the index are zero.
  EXPECT_EQ(Values(b), "4/4: 0E+0 0E+0 0E+0 7E+0");
  EXPECT_FALSE(b.Set(4, Num("1")));
  EXPECT_FALSE(b.Set(-1, Num("1")));
  OBCD out;
  EXPECT_FALSE(b.Get(4, out));
  EXPECT_EQ(Text(out), "undef");
  EXPECT_FALSE(b.GetOrZero(-1, out));
  EXPECT_EQ(Text(out), "0E+0");
  EXPECT_TRUE(b.Get(3, out));
  EXPECT_EQ(Text(out), "7E+0");
  // Reads test the capacity, not the count.
  OBCDArray c = Of({"5"}, 3);
  EXPECT_TRUE(c.Get(2, out));
  EXPECT_EQ(Text(out), "0E+0");  // spare room reads as 0
  EXPECT_EQ(Text(*c.At(0)), "5E+0");
}

TEST(OBCDArrayTest, ShrinkGrowAssignReverse) {
  OBCDArray a = Of({"1", "2", "3", "4", "5"}, 5);
  EXPECT_TRUE(a.SetCapacity(3));
  EXPECT_EQ(Values(a), "3/3: 1E+0 2E+0 3E+0");
  EXPECT_TRUE(a.Grow(2));
  EXPECT_EQ(Values(a), "3/5: 1E+0 2E+0 3E+0");
  OBCDArray copy(a);
  a.Reverse();
  EXPECT_EQ(Values(a), "3/5: 3E+0 2E+0 1E+0");
  EXPECT_EQ(Values(copy), "3/5: 1E+0 2E+0 3E+0");
  OBCDArray one = Of({"9"}, 1), none;
  one.Reverse();
  none.Reverse();
  EXPECT_EQ(Values(one) + " " + Values(none), "1/1: 9E+0 0/0:");
  EXPECT_TRUE(a.Shrink(9));
  EXPECT_EQ(Values(a), "0/0:");
  EXPECT_EQ(a.data, nullptr);
  EXPECT_TRUE(copy.Assign(none));
  EXPECT_EQ(Values(copy), "0/0:");
  EXPECT_FALSE(a.Grow(-1));
}

TEST(OBCDArrayTest, StoredFormRoundTrip) {
  const OBCDArray a = Of({"1.5", "-2", "3E-7"}, 6);
  const std::string bytes = StreamBytes([&](QVWriteFile& w) { a.Write(w); });
  // The capacity, the count, then only the values in use.
  EXPECT_EQ(bytes.size(), 8u + 3 * 12);
  EXPECT_EQ(bytes.substr(0, 8), U32(6) + U32(3));
  qvtesting::MemoryReadFile reader(bytes);
  OBCDArray back;
  back.Read(reader);
  EXPECT_TRUE(reader.IsOk());
  EXPECT_EQ(Values(back), Values(a));
}

TEST(OBCDArrayTest, DamagedStreams) {
  const struct {
    std::string bytes;
    const char* values;
    bool ok;
  } cases[] = {
      // The count clamped to the capacity.
      {Stored(4, 6, 6), "4/4: 1E+0 2E+0 3E+0 4E+0", true},
      // A capacity far beyond what the stream holds: nothing is allocated.
      {Stored(1000000000, 3, 3), "0/0:", false},
      {Stored(0xFFFFFFFF, 1, 1), "0/0:", false},
      {Stored(3, 0x80000000u, 3), "0/0:", false},
      // More values claimed than the stream holds.
      {Stored(500000000, 400000000, 3), "0/0:", false},
      {Stored(10, 8, 3), "0/0:", false},
      // Cut short inside the values, and inside the header.
      {Stored(3, 3, 3).substr(0, 8 + 12 + 5), "0/0:", false},
      {Stored(3, 3, 3).substr(0, 6), "0/0:", false},
  };
  for (const auto& c : cases) {
    qvtesting::MemoryReadFile reader(c.bytes);
    OBCDArray a = Of({"9"}, 2);
    a.Read(reader);
    EXPECT_EQ(Values(a), c.values) << c.bytes.size();
    EXPECT_EQ(reader.IsOk() != 0, c.ok) << c.bytes.size();
  }
}

TEST(OBCDArrayTest, ValuesPastTheCapacityArePassedOver) {
  // Two arrays one after the other, the first with more values than its
  // capacity: the second is read from its own place.
  qvtesting::MemoryReadFile reader(Stored(2, 4, 4) + Stored(3, 1, 1));
  OBCDArray first, second;
  first.Read(reader);
  second.Read(reader);
  EXPECT_TRUE(reader.IsOk());
  EXPECT_EQ(Values(first), "2/2: 1E+0 2E+0");
  EXPECT_EQ(Values(second), "1/3: 1E+0");
}

TEST(DataSetTest, SimpleAndRangeSets) {
  SimpleDataSet s(3);
  s.values.Append(Num("2"));
  s.values.Append(Num("4"));
  s.name = QVString("xs");
  EXPECT_EQ(s.Count(), 2);
  EXPECT_EQ(Text(s.Get(1)) + " " + Text(s.Get(2)) + " " + Text(s.Get(3)), "4E+0 0E+0 0E+0");
  EXPECT_EQ(Text(s.InterpolateAt(0, Num("0.25"))), "2.5E+0");
  std::unique_ptr<DataSet> sc(s.Clone());
  EXPECT_EQ(std::string(sc->GetName().Text()) + " " + std::to_string(sc->Count()) + " " + Text(sc->Get(0)), "xs 2 2E+0");

  RangeDataSet r(5, Num("1"), Num("-0.5"));
  EXPECT_EQ(Text(r.Get(4)) + " " + Text(r.Get(-2)), "-1E+0 2E+0");
  EXPECT_EQ(Text(r.GetRange().low) + " " + Text(r.GetRange().high), "1E+0 -1E+0");
  std::unique_ptr<DataSet> rc(r.Clone());
  EXPECT_EQ(rc->Count(), 5);
  EXPECT_EQ(Text(rc->Get(2)), "0E+0");
}

TEST(DataSetTest, Locate) {
  const RangeDataSet r(5, Num("0"), Num("0.5"));
  const struct {
    const char* t;
    bool found;
    int32_t i;
    const char* f;
  } cases[] = {
      {"0", true, 0, "0E+0"},    {"1", true, 1, "1E+0"},     {"2", true, 3, "1E+0"},     {"0.75", true, 1, "5E-1"},
      {"2.1", false, 4, "2E-1"}, {"-0.1", false, -1, "8E-1"},
  };
  for (const auto& c : cases) {
    int32_t i = 99;
    OBCD f;
    EXPECT_EQ(r.Locate(Num(c.t), i, f), c.found) << c.t;
    EXPECT_EQ(i, c.i) << c.t;
    EXPECT_EQ(Text(f), c.f) << c.t;
  }
  // A single member has no interval.
  int32_t i = 0;
  OBCD f;
  EXPECT_FALSE(RangeDataSet(1, Num("0"), Num("1")).Locate(Num("0"), i, f));
  // A step of 0 places nothing but the start.
  EXPECT_FALSE(RangeDataSet(3, Num("0"), Num("0")).Locate(Num("1"), i, f));
}

}  // namespace

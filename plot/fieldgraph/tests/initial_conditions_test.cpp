// Initial conditions: activity and state, the ordered range, hits and
// picks, the list's kind, the purge, and the stored form of each version.
#include "plot/fieldgraph/initial_conditions.h"

#include <gtest/gtest.h>

#include <string>

#include "numbers/obcd_values.h"
#include "plot/fieldgraph/tests/field_test_fixture.h"

namespace {

using fieldtest::StreamBytes;
using qvtest::Num;
using qvtest::Text;

// Single conditions and their list are checked without a graph or a solver: starts, states and
// curve points are set by hand, and Box turns four texts into the rectangle used for hits and
// picks. A condition keeps a row of values, and its two axis indices say which of them form the
// start point. Its state field carries both the on/off switch and the result of the last pick, so
// the order of calls within a test matters. Streams are made with StreamBytes and read back at a
// chosen version.
OBCDRect Box(const char* x0, const char* y0, const char* x1, const char* y1) {
  return OBCDRect(Num(x0), Num(y0), Num(x1), Num(y1));
}

TEST(ICTest, StateFollowsValuesAndSwitch) {
  IC ic(0, 1);
  EXPECT_EQ(ic.state, 0);
  EXPECT_FALSE(ic.IsActive());
  OBCD v;
  ic.GetValue(4, v);
  // Reading past the stored values gives undef instead of failing.
  EXPECT_EQ(Text(v), "undef");
  ic.SetStart(Num("1"), Num("2"));
  // A defined start is not enough; the state must be switched on as well.
  EXPECT_FALSE(ic.IsActive());
  ic.state = 1;
  EXPECT_TRUE(ic.IsActive());
  EXPECT_EQ(ic.GetState(), 1);
  // Slot 1 is the y of the start for IC(0, 1), so undefining it makes the condition inactive and
  // GetState answer 0.
  ic.SetValue(1, Num("undef"));
  EXPECT_FALSE(ic.IsActive());
  EXPECT_EQ(ic.GetState(), 0);
  ic.state = 255;
  // The value 255 is passed through as it is, even though the start is still undefined here.
  EXPECT_EQ(ic.GetState(), 255);
}

TEST(ICTest, RangeIsOrdered) {
  IC ic;
  EXPECT_TRUE(ic.SetRange(Num("5"), Num("2")));
  EXPECT_EQ(Text(ic.rangeLow), "2E+0");
  EXPECT_EQ(Text(ic.rangeHigh), "5E+0");
  // The stored range is already 2 to 5 after the swap, so this call changes nothing and returns
  // false.
  EXPECT_FALSE(ic.SetRange(Num("2"), Num("5")));
}

TEST(ICTest, HitsAndPicks) {
  IC ic(0, 1);
  ic.SetStart(Num("0"), Num("0"));
  ic.state = 1;
  ic.curveX.SetCapacity(3);
  ic.curveY.SetCapacity(3);
  ic.curveX.Append(Num("3"));
  ic.curveY.Append(Num("3"));
  OBCD x, y;
  // One point is no curve.
  EXPECT_FALSE(ic.HitCurve(Box("2", "2", "4", "4"), x, y));
  ic.curveX.Append(Num("undef"));
  ic.curveY.Append(Num("3.5"));
  ic.curveX.Append(Num("3.5"));
  ic.curveY.Append(Num("3.5"));
  // The box begins at x = 3.2, which leaves out (3, 3), and the second point has no x, so the hit
  // must come from the third.
  EXPECT_TRUE(ic.HitCurve(Box("3.2", "3", "4", "4"), x, y));
  EXPECT_EQ(Text(x), "3.5E+0");
  // With true only the start is tested. It lies at (0, 0), outside this box, so the curve running
  // through the box does not count and the state stays 1.
  EXPECT_FALSE(ic.Pick(Box("2", "2", "4", "4"), x, y, true));
  EXPECT_EQ(ic.state, 1);
  EXPECT_TRUE(ic.Pick(Box("2", "2", "4", "4"), x, y, false));
  // State 3 marks a hit on the curve and 2 a hit on the start; a miss puts an active condition
  // back to 1.
  EXPECT_EQ(ic.state, 3);
  EXPECT_FALSE(ic.Pick(Box("8", "8", "9", "9"), x, y, false));
  EXPECT_EQ(ic.state, 1);
  EXPECT_TRUE(ic.Pick(Box("-1", "-1", "0", "0"), x, y, true));  // bounds inclusive
  EXPECT_EQ(ic.state, 2);
  ic.state = 0;
  // A condition that is switched off cannot be picked, even with its start inside the box.
  EXPECT_FALSE(ic.Pick(Box("-1", "-1", "1", "1"), x, y, false));
}

TEST(ICListTest, KindPurgeAndAxes) {
  ICList list;
  list.Put(0, Num("1"), Num("2"), Num("0"), 3);
  list.SetKind(1);  // from −1: kept
  EXPECT_EQ(list.Count(), 1);
  list.SetKind(1);
  EXPECT_EQ(list.Count(), 1);
  // Only a change from one set kind to another empties the list; leaving the initial -1 or setting
  // the same kind again keeps it.
  list.SetKind(2);
  EXPECT_EQ(list.Count(), 0);

  for (uint8_t state : {uint8_t{0}, uint8_t{1}, uint8_t{2}, uint8_t{3}, uint8_t{1}}) {
    const int32_t i = list.Count();
    list.Put(i, Num("1"), Num(i == 4 ? "undef" : "2"), Num("0"), 3);
    list.At(i)->state = state;
  }
  list.SetAxes(1, 2);
  EXPECT_EQ(list.At(3)->xIndex, 1);
  EXPECT_EQ(list.At(3)->yIndex, 2);
  // The axes go back to slots 0 and 1 so that GetStart below reads y from slot 1, where the 2 was
  // put.
  list.SetAxes(0, 1);
  EXPECT_TRUE(list.Purge());
  ASSERT_EQ(list.Count(), 1);
  OBCD x, y;
  list.At(0)->GetStart(x, y);
  EXPECT_EQ(Text(y), "2E+0");
  // A second purge finds nothing more to remove and says so by returning false.
  EXPECT_FALSE(list.Purge());
}

TEST(ICTest, StoredFormOfEachVersion) {
  IC ic(0, 1);
  ic.SetValue(2, Num("7"));
  ic.SetStart(Num("1.5"), Num("-2"));
  ic.state = 1;
  ic.style = 3;
  ic.SetRange(Num("-1"), Num("4"));
  const std::string bytes = StreamBytes(20, [&](QVWriteFile& w) { ic.Write(w); });
  IC back;
  qvtesting::MemoryReadFile r(bytes);
  r.SetVersion(20);
  back.Read(r);
  EXPECT_TRUE(r.IsOk());
  // Slot 2 was set first and SetStart filled slots 0 and 1, so three values are stored, not just
  // the two of the start.
  EXPECT_EQ(back.values.count, 3);
  EXPECT_EQ(back.style, 3);
  EXPECT_EQ(Text(back.rangeHigh), "4E+0");
  // Writing the copy again must give identical bytes, which also covers the fields not compared
  // one by one.
  EXPECT_EQ(StreamBytes(20, [&](QVWriteFile& w) { back.Write(w); }), bytes);

  // Version 6: two numbers, state and style; the range stays zero.
  const std::string old = StreamBytes(6, [&](QVWriteFile& w) {
    w.WriteOBCD(Num("3"));
    w.WriteOBCD(Num("4"));
    w.WriteByte(0);
    w.WriteByte(2);
  });
  IC six;
  qvtesting::MemoryReadFile r6(old);
  r6.SetVersion(6);
  six.Read(r6);
  EXPECT_TRUE(r6.IsOk());
  OBCD x, y;
  six.GetStart(x, y);
  EXPECT_EQ(Text(x), "3E+0");
  EXPECT_EQ(Text(y), "4E+0");
  EXPECT_EQ(six.state, 0);
  EXPECT_EQ(six.style, 2);
  EXPECT_EQ(Text(six.rangeLow), "0E+0");

  // Version 2: the numbers only, state and style 1.
  IC two;
  // The first 24 bytes are the two numbers, 12 bytes each. The state 0 and style 2 that followed
  // are cut off, so the values of 1 below cannot come from the stream.
  qvtesting::MemoryReadFile r2(old.substr(0, 24));
  r2.SetVersion(2);
  two.Read(r2);
  EXPECT_EQ(two.state, 1);
  EXPECT_EQ(two.style, 1);
}

TEST(ICListTest, StoredListClosesUpNullEntries) {
  ICList list;
  list.Put(0, Num("1"), Num("2"), Num("0"), 2);
  // Putting at index 2 while the count is 1 leaves a null at index 1.
  list.Put(2, Num("3"), Num("4"), Num("0"), 2);
  EXPECT_EQ(list.Count(), 3);
  const std::string bytes = StreamBytes(20, [&](QVWriteFile& w) { list.Write(w); });
  ICList back;
  qvtesting::MemoryReadFile r(bytes);
  r.SetVersion(20);
  back.Read(r);
  ASSERT_EQ(back.Count(), 2);
  OBCD x, y;
  // What was at index 2 comes back at index 1, so positions in the list do not survive storing
  // when there are gaps.
  back.At(1)->GetStart(x, y);
  EXPECT_EQ(Text(x), "3E+0");
  // A damaged count reads what is there.
  ICList cut;
  qvtesting::MemoryReadFile d(bytes.substr(0, bytes.size() - 5));
  d.SetVersion(20);
  cut.Read(d);
  EXPECT_FALSE(d.IsOk());
  EXPECT_GE(cut.Count(), 1);
}

}  // namespace

// The D Trace page's table range: the multiples of the step inside the View
// Window record, the centred cursor, and a step that cannot serve.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "apps/diffeq/calculus/diffcalc_variables.h"
#include "apps/diffeq/calculus/dtrace/diffcalc_trace_range.h"
#include "storage/memory/main_memory.h"
#include "testing/bcd_literals.h"

namespace diffcalc {
namespace {

using qvtest::Num;

class DiffCalcTraceRange : public ::testing::Test {
 protected:
  void SetUp() override {
    McsInitArena();
    uint8_t index = 0;
    McsCreateFolder(kWorkFolder, &index);
  }
  // The record with xmin, xmax and x dot, the step stored (none for null).
  static void View(const char* xmin, const char* xmax, const char* xdot, const char* step) {
    uint8_t record[kViewRecordSize] = {};
    const OBCD values[] = {Num(xmin), Num(xmax), Num("1"), Num(xdot)};
    for (int i = 0; i < 4; ++i) std::memcpy(record + 12 * i, values[i].b, 12);
    ASSERT_EQ(StoreViewRecordVariable(kWorkFolder, kTraceViewVariable, record), 0);
    if (step != nullptr) {
      ASSERT_EQ(StoreNumberVariable(kSystemFolder, kTracePitchVariable, Num(step)), 0);
    }
  }
  static std::string Stored(const char* name) {
    OBCD value{};
    if (ReadNumberVariable(kSystemFolder, name, value) != 0) return "missing";
    return qvtest::Text(value);
  }
};

TEST_F(DiffCalcTraceRange, TheRangeRunsOverTheMultiplesOfTheStepInsideTheView) {
  struct Case {
    const char *xmin, *xmax, *step, *start, *end;
    int32_t rows, current, first;
  };
  const Case cases[] = {
      {"-6.3", "6.3", "0.5", "-6E+0", "6E+0", 25, 13, 13},
      {"-1", "1", "0.3", "-9E-1", "9E-1", 7, 4, 4},
      // Ends on multiples of the step are kept.
      {"-7.5", "7.5", "0.5", "-7.5E+0", "7.5E+0", 31, 16, 16},
      // Three rows or fewer show from the first.
      {"-1.2", "1.2", "1", "-1E+0", "1E+0", 3, 2, 1},
      {"0.2", "1.9", "1", "1E+0", "1E+0", 1, 1, 1},
  };
  for (const Case& c : cases) {
    View(c.xmin, c.xmax, "0.05", c.step);
    OBCD start{}, end{}, step{};
    ASSERT_EQ(ComputeTraceRange(&start, &end, &step), 0) << c.xmin;
    EXPECT_EQ(qvtest::Text(start), c.start) << c.xmin;
    EXPECT_EQ(qvtest::Text(end), c.end) << c.xmin;
    EXPECT_EQ(Stored(kTraceStartVariable), c.start);
    EXPECT_EQ(Stored(kTraceEndVariable), c.end);
    const TraceRowPlacement place = CentreTraceRows(start, end, step);
    EXPECT_EQ(place.rows, c.rows) << c.xmin;
    EXPECT_EQ(place.currentRow, c.current) << c.xmin;
    EXPECT_EQ(place.firstRow, c.first) << c.xmin;
  }
}

TEST_F(DiffCalcTraceRange, AMissingStepIsAHalfAndOneThatCannotServeTenDots) {
  View("-2", "2", "0.05", nullptr);
  OBCD start{}, end{}, step{};
  ASSERT_EQ(ComputeTraceRange(&start, &end, &step), 0);
  EXPECT_EQ(Stored(kTracePitchVariable), "5E-1");
  for (const char* bad : {"0", "-0.5"}) {
    View("-2", "2", "0.05", bad);
    ASSERT_EQ(ComputeTraceRange(&start, &end, &step), 0) << bad;
    EXPECT_EQ(qvtest::Text(step), "5E-1") << bad;
    EXPECT_EQ(Stored(kTracePitchVariable), "5E-1") << bad;
    EXPECT_EQ(CentreTraceRows(start, end, step).rows, 9) << bad;
  }
  // Without the record nothing can be computed.
  DeleteWorkVariable(kTraceViewVariable);
  EXPECT_EQ(ComputeTraceRange(&start, &end, &step), -1);
}

}  // namespace
}  // namespace diffcalc

// The View Window saved as a 14-element list: the round trip of the values
// and flags, its element bytes, and the malformed lists refused with 32 and
// the locked one with 47.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "algebra/core/output/number_text.h"
#include "apps/graphtable/dialogs/view_window_list.h"
#include "apps/graphtable/tests/graph_table_fixture.h"
#include "numbers/obcd.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"

namespace {

using graphtest::GraphTableTest;
using graphtable::LoadViewWindowList;
using graphtable::SaveViewWindowList;

ViewWindowRecord Sample() {
  ViewWindowRecord r{};
  for (int i = 0; i < kViewWindowFieldCount; ++i) BcdFromInt16(static_cast<int16_t>(i * 3 - 7), &(r.*kViewWindowFields[i]));
  return r;
}

TEST_F(GraphTableTest, ViewWindowListRoundTripsValuesAndFlags) {
  const ViewWindowRecord saved = Sample();
  ASSERT_EQ(SaveViewWindowList("main", "vw", saved, true, false, true), 0);
  uint16_t count = 0;
  ASSERT_EQ(McsGetListSize("main", "vw", nullptr, nullptr, nullptr, &count), 0);
  EXPECT_EQ(count, 14);
  uint8_t type = 0;
  OBCD flag{};
  ASSERT_EQ(McsReadListElement("main", "vw", 12, 12, &type, flag.b), 0);
  EXPECT_EQ(type, 1);
  EXPECT_EQ(flag.b[0], 0xA0);  // y-log FALSE
  ViewWindowRecord loaded{};
  bool xLog = false, yLog = true, autoOn = false;
  ASSERT_EQ(LoadViewWindowList("main", "vw", loaded, xLog, yLog, autoOn), 0);
  EXPECT_EQ(std::memcmp(&loaded, &saved, sizeof saved), 0);
  EXPECT_TRUE(xLog);
  EXPECT_FALSE(yLog);
  EXPECT_TRUE(autoOn);
}

TEST_F(GraphTableTest, MalformedViewWindowListsAreRefused) {
  ViewWindowRecord out{};
  bool x = false, y = false, a = false;
  // Each case spoils a good list (or makes another item) before loading.
  const std::function<void()> spoil[] = {
      [] { McsDeleteListElement("main", "vw", 13); },                     // 13 elements
      [] {
        OBCD five;
        BcdFromInt16(5, &five);
        McsWriteListElement("main", "vw", 12, 11, 1, five.b);              // a flag holding 5
      },
      [] {
        OBCD damaged;
        BcdFromInt16(5, &damaged);
        damaged.b[1] = 0xA0;
        McsWriteListElement("main", "vw", 12, 0, 1, damaged.b);            // xmin 5.A, no decimal
      },
      [] { McsDeleteItem("main", "vw"); },                                 // missing
      [] {
        McsDeleteItem("main", "vw");
        const uint8_t bytes[12] = {};
        McsStoreItem("main", "vw", 0, sizeof bytes, bytes);                // not a list
      },
  };
  for (const auto& change : spoil) {
    ASSERT_EQ(SaveViewWindowList("main", "vw", Sample(), false, false, false), 0);
    change();
    EXPECT_EQ(LoadViewWindowList("main", "vw", out, x, y, a), 32);
  }
  McsDeleteItem("main", "vw");
  ASSERT_EQ(SaveViewWindowList("main", "vw", Sample(), false, false, false), 0);
  ASSERT_EQ(McsLockItem("main", "vw"), 0);
  EXPECT_EQ(SaveViewWindowList("main", "vw", Sample(), false, false, false), 47);
}

}  // namespace

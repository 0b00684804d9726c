// Showing two lists in the statistics graph window: without a window to show
// them in, the handed table is freed (the sanitizer build sees a leak
// otherwise), the answer is still 0 and the statistics graph entries are as
// they were.
#include <gtest/gtest.h>

#include "apps/statistics/graphs/stat_graph_window_opening.h"
#include "statistics/app/stat_records.h"
#include "storage/memory/main_memory.h"
#include "storage/objects/qv_string.h"

namespace {

TEST(StatListsWindow, WithoutAWindowTheTableIsFreedAndTheEntriesKept) {
  McsInitArena();
  uint8_t index = 0;
  McsCreateFolder("main", &index);
  McsCreateFolder("system", &index);
  ASSERT_EQ(StatSysEntry::CreateRecord(kStatSysDefaultCount), 0);
  StatSysEntry entry;
  ASSERT_EQ(entry.Load(3), 0);
  entry.on = 1;
  entry.graphType = 5;
  ASSERT_EQ(entry.Save(3), 0);
  ASSERT_TRUE(StatSysSetGraphSwitch(true));

  EXPECT_EQ(ShowListsInStatGraphWindow(QVString("list1"), QVString("list2")), 0);

  StatSysEntry after;
  ASSERT_EQ(after.Load(3), 0);
  EXPECT_EQ(after.on, 1u);
  EXPECT_EQ(after.graphType, 5u);
  EXPECT_TRUE(StatSysGetGraphSwitch());
}

}  // namespace

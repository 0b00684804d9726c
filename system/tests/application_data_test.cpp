// The reset of the graph applications' records by section.
#include "system/application_data.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include <vector>

#include "numbers/obcd.h"

#include "statistics/app/list_sys.h"
#include "statistics/app/list_variables.h"
#include "statistics/app/stat_records.h"
#include "statistics/app/stat_variables.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"
#include "system/setup_flags.h"
#include "system/system_settings.h"

namespace {

// Setup bytes 30 and 31 are given nonzero values before the reset, so the zeros checked at the end
// can come only from the "Graph" section's reset and not from the defaults.
TEST(ApplicationData, GraphSectionCreatesZeroedRecords) {
  McsInitArena();
  shell::RecreateSystemDefaults();
  shell::SetSetupFlag(30, 4);
  shell::SetSetupFlag(31, 7);
  ASSERT_EQ(shell::ResetApplicationData("Graph"), 0);
  const struct {
    const char* name;
    uint16_t count;
  } lists[] = {{"Graph2D", 2}, {"ViewWindow", 3}, {"Graph3D", 1}, {"Sequence", 5}};
  for (const auto& l : lists) {
    SCOPED_TRACE(l.name);
    uint16_t count = 0;
    ASSERT_EQ(McsGetListSize("system", l.name, nullptr, nullptr, nullptr, &count), 0);
    EXPECT_EQ(count, l.count);
    for (uint32_t i = 0; i < count; ++i) {
      // Starting from all ones makes a read that leaves the output untouched fail the comparison
      // with 0.
      uint32_t word = 0xFFFFFFFF;
      uint8_t type = 0;
      ASSERT_EQ(McsReadListElement("system", l.name, 4, i, &type, &word), 0);
      EXPECT_EQ(word, 0u);
    }
  }
  EXPECT_EQ(shell::GetSetupFlag(30), 0);
  EXPECT_EQ(shell::GetSetupFlag(31), 0);
  // A section name with no reset behind it answers 1, not 0.
  EXPECT_EQ(shell::ResetApplicationData("Nothing here"), 1);
}

TEST(ApplicationData, StatisticsSections) {
  McsInitArena();
  shell::RecreateSystemDefaults();
  ASSERT_EQ(McsCreateList("system", SystemListName(2), 12, 3, kElementReal), 0);
  // Gives LISTCAL an entry for list 2, so that the -1 after the reset shows the item gone. The six
  // lists answer 0 there instead: they exist but are empty.
  ASSERT_TRUE(ListCalSet(2, "list1+1"));
  // A STATSYS item of 40 zero bytes stands in the way of the reset, which must leave a usable
  // record: entry 9 loads, while entry 10 is past the end and answers -1.
  std::vector<uint8_t> odd(40, 0);
  ASSERT_EQ(McsStoreItem("system", "STATSYS", 78, 40, odd.data()), 0);
  ASSERT_EQ(shell::ResetApplicationData("Stat List"), 0);
  for (int n = 1; n <= 6; ++n) EXPECT_EQ(ListLength("system", SystemListName(n)), 0) << n;
  EXPECT_EQ(ListSysCount(), 6u);
  StatSysEntry entry;
  EXPECT_EQ(entry.Load(9), 0);
  EXPECT_EQ(entry.Load(10), -1);
  EXPECT_EQ(ListLength("system", "LISTCAL"), -1);

  OBCD one{};
  BcdFromDigit(1, &one);
  // These three writes must succeed first; otherwise the checks after the "Stat Result" reset
  // would pass on storage that had been empty from the start.
  ASSERT_TRUE(StatVarWrite(0xE486, one));
  ASSERT_TRUE(StatAnsWrite(one));
  ASSERT_TRUE(StatCalcWrite(3, 1));
  ASSERT_EQ(shell::ResetApplicationData("Stat Result"), 0);
  uint8_t type = 0;
  EXPECT_FALSE(StatVarType(0xE486, &type));
  EXPECT_EQ(StatAnsFootprint(), 0u);
  EXPECT_EQ(StatCalcGetType(), 0u);
}

}  // namespace

namespace {

// The hook is a plain function without arguments, so its count has to live outside the test.
int g_resets = 0;
void CountReset() { ++g_resets; }

TEST(ApplicationData, GraphResetRunsTheViewWindowHookAndZeroesCursorVariables) {
  McsInitArena();
  shell::SetViewWindowResetHook(CountReset);
  g_resets = 0;
  const uint8_t seven[12] = {0x07, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x10};
  // Stores a nonzero value under a two-byte token name, while the loop below reads the variables
  // back by keyword.
  ASSERT_EQ(shell::WriteSystemValue("\xe4\x30", seven), 0u);
  ASSERT_EQ(shell::ResetApplicationData("Graph"), 0);
  EXPECT_EQ(g_resets, 1);
  // xc, yc, rc, θc and tc hold 0; the keyword names the same item.
  for (const char* name : {"xc", "yc", "rc", "\xed" "nc", "tc"}) {
    SCOPED_TRACE(name);
    uint8_t value[12];
    // The fill pattern keeps a read that writes nothing from passing as twelve zero bytes.
    std::memset(value, 0xAA, sizeof value);
    ASSERT_EQ(shell::ReadSystemValue(name, value), 0u);
    EXPECT_EQ(std::vector<uint8_t>(value, value + 12), std::vector<uint8_t>(12, 0));
  }
  // The count stays at 1 here, so the hook belongs to the "Graph" reset and not to "Sequence".
  EXPECT_EQ(shell::ResetApplicationData("Sequence"), 0);
  EXPECT_EQ(g_resets, 1);
  // The hook outlives the test unless it is taken out, and later resets in the same process would
  // still call it.
  shell::SetViewWindowResetHook(nullptr);
}

}  // namespace

namespace {

// The registered parts take no arguments, so they log their runs here: 1 for FirstPart, 2 for
// FailingPart.
std::vector<int>& Order() {
  static std::vector<int> order;
  return order;
}
int32_t FirstPart() {
  Order().push_back(1);
  return 0;
}
int32_t FailingPart() {
  Order().push_back(2);
  return 50;
}

TEST(ApplicationData, RegisteredPartsRunAfterTheShellsInOrder) {
  McsInitArena();
  shell::ClearApplicationDataResets();
  shell::RegisterApplicationDataReset("Graph", FirstPart);
  // Registering the same part again for the same section has no effect: the order below holds a
  // single 1 after the "Graph" reset.
  shell::RegisterApplicationDataReset("Graph", FirstPart);
  shell::RegisterApplicationDataReset("Mine", FailingPart);
  Order().clear();
  EXPECT_EQ(shell::ResetApplicationData("Graph"), 0);
  uint16_t count = 0;
  EXPECT_EQ(McsGetListSize("system", "Graph2D", nullptr, nullptr, nullptr, &count), 0);
  EXPECT_EQ(Order(), std::vector<int>{1});
  // A section only an application knows answers its part's code.
  EXPECT_EQ(shell::ResetApplicationData("Mine"), 50);
  // An unknown section still answers 1 with parts registered, and the final order {1, 2} shows
  // that it ran neither of them.
  EXPECT_EQ(shell::ResetApplicationData("Nothing here"), 1);
  EXPECT_EQ(Order(), (std::vector<int>{1, 2}));
  // Registrations last for the whole process, so they are cleared at both ends of the test.
  shell::ClearApplicationDataResets();
}

}  // namespace

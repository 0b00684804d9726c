// The reset of the graph applications' records by section.
#include "system/application_data.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"
#include "system/setup_flags.h"
#include "system/system_settings.h"

namespace {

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
      uint32_t word = 0xFFFFFFFF;
      uint8_t type = 0;
      ASSERT_EQ(McsReadListElement("system", l.name, 4, i, &type, &word), 0);
      EXPECT_EQ(word, 0u);
    }
  }
  EXPECT_EQ(shell::GetSetupFlag(30), 0);
  EXPECT_EQ(shell::GetSetupFlag(31), 0);
  EXPECT_EQ(shell::ResetApplicationData("Nothing here"), 1);
}

}  // namespace

namespace {

int g_resets = 0;
void CountReset() { ++g_resets; }

TEST(ApplicationData, GraphResetRunsTheViewWindowHookAndZeroesCursorVariables) {
  McsInitArena();
  shell::SetViewWindowResetHook(CountReset);
  g_resets = 0;
  const uint8_t seven[12] = {0x07, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x10};
  ASSERT_EQ(shell::WriteSystemValue("\xe4\x30", seven), 0u);
  ASSERT_EQ(shell::ResetApplicationData("Graph"), 0);
  EXPECT_EQ(g_resets, 1);
  // xc, yc, rc, θc and tc hold 0; the keyword names the same item.
  for (const char* name : {"xc", "yc", "rc", "\xed" "nc", "tc"}) {
    SCOPED_TRACE(name);
    uint8_t value[12];
    std::memset(value, 0xAA, sizeof value);
    ASSERT_EQ(shell::ReadSystemValue(name, value), 0u);
    EXPECT_EQ(std::vector<uint8_t>(value, value + 12), std::vector<uint8_t>(12, 0));
  }
  EXPECT_EQ(shell::ResetApplicationData("Sequence"), 0);
  EXPECT_EQ(g_resets, 1);
  shell::SetViewWindowResetHook(nullptr);
}

}  // namespace

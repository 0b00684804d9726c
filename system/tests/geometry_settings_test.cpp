// The geometry's setup services: the number-format codes, the default
// format from setup byte 38, the packed settings and the cache's save,
// restore and one-byte write that leave the stored records alone.
#include "system/geometry_settings.h"

#include <gtest/gtest.h>

#include "storage/memory/main_memory.h"
#include "system/setup_flags.h"

namespace {

// Each test starts from fresh main memory and default setup bytes, so flags set in one test don't
// reach the next.
class GeometrySettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    McsInitArena();
    shell::RecreateSystemDefaults();
  }
};

// Codes 1 and 2 are kind 0 with the code as digits, 3 to 12 are kind 1 with code - 3, and 13 to 22
// are kind 2 with code - 13, so 22 gives 9 digits. Zero and below give kind 3 with 1 digit.
TEST_F(GeometrySettingsTest, NumberFormatCodes) {
  struct Case {
    int32_t code, kind, digits;
  } cases[] = {{-4, 3, 1}, {0, 3, 1}, {1, 0, 1}, {2, 0, 2}, {3, 1, 0}, {12, 1, 9}, {13, 2, 0}, {22, 2, 9}};
  for (const Case& c : cases) {
    int32_t kind = -1;
    int32_t digits = -1;
    shell::NumberFormatFromCode(c.code, &kind, &digits);
    EXPECT_EQ(kind, c.kind) << c.code;
    EXPECT_EQ(digits, c.digits) << c.code;
  }
}

TEST_F(GeometrySettingsTest, DefaultFormatFromByte38OrTheCalculator) {
  int32_t kind = -1;
  int32_t digits = -1;
  shell::GeometryDefaultNumberFormat(&kind, &digits);
  EXPECT_EQ(kind, 0);
  EXPECT_EQ(digits, 1);
  // The low bits hold format code 5, which is kind 1 with 5 - 3 = 2 digits; the bits from 5 up
  // hold 0x60 >> 5 = 3, read back as setting 2.
  shell::SetSetupFlag(38, 0x60 | 5);
  shell::GeometryDefaultNumberFormat(&kind, &digits);
  EXPECT_EQ(kind, 1);
  EXPECT_EQ(digits, 2);
  EXPECT_EQ(shell::GetGeometrySetting(2), 3);
  shell::SetSetupFlag(53, 4);
  EXPECT_EQ(shell::GetGeometrySetting(1), 5);
}

TEST_F(GeometrySettingsTest, SaveWriteRestoreTouchTheCacheOnly) {
  shell::DisplaySettingsRecord saved;
  shell::DisplaySettingsSave(&saved);
  // SetSetupByte changes the live copy alone: byte 1 reads 7 while StupFLG1 still holds its
  // default 1.
  shell::SetSetupByte(0, 2);
  shell::SetSetupByte(1, 7);
  EXPECT_EQ(shell::GetSetupFlag(1), 7);
  uint8_t stored = 0xEE;
  EXPECT_EQ(McsReadItemData("system", "StupFLG1", 1, 1, &stored), 0);
  EXPECT_EQ(stored, 1);
  shell::DisplaySettingsRestore(saved);
  EXPECT_EQ(shell::GetSetupFlag(0), 0);
  EXPECT_EQ(shell::GetSetupFlag(1), 1);
}

}  // namespace

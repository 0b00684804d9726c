// The setup bytes: defaults, the three records behind them, the live copy,
// the round trip through a state file, and the settings packed into them.
#include "system/setup_flags.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "storage/files/flash_file_system.h"
#include "storage/files/memory_images.h"
#include "storage/files/state_file.h"
#include "storage/memory/main_memory.h"
#include "system/install_shell.h"
#include "testing/temp_folder.h"

namespace {

class SetupFlagsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    McsInitArena();
    shell::RecreateSystemDefaults();
  }
  // Reads the stored record directly, bypassing the live copy that GetSetupFlag answers from. A
  // failed read is reported and returns the marker 0xEE.
  static uint8_t RecordByte(const char* folder, const char* name, uint32_t offset) {
    uint8_t byte = 0xEE;
    EXPECT_EQ(McsReadItemData(folder, name, offset, 1, &byte), 0);
    return byte;
  }
};

TEST_F(SetupFlagsTest, DefaultsAreZeroExceptTheAngleCoordinatesAxesAndByteFiftyTwo) {
  for (uint32_t i = 0; i < shell::kSetupByteCount; ++i) {
    // Bytes 1, 3, 14 and 16 start at 1, byte 52 at 2 and the rest at 0.
    const uint8_t expected = i == 1 || i == 3 || i == 14 || i == 16 ? 1 : i == 52 ? 2 : 0;
    EXPECT_EQ(shell::GetSetupFlag(i), expected) << i;
  }
  // Index 55 is past the last byte, 54, and reads as 0.
  EXPECT_EQ(shell::GetSetupFlag(55), 0);
  EXPECT_EQ(RecordByte("system", "StupFLG1", 1), 1);
  EXPECT_EQ(RecordByte("system", "StupFLG3", 0), 2);
}

// The index selects the record and the offset counts from that record's first byte: 0 to 39 go to
// StupFLG1, 40 to 51 to StupFLG2 and 52 to 54 to StupFLG3, so 51 lands at 51 - 40 = 11. A write
// answers 0 when it stored something, and 1 when the value was already there or the index is out
// of range.
TEST_F(SetupFlagsTest, WritesGoToTheRecordOfTheirIndex) {
  struct Case {
    uint32_t index;
    const char* folder;
    const char* name;
    uint32_t offset;
  };
  const Case cases[] = {{0, "system", "StupFLG1", 0},  {39, "system", "StupFLG1", 39},
                        {40, "@REV3", "StupFLG2", 0},   {51, "@REV3", "StupFLG2", 11},
                        {52, "system", "StupFLG3", 0},  {54, "system", "StupFLG3", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(shell::SetSetupFlag(c.index, 7), 0u);
    EXPECT_EQ(shell::SetSetupFlag(c.index, 7), 1u);  // already stored
    EXPECT_EQ(RecordByte(c.folder, c.name, c.offset), 7);
  }
  EXPECT_EQ(shell::SetSetupFlag(55, 7), 1u);
}

TEST_F(SetupFlagsTest, ReloadReadsTheRecordsIntoTheLiveCopy) {
  const uint8_t two = 2, nine = 9, five = 5;
  // Writing the records behind the live copy's back leaves it stale: byte 0 still reads 0 until
  // LoadSetupFlags. Offset 3 of StupFLG2 is byte 40 + 3 = 43, and offset 1 of StupFLG3 is byte 53.
  ASSERT_EQ(McsWriteItemData("system", "StupFLG1", 0, 1, &two), 0);
  ASSERT_EQ(McsWriteItemData("@REV3", "StupFLG2", 3, 1, &nine), 0);
  ASSERT_EQ(McsWriteItemData("system", "StupFLG3", 1, 1, &five), 0);
  EXPECT_EQ(shell::GetSetupFlag(0), 0);
  EXPECT_EQ(shell::LoadSetupFlags(), 0);
  EXPECT_EQ(shell::GetSetupFlag(0), 2);
  EXPECT_EQ(shell::GetSetupFlag(43), 9);
  EXPECT_EQ(shell::GetSetupFlag(53), 5);
  EXPECT_EQ(shell::GetLiveSetupFlags()[43], 9);
  // A missing record is reported and leaves its part as it was.
  ASSERT_EQ(McsDeleteItem("@REV3", "StupFLG2"), 0);
  EXPECT_NE(shell::LoadSetupFlags(), 0);
  EXPECT_EQ(shell::GetSetupFlag(43), 9);
}

// Setup bytes travel in the state file: saved, replaced by a fresh state's
// defaults, and back after loading.
TEST_F(SetupFlagsTest, SurviveAStateFileRoundTrip) {
  shell::InstallSystemShell();
  qvtesting::TempFolder folder;
  const std::string path = folder.Path("setup.qvz");
  FlashFileSystem fs;
  NewCalculatorState(fs);
  // The four bytes cover the three records: 0 and 2 in StupFLG1, 47 in StupFLG2 and 54 in
  // StupFLG3.
  shell::SetSetupFlag(0, 2);
  shell::SetSetupFlag(2, 1);
  shell::SetSetupFlag(47, 3);
  shell::SetSetupFlag(54, 1);
  ASSERT_EQ(SaveStateFile(fs, path), 1);
  // Replaces the values by defaults between saving and loading, so that what is read afterwards
  // must come from the file.
  NewCalculatorState(fs);
  EXPECT_EQ(shell::GetSetupFlag(0), 0);
  EXPECT_EQ(shell::GetSetupFlag(47), 0);
  ASSERT_EQ(LoadStateFile(fs, path), 1);
  EXPECT_EQ(shell::GetSetupFlag(0), 2);
  EXPECT_EQ(shell::GetSetupFlag(2), 1);
  EXPECT_EQ(shell::GetSetupFlag(47), 3);
  EXPECT_EQ(shell::GetSetupFlag(54), 1);
}

// A state file whose setup bytes lie outside their ranges (the angle unit
// 255 of 0-2, the complex mode 0 of 1-2) loads with those bytes at their
// defaults; the bytes in range keep their values.
TEST_F(SetupFlagsTest, AStateFileByteOutsideItsRangeLoadsAsTheDefault) {
  shell::InstallSystemShell();
  qvtesting::TempFolder folder;
  const std::string path = folder.Path("damaged.qvz");
  FlashFileSystem fs;
  NewCalculatorState(fs);
  shell::SetSetupFlag(0, 2);
  const uint8_t angle = 255, complex = 0;
  ASSERT_EQ(McsWriteItemData("system", "StupFLG1", 2, 1, &angle), 0);
  ASSERT_EQ(McsWriteItemData("system", "StupFLG1", 3, 1, &complex), 0);
  // The live copy gets the same bytes as the record, so the two agree when the state is saved.
  shell::GetLiveSetupFlags()[2] = angle;
  shell::GetLiveSetupFlags()[3] = complex;
  ASSERT_EQ(SaveStateFile(fs, path), 1);
  NewCalculatorState(fs);
  ASSERT_EQ(LoadStateFile(fs, path), 1);
  EXPECT_EQ(shell::GetSetupFlag(2), 0);
  EXPECT_EQ(shell::GetSetupFlag(3), 1);
  EXPECT_EQ(shell::GetSetupFlag(0), 2);
}

TEST_F(SetupFlagsTest, ByteThirtyFiveSplitsIntoTwoParts) {
  // 0x83 has its top bit set and 3 in its low bits, which gives part 1 = 1 and part 0 = 3. Another
  // part number answers -1.
  shell::SetSetupFlag(35, 0x83);
  EXPECT_EQ(shell::GetSetupFlag35Part(0), 3);
  EXPECT_EQ(shell::GetSetupFlag35Part(1), 1);
  EXPECT_EQ(shell::GetSetupFlag35Part(2), -1);
}

// The angle code of bits 0-1 of byte 39: 0 the system unit (byte 2), 1
// radian, 2 degree, 3 grad.
TEST_F(SetupFlagsTest, ColorModeMapsTheAngleCode) {
  // With the system unit at 2, code 0 yields that 2, while codes 1, 2 and 3 yield the fixed values
  // 1, 0 and 2.
  shell::SetSetupFlag(2, 2);
  const uint32_t expected[4] = {2, 1, 0, 2};
  for (uint8_t code = 0; code < 4; ++code) {
    // 0xFC sets the six upper bits, which the result must ignore.
    shell::SetSetupFlag(39, static_cast<uint8_t>(0xFC | code));
    EXPECT_EQ(shell::GetColorMode(), expected[code]) << int{code};
  }
}

TEST_F(SetupFlagsTest, ColorSettingFields) {
  shell::SetSetupFlag(53, 3);
  EXPECT_EQ(shell::GetColorSetting(1), 4);
  // Field 1 is byte 53 plus one, kept to a byte: 3 gives 4, and 255 wraps round to 0.
  shell::SetSetupFlag(53, 255);
  EXPECT_EQ(shell::GetColorSetting(1), 0);  // byte arithmetic
  const struct {
    uint8_t byte54;
    int32_t grid;
  } grids[] = {{0, 2}, {1, 1}, {2, 3}, {7, 3}};
  // Byte 54 isn't stored in the order of field 5: 0 means 2, 1 means 1, and the larger values
  // tried, 2 and 7, mean 3. Setting the field to 2 below must therefore store 0.
  for (const auto& g : grids) {
    shell::SetSetupFlag(54, g.byte54);
    EXPECT_EQ(shell::GetColorSetting(5), g.grid) << int{g.byte54};
  }
  shell::SetColorSetting(5, 2);
  EXPECT_EQ(shell::GetSetupFlag(54), 0);
  // 0x65 is 3 << 5 plus 5, so field 0 reads the low part and field 2 the bits from 5 up.
  shell::SetSetupFlag(38, 0x65);  // code 5, angle bits 3
  EXPECT_EQ(shell::GetColorSetting(0), 5);
  EXPECT_EQ(shell::GetColorSetting(2), 3);
  shell::SetColorSetting(3, 2);
  EXPECT_EQ(shell::GetColorSetting(3), 2);
  shell::SetAxesSetting(2);
  EXPECT_EQ(shell::GetColorSetting(4), 2);
  // An axes value out of range is stored as 0; it neither keeps the earlier 2 nor reads back as 9.
  shell::SetAxesSetting(9);
  EXPECT_EQ(shell::GetAxesSetting(), 0u);
  EXPECT_EQ(shell::GetColorSetting(-1), -1);
  EXPECT_EQ(shell::GetColorSetting(6), -1);
}

// Three independent version tests: below 3, below 3.0004, below 3.0005.
TEST_F(SetupFlagsTest, MigrationByStoredVersion) {
  // Puts 9, which none of the migrations writes, into the bytes under test, so a byte that was
  // reset stands out from one left alone.
  auto fill = [] {
    for (uint32_t i : {32u, 33u, 34u, 35u, 36u, 37u, 38u, 39u, 51u}) shell::SetSetupFlag(i, 9);
  };
  // The version is a decimal number with its first digit in byte 0 and two digits in each byte
  // after it, so 03 00 04 below reads 3.0004.
  const uint8_t two[12] = {0x02, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x10};
  fill();
  // Version 2 is below all three limits, so every step applies; byte 35 becomes 0x81 and not 0.
  shell::MigrateSetupFlags(two);
  EXPECT_EQ(shell::GetSetupFlag(32), 0);
  EXPECT_EQ(shell::GetSetupFlag(39), 0);
  EXPECT_EQ(shell::GetSetupFlag(35), 0x81);
  EXPECT_EQ(shell::GetSetupFlag(51), 0);
  EXPECT_EQ(shell::GetSetupFlag(34), 0);

  const uint8_t three04[12] = {0x03, 0x00, 0x04, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x10};
  fill();
  // 3.0004 isn't below 3 or below 3.0004 itself, so bytes 32 and 51 keep their 9; it is below
  // 3.0005, which clears byte 34.
  shell::MigrateSetupFlags(three04);
  EXPECT_EQ(shell::GetSetupFlag(32), 9);
  EXPECT_EQ(shell::GetSetupFlag(51), 9);
  EXPECT_EQ(shell::GetSetupFlag(34), 0);

  const uint8_t three05[12] = {0x03, 0x00, 0x05, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x10};
  fill();
  // A version equal to the last limit triggers nothing.
  shell::MigrateSetupFlags(three05);
  EXPECT_EQ(shell::GetSetupFlag(34), 9);
}

TEST_F(SetupFlagsTest, VersionCheckWritesTheRunningVersion) {
  EXPECT_EQ(shell::SystemVersionIsCurrent(), 1);
  const uint8_t old[12] = {0x02, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x10};
  ASSERT_EQ(McsWriteItemData("system", "_osver", 0, 12, old), 0);
  // Clears byte 35 so that the 0x81 at the end can come only from the migration that the version
  // check runs for the old version 2.
  shell::SetSetupFlag(35, 0);
  EXPECT_EQ(shell::SystemVersionIsCurrent(), 0);
  shell::SystemDataVersionCheck();
  EXPECT_EQ(shell::SystemVersionIsCurrent(), 1);
  EXPECT_EQ(shell::GetSetupFlag(35), 0x81);
}

}  // namespace

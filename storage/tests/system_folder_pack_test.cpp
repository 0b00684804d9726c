// Packing "system" into one item and back.
#include "storage/memory/system_folder_pack.h"

#include <gtest/gtest.h>

#include <cstring>

#include "storage/memory/main_memory.h"

namespace {

// Main memory is one arena shared by the whole process, so both tests begin with McsInitArena to
// drop what an earlier test left.
TEST(SystemFolderPack, RoundTripRestoresItemsAndFlags) {
  McsInitArena();
  const uint8_t first[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  const uint8_t second[4] = {9, 9, 9, 9};
  ASSERT_EQ(McsStoreItem("system", "one", 5, 8, first), 0);
  ASSERT_EQ(McsStoreItem("system", "two", 1, 4, second), 0);
  // The lock is set before packing and removed after it, and both items are then deleted, so the
  // lock found at the end can only come from the image.
  ASSERT_EQ(McsLockItem("system", "two"), 0);
  ASSERT_EQ(McsPackSystemFolder("@REV2", "PackData"), 0);
  ASSERT_EQ(McsUnlockItem("system", "two"), 0);
  ASSERT_EQ(McsDeleteItem("system", "one"), 0);
  ASSERT_EQ(McsDeleteItem("system", "two"), 0);
  // Stored after packing: its absence at the end shows that unpacking replaces the contents of the
  // folder instead of merging into them.
  ASSERT_EQ(McsStoreItem("system", "three", 1, 4, second), 0);
  ASSERT_EQ(McsUnpackSystemFolder("@REV2", "PackData"), 0);
  uint8_t type = 0;
  uint8_t* data = nullptr;
  uint32_t size = 0;
  ASSERT_EQ(McsFindItem("system", "one", &type, nullptr, &data, &size), 0);
  EXPECT_EQ(type, 5);
  ASSERT_EQ(size, 8u);
  EXPECT_EQ(std::memcmp(data, first, 8), 0);
  uint8_t flags = 0;
  ASSERT_EQ(McsGetItemFlags("system", "two", &flags), 0);
  EXPECT_NE(flags & kMcsItemLocked, 0);
  EXPECT_NE(McsFindItem("system", "three", nullptr, nullptr, nullptr, nullptr), 0);
}

TEST(SystemFolderPack, ADamagedImageLeavesSystemAlone) {
  McsInitArena();
  const uint8_t value[4] = {1, 2, 3, 4};
  ASSERT_EQ(McsStoreItem("system", "keep", 1, 4, value), 0);
  const uint32_t bad[2] = {5, 0};  // five items promised, none there
  ASSERT_EQ(McsStoreItem("@REV2", "PackData", kPackedSystemType, 8, bad), 0);
  EXPECT_EQ(McsRestoreRawSystemFolder("@REV2", "PackData"), kPackBadImage);
  EXPECT_EQ(McsFindItem("system", "keep", nullptr, nullptr, nullptr, nullptr), 0);
  // The same eight bytes under item type 1 instead of kPackedSystemType, this time through
  // McsUnpackSystemFolder.
  ASSERT_EQ(McsStoreItem("@REV2", "Other", 1, 8, bad), 0);
  EXPECT_EQ(McsUnpackSystemFolder("@REV2", "Other"), kPackBadImage);
  EXPECT_EQ(McsUnpackSystemFolder("@REV2", "Missing"), 48);
}

}  // namespace

// The services storage asks of the layers above, installed as hooks: the
// framework's heap check decides whether a reader may allocate a block, and
// the framework's parking moves the screen item aside around a snapshot load.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "storage/hooks/heap_check.h"
#include "storage/memory/main_memory.h"
#include "storage/hooks/system_item_park.h"
#include "storage/files/system_snapshot.h"
#include "testing/memory_file_system.h"

namespace {

using qvtesting::MemoryReadFile;

// A plain bitmap 16 pixels wide and 2 high: header, then its 4-byte plane.
const std::string kSmallBitmap("\x00\x10\x10\0\x02\0\0\0\0\0\0\0\0\0\0\0\x11\x22\x33\x44", 20);

TEST(UpwardHooks, InstalledHeapCheckDecidesWhetherAReaderAllocates) {
  static std::vector<uint64_t> asked;
  asked.clear();
  SetCheckHeapAvailableHook([](uint64_t size, int, int) {
    asked.push_back(size);
    return false;
  });
  MemoryReadFile refused(kSmallBitmap);
  EXPECT_EQ(refused.ReadBitmap(), nullptr);
  EXPECT_EQ(refused.GetError(), 95);
  EXPECT_EQ(asked, std::vector<uint64_t>{8});

  SetCheckHeapAvailableHook(nullptr);  // the default allows any size below 2^31
  MemoryReadFile allowed(kSmallBitmap);
  auto bitmap = allowed.ReadBitmap();
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(bitmap->pixels, (std::vector<uint8_t>{0x11, 0x22, 0x33, 0x44}));
}

TEST(UpwardHooks, InstalledParkingRunsAroundASnapshotLoad) {
  McsInitArena();
  ASSERT_EQ(McsStoreItem("system", "Set0", 1, 4, "abcd"), 0);
  ASSERT_EQ(SaveSystemSnapshot("@REV2", "InitSys"), 0);
  static std::vector<std::string> calls;
  calls.clear();
  SystemItemParking parking;
  parking.park = [](const char* name) { calls.push_back(std::string("park ") + name); };
  parking.unpark = [](const char* name) { calls.push_back(std::string("unpark ") + name); };
  SetSystemItemParking(parking);
  EXPECT_EQ(LoadSystemSnapshot("@REV2", "InitSys"), 0);
  SetSystemItemParking({});
  EXPECT_EQ(calls, (std::vector<std::string>{"park eScreen", "unpark eScreen"}));
}

}  // namespace

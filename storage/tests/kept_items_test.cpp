// Items kept in the program's memory and put back after a failed group of
// stores: with a few bytes free, a function item (never written over) comes
// back as it was, one that was absent goes, and a kept item that no longer
// fits leaves its replacement stored.
#include "storage/memory/kept_items.h"

#include <gtest/gtest.h>

#include <vector>

#include "storage/memory/main_memory.h"

namespace {

constexpr uint8_t kFunctionType = 72;  // type bit 6: never written over

std::vector<uint8_t> Data(const char* name) {
  uint8_t* data = nullptr;
  uint32_t size = 0;
  if (McsFindItem("main", name, nullptr, nullptr, &data, &size) != kMcsOk) return {};
  return {data, data + size};
}

void Replace(const char* name, const std::vector<uint8_t>& bytes) {
  McsDeleteItem("main", name);
  ASSERT_EQ(McsStoreItem("main", name, kFunctionType, static_cast<uint32_t>(bytes.size()), bytes.data()), kMcsOk);
}

// Fills main memory until `free` bytes are left.
void FillTo(uint32_t free) {
  const uint32_t size = (McsGetFreeBytes(nullptr) - free - 20) & ~3u;
  ASSERT_EQ(McsStoreItem("main", "filler", 1, size, nullptr), kMcsOk);
}

TEST(McsKeptItems, PutBackWithFewBytesFree) {
  McsInitArena();
  const std::vector<uint8_t> old(40, 0x11);
  Replace("f", old);
  McsKeptItems kept;
  kept.Keep("main", "f");
  kept.Keep("main", "g");
  Replace("f", std::vector<uint8_t>(16, 0x22));
  Replace("g", std::vector<uint8_t>(8, 0x33));
  FillTo(32);
  // 32 free and the 16 bytes of the replacement: room for the old 40.
  EXPECT_EQ(kept.PutBack(), kMcsOk);
  EXPECT_EQ(Data("f"), old);
  EXPECT_TRUE(Data("g").empty());
}

TEST(McsKeptItems, AKeptItemThatNoLongerFitsLeavesItsReplacement) {
  McsInitArena();
  Replace("f", std::vector<uint8_t>(80, 0x11));
  McsKeptItems kept;
  kept.Keep("main", "f");
  const std::vector<uint8_t> replacement(16, 0x22);
  Replace("f", replacement);
  FillTo(32);
  EXPECT_EQ(kept.PutBack(), kMcsStoreNoRoom);
  EXPECT_EQ(Data("f"), replacement);
}

}  // namespace

#include "plot/graphwindow/picture/graph_fade_level.h"

#include "storage/memory/main_memory.h"

namespace {

constexpr const char* kFadeFolder = "system";
constexpr const char* kFadeItem = "SLDR_VAR";
constexpr const char* kPreviousFadeItem = "OLDS_VAR";
constexpr uint8_t kFadeItemType = 3;

constexpr uint32_t kFullLevel = 100;

uint32_t ReadLevelItem(const char* name) {
  uint8_t bytes[4] = {};
  if (McsReadItemData(kFadeFolder, name, 0, sizeof bytes, bytes) != 0) return 0;
  uint32_t level = uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 | uint32_t{bytes[3]};
  // Items written before the level was stored most significant byte first
  // hold it least significant byte first: a level of 1 to 100 then reads
  // above 100 in this order, and 0 is 0 in both.
  if (level > kFullLevel)
    level = uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 | uint32_t{bytes[3]} << 24;
  // The item may hold any 32-bit value; a level is a percentage.
  return level > kFullLevel ? kFullLevel : level;
}

}  // namespace

int32_t WriteFadeLevelSetting(uint32_t level) {
  // A 4-byte integer item, most significant byte first.
  const uint8_t bytes[4] = {static_cast<uint8_t>(level >> 24), static_cast<uint8_t>(level >> 16),
                            static_cast<uint8_t>(level >> 8), static_cast<uint8_t>(level)};
  return McsStoreItem(kFadeFolder, kFadeItem, kFadeItemType, sizeof bytes, bytes);
}

uint32_t ReadFadeLevelSetting() { return ReadLevelItem(kFadeItem); }

uint32_t ReadPreviousFadeLevel() { return ReadLevelItem(kPreviousFadeItem); }

int32_t StoreFadeLevel(uint32_t level) {
  McsDeleteItem(kFadeFolder, kPreviousFadeItem);
  McsRenameItem(kFadeFolder, kFadeItem, kPreviousFadeItem);
  return WriteFadeLevelSetting(level);
}

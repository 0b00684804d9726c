/*
 * Keeps the current and the previous level as two main-memory items and moves the first into the
 * second's name on each store. Reads share one helper that turns a failed read into 0 and caps the
 * value; writes store the number as given, so a stored 300 comes back as 100.
 */
#include "plot/graphwindow/graph_fade_level.h"

#include "storage/memory/main_memory.h"

namespace {

constexpr const char* kFadeFolder = "system";
constexpr const char* kFadeItem = "SLDR_VAR";
constexpr const char* kPreviousFadeItem = "OLDS_VAR";
constexpr uint8_t kFadeItemType = 3;

uint32_t ReadLevelItem(const char* name) {
  uint8_t bytes[4] = {};
  if (McsReadItemData(kFadeFolder, name, 0, sizeof bytes, bytes) != 0) return 0;
  const uint32_t level =
      uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 | uint32_t{bytes[3]} << 24;
  // The item may hold any 32-bit value; a level is a percentage.
  return level > 100 ? 100 : level;
}

}  // namespace

int32_t WriteFadeLevelSetting(uint32_t level) {
  // Little-endian, as the calculator stores it.
  const uint8_t bytes[4] = {static_cast<uint8_t>(level), static_cast<uint8_t>(level >> 8),
                            static_cast<uint8_t>(level >> 16), static_cast<uint8_t>(level >> 24)};
  return McsStoreItem(kFadeFolder, kFadeItem, kFadeItemType, sizeof bytes, bytes);
}

uint32_t ReadFadeLevelSetting() { return ReadLevelItem(kFadeItem); }

uint32_t ReadPreviousFadeLevel() { return ReadLevelItem(kPreviousFadeItem); }

int32_t StoreFadeLevel(uint32_t level) {
  // The old previous item goes first to free its name for the rename. Both results are ignored;
  // only the final write decides the return code.
  McsDeleteItem(kFadeFolder, kPreviousFadeItem);
  McsRenameItem(kFadeFolder, kFadeItem, kPreviousFadeItem);
  return WriteFadeLevelSetting(level);
}

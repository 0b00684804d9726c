// The main-memory side of a FlashFileSystem: the block that belongs to it and
// the change snapshot by which the host decides whether to save.
#pragma once

#include <array>
#include <cstdint>

struct MemorySnapshot {
  struct FolderTotals {
    uint16_t count = 0;
    uint32_t total = 0;
  };
  uint32_t memoryUsed = 0;
  uint32_t namedFolders = 0;
  std::array<FolderTotals, 134> folders{};
  // The main-memory block of this file system; null until a fresh state or a
  // load creates one.
  uint8_t* block = nullptr;
};

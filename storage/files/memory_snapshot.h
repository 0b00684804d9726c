// The main-memory side of a FlashFileSystem: the block that belongs to it and
// the change snapshot by which the host decides whether to save.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "storage/memory/main_memory_layout.h"

class MemorySnapshot {
 public:
  struct FolderTotals {
    uint16_t count = 0;
    uint32_t total = 0;
  };

  MemorySnapshot() = default;
  ~MemorySnapshot();
  MemorySnapshot(const MemorySnapshot&) = delete;
  MemorySnapshot& operator=(const MemorySnapshot&) = delete;

  // The block of this file system ({null, base} when it has none).
  McsBlock Block() const { return McsBlock{bytes_.get(), base_}; }
  bool HasBlock() const { return bytes_ != nullptr; }
  // Replaces the block; when the old one was the store's current block, the
  // new one becomes current (or none, when it is null).
  void Adopt(std::unique_ptr<uint8_t[]> bytes);
  void Free() { Adopt(nullptr); }
  // Hands the block over to another owner; this file system has none after.
  std::unique_ptr<uint8_t[]> Release();
  // The base address value given to this file system's blocks.
  uint32_t Base() const { return base_; }
  void SetBase(uint32_t base) { base_ = base; }

  uint32_t memoryUsed = 0;
  uint32_t namedFolders = 0;
  std::array<FolderTotals, 134> folders{};

 private:
  std::unique_ptr<uint8_t[]> bytes_;
  uint32_t base_ = kMcsDefaultBase;
};

#include "storage/files/memory_images.h"

#include <zlib.h>

#include <cstring>
#include <memory>
#include <vector>

#include "storage/files/checked_stream.h"
#include "storage/files/flash_file_system.h"
#include "storage/memory/main_memory.h"
#include "storage/files/memory_image_order.h"
#include "storage/hooks/setup_services.h"

namespace {

constexpr uint32_t kHeaderAddresses[] = {McsArenaHeader::kUsedEnd, McsArenaHeader::kCurrentFolder,
                                         McsArenaHeader::kFreeLimit, McsArenaHeader::kTopTable,
                                         McsArenaHeader::kTrackedAddress};

template <typename F>
void ForEachAddressField(McsBlock block, F f) {
  for (uint32_t field : kHeaderAddresses) f(block.bytes + field);
  for (uint32_t index = 1; index <= kMcsFolderCount; ++index)
    f(block.bytes + McsFolderEntryOffset(index) + McsFolderEntry::kRecords);
}

void ReverseAddresses(McsBlock block) {
  ForEachAddressField(block, [](uint8_t* p) { McsStore32(p, SwapBytes32(McsLoad32(p))); });
}

// Makes a block current for the lifetime of the object.
class CurrentBlockScope {
 public:
  explicit CurrentBlockScope(McsBlock block) : previous_(McsSetCurrentBlock(block)) {}
  ~CurrentBlockScope() { McsSetCurrentBlock(previous_); }
  CurrentBlockScope(const CurrentBlockScope&) = delete;
  CurrentBlockScope& operator=(const CurrentBlockScope&) = delete;

 private:
  McsBlock previous_;
};

// The current-folder address must name a folder entry, since the store
// reads through it.
bool CurrentFolderIsAnEntry(McsBlock block) {
  int64_t at = int64_t{McsLoad32(block.bytes + McsArenaHeader::kCurrentFolder)} - int64_t{block.base};
  return at >= kMcsFolderTableOffset && at <= kMcsTopEntryOffset && (at - kMcsFolderTableOffset) % 16 == 0;
}

// Finishes an image in a scratch block whose addresses are already native:
// relocation, conversion of a big-endian block, and the structure check.
bool SettleImage(McsBlock scratch, uint32_t storedBase, bool detectReversed, bool bigEndian) {
  CurrentBlockScope current(scratch);
  if (detectReversed) {
    RelocateImageDetect(scratch, storedBase);
  } else {
    RelocateImage(scratch, storedBase);
  }
  if (bigEndian && ConvertArenaOrder(scratch, kToNative) != 0) return false;
  uint8_t index = 0;
  return McsCheckArena(&index) == 0 && CurrentFolderIsAnEntry(scratch);
}

// Copies a settled image into the file system's block (making one when it
// has none) and lets the shell look at it.
void InstallImage(FlashFileSystem& fs, const uint8_t* image) {
  MemorySnapshot& memory = fs.Memory();
  // A new block is not zeroed first: the image is copied over all of it.
  if (!memory.HasBlock()) memory.Adopt(std::make_unique_for_overwrite<uint8_t[]>(kMcsBlockSize));
  std::memcpy(memory.Block().bytes, image, kMcsBlockSize);
}

// A freshly initialised block (the store's McsInitArena) copied into a
// block that this file system owns.
std::unique_ptr<uint8_t[]> MakeFreshBlock(uint32_t base) {
  McsInitArena(base);
  auto bytes = std::make_unique_for_overwrite<uint8_t[]>(kMcsBlockSize);  // all copied over
  std::memcpy(bytes.get(), McsGetCurrentBlock().bytes, kMcsBlockSize);
  return bytes;
}

}  // namespace

MemorySnapshot::~MemorySnapshot() {
  // Leave the store without a dangling current block. Only the current
  // block's record is touched, which is safe at program exit too.
  McsBlock previous = McsSetCurrentBlock(McsBlock{});
  if (previous.bytes != bytes_.get()) McsSetCurrentBlock(previous);
}

void MemorySnapshot::Adopt(std::unique_ptr<uint8_t[]> bytes) {
  McsBlock previous = McsSetCurrentBlock(McsBlock{});
  bool wasCurrent = bytes_ != nullptr && previous.bytes == bytes_.get();
  bytes_ = std::move(bytes);
  McsSetCurrentBlock(wasCurrent ? Block() : previous);
}

std::unique_ptr<uint8_t[]> MemorySnapshot::Release() {
  McsBlock previous = McsSetCurrentBlock(McsBlock{});
  if (previous.bytes != bytes_.get()) McsSetCurrentBlock(previous);
  return std::move(bytes_);
}

void RelocateImage(McsBlock block, uint32_t storedBase) {
  const uint32_t delta = block.base - storedBase;
  ForEachAddressField(block, [&](uint8_t* p) {
    uint32_t address = McsLoad32(p);
    if (p == block.bytes + McsArenaHeader::kTrackedAddress && address == 0) return;
    McsStore32(p, address + delta);
  });
  CurrentBlockScope current(block);
  McsResetTopArea();
}

void RelocateImageDetect(McsBlock block, uint32_t storedBase) {
  const uint32_t delta = block.base - storedBase;
  if (McsLoad32(block.bytes + McsArenaHeader::kTopTable) + delta != block.base + kMcsBlockSize)
    ReverseAddresses(block);
  RelocateImage(block, storedBase);
}

int ReadMemoryImageFile(FlashFileSystem& fs, const std::string& path) {
  CheckedStream stream(path, false);
  uint8_t magic[16];
  if (!stream.ReadRaw(magic, sizeof magic) || std::memcmp(magic, kMcsImageMagic, sizeof magic) != 0) return 0;
  uint8_t word[4];
  if (!stream.ReadRaw(word, 4)) return 0;
  uint32_t version = McsLoad32(word);
  if (version > 1) version = SwapBytes32(version);
  if (version > 2) return 0;
  if (!stream.ReadRaw(word, 4)) return 0;
  uint32_t storedBase = McsLoad32(word);
  if (version == 2) storedBase = SwapBytes32(storedBase);
  // Not zeroed first: used only once the whole block has been read into it.
  auto scratch = std::make_unique_for_overwrite<uint8_t[]>(kMcsBlockSize);
  if (!stream.ReadRaw(scratch.get(), kMcsBlockSize)) return 0;
  stream.Close();
  if (!SettleImage(McsBlock{scratch.get(), fs.Memory().Base()}, storedBase, false, version == 2)) return 0;
  InstallImage(fs, scratch.get());
  CurrentBlockScope current(fs.Memory().Block());
  SystemDataVersionCheck();
  return 1;
}

int WriteMemorySection(FlashFileSystem& fs, CheckedStream& stream) {
  McsBlock block = fs.Memory().Block();
  if (block.bytes == nullptr) return 0;
  stream.WriteU8(kMemorySectionTag);
  stream.WriteU32(block.base);
  stream.WriteU32(kMcsBlockSize);
  // The image form is made in a copy, so the live block stays native
  // whatever happens.
  std::vector<uint8_t> image(block.bytes, block.bytes + kMcsBlockSize);
  McsBlock copy{image.data(), block.base};
  if (ConvertArenaOrder(copy, kToBigEndian) != 0) return 0;
  ReverseAddresses(copy);
  std::vector<uint8_t> compressed(kMemorySectionCapacity);
  uLongf length = kMemorySectionCapacity;
  if (compress(compressed.data(), &length, image.data(), kMcsBlockSize) != Z_OK) return 0;
  stream.WriteU32(static_cast<uint32_t>(length));
  stream.WriteRaw(compressed.data(), static_cast<uint32_t>(length));
  return stream.IsGood() ? 1 : 0;
}

int ReadMemorySection(FlashFileSystem& fs, CheckedStream& stream) {
  uint32_t storedBase = 0, size = 0, length = 0;
  if (!stream.ReadU32(storedBase) || !stream.ReadU32(size) || !stream.ReadU32(length)) return 0;
  // Only a whole block is accepted; the compressed bytes must be present in
  // the file and fit the buffer they were written from.
  if (size != kMcsBlockSize || length == 0 || length > kMemorySectionCapacity || length > stream.Remaining())
    return 0;
  std::vector<uint8_t> compressed(length);
  if (!stream.ReadRaw(compressed.data(), length)) return 0;
  // Not zeroed first: used only once a whole block has been uncompressed into it.
  auto scratch = std::make_unique_for_overwrite<uint8_t[]>(kMcsBlockSize);
  uLongf produced = kMcsBlockSize;
  if (uncompress(scratch.get(), &produced, compressed.data(), length) != Z_OK || produced != kMcsBlockSize) return 0;
  if (!SettleImage(McsBlock{scratch.get(), fs.Memory().Base()}, storedBase, true, true)) return 0;
  InstallImage(fs, scratch.get());
  return 1;
}

void NewCalculatorState(FlashFileSystem& fs) {
  fs.Memory().Adopt(MakeFreshBlock(fs.Memory().Base()));
  MakeMemoryCurrent(fs);
  CreateDefaultSettings();
  TakeMemorySnapshot(fs);
  fs.CreateFolder("main.SHF");
  fs.MarkModified();
}

void ResetMemory(FlashFileSystem& fs) {
  fs.Memory().Free();
  fs.Memory().Adopt(MakeFreshBlock(fs.Memory().Base()));
  MakeMemoryCurrent(fs);
  CreateDefaultSettings();
  TakeMemorySnapshot(fs);
}

void DiscardAll(FlashFileSystem& fs) {
  fs.ClearFolders();
  fs.Memory().Free();
  fs.Memory().namedFolders = 0;
}

void MakeMemoryCurrent(FlashFileSystem& fs) {
  if (fs.Memory().HasBlock()) McsSetCurrentBlock(fs.Memory().Block());
}

void TakeMemorySnapshot(FlashFileSystem& fs) {
  MemorySnapshot& memory = fs.Memory();
  if (!memory.HasBlock()) return;
  CurrentBlockScope current(memory.Block());
  McsGetMemorySizes(nullptr, &memory.memoryUsed, nullptr);
  memory.namedFolders = 0;
  for (uint32_t index = 1; index <= kMcsFolderCount; ++index) {
    MemorySnapshot::FolderTotals& totals = memory.folders[index - 1];
    if (McsCheckFolder(static_cast<uint8_t>(index), &totals.count, &totals.total) != 0) totals = {};
    if (memory.Block().bytes[McsFolderEntryOffset(index)] != 0) ++memory.namedFolders;
  }
}

int MemoryChanged(const FlashFileSystem& fs) {
  if (fs.IsModified()) return 1;
  const MemorySnapshot& memory = fs.Memory();
  if (!memory.HasBlock()) return 0;
  CurrentBlockScope current(memory.Block());
  uint32_t used = 0;
  McsGetMemorySizes(nullptr, &used, nullptr);
  if (used != memory.memoryUsed) return 1;
  uint32_t named = 0;
  for (uint32_t index = 1; index <= kMcsFolderCount; ++index) {
    MemorySnapshot::FolderTotals totals;
    if (McsCheckFolder(static_cast<uint8_t>(index), &totals.count, &totals.total) != 0) totals = {};
    const MemorySnapshot::FolderTotals& then = memory.folders[index - 1];
    if (totals.count != then.count || totals.total != then.total) return 1;
    if (memory.Block().bytes[McsFolderEntryOffset(index)] != 0) ++named;
  }
  return named != memory.namedFolders ? 1 : 0;
}

/*
 * Saves the "system" folder as one item and puts it back. Saving turns the live folder big-endian
 * in place, writes it and turns it back. Loading reads the block into a buffer and checks it, then
 * swaps it in while a copy of the whole main memory stands by for a rollback. Both directions must
 * keep the same field order and switch compression off at the same point.
 */
#include "storage/files/system_snapshot.h"

#include <cstring>
#include <vector>

#include "storage/objects/calc_text.h"
#include "storage/files/compressable_file_system.h"
#include "storage/memory/main_memory.h"
#include "storage/files/memory_image_order.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"
#include "storage/hooks/setup_services.h"
#include "storage/hooks/shell_item_services.h"
#include "storage/hooks/system_item_park.h"

namespace {

constexpr const char* kSystemFolder = "system";
constexpr const char* kNextFolder = "library";
constexpr const char* kParkedItem = "eScreen";

// Pointers into main memory as it lies at the time of the search; they are looked up again after
// steps that may move folders.
struct SystemBlock {
  uint8_t* entry = nullptr;
  uint8_t index = 0;
  uint8_t* bytes = nullptr;
  uint32_t size = 0;
};

// Where the "system" block lies now: from its records address to that of
// "library".
int32_t FindSystemBlock(SystemBlock* out) {
  // The size is the distance between two records addresses, so "library" must follow "system"
  // directly.
  uint8_t* next = nullptr;
  if (int32_t code = McsFindFolder(kSystemFolder, &out->entry, &out->index)) return code;
  if (int32_t code = McsFindFolder(kNextFolder, &next, nullptr)) return code;
  uint32_t start = McsLoad32(out->entry + McsFolderEntry::kRecords);
  uint32_t end = McsLoad32(next + McsFolderEntry::kRecords);
  out->bytes = McsAddressToPointer(start);
  // Tested before the subtraction is used: the values are unsigned, and an end below start would
  // wrap to a huge size.
  if (out->bytes == nullptr || end < start || end - start > kMcsBlockSize) return kMcsInconsistent;
  out->size = end - start;
  return kMcsOk;
}

uint32_t EntryOffset(const uint8_t* entry) { return static_cast<uint32_t>(entry - McsGetCurrentBlock().bytes); }

// One pass of a writer over the snapshot.
void WriteSnapshotPass(QVWriteFile& writer, int modeByte, uint16_t count) {
  SystemBlock system;
  if (FindSystemBlock(&system) != kMcsOk) {
    writer.SetError(kMcsInconsistent);
    return;
  }
  writer.WriteCompressionMode(modeByte);
  writer.WriteU32(system.size);
  writer.WriteBytes(system.bytes, system.size);
  writer.SetCompressionMode(0);
  writer.WriteU32(count);
  writer.WriteU32(0);
}

// Writes the snapshot with one writer; returns its error. A compressed
// snapshot cuts the item behind the stored bytes.
int32_t WriteSnapshot(const char* folder, const char* name, int storedMode, uint16_t count) {
  QVWriteMCSFile writer(name, folder, kSnapshotItemType);
  WriteSnapshotPass(writer, 0, count);
  writer.Open();
  WriteSnapshotPass(writer, storedMode, count);
  auto* fs = static_cast<QVZMCSFileSystem*>(writer.GetFileSystem());
  if (storedMode != 0 && writer.IsOk() && fs->BytesRemaining() > 0) {
    uint32_t itemSize = fs->Size();
    // Rounded up to whole words: 101 bytes consumed become 104, and 104 stay 104.
    uint32_t written = (fs->BytesConsumed() + 3) & ~3u;
    if (itemSize > written) {
      writer.SetError(McsRemoveItemData(folder, name, written, itemSize - written));
    } else {
      // Nothing can be cut, as with 101 bytes consumed of a 104-byte item. The error makes
      // SaveSystemSnapshot write the plain form instead.
      writer.SetError(kCodecErrorZeroControl);
    }
  }
  writer.CloseItem();
  return writer.GetError();
}

}  // namespace

bool& SystemSnapshotNativeRecords() {
  // One value for the whole program, so the caller must set it back to false, or a later load
  // would take big-endian records for native ones.
  static bool native = false;
  return native;
}

int32_t SaveSystemSnapshot(const char* folder, const char* name) {
  // The snapshot item cannot live in the folder it copies.
  if (TextCompare(folder, kSystemFolder) == 0) return kMcsBadName;
  SystemBlock system;
  if (int32_t code = FindSystemBlock(&system)) return code;
  // Read before the conversion, which swaps the count in the folder entry too.
  const uint16_t count = McsLoad16(system.entry + McsFolderEntry::kCount);
  const uint32_t entry = EntryOffset(system.entry);
  ConvertFolderOrder(McsGetCurrentBlock(), entry, kToBigEndian);
  int32_t result = WriteSnapshot(folder, name, 3, count);
  // Compression that did not pay (or failed): the plain form, whose result
  // is the one that counts.
  if (result != 0) result = WriteSnapshot(folder, name, 0, count);
  // No return may come between the two conversions: a failed write must still get here, or the
  // live folder would stay big-endian.
  ConvertFolderOrder(McsGetCurrentBlock(), entry, kToNative);
  return result;
}

namespace {

// Puts the checked block in place of "system"; on failure the caller puts
// the whole main memory back.
int32_t ApplySnapshot(const char* name, const std::vector<uint8_t>& block, uint32_t count) {
  if (int32_t code = McsUnlockFolder(kSystemFolder)) return code;
  if (int32_t code = ClearFolder(kSystemFolder)) return code;
  const uint32_t size = static_cast<uint32_t>(block.size());
  // A placeholder reserves the exact room: its record and its data together make up the block
  // size, so a 400-byte block asks for 400 - kMcsRecordSize bytes of data. The copy below then
  // overwrites both.
  if (int32_t code = StoreZeroedItem(kSystemFolder, name, kSnapshotPlaceholderType, size - kMcsRecordSize, nullptr))
    return code;
  SystemBlock system;
  if (int32_t code = FindSystemBlock(&system)) return code;
  // The copy fills the folder to its end, so any other size would leave a gap or run into
  // "library".
  if (system.size != size) return kMcsInconsistent;
  std::memcpy(system.bytes, block.data(), size);
  if (SystemSnapshotNativeRecords()) {
    McsStore16(system.entry + McsFolderEntry::kCount, static_cast<uint16_t>(count));
    if (int32_t code = ConvertFolderItems(kSystemFolder, kToNative)) return code;
  } else {
    // The conversion expects the count big-endian like the records: 5 is stored as 0x0500 on a
    // little-endian host and comes out as 5.
    McsStore16(system.entry + McsFolderEntry::kCount, SwapBytes16(static_cast<uint16_t>(count)));
    if (int32_t code = ConvertFolderOrder(McsGetCurrentBlock(), EntryOffset(system.entry), kToNative)) return code;
  }
  uint16_t items = 0;
  uint32_t total = 0;
  return McsCheckFolder(system.index, &items, &total) == kMcsOk ? kMcsOk : kMcsInconsistent;
}

int32_t LoadSnapshot(const char* folder, const char* name) {
  uint8_t type = 0;
  if (int32_t code = McsFindItem(folder, name, &type, nullptr, nullptr, nullptr)) return code;
  if (type != kSnapshotItemType) return kQVErrorWrongType;
  QVReadMCSFile reader(name, folder, kSnapshotItemType);
  reader.ReadCompressionMode();
  const uint32_t size = reader.ReadU32();
  if (!reader.IsOk()) return reader.GetError();
  if (size == 0) return kMcsInconsistent;
  SystemBlock system;
  if (int32_t code = FindSystemBlock(&system)) return code;
  // The old block counts as room because it is cleared first: with 1000 bytes free and a 3000-byte
  // "system", up to 4000 pass. The sum is 64-bit so it cannot wrap.
  if (uint64_t{McsGetFreeBytes(nullptr)} + system.size < size) return kMcsMoveNoRoom;
  // A block must hold at least the placeholder's record and 4 bytes of data,
  // in whole words, and the item must be able to hold it.
  if (size % 4 != 0 || size < kMcsRecordSize + 4 || size > kMcsBlockSize || !reader.LengthFits(size))
    return kMcsInconsistent;
  std::vector<uint8_t> block(size);
  reader.ReadBytes(block.data(), size);
  reader.SetCompressionMode(0);
  const uint32_t count = reader.ReadU32();
  reader.ReadU32();
  if (!reader.IsOk()) return reader.GetError();
  // The count must fit the entry's 16-bit field, and its records must fit inside the block.
  if (count > 0xFFFF || uint64_t{count} * kMcsRecordSize > size) return kMcsInconsistent;
  reader.CloseItem();

  McsBlock memory = McsGetCurrentBlock();
  // All of main memory is copied, since clearing and refilling one folder can move others and
  // change their addresses.
  std::vector<uint8_t> backup(memory.bytes, memory.bytes + kMcsBlockSize);
  int32_t result = ApplySnapshot(name, block, count);
  if (result != kMcsOk) {
    std::memcpy(memory.bytes, backup.data(), kMcsBlockSize);
    return result;
  }
  return LoadSetupFlags();
}

}  // namespace

int32_t LoadSystemSnapshot(const char* folder, const char* name) {
  // Parked before the backup is taken, so a rollback returns to the parked state and the unparking
  // suits success and failure alike.
  ParkSystemItem(kParkedItem);
  int32_t result = LoadSnapshot(folder, name);
  UnparkSystemItem(kParkedItem);
  return result;
}

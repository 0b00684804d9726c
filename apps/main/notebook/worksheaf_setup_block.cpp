/*
 * Carries the 40 setup bytes and 9 financial-format bytes between the live settings and a notebook
 * stream, and does the same for the items of a main-memory folder. Capture brings settings into
 * the block and Apply puts them back; writing captures first, and both readers apply only while
 * the stream is still good. The setup bytes exist twice, as a stored item and as cached flags, so
 * code that stores the item reloads the cache straight after. The folder functions return nothing
 * and report failures through the stream's error state.
 */
#include "apps/main/notebook/worksheaf_setup_block.h"

#include <cstring>
#include <string>
#include <vector>

#include "algebra/matrix/financial/financial_format.h"
#include "framework/framework_services.h"
#include "storage/hooks/shell_item_services.h"
#include "storage/memory/item_services.h"
#include "storage/memory/main_memory.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"
#include "system/setup_flags.h"

const char kNotebookFolder[] = "Wshf";

namespace {

constexpr uint8_t kSetupItemType = 5;
constexpr int16_t kOldBlockVersion = 3;
constexpr int16_t kFirstMigratedVersion = 4;
constexpr int32_t kErrorMemoryFull = 95;
// The decimals (in memory order) that the old setup bytes are migrated from.
constexpr uint8_t kMigrateOldForm[12] = {0x02, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x10};
constexpr uint8_t kMigrateOldBlock[12] = {0x03, 0, 0x04, 0, 0, 0, 0, 0, 0, 0, 0, 0x10};
constexpr uint32_t kMaxFolderItems = 300;
// "Insufficient Memory", shown for an item of the block that cannot be made.
constexpr uint16_t kFolderItemRefused = 353;

// Read without storing: the settings record writes itself back when it
// goes, which may move main memory under a stream being read.
void ReadFinancialBytes(uint8_t out[kSetupBlockFinancialBytes]) {
  FinancialFormat settings;
  ReadFinancialFormatItem(settings);
  for (int i = 0; i < kSetupBlockFinancialBytes; ++i) out[i] = static_cast<uint8_t>(settings.Get(i));
}

// The setup item's bytes; the read's result.
int32_t ReadSetupItem(uint8_t out[kSetupBlockBytes]) {
  return McsReadItemData("system", "StupFLG1", 0, kSetupBlockBytes, out);
}

// An item of the wrong size or type is deleted first, so the second lookup misses and a fresh one
// is stored. A 38-byte item, for instance, is replaced by a new one of 40 bytes, while a matching
// item is overwritten in place.
int32_t WriteSetupItem(const uint8_t bytes[kSetupBlockBytes]) {
  uint8_t type = 0;
  uint32_t size = 0;
  if (McsFindItem("system", "StupFLG1", &type, nullptr, nullptr, &size) == kMcsOk &&
      (size != kSetupBlockBytes || type != kSetupItemType))
    McsDeleteItem("system", "StupFLG1");
  if (McsFindItem("system", "StupFLG1", nullptr, nullptr, nullptr, nullptr) == kMcsOk)
    return McsWriteItemData("system", "StupFLG1", 0, kSetupBlockBytes, bytes);
  return McsStoreItem("system", "StupFLG1", kSetupItemType, kSetupBlockBytes, bytes);
}

}  // namespace

// Takes the setup bytes from the cached flags, whereas Capture reads the stored item; status
// therefore stays 0 here because no read is attempted.
WorksheafSetupBlock::WorksheafSetupBlock() {
  ReadFinancialBytes(financial);
  std::memcpy(setup, shell::GetLiveSetupFlags(), kSetupBlockBytes);
}

WorksheafSetupBlock::WorksheafSetupBlock(const WorksheafSetupBlock& other) { *this = other; }

WorksheafSetupBlock& WorksheafSetupBlock::operator=(const WorksheafSetupBlock& other) {
  std::memcpy(financial, other.financial, sizeof financial);
  std::memcpy(setup, other.setup, sizeof setup);
  version = other.version;
  status = 0;
  return *this;
}

int32_t WorksheafSetupBlock::Capture() {
  ReadFinancialBytes(financial);
  status = static_cast<int16_t>(ReadSetupItem(setup));
  return status;
}

// Both numbers are widened with their sign: a status of -1 goes out as 0xFFFFFFFF, and the
// narrowing in Read turns it back into -1. Whatever the block held before is replaced by Capture.
void WorksheafSetupBlock::Write(QVWriteFile& file) {
  Capture();
  file.WriteU32(static_cast<uint32_t>(static_cast<int32_t>(status)));
  file.WriteU32(static_cast<uint32_t>(static_cast<int32_t>(version)));
  file.WriteBytes(setup, kSetupBlockBytes);
  file.WriteByte(kSetupBlockFinancialBytes);
  file.WriteBytes(financial, kSetupBlockFinancialBytes);
}

void WorksheafSetupBlock::Read(QVReadFile& file) {
  status = static_cast<int16_t>(file.ReadU32());
  version = static_cast<int16_t>(file.ReadU32());
  file.ReadBytes(setup, kSetupBlockBytes);
  // A count above 9 comes from another writer: every byte it names is
  // consumed, the first 9 are kept.
  const uint8_t count = file.ReadByte();
  // With a count of 12 the loop reads 12 bytes, keeps indices 0 to 8 and drops three. With a count
  // of 5 it leaves financial[5] to financial[8] as they were.
  for (uint32_t i = 0; i < count && file.IsOk(); ++i) {
    const uint8_t byte = file.ReadByte();
    if (i < kSetupBlockFinancialBytes) financial[i] = byte;
  }
  // A stream that failed part way may have changed this block's fields, but the settings stay
  // untouched.
  if (file.IsOk()) Apply();
}

// Version 3 is below 4, so Apply already runs the block migration; the old-form migration follows
// it. Capture comes last because both change the settings and not this block, whose bytes would
// otherwise still be the ones read from the stream.
void WorksheafSetupBlock::ReadBeforeV13(QVReadFile& file) {
  status = static_cast<int16_t>(file.ReadU32());
  version = kOldBlockVersion;
  file.ReadBytes(setup, kSetupBlockBytes);
  ReadFinancialBytes(financial);
  if (!file.IsOk()) return;
  Apply();
  shell::MigrateSetupFlags(kMigrateOldForm);
  Capture();
}

void WorksheafSetupBlock::Apply() {
  {
    // The inner scope ends the settings record here, so its write-back is done before the setup
    // item is stored.
    FinancialFormatSettings settings;
    for (int i = 0; i < kSetupBlockFinancialBytes; ++i) settings.Set(i, financial[i]);
  }
  // Only the result of storing the setup item is kept; the financial bytes leave no status.
  status = static_cast<int16_t>(WriteSetupItem(setup));
  // The migration changes single bytes through the cached copy: it takes
  // the bytes just written first.
  shell::LoadSetupFlags();
  if (version < kFirstMigratedVersion) {
    shell::MigrateSetupFlags(kMigrateOldBlock);
    shell::LoadSetupFlags();
  }
}

// Replaces eleven bytes and keeps the other 29, byte 33 among them, from the cached flags. The
// financial format is not touched and no migration runs.
void WorksheafSetupBlock::ApplyNotebookBytes() {
  uint8_t bytes[kSetupBlockBytes];
  std::memcpy(bytes, shell::GetLiveSetupFlags(), kSetupBlockBytes);
  for (int i : {0, 1, 2, 3, 4, 5, 32, 34, 35, 36, 37}) bytes[i] = setup[i];
  status = static_cast<int16_t>(WriteSetupItem(bytes));
  shell::LoadSetupFlags();
}

// ---- The notebook folder --------------------------------------------------------------------

int32_t PrepareNotebookFolder(const char* folder) {
  // Refused before any lookup, so an unnamed folder is neither cleared nor created.
  if (folder == nullptr || folder[0] == '\0') return kMcsFolderNotFound;
  if (McsFindFolder(folder, nullptr, nullptr) == kMcsOk) return ClearFolder(folder);
  return McsCreateFolder(folder, nullptr);
}

namespace {

void WriteName(QVWriteFile& file, const std::string& text) {
  file.WriteU32(static_cast<uint32_t>(text.size()));
  file.WriteBytes(text.data(), static_cast<uint32_t>(text.size()));
}

}  // namespace

// The folder name must not be null, since it is turned into a std::string. An empty name or a
// missing folder still gives a complete block with an item count of 0.
void WriteNotebookFolder(QVWriteFile& file, const char* folder) {
  WriteName(file, folder);
  std::vector<std::string> names;
  if (folder[0] != '\0' && McsFindFolder(folder, nullptr, nullptr) == kMcsOk) {
    // Static storage keeps these 2700 bytes off the stack, but calls share them. The names are
    // copied into strings before any item is looked up.
    static char listed[kMaxFolderItems][9];
    const uint32_t n = McsListAllItems(folder, listed, kMaxFolderItems);
    for (uint32_t i = 0; i < n; ++i)
      if (listed[i][0] != '\0') names.emplace_back(listed[i]);
  }
  file.WriteU32(static_cast<uint32_t>(names.size()));
  for (const std::string& name : names) {
    uint8_t type = 0;
    uint8_t* data = nullptr;
    uint32_t size = 0;
    const int32_t found = McsFindItem(folder, name.c_str(), &type, nullptr, &data, &size);
    WriteName(file, name);
    file.WriteByte(type);
    // The item count is already in the stream, so a failed item still gets its full record with
    // size 0. That keeps a reader in step with the records that follow.
    if (found != kMcsOk || data == nullptr) {
      file.WriteU32(0);
      file.SetError(found != kMcsOk ? found : kMcsItemNotFound);
      continue;
    }
    file.WriteU32(size);
    file.WriteBytes(data, size);
  }
}

void ReadNotebookFolder(QVReadFile& file) {
  const uint32_t nameLength = file.ReadU32();
  if (!file.IsOk()) return;
  // A folder name over 8 characters is refused, not cut as item names are; the 9-byte buffer thus
  // keeps its closing zero.
  if (!file.LengthFits(nameLength) || nameLength > 8) {
    file.SetError(kErrorMemoryFull);
    return;
  }
  char folder[9] = {};
  file.ReadBytes(folder, nameLength);
  if (!file.IsOk()) return;
  if (int32_t code = PrepareNotebookFolder(folder)) {
    file.SetError(code);
    return;
  }
  const uint32_t count = file.ReadU32();
  for (uint32_t i = 0; i < count && file.IsOk(); ++i) {
    const uint32_t length = file.ReadU32();
    if (!file.IsOk()) break;
    if (!file.LengthFits(length)) {
      file.SetError(kErrorMemoryFull);
      break;
    }
    // The extra byte guarantees a terminator. A length of 12 makes 13 bytes, cut to 9, and zeroing
    // the last one leaves 8 characters; a length of 0 gives an empty name.
    std::vector<char> name(length + 1, '\0');
    file.ReadBytes(name.data(), length);
    // Names are cut to 8 characters.
    if (name.size() > 9) name.resize(9);
    name.back() = '\0';
    const uint8_t type = file.ReadByte();
    const uint32_t size = file.ReadU32();
    if (!file.IsOk()) break;
    // A size larger than what is left of the stream is a damaged record.
    if (!file.LengthFits(size)) {
      file.SetError(kErrorMemoryFull);
      break;
    }
    uint8_t* data = nullptr;
    // An item of size 0 is never created: it is passed over without a message. For a refused item
    // with data, the bytes are still read, because the next record starts right behind them.
    const int32_t made = size == 0 ? kMcsBadSize : StoreZeroedItem(folder, name.data(), type, size, &data);
    if (made != kMcsOk || data == nullptr) {
      std::vector<uint8_t> skipped(size);
      if (size != 0) file.ReadBytes(skipped.data(), size);
      if (made != kMcsOk && size != 0) PostErrorMessage(kFolderItemRefused);
      continue;
    }
    // The pointer from the store is only tested for null; the bytes go through this buffer and are
    // stored by item name.
    std::vector<uint8_t> bytes(size);
    file.ReadBytes(bytes.data(), size);
    McsWriteItemData(folder, name.data(), 0, size, bytes.data());
  }
}

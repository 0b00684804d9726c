// The current main-memory block, its initialisation, header operations, the
// change flags and the byte operations kept with the store.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "storage/memory/main_memory.h"
#include "storage/memory/main_memory_internal.h"

namespace {

std::unique_ptr<uint8_t[]> g_owned;  // the block McsInitArena made
McsBlock g_current;
uint32_t g_epoch = 0;  // McsStoreEpoch
// Changes whenever a folder's name may have changed: another block, a new,
// deleted or renamed folder, a write the store does not know.
uint32_t g_folderEpoch = 0;
uint32_t g_shellWord = 0;

// The last overwrites of item bytes in place, each under the epoch its
// change made, at that epoch's slot: a loop storing two or three numbers a
// pass keeps its readers' checks of the other items.
struct InPlaceWrite {
  uint32_t epoch = 0;
  const uint8_t* begin = nullptr;
  const uint8_t* end = nullptr;
};
constexpr uint32_t kInPlaceWrites = 8;
InPlaceWrite g_inPlaceWrites[kInPlaceWrites];

constexpr const char* kSystemFolders[5] = {"system", "library", "@REV3", "@REV2", "@REV1"};

void WriteName(uint8_t* field, const char* name) {
  std::memset(field, 0, kMcsNameSize);
  std::memcpy(field, name, std::min<size_t>(std::strlen(name), kMcsNameSize));
}

}  // namespace

namespace mcs_detail {

McsBlock& Current() {
  if (!g_current.bytes) McsInitArena();
  return g_current;
}

bool NormaliseName(const char* name, Name out) {
  if (!name || name[0] == 0) return false;
  std::memset(out, 0, kMcsNameSize);
  for (uint32_t i = 0; i < kMcsNameSize && name[i] != 0; ++i) out[i] = static_cast<uint8_t>(name[i]);
  return true;
}

uint32_t FolderEpoch() { return g_folderEpoch; }

uint32_t FolderIndexOf(const McsBlock& b, const Name name) {
  // The name fields are compared as one 8-byte word each: a memcmp call for
  // every folder entry was most of a lookup's time (under the sanitizers an
  // intercepted call, with its checks, for each entry).
  static_assert(kMcsNameSize == sizeof(uint64_t));
  uint64_t wanted;
  std::memcpy(&wanted, name, sizeof wanted);
  // Item lookups name the same few folders again and again (a loop over
  // lists finds their folders once an element): the last answers hold while
  // no folder name may have changed and their entries still bear the names.
  struct Found {
    const uint8_t* bytes = nullptr;
    uint64_t name = 0;
    uint32_t epoch = 0;
    uint32_t index = 0;
  };
  static Found found[4];
  static uint32_t next = 0;
  for (const Found& f : found) {
    if (f.bytes != b.bytes || f.name != wanted || f.epoch != g_folderEpoch || wanted == 0) continue;
    uint64_t field;
    std::memcpy(&field, Entry(b, f.index) + McsFolderEntry::kName, sizeof field);
    if (field == wanted) return f.index;
  }
  for (uint32_t index = 1; index <= kMcsFolderCount; ++index) {
    uint64_t field;
    std::memcpy(&field, Entry(b, index) + McsFolderEntry::kName, sizeof field);
    if (field == wanted) {
      found[next] = Found{b.bytes, wanted, g_folderEpoch, index};
      next = (next + 1) % 4;
      return index;
    }
  }
  return 0;
}

void MoveUp(uint8_t* first, uint32_t count, uint32_t by) {
  if (count == 0 || by == 0) return;
  McsBlockMove(first + count - 1, first + count - 1 + by, count);
}

void MoveDown(uint8_t* first, uint32_t count, uint32_t by) {
  if (count == 0 || by == 0) return;
  McsBlockMove(first, first - by, count);
}

void ShiftLowerFolders(const McsBlock& b, uint32_t index, int64_t delta) {
  for (uint32_t lower = 1; lower < index; ++lower) {
    uint8_t* field = Entry(b, lower) + McsFolderEntry::kRecords;
    McsStore32(field, static_cast<uint32_t>(McsLoad32(field) + delta));
  }
  SetHeaderWord(b, McsArenaHeader::kUsedEnd,
                static_cast<uint32_t>(HeaderWord(b, McsArenaHeader::kUsedEnd) + delta));
}

}  // namespace mcs_detail

using namespace mcs_detail;

int32_t McsInitArena(uint32_t base) {
  g_owned.reset(new uint8_t[kMcsBlockSize]);
  g_current = McsBlock{g_owned.get(), base};
  ++g_epoch;
  ++g_folderEpoch;
  const McsBlock& b = g_current;
  std::memset(b.bytes, 0, kMcsBlockSize);
  for (uint32_t i = 0; i < 5; ++i) WriteName(Entry(b, 134 - i), kSystemFolders[i]);
  for (uint32_t index = 3; index <= 129; ++index) std::memset(Entry(b, index), 0, McsFolderEntry::kSize);
  for (uint32_t n = 40; n >= 1; --n) {
    char local[16];
    std::snprintf(local, sizeof local, "@LOCAL%u", n);
    WriteName(Entry(b, 89 + n), local);
  }
  WriteName(Entry(b, 2), "main");
  WriteName(Entry(b, 1), "@APLWORK");
  for (uint32_t index = 1; index <= kMcsFolderCount; ++index)
    McsStore32(Entry(b, index) + McsFolderEntry::kRecords, b.base + kMcsFirstBlockOffset);
  SetHeaderWord(b, McsArenaHeader::kUsedEnd, b.base + kMcsFirstBlockOffset);
  McsSelectFolder("main", nullptr, nullptr);
  McsResetTopArea();
  SetHeaderWord(b, McsArenaHeader::kTrackedAddress, 0);
  SetHeaderWord(b, McsArenaHeader::kLocalDepth, 0);
  McsClearChanged();
  return kMcsOk;
}

McsBlock McsGetCurrentBlock() { return Current(); }

McsBlock McsSetCurrentBlock(McsBlock block) {
  McsBlock previous = g_current;
  g_current = block;
  ++g_epoch;
  ++g_folderEpoch;
  return previous;
}

uint8_t* McsAddressToPointer(uint32_t address) {
  const McsBlock& b = Current();
  if (address - b.base >= kMcsBlockSize) return nullptr;
  return Ptr(b, address);
}

uint32_t McsPointerToAddress(const uint8_t* pointer) { return Addr(Current(), pointer); }

uint8_t* McsGetArenaBase() { return Current().bytes; }

void McsGetTopFolderEntry(uint8_t** entry) {
  if (entry) *entry = Entry(Current(), 1);
}

int32_t McsGetFolderEntry(uint8_t index, uint8_t** entry) {
  if (index < 1 || index > kMcsFolderCount) return kMcsFolderIndexRange;
  if (entry) *entry = Entry(Current(), index);
  return kMcsOk;
}

uint32_t McsGetFreeBytes(uint32_t* usedEnd) {
  const McsBlock& b = Current();
  uint32_t used = HeaderWord(b, McsArenaHeader::kUsedEnd);
  if (usedEnd) *usedEnd = used;
  return HeaderWord(b, McsArenaHeader::kFreeLimit) - used;
}

int32_t McsGetMemorySizes(uint32_t* total, uint32_t* used, uint32_t* free) {
  uint32_t freeBytes = McsGetFreeBytes(nullptr);
  if (total) *total = kMcsBlockSize;
  if (free) *free = freeBytes;
  if (used) *used = kMcsBlockSize - freeBytes;
  return kMcsOk;
}

void McsGetStateMarker(uint8_t marker[16]) {
  std::memcpy(marker, Current().bytes + McsArenaHeader::kChangeFlags, kMcsChangeFlagBytes);
}

void McsSetStateMarker(const uint8_t marker[16]) {
  std::memcpy(Current().bytes + McsArenaHeader::kChangeFlags, marker, kMcsChangeFlagBytes);
}

void McsMarkChanged() {
  ++g_epoch;
  std::memset(Current().bytes + McsArenaHeader::kChangeFlags, 0xFF, kMcsChangeFlagBytes);
}

uint32_t McsStoreEpoch() { return g_epoch; }

void mcs_detail::NoteInPlaceWrite(const uint8_t* data, uint32_t size) {
  g_inPlaceWrites[g_epoch % kInPlaceWrites] = InPlaceWrite{g_epoch, data, data + size};
}

bool McsUnchangedSince(uint32_t epoch, const uint8_t* data, uint32_t size) {
  const uint32_t changes = g_epoch - epoch;
  if (changes > kInPlaceWrites) return false;
  for (uint32_t k = 1; k <= changes; ++k) {
    const InPlaceWrite& w = g_inPlaceWrites[(epoch + k) % kInPlaceWrites];
    if (w.epoch != epoch + k || (size != 0 && w.begin < data + size && data < w.end)) return false;
  }
  return true;
}

bool McsLayoutUnchangedSince(uint32_t epoch) { return McsUnchangedSince(epoch, nullptr, 0); }

void McsNoteDirectWrite() {
  ++g_epoch;
  ++g_folderEpoch;
}

void McsClearChanged() { std::memset(Current().bytes + McsArenaHeader::kChangeFlags, 0, kMcsChangeFlagBytes); }

int McsTestAndClearChanged(uint8_t bit) {
  if (bit > 127) return -1;
  uint8_t& byte = Current().bytes[McsArenaHeader::kChangeFlags + bit / 8];
  uint8_t mask = static_cast<uint8_t>(1u << (bit % 8));
  int was = (byte & mask) ? 1 : 0;
  byte = static_cast<uint8_t>(byte & ~mask);
  return was;
}

void McsResetTopArea() {
  const McsBlock& b = Current();
  SetHeaderWord(b, McsArenaHeader::kFreeLimit, b.base + kMcsBlockSize);
  SetHeaderWord(b, McsArenaHeader::kTopTable, b.base + kMcsBlockSize);
}

// The raw byte operations may write into item data: each counts as a change
// of the store for McsStoreEpoch.
void* McsMemSet(void* destination, uint8_t byte, uint32_t count) {
  ++g_epoch;
  ++g_folderEpoch;
  return std::memset(destination, byte, count);
}

void McsMemCopy(void* destination, const void* source, uint32_t count) {
  ++g_epoch;
  ++g_folderEpoch;
  if (count) std::memcpy(destination, source, count);
}

void McsFillRange(uint8_t byte, uint8_t* first, uint8_t* last) {
  ++g_epoch;
  ++g_folderEpoch;
  if (first <= last) std::memset(first, byte, static_cast<size_t>(last - first) + 1);
}

// The tracked address (a client's read position inside item data) moves with
// the bytes it points into. It is carried along when it lies in the moved
// range or just behind it (an end position of the moved data).
void McsBlockMove(uint8_t* source, uint8_t* destination, uint32_t count) {
  ++g_epoch;
  if (count == 0) return;
  const McsBlock& b = Current();
  uint32_t tracked = HeaderWord(b, McsArenaHeader::kTrackedAddress);
  uint8_t* first;
  uint8_t* target;
  if (source <= destination) {  // last bytes given
    first = source - (count - 1);
    target = destination - (count - 1);
  } else {
    first = source;
    target = destination;
  }
  std::memmove(target, first, count);
  uint32_t firstAddress = Addr(b, first);
  if (tracked >= firstAddress && tracked - firstAddress <= count) {
    uint32_t moved = tracked + static_cast<uint32_t>(target - first);
    SetHeaderWord(b, McsArenaHeader::kTrackedAddress, moved);
  }
}

uint32_t McsGetSettingWord() { return 720; }
void McsSetShellWord(uint32_t value) { g_shellWord = value; }
uint32_t McsGetShellWord() { return g_shellWord; }

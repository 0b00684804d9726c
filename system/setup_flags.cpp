/*
 * Keeps the setup bytes in a live array and mirrors changes into three main-memory records. Reads
 * come from the array; SetSetupFlag changes one byte there, then writes the whole record that
 * holds it. The packed settings are bit fields that go through the same get and set calls. Records
 * must be loaded before a single byte is set, because the write carries the byte's live neighbours
 * along with it.
 */
#include "system/setup_flags.h"

#include <cstring>
#include <initializer_list>

#include "numbers/comparisons.h"
#include "storage/memory/main_memory.h"

namespace shell {

namespace {

struct SetupRecord {
  const char* folder;
  const char* name;
  uint32_t first;
  uint32_t count;
};

// The three records and the setup bytes each holds.
constexpr SetupRecord kRecords[3] = {
    {"system", "StupFLG1", 0, 40},
    {"@REV3", "StupFLG2", 40, 12},
    {"system", "StupFLG3", 52, 3},
};

uint8_t g_live[kSetupByteCount];
bool g_liveStarted = false;

void DefaultBytes(uint8_t out[kSetupByteCount]) {
  std::memset(out, 0, kSetupByteCount);
  out[1] = 1;
  out[3] = 1;
  // A fresh calculator's graphs show the axes and the cursor's coordinates.
  out[14] = 1;
  out[16] = 1;
  out[52] = 2;
}

// Fills the array on first use, so a read that comes before LoadSetupFlags finds the defaults
// instead of zeros.
uint8_t* Live() {
  if (!g_liveStarted) {
    DefaultBytes(g_live);
    g_liveStarted = true;
  }
  return g_live;
}

// Does no bound check: an index of 55 or more would land in the third record, so SetSetupFlag
// rejects it first.
const SetupRecord& RecordOf(uint32_t index) {
  return index < 40 ? kRecords[0] : index < 52 ? kRecords[1] : kRecords[2];
}

// Writes the record's part of the live copy, creating the record when it is
// missing or shorter than its part.
int32_t WriteRecord(const SetupRecord& r) {
  uint8_t* data = nullptr;
  uint32_t size = 0;
  if (McsFindItem(r.folder, r.name, nullptr, nullptr, &data, &size) == 0 && size >= r.count)
    return McsWriteItemData(r.folder, r.name, 0, r.count, Live() + r.first);
  // Items hold multiples of 4 bytes: "StupFLG3" is stored as 4.
  uint8_t bytes[40] = {};
  std::memcpy(bytes, Live() + r.first, r.count);
  // The size is rounded up to a multiple of 4: 3 becomes 4, while 40 and 12 stay. The zeroed
  // buffer supplies the fourth byte.
  return McsStoreItem(r.folder, r.name, kSetupRecordType, (r.count + 3) & ~3u, bytes);
}

// The running operating-system version, a decimal: 3.0006.
constexpr uint8_t kRunningVersion[12] = {0x03, 0x00, 0x06, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x10};
constexpr const char* kVersionItem = "_osver";
constexpr uint8_t kNumberType = 1;

// True when value < limit by the calculator's decimal comparison.
bool Below(const uint8_t value[12], const uint8_t limit[12]) {
  OBCD a{}, b{};
  std::memcpy(a.b, value, 12);
  std::memcpy(b.b, limit, 12);
  return BcdCompare(&a, &b) == 2;
}

// The angle-unit mapping of the packed settings: 0 the system angle unit
// (byte 2), 1 radian, 2 degree, 3 grad.
uint32_t AngleFromCode(uint32_t code) {
  switch (code & 3) {
    case 0: return GetSetupFlag(2);
    case 2: return 0;
    case 3: return 2;
    default: return 1;
  }
}

// Replaces one bit field and keeps the rest of the byte; a value too wide for the field loses its
// upper bits. With shift 5, width 2 and value 2 the mask is 0x60, so an old 0x3F becomes 0x5F.
void SetBits(uint32_t index, uint32_t shift, uint32_t width, uint32_t value) {
  const uint32_t mask = ((1u << width) - 1u) << shift;
  const uint8_t old = GetSetupFlag(index);
  SetSetupFlag(index, static_cast<uint8_t>((old & ~mask) | ((value << shift) & mask)));
}

}  // namespace

uint8_t GetSetupFlag(uint32_t index) { return index < kSetupByteCount ? Live()[index] : 0; }

uint32_t SetSetupFlag(uint32_t index, uint8_t value) {
  if (index >= kSetupByteCount) return 1;
  const bool same = Live()[index] == value;
  Live()[index] = value;
  // Runs for an unchanged value too, so setting a byte also recreates a record that is missing.
  WriteRecord(RecordOf(index));
  return same ? 1 : 0;
}

int32_t GetSetupFlag35Part(int32_t part) {
  if (part == 0) return GetSetupFlag(35) & 0x7F;
  if (part == 1) return GetSetupFlag(35) >> 7;
  return -1;
}

// Bytes changed through this pointer reach main memory only when a later SetSetupFlag or
// ResetSetupDefaults writes their record.
uint8_t* GetLiveSetupFlags() { return Live(); }

int32_t LoadSetupFlags() {
  int32_t codes = 0;
  for (const SetupRecord& r : kRecords) {
    const int32_t code = McsReadItemData(r.folder, r.name, 0, r.count, Live() + r.first);
    // Comparing addresses works because r refers to the array element itself, not to a copy.
    if (&r != &kRecords[2]) codes |= code;
  }
  return codes;
}

void ResetSetupDefaults() {
  DefaultBytes(Live());
  for (const SetupRecord& r : kRecords) WriteRecord(r);
}

void RecreateSystemDefaults() {
  ResetSetupDefaults();
  WriteSystemVersionItems();
}

void ReadOsVersionItem(uint8_t out[12]) {
  if (McsReadItemData("system", kVersionItem, 0, 12, out) != 0) std::memcpy(out, kRunningVersion, 12);
}

void WriteSystemVersionItems() { McsStoreItem("system", kVersionItem, kNumberType, 12, kRunningVersion); }

int SystemVersionIsCurrent() {
  uint8_t stored[12];
  if (McsReadItemData("system", kVersionItem, 0, 12, stored) != 0) return 0;
  return std::memcmp(stored, kRunningVersion, 12) == 0 ? 1 : 0;
}

void SystemDataVersionCheck() {
  LoadSetupFlags();
  if (SystemVersionIsCurrent()) return;
  uint8_t stored[12];
  // Without a stored version nothing is migrated. The version is written last, so a migration cut
  // short runs again; it sets fixed values, so repeating it gives the same bytes.
  if (McsReadItemData("system", kVersionItem, 0, 12, stored) == 0) MigrateSetupFlags(stored);
  WriteSystemVersionItems();
}

// The tests add up: a stored 2 passes all three, 3.02 only the last two, and 3.05 or above none,
// which leaves the bytes alone.
void MigrateSetupFlags(const uint8_t version[12]) {
  static constexpr uint8_t kThree[12] = {0x03, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x10};
  static constexpr uint8_t kThree04[12] = {0x03, 0x00, 0x04, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x10};
  static constexpr uint8_t kThree05[12] = {0x03, 0x00, 0x05, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x10};
  if (Below(version, kThree)) {
    for (uint32_t i : {32u, 33u, 36u, 37u, 38u, 39u}) SetSetupFlag(i, 0);
    SetSetupFlag(35, 0x81);
  }
  if (Below(version, kThree04)) SetSetupFlag(51, 0);
  if (Below(version, kThree05)) SetSetupFlag(34, 0);
}

int32_t GetColorSetting(int32_t field) {
  switch (field) {
    case 0: return GetSetupFlag(38) & 0x1F;
    // The cast wraps at 8 bits: setting 0 is stored as 255 and reads back as 0.
    case 1: return static_cast<uint8_t>(GetSetupFlag(53) + 1);
    case 2: return (GetSetupFlag(38) >> 5) & 3;
    case 3: return GetSetupFlag(39) & 3;
    case 4: return static_cast<int32_t>(GetAxesSetting());
    case 5: {
      const uint8_t grid = GetSetupFlag(54);
      return grid == 0 ? 2 : grid == 1 ? 1 : 3;
    }
    default: return -1;
  }
}

void SetColorSetting(int32_t field, int32_t value) {
  switch (field) {
    case 0: SetBits(38, 0, 5, static_cast<uint32_t>(value)); break;
    case 1: SetSetupFlag(53, static_cast<uint8_t>(value - 1)); break;
    case 2: SetBits(38, 5, 2, static_cast<uint32_t>(value)); break;
    case 3: SetBits(39, 0, 2, static_cast<uint32_t>(value)); break;
    case 4: SetAxesSetting(static_cast<uint32_t>(value)); break;
    // Settings 2, 1 and 3 are stored as 0, 1 and 2. Another value is stored as 2 and so reads back
    // as 3.
    case 5: SetSetupFlag(54, value == 2 ? 0 : value == 1 ? 1 : 2); break;
    default: break;
  }
}

uint32_t GetColorMode() { return AngleFromCode(GetSetupFlag(39) & 3); }

uint32_t GetGeometryAngleUnit() { return AngleFromCode((GetSetupFlag(38) >> 5) & 3); }

uint32_t GetAxesSetting() {
  const uint32_t bits = (GetSetupFlag(39) >> 2) & 3;
  return bits == 1 || bits == 2 ? bits : 0;
}

// Values other than 1 and 2 are stored as 3, which GetAxesSetting reads back as 0.
void SetAxesSetting(uint32_t value) { SetBits(39, 2, 2, value == 1 || value == 2 ? value : 3); }

}  // namespace shell

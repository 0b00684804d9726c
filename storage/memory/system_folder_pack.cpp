/*
 * Turns the items of one folder into a single byte image stored as an item, and rebuilds the
 * folder from it. Packing collects everything in a local vector and stores it last, because a
 * store moves main memory and with it the records being read. Unpacking copies the image out,
 * parses it completely, and only then clears the folder and stores the items one by one.
 */
#include "storage/memory/system_folder_pack.h"

#include <cstring>
#include <vector>

#include "storage/hooks/setup_services.h"
#include "storage/hooks/shell_item_services.h"
#include "storage/memory/main_memory.h"
#include "storage/memory/main_memory_internal.h"

using namespace mcs_detail;

namespace {

constexpr uint32_t kHeader = 16;  // name, type, flags, two zero bytes, size

// Rounds up to a multiple of 4: 5 gives 8, and 8 stays 8.
uint32_t Padded(uint32_t size) { return (size + 3u) & ~3u; }

// Values are copied bytewise here and in Get32, so no alignment of the buffer is assumed.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  const size_t at = out.size();
  out.resize(at + 4);
  std::memcpy(out.data() + at, &v, 4);
}

uint32_t Get32(const uint8_t* p) {
  uint32_t v = 0;
  std::memcpy(&v, p, 4);
  return v;
}

// One parsed entry. data points into the image given to Parse, so that vector must outlive the
// items and stay unchanged.
struct PackedItem {
  char name[9];
  uint8_t type;
  uint8_t flags;
  uint32_t size;
  const uint8_t* data;
};

// Reads the packed form whole; false when anything lies outside it.
bool Parse(const std::vector<uint8_t>& image, std::vector<PackedItem>& items) {
  if (image.size() < 4) return false;
  const uint32_t count = Get32(image.data());
  if (count > 0xFFFF) return false;
  size_t at = 4;
  for (uint32_t i = 0; i < count; ++i) {
    // at never passes image.size(), so this unsigned subtraction cannot wrap; comparing the
    // remainder also avoids an overflowing at + size.
    if (image.size() - at < kHeader) return false;
    // The zero fill leaves a NUL behind an 8-byte name, which needs no terminator of its own in
    // the image.
    PackedItem item{};
    std::memcpy(item.name, image.data() + at, kMcsNameSize);
    item.type = image[at + 8];
    item.flags = image[at + 9];
    item.size = Get32(image.data() + at + 12);
    at += kHeader;
    if (item.name[0] == 0 || item.size == 0 || item.size % 4 != 0 || image.size() - at < item.size) return false;
    item.data = image.data() + at;
    at += item.size;
    items.push_back(item);
  }
  return true;
}

}  // namespace

int32_t McsPackSystemFolder(const char* folder, const char* name) {
  uint32_t index = 0;
  if (int32_t code = FindFolder("system", &index)) return code;
  const McsBlock& b = Current();
  const uint8_t* records = Ptr(b, EntryRecords(b, index));
  const uint16_t count = EntryCount(b, index);
  std::vector<uint8_t> out;
  Put32(out, count);
  for (uint32_t i = 0; i < count; ++i) {
    const uint8_t* r = records + i * kMcsRecordSize;
    const uint32_t size = McsLoad32(r + McsItemRecord::kDataSize);
    // The stored data offset counts from the start of the folder's record table, not from the
    // single record.
    const uint8_t* data = records + McsLoad32(r + McsItemRecord::kDataOffset);
    // The position is kept as an offset, since growing the vector may move its bytes.
    const size_t at = out.size();
    out.resize(at + kHeader, 0);
    std::memcpy(out.data() + at, r + McsItemRecord::kName, kMcsNameSize);
    out[at + 8] = r[McsItemRecord::kType];
    out[at + 9] = r[McsItemRecord::kFlags];
    std::memcpy(out.data() + at + 12, &size, 4);
    out.insert(out.end(), data, data + size);
    out.resize(at + kHeader + Padded(size), 0);
  }
  const int32_t code = McsStoreItem(folder, name, kPackedSystemType, static_cast<uint32_t>(out.size()), out.data());
  // The store's codes 80 and 81 become the one no-room code; others pass unchanged.
  return code == 80 || code == 81 ? kPackNoRoom : code;
}

int32_t McsUnpackSystemFolder(const char* folder, const char* name) {
  uint8_t type = 0;
  uint8_t* data = nullptr;
  uint32_t size = 0;
  if (int32_t code = McsFindItem(folder, name, &type, nullptr, &data, &size)) return code;
  if (type != kPackedSystemType) return kPackBadImage;
  // A copy: storing items moves main memory.
  const std::vector<uint8_t> image(data, data + size);
  std::vector<PackedItem> items;
  if (!Parse(image, items)) return kPackBadImage;
  // From here on the old contents are gone, so every check of the image has to come before this
  // call.
  if (int32_t code = ClearFolder("system")) return code;
  for (const PackedItem& item : items) {
    const int32_t code = McsStoreItem("system", item.name, item.type, item.size, item.data);
    if (code == 80 || code == 81) return kPackNoRoom;
    if (code != kMcsOk) return code;
    // Flags are set by name, so the item must have been stored first.
    McsSetItemFlags("system", item.name, item.flags);
  }
  // Reached only when all items are back; the setup bytes are then reloaded from the new contents.
  LoadSetupFlags();
  return kMcsOk;
}

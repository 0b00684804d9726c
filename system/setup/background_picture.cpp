/*
 * Keeps the choice of background picture in a two-element list and two setup bytes. Choosing
 * builds the list in a work folder, moves it into place and then sets the bytes; hiding clears
 * just the shown byte, so the name survives. ListPictureItems walks the folder table to offer the
 * pictures that can be chosen.
 */
#include "system/setup/background_picture.h"

#include <cstring>

#include "storage/memory/element_variables.h"
#include "storage/memory/item_services.h"
#include "storage/memory/main_memory.h"
#include "system/setup_flags.h"

namespace shell {

namespace {

constexpr const char* kPictureList = "StupPict";
constexpr const char* kPictureListFolder = "system";
constexpr uint32_t kNameBytes = 12;
constexpr uint8_t kPictureItemType = 77;
constexpr uint32_t kShownByte = 19, kChosenByte = 20;

bool ReadName(uint32_t element, std::string* out) {
  // The extra zero byte ends the string even when the element fills all 12 bytes.
  char bytes[kNameBytes + 1] = {};
  uint8_t type = 0;
  if (McsReadListElement(kPictureListFolder, kPictureList, kNameBytes, element, &type, bytes) != 0 ||
      type != kElementString || bytes[0] == 0)
    return false;
  *out = bytes;
  return true;
}

// Folders that hold the system's own records and work items.
bool IsSystemFolder(const char* name) {
  return std::strcmp(name, "system") == 0 || name[0] == '@';
}

}  // namespace

bool ReadBackgroundPicture(PictureItemName* picture) {
  PictureItemName read;
  // Both parts are read into a local first, so the caller's value is unchanged when either fails.
  if (!ReadName(0, &read.folder) || !ReadName(1, &read.name)) return false;
  *picture = read;
  return true;
}

int32_t ChooseBackgroundPicture(const PictureItemName& picture) {
  // The limit of 8 bytes also guarantees that the copy into the 12-byte element below fits and
  // leaves zero padding.
  if (picture.folder.empty() || picture.name.empty() || picture.folder.size() > 8 || picture.name.size() > 8)
    return kMcsBadName;
  // The new list is made aside, so that a failed store keeps the old one.
  constexpr const char* kWork = "@APLWORK";
  // A list left in the work folder by an earlier call would be in the way of the new one.
  McsDeleteItem(kWork, kPictureList);
  int32_t code = McsCreateList(kWork, kPictureList, kNameBytes, 2, kElementString);
  const std::string* names[2] = {&picture.folder, &picture.name};
  // The loop stops at the first failing write, and its code carries through to the return.
  for (uint32_t i = 0; code == 0 && i < 2; ++i) {
    char bytes[kNameBytes] = {};
    std::memcpy(bytes, names[i]->data(), names[i]->size());
    code = McsWriteListElement(kWork, kPictureList, kNameBytes, i, kElementString, bytes);
  }
  if (code == 0) {
    // The old list is unlocked and removed only after both names were written, to free its place
    // for the move.
    McsUnlockItem(kPictureListFolder, kPictureList);
    McsDeleteItem(kPictureListFolder, kPictureList);
    code = McsMoveItem(kWork, kPictureList, kPictureListFolder, kPictureList);
  }
  McsDeleteItem(kWork, kPictureList);
  if (code != 0) return code;
  // The bytes change only once the list is in place, so a failed store does not switch the picture
  // on.
  SetSetupFlag(kShownByte, 1);
  SetSetupFlag(kChosenByte, 1);
  return 0;
}

void HideBackgroundPicture() { SetSetupFlag(kShownByte, 0); }

bool BackgroundPictureShown() { return GetSetupFlag(kShownByte) == 1 && GetSetupFlag(kChosenByte) == 1; }

std::vector<PictureItemName> ListPictureItems() {
  std::vector<PictureItemName> pictures;
  // The static buffer is shared by all calls and refilled for each folder, so a name must be
  // copied out before the next listing.
  static char names[kMaxListedItems][9];
  for (uint32_t index = 1; index <= kMcsFolderCount; ++index) {
    uint8_t* entry = nullptr;
    if (McsGetFolderEntry(static_cast<uint8_t>(index), &entry) != kMcsOk || entry == nullptr || entry[0] == 0) continue;
    // A folder name may fill all 8 bytes of its entry without a NUL; the ninth zero byte ends it.
    char folder[9] = {};
    std::memcpy(folder, entry + McsFolderEntry::kName, 8);
    if (IsSystemFolder(folder)) continue;
    const uint32_t count = McsListAllItems(folder, names, kMaxListedItems);
    for (uint32_t i = 0; i < count; ++i) {
      uint8_t type = 0;
      if (McsFindItem(folder, names[i], &type, nullptr, nullptr, nullptr) == kMcsOk && type == kPictureItemType)
        pictures.push_back({folder, names[i]});
    }
  }
  return pictures;
}

}  // namespace shell

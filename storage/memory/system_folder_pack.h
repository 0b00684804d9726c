// Packing the settings folder "system" into one item (type 83) and back, as
// the shell does around the notebook application's private memory state.
// The shell installs these as the PackSystemFolder and UnpackSystemFolder
// hooks of storage/hooks/state_record_services.h.
//
// The packed form: a 32-bit item count, then per item its 8-byte name, type
// byte, flags byte, two zero bytes, 32-bit size and data (padded to 4 bytes),
// all in native order.
#pragma once

#include <cstdint>

constexpr uint8_t kPackedSystemType = 83;
constexpr int32_t kPackNoRoom = 95;
constexpr int32_t kPackBadImage = 255;

// Stores "system" as one item of the folder; 0 or the store's code (95 when
// main memory has no room for it).
int32_t McsPackSystemFolder(const char* folder, const char* name);
// Rebuilds "system" from such an item and reloads the setup bytes: 0, the
// look-up's code, 255 for an item that is no packed folder (checked whole
// before "system" is touched), 95 when the items do not fit.
int32_t McsUnpackSystemFolder(const char* folder, const char* name);
// The shell's name for unpacking an older raw image.
inline int32_t McsRestoreRawSystemFolder(const char* folder, const char* name) {
  return McsUnpackSystemFolder(folder, name);
}

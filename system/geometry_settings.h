// The setup services the geometry reads: its packed settings, its default
// number format (the code in bits 0-4 of setup byte 38, else the
// calculator's own), the code-to-format map, and saving, restoring and
// writing bytes of the live setup cache around a formatting that needs
// other settings for a moment (the stored records are not touched).
#pragma once

#include <cstdint>

namespace shell {

// The bytes the save and restore carry (the first records' 52).
constexpr uint32_t kDisplaySettingsBytes = 52;

struct DisplaySettingsRecord {
  uint8_t bytes[kDisplaySettingsBytes] = {};
};

// Field 1: setup byte 53 + 1 (the measurement unit plus one); field 2: the
// measurement angle-unit code (bits 5-6 of byte 38); others as the colour
// settings give them.
int32_t GetGeometrySetting(int32_t field);
// Below 1: (3, 1); 1 and 2: (0, code); 3-12: (1, code - 3); from 13: (2, code - 13).
void NumberFormatFromCode(int32_t code, int32_t* kind, int32_t* digits);
// The geometry's number format: its code when not 0, else setup bytes 0 and 1.
void GeometryDefaultNumberFormat(int32_t* kind, int32_t* digits);

void DisplaySettingsSave(DisplaySettingsRecord* out);
void DisplaySettingsRestore(const DisplaySettingsRecord& record);
// One byte of the live cache (nothing beyond the cache).
void SetSetupByte(int32_t index, uint8_t value);

}  // namespace shell

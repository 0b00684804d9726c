/*
 * Gives the geometry its number format and lets it change the live setup bytes for a while and put
 * them back.
 */
#include "system/geometry_settings.h"

#include <cstring>

#include "system/setup_flags.h"

namespace shell {

int32_t GetGeometrySetting(int32_t field) { return GetColorSetting(field); }

// Each range restarts its digits at 0 or 1: 12 gives (1, 9), 13 gives (2, 0).
void NumberFormatFromCode(int32_t code, int32_t* kind, int32_t* digits) {
  if (code < 1) {
    *kind = 3;
    *digits = 1;
  } else if (code <= 2) {
    *kind = 0;
    *digits = code;
  } else if (code <= 12) {
    *kind = 1;
    *digits = code - 3;
  } else {
    *kind = 2;
    *digits = code - 13;
  }
}

void GeometryDefaultNumberFormat(int32_t* kind, int32_t* digits) {
  const int32_t code = GetSetupFlag(38) & 0x1F;
  // Code 0 means no format of its own, so the map's "below 1" case isn't reached from here.
  if (code != 0) {
    NumberFormatFromCode(code, kind, digits);
    return;
  }
  *kind = GetSetupFlag(0);
  *digits = GetSetupFlag(1);
}

void DisplaySettingsSave(DisplaySettingsRecord* out) {
  std::memcpy(out->bytes, GetLiveSetupFlags(), kDisplaySettingsBytes);
}

void DisplaySettingsRestore(const DisplaySettingsRecord& record) {
  // Brings back bytes 0 to 51; a change made through SetSetupByte at 52 or above stays.
  std::memcpy(GetLiveSetupFlags(), record.bytes, kDisplaySettingsBytes);
}

void SetSetupByte(int32_t index, uint8_t value) {
  if (index < 0 || static_cast<uint32_t>(index) >= kSetupByteCount) return;
  GetLiveSetupFlags()[index] = value;
}

}  // namespace shell

#include "statistics/commands/app_services.h"

#include "storage/memory/element_variables.h"
#include "storage/objects/calc_text.h"

uint16_t StatListIsWriteProtected(const char* folder, const char* name) {
  if (folder == nullptr || name == nullptr) return 0;
  if (TextCompare(folder, "system") == 0) {
    const auto* n = reinterpret_cast<const uint8_t*>(name);
    bool systemList = n[0] == 0xE4 && n[1] >= 0x5D && n[1] <= 0x62 && n[2] == 0;
    return systemList ? 0 : 1;
  }
  return McsIsItemLocked(folder, name) == 1 ? 1 : 0;
}

#include "storage/flash/view_window_flags.h"

#include "storage/memory/main_memory.h"

namespace {

uint8_t ReadFlag(uint32_t offset) {
  uint8_t value = 0;
  if (McsReadItemData("system", "ViewWindow", offset, 1, &value) != 0) return 0;
  return value;
}

void WriteFlag(uint32_t offset, uint8_t value) { McsWriteItemData("system", "ViewWindow", offset, 1, &value); }

}  // namespace

uint8_t IsViewWindowXLog() { return ReadFlag(1); }
uint8_t IsViewWindowYLog() { return ReadFlag(2); }
void SetViewWindowXLog(uint8_t value) { WriteFlag(1, value); }
void SetViewWindowYLog(uint8_t value) { WriteFlag(2, value); }

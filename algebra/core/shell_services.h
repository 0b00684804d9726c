// What the kernel asks of the calculator system shell: message texts in the
// current language and the setup bytes. The shell installs its services when
// the program starts; until then (and in tests) a default keeps 55 setup
// bytes in memory and answers from the message tables.
#pragma once

#include <cstdint>

struct CasShellServices {
  const char* (*messageText)(uint32_t id);            // nullptr when absent
  uint8_t (*getSetupFlag)(uint32_t index);
  uint32_t (*setSetupFlag)(uint32_t index, uint8_t value);  // 1 when unchanged
};

// Installs the shell's services (nullptr restores the default).
void CasSetShellServices(const CasShellServices* services);

const char* CasShellMessageText(uint32_t id);
uint8_t CasShellGetSetupFlag(uint32_t index);
uint32_t CasShellSetSetupFlag(uint32_t index, uint8_t value);

// The default service's setup bytes, back to their start (all 0 except byte
// 1, the Normal variant, 1, and byte 3, the complex mode, 1 Real).
void CasResetDefaultSetupFlags();

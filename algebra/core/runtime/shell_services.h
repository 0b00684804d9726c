// What the kernel asks of the calculator system shell: message texts in the
// current language, the setup bytes and the decimal values of system
// variables (folder "system"). The shell installs its services when the
// program starts (system/install_shell.h); until then (and in tests) a
// default keeps 55 setup bytes and a few system values in memory and answers
// from the message tables.
#pragma once

#include <cstdint>

// The setup bytes the kernel knows (indexes 0 to 54).
inline constexpr uint32_t kCasSetupBytes = 55;

struct CasShellServices {
  const char* (*messageText)(uint32_t id);            // nullptr when absent
  uint8_t (*getSetupFlag)(uint32_t index);
  uint32_t (*setSetupFlag)(uint32_t index, uint8_t value);  // 1 when unchanged
  // 0 on success: the first decimal of the system variable's record.
  uint32_t (*readSystemValue)(const char* name, uint8_t out[12]);
  // 0 on success; creates the record when it does not exist.
  uint32_t (*writeSystemValue)(const char* name, const uint8_t value[12]);
};

// Installs the shell's services (nullptr restores the default).
void CasSetShellServices(const CasShellServices* services);

const char* CasShellMessageText(uint32_t id);
uint8_t CasShellGetSetupFlag(uint32_t index);
uint32_t CasShellSetSetupFlag(uint32_t index, uint8_t value);
uint32_t CasShellReadSystemValue(const char* name, uint8_t out[12]);
uint32_t CasShellWriteSystemValue(const char* name, const uint8_t value[12]);

// The default service's setup bytes, back to their start (all 0 except byte
// 1, the Normal variant, 1, and byte 3, the complex mode, 1 Real).
void CasResetDefaultSetupFlags();
// Forgets the default service's system values.
void CasResetDefaultSystemValues();

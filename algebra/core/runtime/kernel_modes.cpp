/*
 * Reads and writes the calculator modes straight through the shell's setup store and caches
 * nothing, so a change made there shows at the next call.
 */
#include "algebra/core/runtime/kernel_modes.h"

#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/shell_services.h"

namespace {
constexpr uint32_t kComplexFlag = 3;
constexpr uint32_t kDecimalFlag = 4;
constexpr uint32_t kAssistantFlag = 5;
}  // namespace

uint32_t CasSetDecimalMode(int mode) { return CasShellSetSetupFlag(kDecimalFlag, static_cast<uint8_t>(mode)); }
int CasGetDecimalMode() { return CasShellGetSetupFlag(kDecimalFlag); }

void CasSetComplexMode(int mode) { CasShellSetSetupFlag(kComplexFlag, static_cast<uint8_t>(mode)); }
int CasGetComplexMode() { return CasShellGetSetupFlag(kComplexFlag); }

uint32_t CasSetAssistantMode(int mode) {
  if (CasAssistantAvailable() == 0) return 1;
  return CasShellSetSetupFlag(kAssistantFlag, static_cast<uint8_t>(mode));
}

int CasGetAssistantMode() { return CasAssistantAvailable() != 0 ? CasShellGetSetupFlag(kAssistantFlag) : 0; }

// Can disagree with CasGetAssistantMode: with flag 5 at 1 and Assistant unavailable, that one
// answers 0 while this answers false.
bool CasIsAlgebraMode() { return CasShellGetSetupFlag(kAssistantFlag) == 0; }

CasAssistantModeOff::CasAssistantModeOff() : saved_(CasGetAssistantMode()) {
  if (saved_ != 0) CasSetAssistantMode(0);
}
// A saved 0 means nothing was switched off, so nothing is written back.
CasAssistantModeOff::~CasAssistantModeOff() {
  if (saved_ != 0) CasSetAssistantMode(saved_);
}

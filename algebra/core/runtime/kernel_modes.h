// The calculator modes the kernel reads from the system shell's setup store:
// setup flag 3 (1 Real, 2 Complex), 4 (0 Standard, 1 Decimal) and 5 (0
// Algebra, non-zero Assistant). The angle unit (flag 2) is CasGetAngleUnit.
#pragma once

#include <cstdint>

uint32_t CasSetDecimalMode(int mode);  // the setup store's answer
int CasGetDecimalMode();
void CasSetComplexMode(int mode);
int CasGetComplexMode();
// 1 without writing anything while Assistant mode is not available; else
// the setup store's answer for writing flag 5.
uint32_t CasSetAssistantMode(int mode);
// Setup flag 5 while Assistant mode is available, else 0.
int CasGetAssistantMode();
// Setup flag 5 is 0, whatever the availability.
bool CasIsAlgebraMode();
// The model flag that says symbolic algebra is not available (it selects the
// reduced keyword-suffix kinds); this calculator has symbolic algebra.
inline bool CasIsSymbolicDisabled() { return false; }

// Assistant mode switched off for a scope and put back when the scope ends,
// also when an error unwinds through it.
class CasAssistantModeOff {
 public:
  CasAssistantModeOff();
  ~CasAssistantModeOff();
  CasAssistantModeOff(const CasAssistantModeOff&) = delete;
  CasAssistantModeOff& operator=(const CasAssistantModeOff&) = delete;

 private:
  int saved_;
};

#include "algebra/core/shell_services.h"

#include <cstring>

#include "algebra/core/error_text.h"

namespace {

constexpr uint32_t kSetupBytes = 55;
uint8_t g_setup[kSetupBytes];

void StartSetup() {
  std::memset(g_setup, 0, sizeof g_setup);
  g_setup[1] = 1;
  g_setup[3] = 1;
}

uint8_t DefaultGet(uint32_t index) {
  static bool started = (StartSetup(), true);
  (void)started;
  return index < kSetupBytes ? g_setup[index] : 0;
}

uint32_t DefaultSet(uint32_t index, uint8_t value) {
  DefaultGet(0);
  if (index >= kSetupBytes || g_setup[index] == value) return 1;
  g_setup[index] = value;
  return 0;
}

// Stand-in for the shell's message tables: the English texts of the kernel's
// own messages, until the message tables of main memory are wired in.
const char* DefaultMessageText(uint32_t id) { return CasEnglishMessageText(id); }

const CasShellServices kDefault{DefaultMessageText, DefaultGet, DefaultSet};
const CasShellServices* g_services = &kDefault;

}  // namespace

void CasSetShellServices(const CasShellServices* services) { g_services = services != nullptr ? services : &kDefault; }

const char* CasShellMessageText(uint32_t id) { return g_services->messageText(id); }
uint8_t CasShellGetSetupFlag(uint32_t index) { return g_services->getSetupFlag(index); }
uint32_t CasShellSetSetupFlag(uint32_t index, uint8_t value) { return g_services->setSetupFlag(index, value); }

void CasResetDefaultSetupFlags() {
  DefaultGet(0);
  StartSetup();
}

/*
 * Forwards requests for message texts and setup bytes to the installed table of functions, or to
 * in-memory defaults when none is installed. The default bytes are started lazily by DefaultGet,
 * which the default setter and the reset also call first.
 */
#include "algebra/core/shell_services.h"

#include <cstring>

#include "storage/message_tables.h"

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
  // Answers 1 when nothing was stored, whether the value was equal or the index is 55 or more.
  if (index >= kSetupBytes || g_setup[index] == value) return 1;
  g_setup[index] = value;
  return 0;
}

// The message tables in the current message language.
const char* DefaultMessageText(uint32_t id) {
  // Stays null if the lookup writes no text.
  const char* text = nullptr;
  LookUpMessage(static_cast<int32_t>(id), &text, 1);
  return text;
}

const CasShellServices kDefault{DefaultMessageText, DefaultGet, DefaultSet};
const CasShellServices* g_services = &kDefault;

}  // namespace

// Only the pointer is stored, so the caller's table must stay alive while installed.
void CasSetShellServices(const CasShellServices* services) { g_services = services != nullptr ? services : &kDefault; }

const char* CasShellMessageText(uint32_t id) { return g_services->messageText(id); }
uint8_t CasShellGetSetupFlag(uint32_t index) { return g_services->getSetupFlag(index); }
uint32_t CasShellSetSetupFlag(uint32_t index, uint8_t value) { return g_services->setSetupFlag(index, value); }

void CasResetDefaultSetupFlags() {
  DefaultGet(0);
  StartSetup();
}

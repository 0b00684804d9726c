/*
 * Passes the kernel's requests for message texts, setup bytes and system values through a
 * replaceable table of functions. Until another table is installed, g_services points at kDefault,
 * whose functions work on the arrays in this file. Those arrays keep their contents while other
 * services are installed, and the two reset functions at the end act on them alone, whichever
 * table is active.
 */
#include "algebra/core/runtime/shell_services.h"

#include <cstring>

#include "storage/messages/message_tables.h"

namespace {

constexpr uint32_t kSetupBytes = kCasSetupBytes;
uint8_t g_setup[kSetupBytes];

void StartSetup() {
  std::memset(g_setup, 0, sizeof g_setup);
  g_setup[1] = 1;
  g_setup[3] = 1;
}

uint8_t DefaultGet(uint32_t index) {
  // The static's initialiser runs StartSetup once, on the first call, so later reads keep what was
  // set.
  static bool started = (StartSetup(), true);
  (void)started;
  return index < kSetupBytes ? g_setup[index] : 0;
}

uint32_t DefaultSet(uint32_t index, uint8_t value) {
  // Forces the one-time start before writing; otherwise the first later read would run it and wipe
  // the new value.
  DefaultGet(0);
  // An index out of range answers 1 just like an unchanged value. From the start state, setting
  // byte 3 to 1 answers 1, while setting it to 0 stores and answers 0.
  if (index >= kSetupBytes || g_setup[index] == value) return 1;
  g_setup[index] = value;
  return 0;
}

// The message tables in the current message language.
const char* DefaultMessageText(uint32_t id) {
  const char* text = nullptr;
  LookUpMessage(static_cast<int32_t>(id), &text, 1);
  return text;
}

// System values: a small table of names (8 bytes count) and 12-byte values.
struct SystemValue {
  char name[8];
  uint8_t value[12];
};
constexpr uint32_t kSystemValues = 32;
SystemValue g_systemValues[kSystemValues];
uint32_t g_systemValueCount = 0;

// The first 8 bytes of a name, NUL padded.
void NameKey(const char* name, char key[8]) {
  // A name of 8 or more bytes leaves no NUL in the key, so keys are compared with memcmp, not as
  // strings. Names alike in their first 8 bytes share one entry: "listMatrix1" and "listMatrix2"
  // both give "listMatr".
  std::memset(key, 0, 8);
  for (int i = 0; i < 8 && name[i] != '\0'; ++i) key[i] = name[i];
}

SystemValue* FindSystemValue(const char* name) {
  char key[8];
  NameKey(name, key);
  for (uint32_t i = 0; i < g_systemValueCount; ++i)
    if (std::memcmp(g_systemValues[i].name, key, sizeof key) == 0) return &g_systemValues[i];
  return nullptr;
}

constexpr uint32_t kItemNotFound = 48;
constexpr uint32_t kNoRoom = 80;

uint32_t DefaultReadSystemValue(const char* name, uint8_t out[12]) {
  const SystemValue* v = FindSystemValue(name);
  if (v == nullptr) return kItemNotFound;
  std::memcpy(out, v->value, 12);
  return 0;
}

uint32_t DefaultWriteSystemValue(const char* name, const uint8_t value[12]) {
  SystemValue* v = FindSystemValue(name);
  if (v == nullptr) {
    // Only a new name can be refused for room; overwriting a known one still works when all 32
    // entries are taken.
    if (g_systemValueCount == kSystemValues) return kNoRoom;
    v = &g_systemValues[g_systemValueCount++];
    NameKey(name, v->name);
  }
  std::memcpy(v->value, value, 12);
  return 0;
}

const CasShellServices kDefault{DefaultMessageText, DefaultGet, DefaultSet, DefaultReadSystemValue,
                                DefaultWriteSystemValue};
// Never null, so the forwarding functions call through it unchecked. The table is kept by pointer,
// not copied, and must outlive its use.
const CasShellServices* g_services = &kDefault;

}  // namespace

void CasSetShellServices(const CasShellServices* services) { g_services = services != nullptr ? services : &kDefault; }

const char* CasShellMessageText(uint32_t id) { return g_services->messageText(id); }
uint8_t CasShellGetSetupFlag(uint32_t index) { return g_services->getSetupFlag(index); }
uint32_t CasShellSetSetupFlag(uint32_t index, uint8_t value) { return g_services->setSetupFlag(index, value); }
uint32_t CasShellReadSystemValue(const char* name, uint8_t out[12]) { return g_services->readSystemValue(name, out); }
uint32_t CasShellWriteSystemValue(const char* name, const uint8_t value[12]) {
  return g_services->writeSystemValue(name, value);
}

void CasResetDefaultSetupFlags() {
  DefaultGet(0);
  StartSetup();
}

// Old entries stay in the array, but searches stop at the count and new names overwrite them.
void CasResetDefaultSystemValues() { g_systemValueCount = 0; }

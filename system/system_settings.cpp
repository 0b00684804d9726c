#include "system/system_settings.h"

#include <cstring>

#include "algebra/core/input/keyword_table.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/core/kit_globals.h"
#include "storage/memory/main_memory.h"
#include "storage/messages/message_tables.h"
#include "system/setup_flags.h"

namespace shell {

namespace {

constexpr uint8_t kNumberType = 1;
uint8_t g_shiftLatch = 0;
uint32_t g_language = 1;
bool g_imaginaryRead = false;
uint32_t g_imaginary = 0;

// A 32-bit word from the first bytes of an item of "@REV3" (the item's
// first byte when it is shorter); fallback when absent.
uint32_t Rev3Word(const char* name, uint32_t fallback) {
  uint8_t* data = nullptr;
  uint32_t size = 0;
  if (McsFindItem("@REV3", name, nullptr, nullptr, &data, &size) != 0 || size == 0) return fallback;
  if (size < 4) return data[0];
  uint32_t word = 0;
  std::memcpy(&word, data, 4);
  return word;
}

// A system variable is stored under its two-byte token: its keyword
// ("xmin", "t\xed" "nStep") names the same item.
const char* StoredSystemName(const char* name, char stored[16]) {
  return NormalizeVarName(name, stored) ? stored : name;
}

// Message-table codes of the language settings 0-4.
constexpr int32_t kMessageLanguage[5] = {3, 1, 5, 2, 4};

}  // namespace

uint32_t ReadSystemValue(const char* name, uint8_t out[12]) {
  char stored[16] = {};
  name = StoredSystemName(name, stored);
  return static_cast<uint32_t>(McsReadItemData("system", name, 0, 12, out));
}

uint32_t WriteSystemValue(const char* name, const uint8_t value[12]) {
  char stored[16] = {};
  name = StoredSystemName(name, stored);
  uint8_t* data = nullptr;
  uint32_t size = 0;
  if (McsFindItem("system", name, nullptr, nullptr, &data, &size) == 0 && size >= 12)
    return static_cast<uint32_t>(McsWriteItemData("system", name, 0, 12, value));
  return static_cast<uint32_t>(McsStoreItem("system", name, kNumberType, 12, value));
}

uint32_t GetFontSetSetting() {
  const uint32_t value = Rev3Word("fontset", 0);
  return value <= 2 ? value : 0;
}

uint32_t GetImaginaryUnitSetting() {
  if (!g_imaginaryRead) {
    g_imaginary = Rev3Word("imgchar", 0);
    g_imaginaryRead = true;
  }
  return g_imaginary;
}

void ForgetImaginaryUnitSetting() { g_imaginaryRead = false; }

uint32_t GetSoftKeyboardLayout() { return Rev3Word("softkey", 1); }

bool SetSoftKeyboardLayout(uint32_t layout) {
  if (layout < 1 || layout > 4) return false;
  // A one-word record, of the setup records' type.
  return McsStoreItem("@REV3", "softkey", kSetupRecordType, 4, &layout) == 0;
}

uint8_t ShiftLatchState() { return g_shiftLatch; }

void SetShiftLatchState(uint8_t state) {
  if (state == g_shiftLatch) return;
  g_shiftLatch = state;
  if (PegScreen* screen = PegGetScreen()) screen->RedrawStatusArea();
}

uint32_t GetLanguageSetting() { return g_language; }

bool SetLanguageSetting(uint32_t language) {
  if (language > 4) return false;
  g_language = language;
  SetMessageLanguage(kMessageLanguage[language], 1);
  return true;
}

int32_t MessageLanguageOf(uint32_t language) { return language <= 4 ? kMessageLanguage[language] : 0; }

bool TestAndClearChangeFlag(uint32_t windowKind) {
  return McsTestAndClearChanged(static_cast<uint8_t>(windowKind + 55)) == 1;
}

}  // namespace shell

// The shell's other settings: system values (decimal records of "system"),
// the font set, the imaginary unit, the soft-keyboard layout, the Shift
// latch, the calculator language and the change flags of main memory.
#pragma once

#include <cstdint>

namespace shell {

// The first 12 bytes of the record of "system" (0, or the store's code). A
// system variable may be named by its token or by its keyword.
uint32_t ReadSystemValue(const char* name, uint8_t out[12]);
// Writes them, creating a number item (type 1, 12 bytes) when missing.
uint32_t WriteSystemValue(const char* name, const uint8_t value[12]);

// "fontset" of "@REV3" (0, 1 or 2; 0 when never stored).
uint32_t GetFontSetSetting();
// "imgchar" of "@REV3", read once and kept; 0 when absent.
uint32_t GetImaginaryUnitSetting();
// Forgets the kept "imgchar" (main memory was replaced).
void ForgetImaginaryUnitSetting();
// The first 32-bit word of "softkey" in "@REV3"; 1 (QWERTY) when missing.
uint32_t GetSoftKeyboardLayout();
// Stores the layout (1 QWERTY, 2 AZERTY, 3 QWERTZ, 4 alphabetical) as
// "softkey"; another value changes nothing and answers false.
bool SetSoftKeyboardLayout(uint32_t layout);

// The Shift latch (0 off, 3 on); setting a changed value redraws the status
// area.
uint8_t ShiftLatchState();
void SetShiftLatchState(uint8_t state);

// The language setting: 0 German, 1 English (the start), 2 Spanish, 3 French,
// 4 Finnish. Setting it selects the message table of that language; a value
// outside 0-4 changes nothing and answers false.
uint32_t GetLanguageSetting();
bool SetLanguageSetting(uint32_t language);
// The message-table code of a language setting (0 for none).
int32_t MessageLanguageOf(uint32_t language);

// Whether main memory changed since the last test for the window kind
// (bit kind + 55 of the change flags); clears the bit.
bool TestAndClearChangeFlag(uint32_t windowKind);

}  // namespace shell

// The readers through which the Program statistics commands take their
// arguments from the statement text: numbers (real and finite, some
// positions admitting an infinity), a number or a list name deciding the
// data mode, a size or frequency, the condition and tail texts and the
// On/Off switch. Each answers a calculator error code; a failed read leaves
// nothing behind.
#pragma once

#include <cstdint>

#include "statistics/commands/program_services.h"
#include "statistics/descriptive/list_routines.h"

// The temporary list a frequency value given as a list literal is stored in.
inline constexpr const char* kStatTempList = "stmp";

// The number-argument rule: one real finite number in slot->re.
uint16_t StatReadNumberArgument(const char** cursor, ProgArgSlot* slot, uint8_t* work, uint8_t* type,
                                uint8_t* flags);
// Positions 1..n, each a real finite number; one more argument gives 8.
uint16_t StatReadNumbers(const char** cursor, uint16_t n, ProgArgSlot* slots, uint8_t* types);
// As StatReadNumbers (at most 5 positions); with hasList, the positions in
// infinities (ended by -1) admit +-infinity; too many arguments give 45.
uint16_t StatReadNumbersInf(const char** cursor, ProgArgSlot* slots, uint8_t* work, uint16_t n, uint8_t hasList,
                            const int32_t* infinities);
// The same, with *count the index of the last position read.
uint16_t StatReadNumbersCounted(const char** cursor, ProgArgSlot* slots, uint8_t* work, uint16_t n,
                                uint8_t hasList, const int32_t* infinities, int32_t* count);

// Mode 1: a list name (type 10, name filled) or a number (type 1); mode 2:
// a list name only.
uint16_t StatReadNumberOrList(const char** cursor, ProgArgSlot* slot, uint8_t* work, uint8_t* type,
                              uint8_t* flags, uint16_t mode, ProgNameBuffer* name, uint8_t allowInfinity);
// Number mode (dataMode 0): a number; list mode (1): the number 1 or a list
// name, *isList 1 with *ref naming the list.
uint16_t StatReadSizeOrFrequency(const char** cursor, ProgArgSlot* slot, StatListRef* ref, uint8_t* flags,
                                 uint8_t* isList, uint8_t dataMode, ProgNameBuffer* name);
// A frequency given as a value: the number 1 (any real when allowList is
// 0), or a list value stored as temp.
uint16_t StatReadFrequencyValue(const char** cursor, ProgArgSlot* slot, uint8_t* work, StatListRef temp,
                                uint8_t* flags, uint8_t* isList, uint8_t allowList);
// A frequency list value copied to the temporary list is moved to the
// frequency's work list (so that a second one does not overwrite it); other
// references stay.
uint16_t StatKeepFrequencyCopy(StatListRef* frequencies, StatListRef work);
uint16_t StatPrepareFrequencyList(StatListRef* frequencies, StatListRef work, uint8_t isList);
// The item type of folder\name (0 when absent); numbers and expressions
// that evaluate to a finite real give 1 with the value in slot->re.
uint8_t StatClassifyVariable(const char* folder, const char* name, ProgArgSlot* slot, uint16_t* code);

// -1 ">", 0 not-equal, 1 "<" (each in double quotes), else 2.
int32_t StatConditionCode(const char* text, uint32_t length);
// -1 "L"/"l", 0 "C"/"c", 1 "R"/"r" (in double quotes), else 2.
int32_t StatTailCode(const char* text, uint32_t length);
// No argument: Off; the keyword On 1, Off 0; anything else 2.
uint16_t StatReadOnOff(const char** cursor, uint8_t* flags, uint8_t* on);

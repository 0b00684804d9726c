// The names finCalc accepts for its kinds, variables and settings.
#pragma once

#include <cstdint>

struct CasNode;

// Lower-cases the ASCII letters of a string node's text in place.
void CasFinLowerCase(CasNode* string);
// Resolves a kind given by name (*kind == -1) and then a variable given by
// name (*var == -1) of a kind 0..13; an unknown name leaves -1. A kind
// name longer than its two (kinds 0-8) or three (9-13) letters still
// selects the kind but resolves no variable.
void CasFinLookupNames(const char* kindName, const char* varName, int* kind, int* var);
// How many variables a calculation kind has (0 for a kind without one).
int CasFinVariableCount(int kind);

// One setting of a settings list: the integer range and the keywords.
enum CasFinSetting : int {
  kCasFinDayBase,
  kCasFinPayment,
  kCasFinOddPeriod,
  kCasFinCompounding,
  kCasFinBondInterval,
  kCasFinProfitMode,
  kCasFinBreakEvenMode,
};
// Reads an element of a settings list: 0 with *value set, or the error
// (43 neither an integer nor a string, 16 out of range or an unknown
// keyword). A keyword stands for the integer the keyword table gives it.
uint16_t CasFinParseSetting(CasFinSetting setting, CasNode* element, int32_t* value);

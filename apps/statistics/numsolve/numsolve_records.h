// Folder apps/statistics/numsolve: the Numeric Solver application (index
// 12, window 217). This file: its records in folder "system" — the
// equation "SolveEq" (item type 5, a NUL-terminated text), the convergence
// criterion "SolveConv" and the bounds "SolveLwr" and "SolveUpr" (numbers)
// — and the work list "num_vlst" of "@APLWORK" with the equation's
// variable names.
#pragma once

#include <cstdint>
#include <string>

#include "numbers/engine/bcd_records.h"

inline constexpr const char* kNumSolveWorkFolder = "@APLWORK";
inline constexpr const char* kNumSolveVariableList = "num_vlst";
inline constexpr const char* kSolveEquationItem = "SolveEq";
inline constexpr const char* kSolveConvergenceItem = "SolveConv";
inline constexpr const char* kSolveLowerItem = "SolveLwr";
inline constexpr const char* kSolveUpperItem = "SolveUpr";
// The room of a tokenised equation or value text.
inline constexpr uint32_t kNumSolveTokenCapacity = 30720;

// The stored equation: at most the item's size is read; a text without a
// NUL inside the item, another item type or a missing item is empty.
std::string ReadSolveEquation();
// Stores the text as "SolveEq" (size: length + 1 rounded up to 4): 0 or the
// storage code.
int32_t StoreSolveEquation(const std::string& text);
void DeleteSolveEquation();

// A number record of "system"; false when it is missing or not a number.
bool ReadSolveNumber(const char* item, OBCD* value);
// 0 or the storage code.
int32_t StoreSolveNumber(const char* item, const OBCD& value);

// The default criterion 1E-10, and 1E-n.
OBCD DefaultConvergence();
OBCD ConvergenceOfExponent(int32_t n);
// n of a criterion 1E-n (1 to 13), 0 for any other value.
int32_t ExponentOfConvergence(const OBCD& criterion);

// Writes 9E999 as "SolveUpr", then -9E999 as "SolveLwr": 0, or after error
// box 4 the storage code of the failed store.
int32_t NumSolveResetBounds();

// The name at the 0-based index of "num_vlst" (its first 8 bytes): 0, or
// the storage code.
int32_t ReadVariableListName(uint32_t index, char name[9]);
// The variables "num_vlst" names (the list's element count): 0 or the code.
int32_t VariableListCount(uint16_t* count);
void DeleteVariableList();

// The folder variables are stored in (the current folder, "main" when none).
void NumSolveCurrentFolder(char folder[9]);

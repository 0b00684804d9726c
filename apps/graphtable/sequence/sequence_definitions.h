// Folder apps/graphtable/sequence: the Sequence application — its three
// sequences a, b and c with their definitions and start values in main
// memory, the recursion table's computation and the Σ sums over it, and the
// rewriting of Σ and rSolve shorthands in entry texts.
//
// This file: the names, storage, lookup and deletion of the definitions and
// start values (folder "system", named by two-byte system-variable tokens),
// their selected flags in the "Sequence" record, and the two rewrites of a
// definition text that the table and the editor apply.
#pragma once

#include <cstdint>
#include <string>

#include "numbers/engine/bcd_records.h"

namespace graphtable {

// Definition kinds (also the Type menu's command ids).
enum : uint16_t {
  kSeqKindNext0 = 3136,  // a(n+1), start a0
  kSeqKindNext1 = 3137,  // a(n+1), start a1
  kSeqKindTwo0 = 3138,   // a(n+2), start a0, a1
  kSeqKindTwo1 = 3139,   // a(n+2), start a1, a2
  kSeqKindExplicit = 3140,
};

inline constexpr uint8_t kSetupSequenceKind = 30;  // kind = 3136 + value
inline constexpr uint8_t kSetupSigmaDisplay = 7;   // 1 On
inline constexpr uint8_t kSetupSequenceGraph = 26;
inline constexpr int32_t kSequenceCount = 3;
inline constexpr size_t kSequenceNameSize = 3;  // two token bytes and a NUL
inline constexpr size_t kSequenceShownLength = 500;

// System-variable tokens the application uses.
inline constexpr uint16_t kTokenSqStart = 0xE445, kTokenSqEnd = 0xE446, kTokenSqResult = 0xE447,
                          kTokenNSeq = 0xE448, kTokenStartValue = 0xE449;

bool IsSequenceKind(uint32_t kind);
// The current recursion kind (setup byte 30).
uint16_t CurrentRecursionKind();

// The three-byte item name: slot 0 the definition of the kind, slot 1 to 3
// the start value with subscript slot − 1. False (name empty) outside the
// ranges.
bool SequenceItemName(char name[kSequenceNameSize], uint32_t kind, int32_t sequence, int32_t slot);
// The name as the user reads it ("b", subscript n, "+", "1"; "a", subscript 0).
std::string SequenceLabelText(uint32_t kind, int32_t sequence, int32_t slot);

// The stored text of the definition (a pointer into main memory) and the
// selected flag of the kind; false (selected 0, text null) when it is
// missing, holds no NUL within its size, or for another kind.
bool FindSequenceFormula(int32_t sequence, const char** text, uint8_t* selected, uint32_t kind);
// Deletes the definition (a missing one is no error); with zeroStartValues
// the existing start values of the sequence become 0.
void DeleteSequenceFormula(int32_t sequence, uint32_t kind, bool zeroStartValues);
// Stores a typed definition in its canonical display text: 0, the
// tokeniser's code or the store's. An empty text deletes the definition.
int32_t StoreSequenceFormula(int32_t sequence, uint32_t kind, const char* text);
// Selected flag of the kind's definition (byte 1 to 3 of element sequence).
uint8_t SequenceSelected(int32_t sequence, uint32_t kind);
void SetSequenceSelected(int32_t sequence, uint32_t kind, uint8_t selected);
// Start value slot 1 to 3 (subscript slot − 1): 0, or 4 when it is missing
// (out is then 0); storing answers the store's code.
int32_t ReadSequenceStartValue(int32_t sequence, int32_t slot, OBCD* out);
int32_t StoreSequenceStartValue(int32_t sequence, int32_t slot, const OBCD& value);

// The table form of a definition: n as nSeq (n( as nSeq*(), the sequence
// names as the table's working terms, aE(n) as the explicit function called
// at nSeq.
std::string SequenceFormulaForTable(const char* formula);
// A multiplication dot between a word "n" and a following "(".
std::string SeparateNFromParenthesis(const char* text);

// The graph window's lookup of sequence function number (1 to 3) of the
// kind: 0 with *defined and *text (installed as its findSequenceFunction).
int32_t FindSequenceFunctionForGraph(int32_t number, uint8_t* defined, std::string* text, uint16_t kind);

// The application's part of resetting its data: the nine definitions go.
int32_t ResetSequenceData();
void InstallSequenceServices();

}  // namespace graphtable

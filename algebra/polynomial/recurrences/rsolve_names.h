// The sequence names of rSolve: the calculator's sequence system variables
// aₙ, aₙ₊₁, aₙ₊₂ and the initial values a₀, a₁, a₂ (and the same for b and
// c), variable nodes whose two-byte name is a system-variable token (0xE4
// then the low byte). rSolve reads a recurrence through them, works on the
// letter a (a and b for systems) and relabels the result back.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// The low bytes of the names, by letter (0 a, 1 b, 2 c).
inline constexpr uint8_t kSeqNamePrefix = 0xE4;
inline constexpr uint8_t kSeqTermLow[3][3] = {{0x36, 0x37, 0x38}, {0x3B, 0x3C, 0x3D}, {0x40, 0x41, 0x42}};
inline constexpr uint8_t kSeqInitialLow[3][3] = {{0x49, 0x4A, 0x4B}, {0x4C, 0x4D, 0x4E}, {0x4F, 0x50, 0x51}};

// The name sets of CasSeqIsName and CasSeqHasName.
enum CasSeqNameSet : uint32_t {
  kSeqSetAny = 0,          // every sequence name and n
  kSeqSetForeignA1 = 1,    // all but aₙ, aₙ₊₁, n
  kSeqSetForeignB1 = 2,    // all but bₙ, bₙ₊₁, n
  kSeqSetForeignC1 = 3,    // all but cₙ, cₙ₊₁, n
  kSeqSetAn = 4,           // aₙ
  kSeqSetAn1 = 5,          // aₙ₊₁
  kSeqSetAn2 = 6,          // aₙ₊₂
  kSeqSetIndex = 7,        // n
  kSeqSetForeignA2 = 8,    // all but aₙ, aₙ₊₁, aₙ₊₂, n
  kSeqSetForeignB2 = 9,    // all but bₙ, bₙ₊₁, bₙ₊₂, n
  kSeqSetForeignC2 = 10,   // all but cₙ, cₙ₊₁, cₙ₊₂, n
  kSeqSetNotSystem = 11,   // n, the initial names, cₙ, cₙ₊₁, aₙ₊₂, bₙ₊₂, cₙ₊₂
  kSeqSetBn = 12,          // bₙ
  kSeqSetBn1 = 13,         // bₙ₊₁
  kSeqSetA0 = 14,          // a₀
  kSeqSetA1 = 15,          // a₁
  kSeqSetA2 = 16,          // a₂
  kSeqSetB0 = 17,          // b₀
  kSeqSetB1 = 18,          // b₁
};

// The relabelling modes of CasSeqRelabel.
enum CasSeqRelabelMode : uint32_t {
  kSeqSwapAB = 1,
  kSeqSwapAC = 2,
  kSeqSwapBC = 3,
  kSeqAn1ToAn = 4,
  kSeqAn2ToAn = 5,
  kSeqAn2ToAn1 = 6,
};

// 1 when the two names are equal over their first 8 bytes (a NUL ends both).
int CasSeqNameEquals(const uint8_t* a, const uint8_t* b);
// 1 when name is an initial name (a₀ … c₂), with its letter (0 a, 1 b, 2 c)
// and index (0, 1, 2); the index 2 only with allowIndex2 set.
int CasSeqParseInitialName(uint32_t allowIndex2, const uint8_t* name, int* letter, int* index);
// 1 when node is a variable whose name belongs to the set (only read).
int CasSeqIsName(const CasNode* node, uint32_t set);
// 1 when some node of the tree is such a variable; operator nodes (opcode 5
// and up) are entered, leaves tested (only read).
int CasSeqHasName(const CasNode* tree, uint32_t set);
// Relabels the sequence names of the tree in *slot in place by the mode;
// only variables with a two-byte name are touched.
void CasSeqRelabel(CasNode** slot, uint32_t mode);

// New variable nodes: the term of the letter at n + shift (shift 0 to 2),
// the initial name of the letter at index 0 to 2, and the index n.
CasNode* CasSeqTerm(int letter, int shift);
CasNode* CasSeqInitial(int letter, int index);
CasNode* CasSeqIndex();

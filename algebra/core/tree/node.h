// Folder algebra/core/tree: the expression tree itself — nodes and argument
// cells, their constructors, copies and conversions, the constant nodes,
// result words, name comparison, the canonical term orders, predicates on
// values and trees, argument mapping and ordered sets. It calls the runtime
// folder and the kernel's number layer (algebra/numbers).
//
// The 16-byte expression node and the 8-byte argument cell of the algebra
// kernel, with the accessors every handler uses. Links are 32-bit arena
// references (cas_ref.h).
//
// Bytes 0..3: opcode, flags, argument count. Bytes 4..15 depend on the kind:
//   integer (1): bytes 4..7 the big integer it owns
//   real (2): the 12 bytes of an OBCD
//   variable (3): bytes 4..11 the name (NUL padded), byte 12 attributes
//   string (4): bytes 4..7 its text on the heap (0 for the empty text)
//   operators (5 and up): bytes 4..7 the first argument, 8..11 the chain of
//   further arguments.
#pragma once

#include <cstdint>
#include <cstring>

#include "algebra/core/runtime/cas_ref.h"
#include "algebra/core/tree/opcodes.h"
#include "numbers/engine/bcd_records.h"

struct BigInt;

struct CasNode {
  uint8_t opcode;
  uint8_t flags;
  uint16_t count;
  CasRef first;
  CasRef rest;
  uint32_t spare;
};
static_assert(sizeof(CasNode) == 16);

struct CasArgCell {
  CasRef item;
  CasRef next;
};
static_assert(sizeof(CasArgCell) == 8);

// Node flags.
inline constexpr uint8_t kCasFinal = 0x01;
inline constexpr uint8_t kCasReplaced = 0x02;
inline constexpr uint8_t kCasConstant = 0x04;
inline constexpr uint8_t kCasHold = 0x08;

// Variable attributes.
inline constexpr uint8_t kCasVarReal = 0x01;
inline constexpr uint8_t kCasVarPositive = 0x02;
inline constexpr uint8_t kCasVarNegative = 0x04;

inline CasNode* CasNodeAt(CasRef ref) { return static_cast<CasNode*>(CasPtr(ref)); }
inline CasArgCell* CasCellAt(CasRef ref) { return static_cast<CasArgCell*>(CasPtr(ref)); }

inline CasNode* CasFirstArg(const CasNode* n) { return CasNodeAt(n->first); }
inline CasArgCell* CasRestCells(const CasNode* n) { return CasCellAt(n->rest); }
inline CasNode* CasCellItem(const CasArgCell* c) { return CasNodeAt(c->item); }
inline CasArgCell* CasCellNext(const CasArgCell* c) { return CasCellAt(c->next); }
inline void CasSetFirstArg(CasNode* n, CasNode* arg) { n->first = CasRefOf(arg); }
inline void CasSetRestCells(CasNode* n, CasArgCell* cells) { n->rest = CasRefOf(cells); }

inline bool CasIsLeafOpcode(uint8_t opcode) { return opcode >= kOpInteger && opcode <= kOpString; }

inline BigInt* CasIntegerValue(const CasNode* n) { return static_cast<BigInt*>(CasPtr(n->first)); }
inline char* CasStringText(const CasNode* n) { return static_cast<char*>(CasPtr(n->first)); }

inline OBCD CasRealValue(const CasNode* n) {
  OBCD v;
  std::memcpy(v.b, reinterpret_cast<const uint8_t*>(n) + 4, 12);
  return v;
}
inline void CasSetRealValue(CasNode* n, const OBCD& v) { std::memcpy(reinterpret_cast<uint8_t*>(n) + 4, v.b, 12); }

inline uint8_t* CasVariableName(CasNode* n) { return reinterpret_cast<uint8_t*>(n) + 4; }
inline const uint8_t* CasVariableName(const CasNode* n) { return reinterpret_cast<const uint8_t*>(n) + 4; }
inline uint8_t& CasVariableAttributes(CasNode* n) { return reinterpret_cast<uint8_t*>(n)[12]; }
inline uint8_t CasVariableAttributes(const CasNode* n) { return reinterpret_cast<const uint8_t*>(n)[12]; }

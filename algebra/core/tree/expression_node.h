// Constructors, argument lists, copy, free and predicates of expression
// nodes. A constructor takes ownership of the nodes passed to it;
// CasCopyTree is the only way to share a subtree. Every allocation can raise
// error 4.
#pragma once

#include <cstdint>

#include "algebra/core/runtime/heap_alloc.h"
#include "algebra/core/tree/node.h"
#include "numbers/engine/bcd_records.h"

// Node constructors; the node and the cell, made at every step, are inline.
inline CasNode* CasNewNode(uint8_t opcode, uint16_t count) {
  auto* n = static_cast<CasNode*>(CasAlloc(sizeof(CasNode)));
  *n = CasNode{opcode, 0, count, 0, 0, 0};
  return n;
}
inline CasArgCell* CasNewCell(CasNode* item, CasArgCell* next) {
  auto* c = static_cast<CasArgCell*>(CasAlloc(sizeof(CasArgCell)));
  c->item = CasRefOf(item);
  c->next = CasRefOf(next);
  return c;
}

CasNode* CasNewUnary(uint8_t opcode, CasNode* arg);
CasNode* CasApplyUnary(uint8_t opcode, CasNode* arg);
CasNode* CasNewBinary(uint8_t opcode, CasNode* a, CasNode* b);
CasNode* CasNewBinaryConstant(uint8_t opcode, CasNode* a, CasNode* b);
CasNode* CasNewBinaryRaw(uint8_t opcode, CasNode* a, CasNode* b);
CasNode* CasNewConstantUnary(uint8_t opcode, CasNode* arg);
CasNode* CasNewLeaf(uint8_t opcode, uint32_t word);
CasNode* CasUpdateConstantFlag(CasNode* node);

// Leaf constructors.
CasNode* CasNewIntegerNode(BigInt* b);        // overflow raises 15
CasNode* CasNewIntegerNodeOrWord(BigInt* b);  // overflow gives the result word 15
CasNode* CasNewIntegerCopy(const BigInt* b);
CasNode* CasNewIntegerFromByte(uint8_t v);
CasNode* CasNewInteger(int32_t v);  // the low 16 bits, taken as signed
CasNode* CasNewIntegerFromInt32(int32_t v);
CasNode* CasNewIntegerFromReal(const OBCD& x);  // x must be integral
CasNode* CasNewReal(const OBCD& x);
CasNode* CasNewComplexReal(const OBCD& re, const OBCD& im);
CasNode* CasNewVariable(const char* name);
CasNode* CasNewVariableChar(char c);
CasNode* CasNewVariableX();
CasNode* CasNewVariableY();
char* CasStrDup(const char* s);  // nullptr for a null or empty s
CasNode* CasNewString(const char* s);
CasNode* CasNewStringQuoted(const char* s);
CasNode* CasNewStringCommand(const char* s);

// Argument lists.
CasNode* CasAppendArg(CasNode* node, CasNode* arg);
CasNode* CasPrependArg(CasNode* node, CasNode* arg);
void CasSetSecondArg(CasNode* node, CasNode* arg);
CasNode* CasRecountArgs(CasNode* node);
CasNode* CasLastArg(const CasNode* node);
CasArgCell* CasLastCell(const CasNode* node);
CasArgCell* CasArgsToCells(CasNode* node);
CasNode* CasArgTailView(const CasNode* node);
CasNode* CasFlattenSameOpcode(CasNode* node);
// Frees the cell and answers the next one; inline, as the loops that take
// arguments out of their cells call it for every argument.
inline CasArgCell* CasFreeCell(CasArgCell* cell) {
  CasArgCell* next = CasCellNext(cell);
  CasFree(cell);
  return next;
}
void CasFreeArgCells(CasArgCell* cells);

// Copy and free.
CasNode* CasCloneHead(const CasNode* node);
CasNode* CasCopyTree(const CasNode* node);
CasArgCell* CasCopyArgCells(const CasArgCell* cells);
void CasFreeTree(CasNode* node);

// Predicates (1 or 0; nodes are only read).
// The number tests are inline: the term and tree orders ask them on every
// comparison of a sort.
inline int CasIsRational(const CasNode* n) {
  return n != nullptr && (n->opcode == kOpInteger || n->opcode == kOpFraction);
}
inline int CasIsRealNumber(const CasNode* n) { return CasIsRational(n) || (n != nullptr && n->opcode == kOpReal); }
int CasIsRealConstant(const CasNode* n);
inline int CasIsNumber(const CasNode* n) { return CasIsRealNumber(n) || (n != nullptr && n->opcode == kOpComplex); }
int CasIsExactConstant(const CasNode* n);
int CasIsIntegral(const CasNode* n);
inline int CasIsInequalityOpcode(uint8_t opcode) { return opcode >= kOpLess && opcode <= kOpGreaterEqual; }
// 72 for 71, 71 for 72, 74 for 73, 73 for 74; other opcodes unchanged.
uint8_t CasMirrorInequalityOpcode(uint8_t opcode);
int CasIsRelation(const CasNode* n);
int CasIsNoSolutionOrIdentity(const CasNode* n);
int CasIsRelationOrTruthWord(const CasNode* n);
inline int CasIsLogicOpcode(const CasNode* n) { return n != nullptr && n->opcode >= kOpAnd && n->opcode <= kOpXor; }
int CasIsBinaryLogic(const CasNode* n);
int CasIsCompound(const CasNode* n);
int CasIsDeferringOpcode(const CasNode* n);
int CasCellsHaveInfinity(const CasArgCell* cells);

// Variable attributes, set on every variable of tree named like v.
void CasMarkVariableReal(CasNode* tree, const CasNode* v, uint32_t on);
void CasMarkVariablePositive(CasNode* tree, const CasNode* v, uint32_t on);
void CasMarkVariableNegative(CasNode* tree, const CasNode* v, uint32_t on);

// Conversions on trees.
int CasElementToInteger(CasNode* list, int32_t index);
CasNode* CasIntegralRealsToExact(CasNode* tree);

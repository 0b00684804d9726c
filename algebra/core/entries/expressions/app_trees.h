// Expression trees kept on the application heap. The algebra heap is wiped
// after every calculation, so a tree an application keeps lives outside it:
// the same node kinds, each node and argument cell a block of its own from
// the application's allocator (or, packed, all in one block so that one
// release frees it). Links inside the kernel's nodes are 32-bit offsets into
// the algebra arena; an application tree's links are real addresses, so its
// records are the host's pointer size (a node 32 bytes, a cell 16 bytes on a
// 64-bit host) rather than the kernel's 16 and 8.
//
// Copies and frees run outside any guard: a tree nested deeper than the
// kernel's depth bound is refused (null, the partial copy freed), and an
// allocator that answers null makes the copy fail the same way.
#pragma once

#include <cstdint>

#include "algebra/core/entries/guarded_entries.h"
#include "algebra/core/tree/node.h"

using CasReleaseFn = void (*)(void* block);

struct CasAppCell;

struct CasAppNode {
  uint8_t opcode;
  uint8_t flags;
  uint16_t count;
  // Decimals: the 12 value bytes; variables: the name (8 bytes) and the
  // attribute byte.
  uint8_t value[12];
  // Integers: the big-integer block (length + 2 bytes); strings: the text
  // with its NUL (null for the empty text); operators: the first argument.
  void* payload;
  CasAppCell* rest;  // operators: the further arguments
};

struct CasAppCell {
  CasAppNode* item;
  CasAppCell* next;
};

// The default application heap (the C heap) for callers without their own.
void* CasAppHeapAlloc(uint32_t size);
void CasAppHeapRelease(void* block);

// Deep copy of an application tree with the allocator; null for a null tree,
// a tree deeper than the kernel's depth bound or an allocator failure.
CasAppNode* CopyExprTreeWith(const CasAppNode* tree, CasAllocatorFn allocator);
// Frees a tree made with the matching allocator (iterative: any depth).
void FreeExprTreeWith(CasAppNode* tree, CasReleaseFn release);
// A kernel tree copied to the application heap (null as above).
CasAppNode* CasTreeToAppHeap(const CasNode* tree, CasAllocatorFn allocator);
// An application tree copied into the algebra heap (inside a guard: raises 4
// on exhaustion or a tree past the depth bound).
CasNode* CasTreeFromAppHeap(const CasAppNode* tree);

// Bytes the packed copy of a tree takes; 0 for a null tree or one deeper
// than the depth bound.
uint32_t PackedTreeSize(const CasAppNode* tree);
// Writes the packed copy at *cursor (which must hold PackedTreeSize bytes,
// suitably aligned) and moves the cursor past it; returns the packed root.
// A packed tree is freed by releasing its one block.
CasAppNode* PackTree(const CasAppNode* tree, uint8_t** cursor);

// A decimal node on the application heap: final and constant, no arguments.
CasAppNode* CasNewRealAppHeap(uint32_t w0, uint32_t w1, uint32_t w2);
// Every decimal leaf rounded in place for display (ObcdRoundForDisplay with
// digits); non-finite values stay.
CasAppNode* CasRoundRealLeaves(CasAppNode* tree, int32_t digits);
// Argument i (from 0) of an application-heap operator node, or null.
const CasAppNode* CasAppArg(const CasAppNode* n, uint32_t i);
// Every variable leaf named oldName gets newName (first 8 bytes, zero padded).
void CasRenameVariables(CasAppNode* tree, const char* oldName, const char* newName);

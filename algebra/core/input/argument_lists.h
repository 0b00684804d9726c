// Taking arguments out of a node, putting them in and walking them: argument
// 0 lives in the node's first-argument word, the others in its chain of
// cells. Every operation keeps the count equal to the number of arguments;
// none copies or frees an argument unless it says so.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// Argument i (0 = first); for i at or beyond the count the node itself.
CasNode* CasGetArg(CasNode* node, uint32_t i);
// Stores item as argument i; nothing for i beyond the last.
void CasSetArg(CasNode* node, uint32_t i, CasNode* item);
// Removes and answers the first argument (null for a node without arguments).
CasNode* CasPopFirstArg(CasNode* node);
// Removes and answers the last argument (null for a node without arguments).
CasNode* CasPopLastArg(CasNode* node);
// Frees the first argument and moves the others up; answers the new chain
// head, or null (count, first word and chain cleared) when it was the only one.
CasArgCell* CasDropFirstArgShift(CasNode* node);
// Unlinks c (a cell of node's chain), frees it and its argument; answers the
// cell after it.
CasArgCell* CasRemoveCell(CasNode* node, CasArgCell* c);
// *first receives argument 0; answers the chain of the others.
CasArgCell* CasSplitFirstArg(CasNode* node, CasNode** first);
// *item receives the cell's argument; answers the next cell (null for null).
CasArgCell* CasCellNext(CasArgCell* cell, CasNode** item);
// Stores item in the cell, or as argument 0 when at is null.
void CasSetArgAt(CasNode* node, CasArgCell* at, CasNode* item);
// A new cell holding item after the given one, or first in the chain when
// after is null; answers the new cell.
CasArgCell* CasInsertArgAfter(CasNode* node, CasArgCell* after, CasNode* item);
// Frees the node and its cells, not the arguments.
void CasFreeNodeShell(CasNode* node);
// A new list node of copies of the first k arguments (k at most the count).
CasNode* CasCopyFirstArgs(const CasNode* node, uint16_t k);
// b's arguments moved to the end of a; the emptied node is freed.
CasNode* CasConcatArgs(CasNode* a, CasNode* b);

// Element-wise application: functions and operators applied element by
// element to lists (7) and matrices (129), and side by side to relations.
// Each operation consumes the node it is given; the result takes its place.
// The screening that handlers run first is in argument_screening.h.
#pragma once

#include <cstdint>

#include "algebra/core/evaluation/argument_screening.h"
#include "algebra/core/tree/node.h"

// f(L): every argument e of L (a list, or any node: an equation's sides)
// becomes CasApplyUnary(f, e); L is returned. L without arguments: word 43.
CasNode* CasMapUnaryOverList(CasNode* node);
// f(M) for a matrix M: a new matrix of M's shape holding f of copies of
// its entries (polar entries made rectangular first); M without rows: word 43.
CasNode* CasMapUnaryOverMatrix(CasNode* node);
// op(a, b) with a, b or both containers of opcode k, element by element
// (for k = 129 row by row, and in each row entry by entry); different
// lengths give word 9, empty containers word 43.
CasNode* CasMapBinaryOverContainers(CasNode* node, uint8_t k);
// op(a1..an): the container arguments combined first, then the rest (the
// non-container part standing first).
CasNode* CasDistributeOverContainers(CasNode* node, uint8_t k);
// The same driver with its own binary step (node, k) and its own step for a
// single container argument.
CasNode* CasDistributeOverContainersWith(CasNode* node, uint8_t k, CasNode* (*binary)(CasNode*, uint8_t),
                                         CasNode* (*unary)(CasNode*));
// The list of op(a1[i], ..., an[i]), the other arguments repeated; the
// containers must have one non-zero length (43 when empty, 9 when
// different, 9 when there is none).
CasNode* CasZipContainerArgs(CasNode* node, uint8_t k);
// f applied to every factor of the product through handler; the factors
// that stay f(...) are gathered into one f of their product, which joins the
// other factors, and the product is evaluated. Consumes the product.
CasNode* CasMapUnaryOverFactors(CasNode* product, uint8_t op, CasNode* (*handler)(CasNode*));
// A deep copy of node; the second word is not used (the copy callback the
// matrix routines expect).
CasNode* CasCopyTreeIgnoringSecond(const CasNode* node, uint32_t unused);

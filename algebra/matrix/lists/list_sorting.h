// Sorting lists (sortA, sortD) and the element-wise larger and smaller of
// values (max, min). Exact comparison decides where the kernel can prove
// an order; decimal approximations decide otherwise.
#pragma once

#include "algebra/core/tree/node.h"

CasNode* CasSortACommand(CasNode* node);  // sortA (111)
CasNode* CasSortDCommand(CasNode* node);  // sortD (112)
CasNode* CasMaxCommand(CasNode* node);    // max (99)
CasNode* CasMinCommand(CasNode* node);    // min (102)

// The decimal approximations of a list's elements as a list (the list
// kept), computed with the engine's built-in table; the Undefined node when
// a key is the unsigned infinity, a result word or Undefined; the error word
// 16 when a key is neither a decimal real nor an infinity.
CasNode* CasListApproxKeys(const CasNode* list);
// The list sorted by its keys (both consumed); equal elements keep their
// order.
CasNode* CasSortAscending(CasNode* list, CasNode* keys);
CasNode* CasSortDescending(CasNode* list, CasNode* keys);
// 1 when a − b approximates to 0, a positive real or plus infinity; -1 when
// to a negative real or minus infinity; 0 otherwise (only read).
int CasCompareForExtreme(const CasNode* a, const CasNode* b);
// The larger (smaller) of a and b, or the held max(a, b) (min) when the
// order is undecidable (both consumed).
CasNode* CasMaxOf2(CasNode* a, CasNode* b);
CasNode* CasMinOf2(CasNode* a, CasNode* b);

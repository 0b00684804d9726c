// What the graph windows ask the kernel about the functions they draw: the
// explicit form of a typed relation, the points where a function has no
// value (so that a curve is not joined across them), and the integer-part
// subterms whose jumps break a stepped graph. Errors inside make the
// entries answer null or 0.
#pragma once

#include <cstdint>

#include "algebra/core/entries/expressions/app_trees.h"
#include "numbers/engine/bcd_records.h"

// The explicit form (y of x, or z of x and y with threeD set) of the typed
// text, printed into the kernel's output buffer; null when there is none.
const char* CasSolveGraphRelation(const char* text, uint32_t threeD);
// The points (equations name = value) where the stored function has no
// value, as an application list; null for none. listIndex (1-based, 0 none)
// picks an element of a list function.
CasAppNode* CasSingularPointsOfImage(const uint8_t* image, const char* name, uint32_t listIndex);
// 1 when a point of the list lies between low and high (either order).
int32_t CasSolutionInRange(const CasAppNode* points, const OBCD& low, const OBCD& high);
// The int and intg subterms of the stored function that depend on name.
CasAppNode* CasIntegerPartsOfImage(const uint8_t* image, const char* name, uint32_t listIndex);
// 1 when a subterm of the list has different values at name = a and b.
int32_t CasIntegerPartJumps(const CasAppNode* subterms, const char* name, const OBCD& a, const OBCD& b);

// Kernel forms without a guard of their own. The singular points of expr
// (consumed) in var: a list, a result word, or null.
CasNode* CasSingularPoints(CasNode* expr, const CasNode* var);
// The first point of the list (consumed) whose value lies in [low, high]
// (consumed) as a one-element list, or null.
CasNode* CasFirstSolutionInRange(CasNode* points, CasNode* low, CasNode* high);

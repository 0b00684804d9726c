// Folder algebra/core/entries/points: what the graph windows, tables,
// statistics and the solver ask of functions — evaluation at a point (the
// kernel route and the entries), the graph analyses and the check of a
// parsed function. It calls the guarded entries (algebra/core/entries),
// the expressions, every folder of the kernel and the calculus layer.
//
// Evaluating a stored expression at a point: the value of one variable put
// into an expression image, with the with-conditions of the expression
// judged at that value and (when asked) the limit taken where the value is
// undefined. The graph and table applications, statistics and the numeric
// solver read function values through these entries.
#pragma once

#include <cstdint>

#include "algebra/core/entries/number_results.h"
#include "algebra/core/tree/node.h"

// The expression of image evaluated at var = value (no guard of its own; it
// runs inside the caller's). var is an expression image when varIsImage is
// set, else a variable name. exact leaves the expression's decimals exact;
// keepCopy keeps an unevaluated copy, needed for the limit that
// limitIfUndefined takes where the value is undefined. value is only read.
// Null (and *status the code) on failure; a null image gives null.
CasNode* CasEvaluateAt(const uint8_t* image, const void* var, const CasNode* value, uint8_t varIsImage,
                       uint32_t* status, uint8_t exact, uint8_t keepCopy, uint8_t limitIfUndefined);
// Whether the expression of the last CasEvaluateAt held opcode 33 (a
// factorial): its callers then read a failed conversion as undefined.
uint32_t CasEvaluateAtHadOpcode33();

// The record's value put in for the variable of varImage, the result back
// in the record (as an error value when the code is non-zero). 0 or the code;
// 2 for a null image.
uint32_t CasEvaluateAtNumber(const uint8_t* image, const uint8_t* varImage, CasNumberRecord* record,
                             uint8_t limitIfUndefined);
uint32_t CasEvaluateAtNumberWithLimit(const uint8_t* image, const uint8_t* varImage, CasNumberRecord* record);
uint32_t CasEvaluateAtNumberPlain(const uint8_t* image, const uint8_t* varImage, CasNumberRecord* record);
// The same with the value made exact and the expression evaluated exactly;
// a result with ln or log is simplified before it is approximated.
uint32_t CasEvaluateAtNumberExact(const uint8_t* image, const uint8_t* varImage, CasNumberRecord* record);

// Graph and table values: the record's real part put in for the variable
// name, the real result back in the record (undefined where the expression
// is). index 0 takes the element of a one-element list, index n the n-th
// element of a list result (9 past its end). 0 or the code.
uint32_t CasEvaluateFunctionAt(const uint8_t* image, const char* name, CasNumberRecord* record, uint8_t exact,
                               uint32_t index);
// Parametric pairs: the result must be a two-element list, its elements
// fill x (in/out) and y. 0 or the code.
uint32_t CasEvaluatePairAt(const uint8_t* image, const char* name, CasNumberRecord* x, CasNumberRecord* y,
                           uint8_t exact);
// Two variables: first (in/out) for var1, second for var2. 0 or the code.
uint32_t CasEvaluateAtTwoValues(const uint8_t* image, const char* var1, const char* var2, CasNumberRecord* first,
                                const CasNumberRecord* second, uint8_t exact);

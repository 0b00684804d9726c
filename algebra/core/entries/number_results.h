// What applications outside the kernel get back from a calculation: number
// records (real and imaginary part, special values as the decimal number's
// own kinds), truth values, expression images and display texts. Each
// evaluation entry is a complete guarded calculation that ends with the
// application-interface state reset.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"
#include "numbers/engine/bcd_records.h"

struct CasNumberRecord {
  OBCD re;
  OBCD im;
};

// Conversions without a guard of their own.
CasNode* CasNumberToNode(const OBCD& value, uint32_t* status);
uint32_t CasSpecialToNumber(const CasNode* node, OBCD* out);
// As CasSpecialToNumber; also undefined for a tree without variables that
// holds opcode 33, delta or heaviside.
uint32_t CasSpecialToNumberForGraph(const CasNode* node, OBCD* out);
uint32_t CasNodeToReal(const CasNode* node, OBCD* out);
// A graph value: a real (normalised), a complex number with a zero
// imaginary part, an unsigned infinity of such a number (replaced in *node by
// Undefined or a signed infinity), a special value: 0. A result word its
// first error code, a relation 43; otherwise 27 when no variable is left
// once var1 and var2 (var2 may be null) are 0, else 65.
uint32_t CasNodeToRealChecked(CasNode** node, OBCD* out, const char* var1, const char* var2);
uint32_t CasNodeToRealXY(CasNode** node, OBCD* out);
uint32_t CasNodeToNumberRecord(const CasNode* node, CasNumberRecord* out);
uint32_t CasIsNumberResult(const CasNode* node);
uint32_t CasIsRealNumberResult(const CasNode* node);

// 0 a number in the record, 1 an expression image (algebra heap) in *image,
// 3 a failure with *status the code. mode non-zero approximates results
// that are not reals.
uint32_t CasEvaluateTextToNumber(const char* text, CasNumberRecord* record, uint8_t** image, uint32_t* status,
                                 uint8_t mode);
// *truth 1 TRUE, 0 FALSE, 2 anything else (then code 69); 0 or the code.
uint32_t CasEvaluateConditionText(const char* text, uint8_t* truth);
// The result image in buffer (at most 30,720 bytes): 0, or the code.
uint32_t CasEvaluateTextToImage(const char* text, uint8_t* buffer);
// The display text of an image, on the algebra heap; null on failure.
char* CasImageToDisplayText(const uint8_t* image);
// The display text of a stored variable's value (an empty or null folder:
// the lookup order), on the algebra heap; null on any failure (the heap is
// reset then).
char* CasVariableText(const char* folder, const char* name);

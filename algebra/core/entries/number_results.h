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
uint32_t CasNodeToReal(const CasNode* node, OBCD* out);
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

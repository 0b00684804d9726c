// Stand-in for reading stored variables as expression images and decoding
// them, until the variable store and the image decoder arrive: no variable
// exists yet (code 1), so nothing is ever decoded.
#include "algebra/core/result_word.h"
#include "algebra/core/variable_images.h"

uint8_t* CasReadVariableImage(const char*, const char*, uint16_t* code, uint8_t* local) {
  *code = 1;
  if (local != nullptr) *local = 0;
  return nullptr;
}

CasNode* ExprDecodeImage(const uint8_t*) { return CasNewResultWord(251); }

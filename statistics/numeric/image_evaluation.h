// The one way the numeric solvers evaluate an expression image with its
// variable bound to a number: three entries (plain, with the limit taken
// where the value is undefined, and exact), answered by the algebra kernel
// unless another evaluator is installed (unit tests install a fake). Each
// takes the value in the record and leaves the result there (an error value
// when the code is non-zero); the answer is 0 or the code (1 Break, 4
// memory, 15 overflow ...).
#pragma once

#include <cstdint>

#include "algebra/core/entries/number_results.h"

class StatImageEvaluator {
 public:
  virtual ~StatImageEvaluator() = default;
  virtual uint32_t At(const uint8_t* image, const uint8_t* varImage, CasNumberRecord* record) = 0;
  virtual uint32_t AtRetry(const uint8_t* image, const uint8_t* varImage, CasNumberRecord* record) = 0;
  virtual uint32_t AtExact(const uint8_t* image, const uint8_t* varImage, CasNumberRecord* record) = 0;
};

// Installs an evaluator (not owned); null goes back to the kernel.
void StatSetImageEvaluator(StatImageEvaluator* evaluator);

uint32_t CasEvaluateImageAt(const uint8_t* image, const uint8_t* varImage, CasNumberRecord* record);
uint32_t CasEvaluateImageAtRetry(const uint8_t* image, const uint8_t* varImage, CasNumberRecord* record);
uint32_t CasEvaluateImageAtExact(const uint8_t* image, const uint8_t* varImage, CasNumberRecord* record);

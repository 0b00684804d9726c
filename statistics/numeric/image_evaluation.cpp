/*
 * Forwards each evaluation to the matching method of the installed evaluator, or to the algebra
 * kernel when the shared pointer is null. The pointer is read on each call, so a change takes
 * effect with the next evaluation.
 */
#include "statistics/numeric/image_evaluation.h"

#include "algebra/core/entries/points/point_evaluation.h"

namespace {

// Never deleted here: an installed evaluator must outlive its use or be replaced first.
StatImageEvaluator* g_evaluator = nullptr;

}  // namespace

void StatSetImageEvaluator(StatImageEvaluator* evaluator) { g_evaluator = evaluator; }

uint32_t CasEvaluateImageAt(const uint8_t* image, const uint8_t* varImage, CasNumberRecord* record) {
  if (g_evaluator != nullptr) return g_evaluator->At(image, varImage, record);
  return CasEvaluateAtNumberPlain(image, varImage, record);
}

uint32_t CasEvaluateImageAtRetry(const uint8_t* image, const uint8_t* varImage, CasNumberRecord* record) {
  if (g_evaluator != nullptr) return g_evaluator->AtRetry(image, varImage, record);
  return CasEvaluateAtNumberWithLimit(image, varImage, record);
}

uint32_t CasEvaluateImageAtExact(const uint8_t* image, const uint8_t* varImage, CasNumberRecord* record) {
  if (g_evaluator != nullptr) return g_evaluator->AtExact(image, varImage, record);
  return CasEvaluateAtNumberExact(image, varImage, record);
}

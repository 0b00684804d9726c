/*
 * Reads a typed text as a real number, through an installed hook or the default evaluation here.
 * The default first tokenises the text to catch syntax errors, then lets the kernel evaluate it,
 * and last sorts the result into a value or one of the named codes.
 */
#include "framework/dialogs/input_text_evaluation.h"

#include <vector>

#include "algebra/core/entries/number_results.h"
#include "algebra/core/runtime/result_codes.h"
#include "algebra/core/input/tokeniser.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "numbers/complex_pair.h"
#include "numbers/obcd.h"

namespace {

EvaluateInputTextFn g_hook = nullptr;

// BcdClassify's code of a finite number.
constexpr uint16_t kClassFinite = 4;
// The error value left in *out while the text has not given a number.
constexpr uint32_t kNoValueCode = 3;
// CasEvaluateTextToNumber's answers.
constexpr uint32_t kEvalNumber = 0;
constexpr uint32_t kEvalImage = 1;

}  // namespace

void SetEvaluateInputTextHook(EvaluateInputTextFn hook) { g_hook = hook; }

int32_t EvaluateInputText(const char* text, OBCD* out, uint32_t realOnly) {
  return (g_hook != nullptr ? g_hook : EvaluateInputTextDefault)(text, out, realOnly);
}

int32_t EvaluateInputTextDefault(const char* text, OBCD* out, uint32_t realOnly) {
  // Stored before the first check, so every failing return leaves an error value in *out; only the
  // success path at the end overwrites it.
  BcdSetError(kNoValueCode, out);
  if (text == nullptr) return kInputTextSyntax;
  std::vector<uint8_t> tokens(30720, 0);
  uint32_t length = 0, errorPos = 0;
  // The tokens serve only as a syntax check, since the evaluation below is given the text itself.
  if (TokeniseText(text, tokens.data(), &length, &errorPos) != 0) return kInputTextSyntax;
  CasNumberRecord record;
  uint8_t* image = nullptr;
  uint32_t status = 0;
  const uint32_t kind = CasEvaluateTextToNumber(text, &record, &image, &status, 1);
  // Reset before the results are sorted, so each return below leaves the kernel heap reset; the
  // record is a local and is still read afterwards.
  CasHeapReset();
  if (kind == kEvalImage) return kInputTextNotNumber;
  if (kind != kEvalNumber) {
    // These two statuses mean the evaluation ended without a number, so they become code 32
    // instead of being passed on.
    if (status == kCasResultNoSolution || status == kCasResultDone) return kInputTextNotNumber;
    return static_cast<int32_t>(status != 0 ? status : kInputTextNotNumber);
  }
  CBCD pair;
  pair.re = record.re;
  pair.im = record.im;
  const uint16_t real = BcdComplexIsReal(&pair);
  if (real == 2) return kInputTextNonReal;
  // An error value in either part: the evaluation's code when it gave one.
  if (real == 240 && status != 0) return static_cast<int32_t>(status);
  if (real == 240 && BcdClassify(&record.re) == 240) return kInputTextNotNumber;
  // With realOnly 0 this test is skipped, so a real value that is not finite can be returned.
  if (realOnly != 0 && BcdClassify(&record.re) != kClassFinite) return kInputTextNotNumber;
  *out = record.re;
  return 0;
}

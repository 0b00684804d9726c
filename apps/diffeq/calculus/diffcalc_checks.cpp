/*
 * Tests typed text with the algebra kernel and turns the outcome into an error code. There are two
 * routes: the value checks evaluate the text into a NumericResult and classify it, while the
 * function checks parse it into an image that they free themselves. Both leave the algebra heap
 * reset, so whatever must outlast a check is first copied into a string or allocated outside that
 * heap.
 */
#include "apps/diffeq/calculus/diffcalc_checks.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "algebra/core/entries/points/graph_function_check.h"
#include "algebra/core/entries/guarded_entries.h"
#include "algebra/core/entries/number_results.h"
#include "algebra/core/entries/points/point_evaluation.h"
#include "algebra/core/entries/stored_results.h"
#include "algebra/core/entries/variable_names.h"
#include "algebra/core/output/number_text.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "apps/diffeq/calculus/diffcalc_texts.h"
#include "numbers/comparisons.h"
#include "numbers/complex_pair.h"
#include "numbers/obcd.h"
#include "system/setup_flags.h"

namespace diffcalc {

namespace {

constexpr int32_t kDomain = 16;
constexpr int32_t kInvalidDataType = 32;
constexpr int32_t kNonRealInCalc = 17;
constexpr uint32_t kEvaluationFailed = 3;
constexpr size_t kCellTextLimit = 22;

// Parsed images come from malloc, so they outlive the heap reset in ParseFunction and must be
// released with free.
void* ImageAllocate(uint32_t size) { return std::malloc(size); }

// One numeric evaluation of the text: the kind (0 number, 1 image, 3
// failure), the record, the image and the code. The image lies on the
// algebra heap: it is read before the heap is reset, which reclaims it.
struct NumericResult {
  uint32_t kind = kEvaluationFailed;
  uint32_t status = 0;
  CasNumberRecord record{};
  uint8_t* image = nullptr;
  NumericResult() = default;
  // A copy would reset the heap in its destructor while the other object's image was still in use.
  NumericResult(const NumericResult&) = delete;
  NumericResult& operator=(const NumericResult&) = delete;
  ~NumericResult() { CasHeapReset(); }
};

// The kernel's number entry reads the typed text itself.
void EvaluateNumerically(const QVString& text, NumericResult* out) {
  const uint8_t approximate = shell::GetSetupFlag(4) > 0 ? 1 : 0;
  out->kind = CasEvaluateTextToNumber(text.Text(), &out->record, &out->image, &out->status, approximate);
}

// The parsed function of the text (malloc'd), or null with the code.
uint8_t* ParseFunction(const QVString& text, int32_t* code) {
  std::vector<uint8_t> tokens;
  *code = TokeniseQVString(tokens, text);
  if (*code != 0) return nullptr;
  int32_t status = 0;
  uint8_t* image = CasParseFunctionText(reinterpret_cast<const char*>(tokens.data()), ImageAllocate, &status);
  CasHeapReset();
  // A null image without a status becomes 4, so a caller that returns the code cannot mistake the
  // failure for a pass.
  if (image == nullptr) *code = status != 0 ? status : 4;
  return image;
}

std::string NumberDisplayText(const CasNumberRecord& record) {
  char text[256] = {};
  // The complex form needs both parts in class 4, the class of an ordinary number, and an
  // imaginary part other than zero. Otherwise the real part alone is written.
  if (BcdClassify(&record.im) == 4 && BcdClassify(&record.re) == 4) {
    OBCD im = record.im;
    if (BcdTestZero(&im) != 1) {
      const CBCD z{record.re, record.im};
      ComplexToTextNormal(&z, text, 2);
      return text;
    }
  }
  ObcdToTextSetup(&record.re, text);
  return text;
}

}  // namespace

int32_t CheckNumericValue(const QVString& text, QVString* normalised) {
  if (text.Text()[0] == 0) return 0;
  std::vector<uint8_t> tokens;
  // Text that does not tokenise gets 0 here, so this check does not report syntax errors.
  if (TokeniseQVString(tokens, text) != 0) return 0;
  NumericResult result;
  EvaluateNumerically(text, &result);
  if (result.kind == kEvaluationFailed) return kDomain;
  if (result.kind == 1) {
    // Any other image, such as an unevaluated expression, passes and leaves normalised untouched.
    const uint32_t type = CasImageDataType(result.image);
    return type == 10 || type == 12 ? kInvalidDataType : 0;
  }
  if (result.kind != 0) return 0;
  const uint16_t im = BcdClassify(&result.record.im);
  if (im == 240) return kInvalidDataType;
  // The imaginary part is judged before the real one: 3+2i passes at this point, without a
  // normalised text.
  if (im == 4) {
    OBCD part = result.record.im;
    if (BcdTestZero(&part) != 1) return 0;
  }
  // Only the real part is left to judge: classes 0 and 1 give 16, class 4 is the number that
  // passes, and the rest give 32.
  switch (BcdClassify(&result.record.re)) {
    case 0: case 1: return kDomain;
    case 4:
      if (normalised != nullptr) *normalised = QVString(NumberDisplayText(result.record).c_str());
      return 0;
    default: return kInvalidDataType;
  }
}

int32_t CheckFunctionOfX(const QVString& text) {
  if (text.Text()[0] == 0) return 0;
  int32_t code = 0;
  uint8_t* image = ParseFunction(text, &code);
  if (image == nullptr) return code;
  // The kernel's code is returned as it stands, after the image is freed.
  code = static_cast<int32_t>(CasCheckGraphFunction(image, "x", nullptr));
  std::free(image);
  return code;
}

bool NamesVariable(const QVString& text, const char* variable) {
  if (text.Text()[0] == 0) return false;
  int32_t code = 0;
  uint8_t* image = ParseFunction(text, &code);
  // A parse error is not told apart from a name that does not occur.
  if (image == nullptr) return false;
  const bool named = CasImageNamesVariable(image, variable) == 1;
  std::free(image);
  return named;
}

int32_t CheckEvaluatesAtOne(const QVString& text, const char* variable) {
  if (text.Text()[0] == 0) return 0;
  int32_t code = 0;
  uint8_t* image = ParseFunction(text, &code);
  if (image == nullptr) return code;
  CasNumberRecord record{};
  // The point is a complex record, so 1 needs its imaginary part set to zero as well.
  BcdFromDigit(1, &record.re);
  BcdSetZero(&record.im);
  code = static_cast<int32_t>(CasEvaluateFunctionAt(image, variable, &record, 0, 0));
  CasHeapReset();
  std::free(image);
  // A function may be real elsewhere: the square root of -x is not real at 1 but is at -1, so 17
  // does not refuse it.
  return code == kNonRealInCalc ? 0 : code;
}

int32_t CheckGraphableText(QVString& display, const QVString& text) {
  // Emptied first, so every error return leaves an empty display.
  display = QVString("");
  if (text.Text()[0] == 0) return 0;
  std::vector<uint8_t> tokens;
  if (const int32_t code = TokeniseQVString(tokens, text); code != 0) return code;
  NumericResult result;
  EvaluateNumerically(text, &result);
  std::string shown;
  int32_t code = 0;
  if (result.kind == kEvaluationFailed) {
    // A failure that brings no status of its own is reported as 32.
    code = static_cast<int32_t>(result.status != 0 ? result.status : kInvalidDataType);
  } else if (result.kind == 0) {
    // Class 240 marks an error value whose code lies in the record; the real part's code wins when
    // both parts are errors.
    if (BcdClassify(&result.record.re) == 240) code = BcdErrorCode(&result.record.re);
    else if (BcdClassify(&result.record.im) == 240) code = BcdErrorCode(&result.record.im);
    else shown = NumberDisplayText(result.record);
  } else if (result.kind == 1) {
    const uint32_t type = CasImageDataType(result.image);
    // These image types are refused. Other images pass, even one without a display text, which
    // leaves the cell empty.
    if (type == 5 || type == 10 || type == 12 || type == 78) {
      code = kInvalidDataType;
    } else if (char* text = CasImageToDisplayText(result.image); text != nullptr) {
      shown = text;
    }
  } else {
    code = kInvalidDataType;
  }
  if (code != 0) return code;
  // The limit counts bytes: a text of 30 bytes keeps its first 22.
  if (shown.size() > kCellTextLimit) shown.resize(kCellTextLimit);
  display = QVString(shown.c_str());
  return 0;
}

}  // namespace diffcalc

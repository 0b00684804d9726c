/*
 * Converts typed text to kernel tokens and back, and cuts one element out of a written list. Each
 * result goes through the caller's string, which is left empty on failure. The list cutter asks
 * the kernel only for the element count and scans the characters itself, so an element comes back
 * as typed, not evaluated.
 */
#include "plot/table/dialogs/input_text_conversions.h"

#include <string>
#include <vector>

#include "algebra/core/entries/guarded_entries.h"
#include "algebra/core/entries/number_results.h"
#include "algebra/core/input/keyword_table.h"
#include "algebra/core/input/tokeniser.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "numbers/obcd.h"
#include "storage/hooks/break_suppress.h"
#include "storage/objects/calc_chars.h"

namespace graphtable {

namespace {

// The kernel's output buffer: the size of token and display scratch texts.
constexpr uint32_t kTextBufferSize = 30720;
// The calculator's θ character.
constexpr const char* kThetaName = "\xed\x6e";

// The list's dim as the kernel evaluates it with x, y, t and θ kept
// symbolic; false when it gives no integer.
bool ListDimension(const QVString& listText, int32_t* count) {
  const std::string text = std::string("dim(") + listText.Text() + ")";
  const uint8_t suppressed = SwapBreakCheckSuppressed(1);
  CasBindXY();
  CasBindNamePair("t", kThetaName);
  CasNumberRecord record;
  uint8_t* image = nullptr;
  uint32_t status = 0;
  const uint32_t kind = CasEvaluateTextToNumber(text.c_str(), &record, &image, &status, 1);
  // Cleanup runs whatever the evaluation answered, so a failed dim leaves neither the symbolic
  // bindings nor the changed break setting behind. The number is in the local record and can still
  // be read afterwards.
  CasClearBindings();
  CasHeapReset();
  SwapBreakCheckSuppressed(suppressed);
  return kind == 0 && BcdToInt32(&record.re, count) == 0;
}

}  // namespace

QVString* TokeniseToQVString(QVString* out, const QVString& text, uint32_t* error) {
  std::vector<uint8_t> tokens(kTextBufferSize, 0);
  uint32_t length = 0, errorPos = 0;
  const int32_t code = TokeniseText(text.Text(), tokens.data(), &length, &errorPos);
  if (error != nullptr) *error = static_cast<uint32_t>(code);
  // A length of exactly 30720 is refused too, because the terminator below needs one byte after
  // the tokens.
  if (code != 0 || length >= kTextBufferSize) {
    out->Assign("");
    return out;
  }
  tokens[length] = 0;
  out->Assign(reinterpret_cast<const char*>(tokens.data()));
  return out;
}

QVString* DetokeniseToQVString(QVString* out, const uint8_t* tokens) {
  out->Assign("");
  if (tokens == nullptr || tokens[0] == 0) return out;
  std::vector<char> text(kTextBufferSize, 0);
  uint32_t length = 0;
  if (DetokeniseText(tokens, text.data(), &length) != 0) return out;
  text[kTextBufferSize - 1] = 0;
  out->Assign(text.data());
  return out;
}

QVString* ListElementText(QVString* out, const QVString& listText, int32_t index) {
  out->Assign("");
  int32_t count = 0;
  if (!ListDimension(listText, &count) || index < 0 || index >= count) return out;
  const char* at = listText.Text();
  if (*at != 0) at += PegCharSize(at);  // the opening brace
  std::string element;
  // Each pass consumes one element and its separator, and the last one survives: for index 1 of
  // {3,5,8}, pass 0 reads 3 and steps over the comma, pass 1 leaves 5.
  for (int32_t k = 0; k <= index; ++k) {
    element.clear();
    int depth = 0;
    bool quoted = false;
    while (*at != 0) {
      const int size = PegCharSize(at);
      // A multi-byte character counts as 0 here, so none of its bytes can pass for a comma, quote
      // or bracket.
      const char c = size == 1 ? *at : 0;
      if (c == '"') quoted = !quoted;
      if (!quoted && depth == 0 && (c == ',' || c == '}')) {
        ++at;
        break;
      }
      if (!quoted && (c == '(' || c == '[' || c == '{')) ++depth;
      if (!quoted && (c == ')' || c == ']' || c == '}')) --depth;
      element.append(at, static_cast<size_t>(size));
      at += size;
    }
  }
  out->Assign(element.c_str());
  return out;
}

}  // namespace graphtable

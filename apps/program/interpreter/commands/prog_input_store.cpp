/*
 * Turns the line typed in an input dialog into a stored value, string or function, and tells the
 * dialog whether to end, stay open or show an error. Values pass the tokeniser first and are then
 * evaluated by the kernel, while function bodies are stored as tokens. Errors in the typed text
 * keep the dialog open; a result of the store generally ends it.
 */
#include "apps/program/interpreter/commands/prog_input_store.h"

#include <vector>

#include "algebra/core/entries/number_results.h"
#include "algebra/core/entries/stored_results.h"
#include "algebra/core/input/tokeniser.h"
#include "algebra/core/runtime/shell_services.h"
#include "apps/program/interpreter/prog_arguments.h"
#include "apps/program/interpreter/prog_define.h"
#include "apps/program/interpreter/prog_state.h"
#include "platform/break_poll.h"

namespace prog {
namespace {

ProgInputOutcome End(uint16_t code) { return {kInputEnd, code}; }
ProgInputOutcome ShowError(uint16_t code) { return {kInputShowError, code}; }

// The line's tokens, or the tokeniser's error.
uint16_t Tokenise(const char* text, std::vector<uint8_t>* tokens, uint32_t* length) {
  // The buffer is zero-filled and one byte longer than the limit. The error position is dropped;
  // only the code is passed on.
  tokens->assign(kLineResultLimit + 1, 0);
  uint32_t errorPos = 0;
  *length = 0;
  return static_cast<uint16_t>(TokeniseText(text, tokens->data(), length, &errorPos));
}

}  // namespace

ProgInputOutcome StoreInputText(const char* text, const VarRef* target, uint32_t kind) {
  if (kind == 1 || kind == 3) {
    if (text == nullptr || text[0] == 0) return {kInputStayOpen, 0};
    std::vector<uint8_t> tokens;
    uint32_t length = 0;
    // Only the check matters here: a line that fails to tokenise shows its error before
    // evaluation, and the tokens are not used further.
    if (uint16_t code = Tokenise(text, &tokens, &length)) return ShowError(code);
    CasNumberRecord record{};
    uint8_t* image = nullptr;
    uint32_t status = 0;
    // The kernel's entry tokenises the typed text itself.
    const uint32_t answer =
        CasEvaluateTextToNumber(text, &record, &image, &status, CasShellGetSetupFlag(4) == 1 ? 1 : 0);
    if (answer == 0) {
      const NumberPair pair{record.re, record.im};
      // The result decides, not the typed text: a value whose imaginary part is zero counts as
      // real and passes for kind 3.
      const bool real = IsZeroNumber(record.im);
      if (!real && kind == 3) return ShowError(32);
      return End(StoreValue(&pair, nullptr, target, real ? kTypeReal : kTypeComplex));
    }
    if (answer == 1 && image != nullptr) {
      uint32_t type = CasImageDataType(image);
      // The number types go with a number pair, as in the branch above; this store passes an image
      // and no pair, so it must be typed as an image.
      if (type == kTypeReal || type == kTypeComplex) type = kTypeImage;
      // The image lives on the kernel's heap, which the store may use.
      std::vector<uint8_t> copy(image, image + ImageBytes(image));
      return End(StoreValue(nullptr, copy.data(), target, static_cast<uint8_t>(type)));
    }
    // A line that does not evaluate shows its error; the user may type again.
    return ShowError(status != 0 ? static_cast<uint16_t>(status) : 32);
  }
  // A string: the line's text as it is, the empty text for an empty line.
  uint8_t* image = CasStringToImage(text != nullptr ? text : "");
  // No image was made: 1 if a break is pending, else 4. The dialog ends, as typing again would not
  // help.
  if (image == nullptr) return End(platform::PollCalculationBreak() != 0 ? 1 : 4);
  std::vector<uint8_t> copy(image, image + ImageBytes(image));
  return End(StoreValue(nullptr, copy.data(), target, kTypeString));
}

ProgInputOutcome StoreInputFunction(const char* text, const ProgFunctionRecord* record) {
  if (text == nullptr || text[0] == 0) return {kInputStayOpen, 0};
  std::vector<uint8_t> tokens;
  uint32_t length = 0;
  if (uint16_t code = Tokenise(text, &tokens, &length)) return ShowError(code);
  const uint8_t zero[8] = {};
  const uint16_t code = StoreFunctionItem(record->folder, record->name, record->params,
                                          reinterpret_cast<const char*>(tokens.data()), record->paramLength, length,
                                          zero, false);
  // Code 2 keeps the dialog open so that the body can be corrected; any other code, 0 included,
  // ends it.
  return code == 2 ? ShowError(2) : End(code);
}

}  // namespace prog

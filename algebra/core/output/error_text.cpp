/*
 * Builds a message in the caller's buffer by appending an optional prefix and then one text, from
 * the generated table or from the shell's message store, and passes setup flag 2 through.
 */
#include "algebra/core/output/error_text.h"

#include "algebra/core/runtime/output_buffer.h"
#include "algebra/core/runtime/result_codes.h"
#include "algebra/core/runtime/shell_services.h"

namespace {
#include "algebra/core/generated/cas_error_texts.inc"

char* AppendMessage(char* at, uint32_t id) {
  const char* text = CasShellMessageText(id);
  return CasOutAppendText(at, text != nullptr ? text : "");
}
}  // namespace

char* CasErrorText(char* buffer, int code) {
  CasOutSetCount(0);
  char* at = buffer;
  bool prefixed = code != kCasResultNoSolution && code != kCasResultDone && code != kCasErrUnprefixedException &&
                  code < kCasErrFatal;
  if (prefixed) at = AppendMessage(at, kCasErrorPrefixMessage);
  // The first entry with this code ends the search, so a later duplicate would never be used;
  // falling through means the code has no entry.
  for (const auto& entry : kCasErrorTexts) {
    if (entry.code != code) continue;
    if (entry.messageId == 0)
      CasOutAppendText(at, entry.fixedText);
    else
      AppendMessage(at, entry.messageId);
    return buffer;
  }
  AppendMessage(at, kCasOtherErrorMessage);
  return buffer;
}

int CasGetAngleUnit() { return CasShellGetSetupFlag(2); }

uint32_t CasSetAngleUnit(int unit) { return CasShellSetSetupFlag(2, static_cast<uint8_t>(unit)); }

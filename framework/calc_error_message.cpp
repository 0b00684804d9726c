/*
 * Puts calculator error codes on screen. GetCalcErrorMessage sends codes below 200, negative ones
 * included, to the framework's error-box hook and gives the rest a message box with the kernel's
 * own text. CalcErrorMessageText prepares that text and can be used without a box.
 */
#include "framework/calc_error_message.h"

#include <cstring>
#include <vector>

#include "algebra/core/output/error_text.h"
#include "algebra/core/runtime/output_buffer.h"
#include "framework/framework_shell_hooks.h"
#include "guikit/core/shell_hooks.h"
#include "storage/messages/message_box.h"

namespace {

constexpr uint32_t kErrorTitleMessage = 340;

uint32_t ShowKernelText(int32_t code) {
  char text[512];
  CalcErrorMessageText(code, text, sizeof text);
  const char* title = kit_shell::GetMessageText(kErrorTitleMessage);
  return static_cast<uint32_t>(RunMessageBox(title != nullptr ? title : "ERROR!", text, 0));
}

}  // namespace

void CalcErrorMessageText(int32_t code, char* buffer, uint32_t size) {
  if (buffer == nullptr || size == 0) return;
  // The kernel writes its text unbounded up to its output limit: give it
  // room for that much, then copy what fits.
  std::vector<char> full(static_cast<size_t>(kCasOutputLimit) + 2, '\0');
  CasErrorText(full.data(), code);
  const char* text = full.data();
  // Drops the prefix up to the first colon and one space after it: "Error: Overflow" gives
  // "Overflow". Text without a colon is kept whole.
  if (const char* colon = std::strchr(text, ':')) {
    text = colon + 1;
    if (*text == ' ') ++text;
  }
  std::strncpy(buffer, text, size - 1);
  // strncpy leaves no terminator when the text fills size - 1 bytes.
  buffer[size - 1] = '\0';
}

uint32_t ShowKernelErrorBox(int32_t code, uint32_t) { return ShowKernelText(code); }

uint32_t GetCalcErrorMessage(int32_t code) {
  if (code < 200) return FrameworkHooks().ShowErrorBox(code, 0);
  return ShowKernelText(code);
}

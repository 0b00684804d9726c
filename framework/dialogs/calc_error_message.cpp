/*
 * Turns an error code into a modal box, taking the kernel's text without its prefix, or leaving
 * codes below 200 to the shell's hook.
 */
#include "framework/dialogs/calc_error_message.h"

#include <cstring>

#include "algebra/core/entries/guarded_entries.h"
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
  CasErrorTextBounded(buffer, size, code);
  // A text such as "Error: Bad value" becomes "Bad value"; only one blank is dropped.
  const char* colon = std::strchr(buffer, ':');
  if (colon == nullptr) return;
  const char* text = colon + 1;
  if (*text == ' ') ++text;
  // Source and target overlap in the same buffer, hence memmove; the extra byte carries the
  // terminator.
  std::memmove(buffer, text, std::strlen(text) + 1);
}

uint32_t ShowKernelErrorBox(int32_t code, uint32_t) { return ShowKernelText(code); }

uint32_t GetCalcErrorMessage(int32_t code) {
  if (code < 200) return FrameworkHooks().ShowErrorBox(code, 0);
  return ShowKernelText(code);
}

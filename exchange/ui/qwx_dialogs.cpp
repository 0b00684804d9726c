/*
 * Sends the exchange layer's messages to one process-wide runner and prepares their text. The
 * runner and the dialog parent are plain pointers in function-local statics, set from outside and
 * not deleted here. The runner is looked up at each call, so a newly installed one serves the next
 * message.
 */
#include "exchange/ui/qwx_dialogs.h"

#include <cstdio>
#include <vector>

#include "algebra/core/input/keyword_table.h"

namespace {

// The display text buffer of the exchange layer.
constexpr size_t kDisplayTextBytes = 30720;

QWXDialogRunner*& Installed() {
  static QWXDialogRunner* runner = nullptr;
  return runner;
}

PegThing*& Parent() {
  static PegThing* parent = nullptr;
  return parent;
}

}  // namespace

void SetQWXDialogRunner(QWXDialogRunner* runner) { Installed() = runner; }

QWXDialogRunner& GetQWXDialogRunner() { return Installed() != nullptr ? *Installed() : QWXKitDialogs(); }

void SetQWXDialogParent(PegThing* parent) { Parent() = parent; }

PegThing* GetQWXDialogParent() { return Parent(); }

std::string DetokeniseForDisplay(const std::string& text) {
  // The text whatever the answer: what was written before a failure stays.
  std::vector<char> display(kDisplayTextBytes, '\0');
  const std::string tokens = text.substr(0, kDisplayTextBytes - 1);
  uint32_t length = 0;
  DetokeniseText(reinterpret_cast<const uint8_t*>(tokens.c_str()), display.data(), &length);
  // Forces a zero into the last byte, so the string built from data() ends inside the buffer.
  display.back() = '\0';
  return std::string(display.data());
}

std::string FormatNamedMessage(const char* format, const std::string& text) {
  std::string message = format;
  // A plain replacement, not printf: percent signs in text stay as they are, and a format without
  // "%s" comes back unchanged.
  const size_t at = message.find("%s");
  if (at != std::string::npos) message.replace(at, 2, text);
  return message;
}

void ShowExchangeError(const std::string& title, const std::string& message, bool detokenise) {
  GetQWXDialogRunner().ShowError(title, detokenise ? DetokeniseForDisplay(message) : message);
}

void ShowExchangeMessage(const std::string& message) { GetQWXDialogRunner().ShowMessage(message); }

/*
 * Finds the shell's message texts, shows its pop-up boxes and checks names. Every box goes through
 * RunBox, which uses the installed runner or else the framework's message window, and callers get
 * back the id of the closing button. Calculator error codes are first turned into message ids by a
 * table search, and the texts come from GetMessageText with an English fallback at many calls.
 * File-level variables hold the provider, the runner, the open-box flags and the exit-save code,
 * so they are shared by all callers.
 */
#include "system/messages.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "framework/framework_services.h"
#include "guikit/core/peg_message.h"
#include "storage/memory/calc_error_map.h"
#include "storage/memory/main_memory.h"
#include "storage/messages/message_tables.h"

namespace shell {

namespace {

// One row of the generated table: a calculator error code and the id of its message.
// ErrorCodeToMessageId needs the rows in ascending order of code.
struct ErrorMessageEntry {
  int32_t code;
  int32_t message;
};
#include "system/generated/error_message_ids.inc"

MessageProviderFn g_provider = nullptr;
BoxRunnerFn g_runner = nullptr;
bool g_errorBoxOpen = false;
bool g_rotationBoxOpen = false;
uint32_t g_exitSaveCode = 0;

constexpr int32_t kErrorTitle = 340;
constexpr int32_t kCannotDisplayId = 3000;

uint32_t FrameworkBox(const char* title, const char* text, uint16_t style) {
  // The error form is the framework's OK box; every other style, the
  // question's OK and Cancel among them, chooses its buttons by its bits.
  if (style == kBoxStyleError) return static_cast<uint32_t>(RunMessageBoxWindow(title, text, 1));
  return static_cast<uint32_t>(RunMessageBoxButtons(title, text, style));
}

// A null title or text becomes an empty string here, so a runner never receives a null pointer
// from the shell.
uint32_t RunBox(const char* title, const char* text, uint16_t style) {
  BoxRunnerFn runner = g_runner != nullptr ? g_runner : FrameworkBox;
  return runner(title != nullptr ? title : "", text != nullptr ? text : "", style);
}


// Marks a box open for the lifetime of the scope.
class OpenFlag {
 public:
  // The flag belongs to the caller and must outlive this object. The destructor clears it on every
  // way out of the scope, so an early return cannot leave a box marked open.
  explicit OpenFlag(bool& flag) : flag_(flag) { flag_ = true; }
  ~OpenFlag() { flag_ = false; }
  OpenFlag(const OpenFlag&) = delete;
  OpenFlag& operator=(const OpenFlag&) = delete;

 private:
  bool& flag_;
};


// Bytes from 0x80 up count as the first byte of a two-byte character; NormalizeVariableName then
// steps over the byte that follows.
bool IsNameByte(uint8_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c >= 0x80;
}

}  // namespace

const char* MessageTextOr(int32_t id, const char* fallback) {
  const char* text = GetMessageText(id);
  return text != nullptr ? text : fallback;
}

void SetMessageProvider(MessageProviderFn provider) { g_provider = provider; }

const char* GetMessageText(int32_t id) {
  // Ids 8000 to 8999 belong to the provider alone: without one the answer is null, and the message
  // table is not tried.
  if (id >= 8000 && id <= 8999) return g_provider != nullptr ? g_provider(id) : nullptr;
  const char* text = nullptr;
  return LookUpMessage(id, &text, 1) == 1 ? text : nullptr;
}

int32_t ErrorCodeToMessageId(int32_t code) {
  // Binary search over the half-open range low to high. With 8 rows the first probe is row 4; a
  // smaller code continues in rows 0 to 3, a larger one in rows 5 to 7. When the range is empty
  // the code has no row and gets the common message.
  size_t low = 0, high = sizeof kErrorMessageIds / sizeof kErrorMessageIds[0];
  while (low < high) {
    const size_t mid = (low + high) / 2;
    if (kErrorMessageIds[mid].code == code) return kErrorMessageIds[mid].message;
    if (kErrorMessageIds[mid].code < code) {
      low = mid + 1;
    } else {
      high = mid;
    }
  }
  return kOtherErrorMessageId;
}

void SetBoxRunner(BoxRunnerFn runner) { g_runner = runner; }

uint32_t ShowMessageBox(const char* title, const char* text, uint16_t style) { return RunBox(title, text, style); }

uint32_t ShowErrorBox(int32_t code, uint32_t flag) {
  // The open flag stops nesting: an error raised while this box is up is answered as OK instead of
  // opening a second box over it.
  if (code == 0 || g_errorBoxOpen) return kButtonOk;
  OpenFlag open(g_errorBoxOpen);
  const int32_t id = ErrorCodeToMessageId(code);
  const char* text = id == kCannotDisplayId ? "CANNOT DISPLAY THE RESULT." : MessageTextOr(id, "");
  return RunBox(MessageTextOr(kErrorTitle, "ERROR!"), text, flag != 0 ? kBoxStyleQuestion : kBoxStyleError);
}

uint32_t ShowErrorText(int32_t id, const char* fallback) {
  return RunBox(MessageTextOr(kErrorTitle, "ERROR!"), MessageTextOr(id, fallback), kBoxStyleError);
}

uint32_t ShowErrorCodeBox(uint32_t code) {
  if (code == 0) return kButtonOk;
  char text[96];
  // The size limit keeps at most 95 characters and the NUL, so a long message is cut. Code 0x1A
  // gives "ErrorCode = 0x0000001A" before the message.
  std::snprintf(text, sizeof text, "ErrorCode = 0x%08X\r%s", static_cast<unsigned>(code),
                MessageTextOr(415, "Exception Error Occurred."));
  return RunBox(MessageTextOr(kErrorTitle, "ERROR!"), text, kBoxStyleError);
}

uint32_t ShowMcsErrorBox(int32_t mcsCode) { return ShowErrorBox(McsErrorToCalcError(mcsCode), 0); }

uint32_t ShowRotationError(int kind) {
  // Rotation boxes have a flag of their own, so an open error box does not hold this one back, nor
  // the other way round.
  if (g_rotationBoxOpen) return kButtonOk;
  OpenFlag open(g_rotationBoxOpen);
  const char* title = kind == 1 ? MessageTextOr(kErrorTitle, "ERROR!") : "Horizontal View Error";
  return RunBox(title, "Can't Rotate", kBoxStyleError);
}

uint32_t HeapErrorPopup() { return RunBox(MessageTextOr(kErrorTitle, "ERROR!"), MessageTextOr(430, ""), kBoxStyleError); }

bool AnswerConfirms(uint32_t answer) { return answer == kButtonOk || answer == kButtonYes; }

uint32_t ConfirmClearAll() {
  return RunBox(MessageTextOr(160, "Clear All"), MessageTextOr(161, "Are you sure?"), kBoxStyleQuestion);
}

// Clearing all variables deletes the one-letter variables a to z and A to Z
// of the current folder, as the applications' own "Clear All Variables"
// does; a letter without a variable is passed over.
void ClearAllVariables() {
  char folder[9] = {};
  // Without a current folder nothing is deleted.
  if (McsGetCurrentFolder(folder, nullptr, nullptr) != 0) return;
  for (const char* letters : {"abcdefghijklmnopqrstuvwxyz", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"}) {
    for (const char* p = letters; *p != 0; ++p) {
      const char name[2] = {*p, 0};
      McsDeleteItem(folder, name);
    }
  }
}

bool ConfirmClearAllVariables() {
  // A confirmed answer clears the variables here, before true is returned; a refusal leaves them
  // untouched.
  if (!AnswerConfirms(RunBox("Clear All Variables", "Are you sure you want to clear all variables?", kBoxStyleQuestion)))
    return false;
  ClearAllVariables();
  return true;
}

void SetExitSaveError(uint32_t code) { g_exitSaveCode = code; }
uint32_t ExitSaveWarningCode() { return g_exitSaveCode; }
void ClearExitSaveWarning() { g_exitSaveCode = 0; }

// Only checks the name and does not change it. The order of the tests decides the code:
// "1abcdefgh" has 9 bytes and gives 39, although its leading digit alone would give 38. The length
// counts bytes, so four two-byte characters fill the limit of 8.
int32_t NormalizeVariableName(const char* name) {
  if (name == nullptr || name[0] == 0) return 38;
  const size_t length = std::strlen(name);
  if (length > 8) return 39;
  const auto* bytes = reinterpret_cast<const uint8_t*>(name);
  if (bytes[0] >= '0' && bytes[0] <= '9') return 38;
  for (size_t i = 0; i < length; ++i) {
    if (!IsNameByte(bytes[i])) return 38;
    if (bytes[i] >= 0x80) ++i;  // the second byte of a two-byte character
  }
  // A name already used by an item of the "system" folder is reserved, so finding one is the
  // failing case.
  if (McsFindItem("system", name, nullptr, nullptr, nullptr, nullptr) == 0) return 35;
  return 0;
}

int32_t CheckVariableName(const char* name) {
  const int32_t code = NormalizeVariableName(name);
  if (code == 0) return 0;
  // Code 39 picks message 398 and 35 picks 361; any other code gets 399, which also supplies the
  // title.
  const int32_t id = code == 39 ? 398 : code == 35 ? 361 : 399;
  RunBox(MessageTextOr(399, "Invalid Name"), MessageTextOr(id, ""), kBoxStyleError);
  return 1;
}

bool IsReservedFolderName(const char* name) {
  if (name == nullptr) return false;
  char first[9] = {};
  // At most 8 bytes are copied into 9 zeroed ones, so the copy always ends in a NUL. The
  // comparison is exact and minds case: "main2" and "Main" are not reserved.
  for (int i = 0; i < 8 && name[i] != 0; ++i) first[i] = name[i];
  for (const char* fixed : {"main", "system", "library", "Wshf"})
    if (std::strcmp(first, fixed) == 0) return true;
  return false;
}

}  // namespace shell

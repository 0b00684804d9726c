// The shell's texts and pop-ups: message texts with the provider of ids
// 8000-8999, error codes to message ids, the "ERROR!" box and its relatives,
// the Clear All questions, the exit-save code and the variable-name checks.
//
// Every box runs through one box runner (title, text, style) that answers
// the id of the button that closed it; the default runs the framework's
// modal message window, tests install their own.
#pragma once

#include <cstdint>

namespace shell {

// ---- Texts ---------------------------------------------------------------------

using MessageProviderFn = const char* (*)(int32_t id);
// Registers the provider of message ids 8000-8999 (null: none).
void SetMessageProvider(MessageProviderFn provider);
// The text of a message in the current language, null when absent.
const char* GetMessageText(int32_t id);
// The same, or fallback when the message is absent.
const char* MessageTextOr(int32_t id, const char* fallback = "");

// The message id of a calculator error code (415 for a code with none).
int32_t ErrorCodeToMessageId(int32_t code);

// ---- Boxes ---------------------------------------------------------------------

constexpr uint16_t kBoxStyleError = 0x22;     // thin frame, OK
constexpr uint16_t kBoxStyleQuestion = 0x422;  // thin frame, OK (1002) and Cancel (1003)
constexpr uint16_t kBoxStyleYesNo = 0xC2;      // thin frame, the buttons Yes (1006) and No (1007)
using BoxRunnerFn = uint32_t (*)(const char* title, const char* text, uint16_t style);
// Installs the box runner (null: the framework's message window).
void SetBoxRunner(BoxRunnerFn runner);

// A box with the title and text through the box runner; the answer of
// the button that closed it.
uint32_t ShowMessageBox(const char* title, const char* text, uint16_t style);

// The "ERROR!" box (title message 340) with the text of the code. Code 0
// answers 1002 and shows nothing; while an error box is open a second one
// answers 1002 at once; a code whose message is 3000 shows "CANNOT DISPLAY
// THE RESULT.". With flag set, the box gets a Cancel button too.
uint32_t ShowErrorBox(int32_t code, uint32_t flag);
// The "ERROR!" box with the text of message id (fallback where the table
// has none).
uint32_t ShowErrorText(int32_t id, const char* fallback);
// For a non-zero code: "ErrorCode = 0x" and the code in 8 upper-case hex
// digits, then "Exception Error Occurred."; nothing for 0.
uint32_t ShowErrorCodeBox(uint32_t code);
// A main-memory code shown through its calculator error.
uint32_t ShowMcsErrorBox(int32_t mcsCode);
// A refused screen rotation: kind 1 "ERROR!" / "Can't Rotate"; 2-4 titled
// "Horizontal View Error". 1002 at once while such a box is open.
uint32_t ShowRotationError(int kind);
// The out-of-memory pop-up: title 340, message 430.
uint32_t HeapErrorPopup();
// True for the answers that confirm a question box: OK (1002) and Yes.
bool AnswerConfirms(uint32_t answer);
// "Clear All" / "Are you sure?"; 1002 (or Yes) confirms.
uint32_t ConfirmClearAll();
// Deletes the one-letter variables a to z and A to Z of the current folder.
void ClearAllVariables();
// "Clear All Variables" / "Are you sure you want to clear all variables?";
// true when confirmed (the caller clears).
bool ConfirmClearAllVariables();

// The code left when the state could not be saved at exit (0: none).
void SetExitSaveError(uint32_t code);
uint32_t ExitSaveWarningCode();
void ClearExitSaveWarning();

// ---- Names ---------------------------------------------------------------------

// 0 for a valid variable name; 38 invalid, 39 longer than 8 bytes, 35 a
// reserved or system name.
int32_t NormalizeVariableName(const char* name);
// 0, or 1 after a box titled "Invalid Name" with message 399, 398 or 361.
int32_t CheckVariableName(const char* name);
// True when the first 8 bytes are "main", "system", "library" or "Wshf".
bool IsReservedFolderName(const char* name);

}  // namespace shell

// The number of a typed input text, as the dialogs' number fields read it.
// The graph applications own this service and install theirs when they
// start; until then (and in tests) the framework's own evaluation through
// the kernel's guarded text entry answers. Codes: 0 with the value, 2 the
// text cannot be tokenised, 17 the value is not real, 32 the result is no
// number (or, with realOnly, no finite real), any other code the
// evaluation's own.
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

// The codes the evaluation answers by name.
constexpr int32_t kInputTextSyntax = 2;
constexpr int32_t kInputTextNonReal = 17;
constexpr int32_t kInputTextNotNumber = 32;

using EvaluateInputTextFn = int32_t (*)(const char* text, OBCD* out, uint32_t realOnly);

// Installs the evaluation the fields use; null puts the default back.
void SetEvaluateInputTextHook(EvaluateInputTextFn hook);
// The installed evaluation. *out holds an error value after a failure.
int32_t EvaluateInputText(const char* text, OBCD* out, uint32_t realOnly);
// The default: tokenise, evaluate to a number approximately, keep a real one.
int32_t EvaluateInputTextDefault(const char* text, OBCD* out, uint32_t realOnly);

// Folder apps/graphtable/dialogs: the shared dialogs of the function-graph
// applications and what their fields need — the text conversions, the value
// prompt and line edit, and the input dialog. It calls the records folder,
// the framework, the kit and the kernel.
//
// Conversions between typed text and the kernel's token text, and the text
// of one element of a list written out in braces. The typed text's number
// is framework/dialogs/input_text_evaluation.h's EvaluateInputText.
#pragma once

#include <cstdint>

#include "storage/objects/qv_string.h"

namespace graphtable {

// The token text of a typed text; *error (when not null) gets the
// tokeniser's code. On a failure out is empty.
QVString* TokeniseToQVString(QVString* out, const QVString& text, uint32_t* error);
// The display text of a token text; empty for a null or empty one and on a
// failure.
QVString* DetokeniseToQVString(QVString* out, const uint8_t* tokens);
// The text of element index (from 0) of a list text such as {3,5,8}: empty
// when the list's dim cannot be evaluated or index is outside 0 to dim − 1.
// Elements end at the commas and the closing brace outside parentheses,
// brackets, braces and strings.
QVString* ListElementText(QVString* out, const QVString& listText, int32_t index);

}  // namespace graphtable

// Algebra results as formulas: the kernel's linear text parsed (not
// evaluated) into an expression tree, and the tree walked node by node into
// 2D math objects (fractions for divisions, powers, lists, matrices, big
// operators ...). What the kernel does not parse is shown as a character
// run of the text or of the kernel's error message. NormalizeLinearText
// brings a typed text into the kernel's own printed form.
//
// The kernel must be running (its heap set up and its output buffer open).
#pragma once

#include "algebra/core/entries/expressions/app_trees.h"

#include <cstdint>

#include "algebra/core/tree/node.h"
#include "mathobjects/linear_math_object.h"

// Converts a linear text. fullDigits prints decimals with all their digits
// for the call; reportErrors reports a failure to the user (through the
// calculation-error hook) and then shows nothing, or the error text for
// errors 4, 15 and 17, instead of the text; parseFlag goes to the kernel's
// entry. *outValue receives the entry's value word, *outError the final
// error code (0 when converted). Never an unset result for a non-empty text.
LMORef LinearTextToMathObject(LMORef& result, const QVString& text, uint8_t fullDigits, uint8_t reportErrors,
                              uint8_t parseFlag, uint32_t* outValue, uint32_t* outError);
// The same with the decimal-mode setting (setup byte 4) held at Standard
// for the call.
LMORef LinearTextToMathObjectStandard(LMORef& result, const QVString& text, uint8_t fullDigits,
                                      uint8_t reportErrors, uint8_t parseFlag, uint32_t* outValue,
                                      uint32_t* outError);
// Converts a tree the caller holds (the tree is only read).
LMORef ExprTreeToMathObject(LMORef& result, CasNode* tree);
// The parse of text on the application heap (released with
// FreeExprTreeWith and CasAppHeapRelease), or null (empty text, the error
// word, no parse).
CasAppNode* ParseLinearText(const QVString& text, uint8_t fullDigits);
// The kernel's printed form of the text's parse; false (text unchanged)
// when it does not parse or parses to a result word.
bool NormalizeLinearText(QVString& text);

// Reports a calculation error to the user and answers the box's result
// (1000 counts as no error). Installed by the shell; the default reports
// nothing and answers 0.
using CalcErrorReporter = uint32_t (*)(int code);
void SetCalcErrorReporter(CalcErrorReporter reporter);

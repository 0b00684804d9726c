// Folder algebra/core/output: results as text — the display form of a
// result, number text in every display format, the expression printer,
// opcode names, the error texts and the debug form of trees. It calls the
// runtime and tree folders and the number layer.
//
// The expression printer: an expression tree as linear calculator text in
// the kernel's output buffer. Every byte goes through CasOutAppendText or
// CasOutAppendChar, which raise 4 when the buffer's count reaches 30,719;
// the text is always NUL-terminated where it stands. Each function takes the
// write position and returns the new one. Recursion is bounded (error 4
// when the tree is too deep).
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// Clears the output counter, prints the node, clears the counter again.
char* CasPrint(CasNode* node, char* out);
char* CasPrintNode(CasNode* node, char* out);
char* CasPrintArgs(CasNode* node, char* out);
char* CasPrintOperand(CasNode* node, char* out, uint32_t minPrecedence);
char* CasPrintParenthesized(CasNode* node, char* out);

// Results: a non-real result in Real mode becomes the text of error 17; a
// tree is put into display form and printed. *tree becomes the tree
// printed. The end of the text, or the start of an error message.
char* CasPrintResult(CasNode** tree, char* out, uint32_t mode);
char* CasPrintResultPlain(CasNode** tree, char* out);
// An error node (a result word) prints its error message; anything else as CasPrintResult.
char* CasPrintResultOrError(CasNode** tree, char* out, uint32_t mode);

// Display form of the tree and of its arguments, an assignment at the root
// unwrapped, then grouping nodes inserted where parentheses are needed.
CasNode* CasPrepareForPrint(CasNode* tree);
CasNode* CasGroupForPrint(CasNode* tree);

// The operator text written between two arguments.
const char* CasInfixText(uint8_t opcode);
uint32_t CasInfixTextLength(uint8_t opcode);
char* CasPrintOpcodeName(const CasNode* node, char* out);
uint32_t CasOpcodeNameLength(const CasNode* node);
// Opcodes below 5, 6 to 9 and 129.
int CasIsPrintAtom(const CasNode* node);
// inner needs parentheses inside outer.
int CasNeedsParentheses(const CasNode* outer, const CasNode* inner);
// The bytes CasPrintNode would write (printed into scratch space).
uint32_t CasPrintLength(CasNode* node);

// Folder algebra/core/entries: where applications enter the kernel — the
// guarded entries from typed text to printed result and the results they
// hand back; in its rooms the expressions applications keep
// (expressions/), evaluation and analysis of functions at points
// (points/), and the statement runner and the program services the kernel
// asks of the Program language (program/). It may call every other folder
// of the kernel.
//
// The guarded evaluation entries: every calculation that starts from typed
// text enters the kernel here. Each opens a level of the error traps,
// resets the kernel's working state, tokenises and parses or runs the text,
// evaluates, and answers the result tree (or image) with a numeric code; an
// error raised inside comes back as that code, and an entry running inside
// another entry passes its error on to the outer one.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// The caller's allocator for results.
using CasAllocatorFn = void* (*)(uint32_t size);

inline constexpr uint32_t kCasEntryStatement = 1;  // mode bit 0: run as a statement
inline constexpr uint32_t kCasEntryDisplay = 2;    // mode bit 1: display preparation
// Mode bit 2, with bit 0: the line is an application's own calculation
// (ProgRunOwnCalculationLine), not one a user typed.
inline constexpr uint32_t kCasEntryOwnCalculation = 4;

// Mode bit 0 runs the text as one Program line; otherwise it is parsed
// (and, after a statement run, its printed result approximated when asked).
// Returns 0 with *outTree set, or an error code (2 for an empty text);
// *errorPos receives the error position of a syntax error.
//
// The result tree stays on the algebra heap (until the next heap reset)
// when allocator is null; the copy to an application heap arrives with the
// heap bridge.
int16_t CasProcessEntryText(char* text, CasNode** outTree, CasAllocatorFn allocator, uint32_t mode,
                            uint32_t* errorPos, uint32_t resetFlag);
// Set after a statement run whose result came back; read by the next parse.
uint8_t CasGetStatementResultFlag();
void CasClearStatementResultFlag();

// 296, 297, 251, 18 and 106 become TRUE, FALSE, Undefined, No Solution and
// done nodes (the code set to 0); any other code gives null.
CasNode* CasSpecialWordToNode(uint16_t* code);
// Mode 0 unescapes, 1 escapes quotes and backslashes, 2 escapes quotes only.
void CasEscapeStringLeaves(CasNode** tree, uint8_t mode);
// Every complex node becomes the product of a decimal factor and the node.
CasNode* CasWrapComplexForFormat(CasNode* tree);
// Evaluates the tree in radians (nested commands marked first) and turns
// the result back to the current angle unit.
CasNode* CasEvaluateInRadians(CasNode* tree);

// Binds two graph names (either may be null): 0, or 39 for a name longer than 8 bytes.
uint32_t CasBindNamePair(const char* name1, const char* name2);
void CasBindXY();
uint32_t CasClearBindings();

// The error text of a code copied into a buffer of size bytes (cut at a
// character boundary, always NUL-terminated).
void CasErrorTextBounded(char* buffer, uint32_t size, int code);

// Tokenises, parses and evaluates a typed text (radian conversion around the
// evaluation unless the unit is radian). Answers the finished tree, or null
// with *status set to the code (1 for a pending Break). Trees holding LU or
// QR are refused with 2. The result stays on the algebra heap until the next
// heap reset; the copy to the caller's heap arrives with the heap bridge.
CasNode* CasEvaluateTextToTree(const char* text, CasAllocatorFn allocator, int32_t* status);
// The same with prepare run on the parsed tree after the kernel reset and
// before the evaluation (it may raise an error or answer another tree); an
// application's own checks and rewrites of the input go there.
using CasTreePrepareFn = CasNode* (*)(CasNode* tree, void* context);
CasNode* CasEvaluateTextToTreePrepared(const char* text, CasAllocatorFn allocator, CasTreePrepareFn prepare,
                                       void* context, int32_t* status);
// A stored graph function: its token text parsed, evaluated lightly with the
// graph names bound, and answered as an expression image in a block from
// allocator (status 4 when there is none), or null with *status set.
uint8_t* CasParseFunctionText(const char* tokens, CasAllocatorFn allocator, int32_t* status);
// As CasParseFunctionText for the graph analysis commands: listIndex picks
// element listIndex (1-based) of a list result; with listIndex -1 the fully
// evaluated result must not hold a result word (16) nor a variable other
// than x (65), and a with result must constrain x (16).
uint8_t* CasParseGraphFunctionText(const char* tokens, CasAllocatorFn allocator, int32_t* status,
                                   int32_t listIndex);
// A typed text parsed into a held tree, without evaluation: unbound variables
// are listed in a bind-scope node around it. 0 with *outTree set, 2 for an
// empty text, 4 for a text too long; on an error the text is emptied.
int16_t CasParseTextForEdit(char* text, CasNode** outTree, uint32_t* errorPos);
// CasParseTextForEdit with the Break check off and ans resolved; a failure
// gives a result-word tree and *status the code.
CasNode* ParseEditText(const char* text, int32_t* status, uint32_t* errorPos);

// The parse entries that the application interface and the guarded
// evaluation entries use: they set the parse mode, parse, refuse trees the
// callers cannot take (code 35 at position 0), and apply the post-passes.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// Parse mode 0; refuses trees carrying Identity (291) or holding move,
// cursor or select; compToPol and compToTrig below the root are unwrapped.
CasNode* CasParseExpression(const char* text, uint32_t* errorPos, uint16_t* errorCode);
// CasParseExpression for a running program's statements, which are parsed
// again on every pass of a loop: a parse that depends on its text alone is
// kept and rebuilt (parse_memo.h).
CasNode* CasParseStatement(const char* text, uint32_t* errorPos, uint16_t* errorCode);
// Parse mode 1 (operators as typed); refuses move, cursor and select.
CasNode* CasParseKeepForm(const char* text, uint32_t* errorPos, uint16_t* errorCode);
// CasParseKeepForm in Assistant mode, else CasParseExpression; a failure
// becomes result word 2.
CasNode* CasParseForMode(const char* text, uint32_t* errorPos, uint16_t* errorCode);
// CasParseKeepForm; a failure is raised, a tree that may be non-real
// becomes result word 17.
CasNode* CasParseKeepFormOrRaise(const char* text, uint32_t* errorPos, uint16_t* errorCode);

// compToPol and compToTrig nodes below the root replaced by their first argument.
void CasUnwrapComplexForms(CasNode** tree);
// The placeholder 0x05 in string texts turned back into a double quote.
void CasRestoreQuotes(CasNode** tree);

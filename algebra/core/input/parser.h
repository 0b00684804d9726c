// Folder algebra/core/input: the road from typed text to a tree — calculator
// text, the keyword table and tokeniser, input preparation, the parser, the
// tree builder with the command table and default arguments, text variables
// and the catalog lists. It calls the runtime and tree folders and, to
// recognise stored names, the variables folder.
//
// The expression parser: an expression text (calculator text in which
// commands, functions, operators and constants stand as two-byte keyword
// tokens) becomes an expression tree. The text is prepared (escaped quotes,
// sign characters), read by a character reader that supplies the missing
// closing brackets, scanned into tokens by longest match and parsed by
// precedence; the reductions build the tree through the tree builder.
//
// Precedence from loosest to tightest: ',' in argument lists; 0xE0 0x09
// (left); '|' with (left); or, xor (left); and (right); '=' (right);
// relations (left); infix '+', '-', 0xE0 0x0B (left); '*', '/' (left); prefix
// '-', '+', 0xE0 0x0B; '^' (right); postfix '!', '%', degree and radian
// marks, 0xE0 0x0A and primes. There is no implicit multiplication.
//
// A syntax error gives code 2 and the reader's position when it was met: the
// bytes read so far, which include the offending token and the one byte the
// scanner read past a name or number to find its end. Nesting deeper than
// the kernel's tree-depth bound, a token of 30,720 bytes or more and an
// exhausted heap raise error 4.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// Token codes of the scanner (single characters stand for themselves).
enum ExprToken : int {
  kExprEnd = 0,
  kExprCloseByte = 3,
  kExprName = 257,
  kExprString = 258,
  kExprReal = 259,
  kExprInteger = 260,
  kExprAltOperator = 261,  // 0xE0 0x0B
  kExprFactorial = 262,
  kExprPercent = 263,
  kExprDegree = 264,
  kExprRadian = 265,
  kExprPostfix246 = 266,
  kExprNotEqual = 267,
  kExprLessEqual = 268,
  kExprGreaterEqual = 269,
  kExprWith = 270,
  kExprAnd = 271,
  kExprOr = 272,
  kExprXor = 273,
  kExprStore = 274,  // 0xE0 0x09
  kExprPrime = 275,
  kExprConstant = 277,
  kExprKeyword = 278,
  kExprClose = 279,
};

// The tree of text, or null with *errorCode 2 and *errorPos on a syntax error.
CasNode* CasParseText(const char* text, uint32_t* errorPos, uint16_t* errorCode);

// The parts of a parse (each works on the parse state CasParseText set up).
int ExprParser();      // 0 accepted, 1 failed
int ExprLexer();       // the next token code (0 at the end)
void ExprParserInit();  // resets the scanner
int ExprInputChar();    // the next character code, or -1
void ExprParserError();  // records the first syntax error
void CasSetParseResult(CasNode* tree);
// A lone row typed as [a,b,c] anywhere in the tree becomes a one-row
// matrix; answers the new root, or null when nothing was wrapped.
CasNode* CasWrapMatrixRows(CasNode* tree);

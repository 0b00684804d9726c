// The tokeniser: typed calculator text becomes a token string. Keywords
// become two-byte tokens, names are checked, brackets matched, argument
// counts checked against the keyword table, left-out multiplication signs
// inserted; program statements also pass through the structure pass.
//
// Every operation returns 0 or an error code: 2 syntax, 5 label not found,
// 7 nesting deeper than 300, 8 function name without '(', 34 exponent mark
// without digits, 35 reserved name, 36 brackets, 37 character not allowed,
// 38 invalid name, 39 name longer than 8 bytes, 40 string without closing
// quote, 41 control command outside a program, 45 wrong number of arguments,
// 104 label followed by 0xFF, 109 system name, 110 token string longer than
// 30,720 bytes. The error position counts the input bytes accepted before the
// failing token. No input makes the tokeniser read past the NUL of its text
// or write past the 30,720 bytes of its token buffer.
#pragma once

#include <cstdint>
#include <string>

#include "algebra/core/input/structure_pass.h"
#include "algebra/core/input/token_record.h"

inline constexpr uint32_t kBracketDepthLimit = 300;
inline constexpr uint32_t kFunctionNestingLimit = 300;

// An open function (or the statement's command) with its counts.
struct ArgumentLevel {
  uint32_t depth;  // bracket depth at which it opened
  uint32_t commas;
  uint32_t descriptor[4];
  uint8_t command;
};

struct BracketState {
  uint32_t depth = 0;
  uint8_t open[kBracketDepthLimit] = {};
  uint32_t levels = 0;  // open functions, and the command's level
  ArgumentLevel level[kFunctionNestingLimit + 1] = {};
  uint8_t command = 0;  // a command has started in this statement
};

// An expression: tokens (30,720 bytes) receive the token string with its
// NUL; length is its length without the NUL. The text is read, not changed:
// a:=b assignments are rewritten in a private copy.
int32_t TokeniseText(const char* text, uint8_t* tokens, uint32_t* length, uint32_t* errorPos);
// The same into a string (the token string without its NUL); 0 or the code.
int32_t TokeniseTextToString(const char* text, std::string* tokens);

// One pass: an expression, or one program statement (programMode 1, with the
// structure state). *text advances past the statement; tokens (30,720 bytes)
// receive its token string; *atEnd is set at the text's end.
int32_t TokeniseDriver(const char** text, uint8_t* tokens, uint32_t* outLength, uint32_t* errorPos,
                       uint8_t programMode, uint8_t* atEnd, StructureState* st);

int32_t NextToken(const char* text, TokenRecord* previous, TokenRecord* current);
uint32_t OperatorKind(const TokenRecord* token);
int32_t CheckNameContext(const TokenRecord* previous, const TokenRecord* current);
int32_t BracketStep(const TokenRecord* previous, TokenRecord* current, BracketState* state, uint8_t programMode);
int32_t ArgCountPush(const TokenRecord* current, BracketState* state);
void ImplicitMultiply(const TokenRecord* previous, TokenRecord* current);
int32_t EmitToken(TokenOutput* out, const TokenRecord* current);
bool IsTokenDelimiter(const char* at, uint8_t pictureNames);
bool IsWordDelimiter(const char* at);

// Rewrites every statement name:=value of the text as value, a ')' for each
// '(' of value left open, the store arrow and name. text holds capacity
// bytes; a statement whose rewrite would not fit stays as it is.
void RewriteAssignments(char* text, uint32_t capacity);

// A root sign typed before a number, a name or a constant without brackets
// (the root key followed by 8) takes that operand in brackets: the text is
// rewritten in place, within capacity bytes including the NUL.
// RootBracketsNeeded tells how many bytes the rewrite may add.
void SupplyRootBrackets(char* text, uint32_t capacity);
uint32_t RootBracketsNeeded(const char* text);

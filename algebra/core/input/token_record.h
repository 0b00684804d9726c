// The records the tokeniser and its structure pass share: one token of typed
// text, the output token string, and the control-word tokens.
#pragma once

#include <cstdint>

#include "algebra/core/input/keyword_table.h"

// Token classes of the tokeniser (the class of a TokenRecord).
enum TokeniserClass : uint8_t {
  kTokNone = 0,           // nothing yet: start of a statement
  kTokNumber = 1,
  kTokName = 2,           // a variable name, a graph-function name (token 1) or a picture name
  kTokOther = 3,          // another character or symbol
  kTokEnd = 4,            // NUL, carriage return, ':' or 0xFF
  kTokBlanks = 5,
  kTokOperatorWord = 6,   // keyword class 1
  kTokConstant = 7,       // keyword class 3
  kTokFunction = 8,       // keyword class 2
  kTokSystemVariable = 9, // keyword class 4
  kTokNameLetter = 10,    // a two-byte name letter
  kTokCommand = 11,       // keyword class 6
  kTokOptionWord = 12,    // a command keyword with its option flag
};

// One token of the input. Its output is `bytes` when fromBytes is set (token
// bytes, a canonical name, a replacement character), else its own text.
struct TokenRecord {
  const char* text = nullptr;
  uint8_t bytes[9] = {};
  uint8_t cls = kTokNone;
  uint32_t consumed = 0;
  uint32_t outLength = 0;
  uint16_t token = 0;
  int32_t index = -1;
  uint8_t prefix = 0;
  uint32_t prefixCount = 0;
  uint8_t fromBytes = 0;
  uint8_t afterBlanks = 0;  // blanks stood between the previous token and this one
};

// The output token string: at most kTextTokenLimit bytes.
struct TokenOutput {
  uint8_t* bytes = nullptr;
  uint32_t length = 0;
};

// Program control words (commands 0xE810-0xE824) and the jump tokens that
// replace them.
enum ControlWord : uint16_t {
  kCwBreak = 0xE810, kCwDo = 0xE811, kCwElse = 0xE812, kCwElseIf = 0xE813, kCwFor = 0xE814,
  kCwGoto = 0xE815, kCwIf = 0xE816, kCwIfEnd = 0xE817, kCwLbl = 0xE818, kCwLpWhile = 0xE819,
  kCwNext = 0xE81A, kCwStep = 0xE81B, kCwThen = 0xE81C, kCwTo = 0xE81D, kCwWhile = 0xE81E,
  kCwWhileEnd = 0xE81F, kCwSwitch = 0xE820, kCwCase = 0xE821, kCwDefault = 0xE822,
  kCwSwitchEnd = 0xE823, kCwSkip = 0xE824,
};
inline constexpr bool IsControlWord(uint16_t token) { return token >= kCwBreak && token <= kCwSkip; }

enum JumpToken : uint16_t {
  kJumpCondition = 0xE801,   // start of a condition
  kJumpIfTrue = 0xE802,      // addr: jump when true
  kJumpIfFalse = 0xE803,     // addr: jump when false
  kJump = 0xE804,            // addr: jump
  kJumpForLimit = 0xE805,    // loop variable name, NUL: start of a For limit
  kJumpForStep = 0xE806,
  kJumpSwitchValue = 0xE807,
  kJumpCaseValue = 0xE808,
  kJumpForStart = 0xE809,
  kJumpSwitchEnd = 0xE80A,
};

// Tokeniser error codes.
enum TokeniserError : int32_t {
  kTokErrSyntax = 2,
  kTokErrLabelNotFound = 5,
  kTokErrNesting = 7,
  kTokErrNoParenthesis = 8,
  kTokErrExponent = 34,
  kTokErrReserved = 35,
  kTokErrBrackets = 36,
  kTokErrCharacter = 37,
  kTokErrName = 38,
  kTokErrNameLength = 39,
  kTokErrString = 40,
  kTokErrOutsideProgram = 41,
  kTokErrArgumentCount = 45,
  kTokErrLabelAtEnd = 104,
  kTokErrSystemName = 109,
  kTokErrTooLong = 110,
};

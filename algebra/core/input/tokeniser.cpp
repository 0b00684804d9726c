// The tokeniser's pass over one expression or program statement: operator
// and name checks, brackets and argument counts, implicit multiplication,
// the structure pass of control words, and the output of each token.
#include "algebra/core/input/tokeniser.h"

#include <cstdlib>
#include <cstring>

#include "storage/objects/calc_text.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/input/keyword_table.h"

namespace {

// The angle sign ∠ (0xEE 0x0B), the polar-form function's token.
constexpr uint16_t kTokenAngleSign = 0xE097;

// The cast keeps bytes of 0x80 and above positive even where plain char is signed, so that
// comparisons such as == 0xFF hold.
inline uint8_t Byte(const char* at) { return static_cast<uint8_t>(*at); }

// The one-byte character of a class-3 token, or 0.
uint8_t SingleChar(const TokenRecord* t) {
  // 0 matches none of the characters that callers compare with, so they can test the result
  // without looking at the class first.
  if (t->cls != kTokOther || t->consumed != 1 || !t->text) return 0;
  return Byte(t->text);
}

bool IsNameLike(const TokenRecord* t) {
  return t->cls == kTokName || t->cls == kTokFunction || t->cls == kTokNameLetter;
}

bool IsValueConstant(const TokenRecord* t) {
  return t->cls == kTokConstant &&
         (t->token == 0xE401 || t->token == 0xE402 || t->token == 0xE403 || t->token == 0xE405);
}

// Numbers are left out here: ImplicitMultiply accepts a number only after a closing item, never
// directly after another number.
bool IsValueStart(const TokenRecord* t) {
  uint8_t c = SingleChar(t);
  if (c == '(' || c == '{' || c == '[' || c == '#') return true;
  return IsValueConstant(t) || t->cls == kTokName || t->cls == kTokFunction || t->cls == kTokSystemVariable ||
         t->cls == kTokNameLetter;
}

// ']' is not among these. BracketStep gives "][" a comma as prefix, and a product decided later
// for the same token would overwrite it.
bool IsClosingItem(const TokenRecord* t) {
  uint8_t c = SingleChar(t);
  if (c == ')' || c == '}' || c == '!' || c == '%') return true;
  if (t->cls == kTokOperatorWord && (t->token == 0xE007 || t->token == 0xE008)) return true;
  return IsValueConstant(t);
}

void DescriptorOf(const TokenRecord* t, uint32_t descriptor[4]) {
  int32_t index = t->index >= 0 ? t->index : KeywordIndexOfToken(t->token);
  // A token without a keyword entry gets an all-zero descriptor, so the array is filled on both
  // paths.
  if (index < 0) {
    std::memset(descriptor, 0, 4 * sizeof(uint32_t));
    return;
  }
  KeywordDescriptor(KeywordRecordAt(static_cast<uint32_t>(index)), descriptor);
}

// Checks the functions still open and the statement's command at its end.
int32_t CloseStatementLevels(const TokenRecord* previous, BracketState* s) {
  while (s->levels > 0) {
    ArgumentLevel& level = s->level[--s->levels];
    uint32_t count = level.commas + 1;
    // commas + 1 would count one argument for a command that has nothing after it.
    if (level.command && previous->cls == kTokCommand) count = 0;  // the command is the last token
    if (ArgCountCheck(count, level.descriptor) != 0) return kTokErrArgumentCount;
  }
  // Cleared so that the next statement after ':' may begin with a command of its own.
  s->command = 0;
  return 0;
}

}  // namespace

// Judges a token by its neighbour. For a '\' the previous token is checked as a folder name; after
// '\', '#', Goto or Lbl the current token must be usable as a name.
int32_t CheckNameContext(const TokenRecord* previous, const TokenRecord* current) {
  if (SingleChar(current) == '\\') {
    if (previous->cls == kTokNone) return kTokErrSyntax;
    // The name must touch the '\': with a blank between them the pointers differ.
    if (previous->text + previous->consumed != current->text) return kTokErrName;
    if (previous->consumed == 6 && std::memcmp(previous->text, "system", 6) == 0) return kTokErrSystemName;
    // Must come before the cast below, which would turn a length of 65,537 into 1.
    if (previous->consumed > 0xFFFF) return kTokErrNameLength;
    if (int32_t code = CheckVarName(previous->text, static_cast<uint16_t>(previous->consumed), nullptr))
      return code;
    // A name can be well spelled and still be a keyword, which its token shows.
    if (previous->token != kTokenNone) return kTokErrReserved;
    return 0;
  }
  uint8_t p = SingleChar(previous);
  bool afterFolder = p == '\\';
  bool needName = afterFolder || p == '#';
  if (previous->cls == kTokCommand && (previous->token == kCwGoto || previous->token == kCwLbl))
    needName = current->cls != kTokBlanks;
  if (!needName) return 0;
  if (current->cls == kTokName) {
    if (current->token == kTokenGraphFunction) return afterFolder ? kTokErrSystemName : 0;
    return current->token == kTokenNone ? 0 : kTokErrReserved;  // a picture name may be a keyword
  }
  if (current->cls == kTokSystemVariable) return afterFolder ? kTokErrSystemName : kTokErrReserved;
  if (current->cls == kTokNameLetter) return 0;
  if (current->cls == kTokOperatorWord || current->cls == kTokConstant || current->cls == kTokFunction ||
      current->cls == kTokCommand || current->cls == kTokOptionWord)
    return kTokErrReserved;
  // What is left, such as a number, a bracket or the statement's end, cannot be a name at all.
  return kTokErrName;
}

// Keeps a stack of open brackets and, beside it, a stack of argument levels. In f(a,{1,2},b) the
// level of f opens at depth 0, its '(' makes the depth 1, and the ')' brings it back to 0, which
// closes the level with 2 commas, so 3 arguments.
int32_t BracketStep(const TokenRecord* previous, TokenRecord* current, BracketState* s, uint8_t programMode) {
  uint8_t c = SingleChar(current);
  if (c == '(' || c == '[' || c == '{') {
    // Tested before the push, so the highest index written to open is kBracketDepthLimit - 1.
    if (s->depth >= kBracketDepthLimit) return kTokErrNesting;
    // Matrix rows typed as [1,2][3,4] get the comma between them supplied.
    if (c == '[' && SingleChar(previous) == ']') {
      current->prefix = ',';
      current->prefixCount = 1;
    }
    s->open[s->depth++] = c;
    return 0;
  }
  if (c == ')' || c == ']' || c == '}') {
    uint8_t opening = c == ')' ? '(' : c == ']' ? '[' : '{';
    // The depth test must stand first, as open[depth - 1] does not exist at depth 0.
    if (s->depth == 0 || s->open[s->depth - 1] != opening) return kTokErrBrackets;
    --s->depth;
    if (s->levels > 0 && s->level[s->levels - 1].depth == s->depth) {
      ArgumentLevel& level = s->level[--s->levels];
      if (ArgCountCheck(level.commas + 1, level.descriptor) != 0) return kTokErrArgumentCount;
    }
    return 0;
  }
  if (c == ',') {
    if (s->levels > 0) {
      ArgumentLevel& level = s->level[s->levels - 1];
      // A function counts the commas directly inside its own brackets, one deeper than where it
      // opened; those of a nested list lie deeper still and are skipped. A command has no
      // brackets, so its commas are those at depth 0.
      if (level.command ? s->depth == 0 : s->depth == level.depth + 1) ++level.commas;
    }
    return 0;
  }
  if (current->cls != kTokEnd) return 0;

  uint8_t end = Byte(current->text);
  if ((end == '\r' || end == 0xFF) && !programMode) return kTokErrSyntax;
  if (end == ':') {
    if (CasGetInternalEvaluation() != 0) return kTokErrSyntax;
    current->prefix = 0x01;
    current->prefixCount = 1;
    if (!programMode) current->cls = kTokOther;  // the pass goes on with the next statement
  }
  if (s->depth > 0) {
    // Closing brackets are supplied only at the NUL of an expression, and only if every open one
    // is '('. So "2*(3+(4" gets "))", while "{(1" is an error.
    if (programMode || end != 0) return kTokErrBrackets;
    for (uint32_t i = 0; i < s->depth; ++i)
      if (s->open[i] != '(') return kTokErrBrackets;
    current->prefix = ')';
    current->prefixCount = s->depth;
    // Functions that opened inside the brackets closed now are checked with them.
    while (s->levels > 0 && !s->level[s->levels - 1].command) {
      ArgumentLevel& level = s->level[--s->levels];
      if (ArgCountCheck(level.commas + 1, level.descriptor) != 0) return kTokErrArgumentCount;
    }
    s->depth = 0;
  }
  return CloseStatementLevels(previous, s);
}

// Opens an argument level for a function or command. The function's '(' is the next token, so the
// depth stored here is the one before that bracket.
int32_t ArgCountPush(const TokenRecord* current, BracketState* s) {
  if (current->cls == kTokFunction) {
    if (current->token == 0xE0AB || current->token == 0xE0B0 || current->token == 0xE0B1) return kTokErrReserved;
    // The angle sign also stands without brackets: r∠t and ∠t.
    if (current->token == kTokenAngleSign && current->text[current->consumed] != '(') return 0;
    // The '(' must be the very next byte after the consumed name.
    if (current->text[current->consumed] != '(') return kTokErrNoParenthesis;
    if (s->levels >= kFunctionNestingLimit) return kTokErrNesting;
    ArgumentLevel& level = s->level[s->levels++];
    level = ArgumentLevel{s->depth, 0, {}, 0};
    DescriptorOf(current, level.descriptor);
    return 0;
  }
  if (current->cls == kTokCommand) {
    if (s->command) return kTokErrSyntax;
    s->command = 1;
    // The level array has one slot more than the function limit, so a command still fits when 300
    // levels are in use.
    if (s->levels > kFunctionNestingLimit) return kTokErrNesting;
    ArgumentLevel& level = s->level[s->levels++];
    level = ArgumentLevel{s->depth, 0, {}, 1};
    DescriptorOf(current, level.descriptor);
    return 0;
  }
  if (current->cls == kTokOptionWord) {
    // An option word belongs to a command and may not stand inside a function's brackets.
    bool functionOpen = s->levels > 0 && !s->level[s->levels - 1].command;
    if (functionOpen || !s->command) return kTokErrSyntax;
  }
  return 0;
}

// Decides from two neighbouring tokens whether a product sign was left out, and stores it as the
// current token's prefix, so EmitToken writes it between them: 2x becomes 2*x.
void ImplicitMultiply(const TokenRecord* previous, TokenRecord* current) {
  if (previous->cls == kTokNone || current->cls == kTokBlanks) return;
  // After a value the angle sign is the infix polar form r∠t, no product.
  if (current->cls == kTokFunction && current->token == kTokenAngleSign) return;
  bool multiply = false;
  if (previous->cls == kTokNumber) {
    multiply = IsValueStart(current);
  } else if (IsClosingItem(previous)) {
    multiply = IsValueStart(current) || current->cls == kTokNumber;
  } else if (previous->cls == kTokName || previous->cls == kTokSystemVariable) {
    // '(' after a name is no product, because it starts a call or an index.
    multiply = SingleChar(current) == '{' || IsValueConstant(current) || current->cls == kTokFunction ||
               current->cls == kTokSystemVariable || current->cls == kTokNameLetter ||
               (current->cls == kTokName && current->token == kTokenGraphFunction);
  }
  if (multiply) {
    current->prefix = '*';
    current->prefixCount = 1;
  }
}

int32_t EmitToken(TokenOutput* out, const TokenRecord* t) {
  // A statement's end takes exactly one byte, whatever outLength says.
  uint32_t size = t->cls == kTokEnd ? 1 : t->outLength;
  // Prefix and token are checked together in 64 bits before anything is written, so the sum cannot
  // wrap and a refused token leaves the output unchanged.
  if (uint64_t{out->length} + t->prefixCount + size > kTextTokenLimit) return kTokErrTooLong;
  if (t->prefixCount) {
    std::memset(out->bytes + out->length, t->prefix, t->prefixCount);
    out->length += t->prefixCount;
  }
  uint8_t* w = out->bytes + out->length;
  if (t->cls == kTokEnd) {
    w[0] = Byte(t->text) == '\r' ? 0 : Byte(t->text);
  } else if (t->cls == kTokNumber && Byte(t->text) == kCalcLeadSymbol) {
    // The first two text bytes are replaced by the two bytes of the mark, high byte first, so the
    // length stays the same.
    w[0] = static_cast<uint8_t>(kTokenExponentMark >> 8);
    w[1] = static_cast<uint8_t>(kTokenExponentMark & 0xFF);
    std::memcpy(w + 2, t->text + 2, size - 2);
  } else {
    std::memcpy(w, t->fromBytes ? t->bytes : reinterpret_cast<const uint8_t*>(t->text), size);
  }
  out->length += size;
  return 0;
}

// Each round reads a token, checks it against its neighbour, updates brackets and levels, adds a
// left-out product, lets the structure pass act in a program, and writes the token. On an error
// *outLength stays 0 and *text does not move, though tokens may be partly filled. *errorPos is
// added to, so the caller must set its start value.
int32_t TokeniseDriver(const char** text, uint8_t* tokens, uint32_t* outLength, uint32_t* errorPos,
                       uint8_t programMode, uint8_t* atEnd, StructureState* st) {
  *outLength = 0;
  if (!text || !*text || !tokens || (programMode && !st)) return kTokErrSyntax;
  BracketState bracketState;
  BracketState* brackets = &bracketState;
  uint32_t positionScratch = 0;
  if (!errorPos) errorPos = &positionScratch;
  TokenOutput out{tokens, 0};
  TokenRecord previous, current;
  uint16_t pending = 0;      // the control word whose statement is open
  const char* arrowEnd = nullptr;  // where the text after the last store arrow starts
  bool emptyWatch = false;
  const char* p = *text;
  int32_t code = 0;
  uint8_t endByte = 0;

  for (;;) {
    if ((code = NextToken(p, &previous, &current))) break;
    const bool blanks = current.cls == kTokBlanks;
    const bool start = previous.cls == kTokNone;
    if (!blanks) {
      uint32_t pk = start ? 0 : OperatorKind(&previous), ck = OperatorKind(&current);
      // As used here, bit 1 bars a token from opening a statement, bit 16 from standing last, and
      // two tokens with bit 256 may not be neighbours. A command must open its statement.
      if ((start && (ck & 1)) || ((pk & 16) && current.cls == kTokEnd) || ((pk & 256) && (ck & 256)) ||
          (current.cls == kTokCommand && !start)) {
        code = kTokErrSyntax;
        break;
      }
    }
    // Saved before BracketStep, which changes the class of ':' in an expression.
    const bool statementEnd = current.cls == kTokEnd;
    if ((code = CheckNameContext(&previous, &current)) || (code = BracketStep(&previous, &current, brackets, programMode)) ||
        (code = ArgCountPush(&current, brackets)))
      break;

    // Empty parentheses (not a call or an index) are an error.
    uint8_t c = SingleChar(&current);
    // The watch stays on over blanks and further '(', so "( )" and "(())" are both refused; the
    // first other token ends it.
    if (emptyWatch) {
      if (c == ')') {
        code = kTokErrSyntax;
        break;
      }
      if (!blanks && c != '(') emptyWatch = false;
    }
    if (c == '(' && !(IsNameLike(&previous) && !current.afterBlanks)) emptyWatch = true;

    if (current.cls == kTokOperatorWord && current.token == kTokenStoreArrow) {
      current.prefix = 0x02;
      current.prefixCount = 1;
      if (programMode) {
        // A program statement takes one store arrow, alone or after For; a second one finds
        // pending already set to the arrow.
        if (pending != 0 && pending != kCwFor) {
          code = kTokErrSyntax;
          break;
        }
        pending = kTokenStoreArrow;
        arrowEnd = p + current.consumed;
      }
    }
    if (!start) ImplicitMultiply(&previous, &current);

    bool written = true;
    if (programMode) {
      // The token after Goto or Lbl is the label: the structure pass handles it, so it is not
      // emitted here.
      if ((pending == kCwGoto || pending == kCwLbl) && !blanks) {
        if ((code = StructGotoLbl(st, pending, &current, &out))) break;
        pending = 0;
        written = false;
      } else if (pending != 0 && pending != kCwGoto && pending != kCwLbl &&
                 (statementEnd || current.token == kCwTo || current.token == kCwStep)) {
        // Runs before the closing token is written, so whatever the structure pass adds comes
        // ahead of it.
        if ((code = StructStatementEnd(st, pending, &out))) break;
      }
    }
    if (IsControlWord(current.token) && (current.cls == kTokCommand || current.cls == kTokOptionWord)) {
      if (!programMode) {
        code = kTokErrOutsideProgram;
        break;
      }
      // For sets pending to kCwFor and its arrow to kTokenStoreArrow, so To is accepted only after
      // "For value→name".
      if (current.token == kCwTo && pending != kTokenStoreArrow) {
        code = kTokErrSyntax;
        break;
      }
      // The For loop variable: the text between the store arrow and To.
      char variable[64] = {};
      uint32_t variableLength = 0;
      if (current.token == kCwTo && arrowEnd) {
        const char* from = arrowEnd;
        const char* to = current.text;
        while (from < to && *from == ' ') ++from;
        while (to > from && to[-1] == ' ') --to;
        if (to - from == 2 && IsNameLetter(from)) {
          NameLetterToText(from, variable);
          variableLength = static_cast<uint32_t>(std::strlen(variable));
        } else if (to - from < static_cast<long>(sizeof variable)) {
          // At most 63 bytes are copied, so the zero-filled array keeps a closing NUL.
          variableLength = static_cast<uint32_t>(to - from);
          std::memcpy(variable, from, variableLength);
        } else {
          code = kTokErrName;
          break;
        }
      }
      if ((code = StructControlWord(st, current.token, &out, variable, variableLength))) break;
      // The control word stays open until its label, To, Step or the statement's end arrives.
      pending = current.token;
      written = false;
    }
    // Position and pointer move only after the token is written, so on a failure *errorPos stops
    // before the failing token.
    if (written && (code = EmitToken(&out, &current))) break;
    p += current.consumed;
    *errorPos += current.consumed;
    if (current.cls == kTokEnd) {
      endByte = Byte(current.text);
      break;
    }
    if (statementEnd) {  // ':' between the statements of an expression
      // Empty records make the next token count as the start of a statement again, so it may be a
      // command and gets no product sign.
      previous = TokenRecord{};
      current = TokenRecord{};
      emptyWatch = false;
    }
  }
  if (code) return code;
  *outLength = out.length;
  *text = p;
  // A NUL ends program text too, so that no pass reads beyond it.
  if (atEnd && (endByte == 0xFF || endByte == 0 || !programMode)) *atEnd = 1;
  return 0;
}

// tokens is cleared only after the pass, so text may point into that same string. After an error
// it is left empty.
int32_t TokeniseTextToString(const char* text, std::string* tokens) {
  std::string buffer(kTextTokenLimit, '\0');
  uint32_t length = 0, position = 0;
  const int32_t code = TokeniseText(text, reinterpret_cast<uint8_t*>(buffer.data()), &length, &position);
  tokens->clear();
  if (code == 0) tokens->assign(buffer.data(), length);
  return code;
}

int32_t TokeniseText(const char* text, uint8_t* tokens, uint32_t* length, uint32_t* errorPos) {
  if (errorPos) *errorPos = 0;
  if (length) *length = 0;
  if (!text || !tokens) return kTokErrSyntax;
  // A private copy with room for the brackets that rewritten assignments add.
  size_t size = std::strlen(text);
  size_t parentheses = 0;
  for (const char* q = text; *q; ++q) parentheses += *q == '(';
  // Sized for the worst case: one ')' for each '(' plus the root brackets and the NUL.
  size_t capacity = size + parentheses + RootBracketsNeeded(text) + 1;
  char* copy = static_cast<char*>(std::malloc(capacity));
  if (!copy) return 4;
  std::memcpy(copy, text, size + 1);
  // The capacity parameter has 32 bits; a larger size is capped, as a bare cast would wrap it to a
  // small value.
  SupplyRootBrackets(copy, static_cast<uint32_t>(capacity > 0xFFFFFFFFu ? 0xFFFFFFFFu : capacity));
  RewriteAssignments(copy, static_cast<uint32_t>(capacity > 0xFFFFFFFFu ? 0xFFFFFFFFu : capacity));
  const char* at = copy;
  uint32_t outLength = 0, position = 0;
  uint8_t atEnd = 0;
  int32_t code = TokeniseDriver(&at, tokens, &outLength, &position, 0, &atEnd, nullptr);
  // at points into the copy and must not be used from here on.
  std::free(copy);
  if (errorPos) *errorPos = position;
  if (code) return code;
  // The driver counts the closing NUL as a token byte; the caller's length leaves it out.
  if (length) *length = outLength - 1;
  return 0;
}

#include "algebra/core/input/parser.h"

#include <cstring>

#include "algebra/core/input/command_recognition.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/input/default_arguments.h"
#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "algebra/core/input/input_preparation.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/output/number_text.h"
#include "algebra/core/input/parse_state.h"
#include "algebra/core/input/parse_tree_builder.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/numbers/integers/bigint_real.h"
#include "algebra/numbers/integers/bigint_text.h"
#include "algebra/numbers/exact/kernel_real.h"
#include "numbers/obcd.h"

namespace {

// Work buffers of every parse: the token text and the scanner's queue of
// characters read ahead.
constexpr uint32_t kWorkBufferSize = kCasInputTextCapacity + 1;
constexpr uint32_t kTokenLimit = kCasInputTextCapacity - 1;  // longest token, in bytes
constexpr uint32_t kNameKept = 14;                             // bytes of a name's semantic value

// Characters of the queue: text bytes 0-255; the reader's end characters
// (implicit close and the final ';') carry kSynthetic; kNoInput is the end.
constexpr int kSynthetic = 0x100;
constexpr int kNoInput = -1;

struct ParseState {
  const char* start = nullptr;
  const char* cursor = nullptr;
  uint32_t position = 0;
  uint16_t errorCode = 0;
  uint32_t errorPos = 0;
  bool inString = false;
  bool endSent = false;
  int32_t brackets = 0;
  bool previousLead = false;  // the last byte read leads a two-byte character
  bool lastSynthetic = false;
  CasNode* result = nullptr;
};

struct Scanner {
  uint16_t* queue = nullptr;  // kWorkBufferSize entries
  uint32_t head = 0, tail = 0;
  char* text = nullptr;  // kWorkBufferSize bytes
};

struct Token {
  int code = kExprEnd;
  CasNode* node = nullptr;
  char text[16] = {};
};

ParseState g_state;
Scanner g_scanner;
Token g_token;  // the value of the token ExprLexer answered last

// ---- Character reader ---------------------------------------------------------

bool IsEndByte(uint8_t b, bool trail) { return b == 0 || (!trail && (b == 0x01 || b == 0x02)); }

int ReadEnd() {
  g_state.lastSynthetic = true;
  if (g_state.brackets > 0) {
    --g_state.brackets;
    return kExprCloseByte;
  }
  if (!g_state.endSent) {
    g_state.endSent = true;
    return ';';
  }
  g_state.lastSynthetic = false;
  return kNoInput;
}

// Consumes the byte under the cursor and answers it.
int Consume() {
  const auto b = static_cast<uint8_t>(*g_state.cursor);
  const bool trail = g_state.previousLead;
  g_state.previousLead = !trail && CasIsTokenLead(b);
  ++g_state.cursor;
  ++g_state.position;
  return b;
}

// ---- Scanner queue --------------------------------------------------------------

// The character k places ahead of the scanner (read from the reader as needed).
int Peek(uint32_t k) {
  Scanner& s = g_scanner;
  while (s.tail - s.head <= k) {
    if (s.tail == kWorkBufferSize) {
      if (s.head == 0) CasRaiseError(kCasErrInsufficientMemory);
      std::memmove(s.queue, s.queue + s.head, (s.tail - s.head) * sizeof(uint16_t));
      s.tail -= s.head;
      s.head = 0;
    }
    int c = ExprInputChar();
    if (c == kNoInput) return kNoInput;
    s.queue[s.tail++] = static_cast<uint16_t>(g_state.lastSynthetic ? c | kSynthetic : c);
  }
  return s.queue[s.head + k];
}

void Skip(uint32_t n) {
  g_scanner.head += n;
  if (g_scanner.head == g_scanner.tail) g_scanner.head = g_scanner.tail = 0;
}

// Text bytes only: an end character is never part of a name, number or string.
bool IsByte(int c) { return c >= 0 && c < kSynthetic; }
bool IsDigit(int c) { return c >= '0' && c <= '9'; }
bool IsLetter(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool IsNameLead(int c) { return c == 0xE4 || c == 0xEC || c == 0xED || c == 0xEE; }
bool IsConstantTrail(int c) { return c == 0x01 || c == 0x02 || c == 0x03 || c == 0x05 || c == 0x08; }
// A byte that completes a two-byte character after a lead.
bool IsTrail(int c) { return IsByte(c) && c != 0; }

void CheckTokenLength(uint32_t length) {
  if (length > kTokenLimit) CasRaiseError(kCasErrInsufficientMemory);
}

// Copies n queued bytes into the token text.
void TakeText(uint32_t n) {
  CheckTokenLength(n);
  for (uint32_t i = 0; i < n; ++i) g_scanner.text[i] = static_cast<char>(Peek(i));
  g_scanner.text[n] = '\0';
  Skip(n);
}

int ScanName() {
  uint32_t n = 0;
  for (;;) {
    int c = Peek(n);
    if (IsByte(c) && (IsLetter(c) || IsDigit(c))) {
      ++n;
    } else if (IsByte(c) && IsNameLead(c) && IsTrail(Peek(n + 1))) {
      n += 2;
    } else {
      break;
    }
    CheckTokenLength(n);
  }
  TakeText(n);
  std::memcpy(g_token.text, g_scanner.text, kNameKept);
  g_token.text[kNameKept] = '\0';
  return kExprName;
}

uint32_t DigitsAt(uint32_t at) {
  uint32_t n = 0;
  while (IsByte(Peek(at + n)) && IsDigit(Peek(at + n))) {
    ++n;
    CheckTokenLength(at + n);
  }
  return n;
}

// A number at the start of the queue, or 0 when a lone '.' stands there.
int ScanNumber() {
  uint32_t intDigits = DigitsAt(0);
  uint32_t n = intDigits;
  bool decimal = false;
  if (Peek(n) == '.') {
    uint32_t fraction = DigitsAt(n + 1);
    if (intDigits == 0 && fraction == 0) return 0;
    n += 1 + fraction;
    decimal = true;
  }
  if (Peek(n) == 0xE4 && Peek(n + 1) == 0x04) {
    uint32_t at = n + 2;
    if (Peek(at) == '+' || Peek(at) == '-') ++at;
    if (uint32_t exponent = DigitsAt(at); exponent > 0) {
      n = at + exponent;
      decimal = true;
    }
  }
  TakeText(n);
  // Digits alone are an exact integer; one too long for the kernel's big
  // integers is the Overflow an integer node of it gives, never a decimal
  // that would keep only its first 15 digits. A literal with a point or an
  // exponent is a decimal, made exact when its value is integral.
  if (!decimal) {
    BigInt* digits = BigIntFromDecimalText(g_scanner.text);
    if (!BigIntIsSpecial(digits)) {
      g_token.node = CasNewIntegerNode(digits);
      return kExprInteger;
    }
    BigIntFree(digits);
    g_token.node = CasNewResultWord(kCasErrOverflow);
    return kExprReal;
  }
  OBCD value;
  TextToObcd(g_scanner.text, &value);
  // A printed result writes a decimal above 10^9 in scientific form, so
  // that it is not taken for an exact integer: read back, it stays one.
  const bool keptDecimal = CasGetDecimalLiteralsKept() != 0 && BcdGetExponent(&value) > 9;
  if (CasRealIsIntegral(value) && !keptDecimal) {
    BigInt* exact = BigIntFromReal(value);
    if (!BigIntIsSpecial(exact)) {
      g_token.node = CasNewIntegerNode(exact);
      return kExprInteger;
    }
    BigIntFree(exact);
  }
  uint16_t kind = BcdClassify(&value);
  if (kind == kBcdClassPlusInfinity || kind == kBcdClassMinusInfinity) {
    g_token.node = CasNewResultWord(kCasErrOverflow);
    return kExprReal;
  }
  g_token.node = CasNewReal(value);
  return kExprReal;
}

// A string at the start of the queue, or 0 when it has no closing quote.
int ScanString() {
  uint32_t n = 1;
  for (;; ++n) {
    CheckTokenLength(n);
    int c = Peek(n);
    if (c == kNoInput) return 0;
    if (c == '"') break;
  }
  TakeText(n + 1);
  g_token.node = ExprMakeString(g_scanner.text);
  return kExprString;
}

int OperatorToken(int trail) {
  switch (trail) {
    case 0x0B: return kExprAltOperator;
    case 0x07: return kExprDegree;
    case 0x08: return kExprRadian;
    case 0x0A: return kExprPostfix246;
    case 0x03: return kExprNotEqual;
    case 0x02: return kExprLessEqual;
    case 0x01: return kExprGreaterEqual;
    case 0x04: return kExprAnd;
    case 0x05: return kExprOr;
    case 0x06: return kExprXor;
    case 0x09: return kExprStore;
    default: return kExprKeyword;
  }
}

CasNode* ConstantToken(int trail) {
  switch (trail) {
    case 0x01: return CasPlusInfinity();
    case 0x02: return CasPi();
    case 0x03: return CasEuler();
    case 0x05: return CasImaginaryUnit();
    default: return CasNewResultWord(kCasResultUndefined);
  }
}

// Records a syntax error for a character that starts no token and skips it.
void RejectCharacter() {
  ExprParserError();
  Skip(1);
}

// ---- Parser -------------------------------------------------------------------------

// Ends the parse at the first syntax error (caught by ExprParser only).
struct SyntaxStop {};

bool g_haveLook = false;
Token g_look;

int Look() {
  if (!g_haveLook) {
    g_token = Token{};
    g_token.code = ExprLexer();
    g_look = g_token;
    g_haveLook = true;
  }
  return g_look.code;
}

Token Take() {
  Look();
  g_haveLook = false;
  return g_look;
}

[[noreturn]] void SyntaxError() {
  ExprParserError();
  throw SyntaxStop{};
}

void Expect(int code) {
  if (Take().code != code) SyntaxError();
}

bool AtClose(int code) { return Look() == code || Look() == kExprClose; }

void ExpectClose(int code) {
  if (!AtClose(code)) SyntaxError();
  Take();
}

enum Level : int {
  kLevelStore = 2,
  kLevelWith = 3,
  kLevelOr = 4,
  kLevelAnd = 5,
  kLevelEquation = 6,
  kLevelRelation = 7,
  kLevelSum = 8,
  kLevelProduct = 9,
  kLevelPrefix = 10,
  kLevelPower = 11,
  kLevelPostfix = 12,
};

// The level of an infix token (0: not infix) and whether it groups to the right.
int InfixLevel(int code, bool* right) {
  *right = false;
  switch (code) {
    case kExprStore: return kLevelStore;
    case kExprWith: return kLevelWith;
    case kExprOr: case kExprXor: return kLevelOr;
    case kExprAnd: *right = true; return kLevelAnd;
    case '=': *right = true; return kLevelEquation;
    case '<': case '>': case kExprNotEqual: case kExprLessEqual: case kExprGreaterEqual: return kLevelRelation;
    case '+': case '-': case kExprAltOperator: return kLevelSum;
    case '*': case '/': return kLevelProduct;
    case '^': *right = true; return kLevelPower;
    default: return 0;
  }
}

bool IsPostfix(int code) {
  return code == kExprFactorial || code == kExprPercent || code == kExprDegree || code == kExprRadian ||
         code == kExprPostfix246 || code == kExprPrime;
}

CasNode* ParseExpr(int minLevel);

// The angle sign ∠ (its token 0xE0 0x97): ∠(r, t) and ∠(t) with brackets,
// r∠t as an infix operator and ∠t as a prefix one without. The infix form
// stands at the level of products, its angle the product or quotient that
// follows (2∠π/6 is 2∠(π/6), 6/2∠30 is (6/2)∠30, 2∠30+1 is (2∠30)+1), or
// the bracket that follows it (2∠(45)·2 is (2∠45)·2).
constexpr uint8_t kAngleSignToken[2] = {0xE0, 0x97};

bool IsAngleSign(const Token& t) {
  return t.code == kExprKeyword && static_cast<uint8_t>(t.text[0]) == kAngleSignToken[0] &&
         static_cast<uint8_t>(t.text[1]) == kAngleSignToken[1];
}

bool LookIsAngleSign() { return Look() == kExprKeyword && IsAngleSign(g_look); }

CasNode* AngleNode(CasNode* r, CasNode* t) {
  CasNode* args = CasNewUnary(kOpArgumentList, r != nullptr ? r : t);
  if (r != nullptr) CasAppendArg(args, t);
  return ExprKeywordCall(kAngleSignToken, CasUpdateConstantFlag(args));
}

CasNode* ParseArgs() {
  CasNode* args = CasNewUnary(kOpArgumentList, ParseExpr(kLevelStore));
  while (Look() == ',') {
    Take();
    CasAppendArg(args, ParseExpr(kLevelStore));
  }
  return CasUpdateConstantFlag(args);
}

// After an opening bracket: the arguments up to the closing one (null when
// there are none).
CasNode* ParseCallArgs(int close) {
  if (AtClose(close)) {
    Take();
    return nullptr;
  }
  CasNode* args = ParseArgs();
  ExpectClose(close);
  return args;
}

CasNode* ParseName(const Token& name) {
  switch (Look()) {
    case '(':
      Take();
      return ExprNameCall(name.text, ParseCallArgs(')'));
    case '[': {
      Take();
      CasNode* args = ParseArgs();
      ExpectClose(']');
      return ExprElementAccess(name.text, args);
    }
    case '\\': {
      Take();
      Token inner = Take();
      if (inner.code != kExprName) SyntaxError();
      if (Look() == '(') {
        Take();
        return ExprFolderCall(name.text, inner.text, ParseCallArgs(')'));
      }
      if (Look() == '[') {
        Take();
        CasNode* args = ParseArgs();
        ExpectClose(']');
        return ExprFolderElementAccess(name.text, inner.text, args);
      }
      return ExprFolderVariable(name.text, inner.text);
    }
    default:
      return ExprName(name.text);
  }
}

CasNode* ParseOperand() {
  Token t = Take();
  switch (t.code) {
    case kExprName:
      return ParseName(t);
    case '#': {
      Token name = Take();
      if (name.code != kExprName) SyntaxError();
      if (Look() != '\\') return ExprIndirectName(nullptr, name.text);
      Take();
      Token inner = Take();
      if (inner.code != kExprName) SyntaxError();
      return ExprIndirectName(name.text, inner.text);
    }
    case kExprKeyword: {
      const auto* token = reinterpret_cast<const uint8_t*>(t.text);
      if (IsAngleSign(t) && Look() != '(') return AngleNode(nullptr, ParseExpr(kLevelProduct));
      if (Look() != '(') return ExprKeywordAlone(token);
      Take();
      return ExprKeywordCall(token, ParseCallArgs(')'));
    }
    case kExprConstant: case kExprReal: case kExprInteger: case kExprString:
      return t.node;
    case '(': {
      CasNode* inner = ParseExpr(kLevelStore);
      ExpectClose(')');
      return inner;
    }
    case '{': {
      CasNode* args = ParseCallArgs('}');
      return args != nullptr ? ExprMakeList(args) : CasNewNode(kOpList, 0);
    }
    case '[': {
      CasNode* args = ParseCallArgs(']');
      return ExprMakeMatrixRow(args != nullptr ? args : CasNewNode(kOpArgumentList, 0));
    }
    case '-':
      return ExprNegate(ParseExpr(kLevelPower));
    case '+':
      return ParseExpr(kLevelPower);
    case kExprAltOperator:
      return ExprAltOperatorUnary(ParseExpr(kLevelPower));
    default:
      SyntaxError();
  }
}

CasNode* ApplyPostfix(CasNode* lhs, int code) {
  switch (code) {
    case kExprFactorial: return CasNewUnary(kOpFactorial, lhs);
    case kExprPercent: return CasNewUnary(kOpPercentSign, lhs);
    case kExprDegree: return CasNewUnary(kOpDegreeMark, lhs);
    case kExprRadian: return CasNewUnary(kOpRadianMark, lhs);
    case kExprPostfix246: return CasNewUnary(kOpPostfixE00A, lhs);
    default: break;
  }
  int primes = 1;
  while (primes < 3 && Look() == kExprPrime) {
    Take();
    ++primes;
  }
  CasNode* prime = primes == 1 ? ExprPrime1(lhs) : primes == 2 ? ExprPrime2(lhs) : ExprPrime3(lhs);
  if (Look() != '(') return prime;
  Take();
  CasNode* args = ParseArgs();
  ExpectClose(')');
  return ExprPrimeCall(prime, args);
}

CasNode* ApplyInfix(CasNode* a, int code, CasNode* b) {
  switch (code) {
    case kExprStore: return ExprBuildCommand(kOpStore, CasNewBinary(kOpStore, a, b), 1);
    case kExprWith: return ExprWith(a, b);
    case kExprOr: return CasNewBinary(kOpOr, a, b);
    case kExprXor: return CasNewBinary(kOpXor, a, b);
    case kExprAnd: return CasNewBinary(kOpAnd, a, b);
    case '=': return ExprEquation(a, b);
    case '<': return ExprRelation(a, b, kOpLess);
    case '>': return ExprRelation(a, b, kOpGreater);
    case kExprNotEqual: return ExprRelation(a, b, kOpNotEqual);
    case kExprLessEqual: return ExprRelation(a, b, kOpLessEqual);
    case kExprGreaterEqual: return ExprRelation(a, b, kOpGreaterEqual);
    case '+': return ExprJoinNary(a, b, kOpSum);
    case '-': return ExprSubtract(a, b);
    case kExprAltOperator: return ExprAltOperatorBinary(a, b);
    case '*': return ExprJoinNary(a, b, kOpProduct);
    case '/': return ExprDivide(a, b);
    default: return ExprPower(a, b);
  }
}

CasNode* ParseExpr(int minLevel) {
  CasDepthGuard depth;  // raises 4 when the nesting is too deep
  CasNode* lhs = ParseOperand();
  for (;;) {
    const int code = Look();
    if (IsPostfix(code)) {
      Take();
      lhs = ApplyPostfix(lhs, code);
      continue;
    }
    if (LookIsAngleSign()) {
      if (kLevelProduct < minLevel) return lhs;
      Take();
      // A bracket right after the sign (the keyboard's ∠( key) holds the
      // whole angle: 2∠(45)·2 is (2∠45)·2.
      lhs = AngleNode(lhs, ParseExpr(Look() == '(' ? kLevelPower : kLevelProduct));
      continue;
    }
    bool right = false;
    const int level = InfixLevel(code, &right);
    if (level == 0 || level < minLevel) return lhs;
    Take();
    CasNode* rhs = ParseExpr(right ? level : level + 1);
    lhs = ApplyInfix(lhs, code, rhs);
  }
}

// ---- Matrix rows --------------------------------------------------------------------

bool WrapSlot(CasRef* slot);

bool WrapArgs(CasNode* n) {
  bool changed = WrapSlot(&n->first);
  for (CasArgCell* c = n->count > 1 ? CasCellAt(n->rest) : nullptr; c != nullptr; c = CasCellAt(c->next))
    changed = WrapSlot(&c->item) || changed;
  return changed;
}

bool WrapSlot(CasRef* slot) {
  CasDepthGuard depth;
  CasNode* n = CasNodeAt(*slot);
  if (n == nullptr || n->opcode < kCasFirstOperator || n->count == 0 || n->opcode == kOpResultWord) return false;
  if (n->opcode != kOpMatrix) return WrapArgs(n);
  CasNode* first = CasFirstArg(n);
  if (first != nullptr && first->opcode == kOpMatrix) {
    bool changed = WrapArgs(first);
    for (CasArgCell* c = n->count > 1 ? CasCellAt(n->rest) : nullptr; c != nullptr; c = CasCellAt(c->next))
      changed = WrapArgs(CasNodeAt(c->item)) || changed;
    return changed;
  }
  WrapArgs(n);
  *slot = CasRefOf(CasNewUnary(kOpMatrix, n));
  return true;
}

}  // namespace

// ---- The bracket counter other layers clear ------------------------------------------

uint32_t CasLexOpenBrackets() { return g_state.brackets > 0 ? static_cast<uint32_t>(g_state.brackets) : 0; }
void CasLexSetOpenBrackets(uint32_t count) { g_state.brackets = static_cast<int32_t>(count); }
void CasLexClearOpenBrackets() { g_state.brackets = 0; }

int ExprInputChar() {
  g_state.lastSynthetic = false;
  if (g_state.cursor == nullptr) return ReadEnd();
  auto b = static_cast<uint8_t>(*g_state.cursor);
  bool trail = g_state.previousLead;
  if (IsEndByte(b, trail)) return ReadEnd();
  if (g_state.inString && CasGetParseMode() != 2 && b == '\\' && !trail) {
    Consume();  // the backslash is dropped; the byte after it is delivered as it is
    b = static_cast<uint8_t>(*g_state.cursor);
    if (b == 0) return ReadEnd();
    return Consume();
  }
  if (!trail) {
    if (b == '"') {
      g_state.inString = !g_state.inString;
    } else if (!g_state.inString) {
      if (b == '(' || b == '{' || b == '[') ++g_state.brackets;
      if (b == ')' || b == '}' || b == ']') --g_state.brackets;
    }
  }
  return Consume();
}

void ExprParserInit() {
  g_scanner.head = g_scanner.tail = 0;
  g_haveLook = false;
}

void ExprParserError() {
  if (g_state.errorCode == 0) g_state.errorPos = g_state.position;
  g_state.errorCode = 2;
}

int ExprLexer() {
  for (;;) {
    const int c = Peek(0);
    if (c == kNoInput) return kExprEnd;
    if (c & kSynthetic) {
      Skip(1);
      return (c & 0xFF) == kExprCloseByte ? static_cast<int>(kExprClose) : static_cast<int>(';');
    }
    if (c == ' ' || c == '\n') {
      Skip(1);
      continue;
    }
    if (c == kExprCloseByte) {
      Skip(1);
      return kExprClose;
    }
    if (IsLetter(c)) return ScanName();
    if (IsDigit(c) || c == '.') {
      if (int code = ScanNumber()) return code;
      RejectCharacter();
      continue;
    }
    if (c == '"') {
      if (int code = ScanString()) return code;
      RejectCharacter();
      continue;
    }
    if (c >= 0xE0 && c <= 0xFE && IsTrail(Peek(1))) {
      const int trail = Peek(1);
      if (c == 0xE4 && IsConstantTrail(trail)) {
        Skip(2);
        g_token.node = ConstantToken(trail);
        return kExprConstant;
      }
      if (IsNameLead(c)) return ScanName();
      if (c == 0xE0 || c == 0xE1) {
        g_token.text[0] = static_cast<char>(c);
        g_token.text[1] = static_cast<char>(trail);
        g_token.text[2] = '\0';
        Skip(2);
        return c == 0xE0 ? OperatorToken(trail) : kExprKeyword;
      }
    }
    switch (c) {
      case '!': Skip(1); return kExprFactorial;
      case '%': Skip(1); return kExprPercent;
      case '|': Skip(1); return kExprWith;
      case '\'': Skip(1); return kExprPrime;
      case '#': case '(': case ')': case '*': case '+': case ',': case '-': case '/': case ';': case '<':
      case '=': case '>': case '[': case '\\': case ']': case '^': case '{': case '}':
        Skip(1);
        return c;
      default:
        RejectCharacter();
    }
  }
}

void CasSetParseResult(CasNode* tree) { g_state.result = tree; }

int ExprParser() {
  try {
    while (Look() != kExprEnd) {
      CasNode* tree = ParseExpr(kLevelStore);
      Expect(';');
      CasSetParseResult(tree);
    }
    return 0;
  } catch (const SyntaxStop&) {
    return 1;
  }
}

CasNode* CasWrapMatrixRows(CasNode* tree) {
  if (tree == nullptr) return nullptr;
  CasRef root = CasRefOf(tree);
  return WrapSlot(&root) ? CasNodeAt(root) : nullptr;
}

CasNode* CasParseText(const char* text, uint32_t* errorPos, uint16_t* errorCode) {
  const size_t length = std::strlen(text);
  if (length >= 0xFFFF0000u) CasRaiseError(kCasErrInsufficientMemory);
  auto* work = static_cast<char*>(CasAlloc(static_cast<uint32_t>(length + 1)));
  std::memcpy(work, text, length + 1);
  CasEscapeAllQuotes(work);
  CasNormalizeSignChars(work);

  g_state = ParseState{};
  g_state.start = g_state.cursor = work;
  CasSetRecurrenceFlag(0);
  ExprParserInit();
  g_scanner.text = static_cast<char*>(CasAlloc(kWorkBufferSize));
  g_scanner.queue = static_cast<uint16_t*>(CasAlloc(kWorkBufferSize * sizeof(uint16_t)));
  const int failed = ExprParser();
  CasFree(g_scanner.queue);
  CasFree(g_scanner.text);
  g_scanner = Scanner{};
  CasFree(work);
  g_state.cursor = g_state.start = nullptr;
  g_state.brackets = 0;  // a parse stopped by an error leaves nothing open

  if (failed != 0 || g_state.errorCode != 0) {
    *errorPos = g_state.errorPos;
    *errorCode = 2;
    return nullptr;
  }
  *errorPos = 0;
  *errorCode = 0;
  CasNode* wrapped = CasWrapMatrixRows(g_state.result);
  return wrapped != nullptr ? wrapped : g_state.result;
}

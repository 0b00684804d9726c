// Reading one token of typed text (NextToken), the word delimiters, the
// operator kinds, and the rewrite of name:=value assignments.
#include <cstdlib>
#include <cstring>

#include "storage/objects/calc_text.h"
#include "algebra/core/input/keyword_table.h"
#include "algebra/core/input/tokeniser.h"

namespace {

inline uint8_t Byte(const char* at) { return static_cast<uint8_t>(*at); }

// Bytes of the character at p: 2 after a lead byte, 1 otherwise, 0 for a lead
// byte directly before the NUL (a broken character).
inline uint32_t CharBytes(const char* p) {
  if (!CalcIsLead(Byte(p))) return 1;
  return p[1] != 0 ? 2 : 0;
}

bool IsSignAt(const char* p, uint32_t* size) {
  if (*p == '+' || *p == '-') {
    *size = 1;
    return true;
  }
  if (Byte(p) == kCalcLeadUpper && (Byte(p + 1) == 0xEA || Byte(p + 1) == 0xEB)) {
    *size = 2;
    return true;
  }
  return false;
}

bool IsExponentMark(const char* p) { return Byte(p) == kCalcLeadSymbol && Byte(p + 1) == kCalcExponentMark; }

constexpr uint32_t kNoIndex = 0xFFFFFFFFu;

// Sets the class and output of a keyword token; index is the record found,
// or kNoIndex for a token that stood in the text as its two bytes.
void ClassifyKeyword(TokenRecord* t, uint16_t token, uint32_t index) {
  t->token = token;
  t->index = (index != kNoIndex && KeywordRecordAt(index).token == token) ? static_cast<int32_t>(index)
                                                                           : KeywordIndexOfToken(token);
  TokenToBytes(reinterpret_cast<char*>(t->bytes), token);
  t->outLength = token == kTokenExp ? 3 : 2;
  t->fromBytes = 1;
  switch (TokenClass(token)) {
    case kTokenClassOperator:
      t->cls = kTokOperatorWord;
      break;
    case kTokenClassFunction:
      t->cls = kTokFunction;
      break;
    case kTokenClassConstant:
      t->cls = kTokConstant;
      break;
    case kTokenClassSystemVariable:
      t->cls = kTokSystemVariable;
      break;
    case kTokenClassCommand:
      t->cls = (t->index >= 0 && KeywordRecordAt(static_cast<uint32_t>(t->index)).option) ? kTokOptionWord
                                                                                         : kTokCommand;
      break;
    default:
      t->cls = kTokName;
      break;
  }
}

// Length of the word at p read up to the next delimiter; 0 with *code set on
// a character that may not stand in it.
uint32_t WordLength(const char* p, uint8_t picture, int32_t* code) {
  const char* q = p;
  while (!IsTokenDelimiter(q, picture)) {
    uint32_t size = CharBytes(q);
    if (size == 0 || IsForeignLeadByte(q)) {
      *code = kTokErrCharacter;
      return 0;
    }
    q += size;
  }
  return static_cast<uint32_t>(q - p);
}

int32_t ReadNumber(const char* p, TokenRecord* t) {
  const char* q = p;
  t->cls = kTokNumber;
  if (IsExponentMark(q)) {
    q += 2;
    uint32_t size = 0;
    while (IsSignAt(q, &size)) q += size;
    if (!IsDigitChar(Byte(q))) return kTokErrExponent;
  }
  while (IsDigitChar(Byte(q)) || *q == '.') ++q;
  t->consumed = static_cast<uint32_t>(q - p);
  t->outLength = t->consumed;
  return 0;
}

int32_t ReadWord(const char* p, TokenRecord* t, uint8_t picture) {
  int32_t code = 0;
  uint32_t length = WordLength(p, picture, &code);
  if (code) return code;
  t->consumed = length;
  t->outLength = length;
  if (length > 0xFFFF) return kTokErrNameLength;
  uint32_t index = kNoIndex;
  uint16_t token = KeywordLookup(p, static_cast<uint16_t>(length), &index);
  if (picture) {  // a picture name: kept as typed
    t->cls = kTokName;
    t->token = token;
    return 0;
  }
  if (token == kTokenNone) {
    t->cls = kTokName;
    return CheckVarName(p, static_cast<uint16_t>(length), nullptr);
  }
  if (token == kTokenGraphFunction) {
    t->cls = kTokName;
    t->token = token;
    t->fromBytes = 1;
    SpecialVarCanonicalName(p, reinterpret_cast<char*>(t->bytes), length);
    return 0;
  }
  ClassifyKeyword(t, token, index);
  return 0;
}

int32_t ReadString(const char* p, TokenRecord* t) {
  const char* q = p + 1;
  for (;;) {
    uint8_t c = Byte(q);
    if (c == 0 || c == '\r' || c == 0xFF) return kTokErrString;
    if (c == '"') {
      ++q;
      break;
    }
    if (c == '\\' && (q[1] == '"' || q[1] == '\\')) {
      q += 2;
      continue;
    }
    uint32_t size = CharBytes(q);
    if (size == 0) return kTokErrString;
    if (IsForeignLeadByte(q)) return kTokErrCharacter;
    q += size;
  }
  t->cls = kTokOther;
  t->consumed = static_cast<uint32_t>(q - p);
  t->outLength = t->consumed;
  return 0;
}

int32_t ReadComment(const char* p, TokenRecord* t) {
  const char* q = p + 1;
  for (;;) {
    uint8_t c = Byte(q);
    if (c == 0 || c == '\r' || c == ':' || c == 0xFF) break;
    uint32_t size = CharBytes(q);
    if (size == 0 || IsForeignLeadByte(q)) return kTokErrCharacter;
    q += size;
  }
  t->cls = kTokOther;
  t->consumed = static_cast<uint32_t>(q - p);
  t->outLength = t->consumed;
  return 0;
}

bool IsPictureCommand(uint16_t token) { return token == 0xE857 || token == 0xE84E || token == 0xE8BE; }

}  // namespace

bool IsTokenDelimiter(const char* at, uint8_t pictureNames) {
  uint8_t b = Byte(at);
  if (b < '.') return true;
  if (b == '.') return !pictureNames;
  if (b == '/' || (b >= 0x3A && b <= 0x40) || b == '`' || (b >= 0x7B && b <= 0x7F) || b == 0xFF) return true;
  if (pictureNames ? (b == '[' || b == ']') : (b >= '[' && b <= '^')) return true;
  if (!CalcIsLead(b)) return false;
  uint8_t trail = Byte(at + 1);
  if (trail == 0) return true;  // a broken character ends the word; it is refused as a token of its own
  if (b == kCalcLeadSymbol) {
    if (trail >= 0x01 && trail <= 0x56 && trail != 0x0C && trail != 0x0D && trail != 0x0E && trail != 0x51)
      return true;
    // The multiplication dot that display text uses for '*' ends a word too,
    // so that displayed text can be typed back.
    if (trail == kCalcTimesDot) return true;
    return CalcIsSymbolNameTrail(trail);
  }
  return IsNameLetter(at);
}

bool IsWordDelimiter(const char* at) { return IsTokenDelimiter(at, 0); }

uint32_t OperatorKind(const TokenRecord* t) {
  if (!t) return 0;
  if (t->cls == kTokOperatorWord) {
    uint16_t k = t->token;
    if (k == 0xE007 || k == 0xE008) return 1;
    if (k >= 0xE001 && k <= 0xE003) return 17;
    if ((k >= 0xE004 && k <= 0xE006) || k == kTokenStoreArrow) return 273;
    return 0;
  }
  if ((t->cls != kTokOther && t->cls != kTokEnd) || !t->text) return 0;
  uint8_t c = Byte(t->text);
  if (c == kCalcLeadSymbol) {
    uint8_t trail = Byte(t->text + 1);
    return (trail == kCalcTimesSign || trail == kCalcDivideSign || trail == kCalcTimesDot) ? 273 : 0;
  }
  if (t->consumed != 1 && t->cls == kTokOther) return 0;  // strings and comments
  switch (c) {
    case ':':
    case '%':
    case '!':
      return 1;
    case '+':
    case '-':
    case '#':
      return 16;
    case '\\':
    case '=':
    case '<':
    case '>':
      return 17;
    case '*':
    case '/':
    case '^':
      return 273;
    default:
      return 0;
  }
}

int32_t NextToken(const char* text, TokenRecord* previous, TokenRecord* current) {
  uint8_t afterBlanks = current->cls == kTokBlanks;
  if (current->cls != kTokNone && current->cls != kTokBlanks) *previous = *current;
  *current = TokenRecord{};
  TokenRecord* t = current;
  t->text = text;
  t->afterBlanks = afterBlanks;
  const char* p = text;
  uint8_t c = Byte(p);

  // 1. Numbers.
  if (IsDigitChar(c) || c == '.' || IsExponentMark(p)) return ReadNumber(p, t);
  // 2. The picture name after a picture command.
  if (IsPictureCommand(previous->token) && previous->cls != kTokNone && !IsTokenDelimiter(p, 1))
    return ReadWord(p, t, 1);
  // 3. Words.
  if (!IsWordDelimiter(p)) return ReadWord(p, t, 0);
  // 4. Other characters.
  t->cls = kTokOther;
  t->consumed = 1;
  t->outLength = 1;
  if (c == 0 || c == '\r' || c == ':' || c == 0xFF) {
    t->cls = kTokEnd;
    return 0;
  }
  if (c == ' ') {
    while (p[t->consumed] == ' ') ++t->consumed;
    t->cls = kTokBlanks;
    t->outLength = t->consumed;
    return 0;
  }
  if (c == '\'' && previous->cls == kTokNone) return ReadComment(p, t);
  if (c == '"') return ReadString(p, t);
  uint32_t size = CharBytes(p);
  if (size == 0) return kTokErrCharacter;
  if (IsNameLetter(p)) {
    t->cls = kTokNameLetter;
    t->consumed = 2;
    NameLetterToText(p, reinterpret_cast<char*>(t->bytes));
    t->outLength = static_cast<uint32_t>(std::strlen(reinterpret_cast<char*>(t->bytes)));
    t->fromBytes = 1;
    return 0;
  }
  if (c == kCalcLeadSymbol) {
    uint8_t trail = Byte(p + 1);
    if (trail == kCalcTimesSign || trail == kCalcTimesDot || trail == kCalcDivideSign) {
      t->consumed = 2;
      t->bytes[0] = trail == kCalcDivideSign ? '/' : '*';
      t->fromBytes = 1;
      return 0;
    }
  }
  t->consumed = size;
  t->outLength = size;
  uint32_t index = kNoIndex;
  uint16_t token = KeywordLookup(p, static_cast<uint16_t>(size), &index);
  if (token != kTokenNone && token != kTokenGraphFunction) ClassifyKeyword(t, token, index);
  return 0;
}

// ---- name:=value --------------------------------------------------------------

namespace {

// Steps over the character (or the whole string) at p; never past the NUL.
const char* SkipItem(const char* p) {
  if (*p == '"') {
    ++p;
    while (*p && *p != '"' && *p != '\r') {
      if (*p == '\\' && (p[1] == '"' || p[1] == '\\'))
        p += 2;
      else
        p += CharBytes(p) ? CharBytes(p) : 1;
    }
    return *p == '"' ? p + 1 : p;
  }
  uint32_t size = CharBytes(p);
  return p + (size ? size : 1);
}

bool EndsStatement(const char* p) {
  uint8_t c = Byte(p);
  return c == 0 || c == '\r' || c == 0xFF || (c == ':' && p[1] != '=');
}

}  // namespace

void RewriteAssignments(char* text, uint32_t capacity) {
  if (!text || capacity == 0) return;
  char* statement = text;
  for (;;) {
    // Find the first ":=" and the end of the statement.
    char* assign = nullptr;
    char* p = statement;
    while (!EndsStatement(p)) {
      if (!assign && p[0] == ':' && p[1] == '=') assign = p;
      p = const_cast<char*>(SkipItem(p));
    }
    char* end = p;
    if (assign) {
      uint32_t open = 0;
      for (const char* v = assign + 2; v < end; v = SkipItem(v)) {
        if (*v == '(') ++open;
        if (*v == ')' && open > 0) --open;
      }
      const uint32_t nameLength = static_cast<uint32_t>(assign - statement);
      const uint32_t valueLength = static_cast<uint32_t>(end - (assign + 2));
      const uint32_t newLength = valueLength + open + 2 + nameLength;
      char* scratch = static_cast<char*>(std::malloc(newLength));
      if (scratch && std::strlen(text) + 1 + open <= capacity) {
        char* w = scratch;
        std::memcpy(w, assign + 2, valueLength);
        w += valueLength;
        std::memset(w, ')', open);
        w += open;
        *w++ = static_cast<char>(kCalcLeadSymbol);
        *w++ = static_cast<char>(kCalcStoreArrow);
        std::memcpy(w, statement, nameLength);
        std::memmove(statement + newLength, end, std::strlen(end) + 1);
        std::memcpy(statement, scratch, newLength);
        std::free(scratch);
        continue;  // the search goes on in the rewritten statement
      }
      std::free(scratch);
    }
    if (*end == 0 || Byte(end) == 0xFF) return;
    statement = end + 1;
  }
}

namespace {

bool IsDigitOrPoint(uint8_t c) { return (c >= '0' && c <= '9') || c == '.'; }
bool IsNameByte(uint8_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The end of the operand that a root sign without "(" takes: a number
// (digits and point, with an optional exponent mark, sign and digits), a
// name of letters, digits and '_', or one of the constants pi, e and the
// imaginary unit; null when none stands there or when a "(" follows it (a
// function call, which the root does not take without brackets).
const char* RootOperandEnd(const char* p) {
  const char* q = p;
  if (IsDigitOrPoint(Byte(q))) {
    while (IsDigitOrPoint(Byte(q))) ++q;
    if (Byte(q) == kCalcLeadSymbol && Byte(q + 1) == kCalcExponentMark) {
      const char* e = q + 2;
      if (*e == '+' || *e == '-') ++e;
      if (Byte(e) >= '0' && Byte(e) <= '9') {
        while (Byte(e) >= '0' && Byte(e) <= '9') ++e;
        q = e;
      }
    }
  } else if ((Byte(q) >= 'a' && Byte(q) <= 'z') || (Byte(q) >= 'A' && Byte(q) <= 'Z')) {
    while (IsNameByte(Byte(q))) ++q;
  } else if (Byte(q) == kCalcLeadSymbol && (Byte(q + 1) == 0x01 || Byte(q + 1) == 0x02 || Byte(q + 1) == 0x04)) {
    q += 2;
  } else {
    return nullptr;
  }
  return *q == '(' ? nullptr : q;
}

}  // namespace

uint32_t RootBracketsNeeded(const char* text) {
  uint32_t count = 0;
  for (const char* p = text; p && *p; ++p)
    if (Byte(p) == kCalcLeadSymbol && Byte(p + 1) == kCalcRootSign) count += 2;
  return count;
}

void SupplyRootBrackets(char* text, uint32_t capacity) {
  if (!text) return;
  for (char* p = text; *p;) {
    if (Byte(p) == '"') {
      p = const_cast<char*>(SkipItem(p));
      continue;
    }
    if (!(Byte(p) == kCalcLeadSymbol && Byte(p + 1) == kCalcRootSign) || p[2] == '(') {
      p = const_cast<char*>(SkipItem(p));
      continue;
    }
    char* operand = p + 2;
    const char* end = RootOperandEnd(operand);
    size_t length = std::strlen(text);
    if (end == nullptr || length + 3 > capacity) {
      p = operand;
      continue;
    }
    size_t operandLength = static_cast<size_t>(end - operand);
    std::memmove(operand + operandLength + 2, end, std::strlen(end) + 1);
    std::memmove(operand + 1, operand, operandLength);
    operand[0] = '(';
    operand[operandLength + 1] = ')';
    p = operand + operandLength + 2;
  }
}

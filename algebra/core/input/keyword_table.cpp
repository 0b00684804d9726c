/*
 * Translates between typed names, two-byte tokens and display text on top of one constant record
 * table. A name is hashed to a slot and its chain is followed until a record matches; the way back
 * from a token is a linear scan. KeywordLookup is the hub: it falls back on the graph-function
 * names when the table has no match, and both the check for new variable names and the normalising
 * of names build on its answer. The only mutable state kept here is a small per-thread cache of
 * normalised names.
 */
#include "algebra/core/input/keyword_table.h"

#include <cstdlib>
#include <cstring>

#include "storage/objects/calc_text.h"
#include "algebra/core/generated/keyword_table_data.h"

static_assert(sizeof(kKeywordRecords) / sizeof(kKeywordRecords[0]) == kKeywordRecordCount);

namespace {

inline uint8_t Byte(const char* at) { return static_cast<uint8_t>(*at); }
inline bool InRange(uint8_t b, uint8_t lo, uint8_t hi) { return b >= lo && b <= hi; }
inline bool IsAsciiLetter(uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
inline uint8_t LowerAscii(uint8_t c) { return (c >= 'A' && c <= 'Z') ? static_cast<uint8_t>(c + 32) : c; }

}  // namespace

const KeywordRecord& KeywordRecordAt(uint32_t index) {
  return kKeywordRecords[index < kKeywordRecordCount ? index : 0];
}

int32_t KeywordIndexOfToken(uint16_t token) {
  for (uint32_t i = 0; i < kKeywordRecordCount; ++i)
    if (kKeywordRecords[i].token == token) return static_cast<int32_t>(i);
  return -1;
}

// ---- Hashing and lookup ------------------------------------------------------

uint16_t KeywordHash(const char* name, uint16_t length) {
  if (length == 0 || !name) return 0;
  // First, middle and last-but-one byte; names of one or two bytes use their last byte instead, so
  // no position falls outside the name. Length 5 gives 0, 2, 3 and length 1 gives 0, 0, 0.
  const uint32_t positions[3] = {0u, length / 2u, length <= 2 ? length - 1u : length - 2u};
  int32_t c[3];
  for (int k = 0; k < 3; ++k) {
    uint32_t p = positions[k];
    uint8_t b = Byte(name + p);
    // Letters are folded to lower case here because KeywordMatch ignores case: SIN and sin must
    // start on the same chain.
    if (b >= 'A' && b <= 'Z')
      b = static_cast<uint8_t>(b + 32);
    else if (b == kCalcLeadUpper && p + 1 < length && InRange(Byte(name + p + 1), 0x01, 0xDF))
      b = kCalcLeadLower;
    c[k] = b;
  }
  // For sin the bytes are 115, 105, 105, so v = (105 * 26 + 105) * 26 + 115 - 68191 = 5634, and
  // 5634 % 635 gives slot 554. Digits and other low bytes can make v negative, and % keeps the
  // sign, hence the abs.
  int32_t v = (c[2] * 26 + c[1]) * 26 + c[0] - 68191;
  return static_cast<uint16_t>(std::abs(v % static_cast<int32_t>(kKeywordSlotCount)));
}

// Returns 0 for a match and 1 otherwise. typed need not end in a NUL, since at most length bytes
// of it are read.
int32_t KeywordMatch(const char* typed, const char* recordName, int length) {
  if (!typed || !recordName) return 1;
  int i = 0;
  while (i < length) {
    uint8_t a = Byte(typed + i), b = Byte(recordName + i);
    if (b == 0) return 1;  // the record's name is shorter
    if (CalcIsLead(b)) {
      // The upper and lower letter leads count as equal when the record's trail byte is 0x01 to
      // 0xDF; the trail bytes themselves must be identical.
      bool leadsMatch = a == b;
      if (!leadsMatch && (a == kCalcLeadUpper || a == kCalcLeadLower) &&
          (b == kCalcLeadUpper || b == kCalcLeadLower) && InRange(Byte(recordName + i + 1), 0x01, 0xDF))
        leadsMatch = true;
      if (!leadsMatch || i + 1 >= length || typed[i + 1] != recordName[i + 1]) return 1;
      i += 2;
      continue;
    }
    if (a != b && !(IsAsciiLetter(a) && LowerAscii(a) == LowerAscii(b))) return 1;
    ++i;
  }
  // The record must end where the typed name does: si does not match sin.
  return recordName[length] == 0 ? 0 : 1;
}

uint16_t KeywordLookup(const char* name, uint16_t length, uint32_t* recordIndex) {
  if (!name) return kTokenNone;
  uint16_t token = kTokenNone;
  uint32_t i = KeywordHash(name, length);
  for (;;) {
    // Chains are coalesced, so one can hold names with other hash values; each candidate is
    // therefore compared in full.
    if (KeywordMatch(name, kKeywordRecords[i].name, length) == 0) {
      if (recordIndex) *recordIndex = i;
      token = kKeywordRecords[i].token;
      break;
    }
    i = kKeywordRecords[i].next;
    if (i == kKeywordChainEnd) break;
  }
  // A token that already stands in the text names itself.
  if (length == 2 && InRange(Byte(name), 0xE0, 0xEB)) token = TokenFromBytes(name);
  // Tried last, so a keyword takes precedence over a graph-function name of the same spelling.
  if (token == kTokenNone && SpecialVarName(name, length, nullptr)) return kTokenGraphFunction;
  return token;
}

uint16_t KeywordToken(const char* name) {
  if (!name) return kTokenNone;
  size_t length = std::strlen(name);
  if (length > 0xFFFF) return kTokenNone;
  return KeywordLookup(name, static_cast<uint16_t>(length), nullptr);
}

bool KeywordName(uint16_t token, char* out) {
  int32_t index = KeywordIndexOfToken(token);
  if (index < 0) {
    if (out) TextCopy(out, "Unknown");
    return false;
  }
  if (out) TextCopy(out, kKeywordRecords[index].name);
  return true;
}

uint8_t TokenClass(uint16_t token) {
  if (token == kTokenNone) return kTokenClassNone;
  if (token == kTokenGraphFunction) return kTokenClassGraphFunction;
  if (token >= 0xE001 && token <= 0xE009) return kTokenClassOperator;
  if (token >= 0xE020 && token <= 0xE3FF) return kTokenClassFunction;
  if (token >= 0xE401 && token <= 0xE40B) return kTokenClassConstant;
  if (token >= 0xE410 && token <= 0xE7FF) return kTokenClassSystemVariable;
  if (token >= 0xE801 && token <= 0xE80A) return kTokenClassJump;
  if (token >= 0xE810 && token <= 0xEBFF) return kTokenClassCommand;
  return kTokenClassOther;
}

void TokenToBytes(char* out, uint16_t token) {
  if (!out) return;
  // This token takes three bytes and neither form gets a NUL, so out needs room for three and the
  // caller terminates it.
  if (token == kTokenExp) {
    out[0] = static_cast<char>(kTokenConstE >> 8);
    out[1] = static_cast<char>(kTokenConstE & 0xFF);
    out[2] = '^';
    return;
  }
  out[0] = static_cast<char>(token >> 8);
  out[1] = static_cast<char>(token & 0xFF);
}

uint16_t TokenFromBytes(const char* at) {
  return static_cast<uint16_t>((Byte(at) << 8) | Byte(at + 1));
}

bool TokenFind(const char* tokens, uint16_t token, uint32_t* pos) {
  if (!tokens) return false;
  // TokenToBytes writes this token as the e constant and '^', so the search goes for the constant
  // and also stops at one without a '^'.
  if (token == kTokenExp) token = kTokenConstE;
  const uint8_t high = static_cast<uint8_t>(token >> 8), low = static_cast<uint8_t>(token & 0xFF);
  for (const char* p = tokens; *p;) {
    bool lead = CalcIsLead(Byte(p)) && p[1] != 0;
    // Below 0x8000 only the low byte counts: 0x0041 finds 'A'. The comparison happens at character
    // starts, so a trail byte of 0x41 is passed over.
    bool found = token >= 0x8000 ? (lead && Byte(p) == high && Byte(p + 1) == low) : Byte(p) == low;
    if (found) {
      if (pos) *pos = static_cast<uint32_t>(p - tokens);
      return true;
    }
    p += lead ? 2 : 1;
  }
  return false;
}

void KeywordDescriptor(const KeywordRecord& record, uint32_t descriptor[4]) {
  descriptor[0] = record.count0;
  descriptor[1] = record.count1;
  descriptor[2] = record.count2;
  descriptor[3] = record.count3;
}

int32_t ArgCountCheck(uint32_t count, const uint32_t descriptor[4]) {
  // Range form: {1, 3, 0, 1} allows 1 to 3 arguments and {2, 0, 0, 1} allows 2 to 99. Otherwise
  // the four are single counts: {1, 3, 0, 0} allows 1 or 3.
  if (descriptor[3] == 1) {
    uint32_t last = descriptor[1] != 0 ? descriptor[1] : 99;
    return (count >= descriptor[0] && count <= last) ? 0 : 45;
  }
  // Zero is settled by the first count alone, because unused zeros in the other places would match
  // it in the loop.
  if (count == 0) return descriptor[0] == 0 ? 0 : 45;
  for (int i = 0; i < 4; ++i)
    if (descriptor[i] == count) return 0;
  return 45;
}

// ---- Graph-function names ----------------------------------------------------

bool SpecialVarName(const char* name, uint16_t length, const char** variables) {
  if (variables) *variables = nullptr;
  if (!name || length < 2 || length > 5) return false;
  // The length is at most 5, so every byte read below lies inside the name.
  for (uint16_t i = 0; i < length; ++i)
    if (name[i] == 0) return false;
  auto lower = [&](int i) { return LowerAscii(Byte(name + i)); };
  const char* list = nullptr;
  int digits = 0;
  bool pyName = false;
  // The prefix sets digits, the offset where the number starts: xt3 gives 2 and the variable t,
  // zst10 gives 3 and s,t. zt1 has no prefix of its own, so it counts as z followed by t1 and
  // fails the number test.
  switch (lower(0)) {
    case 'p':
      if (lower(1) != 'y') return false;
      list = "x", digits = 2, pyName = true;
      break;
    case 'r':
      list = "\xed" "n", digits = 1;
      break;
    case 'x':
    case 'y':
    case 'z': {
      bool st = length >= 3 && lower(1) == 's' && lower(2) == 't';
      bool t = lower(1) == 't';
      if (st)
        list = "s,t", digits = 3;
      else if (t && lower(0) != 'z')
        list = "t", digits = 2;
      else
        list = lower(0) == 'x' ? "y" : lower(0) == 'y' ? "x" : "x,y", digits = 1;
      break;
    }
    default:
      return false;
  }
  // One digit, two digits or exactly 100, without a leading zero; a single digit after py ends at
  // 8.
  int rest = length - digits;
  const char* d = name + digits;
  bool ok = false;
  if (rest == 1)
    ok = d[0] >= '1' && d[0] <= (pyName ? '8' : '9');
  else if (rest == 2)
    ok = d[0] >= '1' && d[0] <= '9' && IsDigitChar(Byte(d + 1));
  else if (rest == 3)
    ok = d[0] == '1' && d[1] == '0' && d[2] == '0';
  if (!ok) return false;
  if (variables) *variables = list;
  return true;
}

const char* LookupSpecialVarName(const char* name) {
  if (!name) return nullptr;
  size_t length = std::strlen(name);
  const char* variables = nullptr;
  if (length > 5 || !SpecialVarName(name, static_cast<uint16_t>(length), &variables)) return nullptr;
  return variables;
}

bool SpecialVarCanonicalName(const char* name, char* out, uint32_t length) {
  if (!out || length > 0xFFFF || !SpecialVarName(name, static_cast<uint16_t>(length), nullptr)) return false;
  std::memcpy(out, name, length);
  out[length] = 0;
  for (char* p = out; *p; TextNextChar(&p)) TextCharToLower(p);
  if (length >= 3 && out[1] == 's' && out[2] == 't') TextCharToUpper(out);
  return true;
}

// ---- Variable names ----------------------------------------------------------

int32_t CheckVarName(const char* name, uint16_t length, uint8_t* singleLetter) {
  if (singleLetter) *singleLetter = 0;
  if (!name || length == 0) return 38;
  // The limit counts bytes, not characters, and is tested before the content.
  if (length > 8) return 39;
  if (IsNameLetter(name)) {
    if (length != 2) return 38;
    if (singleLetter) *singleLetter = 1;
    return 0;
  }
  const char* end = name + length;
  const char* p = name;
  uint8_t first = Byte(p);
  if (!IsAsciiLetter(first) && !IsExtendedLetter(p)) return 38;
  TextNextChar(&p);
  while (p < end) {
    uint8_t c = Byte(p);
    if (c == 0) return 38;
    if (!IsAsciiLetter(c) && !IsDigitChar(c) && c != '_' && !IsExtendedLetter(p) && !IsIndexChar(p)) return 38;
    TextNextChar(&p);
  }
  return 0;
}

int32_t CheckNewVarName(const char* name, uint8_t* singleLetter) {
  if (singleLetter) *singleLetter = 0;
  if (!name) return 38;
  // Graph-function names such as y1 also have a non-zero answer here, so they are reserved as
  // well.
  if (KeywordToken(name) != kTokenNone) return 35;
  size_t length = std::strlen(name);
  // Clamped so that a very long name still exceeds 8 after the narrowing; a length of 65,540 would
  // otherwise wrap to 4.
  return CheckVarName(name, static_cast<uint16_t>(length > 0xFFFF ? 0xFFFF : length), singleLetter);
}

namespace {

bool NormalizeVarNameNow(const char* name, char* out) {
  size_t length = std::strlen(name);
  uint8_t b0 = Byte(name);
  if (length == 2 && InRange(b0, 0xE4, 0xE7) && (b0 != 0xE4 || Byte(name + 1) >= 0x0A)) {
    TextCopy(out, name);
    return true;
  }
  if (length <= 0xFFFF) {
    uint16_t token = KeywordLookup(name, static_cast<uint16_t>(length), nullptr);
    if (token == kTokenGraphFunction) {
      TextCopy(out, name);
      return true;
    }
    if (TokenClass(token) == kTokenClassSystemVariable) {
      TokenToBytes(out, token);
      out[2] = 0;
      return true;
    }
  }
  // An ordinary name is cut to 8 bytes and padded with zeros, so this path writes exactly 9 bytes
  // whatever the length.
  size_t i = 0;
  for (; i < 8 && name[i]; ++i) out[i] = name[i];
  for (; i < 9; ++i) out[i] = 0;
  return false;
}

// The names normalised last, with the bytes each wrote: every variable read
// normalises its name several times, and a running program reads the same
// few names over and over. Only names of up to 8 bytes are kept; each path
// above then writes at most 9 bytes.
struct NormalisedName {
  char name[9] = {};
  char out[9] = {};
  uint8_t written = 0;
  bool result = false;
  bool used = false;
};
constexpr size_t kNormalisedNames = 4;
thread_local NormalisedName g_normalised[kNormalisedNames];
thread_local size_t g_nextNormalised = 0;

}  // namespace

bool NormalizeVarName(const char* name, char* out) {
  if (!name || !out) return false;
  const size_t length = strnlen(name, 9);
  if (length > 8) return NormalizeVarNameNow(name, out);
  // Comparing length + 1 bytes includes the NUL, so ab does not hit an entry for abc.
  for (const NormalisedName& k : g_normalised)
    if (k.used && std::memcmp(k.name, name, length + 1) == 0) {
      std::memcpy(out, k.out, k.written);
      return k.result;
    }
  // The bytes written: those that differ from either of two fillings.
  char first[16], second[16];
  // Both fillings are needed: a written byte of 0xAA looks untouched in first but differs from
  // 0x55 in second. For an ordinary name abc the count is 9, three letters and six zeros.
  std::memset(first, 0xAA, sizeof first);
  std::memset(second, 0x55, sizeof second);
  const bool result = NormalizeVarNameNow(name, first);
  NormalizeVarNameNow(name, second);
  size_t written = 0;
  for (size_t i = 0; i < sizeof first; ++i)
    if (static_cast<uint8_t>(first[i]) != 0xAA || static_cast<uint8_t>(second[i]) != 0x55) written = i + 1;
  if (written > sizeof NormalisedName{}.out) return NormalizeVarNameNow(name, out);
  NormalisedName& k = g_normalised[g_nextNormalised];
  g_nextNormalised = (g_nextNormalised + 1) % kNormalisedNames;
  std::memcpy(k.name, name, length + 1);
  std::memcpy(k.out, first, written);
  k.written = static_cast<uint8_t>(written);
  k.result = result;
  k.used = true;
  std::memcpy(out, first, written);
  return result;
}

// ---- Token strings to display text -------------------------------------------

bool OperatorCharMap(const char* at, char* out, int length, uint32_t* outLength, uint8_t toDisplay) {
  if (!at || !out) return false;
  if (toDisplay) {
    if (*at != '*' || length < 2) return false;
    out[0] = static_cast<char>(kCalcLeadSymbol);
    out[1] = static_cast<char>(kCalcTimesDot);
    if (outLength) *outLength = 2;
    return true;
  }
  if (Byte(at) != kCalcLeadSymbol || length < 1) return false;
  uint8_t trail = Byte(at + 1);
  if (trail == kCalcTimesSign || trail == kCalcTimesDot)
    out[0] = '*';
  else if (trail == kCalcDivideSign)
    out[0] = '/';
  else
    return false;
  if (outLength) *outLength = 1;
  return true;
}

int32_t DetokeniseText(const uint8_t* tokens, char* text, uint32_t* length) {
  if (length) *length = 0;
  if (!tokens || !text) return 110;
  text[kTextTokenLimit - 2] = 0;
  text[kTextTokenLimit - 1] = 0;
  uint32_t n = 0;
  auto put = [&](const char* bytes, uint32_t count) {
    // The >= keeps one byte free for the final NUL, so at most 30,719 bytes are accepted.
    if (n + count >= kTextTokenLimit) return false;
    std::memcpy(text + n, bytes, count);
    n += count;
    return true;
  };
  const uint8_t* p = tokens;
  while (*p) {
    uint8_t c = *p;
    // A lead byte right before the NUL has no trail byte and is treated as a single byte.
    if (CalcIsLead(c) && p[1] != 0) {
      if (c == 0xF8) {
        // dropped
      } else if (c >= 0xE0 && c <= 0xEB) {
        int32_t index = KeywordIndexOfToken(static_cast<uint16_t>((c << 8) | p[1]));
        if (index >= 0) {
          const char* name = kKeywordRecords[index].name;
          if (!put(name, static_cast<uint32_t>(std::strlen(name)))) return 110;
        } else {
          const char unknown[2] = {static_cast<char>(kCalcLeadSymbol), static_cast<char>(kCalcUnknownToken)};
          if (!put(unknown, 2)) return 110;
        }
      } else if (!put(reinterpret_cast<const char*>(p), 2)) {
        return 110;
      }
      p += 2;
      continue;
    }
    if ((c >= 0x01 && c <= 0x1F) || c == 0x7F) {
      // control bytes are dropped
    } else if (c == '*') {
      char mapped[2];
      uint32_t count = 0;
      // One byte becomes two here, so the display text can be longer than the token string;
      // keyword names can lengthen it as well.
      OperatorCharMap("*", mapped, 2, &count, 1);
      if (!put(mapped, count)) return 110;
    } else if (!put(reinterpret_cast<const char*>(p), 1)) {
      return 110;
    }
    ++p;
  }
  text[n] = 0;
  if (length) *length = n;
  return 0;
}

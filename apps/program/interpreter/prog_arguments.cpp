/*
 * Turns the token text of arguments into values, plain text and variable references, and stores
 * values into variables. The scanners cut the text at commas and terminators, EvaluateText or
 * ParseVarRef reads the piece, and StoreValue picks the kind of write from the reference's kind.
 * The type that comes with a value says where it lies: real or complex means the number pair,
 * another type means the image buffer. The readers leave the position on the terminator, so the
 * caller steps over the comma. A few parsed references are kept between calls, and a store outside
 * the local folders marks the graphs as changed.
 */
#include "apps/program/interpreter/prog_arguments.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "algebra/core/entries/image_elements.h"
#include "algebra/core/entries/image_numbers.h"
#include "algebra/core/entries/number_results.h"
#include "algebra/core/entries/program/program_evaluation.h"
#include "algebra/core/entries/stored_results.h"
#include "algebra/core/entries/variable_names.h"
#include "algebra/core/input/keyword_table.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "algebra/core/runtime/shell_services.h"
#include "apps/program/interpreter/prog_app_hooks.h"
#include "numbers/comparisons.h"
#include "numbers/obcd.h"
#include "platform/break_poll.h"
#include "storage/memory/calc_error_map.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/local_levels.h"
#include "storage/memory/main_memory.h"

namespace prog {

namespace {

// ReadExpressionAt and ConvertValue take an image buffer without its size and count on this many
// bytes in it.
constexpr uint32_t kImageLimit = 30720;
constexpr uint32_t kMaxListIndex = 9999;
constexpr uint16_t kTokenList1 = 0xE45D;
constexpr uint16_t kTokenList6 = 0xE462;

bool IsBlank(uint8_t c) { return c == 0x20; }


// Only the first six characters are compared, so a folder name that goes on after @LOCAL is local
// as well.
bool IsLocalFolder(const char* folder) { return std::strncmp(folder, "@LOCAL", 6) == 0; }

// [begin, end) without surrounding blanks.
void Trim(const uint8_t** begin, const uint8_t** end) {
  while (*begin < *end && IsBlank(**begin)) ++*begin;
  while (*end > *begin && IsBlank((*end)[-1])) --*end;
}


// Applies the purpose table to a parsed reference.
uint16_t CheckPurpose(VarRef* ref, uint8_t purpose) {
  const bool folder = ref->folder[0] != 0;
  // The kinds as ParseRef sets them: 0 a plain name, 1 a system variable, 2 and 3 a system
  // variable with one or two indices, 5 and 6 a plain name with one or two indices. Kind 7, a
  // bracketed list, returns from ParseRef before this check.
  const uint8_t k = ref->kind;
  const bool system = k >= 1 && k <= 4;
  const bool element = k == 5 || k == 6;
  switch (purpose) {
    // A folder is allowed in front of a plain name or its element, so main\a[2] passes, but not in
    // front of a system variable.
    case kRefStore:
      if (folder && system) return 109;
      break;
    case kRefStoreNoFolder:
      if (folder) return 109;
      break;
    case kRefExisting:
      // The folder is tested before the index, so a system element written with a folder gives 109
      // rather than 38.
      if ((k == 1 || k == 4) && folder) return 109;
      if (k == 2 || k == 3) return folder ? 109 : 38;
      if (element) return 38;
      break;
    case kRefExistingNoFolder:
      if (folder) return 109;
      if (k == 2 || k == 3 || element) return 38;
      break;
    case kRefPlain:
      if (system) return folder ? 109 : 35;
      if (element) return 38;
      break;
    case kRefLocal:
    case kRefFolder:
      if (folder) return 109;
      if (system) return 35;
      if (element) return 38;
      // A folder name is parsed like a variable name and ends up in name; it is moved to folder
      // with its NUL, 9 bytes for at most 8 characters, and name is left empty.
      if (purpose == kRefFolder) {
        std::memcpy(ref->folder, ref->name, 9);
        std::memset(ref->name, 0, 9);
      }
      break;
    default:
      break;
  }
  return 0;
}

// The text of a string variable without its enclosing quotes.
uint16_t IndirectText(const char* name, std::string* out) {
  char folder[9] = {};
  if (McsResolveVariable(folder, name) != 0) return 32;
  uint8_t type = 0;
  uint8_t* data = nullptr;
  uint32_t size = 0;
  if (McsFindItem(folder, name, &type, nullptr, &data, &size) != 0 || data == nullptr)
    return platform::PollCalculationBreak() ? 1 : 4;
  if (type != kTypeString) return 32;
  // The text ends at the first NUL or, when there is none, at the item's size, so the search stays
  // inside the item.
  const void* nul = std::memchr(data, 0, size);
  std::string text(reinterpret_cast<const char*>(data),
                   nul ? static_cast<const uint8_t*>(nul) - data : static_cast<size_t>(size));
  // Quotes are taken off only as a pair: the eight characters "main\a" give the six of main\a.
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
  *out = text;
  return 0;
}

// Cuts the text into folder, name and indices, then lets CheckPurpose decide whether the caller
// may use that form. With a store purpose, main\a[2,3] gives folder main, name a, kind 6, index1 2
// and index2 3. A name after # is read as a string variable whose text is parsed in its place, one
// level deep.
uint16_t ParseRef(const uint8_t* text, uint32_t length, VarRef* ref, uint8_t purpose, bool allowIndirect,
                  int depth) {
  // The copies into folder and name below bring no NUL with them; the zeroed 9-byte fields supply
  // it after up to 8 characters.
  std::memset(ref, 0, sizeof *ref);
  const uint8_t* begin = text;
  const uint8_t* end = text + length;
  Trim(&begin, &end);
  if (begin == end) return 38;
  bool indirect = false;
  if (*begin == '#') {
    // The second test ends a chain: the text found through one # may not begin with another.
    if (!allowIndirect || depth > 0) return 38;
    indirect = true;
    ++begin;
    if (begin == end) return 38;
  }
  // The name part runs up to "[" (outside a leading bracketed list).
  const uint8_t* bracket = end;
  // Without this test a list such as [a,b] would be cut at its first character and leave an empty
  // name, error 38, instead of reaching kind 7.
  if (*begin != '[' && *begin != '{') {
    // Stepping by whole characters keeps the second byte of a two-byte character from being taken
    // for a bracket; the search for the backslash below does the same.
    for (const uint8_t* p = begin; p < end; p += CharLength(p))
      if (*p == '[') {
        bracket = p;
        break;
      }
  }
  const uint8_t* nameBegin = begin;
  for (const uint8_t* p = begin; p < bracket; p += CharLength(p)) {
    if (*p != '\\') continue;
    // nameBegin has moved already when a folder was read, so a second backslash is refused.
    if (nameBegin != begin) return 38;
    const uint32_t n = static_cast<uint32_t>(p - begin);
    if (n == 0 || n > 8) return 38;
    std::string folder(reinterpret_cast<const char*>(begin), n);
    uint8_t single = 0;
    if (int32_t code = CheckVarName(folder.c_str(), static_cast<uint16_t>(n), &single)) return code == 39 ? 38 : code;
    std::memcpy(ref->folder, begin, n);
    nameBegin = p + 1;
  }
  // The folder of the system variables cannot be written out; they are reached by their tokens
  // alone.
  if (std::strcmp(ref->folder, "system") == 0) return 109;
  const uint32_t nameLength = static_cast<uint32_t>(bracket - nameBegin);
  if (nameLength == 0) return 38;
  bool systemName = false;
  // A two-letter name has the same length as a token, so the token class decides. The keyword then
  // stands in for the token bytes in name, provided it has at most 8 characters.
  if (nameLength == 2 && TokenClass(TokenFromBytes(reinterpret_cast<const char*>(nameBegin))) ==
                             kTokenClassSystemVariable) {
    char keyword[64] = {};
    if (!KeywordName(TokenFromBytes(reinterpret_cast<const char*>(nameBegin)), keyword) ||
        std::strlen(keyword) > 8)
      return 38;
    std::memcpy(ref->name, keyword, std::strlen(keyword));
    ref->kind = 1;
    systemName = true;
  } else {
    std::string name(reinterpret_cast<const char*>(nameBegin), nameLength);
    uint8_t single = 0;
    // A name over 8 bytes gets 39 without asking CheckVarName, and 39 leaves this function as 38.
    int32_t code = nameLength > 8 ? 39 : CheckVarName(name.c_str(), static_cast<uint16_t>(nameLength), &single);
    if (code != 0) {
      const char first = name.front(), last = name.back();
      // Something that is no name may still be a bracketed list, but only without an index part.
      // The caller gets kind 7 with no name filled in.
      if (bracket == end && ((first == '[' && last == ']') || (first == '{' && last == '}'))) {
        ref->kind = 7;
        return 0;
      }
      return static_cast<uint16_t>(code == 39 ? 38 : code);
    }
    std::memcpy(ref->name, name.data(), nameLength);
  }
  if (bracket != end) {
    // #a[1] is refused: an index may stand in neither form together with an indirection.
    if (indirect) return 2;
    if (purpose != kRefStore && purpose != kRefStoreNoFolder) return 38;
    if (end[-1] != ']') return 2;
    // Indices separated by top-level commas.
    const uint8_t* p = bracket + 1;
    // The final bracket is left out of the scan, so the last index ends where close stands.
    const uint8_t* close = end - 1;
    uint32_t count = 0;
    while (true) {
      uint32_t span = 0;
      const uint8_t* start = p;
      int nest = 0;
      bool quoted = false;
      // Commas inside brackets or quotes belong to the index expression: a[f(1,2),3] has two
      // indices, not three.
      while (p < close) {
        uint8_t c = *p;
        if (quoted) {
          if (c == '"') quoted = false;
        } else if (c == '"') {
          quoted = true;
        } else if (c == '(' || c == '[' || c == '{') {
          ++nest;
        } else if (c == ')' || c == ']' || c == '}') {
          --nest;
        } else if (c == ',' && nest == 0) {
          break;
        }
        p += CharLength(p);
      }
      span = static_cast<uint32_t>(p - start);
      const uint8_t *b = start, *e = start + span;
      Trim(&b, &e);
      // An empty index, as in a[], and a third one, as in a[1,2,3], both give 8. The third is
      // refused before it is evaluated.
      if (b == e || count == 2) return 8;
      OBCD value{};
      // An index can be any expression that evaluates to a real number; PositiveIndex then refuses
      // fractions and values below 1 with 16.
      if (uint16_t code = EvaluateReal(b, static_cast<uint32_t>(e - b), &value)) return code;
      uint32_t index = 0;
      if (uint16_t code = PositiveIndex(&value, &index)) return code;
      (count == 0 ? ref->index1 : ref->index2) = index;
      ++count;
      if (p >= close) break;
      ++p;  // the comma
    }
    ref->kind = static_cast<uint8_t>(systemName ? (count == 1 ? 2 : 3) : (count == 1 ? 5 : 6));
  }
  if (indirect) {
    std::string target;
    if (uint16_t code = IndirectText(ref->name, &target)) return code;
    // The inner call zeroes ref and fills it anew, so the purpose is applied to the variable the
    // string names, not to the string variable itself.
    return ParseRef(reinterpret_cast<const uint8_t*>(target.data()), static_cast<uint32_t>(target.size()), ref,
                    purpose, false, depth + 1);
  }
  return CheckPurpose(ref, purpose);
}

// Stores a whole variable of the type.
uint16_t WriteVariable(const char* folder, const char* name, const NumberPair* number, const uint8_t* image,
                       uint8_t type) {
  int32_t code = 0;
  // The list, matrix and string stores answer a code that is returned as it is; the other branches
  // leave a main memory error in code, which is translated at the end.
  switch (type) {
    case kTypeReal:
      code = McsCreateNumberVariable(folder, name, &number->re);
      break;
    case kTypeComplex:
      code = McsStoreItem(folder, name, kTypeComplex, sizeof(NumberPair), number);
      break;
    case kTypeString:
      return static_cast<uint16_t>(CasStoreStringImage(folder, name, image));
    case kTypeList:
      return static_cast<uint16_t>(CasStoreListImage(folder, name, image, 0));
    case kTypeMatrix:
      return static_cast<uint16_t>(CasStoreMatrixImage(folder, name, image, 0));
    default: {
      // Expression images are stored in multiples of 4 bytes with zeros behind: an image of 13
      // bytes becomes an item of 16. An image that gives its size as 0 is refused with 2.
      const uint32_t size = ImageBytes(image);
      if (size == 0) return 2;
      std::vector<uint8_t> copy((size + 3) & ~3u, 0);
      std::memcpy(copy.data(), image, size);
      code = McsStoreItem(folder, name, kTypeImage, static_cast<uint32_t>(copy.size()), copy.data());
      break;
    }
  }
  return static_cast<uint16_t>(McsErrorToCalcError(code));
}

// The bytes of one element value: a real, a complex pair, an image, or a
// string's text rounded up to 4.
uint16_t ElementBytes(const NumberPair* number, const uint8_t* image, uint8_t type, std::vector<uint8_t>* out,
                      uint8_t* elementType) {
  switch (type) {
    case kTypeReal:
      // A real element is the 12 bytes of re alone, a complex one the 24 bytes of the whole pair.
      out->assign(reinterpret_cast<const uint8_t*>(&number->re), reinterpret_cast<const uint8_t*>(&number->re) + 12);
      *elementType = kElementReal;
      return 0;
    case kTypeComplex:
      out->assign(reinterpret_cast<const uint8_t*>(number), reinterpret_cast<const uint8_t*>(number) + 24);
      *elementType = kElementComplex;
      return 0;
    case kTypeImage: {
      const uint32_t size = ImageBytes(image);
      out->assign((size + 3) & ~3u, 0);
      std::memcpy(out->data(), image, size);
      *elementType = kElementImage;
      return 0;
    }
    case kTypeString: {
      char* text = CasImageToString(image, 1);
      if (text == nullptr) return platform::PollCalculationBreak() ? 1 : 4;
      const size_t length = std::strlen(text);
      // The NUL is counted before rounding: "abc" takes 4 bytes and "abcd" takes 8.
      out->assign((length + 1 + 3) & ~size_t{3}, 0);
      std::memcpy(out->data(), text, length);
      *elementType = kElementString;
      return 0;
    }
    default:
      // A list or a matrix cannot be an element in this form.
      return 32;
  }
}

}  // namespace

bool IsZeroNumber(const OBCD& x) {
  OBCD copy = x;
  return BcdTestZero(&copy) == kBcdRelEqual;
}

// Evaluates exactly and then converts, so an exact answer that comes as an image still counts when
// it has a numeric value. ConvertValue's 65, an image without one, becomes the type error 32, and
// so does a complex result.
uint16_t EvaluateReal(const uint8_t* text, uint32_t length, OBCD* out) {
  NumberPair pair{};
  std::vector<uint8_t> image(kImageLimit, 0);
  uint8_t type = 0;
  if (uint16_t code = EvaluateText(text, length, &pair, image.data(), kImageLimit, &type, 0, kImageLimit))
    return code;
  if (type == kTypeImage) {
    if (uint16_t code = ConvertValue(&pair, image.data(), kTypeImage)) return code == 65 ? 32 : code;
    type = IsZeroNumber(pair.im) ? kTypeReal : kTypeComplex;
  }
  if (type != kTypeReal) return 32;
  *out = pair.re;
  return 0;
}

uint32_t CharLength(const uint8_t* p) {
  // A lead byte in front of 00 or FF counts as one byte, so that stepping by characters cannot
  // jump over a line end or the program end: E4 2F is one character of 2 bytes, while E4 00 is a
  // single byte and then the end.
  return (p[0] >= 0x80 && p[0] <= 0xFE && p[1] != 0 && p[1] != 0xFF) ? 2 : 1;
}

uint8_t ClassifyTerminator(const uint8_t* p, uint8_t scanKind) {
  switch (p[0]) {
    case 0x00: return kTermLineEnd;
    case 0x01: return kTermSeparator;
    case 0xFF: return kTermProgramEnd;
    // The store arrow ends scans from kScanStatement upward, and the tokens E8 01 to E8 0A end a
    // kScanClause scan alone. Elsewhere both are passed over like other characters.
    case 0x02: return scanKind >= kScanStatement ? kTermStoreArrow : kTermNone;
    case 0xE8:
      return scanKind == kScanClause && p[1] >= 0x01 && p[1] <= 0x0A ? kTermJump : kTermNone;
    default: return kTermNone;
  }
}

// Takes no length: the text has to hold a line end, a separator or the program end, or the scan
// runs on. Text that starts with a terminator gives length 0.
uint8_t ScanToTerminator(const uint8_t* text, uint8_t scanKind, uint32_t* lengthOut) {
  const uint8_t* p = text;
  uint8_t cls;
  while ((cls = ClassifyTerminator(p, scanKind)) == kTermNone) p += CharLength(p);
  *lengthOut = static_cast<uint32_t>(p - text);
  return cls;
}

// The bytes to step over at a terminator. Everything not listed gives 0, the program end FF among
// it, so a caller stepping by this stays in front of the end.
uint32_t SeparatorLength(const uint8_t* p) {
  switch (p[0]) {
    case 0x00: return 1;
    case 0x01: return 2;
    case 0x02: return 3;
    default: return 0;
  }
}

// Finds the end of one argument: the first comma outside brackets and quotes, or a terminator. For
// f(1,2),3 the length is 6 and the answer kTermComma.
uint8_t ArgumentSpan(const uint8_t* text, uint32_t* lengthOut) {
  const uint8_t* p = text;
  int nest = 0;
  bool quoted = false;
  while (true) {
    // Tested before the quotes are looked at, so a string left open ends with its line and does
    // not swallow the next one.
    uint8_t cls = ClassifyTerminator(p, kScanArgument);
    if (cls != kTermNone) {
      *lengthOut = static_cast<uint32_t>(p - text);
      return cls;
    }
    const uint8_t c = *p;
    if (quoted) {
      // An escaped quote does not close the string, and an escaped backslash does not escape the
      // quote after it.
      if (c == '\\' && (p[1] == '"' || p[1] == '\\')) {
        p += 2;
        continue;
      }
      if (c == '"') quoted = false;
    } else if (c == '"') {
      quoted = true;
    } else if (c == '(' || c == '[' || c == '{') {
      ++nest;
    } else if (c == ')' || c == ']' || c == '}') {
      // An unmatched closing bracket does not take the depth below 0; otherwise the commas after
      // it would no longer separate arguments.
      if (nest > 0) --nest;
    } else if (c == ',' && nest == 0) {
      *lengthOut = static_cast<uint32_t>(p - text);
      return kTermComma;
    }
    p += CharLength(p);
  }
}

void SkipCharacter(ProgPosition* pos) {
  const uint8_t* p = PosGet(pos);
  // Stays where it is on a terminator, so stepping past the last argument cannot leave the
  // statement.
  if (p != nullptr && ClassifyTerminator(p, kScanArgument) == kTermNone) PosAdvance(pos, CharLength(p));
}

uint32_t ImageBytes(const uint8_t* image) {
  // An image starts with its own length in two bytes, low byte first: 34 12 means 0x1234, or 4660
  // bytes.
  return image == nullptr ? 0 : static_cast<uint32_t>(image[0] | (image[1] << 8));
}

// Hands the text to the kernel and sorts its answer: 0 is a number, put into numberOut, and 1 an
// image left in imageBuffer. Any other answer is an error, reported as 4 when the kernel gave no
// status with it. typeOut stays 0 on errors.
uint16_t EvaluateText(const uint8_t* text, uint32_t length, NumberPair* numberOut, uint8_t* imageBuffer,
                      uint32_t bufferSize, uint8_t* typeOut, uint8_t approximate, uint32_t limit) {
  *typeOut = 0;
  if (length == 0) return 2;
  // 2 leaves the choice to the setup: approximate when setup byte 4 is 1, exact otherwise.
  if (approximate == 2) approximate = CasShellGetSetupFlag(4) == 1 ? 1 : 0;
  CasNumberRecord record{};
  uint16_t status = 0;
  // The kernel takes the room as 16 bits, so a larger buffer is capped at 0xFFFF instead of
  // wrapping round to a small number.
  const uint32_t room = std::min({limit, bufferSize, uint32_t{0xFFFF}});
  uint32_t answer = CasEvaluateForProgram(reinterpret_cast<const char*>(text), length, &record, imageBuffer, &status,
                                          approximate, static_cast<uint16_t>(room));
  if (answer == 0) {
    numberOut->re = record.re;
    numberOut->im = record.im;
    *typeOut = IsZeroNumber(record.im) ? kTypeReal : kTypeComplex;
    return 0;
  }
  if (answer == 1) {
    // A number that comes as an image is reported as kTypeImage, because the callers take
    // kTypeReal and kTypeComplex to mean that the number pair has been filled.
    uint32_t type = CasImageDataType(imageBuffer);
    *typeOut = static_cast<uint8_t>(type == kTypeReal || type == kTypeComplex ? kTypeImage : type);
    return 0;
  }
  return status != 0 ? status : 4;
}

// Puts braces round the text so that the kernel evaluates all arguments in one go: 1,2+3 is
// evaluated as {1,2+3}. An answer that is no list gives 32.
uint16_t EvaluateArgumentList(const uint8_t* text, uint32_t length, uint8_t* imageBuffer, uint32_t bufferSize) {
  std::vector<uint8_t> list;
  list.reserve(length + 2);
  list.push_back('{');
  list.insert(list.end(), text, text + length);
  list.push_back('}');
  NumberPair pair{};
  uint8_t type = 0;
  if (uint16_t code = EvaluateText(list.data(), static_cast<uint32_t>(list.size()), &pair, imageBuffer, bufferSize,
                                   &type, 0, kImageLimit))
    return code;
  return type == kTypeList ? 0 : 32;
}

// Moves the cursor to the terminator and sets the flags before it evaluates, so both hold even
// when the evaluation fails. An empty argument is no error here: it answers 0 with type 0 and
// without kArgPresent, and the caller decides whether it may be left out.
uint16_t ReadExpressionAt(const uint8_t** cursor, NumberPair* numberOut, uint8_t* imageBuffer, uint8_t* typeOut,
                          uint8_t* flagsOut, uint8_t conversion) {
  uint32_t span = 0;
  const uint8_t cls = ArgumentSpan(*cursor, &span);
  const uint8_t* begin = *cursor;
  const uint8_t* end = begin + span;
  *cursor = end;
  Trim(&begin, &end);
  *typeOut = 0;
  *flagsOut = static_cast<uint8_t>((begin != end ? kArgPresent : 0) | (cls != kTermComma ? kArgLast : 0));
  if (begin == end) return 0;
  uint8_t type = 0;
  if (uint16_t code = EvaluateText(begin, static_cast<uint32_t>(end - begin), numberOut, imageBuffer, kImageLimit,
                                   &type, 0, kImageLimit))
    return code == kStatusEnd ? 2 : code;
  // Conversion 1 asks for numbers, 2 for numbers only when setup byte 4 is 1, and other values for
  // images.
  const bool toNumbers = conversion == 1 || (conversion == 2 && CasShellGetSetupFlag(4) == 1);
  if (!toNumbers && (type == kTypeReal || type == kTypeComplex)) {
    if (uint16_t code = ConvertValue(numberOut, imageBuffer, type)) return code;
    type = kTypeImage;
  } else if (toNumbers && type == kTypeImage) {
    // 65 means the image has no numeric value. It is then handed on as an image, not refused, and
    // the caller tells by the type.
    uint16_t code = ConvertValue(numberOut, imageBuffer, kTypeImage);
    if (code == 0)
      type = IsZeroNumber(numberOut->im) ? kTypeReal : kTypeComplex;
    else if (code != 65)
      return code;
  }
  *typeOut = type;
  return 0;
}

uint16_t ReadExpressionArgument(ProgPosition* pos, NumberPair* numberOut, uint8_t* imageBuffer, uint8_t* typeOut,
                                uint8_t* flagsOut, uint8_t conversion) {
  const uint8_t* start = PosGet(pos);
  if (start == nullptr) return kErrDamaged;
  const uint8_t* cursor = start;
  uint32_t span = 0;
  const uint8_t cls = ArgumentSpan(start, &span);
  // The text is copied first: an evaluation may move main memory.
  std::vector<uint8_t> copy(start, start + span);
  copy.push_back(0);
  cursor = copy.data();
  // Moved before the evaluation, so the position stands on the terminator whatever the evaluation
  // answers.
  PosAdvance(pos, span);
  const uint16_t code = ReadExpressionAt(&cursor, numberOut, imageBuffer, typeOut, flagsOut, conversion);
  // The copy ends at its NUL: whether a comma follows comes from the text.
  if (cls == kTermComma) *flagsOut = static_cast<uint8_t>(*flagsOut & ~kArgLast);
  return code;
}

uint16_t ReadRealArgument(ProgPosition* pos, NumberPair* numberOut, uint8_t* imageBuffer, uint8_t* flagsOut) {
  uint8_t type = 0;
  if (uint16_t code = ReadExpressionArgument(pos, numberOut, imageBuffer, &type, flagsOut, 1)) return code;
  // The type means nothing for an empty argument, so its absence is tested first and gives 2, not
  // the type error 32.
  if ((*flagsOut & kArgPresent) == 0) return 2;
  return type == kTypeReal ? 0 : 32;
}

uint16_t ReadRawAt(const uint8_t** cursor, char* textOut, uint32_t capacity, uint32_t* lengthOut, uint8_t* flagsOut) {
  uint32_t span = 0;
  const uint8_t cls = ArgumentSpan(*cursor, &span);
  const uint8_t* begin = *cursor;
  const uint8_t* end = begin + span;
  *cursor = end;
  Trim(&begin, &end);
  const uint32_t n = static_cast<uint32_t>(end - begin);
  *flagsOut = static_cast<uint8_t>((n != 0 ? kArgPresent : 0) | (cls != kTermComma ? kArgLast : 0));
  // The capacity includes the NUL: 256 bytes take at most 255 characters. On 8 the cursor and the
  // flags are already set, but lengthOut is not.
  if (n >= capacity) return 8;
  std::memcpy(textOut, begin, n);
  textOut[n] = 0;
  *lengthOut = n;
  return 0;
}

uint16_t ReadRawArgument(ProgPosition* pos, char* textOut, uint32_t capacity, uint32_t* lengthOut,
                         uint8_t* flagsOut) {
  const uint8_t* start = PosGet(pos);
  if (start == nullptr) return kErrDamaged;
  const uint8_t* cursor = start;
  uint16_t code = ReadRawAt(&cursor, textOut, capacity, lengthOut, flagsOut);
  // Done on errors too: after an argument that is too long the position still moves to its end.
  PosAdvance(pos, static_cast<uint32_t>(cursor - start));
  return code;
}

uint16_t ReadNameArgument(ProgPosition* pos, VarRef* refOut, uint8_t* flagsOut, uint8_t purpose,
                          uint32_t* lengthOut) {
  char text[256];
  uint32_t length = 0;
  if (uint16_t code = ReadRawArgument(pos, text, sizeof text, &length, flagsOut)) return code;
  if (lengthOut != nullptr) *lengthOut = length;
  // A missing name is success with a zeroed reference and length 0; callers that need a name test
  // the length.
  if (length == 0) {
    std::memset(refOut, 0, sizeof *refOut);
    return 0;
  }
  if (uint16_t code = ParseVarRef(reinterpret_cast<const uint8_t*>(text), length, refOut, purpose, true))
    return code;
  // A folder that was written out is checked at once. 65, no such item yet, is accepted because a
  // store may create it; other errors are returned before anything is stored.
  if (purpose != kRefFolder && refOut->folder[0] != 0) {
    uint8_t type = 0;
    uint16_t code = ItemTypeOf(refOut->folder, refOut->name, &type);
    if (code != 0 && code != 65) return code;
  }
  return 0;
}

namespace {

// The last plain names read: a statement's store target is read again on
// every pass of a loop. A name without an index or an indirection reads
// nothing but its text, so the same text for the same purpose gives the
// same reference.
struct KeptReference {
  bool valid = false;
  uint8_t purpose = 0;
  bool allowIndirect = false;
  uint32_t length = 0;
  // The longest folder\name takes 8 + 1 + 8 = 17 bytes, which leaves some room for blanks. Longer
  // text is parsed afresh each time.
  uint8_t text[24] = {};
  VarRef ref{};
};
constexpr uint32_t kKeptReferences = 4;
// Filled in turn: with four entries the fifth new name replaces the first.
KeptReference g_kept[kKeptReferences];
uint32_t g_nextKept = 0;

}  // namespace

// Answers from the kept references when text, purpose and allowIndirect all match; blanks count as
// part of the text. The purpose has to be in the key, since the same name may pass for one purpose
// and fail or be stored differently for another.
uint16_t ParseVarRef(const uint8_t* text, uint32_t length, VarRef* refOut, uint8_t purpose, bool allowIndirect) {
  const bool fits = length <= sizeof g_kept[0].text;
  if (fits) {
    for (const KeptReference& r : g_kept)
      if (r.valid && r.length == length && r.purpose == purpose && r.allowIndirect == allowIndirect &&
          std::memcmp(r.text, text, length) == 0) {
        *refOut = r.ref;
        return 0;
      }
  }
  const uint16_t status = ParseRef(text, length, refOut, purpose, allowIndirect, 0);
  // Only successful plain names are kept. An index is evaluated and an indirection reads a
  // variable, so either could give another result next time; system variables and bracketed lists
  // are parsed again as well.
  if (status == 0 && fits && refOut->kind == 0 && std::memchr(text, '#', length) == nullptr &&
      std::memchr(text, '[', length) == nullptr) {
    KeptReference& r = g_kept[g_nextKept];
    g_nextKept = (g_nextKept + 1) % kKeptReferences;
    r.valid = true;
    r.purpose = purpose;
    r.allowIndirect = allowIndirect;
    r.length = length;
    std::memcpy(r.text, text, length);
    r.ref = *refOut;
  }
  return status;
}

uint16_t ParseVarRefAt(const uint8_t* text, VarRef* refOut, uint32_t* lengthOut, uint8_t purpose) {
  const uint8_t* p = text;
  while (IsBlank(*p)) ++p;
  uint32_t span = 0;
  const uint8_t cls = ScanToTerminator(p, kScanClause, &span);
  // A store arrow behind the name is a syntax error here, answered before lengthOut is written.
  if (cls == kTermStoreArrow) return 2;
  const uint8_t* end = p + span;
  while (end > p && IsBlank(end[-1])) --end;
  *lengthOut = static_cast<uint32_t>(end - text);
  return ParseVarRef(p, static_cast<uint32_t>(end - p), refOut, purpose, true);
}

// Converts in the direction type implies: a real or complex pair is written to imageBuffer as an
// image, and an image there is read back into the pair. The pair changes only on success, so a
// caller that gets 65 can go on with the image.
uint16_t ConvertValue(NumberPair* number, uint8_t* imageBuffer, uint8_t type) {
  CasNumberRecord record{number->re, number->im};
  if (type == kTypeReal || type == kTypeComplex) {
    // A real number becomes a real image (mode 2: the real part alone), a
    // complex one a complex image (mode 1).
    uint8_t* image = nullptr;
    uint32_t status = CasConvertImageNumber(&image, &record, type == kTypeReal ? 2 : 1);
    if (status != 0) return static_cast<uint16_t>(status);
    const uint32_t size = ImageBytes(image);
    if (image == nullptr || size == 0) return 4;
    if (size > kImageLimit) return 7;
    // memmove, so that an image lying within the target buffer is still copied correctly.
    std::memmove(imageBuffer, image, size);
    return 0;
  }
  if (type != kTypeImage) return 32;
  uint8_t* image = imageBuffer;
  uint32_t status = CasConvertImageNumber(&image, &record, 0);
  if (status != 0) return static_cast<uint16_t>(status);
  number->re = record.re;
  number->im = record.im;
  return 0;
}

// Accepts whole numbers from 1 up by converting to an integer and back: 3 comes back equal, while
// 2.5 does not and gives 16. 0 and negative numbers give 16 as well.
uint16_t PositiveIndex(const OBCD* number, uint32_t* out) {
  int32_t value = 0;
  OBCD copy = *number;
  if (BcdClassify(&copy) != 4 || BcdToInt32(&copy, &value) != 0) return 16;
  OBCD back{};
  BcdFromInt32(value, &back);
  if (BcdCompareEqual(&copy, &back) != kBcdRelEqual || value < 1) return 16;
  *out = static_cast<uint32_t>(value);
  return 0;
}

uint16_t ItemTypeOf(const char* folder, const char* name, uint8_t* typeOut) {
  // Also serves as a test for existence: callers compare the answer with 65 to tell a missing item
  // from a real error.
  return static_cast<uint16_t>(McsErrorToCalcError(McsFindItem(folder, name, typeOut, nullptr, nullptr, nullptr)));
}

// A store into an element of a variable that holds an expression image (a
// list or matrix stored by a Main line or a program line): the kernel
// replaces the element in a copy of the image, which is stored back whole.
// 0 when it was stored; 65 when the variable holds no expression image.
uint16_t StoreImageElement(const char* folder, const VarRef* ref, const NumberPair* number, const uint8_t* image,
                           uint8_t type) {
  uint8_t itemType = 0;
  uint8_t* data = nullptr;
  uint32_t size = 0;
  if (McsFindItem(folder, ref->name, &itemType, nullptr, &data, &size) != 0 || data == nullptr ||
      itemType != kTypeImage)
    return 65;
  // Copied out before the conversion and the store below call into the kernel again.
  std::vector<uint8_t> stored(data, data + size);
  std::vector<uint8_t> value(kImageLimit, 0);
  if (type == kTypeReal || type == kTypeComplex) {
    NumberPair pair = *number;
    if (uint16_t code = ConvertValue(&pair, value.data(), type)) return code;
  } else {
    std::memcpy(value.data(), image, std::min<size_t>(ImageBytes(image), value.size()));
  }
  std::vector<uint8_t> result(kImageLimit, 0);
  // Column 0 stands for a list element, where index1 alone counts; a matrix element passes its row
  // and its column.
  const uint32_t column = ref->kind == 6 ? ref->index2 : 0;
  if (uint32_t code = CasReplaceImageElement(stored.data(), ref->index1, column, value.data(), result.data(),
                                             static_cast<uint32_t>(result.size())))
    return static_cast<uint16_t>(code);
  return WriteVariable(folder, ref->name, nullptr, result.data(), kTypeImage);
}

void ToSystemStorageName(VarRef* ref) {
  // Other kinds hold user names, which have to stay as they were written.
  if (ref->kind < 1 || ref->kind > 3) return;
  char storage[16] = {};
  // The storage name replaces the keyword only if it fits with its NUL; otherwise name is left
  // unchanged.
  if (NormalizeVarName(ref->name, storage) && std::strlen(storage) < sizeof ref->name) {
    std::memset(ref->name, 0, sizeof ref->name);
    std::memcpy(ref->name, storage, std::strlen(storage));
  }
}

// Checks the value and the name, finds the folder, and then writes by kind. The tests come before
// the writes, so a refused name or type leaves the variable as it was. number has to be set for
// real and complex values, image for the others.
uint16_t StoreValue(const NumberPair* number, const uint8_t* image, const VarRef* ref, uint8_t type) {
  if (type != kTypeReal && type != kTypeComplex) {
    if (type != kTypeString && type != kTypeList && type != kTypeMatrix && type != kTypeImage) return 32;
    if (image == nullptr) return 4;
  }
  // A graph function's name (y1, r1, z1, xt1, Py1 …) is reserved: it names
  // a graph function, which a store of a value cannot make.
  if ((ref->kind == 0 || ref->kind == 5 || ref->kind == 6) && LookupSpecialVarName(ref->name) != nullptr) return 35;
  char folder[9] = {};
  // The storage name goes into a copy, so the caller's reference stays valid for the next store.
  VarRef stored = *ref;
  if (ref->kind >= 1 && ref->kind <= 3) {
    ToSystemStorageName(&stored);
    ref = &stored;
  }
  if (ref->kind >= 1 && ref->kind <= 3) {
    std::strcpy(folder, "system");
  } else if (ref->kind == 4) {
    return 47;
  } else if (ref->folder[0] == 0) {
    // Without a folder the kernel chooses where a write of this name goes.
    if (int32_t code = McsResolveFolderForWrite(folder, ref->name))
      return static_cast<uint16_t>(McsErrorToCalcError(code));
  } else {
    std::memcpy(folder, ref->folder, 9);
    uint8_t t = 0;
    uint16_t code = ItemTypeOf(folder, ref->name, &t);
    if (code != 0 && code != 65) return code;
  }
  // An expression that contains the variable it is stored into is refused with 75: storing a+1
  // unevaluated in a would make a refer to itself. Local variables are exempt from the test.
  if (type != kTypeReal && type != kTypeComplex && !IsLocalFolder(folder) &&
      CasImageContainsVariable(image, ref->name) == 1)
    return 75;
  uint16_t code = 0;
  // Elements are tried on an expression image first, since case 0 below stores lists and matrices
  // in that form. 65 says the variable is no such image, and the store goes on to the item's own
  // elements.
  if (ref->kind == 5 || ref->kind == 6) {
    code = StoreImageElement(folder, ref, number, image, type);
    if (code != 65) return code;
    code = 0;
  }
  switch (ref->kind) {
    case 0:
      // Lists and matrices stay expression images for now: the kernel does
      // not read list and matrix items yet.
      code = WriteVariable(folder, ref->name, number, image,
                           type == kTypeList || type == kTypeMatrix ? kTypeImage : type);
      break;
    case 1: {
      // A system variable: the lists list1..list6 take lists, the others
      // real numbers (an expression is evaluated to one first).
      const bool list = CasIsSystemList(folder, ref->name) != 0;
      // A number goes to the item the kernel and the applications read: the
      // one named by the variable's token.
      char token[16] = {};
      const char* stored = NormalizeVarName(ref->name, token) ? token : ref->name;
      if (list) {
        code = type == kTypeList ? WriteVariable(folder, ref->name, number, image, type) : 32;
      } else if (type == kTypeReal) {
        code = WriteVariable(folder, stored, number, image, type);
      } else if (type == kTypeImage) {
        NumberPair pair{};
        // ConvertValue wants a writable buffer, and the caller's image is const.
        std::vector<uint8_t> copy(image, image + ImageBytes(image));
        code = ConvertValue(&pair, copy.data(), kTypeImage);
        if (code == 0) code = IsZeroNumber(pair.im) ? WriteVariable(folder, stored, &pair, nullptr, kTypeReal) : 32;
        else if (code == 65) code = 32;
      } else {
        code = 32;
      }
      break;
    }
    case 2:
    case 5: {
      std::vector<uint8_t> bytes;
      uint8_t elementType = 0;
      if ((code = ElementBytes(number, image, type, &bytes, &elementType)) != 0) break;
      uint16_t count = 0;
      int32_t status = McsGetListSize(folder, ref->name, nullptr, nullptr, nullptr, &count);
      if (status != 0) {
        code = static_cast<uint16_t>(McsErrorToCalcError(status));
        break;
      }
      // The index may reach one past the end, up to 9999. With three elements, index 3 overwrites
      // the last, 4 appends, and 5 gives 9.
      if (ref->index1 > kMaxListIndex || ref->index1 > count + 1u) {
        code = 9;
        break;
      }
      const uint32_t size = static_cast<uint32_t>(bytes.size());
      if (ref->index1 == count + 1u) {
        // The insertion makes room at the zero-based position count, and the element is then
        // written there in a second step that runs only if the first succeeded.
        status = McsInsertListElement(folder, ref->name, size, count, elementType);
        if (status == 0) status = McsWriteListElement(folder, ref->name, size, count, elementType, bytes.data());
      } else {
        status = McsWriteListElement(folder, ref->name, size, ref->index1 - 1, elementType, bytes.data());
      }
      code = static_cast<uint16_t>(McsErrorToCalcError(status));
      break;
    }
    case 3:
      break;
    case 6: {
      std::vector<uint8_t> bytes;
      uint8_t elementType = 0;
      // Strings may be elements of a list but not of a matrix.
      if (type == kTypeString) {
        code = 32;
        break;
      }
      if ((code = ElementBytes(number, image, type, &bytes, &elementType)) != 0) break;
      // Indices count from 1 in the program and from 0 in the call: a[2,3] writes row 1, column 2.
      // The matrix's size is not tested here; the answer of the call tells.
      int32_t status = McsWriteMatrixElement(folder, ref->name, static_cast<uint32_t>(bytes.size()), ref->index1 - 1,
                                             ref->index2 - 1, elementType, bytes.data());
      code = static_cast<uint16_t>(McsErrorToCalcError(status));
      break;
    }
    default:
      break;
  }
  if (code == 0 && std::strcmp(folder, "system") == 0 &&
      (type == kTypeReal || type == kTypeString || type == kTypeImage) && CasIsSystemList(folder, ref->name))
    VariablesChangedFlag() = true;
  // A graphed function may read the stored variable: the graph windows
  // draw again when the program ends. A program's local variables are
  // gone by then.
  if (code == 0 && !IsLocalFolder(folder)) MarkGraphChanged();
  return code;
}

// out needs 18 bytes for the longest names: 8 for the folder, the backslash, 8 for the name and
// the NUL. Without a folder the name stands alone.
void QualifiedName(const char* folder, const char* name, char* out) {
  out[0] = 0;
  if (folder != nullptr && folder[0] != 0) {
    std::strcpy(out, folder);
    std::strcat(out, "\\");
  }
  std::strcat(out, name);
}

const char* FindInText(const char* text, const char* pattern, uint32_t* lineOut, uint32_t* columnOut) {
  *lineOut = 0;
  *columnOut = 0;
  if (pattern == nullptr || pattern[0] == 0 || text == nullptr) return nullptr;
  const char* found = std::strstr(text, pattern);
  if (found == nullptr) return nullptr;
  uint32_t line = 1, column = 1;
  for (const char* p = text; p < found;) {
    if (*p == 13) {
      ++line;
      column = 1;
      ++p;
      continue;
    }
    uint32_t n = CharLength(reinterpret_cast<const uint8_t*>(p));
    column += n;
    p += n;
  }
  *lineOut = line;
  *columnOut = column;
  return found;
}

// Answers 2 when the text holds a line break or a colon and 4 when it does not, so the result
// cannot be used as a truth value. A colon inside quotes counts too.
uint32_t HasStatementBreak(const char* text) {
  for (const char* p = text; *p != 0; p += CharLength(reinterpret_cast<const uint8_t*>(p)))
    if (*p == 13 || *p == ':') return 2;
  return 4;
}

// Cuts the text to size - 2 bytes, in place. 0 means it was cut, 1 that it was left alone, also
// when size is below 2.
uint32_t TruncateText(char* text, uint32_t size) {
  if (size < 2) return 1;
  const uint32_t room = size - 2;
  if (std::strlen(text) <= room) return 1;
  uint32_t at = 0;
  while (at < room) {
    uint32_t n = CharLength(reinterpret_cast<const uint8_t*>(text + at));
    // A two-byte character is kept whole or dropped: with size 10 the room is 8, and one that
    // starts at byte 7 is left out, so the text ends at 7 bytes.
    if (at + n > room) break;
    at += n;
  }
  text[at] = 0;
  return 0;
}

// The caller owns the returned text and frees it with delete[]; null means the kernel could not
// make it. plain matters for strings alone, and other images get the display text either way.
char* ImageToText(const uint8_t* image, uint8_t plain) {
  char* text = CasImageDataType(image) == kTypeString && plain == 1 ? CasImageToString(image, 1)
                                                                   : CasImageToDisplayText(image);
  if (text == nullptr) return nullptr;
  const size_t n = std::strlen(text);
  char* copy = new char[n + 1];
  std::memcpy(copy, text, n + 1);
  return copy;
}

}  // namespace prog

// The default argument readers (ProgReadArgument and its companions) for
// programs and tests that run the statistics commands without the Program
// interpreter, which installs its own at start: they read a statement as
// typed calculator text. An argument runs to the next comma at
// bracket depth 0 outside strings, or to the end of the text; it is
// evaluated through the kernel's guarded entry. Names are read as
// FOLDER\NAME or NAME; the keywords On and Off are their typed words.
#include <cstring>
#include <string>

#include "algebra/core/entries/image_numbers.h"
#include "algebra/core/entries/number_results.h"
#include "algebra/core/entries/stored_results.h"
#include "algebra/core/input/keyword_table.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "numbers/comparisons.h"
#include "numbers/obcd.h"
#include "statistics/commands/program_services.h"
#include "storage/memory/main_memory.h"
#include "storage/objects/calc_text.h"

namespace {

// Only space and tab count, so a line break stays part of the argument.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The argument at *cursor: [begin, end) without blanks; *next is where the
// separator (or the end) lies.
void FindArgument(const char* cursor, const char** begin, const char** end, const char** next) {
  // The text must end in a NUL, since nothing else bounds the walk. Leading blanks are skipped
  // before *begin is set, so an argument made of blanks alone comes out empty.
  const char* p = cursor;
  while (IsBlank(*p)) ++p;
  *begin = p;
  // Depth keeps the commas of lists and calls inside their argument: in "{1,2},3" the first comma
  // is met at depth 1 and passed, the second at depth 0 ends the argument, which is "{1,2}".
  int depth = 0;
  bool inString = false;
  while (*p != 0) {
    char c = *p;
    if (inString) {
      // Brackets and commas inside quotes are plain characters; an unclosed string therefore runs
      // to the end of the text.
      if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '(' || c == '[' || c == '{') {
      ++depth;
    } else if (c == ')' || c == ']' || c == '}') {
      // A stray closing bracket leaves the depth at 0, so the next comma still separates; a
      // negative depth would hide it.
      if (depth > 0) --depth;
    } else if (c == ',' && depth == 0) {
      break;
    }
    // Steps by whole characters, so that a later byte of a multi-byte character is not taken for a
    // comma, quote or bracket.
    p += CalcCharSize(p);
  }
  *next = p;
  const char* e = p;
  while (e > *begin && IsBlank(e[-1])) --e;
  *end = e;
}

// For "1,2" the first argument gives 0x01 and the second 0x11; an empty text gives 0x10, last but
// not present.
uint8_t FlagsOf(const char* begin, const char* end, const char* next) {
  uint8_t flags = 0;
  if (end > begin) flags |= kProgArgPresent;
  if (*next == 0) flags |= kProgArgLast;
  return flags;
}

// The size sits in the image's first two bytes, low byte first: 0x34 0x12 is 0x1234, or 4660. It
// can reach 65535, beyond the work buffer, so callers compare it with kProgWorkSize before they
// copy.
uint32_t ImageSize(const uint8_t* image) { return static_cast<uint32_t>(image[0] | (image[1] << 8)); }

// Leaves the cursor on the separator, not behind it: a caller steps over it with SkipSeparator
// before the next read. With capacity 0 it returns 8 and leaves the cursor and all outputs
// untouched.
uint16_t ReadRaw(const char** cursor, char* text, uint32_t capacity, uint32_t* length, uint8_t* flags) {
  const char *begin, *end, *next;
  FindArgument(*cursor, &begin, &end, &next);
  uint32_t n = static_cast<uint32_t>(end - begin);
  if (capacity == 0) return 8;
  // A longer argument is cut without an error: "12345" with capacity 4 gives "123" and length 3,
  // while the cursor still passes the whole argument.
  if (n >= capacity) n = capacity - 1;
  std::memcpy(text, begin, n);
  text[n] = 0;
  *length = n;
  *flags = FlagsOf(begin, end, next);
  *cursor = next;
  return 0;
}

// 10 or 12 when text is the name (NAME or FOLDER\NAME) of a list or matrix
// variable, else 0.
uint8_t ListVariableType(const char* text) {
  char folder[9] = {};
  const char* item = text;
  const char* slash = std::strchr(text, '\\');
  if (slash != nullptr) {
    // An empty folder part or one over 8 bytes cannot name a variable, so the text is left to be
    // evaluated as an expression.
    if (slash - text > 8 || slash == text) return 0;
    std::memcpy(folder, text, static_cast<size_t>(slash - text));
    item = slash + 1;
  } else {
    // The folder name comes back in 8 bytes, which leave no room for a NUL when all are used; the
    // copy into the zeroed 9-byte folder supplies it.
    char current[8];
    uint8_t* entry = nullptr;
    uint8_t index = 0;
    if (McsGetCurrentFolder(current, &entry, &index) != 0) return 0;
    std::memcpy(folder, current, 8);
  }
  size_t n = std::strlen(item);
  if (n == 0 || n > 8) return 0;
  uint8_t type = 0;
  uint8_t *record = nullptr, *data = nullptr;
  uint32_t size = 0;
  if (McsFindItem(folder, item, &type, &record, &data, &size) != 0) return 0;
  // A variable of another type also gives 0, so ReadArgument evaluates it like any expression.
  return type == kProgTypeList || type == kProgTypeMatrix ? type : 0;
}

// Flags, cursor and type are set before any error can occur, so the cursor has moved on even when
// a code is returned. A missing argument returns 0 with type 0; only the present flag tells it
// from a read value.
uint16_t ReadArgument(const char** cursor, ProgArgSlot* slot, uint8_t* work, uint8_t* type, uint8_t* flags,
                      uint8_t mode) {
  const char *begin, *end, *next;
  FindArgument(*cursor, &begin, &end, &next);
  *flags = FlagsOf(begin, end, next);
  *cursor = next;
  *type = 0;
  slot->image = nullptr;
  if (end == begin) return 0;
  // The limit is one byte below the buffer size, which keeps room for the NUL.
  if (end - begin >= static_cast<long>(kProgWorkSize)) return 7;
  char text[kProgWorkSize];
  std::memcpy(text, begin, static_cast<size_t>(end - begin));
  text[end - begin] = 0;
  uint8_t listType = ListVariableType(text);
  if (listType != 0) {
    // The kernel does not read list and matrix variables yet: the type is
    // reported without a value.
    *type = listType;
    return 0;
  }
  CasNumberRecord record;
  uint8_t* image = nullptr;
  uint32_t status = 0;
  // Kind 0 is a number in record, kind 1 an expression image; other kinds are handled as failures
  // below.
  uint32_t kind = CasEvaluateTextToNumber(text, &record, &image, &status, mode);
  uint16_t code = 0;
  if (kind == 0) {
    slot->re = record.re;
    slot->im = record.im;
    // An imaginary part equal to zero makes the value real, type 1; otherwise the pair is reported
    // as complex, type 2.
    OBCD im = record.im;
    *type = BcdTestZero(&im) == kBcdRelEqual ? kProgTypeReal : kProgTypeComplex;
  } else if (kind == 1 && image != nullptr) {
    uint32_t size = ImageSize(image);
    if (size > kProgWorkSize) {
      code = 7;
    } else {
      // The image is copied out before the heap reset below, so slot->image points into the
      // caller's buffer and does not depend on the kernel's heap.
      std::memcpy(work, image, size);
      slot->image = work;
      uint32_t t = CasImageDataType(work);
      *type = t == kProgTypeString || t == kProgTypeList || t == kProgTypeMatrix ? static_cast<uint8_t>(t)
                                                                                  : kProgTypeImage;
    }
  } else {
    // A failure that carries no status becomes 4, as a 0 here would read as success.
    code = static_cast<uint16_t>(status != 0 ? status : 4);
  }
  // Every path that called the kernel passes here, errors included; the earlier returns all come
  // before that call.
  CasHeapReset();
  return code;
}

// "MAIN\ABC" gives folder "MAIN" and name "ABC"; a plain "ABC" leaves the folder empty. A missing
// argument returns 0 with both parts empty, and a part of wrong length returns 38 with the cursor
// already moved on.
uint16_t ReadName(const char** cursor, ProgNameBuffer* name, uint8_t* flags) {
  char text[64];
  uint32_t length = 0;
  uint16_t code = ReadRaw(cursor, text, sizeof text, &length, flags);
  if (code != 0) return code;
  *name = ProgNameBuffer{};
  if (length == 0) return 0;
  const char* slash = std::strchr(text, '\\');
  const char* item = text;
  if (slash != nullptr) {
    if (slash - text > 8 || slash == text) return 38;
    std::memcpy(name->folder, text, static_cast<size_t>(slash - text));
    item = slash + 1;
  }
  size_t n = std::strlen(item);
  if (n == 0 || n > 8) return 38;
  std::memcpy(name->name, item, n);
  return 0;
}

// Steps over one character, whichever it is, and stays put at the end of the text, so repeated
// calls cannot run past the NUL.
void SkipSeparator(const char** cursor) {
  if (**cursor != 0) *cursor += CalcCharSize(*cursor);
}

// The type selects the direction: kProgTypeImage turns the slot's number into an image in work,
// any other value turns the slot's image back into a number.
uint16_t ConvertArgument(ProgArgSlot* slot, uint8_t* work, uint8_t type) {
  CasNumberRecord record{slot->re, slot->im};
  if (type == kProgTypeImage) {
    // Number to image.
    uint8_t* image = nullptr;
    uint32_t status = CasConvertImageNumber(&image, &record, 1);
    uint16_t code = static_cast<uint16_t>(status);
    if (code == 0 && image != nullptr) {
      uint32_t size = ImageSize(image);
      if (size > kProgWorkSize) {
        code = 7;
      } else {
        std::memcpy(work, image, size);
        slot->image = work;
      }
    }
    CasHeapReset();
    return code;
  }
  if (slot->image == nullptr) return 4;
  if (ImageSize(slot->image) > kProgWorkSize) return 7;
  // The call gets a local pointer, so slot->image itself keeps its value whatever is done to that
  // pointer.
  uint8_t* image = const_cast<uint8_t*>(slot->image);
  uint32_t status = CasConvertImageNumber(&image, &record, 0);
  // The reset comes before the status test so that it also runs when the conversion failed.
  CasHeapReset();
  if (status != 0) return static_cast<uint16_t>(status);
  slot->re = record.re;
  slot->im = record.im;
  return 0;
}

uint16_t StoreFormula(const char* folder, const char* name, const char* text, uint32_t length) {
  if (length >= kProgWorkSize) return 7;
  char formula[kProgWorkSize];
  std::memcpy(formula, text, length);
  formula[length] = 0;
  // One static buffer serves all calls and each call overwrites it, so the image must be stored
  // before the next formula is converted.
  static uint8_t image[kProgWorkSize];
  uint32_t code = CasEvaluateTextToImage(formula, image);
  CasHeapReset();
  if (code != 0) return static_cast<uint16_t>(code);
  int32_t stored = McsStoreItem(folder, name, kProgTypeImage, ImageSize(image), image);
  // Any failure of the store is reported as 47, whatever code it returned.
  return stored == 0 ? 0 : 47;
}

// Other tokens give an empty string, not null.
const char* KeywordText(uint16_t token) {
  if (token == kTokenOn) return "On";
  if (token == kTokenOff) return "Off";
  return "";
}

// FOLDER\NAME or NAME; a system-variable name (list1 or its token) is
// kind 1.
uint16_t ParseReference(const char* tokens, uint32_t length, ProgNameBuffer* name, uint8_t* kind) {
  *name = ProgNameBuffer{};
  *kind = 0;
  // Copying by length means the token text needs no NUL at its end.
  std::string text(tokens, length);
  size_t slash = text.find('\\');
  std::string item = text;
  if (slash != std::string::npos) {
    if (slash == 0 || slash > 8) return 38;
    std::memcpy(name->folder, text.data(), slash);
    item = text.substr(slash + 1);
  }
  if (item.empty() || item.size() > 8) return 38;
  char storage[16] = {};
  // A first byte of 0xE4 or more marks a token. The casts matter where char is signed, as the byte
  // would compare as negative; the two bytes are joined high byte first, so 0xE8 0xB9 becomes
  // 0xE8B9.
  if (NormalizeVarName(item.c_str(), storage) && static_cast<uint8_t>(storage[0]) >= 0xE4) {
    char keyword[64] = {};
    // A keyword over 8 bytes would not fit the name field, so the item then stays as given, though
    // the kind is still 1.
    if (KeywordName(static_cast<uint16_t>((static_cast<uint8_t>(storage[0]) << 8) | static_cast<uint8_t>(storage[1])),
                    keyword) &&
        std::strlen(keyword) <= 8)
      item = keyword;
    *kind = 1;
  }
  std::memcpy(name->name, item.data(), item.size());
  return 0;
}

// The initialisers are positional and must follow the member order of ProgServices.
const ProgServices kDefaults{ReadArgument, ReadRaw,      ReadName,   SkipSeparator, ConvertArgument,
                            StoreFormula, KeywordText, ParseReference};
// Stays non-null, since installing null selects the defaults; ProgGetServices can dereference it
// unchecked.
const ProgServices* g_services = &kDefaults;

}  // namespace

const ProgServices& ProgDefaultServices() { return kDefaults; }

void ProgInstallServices(const ProgServices* services) { g_services = services != nullptr ? services : &kDefaults; }

// The inline wrappers fetch the table on each call, so a newly installed one takes effect with the
// next argument read.
const ProgServices& ProgGetServices() { return *g_services; }

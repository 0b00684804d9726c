// The input and output commands: Print, Locate, ClrText and DispText write
// to the output console; Message and PrintNatural open a modal box; Input,
// InputStr and InputFunc ask for a value; GetKey and GetPen read the keys
// and the pen. The handlers read and check the arguments and hand the texts
// to the console and dialogs through the hooks of prog_io_hooks.h.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "algebra/core/input/keyword_table.h"
#include "apps/program/interpreter/prog_arguments.h"
#include "apps/program/interpreter/prog_define.h"
#include "apps/program/interpreter/prog_dispatch.h"
#include "apps/program/interpreter/prog_io_hooks.h"
#include "apps/program/interpreter/commands/prog_io_tables.h"
#include "apps/program/interpreter/commands/prog_waits.h"
#include "algebra/core/entries/stored_results.h"
#include "numbers/obcd.h"
#include "platform/break_poll.h"

namespace prog {
namespace {

enum : uint16_t {
  kTokGetKey = 0xE909,
  kTokGetPen = 0xE90A,
  kTokLocate = 0xE90B,
  kTokInput = 0xE90C,
  kTokInputStr = 0xE90D,
  kTokInputFunc = 0xE90E,
  kTokPrint = 0xE90F,
  kTokClrText = 0xE910,
  kTokDispText = 0xE911,
  kTokMessage = 0xE912,
  kTokPrintNatural = 0xE913,
};

// Locate's text is cut to this many bytes.
constexpr uint32_t kLocateTextBytes = 98;

// A text that cannot be made: 1 when a Break is pending, else 4.
uint16_t TextFailure() { return platform::PollCalculationBreak() != 0 ? 1 : 4; }

// The display text of an image: a string without its quotes.
uint16_t DisplayText(const uint8_t* image, std::string* text) {
  std::unique_ptr<char[]> shown(ImageToText(image, 1));
  if (!shown) return TextFailure();
  *text = shown.get();
  return 0;
}

// "value": an expression (converted as the Decimal mode says), a number
// turned into an image, then its display text. 2 when it is missing.
uint16_t ReadValueText(ProgPosition* pos, std::string* text, uint8_t* flags) {
  NumberPair pair{};
  std::vector<uint8_t> image(kLineResultLimit, 0);
  uint8_t type = 0;
  if (uint16_t code = ReadExpressionArgument(pos, &pair, image.data(), &type, flags, 2)) return code;
  if ((*flags & kArgPresent) == 0) return 2;
  if (type == kTypeReal || type == kTypeComplex) {
    if (uint16_t code = ConvertValue(&pair, image.data(), type)) return code;
  }
  return DisplayText(image.data(), text);
}

// "string": an expression whose value is a string (32 otherwise), as its
// plain text. A missing argument leaves *present false.
uint16_t ReadStringText(ProgPosition* pos, std::string* text, uint8_t* flags, bool* present) {
  NumberPair pair{};
  std::vector<uint8_t> image(kLineResultLimit, 0);
  uint8_t type = 0;
  *present = false;
  if (uint16_t code = ReadExpressionArgument(pos, &pair, image.data(), &type, flags, 0)) return code;
  if ((*flags & kArgPresent) == 0) return 0;
  if (type != kTypeString) return 32;
  *present = true;
  return DisplayText(image.data(), text);
}

// A real number truncated to an integer (expressions are evaluated first).
uint16_t ReadInteger(ProgPosition* pos, int32_t* value, uint8_t* flags) {
  NumberPair pair{};
  std::vector<uint8_t> image(kLineResultLimit, 0);
  if (uint16_t code = ReadRealArgument(pos, &pair, image.data(), flags)) return code;
  return BcdToInt32(&pair.re, value);
}

// The optional colour keyword, the last argument: 0x0000 without one, 8 for
// a word that is no colour, 2 for an empty argument after a comma.
uint16_t ReadColour(ProgPosition* pos, uint16_t* colour, uint8_t flags) {
  *colour = 0x0000;
  if (flags & kArgLast) return 0;
  SkipCharacter(pos);
  char text[64] = {};
  uint32_t length = 0;
  uint8_t own = 0;
  if (uint16_t code = ReadRawArgument(pos, text, sizeof text, &length, &own)) return code;
  if ((own & kArgPresent) == 0) return 2;
  if ((own & kArgLast) == 0) return 8;
  // The keyword stands as its token.
  for (uint32_t i = 0; i < OutputColourCount(); ++i) {
    char token[3] = {};
    TokenToBytes(token, KeywordToken(OutputColourKeyword(i)));
    if (std::strcmp(token, text) == 0 || std::strcmp(OutputColourKeyword(i), text) == 0)
      return OutputColourOf(OutputColourKeyword(i), colour) ? 0 : 8;
  }
  return 8;
}

// The optional string arguments after the first: prompt (or title), then
// title. Empty texts when they are missing; 8 for more arguments.
uint16_t ReadOptionalStrings(ProgPosition* pos, uint8_t flags, std::string* first, std::string* second) {
  std::string* targets[] = {first, second};
  for (std::string* target : targets) {
    if (target == nullptr || (flags & kArgLast)) break;
    SkipCharacter(pos);
    bool present = false;
    if (uint16_t code = ReadStringText(pos, target, &flags, &present)) return code;
    if (!present) return 2;
  }
  return (flags & kArgLast) ? 0 : 8;
}

uint16_t PrintCommand(ProgPosition* pos) {
  std::string text;
  uint8_t flags = 0;
  if (uint16_t code = ReadValueText(pos, &text, &flags)) return code;
  uint16_t colour = 0;
  if (uint16_t code = ReadColour(pos, &colour, flags)) return code;
  return ProgIo().consolePrint(text.c_str(), colour);
}

uint16_t LocateCommand(ProgPosition* pos) {
  int32_t xy[2] = {};
  uint8_t flags = 0;
  for (int32_t& v : xy) {
    if (uint16_t code = ReadInteger(pos, &v, &flags)) return code;
    if (v < 1) return 8;
    if (flags & kArgLast) return 8;
    SkipCharacter(pos);
  }
  std::string text;
  if (uint16_t code = ReadValueText(pos, &text, &flags)) return code;
  // At most 98 bytes, never cutting a two-byte character.
  std::vector<char> cut(text.begin(), text.end());
  cut.push_back(0);
  TruncateText(cut.data(), kLocateTextBytes + 2);
  uint16_t colour = 0;
  if (uint16_t code = ReadColour(pos, &colour, flags)) return code;
  if (xy[0] > kProgConsoleLimit || xy[1] > kProgConsoleLimit) return 8;
  return ProgIo().consoleLocate(xy[0], xy[1], cut.data(), colour);
}

uint16_t MessageCommand(ProgPosition* pos, bool natural) {
  std::string text, title;
  uint8_t flags = 0;
  if (natural) {
    if (uint16_t code = ReadValueText(pos, &text, &flags)) return code;
  } else {
    bool present = false;
    if (uint16_t code = ReadStringText(pos, &text, &flags, &present)) return code;
    if (!present) return 2;
  }
  if (uint16_t code = ReadOptionalStrings(pos, flags, &title, nullptr)) return code;
  return natural ? ProgIo().printNatural(title.c_str(), text.c_str()) : ProgIo().message(title.c_str(), text.c_str());
}

// The prompt when none is given: the variable's name and "?".
std::string DefaultPrompt(const char* folder, const char* name) {
  char qualified[32] = {};
  QualifiedName(folder, name, qualified);
  return std::string(qualified) + "?";
}

uint16_t InputCommand(ProgPosition* pos, bool string) {
  VarRef ref{};
  uint8_t flags = 0;
  uint32_t length = 0;
  if (uint16_t code = ReadNameArgument(pos, &ref, &flags, kRefStore, &length)) return code;
  if (length == 0) return 2;
  std::string prompt, title;
  if (uint16_t code = ReadOptionalStrings(pos, flags, &prompt, &title)) return code;
  if (prompt.empty()) prompt = DefaultPrompt(ref.folder, ref.name);
  uint32_t kind = 2;
  if (!string) kind = ref.kind == 1 && CasIsSystemList("system", ref.name) == 0 ? 3 : 1;
  return ProgIo().input(title.c_str(), prompt.c_str(), &ref, kind);
}

uint16_t InputFuncCommand(ProgPosition* pos) {
  const uint8_t* start = PosGet(pos);
  if (start == nullptr) return kErrDamaged;
  ProgFunctionRecord record{};
  const uint8_t* after = nullptr;
  if (uint16_t code = ParseFunctionHeader(start, &record, &after)) return code;
  while (*after == 0x20) ++after;
  const uint8_t cls = ClassifyTerminator(after, kScanArgument);
  if (cls == kTermNone && *after != ',') return 2;
  PosAdvance(pos, static_cast<uint32_t>(after - start));
  const uint8_t flags = cls == kTermNone ? 0 : kArgLast;
  std::string prompt, title;
  if (uint16_t code = ReadOptionalStrings(pos, flags, &prompt, &title)) return code;
  if (prompt.empty()) prompt = DefaultPrompt(record.folder, record.name);
  return ProgIo().inputFunction(title.c_str(), prompt.c_str(), &record);
}

uint16_t StoreReal(const VarRef& ref, int32_t value) {
  NumberPair pair{};
  BcdFromInt32(value, &pair.re);
  BcdFromInt32(0, &pair.im);
  return StoreValue(&pair, nullptr, &ref, kTypeReal);
}

uint16_t GetKeyCommand(ProgPosition* pos) {
  VarRef ref{};
  uint8_t flags = 0;
  uint32_t length = 0;
  if (uint16_t code = ReadNameArgument(pos, &ref, &flags, kRefPlain, &length)) return code;
  if (length == 0) return 2;
  if ((flags & kArgLast) == 0) return 8;
  uint32_t key = 0;
  ProgWaitKey(&key);
  return StoreReal(ref, static_cast<int32_t>(key));
}

uint16_t GetPenCommand(ProgPosition* pos) {
  VarRef refs[2] = {};
  uint32_t count = 0;
  uint8_t flags = 0;
  for (VarRef& ref : refs) {
    if (count > 0) SkipCharacter(pos);
    uint32_t length = 0;
    if (uint16_t code = ReadNameArgument(pos, &ref, &flags, kRefPlain, &length)) return code;
    if (length == 0) return 2;
    ++count;
    if (flags & kArgLast) break;
  }
  if ((flags & kArgLast) == 0) return 8;
  int32_t point[2] = {};
  ProgWaitPen(&point[0], &point[1]);
  for (uint32_t i = 0; i < count; ++i)
    if (uint16_t code = StoreReal(refs[i], point[i])) return code;
  return 0;
}

}  // namespace

uint16_t ProgInputOutputCommand(ProgPosition* pos, uint16_t token) {
  switch (token) {
    case kTokClrText:
      ProgSkipStatement(pos);
      return ProgIo().consoleClear();
    case kTokDispText:
      ProgSkipStatement(pos);
      return ProgIo().consoleShow();
    case kTokPrint: return PrintCommand(pos);
    case kTokLocate: return LocateCommand(pos);
    case kTokMessage: return MessageCommand(pos, false);
    case kTokPrintNatural: return MessageCommand(pos, true);
    case kTokInput: return InputCommand(pos, false);
    case kTokInputStr: return InputCommand(pos, true);
    case kTokInputFunc: return InputFuncCommand(pos);
    case kTokGetKey: return GetKeyCommand(pos);
    case kTokGetPen: return GetPenCommand(pos);
    default: return 2;
  }
}

}  // namespace prog

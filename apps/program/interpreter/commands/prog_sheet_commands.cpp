// The graph sheet commands: SheetActive chooses the current sheet,
// SheetName names one, ClearSheet gives sheets their default names and
// deletes their graph functions. The names are the 16-byte string elements 0
// to 4 of the list "Sheet" in "system"; the current sheet is element 0 of
// "Graph2D".
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "apps/program/interpreter/prog_app_hooks.h"
#include "apps/program/interpreter/prog_dispatch.h"
#include "apps/program/interpreter/commands/prog_graph_commands.h"
#include "apps/program/interpreter/commands/prog_graph_services.h"
#include "storage/memory/calc_error_map.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"
#include "storage/memory/settings_records.h"
#include "storage/messages/message_text.h"

namespace prog {
namespace {

enum : uint16_t {
  kTokSheetActive = 0xE853,
  kTokSheetName = 0xE854,
  kTokClearSheet = 0xE859,
};

constexpr const char* kSheetRecord = "Sheet";
constexpr uint32_t kSheetCount = 5;
constexpr uint32_t kSheetFunctions = 20;
constexpr uint32_t kNameSize = 16;
// Five names and the base word of the default names.
constexpr uint32_t kRecordElements = 6;
constexpr uint8_t kNameElementType = 5;
constexpr uint32_t kMaxNameCharacters = 8;

uint16_t SheetStoreError(int32_t code) { return static_cast<uint16_t>(McsErrorToCalcError(code)); }

// The base word of the default names (message 774, "Sheet").
std::string BaseWord() {
  // The fixed word stands in when the message table yields no text, so a std::string is never
  // built from a null pointer.
  const char* base = GetMessageText(774);
  return base != nullptr ? base : "Sheet";
}

std::string DefaultName(uint32_t sheet) { return BaseWord() + std::to_string(sheet + 1); }

// The record with its five default names, when it does not exist yet.
int32_t EnsureSheetRecord(const char* folder, const char* listName) {
  // An existing item is taken as it stands: neither its element count nor its names are checked,
  // and 0 is returned without a write.
  if (McsFindItem(folder, listName, nullptr, nullptr, nullptr, nullptr) == 0) return 0;
  if (int32_t code = McsCreateList(folder, listName, kNameSize, kRecordElements, kNameElementType)) return code;
  for (uint32_t s = 0; s < kSheetCount; ++s) {
    char bytes[kNameSize] = {};
    // At most 15 bytes are copied into the zeroed buffer, so a long translated base word is cut
    // and the element still ends in a NUL.
    DefaultName(s).copy(bytes, kNameSize - 1);
    if (int32_t code = McsWriteListElement(folder, listName, kNameSize, s, kNameElementType, bytes)) return code;
  }
  char base[kNameSize] = {};
  BaseWord().copy(base, kNameSize - 1);
  // The base word goes to element 5, right behind the names in elements 0 to 4.
  return McsWriteListElement(folder, listName, kNameSize, kSheetCount, kNameElementType, base);
}

int32_t WriteName(const char* folder, const char* listName, uint32_t sheet, const std::string& name) {
  if (int32_t code = EnsureSheetRecord(folder, listName)) return code;
  // Eight two-byte characters fill the element without a closing NUL.
  char bytes[kNameSize] = {};
  // std::string::copy appends no NUL; for names under 16 bytes the zeroed buffer supplies it.
  name.copy(bytes, kNameSize);
  return McsWriteListElement(folder, listName, kNameSize, sheet, kNameElementType, bytes);
}

// The sheet whose name equals the text: 0 and its index, 78 when none, or a
// storage code.
uint16_t FindSheetByName(const char* text, uint32_t* sheetOut) {
  if (int32_t code = EnsureSheetRecord(kGraphFolder, kSheetRecord)) return SheetStoreError(code);
  for (uint32_t s = 0; s < kSheetCount; ++s) {
    // One byte more than the element, so that a name filling all 16 bytes is still terminated for
    // the strcmp below.
    char bytes[kNameSize + 1] = {};
    uint8_t type = 0;
    if (int32_t code = McsReadListElement(kGraphFolder, kSheetRecord, kNameSize, s, &type, bytes))
      return SheetStoreError(code);
    // The comparison is byte for byte, so letter case counts, and of two sheets with the same name
    // the lower index is found.
    if (std::strcmp(bytes, text) == 0) {
      *sheetOut = s;
      return 0;
    }
  }
  return 78;
}

// The sheet an argument names: a number 1 to 5 or a sheet's name.
uint16_t SheetOfValue(const NumberPair& pair, const uint8_t* image, uint8_t type, uint32_t* sheetOut) {
  // The type picks the reading: the real number 3 gives index 2, while the string "3" is searched
  // for among the sheet names.
  if (type == kTypeReal) return ParseSheetNumber(&pair.re, sheetOut);
  if (type != kTypeString) return 32;
  char name[20] = {};
  if (uint16_t code = SheetNameFromImage(image, type, name)) return code;
  if (uint16_t code = CheckSheetNameLength(name, static_cast<uint32_t>(std::strlen(name)))) return code;
  return FindSheetByName(name, sheetOut);
}

uint16_t SheetActive(ProgArgs& args) {
  NumberPair pair{};
  std::vector<uint8_t> image;
  uint8_t type = 0;
  if (uint16_t code = args.Value(&pair, &image, &type, 1)) return code;
  // Surplus arguments are refused before the sheet is looked up or changed, so a bad statement has
  // no effect on the current sheet.
  if (uint16_t code = args.End()) return code;
  uint32_t sheet = 0;
  if (uint16_t code = SheetOfValue(pair, image.data(), type, &sheet)) return code;
  ProgGraph().setCurrentSheet(sheet);
  MarkGraphChanged();
  ProgGraph().refresh(1);
  return 0;
}

uint16_t SheetName(ProgArgs& args) {
  NumberPair pair{};
  std::vector<uint8_t> image;
  uint8_t type = 0;
  if (uint16_t code = args.Value(&pair, &image, &type, 0)) return code;
  char name[20] = {};
  if (uint16_t code = SheetNameFromImage(image.data(), type, name)) return code;
  if (uint16_t code = CheckSheetNameLength(name, static_cast<uint32_t>(std::strlen(name)))) return code;
  // Without a number the name goes to the current sheet.
  const int32_t current = ReadSettingsRecordElement("Graph2D", 0);
  // A stored value outside 0 to 4 falls back to sheet 0, which keeps the element index and the
  // default name within the record.
  uint32_t sheet = current >= 0 && current < static_cast<int32_t>(kSheetCount) ? static_cast<uint32_t>(current) : 0;
  if (args.More()) {
    NumberPair number{};
    uint8_t numberType = 0;
    // The image buffer can be reused here because the name has already been copied out into its
    // own array.
    if (uint16_t code = args.Value(&number, &image, &numberType, 1)) return code;
    if (numberType != kTypeReal) return 32;
    if (uint16_t code = ParseSheetNumber(&number.re, &sheet)) return code;
  }
  if (uint16_t code = args.End()) return code;
  // An empty string restores the default name: with sheet number 3 the index is 2 and the name
  // becomes the base word followed by 3.
  const std::string text = name[0] != 0 ? std::string(name) : DefaultName(sheet);
  if (int32_t code = WriteName(kGraphFolder, kSheetRecord, sheet, text)) return SheetStoreError(code);
  MarkGraphChanged();
  ProgGraph().refresh(1);
  return 0;
}

uint16_t ClearSheet(ProgArgs& args) {
  NumberPair pair{};
  std::vector<uint8_t> image;
  uint8_t type = 0;
  uint16_t code = args.Value(&pair, &image, &type, 1);
  // Code 2 with nothing left to read is taken as a call without an argument and resets all five
  // sheets; any other failure is returned in the else branch.
  if (code == 2 && !args.More()) {
    for (uint32_t s = 0; s < kSheetCount; ++s) ResetSheet(kGraphFolder, kSheetRecord, s);
    // ResetSheet makes the sheet it resets the current one, so the loop ends on index 4 and the
    // first sheet has to be chosen again.
    ProgGraph().setCurrentSheet(0);
  } else {
    if (code != 0) return code;
    if (uint16_t extra = args.End()) return extra;
    uint32_t sheet = 0;
    if (uint16_t found = SheetOfValue(pair, image.data(), type, &sheet)) return found;
    ResetSheet(kGraphFolder, kSheetRecord, sheet);
  }
  MarkGraphChanged();
  ProgGraph().refresh(1);
  return 0;
}

}  // namespace

uint16_t ParseSheetNumber(const OBCD* number, uint32_t* indexOut) {
  uint32_t index = 0;
  // Users count sheets from 1 and the code from 0: 1 gives 0, 5 gives 4, and 0 or 6 gives code 16
  // with indexOut left unwritten.
  if (PositiveIndex(number, &index) != 0 || index < 1 || index > kSheetCount) return 16;
  *indexOut = index - 1;
  return 0;
}

uint16_t SheetNameFromImage(const uint8_t* image, uint8_t type, char nameOut[20]) {
  // The buffer is cleared before the type check, so callers get an empty name even on error, and
  // the copy of at most 19 bytes below stays terminated. A longer text is cut here, but 19 bytes
  // of one- and two-byte characters still make at least 10 characters, which CheckSheetNameLength
  // refuses.
  std::memset(nameOut, 0, 20);
  if (type != kTypeString) return 32;
  std::string text;
  if (uint16_t code = PlainImageText(image, &text)) return code;
  text.copy(nameOut, 19);
  return 0;
}

uint16_t CheckSheetNameLength(const char* text, uint32_t byteLength) {
  uint32_t characters = 0;
  // The index moves by whole characters while the counter rises by one, so the limit is on
  // characters, not bytes: eight two-byte characters (16 bytes) pass, nine one-byte characters
  // give 79.
  for (uint32_t i = 0; i < byteLength; ++characters) i += CharLength(reinterpret_cast<const uint8_t*>(text + i));
  return characters > kMaxNameCharacters ? 79 : 0;
}

void ResetSheet(const char* folder, const char* listName, uint32_t sheet) {
  WriteName(folder, listName, sheet, DefaultName(sheet));
  // Graph functions are numbered through all sheets, 20 to each: sheet 0 owns 1 to 20, sheet 1
  // owns 21 to 40 and sheet 4 owns 81 to 100.
  for (uint32_t n = sheet * kSheetFunctions + 1; n <= sheet * kSheetFunctions + kSheetFunctions; ++n)
    ProgGraph().deleteGraphFunctions(n);
  ProgGraph().setCurrentSheet(sheet);
}

uint16_t ProgSheetCommand(ProgPosition* pos, uint16_t token) {
  ProgArgs args(pos);
  switch (token) {
    case kTokSheetActive: return SheetActive(args);
    case kTokSheetName: return SheetName(args);
    case kTokClearSheet: return ClearSheet(args);
    default: return 2;
  }
}

}  // namespace prog

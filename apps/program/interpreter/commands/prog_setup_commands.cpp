// The setup commands: display format and digits, angle unit, real or
// complex results, decimal or standard calculation, graph and table
// options, the sources of the table and summary-table values, the
// background picture and the financial settings. What each command writes
// for each argument comes from the setup table (prog_group_tables.h); the
// list forms of SetTVariable and SetSmryTable, SetBG and DefaultSetup are
// read here.
#include <cstring>
#include <string>
#include <vector>

#include "algebra/core/entries/stored_results.h"
#include "algebra/core/input/keyword_table.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/shell_services.h"
#include "algebra/matrix/financial/financial_format.h"
#include "apps/program/interpreter/prog_arg_cursor.h"
#include "apps/program/interpreter/prog_dispatch.h"
#include "apps/program/interpreter/commands/prog_graph_commands.h"
#include "apps/program/interpreter/commands/prog_graph_services.h"
#include "apps/program/interpreter/commands/prog_group_tables.h"
#include "storage/memory/calc_error_map.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/local_levels.h"
#include "storage/memory/main_memory.h"
#include "system/setup/setup_table.h"

namespace prog {
namespace {

enum : uint16_t {
  kTokSetSmryTable = 0xE895,
  kTokSetBG = 0xE8BE,
  kTokDefaultSetup = 0xE8E2,
  kTokSetTVariable = 0xE8E5,
  kTokRclPictCommand = 0xE84E,
};

constexpr uint32_t kSetupBytes = 55;
constexpr const char* kChoiceList = "StupList";
constexpr uint32_t kChoiceElementSize = 12;
constexpr uint32_t kChoiceElements = 4;
constexpr uint8_t kStringElement = 5;

// The argument text matches a keyword of the table (its token, or the word
// spelled out) or a one-character digit text.
bool ArgumentMatches(const std::string& text, const char* argument) {
  if (text == argument) return true;
  if (std::strlen(argument) == 1) return false;
  const uint16_t token = KeywordToken(argument);
  if (token == 0) return false;
  char bytes[3] = {};
  TokenToBytes(bytes, token);
  return text == bytes;
}

void WriteRow(const SetupCommandRow& row) {
  if (row.store == kSetupStoreFinancial) {
    FinancialFormatSet(row.index, row.value);
    return;
  }
  CasShellSetSetupFlag(row.index, row.value);
  if (row.secondIndex >= 0) CasShellSetSetupFlag(static_cast<uint32_t>(row.secondIndex), row.secondValue);
  switch (row.after) {
    case kSetupAfterDecimalOn:
      CasSetProgramDecimal(1);
      break;
    case kSetupAfterDecimalOff:
      CasSetProgramDecimal(0);
      break;
    case kSetupAfterRedrawTable:
      RedrawTableGraph();
      break;
    case kSetupAfterRedrawSequence:
      RedrawSequenceGraph();
      break;
    case kSetupAfterNothing:
      break;
  }
}

// Writes the 12-byte string element of "StupList", making the list of four
// elements first when it is missing or short.
uint16_t WriteChoiceElement(uint32_t index, const char* text) {
  uint16_t count = 0;
  if (McsGetListSize("system", kChoiceList, nullptr, nullptr, nullptr, &count) != 0 || count < kChoiceElements) {
    if (int32_t code = McsCreateList("system", kChoiceList, kChoiceElementSize, kChoiceElements, kStringElement))
      return static_cast<uint16_t>(McsErrorToCalcError(code));
  }
  char element[kChoiceElementSize] = {};
  std::strncpy(element, text, kChoiceElementSize - 1);
  return static_cast<uint16_t>(McsErrorToCalcError(
      McsWriteListElement("system", kChoiceList, kChoiceElementSize, index, kStringElement, element)));
}

// The display text of a name (its tokens spelled out).
std::string DisplayName(const char* name) {
  std::vector<uint8_t> tokens(std::strlen(name) + 1, 0);
  std::memcpy(tokens.data(), name, tokens.size() - 1);
  std::vector<char> text(30720, 0);
  uint32_t length = 0;
  if (DetokeniseText(tokens.data(), text.data(), &length) != 0) return name;
  return std::string(text.data(), length);
}

// A list item, or an expression image holding a list (as lists stored by
// programs and Main lines are kept).
bool IsListItem(const char* folder, const char* name) {
  uint8_t type = 0;
  uint8_t* data = nullptr;
  uint32_t size = 0;
  if (McsFindItem(folder, name, &type, nullptr, &data, &size) != 0) return false;
  if (type == kTypeList) return true;
  if (type != kTypeImage || data == nullptr || size < 4) return false;
  const std::vector<uint8_t> image(data, data + size);
  return CasImageDataType(image.data()) == kTypeList;
}

// SetTVariable and SetSmryTable naming a list variable: its folder and name
// go to the "StupList" elements first and first + 1, the source byte
// becomes 7 and its companion 1.
uint16_t ChooseListVariable(const std::string& text, uint32_t first, uint32_t sourceIndex) {
  VarRef ref{};
  if (ParseVarRef(reinterpret_cast<const uint8_t*>(text.data()), static_cast<uint32_t>(text.size()), &ref, kRefExisting,
                  true) != 0)
    return 38;
  char folder[9] = {};
  std::memcpy(folder, ref.folder, sizeof folder);
  if (ref.kind != 0 || McsResolveVariable(folder, ref.name) != 0) return 8;
  if (!IsListItem(folder, ref.name)) return 8;
  if (std::strcmp(folder, "system") == 0 || std::strncmp(folder, "@LOCAL", 6) == 0) return 8;
  if (uint16_t code = WriteChoiceElement(first, folder)) return code;
  const uint16_t status = WriteChoiceElement(first + 1, DisplayName(ref.name).c_str());
  CasShellSetSetupFlag(sourceIndex, 7);
  CasShellSetSetupFlag(sourceIndex + 1, 1);
  return status;
}

// The position as it is now, to read an argument again.
struct SavedPosition {
  explicit SavedPosition(ProgPosition* pos) : pos_(pos), copy_(*pos), at_(PosGet(pos)) {}
  void Restore() {
    *pos_ = copy_;
    if (copy_.buffer == nullptr) PosSetMemory(pos_, at_);
  }

 private:
  ProgPosition* pos_;
  ProgPosition copy_;
  const uint8_t* at_;
};

// SetBG: no argument or Off clears the background picture, a picture is
// recalled as RclPict recalls it.
uint16_t SetBackground(ProgPosition* pos) {
  SavedPosition saved(pos);
  ProgArgs args(pos);
  std::string text;
  bool present = false;
  if (uint16_t code = args.Raw(&text, &present)) return code;
  if (args.More()) return 2;
  if (!present || ArgumentMatches(text, "Off")) {
    ProgGraph().clearPicture();
    return 0;
  }
  saved.Restore();
  return ProgGraphCommand(pos, kTokRclPictCommand);
}

uint16_t DefaultSetup() {
  for (uint32_t i = 0; i < kSetupBytes; ++i) CasShellSetSetupFlag(i, shell::SetupByteDefault(i));
  ProgRefreshAfterChange();
  return 0;
}

}  // namespace

uint16_t ProgSetupCommand(ProgPosition* pos, uint16_t token) {
  if (token == kTokSetBG) return SetBackground(pos);
  ProgArgs args(pos);
  std::string text;
  bool present = false;
  if (uint16_t code = args.Raw(&text, &present)) return code;
  const bool single = present && !args.More();
  if (token == kTokDefaultSetup) return present || args.More() ? 2 : DefaultSetup();
  uint32_t count = 0;
  const SetupCommandRow* rows = SetupCommandRows(&count);
  for (uint32_t i = 0; i < count; ++i) {
    const SetupCommandRow& row = rows[i];
    if (row.token != token) continue;
    if (row.argument == nullptr) {
      if (present || args.More()) return 2;
    } else if (!single || !ArgumentMatches(text, row.argument)) {
      continue;
    }
    WriteRow(row);
    return 0;
  }
  if (single && token == kTokSetTVariable) return ChooseListVariable(text, 0, 8);
  if (single && token == kTokSetSmryTable) return ChooseListVariable(text, 2, 11);
  return 2;
}

}  // namespace prog

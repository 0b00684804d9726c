// The main-memory variable fields.
#include "sheet/edit/mcs_var_edits.h"

#include <cstring>

#include "sheet/edit/reference_edits.h"
#include "storage/memory/main_memory.h"
#include "system/messages.h"

namespace {

constexpr int32_t kMessageVariableNotFound = 1620;
constexpr int32_t kMessageFolderNotFound = 1621;
constexpr int32_t kMessageCannotImportType = 1622;
constexpr int32_t kReservedName = 35;

bool IsListName(const std::string& item) {
  return item.size() == 5 && item.compare(0, 4, "list") == 0 && item[4] >= '1' && item[4] <= '6';
}

// The main-memory types that can be imported.
bool ImportableType(uint8_t type) {
  switch (type) {
    case 1: case 2: case 3: case 4: case 5: case 6: case 10: case 12: case 18: return true;
    default: return false;
  }
}

uint32_t RefuseVariable(int32_t message, const char* fallback) {
  ShowSheetFieldError(shell::MessageTextOr(message, fallback));
  return kFieldRefused;
}

}  // namespace

void SplitVariableText(const std::string& text, std::string* folder, std::string* item) {
  const size_t slash = text.find('\\');
  if (slash != std::string::npos) {
    *folder = text.substr(0, slash);
    *item = text.substr(slash + 1);
    return;
  }
  *item = text;
  char name[9] = {};
  McsGetCurrentFolder(name, nullptr, nullptr);
  *folder = std::string(name, strnlen(name, 8));
}

QVMCSVarEdit::QVMCSVarEdit(int16_t width, const char* text, uint16_t id, uint16_t style, uint16_t limit,
                           bool allowNew)
    : QVValidateString(width, text, id, style, limit), allowNew_(allowNew ? 1 : 0) {}

bool QVMCSVarEdit::TakenWithoutFolder() { return IsListName(item_); }

bool QVMCSImportEdit::TakenWithoutFolder() {
  return shell::NormalizeVariableName(item_.c_str()) == kReservedName &&
         McsFindItem("", item_.c_str(), nullptr, nullptr, nullptr, nullptr) != kMcsOk;
}

uint32_t QVMCSVarEdit::Validate() {
  item_.clear();
  folder_.clear();
  if (DataGet() == nullptr || DataGet()[0] == 0) return kFieldRefused;
  if (const uint32_t code = QVValidateString::Validate()) return code;
  SplitVariableText(DataGet(), &folder_, &item_);
  if (TakenWithoutFolder()) {
    folder_.clear();
    return 0;
  }
  // The shell's name check shows its own box.
  if (shell::CheckVariableName(item_.c_str()) != 0) return kFieldRefused;
  if (!folder_.empty() && shell::CheckVariableName(folder_.c_str()) != 0) return kFieldRefused;
  if (McsFindFolder(folder_.c_str(), nullptr, nullptr) != kMcsOk)
    return RefuseVariable(kMessageFolderNotFound, "MCS Folder not found.");
  if (allowNew_) return 0;
  uint8_t type = 0;
  if (McsFindItem(folder_.c_str(), item_.c_str(), &type, nullptr, nullptr, nullptr) != kMcsOk)
    return RefuseVariable(kMessageVariableNotFound, "MCS Variable not found.");
  return ImportableType(type) ? 0 : RefuseVariable(kMessageCannotImportType, "Cannot import variable of this type.");
}

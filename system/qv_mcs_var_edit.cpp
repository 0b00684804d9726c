/*
 * Validates a typed variable name and keeps its folder and name for the dialog to read. Validate
 * clears both parts first and fills them only on success, so after a refusal GetName and GetFolder
 * give empty strings.
 */
#include "system/qv_mcs_var_edit.h"

#include <cstring>
#include <string>

#include "storage/memory/main_memory.h"
#include "system/messages.h"

namespace shell {

namespace {


void ShowFieldError(int32_t id, const char* fallback) {
  ShowErrorText(id, fallback);
}

bool IsImportableType(uint8_t type) {
  switch (type) {
    case 1: case 2: case 3: case 4: case 5: case 6: case 10: case 12: case 18: return true;
    default: return false;
  }
}

}  // namespace

QVMCSVarEdit::QVMCSVarEdit(int16_t width, const char* text, uint16_t id, uint16_t style, uint16_t max_length,
                           bool allow_new)
    : QVValidateString(width, text, id, style, max_length), allow_new_(allow_new ? 1 : 0) {}

QVString& QVMCSVarEdit::GetName(QVString& out) const {
  out = name_;
  return out;
}

QVString& QVMCSVarEdit::GetFolder(QVString& out) const {
  out = folder_;
  return out;
}

uint32_t QVMCSVarEdit::Validate() {
  name_.Assign("");
  folder_.Assign("");
  const char* typed = DataGet();
  if (typed == nullptr || typed[0] == 0) return kValidateRefused;
  const std::string text = typed;
  std::string folder, name;
  // The first backslash splits the text: "main\abc" gives folder "main" and name "abc". A second
  // backslash would stay in the name and fail the name check.
  if (const size_t slash = text.find('\\'); slash != std::string::npos) {
    folder = text.substr(0, slash);
    name = text.substr(slash + 1);
  } else {
    char current[9] = {};
    McsGetCurrentFolder(current, nullptr, nullptr);
    folder = current;
    name = text;
  }
  // The names list1 to list6 are accepted without any folder or existence check, and the folder
  // part stays empty even when one was typed.
  if (name.size() == 5 && name.compare(0, 4, "list") == 0 && name[4] >= '1' && name[4] <= '6') {
    name_.Assign(name.c_str());
    return 0;
  }
  if (CheckVariableName(name.c_str()) != 0 || CheckVariableName(folder.c_str()) != 0) return kValidateRefused;
  if (McsFindFolder(folder.c_str(), nullptr, nullptr) != 0) {
    ShowFieldError(1621, "MCS Folder not found.");
    return kValidateRefused;
  }
  // The variable's existence and type matter only when new names are not allowed.
  if (allow_new_ == 0) {
    uint8_t type = 0;
    if (McsFindItem(folder.c_str(), name.c_str(), &type, nullptr, nullptr, nullptr) != 0) {
      ShowFieldError(1620, "MCS Variable not found.");
      return kValidateRefused;
    }
    if (!IsImportableType(type)) {
      ShowFieldError(1622, "Cannot import variable of this type.");
      return kValidateRefused;
    }
  }
  name_.Assign(name.c_str());
  folder_.Assign(folder.c_str());
  return 0;
}

}  // namespace shell

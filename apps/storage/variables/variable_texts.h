// What the Variable Manager and its variable window share: the message ids
// of their texts, the 8-byte names of main-memory records, and their
// message windows.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include "apps/storage/storage_texts.h"
#include "guikit/core/peg_message.h"
#include "system/messages.h"

constexpr int32_t kMsgVariableManager = 154;
constexpr int32_t kMsgInput = 97;
constexpr int32_t kMsgCloseText = 105;
constexpr int32_t kMsgEdit = 41;
constexpr int32_t kMsgLibraryView = 180;
constexpr int32_t kMsgCantLock = 188;
constexpr int32_t kMsgCantUnlock = 189;
constexpr int32_t kMsgInUse = 386;
constexpr int32_t kMsgCantDelete = 185;
constexpr int32_t kMsgExportVariables = 2300;

// A name field of at most 8 bytes.
inline std::string Name8(const char* field) { return std::string(field, strnlen(field, 8)); }

inline uint32_t VariableBox(int32_t title, const std::string& text, uint16_t style) {
  return shell::ShowMessageBox(StorageText(title), text.c_str(), style);
}

// "TITLE" with "name\rMESSAGE", OK and Cancel: false when cancelled.
inline bool ReportAndGoOn(int32_t title, const std::string& name, int32_t message) {
  return VariableBox(title, name + "\r" + StorageText(message), shell::kBoxStyleQuestion) == kButtonOk;
}

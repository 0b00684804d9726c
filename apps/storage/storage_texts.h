// The message ids of the storage screens' texts, and their texts in the
// current language.
#pragma once

#include <cstdint>

#include "system/messages.h"

enum : int32_t {
  kMsgCreateFolder = 174,
  kMsgMove = 136,
  kMsgMoveText = 194,
  kMsgUnlock = 177,
  kMsgLock = 176,
  kMsgRename = 175,
  kMsgDelete = 123,
  kMsgSearch = 146,
  kMsgFile = 53,
  kMsgFiles = 884,
  kMsgOpen = 143,
  kMsgSave = 1194,
  kMsgExport = 2309,
  kMsgOk = 93,
  kMsgCancel = 94,
  kMsgSkip = 2308,
  kMsgNext = 1363,
  kMsgErrorTitle = 340,
  kMsgWarningTitle = 450,
  kMsgOverwrite = 144,
  kMsgNotFound = 370,
  kMsgOtherType = 1501,
  kMsgLocked = 357,
  kMsgNamePrompt = 162,
  kMsgFolderPrompt = 129,
  kMsgCantCreate = 190,
  kMsgReservedName = 361,
  kMsgNameExists = 358,
  kMsgTooManyFolders = 420,
  kMsgInvalidName = 399,
  kMsgNameTooLong = 398,
  kMsgToPrompt = 151,
  kMsgVars = 183,
};

// Calculator error codes of the screens' error boxes.
enum : int32_t {
  kErrorNotFound = 21,
  kErrorInvalidName = 38,
  kErrorNoData = 145,
};

// The style of the folder combo boxes' items.
constexpr uint16_t kStorageComboItemStyle = 0xA041;

inline const char* StorageText(int32_t id) { return shell::MessageTextOr(id, ""); }

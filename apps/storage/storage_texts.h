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
  kMsgView = 178,
  kMsgListView = 2337,
  kMsgDetailView = 2336,
  kMsgAll = 112,
  kMsgSelectAll = 47,
  kMsgDeselectAll = 181,
  kMsgComplete = 120,
  kMsgNoItemsSelected = 1364,
  kMsgDeleteQuestion = 1356,
  kMsgCantRename = 187,
  kMsgRenameFolder = 186,
  kMsgTooManyLevels = 2320,
  kMsgSelectVariablesFolder = 2306,
  kMsgSelectWorksheafFolder = 2307,
  kMsgImportTitle = 2304,
  kMsgExportTitle = 2305,
  kMsgImportFailed = 2313,
  kMsgExportFailed = 2314,
  kMsgStatusTitle = 907,
  kMsgBreak = 376,
  kMsgSelectFolder = 2335,
  kMsgSubFolders = 2316,
  kMsgOver200Files = 2317,
  kMsgStorage = 2298,
  kMsgPreview = 2578,
  kMsgRootDirectory = 2286,
  kMsgOneMoment = 142,
  kMsgMoveItems = 1365,
  kMsgPicture = 1523,
  kMsgViewButton = 1022,
};

// Calculator error codes of the screens' error boxes.
enum : int32_t {
  kErrorNotFound = 21,
  kErrorInvalidName = 38,
  kErrorNoData = 145,
  kErrorNameExists = 24,
  kErrorStorageFull = 143,
  kErrorMemoryFull = 4,
  kErrorBreakReported = 1,
  kErrorBreak = 452,
  kErrorBadPath = 146,
  kErrorNotForFolders = 150,
};

// The style of the folder combo boxes' items.
constexpr uint16_t kStorageComboItemStyle = 0xA041;

// "ERROR!" with the message's text; the button that closed it.
uint32_t StorageErrorBox(int32_t message);

inline const char* StorageText(int32_t id) { return shell::MessageTextOr(id, ""); }

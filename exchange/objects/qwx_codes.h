// Folder exchange/objects: the exchange tree's counted objects (the base
// class, its references and the shared listing functions; folders, files
// and their transfers). It calls storage, the clients' interfaces of
// exchange/clients/ and the dialogs of exchange/ui/.
//
// The codes of the exchange tree, named once: object types, update codes,
// icon indexes, and the record of a context-menu item.
#pragma once

// Answers of QWXObject::GetObjectType.
struct QWXObjectTypes {
  enum : int {
    kDummy = 0,
    kHandheldsRoot = 1,
    kHandheld = 2,
    kBookmark = 3,
    kImage = 4,
    kFolder = 5,
    kItem = 6,
    kExportedData = 7,
    kDataParent = 9,
    kComputerRoot = 10,
    kHandheldAssistant = 11,
    kCompressedAddin = 13,
    kLanguageAddin = 15,
    kSystemFolder = 16,
    kRootSystemFolder = 17,
    kActiveDocumentRoot = 18,
  };
};

// The codes of the changes an object announces through its root.
struct QWXUpdates {
  enum : int {
    kChildAdded = 0,
    kRemoved = 1,
    kListed = 2,
    kRenamed = 3,
    kFolderOpened = 4,
    kChildrenChanged = 7,
    kRefreshBegins = 8,
    kActivate = 9,
    kCurrentStateFileMet = 10,
    kTransferFinished = 11,
    kCompareVersion = 15,
    kRenameAsked = 16,
    kDocumentUpdate18 = 18,
    kDocumentUpdate19 = 19,
    kActiveDocumentChanging = 20,
    kActiveDocumentChanged = 21,
    kCut = 22,
    kUncut = 23,
    kSubtreeReset = 24,
    kCodeCount = 28,  // roots keep listener lists for codes 0 to 27
  };
};

// Indexes into the views' image list.
struct QWXIcons {
  enum : int {
    kNone = -1,
    kFolderClosed = 0,
    kFolderOpen = 1,
    kHandheldsRoot = 2,
    kComputerRoot = 3,
    kFlashImage = 4,
    kMemoryImage = 5,
    kStateFile = 5,
    kFile = 6,
    kAddin = 8,
    kExportedData = 9,
  };
};

// One item of a context menu.
struct QWXMenuItem {
  int menu;
  const char* text;
  int command;
  bool enabled;  // false: the read-only form, shown but not chosen
};

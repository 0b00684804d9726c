// What the exchange objects, clients and views share: name comparison and
// sort order, the current state file, item type names, and the listing of
// main-memory folders and items into an object.
#pragma once

#include <cstdint>
#include <string>

#include "exchange/objects/qwx_object.h"
#include "platform/files/file_lock.h"

// Case-insensitive comparison of two names, a leading read-only mark
// (0xEE 0x7B) skipped: <0, 0, >0.
int CompareNamesIgnoringMark(const std::string& a, const std::string& b);
// The child shown under name (its display name, the read-only mark
// ignored), the parent listed first; null when none.
QWXObjectRef FindChildByName(const QWXObjectRef& parent, const std::string& name);
// The list views' order: the Handheld Assistant, then the active-document
// root, then Windows folders, then by name.
int CompareObjects(QWXObjectRef a, QWXObjectRef b);

// `LastDocumentPath` of section App of "Settings.ini" ("" when none), or
// the path last given to SetCurrentDocumentPath.
std::string GetCurrentDocumentPath();
bool IsCurrentDocumentPath(const std::string& path);
// Makes path the program's current state file: held for GetCurrentDocumentPath
// and handed to the writer the host installs (which records it as
// `LastDocumentPath`); without a writer (tests, the probe) it is held only.
// held, when given, is the lock of path's state file the caller took: the
// writer takes it over for the program's session.
void SetCurrentDocumentPath(const std::string& path, platform::FileLock* held = nullptr);
using CurrentDocumentPathWriter = void (*)(const std::string& path, platform::FileLock* held);
void SetCurrentDocumentPathWriter(CurrentDocumentPathWriter writer);
// Forgets a held path (tests).
void ResetCurrentDocumentPath();

// The name of a main-memory item type ("Unknown" for a byte with none).
std::string GetMemoryTypeName(uint8_t type);

// Reports every named folder of the current main memory to the receiver's
// UpdateItemInfo (size = its item count, type "Folder", 'L' or 'U').
// Answers 1 and does nothing while a listing runs, else 0.
int ListMemoryFolders(QWXObject& receiver);
// Reports the items of a folder (an empty name: the folder the running
// ListMemoryFolders is at).
void ListMemoryItems(const std::string& folder, QWXObject& receiver);
QWXItemInfo MemoryItemInfo(const uint8_t* record);

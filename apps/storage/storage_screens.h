// Installs the storage screens at start: the applications' Files screen
// behind RunFilesScreen (the framework's storage-dialog hook), the
// Variable Manager behind the framework's RunVariableManager hook, the storage layer's overwrite question, and the
// screen's text form for headless dumps.
#pragma once

#include <cstdint>

class FileValidater;
class QVString;

void RegisterStorageScreens();

// The Files screen run modally (what RunFilesScreen calls once installed).
int32_t RunStorageFilesScreen(QVString& item, QVString& folder, int32_t kind, uint8_t itemType,
                              FileValidater* validator, uint16_t titleId);

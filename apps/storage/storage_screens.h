// Installs the storage screens at start: the applications' Files screen
// behind RunFilesScreen (the framework's storage-dialog hook), the
// storage-memory file dialog behind RunFlashFilesScreen, the Variable
// Manager behind the framework's RunVariableManager hook, the storage
// layer's overwrite question, its progress pop-up and folder picker, and
// the screens' text forms for headless dumps.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class FileValidater;
class QVString;

void RegisterStorageScreens();

// The Files screen run modally (what RunFilesScreen calls once installed).
int32_t RunStorageFilesScreen(QVString& item, QVString& folder, int32_t kind, uint8_t itemType,
                              FileValidater* validator, uint16_t titleId);

// Installs the kit's progress window as the storage layer's progress pop-up.
void InstallStorageProgressPopup();
// The titles of the progress pop-ups shown so far (tests clear it).
std::vector<std::string>& StorageProgressPopupTitles();

// The home folder (the folder of the user's documents where the
// calculator's flash drive and state files live; `HomeFolder` of section
// App of "Settings.ini"), its Backups folder, free file names beside a path
// and the empty state file among the desktop's document templates.
#pragma once

#include <string>

namespace exchange {

// The default home folder: a stored non-empty `HomeFolder`, else
// "Tarvo/Veltrane Manager" in the user's documents folder
// (XDG_DOCUMENTS_DIR, else the home directory), both created and stored (an
// empty stored value is replaced). "" when the folders cannot be made
// (nothing is stored then).
std::string CreateDefaultHomeFolder();

// The home folder: the default at the first call, then whatever non-empty
// value the settings hold (read again at every call). The folder is created
// when it is missing.
std::string GetHomeFolder();

// The stored `HomeFolder` value ("" when none).
std::string GetHomeFolderSetting();
// Stores folder as `HomeFolder` (with the lookup installed, in
// "Settings.ini"; otherwise as the folder held in memory).
void StoreHomeFolderSetting(const std::string& folder);

std::string GetBackupsFolder();
// Creates the Backups folder; true when it is a folder.
bool EnsureBackupsFolder();

// The first free name among base + extension, base-1 + extension, ...,
// base-9999 + extension, where base is path without its extension; "" when
// all are taken.
std::string MakeUniquePath(const std::string& path, const std::string& extension);

// Puts "EmptyFile.qvz", the state file of an empty calculator, into the
// desktop's templates folder (XDG_TEMPLATES_DIR) unless it is there
// already; nothing when no templates folder is set or it is the home
// directory itself.
void RegisterShellNewEntries();

// Makes GetHomeFolder the folder behind the flash drive, with "Settings.ini"
// of settingsFolder (empty: the user's settings folder).
void InstallHomeFolder(const std::string& settingsFolder = std::string());

// Forgets the cached folder (tests).
void ResetHomeFolderCache();

}  // namespace exchange

// The user's folders as the desktop names them: the home directory and the
// folders of $XDG_CONFIG_HOME/user-dirs.dirs (documents, templates).
#pragma once

#include <string>

namespace platform {

// $HOME, or "" when it is not set.
std::string UserHomeDirectory();

// The folder that user-dirs.dirs ($XDG_CONFIG_HOME, else ~/.config) gives
// the key (for example "XDG_DOCUMENTS_DIR"): a value of the form
// "$HOME/..." or "/...", "$HOME" expanded; "" when the file or the key is
// missing or the value has another form.
std::string UserDirectory(const std::string& key);

// Creates the folder and every missing folder above it (with the mode's
// permissions); true when it is a folder at the end.
bool MakeFolderPath(const std::string& path, unsigned mode = 0755);

// The program's per-user data folder: $XDG_DATA_HOME (an absolute path),
// else ~/.local/share, then "veltrane-calculator"; "" without either.
// Nothing is created.
std::string GetUserDataFolder();

// folder + "/" + name, made (with the folders above it) when missing; ""
// when it cannot be made or something else than a folder is there.
std::string EnsureSubfolder(const std::string& folder, const std::string& name);

}  // namespace platform

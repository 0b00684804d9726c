/*
 * Works out the user's folders from environment variables and creates folder paths on request.
 * Both lookups accept an XDG variable only when it holds an absolute path, and otherwise build on
 * the home directory; they create nothing. EnsureSubfolder does its creating through
 * MakeFolderPath. Where a path is returned, an empty string stands for failure.
 */
#include "platform/files/user_folders.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <sstream>

#include "platform/files/files.h"
#include "platform/files/folders.h"

namespace platform {

std::string UserHomeDirectory() {
  const char* home = std::getenv("HOME");
  return home != nullptr ? std::string(home) : std::string();
}

std::string UserDirectory(const std::string& key) {
  std::string config;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && xdg[0] == '/') {
    config = xdg;
  } else if (const std::string home = UserHomeDirectory(); !home.empty()) {
    config = home + "/.config";
  } else {
    return "";
  }
  std::string text;
  if (!ReadWholeFile(config + "/user-dirs.dirs", text, 1 << 16)) return "";
  std::istringstream lines(text);
  std::string result;
  for (std::string line; std::getline(lines, line);) {
    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    // The "=" is part of the comparison, so the key XDG_DOC does not match a line that sets
    // XDG_DOCUMENTS_DIR.
    if (line.compare(start, key.size() + 1, key + "=") != 0) continue;
    std::string value = line.substr(start + key.size() + 1);
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') continue;
    value = value.substr(1, value.size() - 2);
    // The name must end after $HOME: "$HOMEPAGE/x" is passed over because value[5] is 'P'. With
    // HOME=/home/u, "$HOME/Docs" becomes "/home/u/Docs".
    if (value.compare(0, 5, "$HOME") == 0 && (value.size() == 5 || value[5] == '/')) {
      const std::string home = UserHomeDirectory();
      if (home.empty()) continue;
      result = home + value.substr(5);
    } else if (!value.empty() && value[0] == '/') {
      result = value;
    }
  }
  // The loop does not stop at a match, so the last usable line for the key wins; a malformed later
  // one leaves the earlier result.
  return result;
}

bool MakeFolderPath(const std::string& path, unsigned mode) {
  if (path.empty()) return false;
  // Starting at 1 skips a leading slash, which would give an empty part: "/a/b" yields "/a", then
  // "/a/b".
  for (size_t at = path.find('/', 1);; at = path.find('/', at + 1)) {
    const std::string part = at == std::string::npos ? path : path.substr(0, at);
    EntryStatus status;
    if (StatEntry(part, status, true) != 0) {
      // EEXIST is no failure, since another process may create the folder between the check and
      // mkdir. The check after the loop still refuses a path that ends in a plain file.
      if (::mkdir(part.c_str(), static_cast<mode_t>(mode)) != 0 && errno != EEXIST) return false;
    }
    if (at == std::string::npos) break;
  }
  EntryStatus status;
  return StatEntry(path, status, true) == 0 && status.isFolder;
}

std::string GetUserDataFolder() {
  std::string base;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
    base = xdg;
  } else if (const std::string home = UserHomeDirectory(); !home.empty()) {
    base = home + "/.local/share";
  } else {
    return "";
  }
  return base + "/veltrane-calculator";
}

std::string EnsureSubfolder(const std::string& folder, const std::string& name) {
  if (folder.empty() || name.empty() || name.find('/') != std::string::npos) return "";
  const std::string path = folder + "/" + name;
  return MakeFolderPath(path) ? path : std::string();
}

}  // namespace platform

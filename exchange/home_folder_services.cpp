/*
 * Finds the folder where the program keeps its files, and makes it when needed. The choice lives
 * in Settings.ini under App/HomeFolder; a cached copy serves when nothing can be read there.
 * InstallHomeFolder selects the settings folder and hooks GetHomeFolder into the storage layer, so
 * it has to run before that layer asks for the folder. The backup, unique-path and template
 * helpers build on the same folder services.
 */
#include "exchange/home_folder_services.h"

#include "platform/files/folders.h"
#include "platform/files/settings_file.h"
#include "platform/files/user_folders.h"
#include "storage/files/flash_file_system.h"
#include "storage/files/memory_images.h"
#include "storage/files/state_file.h"
#include "storage/flash/home_folder.h"
#include "storage/memory/main_memory.h"

namespace exchange {
namespace {

constexpr int kLastUniqueNumber = 9999;

std::string& CachedHomeFolder() {
  static std::string folder;
  return folder;
}

// The settings folder the program uses (empty: the user's).
std::string& SettingsFolderInUse() {
  static std::string folder;
  return folder;
}

// Empty when no settings folder is known; callers then work without stored settings.
std::string SettingsPath() {
  const std::string folder = SettingsFolderInUse().empty() ? platform::SettingsFolder() : SettingsFolderInUse();
  return folder.empty() ? std::string() : folder + "/Settings.ini";
}

bool EntryExists(const std::string& path) {
  platform::EntryStatus status;
  return platform::StatEntry(path, status, false) == 0;
}

}  // namespace

std::string CreateDefaultHomeFolder() {
  // A stored folder wins; the default is made only when none is stored.
  const std::string settingsPath = SettingsPath();
  platform::SettingsFile settings;
  if (!settingsPath.empty()) settings.Load(settingsPath);
  const std::string stored = settings.GetString("App", "HomeFolder", "");
  if (!stored.empty()) return stored;
  std::string documents = platform::UserDirectory("XDG_DOCUMENTS_DIR");
  if (documents.empty()) documents = platform::UserHomeDirectory();
  if (documents.empty()) return "";
  const std::string folder = documents + "/Tarvo/Veltrane Manager";
  if (!platform::MakeFolderPath(folder)) return "";
  // With nowhere to store the choice, the folder is still used, and the cache in GetHomeFolder
  // holds it.
  if (settingsPath.empty()) return folder;
  settings.SetString("App", "HomeFolder", folder);
  settings.Save(settingsPath);
  return folder;
}

std::string GetHomeFolder() {
  std::string& cached = CachedHomeFolder();
  if (cached.empty()) cached = CreateDefaultHomeFolder();
  // The setting is read again on each call, so a folder stored meanwhile replaces the cached one
  // without a restart.
  const std::string stored = GetHomeFolderSetting();
  if (!stored.empty() && stored != cached) cached = stored;
  // A stored folder is used whether or not it exists: it is made on first use.
  if (!cached.empty()) platform::MakeFolderPath(cached);
  return cached;
}

std::string GetHomeFolderSetting() {
  const std::string settingsPath = SettingsPath();
  if (settingsPath.empty()) return "";
  platform::SettingsFile settings;
  settings.Load(settingsPath);
  return settings.GetString("App", "HomeFolder", "");
}

void StoreHomeFolderSetting(const std::string& folder) {
  const std::string settingsPath = SettingsPath();
  // Without the hook or a settings file a stored value would not be read back through
  // GetHomeFolder, so the folder is set directly.
  if (HomeFolderHook() == nullptr || settingsPath.empty()) {
    SetHomeFolder(folder);
    return;
  }
  platform::SettingsFile settings;
  settings.Load(settingsPath);
  settings.SetString("App", "HomeFolder", folder);
  settings.Save(settingsPath);
}

std::string GetBackupsFolder() { return GetHomeFolder() + "/Backups"; }

bool EnsureBackupsFolder() {
  const std::string home = GetHomeFolder();
  // The empty test keeps this from making "/Backups" at the root.
  return !home.empty() && platform::MakeFolderPath(home + "/Backups");
}

std::string MakeUniquePath(const std::string& path, const std::string& extension) {
  std::string base = path;
  const size_t slash = base.find_last_of('/');
  const size_t dot = base.find_last_of('.');
  // Cuts the old extension only when the dot is inside the last part and not its first character:
  // "/h/calc.qvz" becomes "/h/calc", while "/h/.calc" and "/h.d/calc" stay whole.
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash + 1)) base.resize(dot);
  std::string candidate = base + extension;
  for (int n = 1; EntryExists(candidate); ++n) {
    // Candidates run from the plain name over "-1" to "-9999"; if that last one is taken too, the
    // answer is empty, so callers must check for it.
    if (n > kLastUniqueNumber) return "";
    candidate = base + "-" + std::to_string(n) + extension;
  }
  return candidate;
}

void RegisterShellNewEntries() {
  std::string templates = platform::UserDirectory("XDG_TEMPLATES_DIR");
  while (templates.size() > 1 && templates.back() == '/') templates.pop_back();
  // Both paths lose their trailing slashes, or "/h/" and "/h" would not compare as equal.
  std::string home = platform::UserHomeDirectory();
  while (home.size() > 1 && home.back() == '/') home.pop_back();
  // The desktop names the home directory itself when no templates folder is set.
  if (templates.empty() || templates == home) return;
  platform::EntryStatus status;
  if (platform::StatEntry(templates, status, true) != 0 || !status.isFolder) return;
  const std::string path = templates + "/EmptyFile.qvz";
  if (EntryExists(path)) return;
  // An empty calculator of its own, so that the running one is not touched.
  const McsBlock previous = McsGetCurrentBlock();
  {
    // The block ends this file system before the previous memory is made current again.
    FlashFileSystem empty;
    NewCalculatorState(empty);
    SaveStateFile(empty, path);
  }
  McsSetCurrentBlock(previous);
}

// The cache is left alone here; ResetHomeFolderCache makes the next GetHomeFolder start afresh.
void InstallHomeFolder(const std::string& settingsFolder) {
  SettingsFolderInUse() = settingsFolder;
  SetHomeFolderHook(GetHomeFolder);
}

void ResetHomeFolderCache() { CachedHomeFolder().clear(); }

}  // namespace exchange

// The user's home folder: the PC folder behind the calculator's flash drive.
//
// Stand-in: the exchange manager's GetHomeFolder, which copies the
// HomeFolder value of section App of the settings file. Until the settings
// file is read, the folder is whatever SetHomeFolder last set (empty: no
// flash drive); the exchange manager installs its own lookup with
// SetHomeFolderHook.
#pragma once

#include <string>

using HomeFolderFn = std::string (*)();

inline HomeFolderFn& HomeFolderHook() {
  static HomeFolderFn hook = nullptr;
  return hook;
}

inline void SetHomeFolderHook(HomeFolderFn hook) { HomeFolderHook() = hook; }

inline std::string& HomeFolderSetting() {
  static std::string folder;
  return folder;
}

inline void SetHomeFolder(const std::string& folder) { HomeFolderSetting() = folder; }

inline std::string GetHomeFolder() {
  return HomeFolderHook() != nullptr ? HomeFolderHook()() : HomeFolderSetting();
}

// The user's home folder: the PC folder behind the calculator's flash drive.
//
// The desktop program installs the exchange layer's lookup (made at the
// first start and kept as HomeFolder of section App of "Settings.ini") with
// SetHomeFolderHook. Without a hook (tests, the probe) the folder is
// whatever SetHomeFolder last set (empty: no flash drive).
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

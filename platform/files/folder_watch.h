// Watches one folder (and the folders below it as they are listed) for
// entries made, removed, renamed or written by other programs, through
// inotify. The owner polls it from its own loop; nothing blocks.
#pragma once

#include <string>
#include <vector>

namespace platform {

class FolderWatch {
 public:
  FolderWatch();
  ~FolderWatch();
  FolderWatch(const FolderWatch&) = delete;
  FolderWatch& operator=(const FolderWatch&) = delete;

  // Starts watching path (and its sub-folders), dropping what was watched;
  // false when it cannot be watched.
  bool Watch(const std::string& path);
  // True when something changed since the last poll (the events are read).
  bool Poll();
  const std::string& Path() const { return path_; }

 private:
  void AddTree(const std::string& path, int depth);
  int descriptor_ = -1;
  std::string path_;
};

}  // namespace platform

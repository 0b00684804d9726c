// The host document's save operation that the storage memory calls when a
// file opened for appending is closed after a change: the document saves the
// state file under its current path.
//
// Stand-in: the host document's VeltraneSaveCallback, until the document is
// built; it saves the global file system to the path it was given.
#pragma once

#include <string>
#include <utility>

#include "storage/files/flash_file_system.h"
#include "storage/files/flash_functions.h"
#include "storage/files/state_file.h"

class VeltraneSaveCallback : public FlashFileSystemSaveCallback {
 public:
  explicit VeltraneSaveCallback(std::string path) : path_(std::move(path)) {}
  void Save() override {
    if (!path_.empty()) SaveStateFile(FlashGetFileSystem(), path_);
  }

 private:
  std::string path_;
};

// The desktop document's save operation that the storage memory calls when
// a file opened for appending is closed after a change: the state is saved
// to the session's state file as the program saves it at its end (a new
// file renamed over the old one, so a failed save leaves the old file).
#pragma once

#include "host/state_session.h"
#include "storage/files/flash_file_system.h"

class VeltraneSaveCallback : public FlashFileSystemSaveCallback {
 public:
  VeltraneSaveCallback(FlashFileSystem& fs, StateSession session);
  void Save() override;

 private:
  FlashFileSystem& fs_;
  StateSession session_;
};

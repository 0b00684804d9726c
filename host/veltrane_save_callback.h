// The desktop document's save operation that the storage memory calls when
// a file opened for appending is closed after a change: the state is saved
// to the session's state file as the program saves it at its end (a new
// file renamed over the old one, so a failed save leaves the old file). The
// session is the run's own, whose file may be renamed during the run.
#pragma once

#include "host/state_session.h"
#include "storage/files/flash_file_system.h"

class VeltraneSaveCallback : public FlashFileSystemSaveCallback {
 public:
  VeltraneSaveCallback(FlashFileSystem& fs, const StateSession* session);
  void Save() override;

 private:
  FlashFileSystem& fs_;
  const StateSession* session_;
};

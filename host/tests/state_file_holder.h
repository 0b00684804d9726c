// A first calculator in a process of its own, for tests of two calculators
// on one state file: a forked child opens the state session of a settings
// folder (its lock and its load) and keeps it until the test tells it to
// end, with or without saving.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "host/state_session.h"
#include "storage/files/flash_file_system.h"

class StateFileHolder {
 public:
  // beforeSave runs in the child just before it saves (End(true)).
  explicit StateFileHolder(const std::string& settingsFolder, std::function<void()> beforeSave = nullptr) {
    if (pipe(held_) != 0 || pipe(told_) != 0) return;
    child_ = fork();
    if (child_ != 0) return;
    FlashFileSystem fs;
    StateSession session = OpenStateSession(fs, settingsFolder);
    const char holds = session.in_use ? 'n' : 'y';
    char how = 0;
    if (write(held_[1], &holds, 1) != 1 || read(told_[0], &how, 1) != 1) _exit(2);
    if (how != 's') _exit(0);  // ends without saving
    if (beforeSave) beforeSave();
    _exit(CloseStateSession(fs, session) ? 0 : 1);
  }
  ~StateFileHolder() {
    if (child_ > 0 && !ended_) End(false);
    for (int fd : {held_[0], held_[1], told_[0], told_[1]})
      if (fd >= 0) close(fd);
  }
  StateFileHolder(const StateFileHolder&) = delete;
  StateFileHolder& operator=(const StateFileHolder&) = delete;

  // True once the child holds its state file (waits for it to say so).
  bool Holds() {
    char holds = 0;
    return child_ > 0 && read(held_[0], &holds, 1) == 1 && holds == 'y';
  }
  // Ends the child (saving first when save is true): its exit status, -1
  // when it did not end normally.
  int End(bool save) {
    ended_ = true;
    const char how = save ? 's' : 'x';
    if (child_ <= 0 || write(told_[1], &how, 1) != 1) return -1;
    int status = 0;
    if (waitpid(child_, &status, 0) != child_ || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
  }

 private:
  int held_[2] = {-1, -1};
  int told_[2] = {-1, -1};
  pid_t child_ = -1;
  bool ended_ = false;
};

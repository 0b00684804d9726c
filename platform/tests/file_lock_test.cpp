// The lock one process at a time holds on a lock file: a lock held is kept
// when another one is refused, and whether a lock file is held counts other
// processes only.
#include "platform/files/file_lock.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "testing/temp_folder.h"

namespace {

// A child process holding the lock of path until it is told to end
// (through the pipe), after it has said it holds it.
class OtherHolder {
 public:
  explicit OtherHolder(const std::string& path) {
    if (pipe(said_) != 0 || pipe(told_) != 0) return;
    child_ = fork();
    if (child_ != 0) return;
    platform::FileLock lock;
    const char held = lock.Acquire(path) == platform::FileLock::kLocked ? 'y' : 'n';
    char end = 0;
    if (write(said_[1], &held, 1) != 1 || read(told_[0], &end, 1) != 1) _exit(2);
    _exit(0);
  }
  ~OtherHolder() {
    const char end = 'x';
    if (child_ > 0 && write(told_[1], &end, 1) == 1) waitpid(child_, nullptr, 0);
    for (int fd : {said_[0], said_[1], told_[0], told_[1]}) close(fd);
  }
  bool Holds() {
    char held = 0;
    return child_ > 0 && read(said_[0], &held, 1) == 1 && held == 'y';
  }

 private:
  int said_[2] = {-1, -1};
  int told_[2] = {-1, -1};
  pid_t child_ = -1;
};

TEST(FileLock, ARefusedLockKeepsTheOneHeldAndOnlyOtherHoldersCount) {
  qvtesting::TempFolder folder;
  const std::string mine = folder.Path(".mine.lock");
  const std::string theirs = folder.Path(".theirs.lock");
  OtherHolder other(theirs);
  ASSERT_TRUE(other.Holds());
  platform::FileLock lock;
  ASSERT_EQ(lock.Acquire(mine), platform::FileLock::kLocked);
  EXPECT_FALSE(platform::FileLock::IsHeld(mine));  // this process's own
  EXPECT_TRUE(platform::FileLock::IsHeld(theirs));
  EXPECT_FALSE(platform::FileLock::IsHeld(folder.Path(".none.lock")));
  EXPECT_EQ(lock.Acquire(theirs), platform::FileLock::kBusy);
  EXPECT_TRUE(lock.Held());
  // Still this lock's: a second holder is refused.
  OtherHolder second(mine);
  EXPECT_FALSE(second.Holds());
  lock.Release();
  EXPECT_FALSE(platform::FileLock::IsHeld(mine));
}

}  // namespace

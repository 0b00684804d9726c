/*
 * Keeps one non-blocking inotify descriptor that holds a watch for each folder it could add, and
 * reports that something changed without decoding what. Poll drains the pending events, and after
 * any event Watch starts over with a new descriptor and a fresh walk of the tree.
 */
#include "platform/files/folder_watch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/folders.h"

namespace platform {
namespace {

constexpr uint32_t kEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_CLOSE_WRITE | IN_ATTRIB |
                             IN_DELETE_SELF | IN_MOVE_SELF;
// Sub-folders deeper than this are not watched.
constexpr int kMaxDepth = 4;

}  // namespace

FolderWatch::FolderWatch() = default;

FolderWatch::~FolderWatch() {
  if (descriptor_ >= 0) close(descriptor_);
}

void FolderWatch::AddTree(const std::string& path, int depth) {
  // The root has depth 0, so a folder four levels down is still watched but no longer listed.
  if (inotify_add_watch(descriptor_, path.c_str(), kEvents | IN_ONLYDIR | IN_DONT_FOLLOW) < 0 || depth >= kMaxDepth)
    return;
  std::vector<FolderEntry> entries;
  if (ListFolder(path, entries) != 0) return;
  for (const FolderEntry& entry : entries)
    if (entry.status.isFolder && !entry.status.isLink && entry.name != "." && entry.name != "..")
      AddTree(path + "/" + entry.name, depth + 1);
}

bool FolderWatch::Watch(const std::string& path) {
  if (descriptor_ >= 0) close(descriptor_);
  descriptor_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  path_ = path;
  if (descriptor_ < 0) return false;
  AddTree(path, 0);
  return true;
}

bool FolderWatch::Poll() {
  if (descriptor_ < 0) return false;
  bool changed = false;
  alignas(inotify_event) char buffer[4096];
  for (;;) {
    // Once the queue is empty the non-blocking read fails, which ends the loop.
    const ssize_t n = read(descriptor_, buffer, sizeof buffer);
    if (n <= 0) break;
    changed = true;
  }
  // New sub-folders are watched from now on.
  if (changed) Watch(path_);
  return changed;
}

}  // namespace platform
